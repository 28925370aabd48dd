"""The riverside at night: landscape, stones, the darkness with its lit patch, candle and boat."""
import math

from ..core import (ellipse, fill, heart, polygon, rgrad, rounded_rect, shade, smooth_closed,
                    smooth_open, star, stroke, vgrad, with_alpha)
from ..text import draw_text
from . import kind

# The darkness picture is 2182 x 1464 so that its centre is the candle's spot (1091, 732).
# The game lights the 100 x 100 square whose lower-left corner is the picture's centre, at scale
# 1.3, so the clear patch is centred 50 / 1.3 pixels right of and above the centre.
DARK_SIZE = (2182, 1464)
LIT_OFFSET = 50 / 1.3
LIT_RADIUS = 100


@kind('darkness')
def darkness(art, **_):
    art.pixel_space()
    ctx, w, h = art.ctx, art.w, art.h
    cx, cy = w / 2 + LIT_OFFSET, h / 2 - LIT_OFFSET
    ctx.rectangle(0, 0, w, h)
    fill(ctx, rgrad(cx, cy, LIT_RADIUS * 0.35, LIT_RADIUS * 1.6,
                    [(0, (255, 200, 120, 0)), (0.45, (40, 25, 40, 120)), (0.75, (8, 8, 24, 235)),
                     (1, (5, 5, 20, 250))]))


@kind('candle')
def candle(art, **_):
    art.pixel_space()
    ctx, w, h = art.ctx, art.w, art.h
    ellipse(ctx, w / 2, h * 0.22, w * 0.45, h * 0.2)
    fill(ctx, rgrad(w / 2, h * 0.22, 1, w * 0.45, [(0, (255, 230, 140, 200)), (1, (255, 200, 80, 0))]))
    rounded_rect(ctx, w * 0.3, h * 0.4, w * 0.4, h * 0.5, 6)
    fill(ctx, vgrad(h * 0.4, h, [(0, '#fffaf0'), (1, '#f0dcc0')]), '#c8a878', 2.5)
    ellipse(ctx, w / 2, h * 0.9, w * 0.42, h * 0.07)
    fill(ctx, '#d8a860', '#8a6030', 2.5)
    ctx.move_to(w / 2, h * 0.12)
    ctx.curve_to(w * 0.7, h * 0.28, w * 0.6, h * 0.38, w / 2, h * 0.39)
    ctx.curve_to(w * 0.4, h * 0.38, w * 0.3, h * 0.28, w / 2, h * 0.12)
    fill(ctx, rgrad(w / 2, h * 0.32, 1, w * 0.2, [(0, '#ffffff'), (0.5, '#ffe066'), (1, '#ff8a30')]))


# The bay's left and right edges at the front and its lowest point (pixels of the frame, y down).
BAY = (130, 900, 722)


@kind('river_background')
def river_background(art, **_):
    art.pixel_space()
    ctx, w, h = art.ctx, art.w, art.h
    ctx.rectangle(0, 0, w, h)
    fill(ctx, vgrad(0, h * 0.45, [(0, '#0b1340'), (1, '#3b3f8a')]))
    for k in range(40):
        star(ctx, (k * 137) % w, (k * 59) % int(h * 0.35), 3 + k % 3, 1.2, 4, 0)
        fill(ctx, (255, 255, 220, 220))
    ellipse(ctx, 820, 90, 50, 50)
    fill(ctx, '#fff7c8')
    ellipse(ctx, 840, 80, 44, 44)
    fill(ctx, '#1a2358')
    ctx.move_to(0, 768 - 430)
    for x in range(0, w + 1, 32):
        ctx.line_to(x, 768 - 470 - 40 * math.sin(x / 160.0) - 20 * math.sin(x / 57.0))
    ctx.line_to(w, 768 - 420)
    ctx.line_to(0, 768 - 420)
    ctx.close_path()
    fill(ctx, '#2b5a3a')
    ctx.rectangle(0, 768 - 430, w, 200)
    fill(ctx, vgrad(768 - 430, 768 - 230, [(0, '#2a4a8a'), (1, '#1b3470')]))
    ctx.move_to(0, 768 - 230)
    for x in range(0, w + 1, 32):
        ctx.line_to(x, 768 - 225 + 10 * math.sin(x / 90.0))
    ctx.line_to(w, h)
    ctx.line_to(0, h)
    ctx.close_path()
    fill(ctx, vgrad(768 - 230, h, [(0, '#3f7a4a'), (1, '#23502e')]))
    # A bay of the river reaches down to the front where the boat comes to rest (its hull spans
    # about x 150-880 down to y 690 of the frame), so that the boat floats rather than stands on
    # the grass.
    left, right, foot = BAY

    def shore():
        ctx.move_to(left - 60, 768 - 236)
        ctx.curve_to(left + 10, 768 - 200, left - 20, foot - 40, left + 60, foot)
        ctx.curve_to(left + 250, foot + 26, right - 250, foot + 26, right - 60, foot)
        ctx.curve_to(right + 20, foot - 40, right - 10, 768 - 200, right + 60, 768 - 236)
    shore()
    ctx.close_path()
    fill(ctx, vgrad(768 - 240, foot + 20, [(0, '#1b3470'), (1, '#2a4a8a')]))
    shore()                                                         # the shore line, open at the river
    stroke(ctx, '#5f9a5a', 4)
    for k in range(4):                                              # still ripples in the bay
        y = 768 - 190 + k * 42
        inset = 40 + k * 30
        ctx.move_to(left + inset, y)
        for x in range(int(left + inset), int(right - inset) + 1, 16):
            ctx.line_to(x, y + 5 * math.sin(x * 2 * math.pi / 128.0 + k))
        stroke(ctx, (170, 200, 255, 90 - k * 12), 3)
    for x in range(30, w, 70):
        if left - 70 < x < right + 70:
            continue
        ellipse(ctx, x, h - 40 - (x % 3) * 20, 6, 4)
        fill(ctx, '#f8e8ff')


@kind('river_waves')
def river_waves(art, **_):
    """A band of ripples whose pattern repeats every 1024 pixels, so copies 2045 apart join."""
    art.pixel_space()
    ctx, w, h = art.ctx, art.w, art.h
    for row in range(5):
        y = 20 + row * (h - 40) / 4.0
        ctx.move_to(0, y)
        for x in range(0, w + 1, 16):
            ctx.line_to(x, y + 6 * math.sin(x * 2 * math.pi / 128.0 + row))
        stroke(ctx, (170, 200, 255, 110 - row * 12), 4)


@kind('river_thing')
def river_thing(art, thing='stone', colour='#8a8f9a', **_):
    art.pixel_space()
    ctx, w, h = art.ctx, art.w, art.h
    if thing == 'stone':
        smooth_closed(ctx, [(6, h - 4), (w * 0.12, h * 0.35), (w * 0.4, 6), (w * 0.75, h * 0.12), (w - 6, h * 0.6),
                            (w - 10, h - 4)])
        fill(ctx, vgrad(0, h, [(0, shade(colour, 1.3)), (1, shade(colour, 0.7))]), shade(colour, 0.5), 3)
        ellipse(ctx, w * 0.35, h * 0.3, w * 0.12, h * 0.07, -20)
        fill(ctx, (255, 255, 255, 70))
    elif thing == 'log':
        rounded_rect(ctx, 6, h * 0.2, w - 12, h * 0.6, h * 0.3)
        fill(ctx, vgrad(0, h, [(0, '#b07a48'), (1, '#6a4422')]), '#4a2c10', 3)
        ellipse(ctx, w - 6 - h * 0.25, h / 2, h * 0.22, h * 0.28)
        fill(ctx, '#e0b47a', '#6a4422', 2.5)
    elif thing == 'tree':
        ctx.rectangle(w * 0.44, h * 0.5, w * 0.12, h * 0.5)
        fill(ctx, '#4a2c10')
        for dx, dy, r in ((0.5, 0.3, 0.3), (0.3, 0.42, 0.22), (0.7, 0.42, 0.22)):
            ellipse(ctx, w * dx, h * dy, w * r, w * r * 0.9)
            fill(ctx, '#1f5a34', '#133a20', 3)
    elif thing == 'box_closed':
        _gift_box(ctx, w, h, False)
    elif thing == 'box_open':
        _gift_box(ctx, w, h, True)
    elif thing == 'sparkle':
        for k in range(7):
            a = 2 * math.pi * k / 7
            star(ctx, w / 2 + w * 0.32 * math.cos(a), h / 2 + h * 0.32 * math.sin(a), 10, 4, 4, 0)
            fill(ctx, '#fff27a')
        heart(ctx, w / 2, h / 2, min(w, h) * 0.18, up=-1)
        fill(ctx, '#ff4f7a', '#ffffff', 2)


def _gift_box(ctx, w, h, open_):
    top = h * (0.45 if open_ else 0.35)
    rounded_rect(ctx, w * 0.1, top, w * 0.8, h - top - 4, 6)
    fill(ctx, vgrad(top, h, [(0, '#ff6fa8'), (1, '#c8306f')]), '#8a1048', 3)
    ctx.rectangle(w * 0.44, top, w * 0.12, h - top - 4)
    fill(ctx, '#ffd84a')
    if open_:
        polygon(ctx, [(w * 0.05, top - 4), (w * 0.35, 4), (w * 0.45, h * 0.1), (w * 0.2, top)])
        fill(ctx, '#ff8fc0', '#8a1048', 3)
        ellipse(ctx, w / 2, top - 6, w * 0.12, w * 0.1)
        fill(ctx, '#ffffff', '#b0b8c0', 2)
        ellipse(ctx, w / 2, top - 16, w * 0.05, w * 0.05)
        fill(ctx, '#9be8ff')
    else:
        rounded_rect(ctx, w * 0.05, h * 0.25, w * 0.9, h * 0.14, 5)
        fill(ctx, '#ff8fc0', '#8a1048', 3)
        for sx in (-1, 1):
            ellipse(ctx, w / 2 + sx * w * 0.12, h * 0.17, w * 0.12, h * 0.08, sx * 20)
            fill(ctx, '#ffd84a', '#a07a00', 2)


@kind('boat_part')
def boat_part(art, part='front', **_):
    art.pixel_space()
    ctx, w, h = art.ctx, art.w, art.h
    if part == 'front':
        # high bow and stern, a low middle where the couple sits, a deep hull that hides their feet
        smooth_closed(ctx, [(6, 6), (w * 0.2, h * 0.36), (w * 0.5, h * 0.42), (w * 0.8, h * 0.36), (w - 6, 6),
                            (w * 0.88, h * 0.8), (w * 0.5, h - 4), (w * 0.12, h * 0.8)])
        fill(ctx, vgrad(0, h, [(0, '#c88a4a'), (1, '#7a4a20')]), '#4a2a10', 5)
        for k in range(3):
            smooth_open(ctx, [(w * 0.1, h * (0.45 + 0.13 * k)), (w * 0.5, h * (0.55 + 0.13 * k)),
                              (w * 0.9, h * (0.45 + 0.13 * k))])
            stroke(ctx, '#6a3a18', 3)
        for x in (w * 0.3, w * 0.7):
            heart(ctx, x, h * 0.62, 18, up=-1)
            fill(ctx, '#ff6fa8', '#ffffff', 2)
    elif part == 'back':
        # the far gunwale: its ends stay inside the front's bow and stern
        smooth_closed(ctx, [(w * 0.1, h * 0.6), (w * 0.5, h * 0.1), (w * 0.9, h * 0.55), (w * 0.5, h * 0.8)])
        fill(ctx, vgrad(0, h, [(0, '#8a5a30'), (1, '#5a3818')]), '#3a2008', 4)
    else:
        ellipse(ctx, w / 2, h / 2, w / 2 - 2, h / 2 - 2)
        fill(ctx, rgrad(w / 2, h / 2, 2, w / 2, [(0, (0, 0, 30, 140)), (1, (0, 0, 30, 0))]))


@kind('ring_popup')
def ring_popup(art, **_):
    art.pixel_space()
    ctx, w, h = art.ctx, art.w, art.h
    heart(ctx, w / 2, h * 0.52, w * 0.42, up=-1)
    fill(ctx, vgrad(0, h, [(0, '#fff0f6'), (1, '#ffc6de')]), '#e8559b', 8)
    cx, cy = w / 2, h * 0.55
    ellipse(ctx, cx, cy + 40, 70, 56)
    stroke(ctx, '#d4a830', 16)
    ellipse(ctx, cx, cy + 40, 70, 56)
    stroke(ctx, '#ffe27a', 7)
    polygon(ctx, [(cx - 30, cy - 18), (cx + 30, cy - 18), (cx + 18, cy - 50), (cx - 18, cy - 50)])
    fill(ctx, '#bff2ff', '#5ab0d0', 3)
    polygon(ctx, [(cx - 30, cy - 18), (cx + 30, cy - 18), (cx, cy + 12)])
    fill(ctx, '#8fe0ff', '#5ab0d0', 3)
    for k in range(6):
        a = 2 * math.pi * k / 6
        star(ctx, cx + 110 * math.cos(a), cy + 90 * math.sin(a), 10, 4, 4, 0)
        fill(ctx, '#fff27a')
