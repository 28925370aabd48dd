"""Spine skeletons: draws each rig's region pictures, packs them on one atlas page and writes the
Spine 4.x JSON and atlas beside the page.

A rig source (Resources/skeletons/NAME.rig.json) lists bones, slots, animations and, per region,
its picture size and drawing; the region sizes fill in the attachments' width and height."""
import glob
import hashlib
import json
import math
import os

import cairo

from .core import (Art, ellipse, fill, polygon, rgrad, rounded_rect, shade, smooth_closed, smooth_open,
                   star, stroke, vgrad, with_alpha)

SKIN, SKIN_LINE = '#ffdcc6', '#c98a72'
HAIR, HAIR_LINE = '#f4c542', '#a8761a'
GOWN, GOWN_LINE = '#ff6fb5', '#b0306f'
PARTS = {}


def part(name):
    def register(fn):
        PARTS[name] = fn
        return fn
    return register


# ----------------------------------------------------------------------------- princess parts

@part('princess_hair_back')
def _hair_back(ctx, w, h, **_):
    smooth_closed(ctx, [(w * 0.5, 6), (w * 0.92, h * 0.12), (w - 6, h * 0.5), (w * 0.9, h - 8), (w * 0.62, h * 0.88),
                        (w * 0.5, h * 0.95), (w * 0.38, h * 0.88), (w * 0.1, h - 8), (6, h * 0.5), (w * 0.08, h * 0.12)])
    fill(ctx, vgrad(0, h, [(0, shade(HAIR, 1.1)), (1, shade(HAIR, 0.82))]), HAIR_LINE, 4)
    for k in range(5):
        x = w * (0.15 + 0.17 * k)
        smooth_open(ctx, [(x, h * 0.45), (x + 6, h * 0.7), (x - 4, h * 0.9)])
        stroke(ctx, with_alpha(HAIR_LINE, 130), 3)


@part('princess_head')
def _head(ctx, w, h, **_):
    for sx in (-1, 1):
        ellipse(ctx, w / 2 + sx * w * 0.43, h * 0.55, 16, 24)
        fill(ctx, SKIN, SKIN_LINE, 3)
    ellipse(ctx, w / 2, h * 0.52, w * 0.44, h * 0.45)
    fill(ctx, rgrad(w / 2, h * 0.45, 10, w * 0.5, [(0, shade(SKIN, 1.05)), (1, shade(SKIN, 0.94))]), SKIN_LINE, 3.5)
    for sx in (-1, 1):
        ellipse(ctx, w / 2 + sx * w * 0.26, h * 0.7, 20, 12)
        fill(ctx, with_alpha('#ff6f91', 110))
    smooth_open(ctx, [(w / 2 - 2, h * 0.6), (w / 2 + 4, h * 0.66)])
    stroke(ctx, SKIN_LINE, 3)
    ctx.move_to(w / 2 - 22, h * 0.76)
    ctx.curve_to(w / 2 - 10, h * 0.86, w / 2 + 10, h * 0.86, w / 2 + 22, h * 0.76)
    ctx.close_path()
    fill(ctx, '#e0476b', '#a02040', 2.5)
    ctx.move_to(w / 2 - 10, h * 0.8)
    ctx.line_to(w / 2 + 10, h * 0.8)
    stroke(ctx, '#ffffff', 3)


@part('princess_eyes')
def _eyes(ctx, w, h, closed=False, **_):
    for sx in (-1, 1):
        cx, cy = w / 2 + sx * w * 0.26, h * 0.55
        if closed:
            smooth_open(ctx, [(cx - 24, cy - 2), (cx, cy + 8), (cx + 24, cy - 2)])
            stroke(ctx, '#2a1410', 5)
            continue
        ellipse(ctx, cx, cy, 24, 26)
        fill(ctx, '#ffffff', '#2a1410', 3)
        ellipse(ctx, cx + 2, cy + 4, 17, 19)
        fill(ctx, rgrad(cx, cy, 3, 19, [(0, '#8fd0ff'), (1, '#2c5ea8')]))
        ellipse(ctx, cx + 2, cy + 5, 8, 9)
        fill(ctx, '#1a1020')
        ellipse(ctx, cx - 5, cy - 3, 5, 5)
        fill(ctx, '#ffffff')
        smooth_open(ctx, [(cx - 26, cy - 10), (cx, cy - 27), (cx + 26, cy - 12), (cx + 32, cy - 20)])
        stroke(ctx, '#2a1410', 4)
    for sx in (-1, 1):
        smooth_open(ctx, [(w / 2 + sx * w * 0.14, 8), (w / 2 + sx * w * 0.27, 2), (w / 2 + sx * w * 0.38, 9)])
        stroke(ctx, '#a8761a', 4)


@part('princess_fringe')
def _fringe(ctx, w, h, **_):
    smooth_closed(ctx, [(6, h * 0.95), (w * 0.06, h * 0.3), (w * 0.5, 6), (w * 0.94, h * 0.3), (w - 6, h * 0.95),
                        (w * 0.8, h * 0.55), (w * 0.62, h * 0.7), (w * 0.5, h * 0.5), (w * 0.3, h * 0.72),
                        (w * 0.18, h * 0.55)])
    fill(ctx, vgrad(0, h, [(0, shade(HAIR, 1.2)), (1, HAIR)]), HAIR_LINE, 4)
    smooth_open(ctx, [(w * 0.3, h * 0.2), (w * 0.5, h * 0.12), (w * 0.7, h * 0.2)])
    stroke(ctx, (255, 255, 255, 130), 8)


@part('crown')
def _crown(ctx, w, h, **_):
    polygon(ctx, [(6, h - 8), (6, h * 0.3), (w * 0.28, h * 0.6), (w / 2, 6), (w * 0.72, h * 0.6), (w - 6, h * 0.3),
                  (w - 6, h - 8)])
    fill(ctx, vgrad(0, h, [(0, '#fff3a0'), (1, '#e0b020')]), '#9a7000', 3)
    for x in (w * 0.25, w / 2, w * 0.75):
        ellipse(ctx, x, h * 0.78, 7, 7)
        fill(ctx, '#ff4f9a', '#ffffff', 1.5)


@part('princess_bodice')
def _bodice(ctx, w, h, **_):
    rounded_rect(ctx, w / 2 - 16, 0, 32, h * 0.3, 8)
    fill(ctx, shade(SKIN, 0.95), SKIN_LINE, 3)
    smooth_closed(ctx, [(w * 0.1, h * 0.28), (w * 0.5, h * 0.36), (w * 0.9, h * 0.28), (w * 0.72, h - 4),
                        (w * 0.28, h - 4)])
    fill(ctx, vgrad(h * 0.25, h, [(0, shade(GOWN, 1.25)), (1, GOWN)]), GOWN_LINE, 3.5)
    for sx in (-1, 1):
        ellipse(ctx, w / 2 + sx * w * 0.4, h * 0.32, 24, 18)
        fill(ctx, shade(GOWN, 1.2), GOWN_LINE, 3)
    ellipse(ctx, w / 2, h * 0.45, 9, 9)
    fill(ctx, '#ffd84a', '#a07a00', 2)


@part('princess_skirt')
def _skirt(ctx, w, h, **_):
    smooth_closed(ctx, [(w * 0.36, 4), (w * 0.64, 4), (w * 0.85, h * 0.5), (w - 6, h - 10), (w / 2, h - 26),
                        (6, h - 10), (w * 0.15, h * 0.5)])
    fill(ctx, vgrad(0, h, [(0, shade(GOWN, 1.2)), (1, shade(GOWN, 0.85))]), GOWN_LINE, 4)
    for k in range(-3, 4):
        smooth_open(ctx, [(w / 2 + k * 8, 10), (w / 2 + k * 30, h * 0.55), (w / 2 + k * 50, h - 20)])
        stroke(ctx, with_alpha(GOWN_LINE, 90), 3)
    for k in range(10):
        x = 14 + k * (w - 28) / 9.0
        ellipse(ctx, x, h - 14 - 12 * math.sin(math.pi * k / 9.0), 14, 9)
        fill(ctx, '#ffffff', '#f0c0d8', 2)
    for k in range(7):
        star(ctx, w * (0.25 + 0.08 * k), h * (0.5 + 0.1 * (k % 2)), 8, 3, 4, 0)
        fill(ctx, '#fff3a0')


def _arm(ctx, w, h, sleeve=True):
    smooth_open(ctx, [(w / 2, 10), (w / 2 + 2, h - 30)])
    stroke(ctx, SKIN_LINE, 24)
    smooth_open(ctx, [(w / 2, 10), (w / 2 + 2, h - 30)])
    stroke(ctx, SKIN, 19)
    ellipse(ctx, w / 2 + 2, h - 20, 14, 17)
    fill(ctx, SKIN, SKIN_LINE, 2.5)
    if sleeve:
        ellipse(ctx, w / 2, 22, w / 2 - 3, 22)
        fill(ctx, shade(GOWN, 1.2), GOWN_LINE, 3)


@part('princess_arm')
def _arm_full(ctx, w, h, **_):
    _arm(ctx, w, h)


@part('princess_upper_arm')
def _upper_arm(ctx, w, h, **_):
    smooth_open(ctx, [(w / 2, 10), (w / 2, h - 8)])
    stroke(ctx, SKIN_LINE, 24)
    smooth_open(ctx, [(w / 2, 10), (w / 2, h - 8)])
    stroke(ctx, SKIN, 19)
    ellipse(ctx, w / 2, 22, w / 2 - 3, 22)
    fill(ctx, shade(GOWN, 1.2), GOWN_LINE, 3)


@part('princess_forearm')
def _forearm(ctx, w, h, **_):
    _arm(ctx, w, h, sleeve=False)


# ----------------------------------------------------------------------------- prince parts

SUIT, SUIT_LINE = '#2f4f9e', '#1a2c60'


@part('man_legs')
def _man_legs(ctx, w, h, **_):
    for x in (w * 0.3, w * 0.7):
        rounded_rect(ctx, x - 22, 0, 44, h - 20, 14)
        fill(ctx, '#3a3a4a', '#20202a', 3)
        ellipse(ctx, x + 8, h - 16, 28, 14)
        fill(ctx, '#5a3a22', '#2a1a0a', 2.5)


@part('man_jacket')
def _man_jacket(ctx, w, h, **_):
    rounded_rect(ctx, w / 2 - 20, 0, 40, h * 0.2, 8)
    fill(ctx, shade(SKIN, 0.95), SKIN_LINE, 3)
    smooth_closed(ctx, [(w * 0.08, h * 0.2), (w * 0.5, h * 0.12), (w * 0.92, h * 0.2), (w * 0.86, h - 4),
                        (w * 0.14, h - 4)])
    fill(ctx, vgrad(0, h, [(0, shade(SUIT, 1.3)), (1, SUIT)]), SUIT_LINE, 3.5)
    polygon(ctx, [(w * 0.38, h * 0.14), (w * 0.62, h * 0.14), (w * 0.5, h * 0.6)])
    fill(ctx, '#ffffff', '#c0c8d0', 2)
    polygon(ctx, [(w * 0.4, h * 0.16), (w * 0.5, h * 0.22), (w * 0.6, h * 0.16), (w * 0.6, h * 0.3),
                  (w * 0.5, h * 0.24), (w * 0.4, h * 0.3)])
    fill(ctx, '#e2355a', '#8a1030', 2)
    for k in range(3):
        ellipse(ctx, w * 0.5, h * (0.68 + 0.1 * k), 5, 5)
        fill(ctx, '#ffd84a')
    ellipse(ctx, w * 0.25, h * 0.35, 10, 10)
    fill(ctx, '#ff6fa8', '#ffffff', 2)


@part('man_arm')
def _man_arm(ctx, w, h, **_):
    rounded_rect(ctx, 4, 4, w - 8, h - 36, (w - 8) / 2)
    fill(ctx, vgrad(0, h, [(0, shade(SUIT, 1.2)), (1, SUIT)]), SUIT_LINE, 3)
    ellipse(ctx, w / 2, h - 22, 15, 17)
    fill(ctx, SKIN, SKIN_LINE, 2.5)


@part('man_head')
def _man_head(ctx, w, h, **_):
    for sx in (-1, 1):
        ellipse(ctx, w / 2 + sx * w * 0.44, h * 0.52, 11, 17)
        fill(ctx, SKIN, SKIN_LINE, 3)
    ellipse(ctx, w / 2, h * 0.5, w * 0.44, h * 0.45)
    fill(ctx, rgrad(w / 2, h * 0.45, 8, w * 0.5, [(0, shade(SKIN, 1.05)), (1, shade(SKIN, 0.94))]), SKIN_LINE, 3.5)
    smooth_open(ctx, [(w / 2 + 6, h * 0.58), (w / 2 + 12, h * 0.66)])
    stroke(ctx, SKIN_LINE, 3)
    smooth_open(ctx, [(w / 2 - 6, h * 0.77), (w / 2 + 10, h * 0.82), (w / 2 + 24, h * 0.76)])
    stroke(ctx, '#a0404a', 3.5)


@part('man_eyes')
def _man_eyes(ctx, w, h, closed=False, **_):
    for sx in (-1, 1):
        cx, cy = w / 2 + sx * w * 0.25, h * 0.55
        if closed:
            smooth_open(ctx, [(cx - 12, cy), (cx, cy + 5), (cx + 12, cy)])
            stroke(ctx, '#2a1410', 4)
        else:
            ellipse(ctx, cx + 3, cy, 9, 11)
            fill(ctx, '#2a1410')
            ellipse(ctx, cx + 1, cy - 4, 3, 3)
            fill(ctx, '#ffffff')
        smooth_open(ctx, [(cx - 12, cy - 16), (cx, cy - 19), (cx + 12, cy - 16)])
        stroke(ctx, '#3a2410', 4)


@part('man_hair')
def _man_hair(ctx, w, h, **_):
    smooth_closed(ctx, [(8, h - 6), (w * 0.08, h * 0.3), (w * 0.4, 6), (w * 0.8, h * 0.12), (w - 8, h * 0.6),
                        (w * 0.86, h - 6), (w * 0.7, h * 0.55), (w * 0.45, h * 0.62), (w * 0.2, h * 0.55)])
    fill(ctx, vgrad(0, h, [(0, '#6a4226'), (1, '#3a2410')]), '#22140a', 3.5)
    smooth_open(ctx, [(w * 0.3, h * 0.25), (w * 0.5, h * 0.15), (w * 0.7, h * 0.25)])
    stroke(ctx, (255, 255, 255, 80), 6)


# ----------------------------------------------------------------------------- packing and writing

def _pack(sizes, page_w=1024, pad=2):
    """Shelf packing; returns {name: (x, y)} and the page height (rounded up to a power of two)."""
    x = y = shelf = 0
    where = {}
    for name, (w, h) in sorted(sizes.items(), key=lambda kv: -kv[1][1]):
        if x + w + pad > page_w:
            x, y, shelf = 0, y + shelf + pad, 0
        where[name] = (x + pad, y + pad)
        x += w + pad
        shelf = max(shelf, h)
    height = 1
    while height < y + shelf + 2 * pad:
        height *= 2
    return where, height


def _draw_region(spec):
    w, h = spec['size']
    art = Art(w, h)
    extra = {k: v for k, v in spec.items() if k not in ('size', 'draw')}
    PARTS[spec['draw']](art.ctx, w, h, **extra)
    return art.surface


def _atlas_text(page_name, page_size, where, sizes):
    lines = [page_name, 'size: %d,%d' % page_size, 'filter: Linear,Linear']
    for name in sorted(where):
        x, y = where[name]
        w, h = sizes[name]
        lines += [name, 'bounds: %d,%d,%d,%d' % (x, y, w, h)]
    return '\n'.join(lines) + '\n'


def _skeleton_json(rig, sizes):
    skin = {}
    for slot, atts in rig['attachments'].items():
        skin[slot] = {}
        for name, att in atts.items():
            a = dict(att)
            a['width'], a['height'] = sizes[name]
            skin[slot][name] = a
    body = {'bones': rig['bones'], 'slots': rig['slots'], 'skins': [{'name': 'default', 'attachments': skin}],
            'animations': rig['animations']}
    digest = hashlib.sha1(json.dumps(body, sort_keys=True).encode()).hexdigest()[:11]
    head = dict(rig['skeleton'])
    head.update({'hash': digest, 'images': './', 'audio': ''})
    out = {'skeleton': head}
    out.update(body)
    return out


def build(rig_path, out_dir):
    """Writes NAME.json, NAME.atlas and NAME.png for one rig; returns the three file names."""
    name = os.path.basename(rig_path)[:-len('.rig.json')]
    with open(rig_path, encoding='utf-8') as f:
        rig = json.load(f)
    sizes = {k: tuple(v['size']) for k, v in rig['parts'].items()}
    where, height = _pack(sizes)
    page = cairo.ImageSurface(cairo.FORMAT_ARGB32, 1024, height)
    ctx = cairo.Context(page)
    for region, spec in rig['parts'].items():
        ctx.set_source_surface(_draw_region(spec), *where[region])
        ctx.paint()
    page_name = name + '.png'
    page.write_to_png(os.path.join(out_dir, page_name))
    with open(os.path.join(out_dir, name + '.atlas'), 'w', encoding='utf-8') as f:
        f.write(_atlas_text(page_name, (1024, height), where, sizes))
    with open(os.path.join(out_dir, name + '.json'), 'w', encoding='utf-8') as f:
        json.dump(_skeleton_json(rig, sizes), f, indent=1)
    return [page_name, name + '.atlas', name + '.json']


def build_all(rig_dir, out_dir):
    """Builds every rig in the folder; returns the atlas page names (for the contact sheet)."""
    pages = []
    for path in sorted(glob.glob(os.path.join(rig_dir, '*.rig.json'))):
        pages.append(build(path, out_dir)[0])
    return pages
