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
#
# The princess's regions are drawn in figure coordinates: the setup pose's skeleton space (y up,
# feet at the root). `figure` maps that space to the region's pixels, so neighbouring pieces
# (arm and forearm, sleeve and shoulder, bodice and skirt) meet where the bones put them.
# The bones this geometry assumes: shoulders at (+-62, 400), the right elbow 98 below its
# shoulder, the head bone at (0, 440).

SHOULDER_X, SHOULDER_Y, ELBOW_DROP = 62, 400, 98
ARM_OUT, ARM_IN = 24, 19                        # arm width with and without its outline
BROW = '#9a6414'
LASH = '#2a1410'


def _in_figure(ctx, figure):
    ctx.set_matrix(figure)


@part('princess_hair_back')
def _hair_back(ctx, w, h, figure, **_):
    _in_figure(ctx, figure)
    smooth_closed(ctx, [(0, 694), (86, 680), (120, 620), (126, 500), (122, 380), (114, 330), (96, 338),
                        (84, 318), (66, 360), (0, 420), (-66, 360), (-84, 318), (-96, 338), (-114, 330),
                        (-122, 380), (-126, 500), (-120, 620), (-86, 680)])
    fill(ctx, vgrad(694, 318, [(0, shade(HAIR, 1.1)), (1, shade(HAIR, 0.82))]), HAIR_LINE, 4)
    for x in (-106, -88, 88, 106):
        smooth_open(ctx, [(x, 560), (x + 5 * (1 if x > 0 else -1), 460), (x, 350)])
        stroke(ctx, with_alpha(HAIR_LINE, 120), 3)


@part('princess_head')
def _head(ctx, w, h, figure, **_):
    _in_figure(ctx, figure)
    for sx in (-1, 1):
        ellipse(ctx, sx * 98, 540, 13, 20)
        fill(ctx, SKIN, SKIN_LINE, 3)
        ellipse(ctx, sx * 100, 538, 5, 9)
        fill(ctx, with_alpha(SKIN_LINE, 70))
    ellipse(ctx, 0, 547, 101, 112)
    fill(ctx, rgrad(0, 560, 10, 115, [(0, shade(SKIN, 1.05)), (1, shade(SKIN, 0.95))]), SKIN_LINE, 3.5)
    for sx in (-1, 1):
        ellipse(ctx, sx * 60, 497, 19, 11)
        fill(ctx, rgrad(sx * 60, 497, 2, 19, [(0, with_alpha('#ff6f91', 130)), (1, with_alpha('#ff6f91', 0))]))
    smooth_open(ctx, [(-4, 514), (0, 510), (4, 514)])            # a small button nose
    stroke(ctx, SKIN_LINE, 3)
    # open, smiling mouth: a curved top lip and a deep round bottom
    ctx.move_to(-26, 487)
    ctx.curve_to(-10, 482, 10, 482, 26, 487)
    ctx.curve_to(20, 462, -20, 462, -26, 487)
    ctx.close_path()
    fill(ctx, '#c8344f', '#8a1a30', 2.5)
    ctx.save()
    ctx.move_to(-26, 487)
    ctx.curve_to(-10, 482, 10, 482, 26, 487)
    ctx.curve_to(20, 462, -20, 462, -26, 487)
    ctx.close_path()
    ctx.clip()
    ellipse(ctx, 0, 468, 14, 8)                                   # tongue
    fill(ctx, '#ff7f9a')
    ctx.move_to(-20, 483)
    ctx.curve_to(-8, 480, 8, 480, 20, 483)                        # teeth
    ctx.line_to(18, 479)
    ctx.curve_to(8, 477, -8, 477, -18, 479)
    ctx.close_path()
    fill(ctx, '#ffffff')
    ctx.restore()
    for sx in (-1, 1):                                            # dimples at the mouth's corners
        smooth_open(ctx, [(sx * 24, 492), (sx * 29, 487), (sx * 27, 481)])
        stroke(ctx, SKIN_LINE, 2.5)


def _brow(ctx, sx):
    """A soft raised arch, its inner end a little higher than its outer one: a friendly look."""
    ctx.move_to(sx * 19, 567)
    ctx.curve_to(sx * 28, 576, sx * 46, 578, sx * 62, 566)
    ctx.curve_to(sx * 46, 572, sx * 28, 571, sx * 19, 567)
    ctx.close_path()
    fill(ctx, BROW, BROW, 3)


@part('princess_eyes')
def _eyes(ctx, w, h, figure, closed=False, **_):
    _in_figure(ctx, figure)
    for sx in (-1, 1):
        cx, cy = sx * 42, 532
        _brow(ctx, sx)
        if closed:
            # shut lids: a smiling arc with the lashes at the outer corner
            smooth_open(ctx, [(sx * 21, 533), (sx * 32, 525), (sx * 52, 525), (sx * 63, 533)])
            stroke(ctx, LASH, 4.5)
            for dx, dy in ((8, 4), (5, 9)):
                ctx.move_to(sx * 61, 532)
                ctx.line_to(sx * (61 + dx), 532 + dy)
                stroke(ctx, LASH, 3)
            continue
        ellipse(ctx, cx, cy, 20, 24)
        fill(ctx, '#ffffff', LASH, 2.5)
        ctx.save()
        ellipse(ctx, cx, cy, 20, 24)
        ctx.clip()
        ellipse(ctx, cx + sx * 1, cy - 3, 16, 19)
        fill(ctx, rgrad(cx, cy - 6, 2, 18, [(0, '#8fd8ff'), (0.6, '#3f86d8'), (1, '#24468e')]), '#1c3470', 1.5)
        ellipse(ctx, cx + sx * 1, cy - 3, 7.5, 9)
        fill(ctx, '#1a1020')
        ctx.restore()
        ellipse(ctx, cx - 5, cy + 5, 5.5, 6)                      # catch lights
        fill(ctx, '#ffffff')
        ellipse(ctx, cx + 6, cy - 9, 2.5, 2.5)
        fill(ctx, '#ffffff')
        # upper lid line, thickest at the outer corner, and two lashes flicking outwards
        ctx.move_to(sx * 21, cy + 6)
        ctx.curve_to(sx * 25, cy + 28, sx * 59, cy + 30, sx * 65, cy + 6)
        ctx.curve_to(sx * 57, cy + 24, sx * 27, cy + 23, sx * 21, cy + 6)
        ctx.close_path()
        fill(ctx, LASH, LASH, 2)
        for x0, y0, x1, y1, cx1, cy1 in ((58, 20, 62, 29, 66, 27), (63, 14, 69, 20, 71, 17)):
            ctx.move_to(sx * x0, cy + y0)
            ctx.curve_to(sx * x1, cy + y1, sx * x1, cy + y1, sx * cx1, cy + cy1)
            stroke(ctx, LASH, 2.5)


@part('princess_fringe')
def _fringe(ctx, w, h, figure, **_):
    _in_figure(ctx, figure)
    smooth_closed(ctx, [(-113, 556), (-107, 652), (0, 691), (107, 652), (113, 556), (75, 602), (30, 592),
                        (5, 620), (-30, 590), (-80, 604)])
    fill(ctx, vgrad(691, 554, [(0, shade(HAIR, 1.2)), (1, HAIR)]), HAIR_LINE, 4)
    smooth_open(ctx, [(-50, 662), (0, 674), (50, 662)])
    stroke(ctx, (255, 255, 255, 130), 8)


@part('crown')
def _crown(ctx, w, h, **_):
    polygon(ctx, [(6, h - 8), (6, h * 0.3), (w * 0.28, h * 0.6), (w / 2, 6), (w * 0.72, h * 0.6), (w - 6, h * 0.3),
                  (w - 6, h - 8)])
    fill(ctx, vgrad(0, h, [(0, '#fff3a0'), (1, '#e0b020')]), '#9a7000', 3)
    for x in (w * 0.25, w / 2, w * 0.75):
        ellipse(ctx, x, h * 0.78, 7, 7)
        fill(ctx, '#ff4f9a', '#ffffff', 1.5)


def _bodice_outline(ctx):
    # scooped neckline, sides narrowing to the waist, a pointed waist over the skirt's top
    smooth_closed(ctx, [(-55, 404), (0, 386), (55, 404), (47, 352), (35, 308), (0, 284), (-35, 308), (-47, 352)])


@part('princess_bodice')
def _bodice(ctx, w, h, figure, **_):
    _in_figure(ctx, figure)
    rounded_rect(ctx, -15, 388, 30, 58, 10)                       # neck, its top under the chin
    fill(ctx, vgrad(452, 388, [(0, shade(SKIN, 0.82)), (0.35, shade(SKIN, 0.95)), (1, SKIN)]), SKIN_LINE, 3)
    _bodice_outline(ctx)
    fill(ctx, vgrad(400, 284, [(0, shade(GOWN, 1.3)), (1, GOWN)]), GOWN_LINE, 3.5)
    smooth_open(ctx, [(-50, 398), (0, 381), (50, 398)])           # lace trim along the neckline
    stroke(ctx, '#ffffff', 5)
    for k in range(-4, 5):
        ellipse(ctx, k * 11, 380 + abs(k) * 2.2 + (k * k) * 0.3, 3, 3)
        fill(ctx, '#ffe4f1')
    for sx in (-1, 1):                                            # seams
        smooth_open(ctx, [(sx * 20, 378), (sx * 17, 330), (sx * 8, 296)])
        stroke(ctx, with_alpha(GOWN_LINE, 90), 2.5)
    polygon(ctx, [(0, 362), (9, 350), (0, 336), (-9, 350)])       # gem
    fill(ctx, vgrad(362, 336, [(0, '#fff6a8'), (1, '#e0a800')]), '#9a7000', 2)
    ellipse(ctx, 0, 350, 3.5, 3.5)
    fill(ctx, '#ff4f9a')
    for sx in (-1, 1):                                            # puffed sleeves over the shoulders
        cx, cy = sx * (SHOULDER_X + 2), SHOULDER_Y - 2
        ellipse(ctx, cx, cy, 28, 22)
        fill(ctx, rgrad(cx - sx * 6, cy + 8, 3, 30, [(0, shade(GOWN, 1.45)), (1, shade(GOWN, 1.05))]), GOWN_LINE, 3)
        for dx in (-10, 0, 10):
            smooth_open(ctx, [(cx + dx * 0.6, cy + 18), (cx + dx, cy), (cx + dx * 0.6, cy - 17)])
            stroke(ctx, with_alpha(GOWN_LINE, 110), 2)
        smooth_open(ctx, [(cx - 21, cy - 13), (cx, cy - 22), (cx + 21, cy - 13)])   # cuff
        stroke(ctx, '#ffffff', 4)


@part('princess_skirt')
def _skirt(ctx, w, h, figure, **_):
    _in_figure(ctx, figure)
    for k in range(11):                                           # petticoat lace under the hem
        ellipse(ctx, -168 + k * 33.6, 16 + 3 * math.cos(k * 0.9), 17, 11)
        fill(ctx, '#ffffff', '#f0c0d8', 2)
    side = [(24, 313), (52, 284), (96, 206), (140, 114), (168, 52), (182, 30)]
    hem = [(182 - k * 36.4, 30 if k % 2 == 0 else 18) for k in range(1, 10)]
    pts = side + hem + [(-x, y) for x, y in reversed(side)]
    smooth_closed(ctx, pts)
    fill(ctx, vgrad(313, 20, [(0, shade(GOWN, 1.2)), (1, shade(GOWN, 0.85))]), GOWN_LINE, 4)
    for k in (-3, -2, -1, 1, 2, 3):                               # folds
        smooth_open(ctx, [(k * 7, 296), (k * 30, 180), (k * 52, 34)])
        stroke(ctx, with_alpha(GOWN_LINE, 80), 3)
    # overskirt: a lighter layer ending in scallops, a bow at each scallop's point
    over_side = [(24, 313), (52, 284), (92, 210), (120, 150)]
    over_hem = [(120 - k * 24, 146 if k % 2 == 0 else 128) for k in range(1, 10)]
    smooth_closed(ctx, over_side + over_hem + [(-x, y) for x, y in reversed(over_side)])
    fill(ctx, vgrad(313, 130, [(0, shade(GOWN, 1.45)), (1, shade(GOWN, 1.15))]), GOWN_LINE, 3)
    for x in (-96, -48, 0, 48, 96):
        ellipse(ctx, x - 6, 143, 6, 4, 20)
        fill(ctx, '#fff3a0', '#c09000', 1.5)
        ellipse(ctx, x + 6, 143, 6, 4, -20)
        fill(ctx, '#fff3a0', '#c09000', 1.5)
        ellipse(ctx, x, 143, 3, 3)
        fill(ctx, '#ffd84a', '#c09000', 1.5)
    for x, y in ((-110, 90), (-60, 70), (0, 95), (60, 70), (110, 90), (-30, 200), (30, 200), (0, 250)):
        star(ctx, x, y, 8, 3, 4, 0)
        fill(ctx, '#fff3a0')


def _limb(ctx, top, bottom, caps=cairo.LINE_CAP_ROUND):
    """An arm segment: outline then skin, on the line from top to bottom."""
    ctx.save()
    ctx.set_line_cap(caps)
    for colour, width in ((SKIN_LINE, ARM_OUT), (SKIN, ARM_IN)):
        ctx.move_to(*top)
        ctx.line_to(*bottom)
        stroke(ctx, colour, width)
    ctx.restore()


def _hand(ctx, x, y, thumb):
    """A hand hanging down at (x, y); `thumb` = +1 or -1, the side its thumb is on."""
    ellipse(ctx, x + thumb * 9, y + 4, 6, 9, thumb * 30)
    fill(ctx, SKIN, SKIN_LINE, 2.5)
    ellipse(ctx, x, y, 12.5, 16)
    fill(ctx, SKIN, SKIN_LINE, 2.5)
    for dx in (-4, 3):                                             # finger lines
        smooth_open(ctx, [(x + dx, y - 6), (x + dx * 1.2, y - 13)])
        stroke(ctx, with_alpha(SKIN_LINE, 150), 1.8)


@part('princess_arm')
def _arm_full(ctx, w, h, figure, **_):
    """Her left arm, shoulder to hand, hanging beside the skirt (the shoulder is under the sleeve)."""
    _in_figure(ctx, figure)
    x = -SHOULDER_X
    _limb(ctx, (x, SHOULDER_Y + 2), (x - 1, SHOULDER_Y - 178))
    _hand(ctx, x - 1, SHOULDER_Y - 190, 1)


@part('princess_upper_arm')
def _upper_arm(ctx, w, h, figure, **_):
    """Shoulder to elbow; its round end at the elbow is what the forearm turns about."""
    _in_figure(ctx, figure)
    _limb(ctx, (SHOULDER_X, SHOULDER_Y + 2), (SHOULDER_X, SHOULDER_Y - ELBOW_DROP))


@part('princess_forearm')
def _forearm(ctx, w, h, figure, **_):
    """Elbow to hand. Square at the elbow and filled there with a skin disc without outline, so
    the upper arm's round end gives the elbow's outline whichever way the forearm turns."""
    _in_figure(ctx, figure)
    ex, ey = SHOULDER_X, SHOULDER_Y - ELBOW_DROP
    _limb(ctx, (ex, ey), (ex, ey - 82), caps=cairo.LINE_CAP_BUTT)
    ellipse(ctx, ex, ey, ARM_IN / 2.0, ARM_IN / 2.0)
    fill(ctx, SKIN)
    _hand(ctx, ex, ey - 92, -1)


# ----------------------------------------------------------------------------- prince parts

SUIT, SUIT_LINE = '#2f4f9e', '#1a2c60'


@part('man_legs')
def _man_legs(ctx, w, h, **_):
    for x in (w * 0.3, w * 0.7):
        rounded_rect(ctx, x - 22, 3, 44, h - 22, 14)
        fill(ctx, '#3a3a4a', '#20202a', 3)
        ellipse(ctx, x + 6, h - 17, 24, 12)
        fill(ctx, '#5a3a22', '#2a1a0a', 2.5)


@part('man_jacket')
def _man_jacket(ctx, w, h, **_):
    rounded_rect(ctx, w / 2 - 20, 3, 40, h * 0.2, 8)
    fill(ctx, shade(SKIN, 0.95), SKIN_LINE, 3)
    smooth_closed(ctx, [(w * 0.08, h * 0.2), (w * 0.5, h * 0.12), (w * 0.92, h * 0.2), (w * 0.9, h * 0.6),
                        (w * 0.86, h - 16), (w * 0.5, h - 12), (w * 0.14, h - 16), (w * 0.1, h * 0.6)])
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
        ellipse(ctx, w / 2 + sx * w * 0.405, h * 0.52, 8, 15)
        fill(ctx, SKIN, SKIN_LINE, 3)
    ellipse(ctx, w / 2, h * 0.5, w * 0.41, h * 0.45)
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


def _setup_pose(bones):
    """World matrices (cairo, bone space -> skeleton space) of every bone in the setup pose."""
    world = {}
    for b in bones:
        r = math.radians(b.get('rotation', 0))
        sx, sy = b.get('scaleX', 1), b.get('scaleY', 1)
        local = cairo.Matrix(math.cos(r) * sx, math.sin(r) * sx, -math.sin(r) * sy, math.cos(r) * sy,
                             b.get('x', 0), b.get('y', 0))
        world[b['name']] = local.multiply(world[b['parent']]) if 'parent' in b else local
    return world


def _figure_matrices(rig, sizes):
    """For each region, the matrix from skeleton space (setup pose) to the region's pixels, taken
    from the first attachment that shows it."""
    world = _setup_pose(rig['bones'])
    bone_of = {s['name']: s['bone'] for s in rig['slots']}
    out = {}
    for slot, atts in rig['attachments'].items():
        for name, att in atts.items():
            if name in out:
                continue
            w, h = sizes[name]
            r = math.radians(att.get('rotation', 0))
            px_to_att = cairo.Matrix(1, 0, 0, -1, -w / 2.0, h / 2.0)
            att_to_bone = cairo.Matrix(math.cos(r), math.sin(r), -math.sin(r), math.cos(r),
                                       att.get('x', 0), att.get('y', 0))
            m = px_to_att.multiply(att_to_bone).multiply(world[bone_of[slot]])
            m.invert()
            out[name] = m
    return out


def _draw_region(region, figure):
    w, h = region['size']
    art = Art(w, h)
    extra = {k: v for k, v in region.items() if k not in ('size', 'draw')}
    PARTS[region['draw']](art.ctx, w, h, figure=figure, **extra)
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
    figures = _figure_matrices(rig, sizes)
    for region, part in rig['parts'].items():
        ctx.set_source_surface(_draw_region(part, figures[region]), *where[region])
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
