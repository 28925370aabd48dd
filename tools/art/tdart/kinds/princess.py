"""The princess's face and figure, drawn from one model so that every piece lines up.

The model's face lives in a frame whose origin is the midpoint of her eyes, u along the eye line and
v up. FACE_TO_MAKEUP puts that frame on the makeup screen (eyeballs at (464, 469) and (561, 435));
the dress-up and the riverside show the same pictures inside their head layer, 70 points lower."""
import math

from ..core import (compose, ellipse, fill, layer_matrix, mix, rgrad, shade, smooth_closed,
                    smooth_open, stroke, translate_matrix, vgrad, with_alpha, apply, polygon)
from . import kind

SKIN, SKIN_LINE = '#ffdcc6', '#c98a72'
EYE_FAR, EYE_NEAR = (464.0, 469.0), (561.0, 435.0)
EYE_MID = ((EYE_FAR[0] + EYE_NEAR[0]) / 2, (EYE_FAR[1] + EYE_NEAR[1]) / 2)
TILT = math.degrees(math.atan2(EYE_NEAR[1] - EYE_FAR[1], EYE_NEAR[0] - EYE_FAR[0]))
HALF_EYES = math.hypot(EYE_NEAR[0] - EYE_FAR[0], EYE_NEAR[1] - EYE_FAR[1]) / 2


def _rot(deg, origin):
    a = math.radians(deg)
    return (math.cos(a), math.sin(a), -math.sin(a), math.cos(a), origin[0], origin[1])


FACE_TO_MAKEUP = _rot(TILT, EYE_MID)
MAKEUP_TO_HEAD = translate_matrix(0, -70)                     # makeup frame -> dress-up head layer
HEAD_TO_DRESSUP = layer_matrix((127, 272), 0.35, -20)         # head layer -> dress-up screen
FACE_TO_HEAD = compose(FACE_TO_MAKEUP, MAKEUP_TO_HEAD)
FACE_TO_DRESSUP = compose(FACE_TO_HEAD, HEAD_TO_DRESSUP)

# face geometry in the face frame
EYES = {'far': (-HALF_EYES, 0.0, 28.0, 19.0), 'near': (HALF_EYES, 0.0, 31.0, 21.0)}
OVAL = (6.0, -12.0, 134.0, 144.0)
MOUTH = (24.5, -101.6)
CHEEKS = ((-82.0, -48.0, 30.0), (78.0, -52.0, 33.0))


def face_outline(ctx):
    cx, cy, a, b = OVAL
    pts = []
    for i in range(24):
        t = 2 * math.pi * i / 24
        x, y = math.cos(t), math.sin(t)
        k = 1.0 if y > 0 else 1.0 - 0.2 * (-y) ** 2.5        # a little narrower towards the chin
        pts.append((cx + a * x * k, cy + b * y))
    smooth_closed(ctx, pts)


def eye_path(ctx, which, grow=0.0):
    x, y, rx, ry = EYES[which]
    rx, ry = rx + grow, ry + grow
    ctx.move_to(x - rx, y)
    ctx.curve_to(x - rx * 0.5, y + ry * 1.35, x + rx * 0.5, y + ry * 1.35, x + rx, y)
    ctx.curve_to(x + rx * 0.5, y - ry * 1.25, x - rx * 0.5, y - ry * 1.25, x - rx, y)
    ctx.close_path()


def draw_brows(ctx, colour='#7a4a2a'):
    for sx, x0, x1 in ((-1, -80, -28), (1, 26, 84)):
        smooth_open(ctx, [(x0, 34 + (4 if sx < 0 else 0)), ((x0 + x1) / 2, 44), (x1, 36 - (4 if sx < 0 else 0))])
        stroke(ctx, colour, 6)


def draw_face_skin(ctx, with_holes=True):
    """Face, ears and features that never change; the eye openings are cut out."""
    for ex in (-124, 132):
        ellipse(ctx, ex, -22, 18, 28)
        fill(ctx, SKIN, SKIN_LINE, 3)
    face_outline(ctx)
    if with_holes:
        for which in EYES:
            eye_path(ctx, which)
        ctx.set_fill_rule(1)                                  # even-odd: the eyes become holes
    fill(ctx, rgrad(0, 10, 40, 190, [(0, shade(SKIN, 1.05)), (1, shade(SKIN, 0.93))]), SKIN_LINE, 3.5)
    ctx.set_fill_rule(0)
    draw_brows(ctx)
    smooth_open(ctx, [(10, -30), (20, -55), (8, -62)])        # nose
    stroke(ctx, shade(SKIN_LINE, 1.05), 3.5)
    smooth_open(ctx, [(MOUTH[0] - 22, MOUTH[1] + 2), (MOUTH[0], MOUTH[1] - 6), (MOUTH[0] + 22, MOUTH[1] + 2)])
    stroke(ctx, '#c0605a', 3)
    for which in EYES:
        eye_path(ctx, which)
        stroke(ctx, '#5a3020', 3)


def draw_neck_and_top(ctx, colour='#ff8cc6'):
    """Neck and shoulders in the makeup frame (upright, not tilted with the head)."""
    chin = apply(FACE_TO_MAKEUP, (6, -150))
    nx = chin[0] + 8
    polygon(ctx, [(nx - 46, chin[1] + 50), (nx + 50, chin[1] + 50), (nx + 52, 200), (nx - 50, 200)])
    fill(ctx, shade(SKIN, 0.95), SKIN_LINE, 3)
    smooth_closed(ctx, [(nx - 250, 60), (nx - 230, 170), (nx - 120, 225), (nx, 215), (nx + 120, 225),
                        (nx + 230, 170), (nx + 250, 60), (nx, 40)])
    fill(ctx, vgrad(230, 40, [(0, shade(colour, 1.2)), (1, shade(colour, 0.85))]), shade(colour, 0.6), 3.5)
    smooth_open(ctx, [(nx - 110, 218), (nx - 40, 160), (nx, 150), (nx + 40, 160), (nx + 110, 218)])
    stroke(ctx, '#ffffff', 8)
    for i in range(7):
        t = i / 6.0
        x = nx - 100 + 200 * t
        ellipse(ctx, x, 205 - 55 * math.sin(math.pi * t), 6, 6)
        fill(ctx, '#ffffff')


@kind('makeup_body')
def makeup_body(art, pos=(448, 387), **_):
    """Face with eye openings, neck and shoulders for the makeup close-up."""
    ctx = art.ctx
    art.place(pos)
    draw_neck_and_top(ctx)
    art.place(pos, parent=FACE_TO_MAKEUP)
    draw_face_skin(ctx)


@kind('head_face')
def head_face(art, pos=(448, 317), **_):
    """The same face for the dress-up and riverside head layer (short neck, no shoulders)."""
    ctx = art.ctx
    art.place(pos, parent=FACE_TO_HEAD)
    chin = (6, -150)
    polygon(ctx, [(chin[0] - 40, chin[1] + 30), (chin[0] + 44, chin[1] + 30), (chin[0] + 70, chin[1] - 120),
                  (chin[0] - 20, chin[1] - 135)])
    fill(ctx, shade(SKIN, 0.95), SKIN_LINE, 3)
    draw_face_skin(ctx)


@kind('eye_back')
def eye_back(art, pos=(508, 456), frame='makeup', **_):
    """White of the eyes that shows through the face's openings."""
    art.place(pos, parent=FACE_TO_MAKEUP if frame == 'makeup' else compose(FACE_TO_MAKEUP, translate_matrix(-4, 0)))
    for which in EYES:
        eye_path(art.ctx, which, grow=10)
        fill(art.ctx, '#ffffff')


@kind('eyeball')
def eyeball(art, colour='#3a7bd5', **_):
    """An iris with pupil and highlight, centred in the picture."""
    art.pixel_space()
    ctx, w, h = art.ctx, art.w, art.h
    r = min(w, h) / 2.0 - 1
    ellipse(ctx, w / 2, h / 2, r, r)
    fill(ctx, rgrad(w / 2, h / 2, r * 0.2, r, [(0, shade(colour, 1.5)), (0.7, colour), (1, shade(colour, 0.5))]),
         shade(colour, 0.35), 2)
    ellipse(ctx, w / 2, h / 2, r * 0.42, r * 0.42)
    fill(ctx, '#1a1020')
    ellipse(ctx, w / 2 - r * 0.35, h / 2 - r * 0.35, r * 0.22, r * 0.22)
    fill(ctx, (255, 255, 255, 230))
    ellipse(ctx, w / 2 + r * 0.3, h / 2 + r * 0.3, r * 0.1, r * 0.1)
    fill(ctx, (255, 255, 255, 160))


def _upper_lid(ctx, which, lift=0.0, outwards=False):
    """The lid's line from corner to corner; `outwards` ends it at the outer corner (away from the
    nose: the far eye's left, the near eye's right)."""
    x, y, rx, ry = EYES[which]
    pts = [(x - rx - 4, y + 1), (x - rx * 0.4, y + ry * 1.05 + lift), (x + rx * 0.4, y + ry * 1.05 + lift),
           (x + rx + 6, y + 3)]
    if outwards and which == 'far':
        pts.reverse()
    smooth_open(ctx, pts)


@kind('eyelash')
def eyelash(art, pos=(511, 460), **_):
    """Lashes along both upper lids."""
    ctx = art.ctx
    art.place(pos, parent=FACE_TO_MAKEUP)
    for which in EYES:
        x, y, rx, ry = EYES[which]
        _upper_lid(ctx, which)
        stroke(ctx, '#2a1410', 4)
        for k in range(5):
            t = 0.15 + k * 0.17
            bx = x - rx + 2 * rx * t
            by = y + ry * 1.0 * math.sin(math.pi * t) + 2
            ctx.move_to(bx, by)
            ctx.line_to(bx + (t - 0.5) * 10 + 4, by + 9)
            stroke(ctx, '#2a1410', 2.5)


@kind('eyeliner')
def eyeliner(art, pos=(511, 461), colour='#1b1b3a', width=6.0, wing=1.0, **_):
    ctx = art.ctx
    art.place(pos, parent=FACE_TO_MAKEUP)
    for which in EYES:
        x, y, rx, ry = EYES[which]
        _upper_lid(ctx, which, outwards=True)
        # The flick leaves the outer corner, mirrored on the far eye.
        if which == 'far':
            ctx.line_to(x - rx - 4 - 14 * wing, y + 8 + 8 * wing)
        else:
            ctx.line_to(x + rx + 6 + 14 * wing, y + 10 + 8 * wing)
        stroke(ctx, colour, width)


@kind('eyeshadow')
def eyeshadow(art, pos=(518, 476), colour='#b36ae2', shimmer=True, **_):
    ctx = art.ctx
    art.place(pos, parent=FACE_TO_MAKEUP)
    for which in EYES:
        x, y, rx, ry = EYES[which]
        ctx.move_to(x - rx - 6, y + 2)
        ctx.curve_to(x - rx * 0.6, y + ry * 2.6, x + rx * 0.6, y + ry * 2.6, x + rx + 10, y + 4)
        ctx.curve_to(x + rx * 0.4, y + ry * 1.2, x - rx * 0.4, y + ry * 1.2, x - rx - 6, y + 2)
        ctx.close_path()
        fill(ctx, rgrad(x, y + ry, 2, rx * 1.4, [(0, with_alpha(colour, 210)), (1, with_alpha(colour, 60))]))
        if shimmer:
            for k in range(4):
                ellipse(ctx, x - rx * 0.5 + k * rx * 0.35, y + ry * 1.5 + (k % 2) * 4, 1.8, 1.8)
                fill(ctx, (255, 255, 255, 200))


@kind('blush')
def blush(art, pos=(469, 428), colour='#ff6f91', spread=1.0, **_):
    ctx = art.ctx
    art.place(pos, parent=FACE_TO_MAKEUP)
    for x, y, r in CHEEKS:
        r *= spread
        ellipse(ctx, x, y, r * 1.25, r * 0.8)
        fill(ctx, rgrad(x, y, 0, r * 1.25, [(0, with_alpha(colour, 170)), (1, with_alpha(colour, 0))]))


@kind('lips')
def lips(art, pos=(502, 348), colour='#e0476b', gloss=True, shape=0, **_):
    """Lips centred on the mouth line of the face."""
    ctx = art.ctx
    art.place(pos, parent=FACE_TO_MAKEUP)
    mx, my = MOUTH
    wdt = 26 + 3 * (shape % 3)
    ctx.move_to(mx - wdt, my)
    ctx.curve_to(mx - wdt * 0.6, my + 12, mx - 8, my + 14, mx, my + 7)
    ctx.curve_to(mx + 8, my + 14, mx + wdt * 0.6, my + 12, mx + wdt, my)
    ctx.curve_to(mx + wdt * 0.5, my - 16 - shape, mx - wdt * 0.5, my - 16 - shape, mx - wdt, my)
    ctx.close_path()
    fill(ctx, vgrad(my + 14, my - 16, [(0, shade(colour, 1.1)), (1, shade(colour, 0.8))]), shade(colour, 0.6), 2.5)
    smooth_open(ctx, [(mx - wdt + 2, my), (mx, my - 3), (mx + wdt - 2, my)])
    stroke(ctx, shade(colour, 0.55), 2)
    if gloss:
        ellipse(ctx, mx + 6, my - 8, 7, 2.5)
        fill(ctx, (255, 255, 255, 170))


# ----------------------------------------------------------------------------- hair

FRINGES = {
    'centre': [(-150, 40), (-110, 78), (-50, 96), (6, 118), (60, 96), (118, 78), (160, 40)],
    'side': [(-150, 40), (-100, 70), (-40, 78), (20, 86), (80, 110), (130, 120), (160, 40)],
    'straight': [(-150, 30), (-110, 70), (-40, 72), (20, 72), (90, 72), (135, 66), (160, 30)],
}
STYLES = {  # silhouette bottom, fringe, side width
    'long': (None, 'centre', 44), 'bob': (-95, 'straight', 40), 'ponytail': (-10, 'side', 24),
    'curly': (-150, 'centre', 52), 'bun': (-20, 'side', 26), 'pigtails': (-20, 'straight', 26),
    'braid': (-30, 'side', 28),
}


def _silhouette(ctx, bottom, side):
    cx, cy, a, b = OVAL
    top = cy + b
    pts = [(cx - a - side, cy + 10), (cx - a - side * 0.6, top - 30), (cx - a * 0.55, top + 38), (cx, top + 52),
           (cx + a * 0.55, top + 38), (cx + a + side * 0.6, top - 30), (cx + a + side, cy + 10),
           (cx + a + side * 1.15, bottom), (cx + a * 0.5, bottom - 22), (cx - a * 0.5, bottom - 22),
           (cx - a - side * 1.15, bottom)]
    smooth_closed(ctx, pts)


def _face_window(ctx, fringe):
    """The part of the face the hair leaves free: the face below the fringe, and the neck."""
    cx, cy, a, b = OVAL
    pts = FRINGES[fringe]
    ctx.move_to(pts[0][0], cy - b * 1.6)
    ctx.line_to(*pts[0])
    smooth_open_to(ctx, pts)
    ctx.line_to(pts[-1][0], cy - b * 1.6)
    ctx.close_path()


def smooth_open_to(ctx, pts):
    for i in range(len(pts) - 1):
        p0, p1 = pts[max(i - 1, 0)], pts[i]
        p2, p3 = pts[i + 1], pts[min(i + 2, len(pts) - 1)]
        ctx.curve_to(p1[0] + (p2[0] - p0[0]) / 6.0, p1[1] + (p2[1] - p0[1]) / 6.0,
                     p2[0] - (p3[0] - p1[0]) / 6.0, p2[1] - (p3[1] - p1[1]) / 6.0, p2[0], p2[1])


def _extras(ctx, style, colour, line):
    cx, cy, a, b = OVAL
    if style == 'bun':
        ellipse(ctx, cx + 10, cy + b + 70, 62, 52)
        fill(ctx, vgrad(cy + b + 120, cy + b + 20, [(0, shade(colour, 1.2)), (1, colour)]), line, 3.5)
    elif style in ('pigtails', 'ponytail'):
        for sx in ((-1, 1) if style == 'pigtails' else (1,)):
            x0 = cx + sx * (a + 20)
            smooth_closed(ctx, [(x0, cy + 90), (x0 + sx * 70, cy + 40), (x0 + sx * 80, cy - 80),
                                (x0 + sx * 40, cy - 210), (x0 + sx * 20, cy - 90), (x0 - sx * 5, cy + 20)])
            fill(ctx, vgrad(cy + 90, cy - 210, [(0, shade(colour, 1.15)), (1, shade(colour, 0.85))]), line, 3.5)
            ellipse(ctx, x0 + sx * 10, cy + 80, 20, 15)
            fill(ctx, '#ff4f9a', '#b0205f', 2.5)
    elif style == 'braid':
        for k in range(7):
            ellipse(ctx, cx + a + 14 - k * 4, cy - 60 - k * 34, 26, 22)
            fill(ctx, colour, line, 3)
        ellipse(ctx, cx + a - 14, cy - 60 - 7 * 34 + 10, 14, 10)
        fill(ctx, '#ff4f9a', '#b0205f', 2)


def _strands(ctx, colour, bottom):
    cx, cy, a, b = OVAL
    for k in range(7):
        x = cx - a + k * a / 3.0
        smooth_open(ctx, [(x * 0.7, cy + b + 40), (x * 0.95, cy + b - 20), (x * 1.12, cy + 40)])
        stroke(ctx, with_alpha(shade(colour, 0.72), 150), 3)
    for sx in (-1, 1):
        smooth_open(ctx, [(cx + sx * (a + 10), cy + 30), (cx + sx * (a + 22), (cy + bottom) / 2),
                          (cx + sx * (a + 28), bottom + 20)])
        stroke(ctx, with_alpha(shade(colour, 0.72), 150), 3)
    smooth_open(ctx, [(cx - 70, cy + b + 30), (cx, cy + b + 46), (cx + 70, cy + b + 30)])
    stroke(ctx, (255, 255, 255, 120), 9)


@kind('hair')
def hair(art, pos=(464, 383), colour='#f4c542', style='long', length=260, **_):
    """A hair style framing the face: a silhouette with the face and neck cut out of it."""
    ctx = art.ctx
    art.place(pos, parent=FACE_TO_MAKEUP)
    bottom, fringe, side = STYLES.get(style, STYLES['long'])
    bottom = -length if bottom is None else bottom
    line = shade(colour, 0.6)
    ctx.push_group()
    if style == 'curly':
        cx, cy, a, b = OVAL
        for k in range(18):
            t = math.radians(-30 + k * 240 / 17.0)
            r = 1.0 if math.sin(t) > -0.2 else 1.15
            ellipse(ctx, cx + (a + 30) * r * math.cos(t), cy + (b + 30) * math.sin(t) * 0.9, 44, 44)
            fill(ctx, colour, line, 3)
        for k in range(5):
            for sx in (-1, 1):
                ellipse(ctx, cx + sx * (a + 20), cy - k * 38, 40, 36)
                fill(ctx, colour, line, 3)
    _silhouette(ctx, bottom, side)
    fill(ctx, vgrad(OVAL[1] + OVAL[3] + 60, bottom, [(0, shade(colour, 1.2)), (0.5, colour), (1, shade(colour, 0.82))]),
         line, 3.5)
    _strands(ctx, colour, bottom)
    ctx.set_operator(0)                                       # CLEAR: open the face and neck
    ctx.save()
    face_outline(ctx)
    ctx.clip()
    _face_window(ctx, fringe)
    ctx.fill()
    ctx.restore()
    cx, cy, a, b = OVAL
    ctx.rectangle(cx - a + 26, bottom - 60, 2 * a - 40, cy - bottom + 10 - 40)
    ctx.fill()
    ctx.set_operator(2)                                       # OVER again
    _face_window(ctx, fringe)
    ctx.save()
    face_outline(ctx)
    ctx.clip()
    ctx.new_path()
    smooth_open(ctx, FRINGES[fringe])
    stroke(ctx, line, 3.5)
    ctx.restore()
    ctx.new_path()
    _extras(ctx, style, colour, line)
    ctx.pop_group_to_source()
    ctx.paint()


# ----------------------------------------------------------------------------- eyes shut

@kind('closed_eyes')
def closed_eyes(art, pos=(504, 396), **_):
    """Eyelids over both openings with a lash line, for the riverside blink."""
    ctx = art.ctx
    art.place(pos, parent=FACE_TO_HEAD)
    for which in EYES:
        eye_path(ctx, which, grow=3)
        fill(ctx, shade(SKIN, 0.96))
        x, y, rx, ry = EYES[which]
        smooth_open(ctx, [(x - rx, y + 2), (x, y - ry * 0.5), (x + rx, y + 2)])
        stroke(ctx, '#2a1410', 4)
