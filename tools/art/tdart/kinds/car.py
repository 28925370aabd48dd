"""The car ride: road tiles that abut, the princess's car in parts, bulbs, nails and the sign."""
import math
import random

from ..core import (ellipse, fill, heart, polygon, rgrad, rounded_rect, shade, smooth_closed, smooth_open,
                    star, stroke, vgrad, with_alpha)
from ..text import draw_text
from . import kind
from .princess import SKIN, SKIN_LINE

ROAD_TOP, ROAD_BOTTOM = 768 - 410, 768 - 80          # pixel rows of the asphalt (y down)


def _tree(ctx, x, y, s, colour='#4caf6a'):
    rounded_rect(ctx, x - 8 * s, y - 60 * s, 16 * s, 60 * s, 4)
    fill(ctx, '#8a5a30')
    for dx, dy, r in ((0, -95, 45), (-30, -70, 32), (30, -70, 32)):
        ellipse(ctx, x + dx * s, y + dy * s, r * s, r * s)
        fill(ctx, colour, shade(colour, 0.6), 3)


def _house(ctx, x, y, colour, roof):
    rounded_rect(ctx, x, y - 150, 200, 150, 6)
    fill(ctx, colour, shade(colour, 0.6), 3)
    polygon(ctx, [(x - 20, y - 150), (x + 100, y - 240), (x + 220, y - 150)])
    fill(ctx, roof, shade(roof, 0.6), 3)
    for wx in (x + 25, x + 125):
        rounded_rect(ctx, wx, y - 120, 50, 45, 6)
        fill(ctx, '#bfe6ff', '#ffffff', 4)
    rounded_rect(ctx, x + 82, y - 70, 36, 70, 8)
    fill(ctx, shade(roof, 0.8))


@kind('road_tile')
def road_tile(art, variant=1, **_):
    """One 2048-wide stretch of road. Edges are identical on every variant so tiles abut."""
    art.pixel_space()
    ctx, w, h = art.ctx, art.w, art.h
    rnd = random.Random(variant)
    ctx.rectangle(0, 0, w, ROAD_TOP)
    fill(ctx, vgrad(0, ROAD_TOP, [(0, '#8fd3ff'), (1, '#d9f2ff')]))
    for k in range(5):
        x = 200 + k * 400 + rnd.randint(-60, 60)
        y = 70 + rnd.randint(0, 90)
        for dx, r in ((-40, 30), (0, 42), (40, 30)):
            ellipse(ctx, x + dx, y, r * 1.3, r)
        fill(ctx, (255, 255, 255, 220))
    hill = '#9be27a'
    ctx.move_to(0, ROAD_TOP - 60)
    for x in range(0, w + 1, 64):
        ctx.line_to(x, ROAD_TOP - 60 - 40 * math.sin(x * 2 * math.pi / 1024.0) ** 2)
    ctx.line_to(w, ROAD_TOP)
    ctx.line_to(0, ROAD_TOP)
    ctx.close_path()
    fill(ctx, hill)
    ctx.rectangle(0, ROAD_TOP - 20, w, 20)
    fill(ctx, '#6cc24a')
    for k in range(4):
        x = 150 + k * 480 + rnd.randint(0, 120)
        if variant == 2 and 1380 < x < 1960:
            continue
        if rnd.random() < 0.5:
            _tree(ctx, x, ROAD_TOP - 15, 1.0 + rnd.random() * 0.4)
        else:
            _house(ctx, x - 100, ROAD_TOP - 15, ('#ffd6e8', '#fff3c4', '#d8f0d0')[k % 3], ('#e2557a', '#5a8de2')[k % 2])
    if variant == 2:                                   # the billboard the destination label sits on
        for px in (1560, 1786):
            ctx.rectangle(px - 7, 768 - 575, 14, 768 - ROAD_TOP - (768 - 575) + 80)
            fill(ctx, '#8a6a4a')
        rounded_rect(ctx, 1480, 768 - 730, 386, 160, 18)
        fill(ctx, '#fff8e0', '#c8965a', 8)
        _billboard_pictures(ctx, 1480, 768 - 730, 386, 160)
    ctx.rectangle(0, ROAD_TOP, w, ROAD_BOTTOM - ROAD_TOP)
    fill(ctx, vgrad(ROAD_TOP, ROAD_BOTTOM, [(0, '#6d6f78'), (1, '#4e5058')]))
    for y in (ROAD_TOP, ROAD_BOTTOM - 10):
        for x in range(0, w, 128):
            ctx.rectangle(x, y, 64, 10)
            fill(ctx, '#ffffff')
            ctx.rectangle(x + 64, y, 64, 10)
            fill(ctx, '#e24a4a')
    mid = (ROAD_TOP + ROAD_BOTTOM) / 2
    for x in range(32, w, 256):
        rounded_rect(ctx, x, mid - 6, 120, 12, 6)
        fill(ctx, '#ffe066')
    ctx.rectangle(0, ROAD_BOTTOM, w, h - ROAD_BOTTOM)
    fill(ctx, '#6cc24a')
    for x in range(20, w, 90):
        ellipse(ctx, x, ROAD_BOTTOM + 40, 10, 6)
        fill(ctx, ('#ffffff', '#ffd84a', '#ff8cc6')[(x // 90) % 3])


def _billboard_pictures(ctx, x, y, w, h):
    """A row of pictures along the billboard's lower edge: a crown, a dress, a star, the pink car
    and a heart. The band above it stays clear for the destination's name, which the last
    stretch of the road writes there (centre 60 pixels below the board's top)."""
    base = y + h - 32                                              # the row's centre line
    cx = x + 50
    polygon(ctx, [(cx - 22, base + 12), (cx - 22, base - 8), (cx - 11, base + 2), (cx, base - 14),
                  (cx + 11, base + 2), (cx + 22, base - 8), (cx + 22, base + 12)])
    fill(ctx, '#ffd23f', '#c8a000', 2)                             # a crown
    cx = x + 125
    polygon(ctx, [(cx - 8, base - 16), (cx + 8, base - 16), (cx + 20, base + 16), (cx - 20, base + 16)])
    fill(ctx, '#b78cff', '#7a50c0', 2)                             # a dress
    star(ctx, x + w / 2.0, base + 2, 16, 7, 5, -90)
    fill(ctx, '#ffd23f', '#c8a000', 2)
    cx = x + w - 120
    rounded_rect(ctx, cx - 30, base - 6, 60, 18, 8)                # the pink car
    fill(ctx, '#ff4f9a', '#b0306a', 2)
    for dx in (-16, 16):
        ellipse(ctx, cx + dx, base + 13, 7, 7)
        fill(ctx, '#333344')
    heart(ctx, x + w - 50, base + 2, 14, up=-1)
    fill(ctx, '#e2557a')


# car picture 460 x 180 at (245, 216) with anchor (0.1, 0.5): tyres sit at these pixel centres
WHEELS = ((97, 114), (307, 114))


def _car_body(ctx, w, h, colour):
    """A round little convertible facing right; the cockpit is open so the driver shows."""
    line = shade(colour, 0.5)
    smooth_closed(ctx, [(14, 120), (18, 76), (60, 60), (130, 62), (170, 74), (265, 74), (300, 58), (345, 52),
                        (408, 66), (442, 96), (440, 132), (300, 150), (120, 152)])
    fill(ctx, vgrad(50, 152, [(0, shade(colour, 1.35)), (1, shade(colour, 0.8))]), line, 4)
    for x, y in WHEELS:
        ctx.arc(x, y, 50, math.pi, 2 * math.pi)
        ctx.close_path()
        fill(ctx, shade(colour, 0.45))
    smooth_open(ctx, [(282, 72), (300, 30), (318, 50)])                # windscreen
    stroke(ctx, '#bfe6ff', 6)
    ellipse(ctx, 268, 58, 17, 17)                                       # steering wheel
    stroke(ctx, '#333333', 5)
    ellipse(ctx, 430, 102, 8, 8)
    fill(ctx, '#fff27a', '#b0a000', 2)
    smooth_open(ctx, [(30, 88), (200, 96), (440, 90)])
    stroke(ctx, (255, 255, 255, 150), 5)
    star(ctx, 200, 120, 14, 6, 5, -90)
    fill(ctx, '#fff27a')


@kind('car_part')
def car_part(art, part='car', colour='#ff4f9a', mood='happy', **_):
    art.pixel_space()
    ctx, w, h = art.ctx, art.w, art.h
    if part == 'car':
        _car_body(ctx, w, h, colour)
    elif part == 'shadow':
        ellipse(ctx, w / 2, h / 2, w / 2 - 2, h / 2 - 2)
        fill(ctx, rgrad(w / 2, h / 2, 2, w / 2, [(0, (0, 0, 0, 120)), (1, (0, 0, 0, 0))]))
    elif part == 'seat':
        rounded_rect(ctx, w * 0.2, 6, w * 0.6, h * 0.8, 30)
        fill(ctx, vgrad(0, h, [(0, '#ffffff'), (1, '#ffd0e6')]), '#c86a9a', 4)
    elif part == 'tyre':
        r = min(w, h) / 2 - 2
        ellipse(ctx, w / 2, h / 2, r, r)
        fill(ctx, '#2a2a30')
        ellipse(ctx, w / 2, h / 2, r * 0.55, r * 0.55)
        fill(ctx, '#d8dde2', '#888888', 3)
        for k in range(5):
            a = 2 * math.pi * k / 5
            ctx.move_to(w / 2, h / 2)
            ctx.line_to(w / 2 + r * 0.5 * math.cos(a), h / 2 + r * 0.5 * math.sin(a))
            stroke(ctx, '#888888', 5)
        ellipse(ctx, w / 2, h / 2, r * 0.15, r * 0.15)
        fill(ctx, colour)
    elif part == 'girl':
        _girl(ctx, w, h, mood)
    elif part == 'hand':
        # From her shoulder, hidden behind the door, up to the steering wheel's near rim. The
        # picture sits at (281, 234) with anchor (0.2, 0.6) in the car layer, so pixel (px, py) is
        # layer point (233 + px, 258 - py); the wheel is at (467, 248), the door's top at y 232.
        sx, sy = w * 0.75, h * 0.57
        hx, hy = w * 0.912, h * 0.23
        for col, wd in ((SKIN_LINE, 17), (SKIN, 12.5)):
            ctx.move_to(sx, sy)
            ctx.line_to(hx, hy)
            stroke(ctx, col, wd)
        ellipse(ctx, hx, hy, 10, 9.5)
        fill(ctx, SKIN, SKIN_LINE, 2.5)
        for k in range(3):                                               # fingers round the rim
            smooth_open(ctx, [(hx + 2 + k * 2.5, hy - 7 + k * 5), (hx + 7 + k * 1.5, hy - 5 + k * 5)])
            stroke(ctx, SKIN_LINE, 1.6)


def _girl(ctx, w, h, mood='happy'):
    """The princess seen from the side in the driver's seat (only her top half shows over the
    door); `mood` 'sad' gives her a worried brow, a frown and a tear for the flat tyre."""
    cx = w * 0.5
    smooth_closed(ctx, [(cx - 62, h * 0.12), (cx + 30, h * 0.04), (cx + 62, h * 0.25), (cx + 20, h * 0.5),
                        (cx - 60, h * 0.56), (cx - 78, h * 0.3)])
    fill(ctx, '#f6cf55', '#a8761a', 3)
    rounded_rect(ctx, cx - 42, h * 0.42, 84, h * 0.3, 30)
    fill(ctx, vgrad(h * 0.42, h * 0.72, [(0, '#ffa0d0'), (1, '#ff78b8')]), '#b0306f', 3)
    smooth_open(ctx, [(cx - 20, h * 0.44), (cx + 10, h * 0.47), (cx + 36, h * 0.44)])   # neckline trim
    stroke(ctx, '#ffffff', 4)
    for sx in (-1, 1):                                                # puffed sleeves
        ellipse(ctx, cx + sx * 38, h * 0.47, 18, 15)
        fill(ctx, '#ffb0d8', '#b0306f', 2.5)
    ellipse(ctx, cx + 10, h * 0.26, 44, 48)
    fill(ctx, SKIN, SKIN_LINE, 3)
    ellipse(ctx, cx + 28, h * 0.24, 7, 9)
    fill(ctx, '#2a1410')
    ellipse(ctx, cx + 30, h * 0.22, 2.5, 2.5)
    fill(ctx, '#ffffff')
    if mood == 'sad':
        smooth_open(ctx, [(cx + 18, h * 0.2), (cx + 28, h * 0.178), (cx + 38, h * 0.186)])    # worried brow
        stroke(ctx, '#a8761a', 3)
        smooth_open(ctx, [(cx + 22, h * 0.37), (cx + 33, h * 0.35), (cx + 44, h * 0.37)])     # frown
        stroke(ctx, '#c0405a', 3)
        tx, ty = cx + 24, h * 0.29                                    # a tear
        ctx.move_to(tx, ty - 8)
        ctx.curve_to(tx + 6, ty, tx + 5, ty + 6, tx, ty + 6)
        ctx.curve_to(tx - 5, ty + 6, tx - 6, ty, tx, ty - 8)
        ctx.close_path()
        fill(ctx, '#9fd8ff', '#4a9ad8', 1.5)
    else:
        smooth_open(ctx, [(cx + 20, h * 0.35), (cx + 34, h * 0.37), (cx + 44, h * 0.33)])
        stroke(ctx, '#c0405a', 3)
    ellipse(ctx, cx + 12, h * 0.32, 10, 6)
    fill(ctx, with_alpha('#ff6f91', 120))
    smooth_closed(ctx, [(cx - 40, h * 0.2), (cx - 10, h * 0.07), (cx + 40, h * 0.06), (cx + 55, h * 0.15),
                        (cx + 10, h * 0.13), (cx - 30, h * 0.3)])
    fill(ctx, '#f6cf55', '#a8761a', 3)
    polygon(ctx, [(cx - 20, h * 0.075), (cx - 10, h * 0.02), (cx, h * 0.055), (cx + 12, h * 0.015), (cx + 22, h * 0.065)])
    fill(ctx, '#ffd84a', '#b08a00', 2)


@kind('bulb')
def bulb(art, glow=True, **_):
    art.pixel_space()
    ctx, w, h = art.ctx, art.w, art.h
    if glow:
        ellipse(ctx, w / 2, h * 0.4, w / 2, h * 0.4)
        fill(ctx, rgrad(w / 2, h * 0.4, 2, w / 2, [(0, (255, 250, 160, 200)), (1, (255, 250, 160, 0))]))
    ellipse(ctx, w / 2, h * 0.4, w * 0.3, w * 0.3)
    fill(ctx, rgrad(w * 0.45, h * 0.35, 2, w * 0.3, [(0, '#fffde0'), (1, '#ffd21e')]), '#c99a00', 2.5)
    rounded_rect(ctx, w * 0.36, h * 0.62, w * 0.28, h * 0.22, 4)
    fill(ctx, '#9aa4b0', '#5d6670', 2)
    for k in range(2):
        ctx.move_to(w * 0.36, h * (0.68 + 0.08 * k))
        ctx.line_to(w * 0.64, h * (0.7 + 0.08 * k))
        stroke(ctx, '#5d6670', 1.5)


@kind('nails')
def nails(art, **_):
    """Three sharp spikes on a warning plate, points up: white and yellow with a red edge,
    so they stand out of the grey road (at least 3:1) and read as "keep away"."""
    art.pixel_space()
    ctx, w, h = art.ctx, art.w, art.h
    ellipse(ctx, w / 2, h - 6, w / 2 - 2, 5)
    fill(ctx, (0, 0, 0, 90))
    rounded_rect(ctx, 3, h - 14, w - 6, 9, 3)                       # the plate, warning yellow
    fill(ctx, '#ffd21f', '#c01818', 1.5)
    for k, lean in enumerate((-18, 0, 16)):
        x = w * (0.25 + 0.25 * k)
        ctx.save()
        ctx.translate(x, h - 12)
        ctx.rotate(math.radians(lean))
        polygon(ctx, [(-5, 0), (5, 0), (0, -h * 0.72)])
        fill(ctx, '#ffffff', '#c01818', 1.5)
        ctx.restore()


@kind('question_sign')
def question_sign(art, **_):
    art.pixel_space()
    ctx, w, h = art.ctx, art.w, art.h
    r = min(w, h) / 2 - 4
    ellipse(ctx, w / 2, h / 2, r, r)
    fill(ctx, rgrad(w / 2, h / 3, 2, r, [(0, '#ffe0f0'), (1, '#ff5fa8')]), '#ffffff', 8)
    draw_text(ctx, '?', w / 2, h / 2, r * 1.3, '#ffffff', outline='#a10072')
