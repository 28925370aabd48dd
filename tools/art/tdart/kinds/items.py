"""The dress-up figure (body and arm) and the outfit items, plus thumbnails of every item.

Figure geometry is in dress-up screen coordinates and hangs from the chin of the head layer, so
the body meets the neck wherever the head model puts it."""
import math

import cairo

from ..core import (apply, ellipse, fill, heart, polygon, rgrad, rounded_rect, shade, smooth_closed,
                    smooth_open, star, stroke, vgrad, with_alpha)
from . import kind, KINDS
from .princess import FACE_TO_DRESSUP, SKIN, SKIN_LINE

CHIN = apply(FACE_TO_DRESSUP, (6, -160))
NECK_X = CHIN[0]
SHOULDER_Y = CHIN[1] - 30
HIP_Y, WAIST_Y, KNEE_Y, ANKLE_Y = 415, 468, 260, 125
FEET = ((NECK_X - 24, 108), (NECK_X + 24, 108))
HAND_L = (NECK_X - 78, 400)
HAND_R = (NECK_X + 86, 430)


def _limb(ctx, pts, width, colour=SKIN, line=SKIN_LINE):
    smooth_open(ctx, pts)
    stroke(ctx, line, width + 5)
    smooth_open(ctx, pts)
    stroke(ctx, colour, width)


def _torso(ctx):
    x = NECK_X
    smooth_closed(ctx, [(x - 52, SHOULDER_Y), (x - 30, WAIST_Y + 10), (x - 42, HIP_Y), (x, HIP_Y - 20),
                        (x + 42, HIP_Y), (x + 30, WAIST_Y + 10), (x + 52, SHOULDER_Y), (x, SHOULDER_Y + 8)])


def draw_body(ctx, legs=True):
    x = NECK_X
    rounded_rect(ctx, x - 13, SHOULDER_Y - 10, 26, CHIN[1] - SHOULDER_Y + 22, 10)
    fill(ctx, shade(SKIN, 0.95), SKIN_LINE, 3)
    _limb(ctx, [(x - 48, SHOULDER_Y - 6), (x - 66, 490), HAND_L], 21)
    ellipse(ctx, HAND_L[0], HAND_L[1] - 6, 11, 13)
    fill(ctx, SKIN, SKIN_LINE, 2.5)
    if legs:
        for sx, (fx, fy) in zip((-1, 1), FEET):
            _limb(ctx, [(x + sx * 22, HIP_Y - 10), (x + sx * 20, KNEE_Y), (fx, ANKLE_Y)], 22)
            ellipse(ctx, fx + sx * 6, fy + 4, 16, 8)
            fill(ctx, SKIN, SKIN_LINE, 2.5)
    _torso(ctx)
    fill(ctx, '#ffffff', '#c8b8c8', 3)                            # a plain white slip
    polygon(ctx, [(x - 42, HIP_Y + 4), (x + 42, HIP_Y + 4), (x + 46, HIP_Y - 50), (x - 46, HIP_Y - 50)])
    fill(ctx, '#ffffff', '#c8b8c8', 3)


@kind('dress_body')
def dress_body(art, pos=(628, 353), legs=True, **_):
    art.place(pos)
    draw_body(art.ctx, legs)


@kind('dress_hand')
def dress_hand(art, pos=(628, 353), **_):
    """Her right arm, bent, drawn above the dress; the purse hangs from this hand."""
    art.place(pos)
    x = NECK_X
    _limb(art.ctx, [(x + 48, SHOULDER_Y - 6), (x + 74, 500), HAND_R], 21)
    ellipse(art.ctx, HAND_R[0], HAND_R[1], 12, 13)
    fill(art.ctx, SKIN, SKIN_LINE, 2.5)


# ----------------------------------------------------------------------------- items

def draw_dress(ctx, colour, style=0, trim='#ffffff'):
    x = NECK_X
    hem = {0: 200, 1: 150, 2: 250, 3: 120}[style % 4]
    flare = {0: 120, 1: 150, 2: 95, 3: 165}[style % 4]
    line = shade(colour, 0.55)
    smooth_closed(ctx, [(x - 46, SHOULDER_Y - 2), (x - 36, WAIST_Y), (x - flare, hem), (x, hem - 14),
                        (x + flare, hem), (x + 36, WAIST_Y), (x + 46, SHOULDER_Y - 2), (x, SHOULDER_Y - 22)])
    fill(ctx, vgrad(SHOULDER_Y, hem, [(0, shade(colour, 1.2)), (1, shade(colour, 0.85))]), line, 3.5)
    for k in range(-2, 3):
        smooth_open(ctx, [(x + k * 10, WAIST_Y - 10), (x + k * flare * 0.3, (WAIST_Y + hem) / 2),
                          (x + k * flare * 0.42, hem + 4)])
        stroke(ctx, with_alpha(line, 110), 2.5)
    rounded_rect(ctx, x - 38, WAIST_Y - 12, 76, 16, 6)
    fill(ctx, trim, shade(trim, 0.7), 2)
    if style % 4 in (0, 3):
        for sx in (-1, 1):
            ellipse(ctx, x + sx * 50, SHOULDER_Y - 8, 22, 16)
            fill(ctx, shade(colour, 1.15), line, 3)
    n = 9
    for k in range(n + 1):
        t = k / float(n)
        px = x - flare + 2 * flare * t
        ellipse(ctx, px, hem - 14 * math.sin(math.pi * t) + 2, 9, 6)
        fill(ctx, trim)
    if style % 2 == 1:
        for k in range(6):
            star(ctx, x - 50 + k * 20, (WAIST_Y + hem) / 2 + (k % 2) * 30, 6, 2.5, 4, 0)
            fill(ctx, '#fff7b0')


def draw_purse(ctx, colour, style=0):
    hx, hy = HAND_R
    body_y = hy - 70
    w, h = 60 + 8 * (style % 3), 46 + 6 * (style % 2)
    ctx.move_to(hx - w * 0.3, body_y + h / 2)
    ctx.curve_to(hx - w * 0.3, hy + 10, hx + w * 0.3, hy + 10, hx + w * 0.3, body_y + h / 2)
    stroke(ctx, shade(colour, 0.5), 5)
    if style % 3 == 2:
        heart(ctx, hx, body_y, w * 0.55)
    else:
        rounded_rect(ctx, hx - w / 2, body_y - h / 2, w, h, 10 if style % 3 == 0 else 22)
    fill(ctx, vgrad(body_y + h / 2, body_y - h / 2, [(0, shade(colour, 1.2)), (1, shade(colour, 0.85))]),
         shade(colour, 0.5), 3)
    ellipse(ctx, hx, body_y + 4, 7, 7)
    fill(ctx, '#ffd84a', '#b08a00', 2)


def draw_sandals(ctx, colour, style=0):
    """Sandals seen from the front: a sole under each foot, straps over it, a heel strap."""
    line = shade(colour, 0.5)
    for sx, (fx, fy) in zip((-1, 1), FEET):
        x = fx + sx * 6
        ellipse(ctx, x, fy - 4, 21, 8)
        fill(ctx, shade(colour, 0.75), line, 2.5)                       # sole
        for k in range(1 + style % 3):
            ctx.move_to(x - 15, fy - 1 + k * 7)
            ctx.curve_to(x - 8, fy + 8 + k * 7, x + 8, fy + 8 + k * 7, x + 15, fy - 1 + k * 7)
            stroke(ctx, colour, 5)                                      # toe straps
        ctx.move_to(x - 12, fy + 24)
        ctx.line_to(x + 12, fy + 24)
        stroke(ctx, colour, 5)                                          # ankle strap
        if style % 2 == 1:
            star(ctx, x, fy + 8, 6, 2.5, 5, 90)
            fill(ctx, '#fff3a0', line, 1)
        else:
            ellipse(ctx, x, fy + 6, 4, 4)
            fill(ctx, '#ffffff', line, 1)


def draw_hairband(ctx, colour, style=0):
    top = apply(FACE_TO_DRESSUP, (6, 150))
    cx, cy = top
    smooth_open(ctx, [(cx - 50, cy - 26), (cx - 28, cy - 4), (cx, cy + 2), (cx + 28, cy - 4), (cx + 50, cy - 26)])
    stroke(ctx, shade(colour, 0.5), 11)
    smooth_open(ctx, [(cx - 50, cy - 26), (cx - 28, cy - 4), (cx, cy + 2), (cx + 28, cy - 4), (cx + 50, cy - 26)])
    stroke(ctx, colour, 7)
    k = style % 4
    if k == 0:                                                     # tiara
        polygon(ctx, [(cx - 30, cy), (cx - 22, cy + 26), (cx - 10, cy + 10), (cx, cy + 38), (cx + 10, cy + 10),
                      (cx + 22, cy + 26), (cx + 30, cy)])
        fill(ctx, '#ffd84a', '#b08a00', 2.5)
        ellipse(ctx, cx, cy + 14, 5, 5)
        fill(ctx, colour)
    elif k == 1:                                                   # bow
        for sx in (-1, 1):
            polygon(ctx, [(cx, cy + 6), (cx + sx * 28, cy + 22), (cx + sx * 28, cy - 8)])
            fill(ctx, colour, shade(colour, 0.5), 2.5)
        ellipse(ctx, cx, cy + 7, 7, 7)
        fill(ctx, shade(colour, 0.8))
    elif k == 2:                                                   # flowers
        for dx in (-26, 0, 26):
            for p in range(5):
                a = 2 * math.pi * p / 5
                ellipse(ctx, cx + dx + 7 * math.cos(a), cy + 8 + 7 * math.sin(a), 5, 5)
                fill(ctx, colour, shade(colour, 0.6), 1.5)
            ellipse(ctx, cx + dx, cy + 8, 4, 4)
            fill(ctx, '#ffe066')
    else:                                                          # star band
        for dx in (-24, 0, 24):
            star(ctx, cx + dx, cy + 6, 11, 4.5, 5, 90)
            fill(ctx, '#fff3a0', shade(colour, 0.5), 1.5)


ITEM_DRAW = {'dress': draw_dress, 'purse': draw_purse, 'sandals': draw_sandals, 'hairband': draw_hairband}


@kind('outfit_item')
def outfit_item(art, item='dress', pos=(606, 355), colour='#ff6fb5', style=0, **_):
    art.place(pos)
    ITEM_DRAW[item](art.ctx, colour, style)


# ----------------------------------------------------------------------------- thumbnails

def _item_bounds(render, size):
    """Ink bounds (in the item's own drawing units) of an item rendered at its placement."""
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, size[0], size[1])
    render(cairo.Context(surf))
    data, stride = surf.get_data(), surf.get_stride()
    xs, ys = [], []
    for y in range(0, size[1], 2):
        row = data[y * stride:(y + 1) * stride]
        for x in range(0, size[0], 2):
            if row[x * 4 + 3] > 20:
                xs.append(x)
                ys.append(y)
    if not xs:
        return (0, 0, size[0], size[1])
    return (min(xs), min(ys), max(xs) + 2, max(ys) + 2)


class _Proxy:
    """A stand-in Art that renders into a scratch surface the size of the real picture."""

    def __init__(self, w, h, ctx):
        self.w, self.h, self.ctx = w, h, ctx

    def place(self, *a, **k):
        from ..core import Art
        Art.place(self, *a, **k)

    def pixel_space(self):
        self.ctx.identity_matrix()


@kind('thumb')
def thumb(art, of='outfit_item', of_size=(480, 720), frame='#ffffff', border='#e8559b', **params):
    """A thumbnail card showing an item picture fitted into it."""
    art.pixel_space()
    ctx, w, h = art.ctx, art.w, art.h
    rounded_rect(ctx, 3, 3, w - 6, h - 6, 16)
    fill(ctx, vgrad(0, h, [(0, frame), (1, shade(frame, 0.9))]), border, 4)

    def render(c):
        KINDS[of](_Proxy(of_size[0], of_size[1], c), **params)

    x0, y0, x1, y1 = _item_bounds(render, of_size)
    bw, bh = max(1, x1 - x0), max(1, y1 - y0)
    s = min((w - 22) / bw, (h - 22) / bh)
    sub = cairo.ImageSurface(cairo.FORMAT_ARGB32, of_size[0], of_size[1])
    render(cairo.Context(sub))
    ctx.save()
    ctx.translate(w / 2.0 - s * (x0 + bw / 2.0), h / 2.0 - s * (y0 + bh / 2.0))
    ctx.scale(s, s)
    ctx.set_source_surface(sub, 0, 0)
    ctx.paint()
    ctx.restore()
