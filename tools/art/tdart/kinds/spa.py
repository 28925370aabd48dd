"""The spa: the princess's face in six pieces, blemishes, masks and the beauty tools.

The spa face has its own frame (centre (541, 400), tilted 18 degrees) chosen so that the eyes sit
where the cucumber slices go, (503, 465) and (610, 430), and every coverage cell lies on the face."""
import math
import random

from ..core import (ellipse, fill, polygon, rgrad, rounded_rect, shade, smooth_closed, smooth_open,
                    star, stroke, vgrad, with_alpha)
from . import kind
from .princess import SKIN, SKIN_LINE

TILT = -18.0
CENTRE = (541.0, 400.0)
A, B = 140.0, 170.0
EYES = ((-56.0, 50.0), (56.0, 50.0))
BROW_V = 100.0
MOUTH_V = -62.0
TURBAN_V = 160.0


def spa_frame():
    a = math.radians(TILT)
    return (math.cos(a), math.sin(a), -math.sin(a), math.cos(a), CENTRE[0], CENTRE[1])


def face_path(ctx, grow=0.0):
    pts = []
    for i in range(28):
        t = 2 * math.pi * i / 28
        x, y = math.cos(t), math.sin(t)
        k = 1.0 if y > 0 else 1.0 - 0.25 * (-y) ** 2
        pts.append(((A + grow) * x * k, (B + grow) * y))
    smooth_closed(ctx, pts)


def _place(art, pos, scale=1.0):
    art.place(pos, scale=(scale, scale), parent=spa_frame())


@kind('spa_piece')
def spa_piece(art, piece=1, pos=(483, 380), **_):
    """One of the six stacked pieces of the spa figure."""
    _place(art, pos)
    PIECES[piece](art.ctx)


def _hair_back(ctx):
    smooth_closed(ctx, [(-175, 60), (-160, 190), (0, 235), (160, 190), (185, 40), (200, -180), (120, -250),
                        (-120, -250), (-205, -160)])
    fill(ctx, vgrad(235, -250, [(0, '#f6cf55'), (1, '#d9a22a')]), '#a8761a', 4)


def _turban_back(ctx):
    smooth_closed(ctx, [(-165, 110), (-130, 230), (0, 275), (140, 235), (175, 110), (0, 150)])
    fill(ctx, vgrad(275, 110, [(0, '#ffffff'), (1, '#e4eef7')]), '#9fb4c8', 4)


def _face(ctx):
    ctx.save()
    ctx.rotate(math.radians(-TILT))                  # neck and robe stay upright
    polygon(ctx, [(-78, -120), (40, -120), (46, -260), (-84, -260)])
    fill(ctx, shade(SKIN, 0.94), SKIN_LINE, 3)
    smooth_closed(ctx, [(-330, -380), (-300, -260), (-140, -215), (-20, -260), (100, -215), (230, -250),
                        (260, -380)])
    fill(ctx, vgrad(-215, -380, [(0, '#ffffff'), (1, '#dfe9f3')]), '#9fb4c8', 4)
    smooth_open(ctx, [(-140, -218), (-40, -300), (60, -222)])
    stroke(ctx, '#c7d6e6', 10)
    ctx.restore()
    for ex in (-A + 4, A - 2):
        ellipse(ctx, ex, 20, 20, 30)
        fill(ctx, SKIN, SKIN_LINE, 3)
    face_path(ctx)
    fill(ctx, rgrad(0, 20, 40, 200, [(0, shade(SKIN, 1.05)), (1, shade(SKIN, 0.92))]), SKIN_LINE, 3.5)
    for x, y in EYES:
        ellipse(ctx, x, y, 30, 19)
        fill(ctx, '#ffffff', '#5a3020', 3)


def _turban_front(ctx):
    smooth_closed(ctx, [(-150, TURBAN_V - 5), (-110, TURBAN_V + 50), (0, TURBAN_V + 70), (110, TURBAN_V + 50),
                        (155, TURBAN_V - 5), (0, TURBAN_V + 10)])
    fill(ctx, vgrad(TURBAN_V + 70, TURBAN_V, [(0, '#ffffff'), (1, '#dfe9f3')]), '#9fb4c8', 4)
    for k in range(4):
        smooth_open(ctx, [(-110 + k * 70, TURBAN_V + 10), (-90 + k * 70, TURBAN_V + 45)])
        stroke(ctx, '#c7d6e6', 4)


def _eyelids(ctx):
    for x, y in EYES:
        ellipse(ctx, x, y, 32, 21)
        fill(ctx, shade(SKIN, 0.97), SKIN_LINE, 2.5)
        smooth_open(ctx, [(x - 30, y + 2), (x, y - 10), (x + 30, y + 2)])
        stroke(ctx, '#2a1410', 4)
        for k in range(4):
            bx = x - 18 + k * 12
            ctx.move_to(bx, y - 8 + abs(k - 1.5) * 2)
            ctx.line_to(bx + 2, y - 16)
            stroke(ctx, '#2a1410', 2.5)


def _features(ctx):
    for x, y in EYES:
        ellipse(ctx, x + 3, y, 15, 15)
        fill(ctx, rgrad(x + 3, y, 3, 15, [(0, '#7ec2ff'), (1, '#2c5ea8')]))
        ellipse(ctx, x + 3, y, 6, 6)
        fill(ctx, '#1a1020')
        ellipse(ctx, x - 2, y + 5, 4, 4)
        fill(ctx, '#ffffff')
        smooth_open(ctx, [(x - 32, y + 2), (x, y + 21), (x + 32, y + 4)])
        stroke(ctx, '#2a1410', 4.5)
    for sx in (-1, 1):
        smooth_open(ctx, [(sx * 25, BROW_V - 6), (sx * 55, BROW_V + 4), (sx * 88, BROW_V - 6)])
        stroke(ctx, '#8a5a30', 7)
    smooth_open(ctx, [(4, 10), (12, -22), (0, -28)])
    stroke(ctx, SKIN_LINE, 3.5)
    ctx.move_to(-26, MOUTH_V)
    ctx.curve_to(-12, MOUTH_V - 14, 12, MOUTH_V - 14, 26, MOUTH_V)
    ctx.curve_to(12, MOUTH_V + 6, -12, MOUTH_V + 6, -26, MOUTH_V)
    fill(ctx, '#ee6f8a', '#b8405c', 2.5)


PIECES = {5: _hair_back, 2: _turban_back, 1: _face, 3: _turban_front, 4: _eyelids, 6: _features}


@kind('spa_face_layer')
def spa_face_layer(art, pos=(522, 421), scale=0.985, what='dirt', **_):
    """Dirt, black dots or a cream mask over the face (all share one frame)."""
    _place(art, pos, scale)
    ctx = art.ctx
    if what == 'dirt':
        for (u, v, r) in ((-80, -20, 34), (70, -30, 30), (-10, 120, 36), (0, -120, 26), (95, 60, 22),
                          (-95, 70, 20), (40, 20, 18)):
            ellipse(ctx, u, v, r * 1.3, r)
            fill(ctx, rgrad(u, v, 0, r * 1.3, [(0, (120, 84, 50, 150)), (1, (120, 84, 50, 0))]))
    elif what == 'dots':
        rnd = random.Random(7)
        for k in range(55):                                  # blackheads on the nose and cheeks
            zone = rnd.choice(((0, -10, 26, 50), (-70, -30, 40, 26), (70, -30, 40, 26), (0, 110, 50, 18)))
            u = zone[0] + rnd.uniform(-zone[2], zone[2])
            v = zone[1] + rnd.uniform(-zone[3], zone[3])
            ellipse(ctx, u, v, 1.8, 1.8)
            fill(ctx, (60, 45, 45, 200))
    else:
        colour = {'blue': '#8fd3ff', 'pink': '#ffb3d9'}[what]
        face_path(ctx, grow=-6)
        for x, y in EYES:
            ellipse(ctx, x, y, 36, 25)
        ellipse(ctx, 0, MOUTH_V, 34, 18)
        ctx.set_fill_rule(1)
        fill(ctx, rgrad(0, 20, 20, 190, [(0, shade(colour, 1.1)), (1, shade(colour, 0.9))]), shade(colour, 0.8), 3)
        ctx.set_fill_rule(0)
        for k in range(26):
            u, v = -100 + (k * 47) % 200, -120 + (k * 71) % 250
            if (u / 115.0) ** 2 + (v / 150.0) ** 2 < 1:
                ellipse(ctx, u, v, 7, 4)
                fill(ctx, (255, 255, 255, 90))


@kind('spa_blemish')
def spa_blemish(art, what='pimple', **_):
    """Small blemishes centred in their picture: pimple, dark circle, eyebrow hair."""
    art.pixel_space()
    ctx, w, h = art.ctx, art.w, art.h
    if what == 'pimple':
        ellipse(ctx, w / 2, h / 2, w / 2 - 1, h / 2 - 1)
        fill(ctx, rgrad(w / 2 - 2, h / 2 - 2, 1, w / 2, [(0, '#ffd0c0'), (0.4, '#f06a5a'), (1, (220, 80, 70, 60))]))
    elif what == 'dark':
        ctx.move_to(4, h * 0.3)
        ctx.curve_to(w * 0.3, h * 1.05, w * 0.7, h * 1.05, w - 4, h * 0.3)
        ctx.curve_to(w * 0.7, h * 0.65, w * 0.3, h * 0.65, 4, h * 0.3)
        fill(ctx, rgrad(w / 2, h * 0.7, 2, w * 0.5, [(0, (90, 60, 90, 200)), (1, (90, 60, 90, 40))]))
    else:
        lean = 1 if what == 'hairR' else -1
        ctx.move_to(w / 2 - lean * w * 0.25, h - 2)
        ctx.curve_to(w / 2, h * 0.6, w / 2 + lean * w * 0.1, h * 0.3, w / 2 + lean * w * 0.3, 2)
        stroke(ctx, '#4a2a14', 3)


@kind('water_drop')
def water_drop(art, **_):
    art.pixel_space()
    ctx, w, h = art.ctx, art.w, art.h
    ctx.move_to(w / 2, 1)
    ctx.curve_to(w * 0.55, h * 0.3, w - 1, h * 0.5, w - 1, h * 0.68)
    ctx.arc(w / 2, h * 0.68, w / 2 - 1, 0, math.pi)
    ctx.curve_to(1, h * 0.5, w * 0.45, h * 0.3, w / 2, 1)
    fill(ctx, rgrad(w * 0.4, h * 0.6, 1, w * 0.6, [(0, '#e8f7ff'), (1, '#5fb6f0')]), '#3c8fd0', 1.5)
    ellipse(ctx, w * 0.38, h * 0.62, w * 0.1, h * 0.08)
    fill(ctx, (255, 255, 255, 220))


# ----------------------------------------------------------------------------- tools

def _jar(ctx, w, h, colour):
    rounded_rect(ctx, w * 0.12, h * 0.35, w * 0.76, h * 0.6, 16)
    fill(ctx, vgrad(h * 0.35, h * 0.95, [(0, '#ffffff'), (1, '#d8e2ec')]), '#8899aa', 3)
    rounded_rect(ctx, w * 0.18, h * 0.5, w * 0.64, h * 0.3, 8)
    fill(ctx, colour, shade(colour, 0.6), 2)
    ellipse(ctx, w / 2, h * 0.35, w * 0.38, h * 0.08)
    fill(ctx, shade(colour, 1.15), shade(colour, 0.6), 2)


def _spatula(ctx, w, h, colour, tip):
    tx, ty = tip
    ctx.move_to(w - 12, h - 12)
    ctx.line_to(tx + 8, ty + 8)
    stroke(ctx, '#b98b5a', 11)
    ellipse(ctx, tx + 6, ty + 6, 20, 13, 45)
    fill(ctx, colour, shade(colour, 0.6), 2.5)


def _shower(ctx, w, h, colour='#c9d6e2'):
    ctx.move_to(w * 0.85, h * 0.9)
    ctx.curve_to(w * 0.7, h * 0.55, w * 0.5, h * 0.45, w * 0.32, h * 0.32)
    stroke(ctx, '#8899aa', 16)
    ellipse(ctx, w * 0.25, h * 0.25, w * 0.2, h * 0.15, -35)
    fill(ctx, vgrad(0, h * 0.4, [(0, '#ffffff'), (1, colour)]), '#7a8896', 3)
    for k in range(6):
        ellipse(ctx, w * (0.16 + 0.035 * k), h * (0.32 - 0.03 * k), 2.5, 2.5)
        fill(ctx, '#5a6a7a')


def _towel(ctx, w, h, colour='#8fd0ff'):
    rounded_rect(ctx, w * 0.1, h * 0.15, w * 0.8, h * 0.7, 18)
    fill(ctx, vgrad(0, h, [(0, shade(colour, 1.2)), (1, shade(colour, 0.85))]), shade(colour, 0.6), 3)
    for k in range(3):
        ctx.move_to(w * 0.1, h * (0.3 + 0.2 * k))
        ctx.line_to(w * 0.9, h * (0.3 + 0.2 * k))
        stroke(ctx, (255, 255, 255, 140), 5)


def _tweezer(ctx, w, h, closed=False):
    # the tips stay at (0.8 w, 8), where the scene expects them; the handle leans left so both
    # arms stay inside the picture
    tip = (w * 0.8, 8)
    gap = 2 if closed else 12
    for sx in (-1, 1):
        for colour, width in (('#9aa7b4', 8), ('#dfe7ee', 3)):
            ctx.move_to(w * 0.55 + sx * (gap + 8), h - 8)
            ctx.line_to(tip[0] + sx * (2 if closed else 4), tip[1] + 4)
            stroke(ctx, colour, width)


def _pimple_tool(ctx, w, h):
    ctx.move_to(w * 0.5, h - 10)
    ctx.line_to(w - 12, 16)
    stroke(ctx, '#9aa7b4', 9)
    ellipse(ctx, w - 10, 12, 9, 9)
    stroke(ctx, '#6a7784', 4)
    rounded_rect(ctx, w * 0.28, h * 0.7, w * 0.3, h * 0.28, 8)
    fill(ctx, '#ff7ab8', '#b0306f', 2.5)


def _dark_roller(ctx, w, h):
    rounded_rect(ctx, 10, h * 0.25, w * 0.7, h * 0.5, h * 0.25)
    fill(ctx, vgrad(0, h, [(0, '#ffd1ec'), (1, '#ff77bd')]), '#b0306f', 3)
    ellipse(ctx, w - 18, h - 20, 16, 14)
    fill(ctx, rgrad(w - 22, h - 24, 1, 16, [(0, '#ffffff'), (1, '#9bdcf5')]), '#4b9cc0', 2.5)


def _steamer(ctx, w, h):
    rounded_rect(ctx, w * 0.25, h * 0.55, w * 0.5, h * 0.4, 14)
    fill(ctx, vgrad(h * 0.55, h, [(0, '#ffffff'), (1, '#c6d4e0')]), '#7a8896', 3)
    rounded_rect(ctx, w * 0.42, h * 0.2, w * 0.16, h * 0.4, 6)
    fill(ctx, '#dfe7ee', '#7a8896', 3)
    ellipse(ctx, w / 2, h * 0.2, w * 0.2, h * 0.07)
    fill(ctx, '#ffffff', '#7a8896', 3)
    for k in range(3):
        smooth_open(ctx, [(w * (0.4 + 0.1 * k), h * 0.12), (w * (0.36 + 0.1 * k), h * 0.06), (w * (0.42 + 0.1 * k), 2)])
        stroke(ctx, (200, 220, 240, 200), 4)


def _plate(ctx, w, h):
    ellipse(ctx, w / 2, h * 0.6, w / 2 - 4, h * 0.35)
    fill(ctx, vgrad(0, h, [(0, '#ffffff'), (1, '#d9e2ea')]), '#8899aa', 3)
    ellipse(ctx, w / 2, h * 0.58, w * 0.36, h * 0.22)
    stroke(ctx, '#c2ced8', 3)


def _cucumber(ctx, w, h):
    ellipse(ctx, w / 2, h / 2, w / 2 - 2, h / 2 - 2)
    fill(ctx, '#3f9b3a')
    ellipse(ctx, w / 2, h / 2, w / 2 - 7, h / 2 - 7)
    fill(ctx, rgrad(w / 2, h / 2, 2, w / 2, [(0, '#f2ffd8'), (1, '#b6e28a')]))
    for k in range(8):
        a = 2 * math.pi * k / 8
        ellipse(ctx, w / 2 + w * 0.2 * math.cos(a), h / 2 + h * 0.2 * math.sin(a), 2.5, 4, math.degrees(a))
        fill(ctx, '#e9f7c6', '#9cc76a', 1)


TOOLS = {
    'jar_blue': lambda c, w, h: _jar(c, w, h, '#8fd3ff'),
    'jar_pink': lambda c, w, h: _jar(c, w, h, '#ffb3d9'),
    'spatula_blue': lambda c, w, h: _spatula(c, w, h, '#8fd3ff', (20, 20)),
    'spatula_pink': lambda c, w, h: _spatula(c, w, h, '#ffb3d9', (37, 20)),
    'shower': _shower, 'towel': _towel,
    'tweezer': _tweezer, 'tweezer_closed': lambda c, w, h: _tweezer(c, w, h, True),
    'pimple_tool': _pimple_tool, 'dark_roller': _dark_roller,
    'steamer': _steamer, 'plate': _plate, 'cucumber': _cucumber,
}


@kind('spa_tool')
def spa_tool(art, tool='towel', **_):
    art.pixel_space()
    TOOLS[tool](art.ctx, art.w, art.h)


@kind('spa_background')
def spa_background(art, **_):
    """A calm spa room: tiles, plants, candles and a reclining chair behind the princess."""
    art.pixel_space()
    ctx, w, h = art.ctx, art.w, art.h
    ctx.rectangle(0, 0, w, h)
    fill(ctx, vgrad(0, h, [(0, '#d7f2ee'), (1, '#b7e3dc')]))
    for x in range(0, w, 64):
        for y in range(0, int(h * 0.75), 64):
            rounded_rect(ctx, x + 3, y + 3, 58, 58, 8)
            fill(ctx, (255, 255, 255, 50))
    ctx.rectangle(0, h * 0.75, w, h * 0.25)
    fill(ctx, vgrad(h * 0.75, h, [(0, '#e9d3b8'), (1, '#c8ab8a')]))
    smooth_closed(ctx, [(220, 120), (820, 120), (880, 420), (820, 700), (220, 700), (160, 420)])
    fill(ctx, vgrad(120, 700, [(0, '#ffffff'), (1, '#f1d8e6')]), '#d5a3bf', 5)
    for x in (70, 950):
        rounded_rect(ctx, x - 30, 430, 60, 120, 10)
        fill(ctx, '#f5e3c9', '#b59a78', 3)
        for k in range(5):
            ellipse(ctx, x + (k - 2) * 14, 420 - abs(k - 2) * 25, 14, 38, (k - 2) * 15)
            fill(ctx, '#4caf6a', '#2e7d47', 2)
    for x in (160, 880):
        rounded_rect(ctx, x - 12, 560, 24, 50, 5)
        fill(ctx, '#fff7e0', '#d8c8a0', 2)
        ellipse(ctx, x, 552, 7, 12)
        fill(ctx, rgrad(x, 552, 1, 12, [(0, '#fff7a0'), (1, '#ff9a30')]))
