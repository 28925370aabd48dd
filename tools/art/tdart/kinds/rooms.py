"""Room backgrounds and the furniture that hides the clue. Objects fill their own picture."""
import math

from ..core import (ellipse, fill, heart, polygon, rgrad, rounded_rect, shade, smooth_closed,
                    smooth_open, star, stroke, vgrad, with_alpha)
from ..text import draw_text
from . import kind

THINGS = {}


def thing(name):
    def register(fn):
        THINGS[name] = fn
        return fn
    return register


@kind('room_object')
def room_object(art, thing='teddy', colour='#ff8cc6', **_):
    art.pixel_space()
    THINGS[thing](art.ctx, art.w, art.h, colour)


@thing('balloon')
def _balloon(ctx, w, h, c):
    smooth_open(ctx, [(w / 2, h), (w * 0.45, h * 0.88), (w * 0.55, h * 0.78), (w / 2, h * 0.7)])
    stroke(ctx, '#888888', 2.5)
    ellipse(ctx, w / 2, h * 0.36, w * 0.47, h * 0.34)
    fill(ctx, rgrad(w * 0.4, h * 0.25, 4, w * 0.5, [(0, shade(c, 1.5)), (1, c)]), shade(c, 0.6), 3)
    polygon(ctx, [(w / 2 - 7, h * 0.73), (w / 2 + 7, h * 0.73), (w / 2, h * 0.69)])
    fill(ctx, shade(c, 0.7))
    ellipse(ctx, w * 0.34, h * 0.22, w * 0.08, h * 0.06, -30)
    fill(ctx, (255, 255, 255, 170))


@thing('mirror')
def _mirror(ctx, w, h, c):
    ctx.move_to(w / 2, 4)
    ctx.line_to(w * 0.25, h * 0.2)
    ctx.move_to(w / 2, 4)
    ctx.line_to(w * 0.75, h * 0.2)
    stroke(ctx, '#9a7a50', 3)
    ellipse(ctx, w / 2, h * 0.58, w / 2 - 6, h * 0.4)
    fill(ctx, '#e0b040', '#9a7020', 4)
    ellipse(ctx, w / 2, h * 0.58, w / 2 - 22, h * 0.4 - 16)
    fill(ctx, vgrad(h * 0.2, h, [(0, '#e9f6ff'), (1, '#9fc8e8')]))
    polygon(ctx, [(w * 0.3, h * 0.45), (w * 0.45, h * 0.33), (w * 0.5, h * 0.38), (w * 0.35, h * 0.5)])
    fill(ctx, (255, 255, 255, 150))


@thing('teddy')
def _teddy(ctx, w, h, c):
    fur, line = '#c98a4b', '#7a4e22'
    for x, y, r in ((w * 0.3, h * 0.12, 0.13), (w * 0.7, h * 0.12, 0.13)):
        ellipse(ctx, x, y, w * r, w * r)
        fill(ctx, fur, line, 3)
    ellipse(ctx, w / 2, h * 0.7, w * 0.36, h * 0.28)
    fill(ctx, fur, line, 3)
    ellipse(ctx, w / 2, h * 0.72, w * 0.2, h * 0.17)
    fill(ctx, '#ecc08a')
    for sx in (-1, 1):
        ellipse(ctx, w / 2 + sx * w * 0.38, h * 0.62, w * 0.12, h * 0.1)
        ellipse(ctx, w / 2 + sx * w * 0.25, h * 0.93, w * 0.14, h * 0.07)
        fill(ctx, fur, line, 3)
    ellipse(ctx, w / 2, h * 0.3, w * 0.32, h * 0.23)
    fill(ctx, fur, line, 3)
    ellipse(ctx, w / 2, h * 0.36, w * 0.13, h * 0.09)
    fill(ctx, '#ecc08a')
    for sx in (-1, 1):
        ellipse(ctx, w / 2 + sx * w * 0.12, h * 0.26, 5, 6)
        fill(ctx, '#222222')
    ellipse(ctx, w / 2, h * 0.33, 7, 5)
    fill(ctx, '#3a2010')
    polygon(ctx, [(w / 2, h * 0.5), (w / 2 - 20, h * 0.44), (w / 2 - 20, h * 0.56)])
    polygon(ctx, [(w / 2, h * 0.5), (w / 2 + 20, h * 0.44), (w / 2 + 20, h * 0.56)])
    fill(ctx, c)


@thing('pillow')
def _pillow(ctx, w, h, c):
    smooth_closed(ctx, [(8, 10), (w / 2, h * 0.12), (w - 8, 10), (w * 0.9, h / 2), (w - 8, h - 10),
                        (w / 2, h * 0.88), (8, h - 10), (w * 0.1, h / 2)])
    fill(ctx, vgrad(0, h, [(0, shade(c, 1.25)), (1, shade(c, 0.9))]), shade(c, 0.6), 3)
    heart(ctx, w / 2, h / 2, min(w, h) * 0.16, up=-1)
    fill(ctx, (255, 255, 255, 150))


@thing('dustbin')
def _dustbin(ctx, w, h, c):
    polygon(ctx, [(w * 0.06, h * 0.14), (w * 0.94, h * 0.14), (w * 0.92, h - 4), (w * 0.1, h - 4)])
    fill(ctx, vgrad(0, h, [(0, shade(c, 1.2)), (1, shade(c, 0.8))]), shade(c, 0.55), 3)
    rounded_rect(ctx, w * 0.06, h * 0.06, w * 0.88, h * 0.12, 6)
    fill(ctx, shade(c, 0.9), shade(c, 0.55), 3)
    for k in range(4):
        x = w * (0.3 + 0.13 * k)
        ctx.move_to(x, h * 0.25)
        ctx.line_to(x - 3, h * 0.9)
        stroke(ctx, with_alpha(shade(c, 0.6), 160), 3)
    smooth_closed(ctx, [(w * 0.35, h * 0.1), (w * 0.45, 2), (w * 0.6, h * 0.05)])
    fill(ctx, '#ffffff', '#aaaaaa', 2)


@thing('frame')
def _frame(ctx, w, h, c):
    ctx.move_to(w / 2, 4)
    ctx.line_to(w * 0.2, h * 0.28)
    ctx.move_to(w / 2, 4)
    ctx.line_to(w * 0.8, h * 0.28)
    stroke(ctx, '#7a5a3a', 2.5)
    ellipse(ctx, w / 2, 5, 4, 4)
    fill(ctx, '#555555')
    rounded_rect(ctx, 6, h * 0.25, w - 12, h * 0.73, 6)
    fill(ctx, '#d4a04a', '#8a6020', 4)
    ctx.rectangle(20, h * 0.25 + 14, w - 40, h * 0.73 - 28)
    fill(ctx, vgrad(h * 0.3, h, [(0, '#a8dcff'), (1, '#bfe8b0')]))
    heart(ctx, w / 2, h * 0.62, w * 0.13, up=-1)
    fill(ctx, '#ff6fa8')


@thing('lamp')
def _lamp(ctx, w, h, c):
    ctx.move_to(w / 2, h * 0.6)
    ctx.line_to(w / 2, h * 0.45)
    stroke(ctx, '#7a5a30', 8)
    ellipse(ctx, w / 2, h * 0.78, w * 0.33, h * 0.2)
    fill(ctx, vgrad(h * 0.58, h, [(0, shade(c, 1.35)), (1, shade(c, 0.85))]), shade(c, 0.55), 3)
    ellipse(ctx, w * 0.42, h * 0.72, w * 0.08, h * 0.05, -30)
    fill(ctx, (255, 255, 255, 150))
    polygon(ctx, [(w * 0.22, h * 0.47), (w * 0.78, h * 0.47), (w * 0.64, h * 0.06), (w * 0.36, h * 0.06)])
    fill(ctx, vgrad(0, h * 0.5, [(0, shade(c, 1.3)), (1, c)]), shade(c, 0.6), 3)


@thing('big_lamp')
def _big_lamp(ctx, w, h, c):
    ellipse(ctx, w / 2, h - 10, w * 0.3, 9)
    fill(ctx, '#8a6a4a', '#5a3a20', 3)
    ctx.move_to(w / 2, h - 12)
    ctx.line_to(w / 2, h * 0.3)
    stroke(ctx, '#5a3a20', 9)
    polygon(ctx, [(w * 0.04, h * 0.34), (w * 0.96, h * 0.34), (w * 0.75, h * 0.02), (w * 0.25, h * 0.02)])
    fill(ctx, vgrad(0, h * 0.35, [(0, shade(c, 1.3)), (1, c)]), shade(c, 0.6), 3)
    for k in range(5):
        ellipse(ctx, w * (0.15 + 0.175 * k), h * 0.34, 6, 6)
        fill(ctx, '#ffffff')


@thing('floor_mat')
def _floor_mat(ctx, w, h, c):
    ellipse(ctx, w / 2, h / 2, w / 2 - 4, h / 2 - 4)
    fill(ctx, c, shade(c, 0.6), 4)
    for k in (0.75, 0.5, 0.25):
        ellipse(ctx, w / 2, h / 2, (w / 2 - 4) * k, (h / 2 - 4) * k)
        stroke(ctx, shade(c, 1.3 if k != 0.5 else 0.8), 6)


@thing('paper')
def _paper(ctx, w, h, c):
    polygon(ctx, [(w * 0.04, h * 0.12), (w * 0.9, 4), (w * 0.98, h * 0.9), (w * 0.08, h - 3)])
    fill(ctx, '#ffffff', '#b0b0b0', 3)
    for k in range(4):
        ctx.move_to(w * (0.2 + 0.03 * k), h * (0.32 + 0.15 * k))
        ctx.line_to(w * (0.78 + 0.03 * k), h * (0.18 + 0.15 * k))
        stroke(ctx, '#9ec2e8', 3)


@thing('book')
def _book(ctx, w, h, c):
    """A stack of three books lying on the shelf, spines to the front."""
    books = [((w * 0.05, h * 0.69, w * 0.9, h * 0.25), c),                       # bottom, widest
             ((w * 0.13, h * 0.45, w * 0.76, h * 0.25), '#ff6fa8'),
             ((w * 0.08, h * 0.22, w * 0.8, h * 0.24), '#ffc83a')]
    for (x, y, bw, bh), col in books:
        rounded_rect(ctx, x + bw - 10, y + 3, 12, bh - 6, 3)                  # page edges at the back
        fill(ctx, '#fffaf0', '#b8a890', 2)
        for k in range(1, 3):
            ctx.move_to(x + bw - 8, y + 3 + k * (bh - 6) / 3.0)
            ctx.line_to(x + bw + 1, y + 3 + k * (bh - 6) / 3.0)
            stroke(ctx, '#d8ccb8', 1.2)
        rounded_rect(ctx, x, y, bw - 6, bh, 5)                                 # cover and spine
        fill(ctx, vgrad(y, y + bh, [(0, shade(col, 1.2)), (1, shade(col, 0.85))]), shade(col, 0.55), 2.5)
        for bx in (x + 10, x + bw - 22):                                     # bands on the spine
            ctx.rectangle(bx, y + 2, 5, bh - 4)
            fill(ctx, with_alpha(shade(col, 0.6), 200))
        rounded_rect(ctx, x + bw * 0.3, y + bh * 0.32, bw * 0.34, bh * 0.36, 3)   # title label
        fill(ctx, '#fff6dc', shade(col, 0.6), 1.5)
    star(ctx, w * 0.46, h * 0.34, h * 0.07, h * 0.03, 5, -90)
    fill(ctx, '#ff5a8a')


@thing('poster123')
def _poster(ctx, w, h, c):
    # Hung low in its picture: the settings button covers the picture's top-left corner in the
    # first room, and the clue's hiding place is in the lower middle.
    top = h * 0.3
    ctx.move_to(w * 0.3, top + 4)
    ctx.line_to(w * 0.5, top - 26)
    ctx.line_to(w * 0.7, top + 4)
    stroke(ctx, '#8a6a4a', 2.5)
    ellipse(ctx, w * 0.5, top - 26, 3.5, 3.5)
    fill(ctx, '#6a4a2a')
    rounded_rect(ctx, 4, top, w - 8, h - 4 - top, 10)
    fill(ctx, '#fff7d6', '#d4a04a', 6)
    for k, (t, col) in enumerate((('1', '#ff5a8a'), ('2', '#3aa0ff'), ('3', '#38c172'))):
        draw_text(ctx, t, w * (0.25 + 0.25 * k), (top + h - 4) / 2.0, (h - 4 - top) * 0.68, col, outline='#ffffff')


@thing('purse')
def _purse(ctx, w, h, c):
    ctx.move_to(w * 0.3, h * 0.42)
    ctx.curve_to(w * 0.3, 4, w * 0.7, 4, w * 0.7, h * 0.42)
    stroke(ctx, shade(c, 0.5), 7)
    rounded_rect(ctx, w * 0.06, h * 0.36, w * 0.88, h * 0.62, 18)
    fill(ctx, vgrad(h * 0.38, h, [(0, shade(c, 1.2)), (1, shade(c, 0.85))]), shade(c, 0.5), 3)
    ellipse(ctx, w / 2, h * 0.55, 8, 8)
    fill(ctx, '#ffd84a', '#a07a00', 2)


@thing('window')
def _window(ctx, w, h, c):
    rounded_rect(ctx, 6, 6, w - 12, h - 12, 12)
    fill(ctx, '#ffffff', '#c8a070', 6)
    ctx.rectangle(20, 20, w - 40, h - 40)
    fill(ctx, vgrad(20, h, [(0, '#7cc8ff'), (1, '#d8f0ff')]))
    ellipse(ctx, w * 0.7, h * 0.3, 20, 20)
    fill(ctx, '#fff27a')
    for x, y in ((w * 0.3, h * 0.35), (w * 0.55, h * 0.55)):
        for dx in (-14, 0, 14):
            ellipse(ctx, x + dx, y, 16, 11)
        fill(ctx, '#ffffff')
    ctx.move_to(w / 2, 20)
    ctx.line_to(w / 2, h - 20)
    ctx.move_to(20, h / 2)
    ctx.line_to(w - 20, h / 2)
    stroke(ctx, '#ffffff', 7)
    for x0 in (0, w - 34):
        polygon(ctx, [(x0, 0), (x0 + 34, 0), (x0 + 26, h), (x0 + 8, h)])
        fill(ctx, with_alpha(c, 220), shade(c, 0.7), 2)


@thing('small_mirror')
def _small_mirror(ctx, w, h, c):
    rounded_rect(ctx, w * 0.42, h * 0.7, w * 0.16, h * 0.26, 4)
    fill(ctx, '#b08a5a')
    ellipse(ctx, w / 2, h * 0.94, w * 0.35, 8)
    fill(ctx, '#b08a5a', '#7a5a30', 2)
    ellipse(ctx, w / 2, h * 0.38, w / 2 - 6, h * 0.36)
    fill(ctx, '#e0b040', '#9a7020', 4)
    ellipse(ctx, w / 2, h * 0.38, w / 2 - 16, h * 0.36 - 10)
    fill(ctx, vgrad(0, h * 0.7, [(0, '#e9f6ff'), (1, '#9fc8e8')]))


@thing('wall_lamp')
def _wall_lamp(ctx, w, h, c):
    ctx.move_to(w * 0.85, h * 0.2)
    ctx.line_to(w * 0.5, h * 0.45)
    stroke(ctx, '#8a6a4a', 6)
    polygon(ctx, [(w * 0.1, h * 0.75), (w * 0.9, h * 0.75), (w * 0.7, h * 0.4), (w * 0.3, h * 0.4)])
    fill(ctx, shade(c, 1.2), shade(c, 0.6), 3)
    ellipse(ctx, w / 2, h * 0.85, w * 0.2, h * 0.08)
    fill(ctx, (255, 250, 180, 200))


@thing('toybox')
def _toybox(ctx, w, h, c):
    rounded_rect(ctx, 4, h * 0.3, w - 8, h * 0.68, 8)
    fill(ctx, vgrad(0, h, [(0, shade(c, 1.2)), (1, shade(c, 0.8))]), shade(c, 0.55), 3)
    rounded_rect(ctx, 2, h * 0.18, w - 4, h * 0.16, 5)
    fill(ctx, shade(c, 0.9), shade(c, 0.55), 3)
    star(ctx, w / 2, h * 0.62, w * 0.2, w * 0.09, 5, -90)
    fill(ctx, '#fff06a')


@thing('ball')
def _ball(ctx, w, h, c):
    r = min(w, h) / 2 - 3
    ellipse(ctx, w / 2, h / 2, r, r)
    fill(ctx, '#ffffff', '#888888', 3)
    for k in range(3):
        ctx.save()
        ellipse(ctx, w / 2, h / 2, r, r)
        ctx.clip()
        a = k * 2 * math.pi / 3
        ellipse(ctx, w / 2 + r * 0.9 * math.cos(a), h / 2 + r * 0.9 * math.sin(a), r * 0.7, r * 0.7)
        fill(ctx, (c, '#ffd84a', '#4fb0ff')[k])
        ctx.restore()
    ellipse(ctx, w * 0.38, h * 0.35, r * 0.2, r * 0.13, -30)
    fill(ctx, (255, 255, 255, 180))


@thing('cloth')
def _cloth(ctx, w, h, c):
    ctx.move_to(w * 0.1, h * 0.12)
    ctx.line_to(w * 0.9, h * 0.12)
    stroke(ctx, '#8a6a4a', 7)
    for k, col in enumerate((c, '#7fd0ff', '#ffd84a')):
        x = w * (0.2 + 0.3 * k)
        ctx.move_to(x, h * 0.12)
        ctx.line_to(x, h * 0.22)
        stroke(ctx, '#888888', 3)
        polygon(ctx, [(x - 22, h * 0.22), (x + 22, h * 0.22), (x + 34, h * 0.8), (x - 34, h * 0.8)])
        fill(ctx, col, shade(col, 0.6), 3)


@thing('cradle_toy')
def _cradle_toy(ctx, w, h, c):
    ctx.move_to(w / 2, 0)
    ctx.line_to(w / 2, h * 0.3)
    stroke(ctx, '#888888', 3)
    ellipse(ctx, w / 2, h * 0.32, w * 0.42, 8)
    fill(ctx, '#ffd84a', '#a07a00', 3)
    for k, col in enumerate((c, '#7fd0ff', '#ffd84a', '#9be27a')):
        x = w * (0.15 + 0.23 * k)
        y = h * (0.74 + 0.12 * (k % 2))
        ctx.move_to(x, h * 0.33)
        ctx.line_to(x, y - 16)
        stroke(ctx, '#aaaaaa', 2)
        if k % 2 == 0:
            star(ctx, x, y, 18, 8, 5, -90)
        else:
            ellipse(ctx, x, y, 15, 15)
        fill(ctx, col, shade(col, 0.6), 2.5)
    for dx, dy, r in ((0.5, 0.38, 0.3), (0.28, 0.42, 0.2), (0.72, 0.42, 0.2), (0.5, 0.5, 0.22)):
        ellipse(ctx, w * dx, h * dy, w * r, w * r * 0.8)
        fill(ctx, '#ffffff', '#b8c8e0', 3)
    ellipse(ctx, w * 0.42, h * 0.38, 4, 4)
    ellipse(ctx, w * 0.58, h * 0.38, 4, 4)
    fill(ctx, '#333333')


@thing('dress_on_bed')
def _dress_on_bed(ctx, w, h, c):
    for sx in (-1, 1):
        ellipse(ctx, w / 2 + sx * w * 0.21, h * 0.22, w * 0.22, h * 0.14)
        fill(ctx, shade(c, 1.15), shade(c, 0.55), 3)
    polygon(ctx, [(w * 0.3, h * 0.05), (w * 0.7, h * 0.05), (w * 0.66, h * 0.35), (w * 0.95, h * 0.95),
                  (w * 0.05, h * 0.95), (w * 0.34, h * 0.35)])
    fill(ctx, vgrad(0, h, [(0, shade(c, 1.2)), (1, shade(c, 0.85))]), shade(c, 0.55), 3)
    rounded_rect(ctx, w * 0.34, h * 0.32, w * 0.32, h * 0.06, 4)
    fill(ctx, '#ffffff')
    for k in range(5):
        star(ctx, w * (0.25 + 0.12 * k), h * (0.6 + 0.1 * (k % 2)), 6, 2.5, 4, 0)
        fill(ctx, '#fff3a0')


@thing('ceiling_lamp')
def _ceiling_lamp(ctx, w, h, c):
    ctx.move_to(w / 2, 0)
    ctx.line_to(w / 2, h * 0.45)
    stroke(ctx, '#777777', 3)
    ctx.arc(w / 2, h * 0.75, w * 0.42, math.pi, 2 * math.pi)
    ctx.close_path()
    fill(ctx, vgrad(h * 0.4, h * 0.75, [(0, shade(c, 1.3)), (1, c)]), shade(c, 0.6), 3)
    ellipse(ctx, w / 2, h * 0.8, w * 0.14, h * 0.08)
    fill(ctx, (255, 250, 180, 230))


@thing('table')
def _table(ctx, w, h, c):
    polygon(ctx, [(w * 0.06, h * 0.3), (w * 0.94, h * 0.3), (w * 0.98, h - 4), (w * 0.02, h - 4)])
    fill(ctx, vgrad(0, h, [(0, '#fff3f8'), (1, '#ffc6de')]), '#d98ab8', 3)
    for k in range(7):
        ellipse(ctx, w * (0.08 + 0.14 * k), h - 6, w * 0.07, 6)
        fill(ctx, '#ffc6de', '#d98ab8', 2)
    ellipse(ctx, w / 2, h * 0.28, w / 2 - 4, h * 0.2)
    fill(ctx, vgrad(0, h * 0.5, [(0, '#ffffff'), (1, '#ffe0ee')]), '#d98ab8', 3)
    ellipse(ctx, w * 0.35, h * 0.22, 18, 8)
    fill(ctx, '#ffffff', '#aaaaaa', 2)


@thing('note')
def _note(ctx, w, h, c):
    ellipse(ctx, w / 2, 8, 6, 6)
    fill(ctx, '#e24a4a')
    polygon(ctx, [(w * 0.1, h * 0.08), (w * 0.9, h * 0.12), (w * 0.92, h - 4), (w * 0.06, h * 0.94)])
    fill(ctx, '#fff59a', '#c8b040', 3)
    for k in range(4):
        ctx.move_to(w * 0.2, h * (0.3 + 0.15 * k))
        ctx.line_to(w * 0.8, h * (0.32 + 0.15 * k))
        stroke(ctx, '#c8a040', 3)


@kind('chit')
def chit(art, icon='crown', colour='#fffbe6', **_):
    """A folded paper clue with a drawing of where to go next."""
    art.pixel_space()
    ctx, w, h = art.ctx, art.w, art.h
    polygon(ctx, [(10, 14), (w - 30, 6), (w - 8, h * 0.3), (w - 14, h - 10), (16, h - 6)])
    fill(ctx, vgrad(0, h, [(0, colour), (1, shade(colour, 0.9))]), '#c8a060', 5)
    polygon(ctx, [(w - 30, 6), (w - 8, h * 0.3), (w - 36, h * 0.26)])
    fill(ctx, shade(colour, 0.85), '#c8a060', 3)
    cx, cy, s = w / 2, h / 2, min(w, h) * 0.32
    if icon == 'crown':
        polygon(ctx, [(cx - s, cy + s * 0.6), (cx - s, cy - s * 0.3), (cx - s * 0.5, cy + s * 0.1), (cx, cy - s * 0.7),
                      (cx + s * 0.5, cy + s * 0.1), (cx + s, cy - s * 0.3), (cx + s, cy + s * 0.6)])
        fill(ctx, '#ffd84a', '#b08a00', 4)
    elif icon == 'dress':
        for sx in (-1, 1):
            ellipse(ctx, cx + sx * s * 0.42, cy - s * 0.78, s * 0.25, s * 0.18)
            fill(ctx, '#ff8cc6', '#b0306f', 3)
        polygon(ctx, [(cx - s * 0.3, cy - s), (cx + s * 0.3, cy - s), (cx + s * 0.25, cy - s * 0.3), (cx + s, cy + s),
                      (cx - s, cy + s), (cx - s * 0.25, cy - s * 0.3)])
        fill(ctx, '#ff6fb5', '#b0306f', 4)
    else:
        heart(ctx, cx, cy, s * 0.9, up=-1)
        fill(ctx, '#ff4f7a', '#b0203f', 4)
        for k in range(3):
            smooth_open(ctx, [(cx - s * 1.2, cy + s * (0.9 + 0.2 * k)), (cx, cy + s * (0.8 + 0.2 * k)),
                              (cx + s * 1.2, cy + s * (0.9 + 0.2 * k))])
            stroke(ctx, '#5aa0e8', 4)
    for k in range(3):
        star(ctx, w * (0.2 + 0.3 * k), h * 0.18, 8, 3.5, 5, -90)
        fill(ctx, '#ff8fc8')


# ----------------------------------------------------------------------------- backgrounds

def _wall_and_floor(ctx, w, h, wall, floor, horizon):
    ctx.rectangle(0, 0, w, horizon)
    fill(ctx, vgrad(0, horizon, [(0, shade(wall, 1.1)), (1, wall)]))
    for x in range(0, w, 48):
        ctx.rectangle(x, 0, 20, horizon)
        fill(ctx, (255, 255, 255, 35))
    ctx.rectangle(0, horizon, w, h - horizon)
    fill(ctx, vgrad(horizon, h, [(0, floor), (1, shade(floor, 0.8))]))
    for y in range(int(horizon) + 30, h, 40):
        ctx.move_to(0, y)
        ctx.line_to(w, y)
        stroke(ctx, with_alpha(shade(floor, 0.75), 120), 2)
    ctx.rectangle(0, horizon - 8, w, 12)
    fill(ctx, '#ffffff', shade(wall, 0.8), 2)


def _bed(ctx, x, y, w, h, colour):
    """Bed in pixel space: (x, y) is the top-left of the headboard."""
    rounded_rect(ctx, x, y, w, h * 0.6, 40)
    fill(ctx, vgrad(y, y + h * 0.6, [(0, '#ffffff'), (1, '#f3d7e8')]), '#c890b0', 5)
    heart(ctx, x + w / 2, y + h * 0.22, 26, up=-1)
    fill(ctx, colour)
    rounded_rect(ctx, x - 20, y + h * 0.45, w + 40, h * 0.4, 20)
    fill(ctx, vgrad(y + h * 0.45, y + h, [(0, shade(colour, 1.2)), (1, shade(colour, 0.85))]), shade(colour, 0.6), 4)
    for xx in (x - 10, x + w + 2):
        rounded_rect(ctx, xx, y + h * 0.8, 18, h * 0.22, 5)
        fill(ctx, '#c890b0')


def _playroom_floor(ctx):
    """The front of room two's floor, below every hiding place: a round rug before the sofa, a
    stack of letter blocks and a toy duck, so that the lower third is not bare."""
    ellipse(ctx, 540, 676, 330, 62)                                     # the rug
    fill(ctx, '#ffc2dc', '#e07aa8', 4)
    ellipse(ctx, 540, 676, 270, 46)
    ctx.set_dash([14, 10])
    stroke(ctx, '#ffffff', 4)
    ctx.set_dash([])
    ellipse(ctx, 540, 676, 150, 24)
    fill(ctx, '#ffdcea', '#e07aa8', 3)
    for x, y, colour, letter in ((96, 664, '#ff6f91', 'A'), (158, 664, '#4fb0ff', 'B'),
                                 (127, 612, '#ffd23f', 'C')):        # letter blocks
        rounded_rect(ctx, x, y, 56, 56, 8)
        fill(ctx, colour, shade(colour, 0.6), 3)
        draw_text(ctx, letter, x + 28, y + 30, 34, '#ffffff', outline=shade(colour, 0.5))
    ellipse(ctx, 858, 690, 46, 28)                                      # a toy duck
    fill(ctx, '#ffd84a', '#c8a000', 3)
    ellipse(ctx, 884, 656, 22, 20)
    fill(ctx, '#ffd84a', '#c8a000', 3)
    polygon(ctx, [(904, 652), (922, 658), (904, 664)])
    fill(ctx, '#ff8a3d')
    ellipse(ctx, 890, 650, 3, 3)
    fill(ctx, '#222222')


@kind('room_background')
def room_background(art, room=1, **_):
    art.pixel_space()
    ctx, w, h = art.ctx, art.w, art.h
    if room == 1:
        _wall_and_floor(ctx, w, h, '#ffd1e6', '#e7c08f', 768 - 300)
        _bed(ctx, 630, 768 - 450, 280, 260, '#b78cff')
        rounded_rect(ctx, 430, 768 - 349, 150, 130, 8)                       # night stand
        fill(ctx, '#f4d9b0', '#a07a4a', 4)
        rounded_rect(ctx, 455, 768 - 310, 100, 30, 6)
        stroke(ctx, '#a07a4a', 3)
        for y in (768 - 470, 768 - 330, 768 - 214):                            # shelf
            rounded_rect(ctx, 14, y, 180, 14, 4)
            fill(ctx, '#c8965a', '#8a6030', 3)
    elif room == 2:
        _wall_and_floor(ctx, w, h, '#d8ecff', '#f0cfa0', 768 - 260)
        _bed(ctx, 390, 768 - 520, 470, 300, '#ff8cc6')
        rounded_rect(ctx, 100, 768 - 470, 200, 12, 4)
        fill(ctx, '#c8965a')
        _playroom_floor(ctx)
    for k in range(6):
        star(ctx, 60 + k * 180, 40 + (k % 2) * 30, 10, 4, 5, -90)
        fill(ctx, (255, 255, 255, 180))


@kind('boutique_background')
def boutique_background(art, salon=False, **_):
    """The boutique (dress-up) or the salon (makeup): a bright shop room."""
    art.pixel_space()
    ctx, w, h = art.ctx, art.w, art.h
    _wall_and_floor(ctx, w, h, '#ffe0f0' if not salon else '#e6e0ff', '#f3e1c8', 768 - 130)
    for k in range(5):                                    # curtains and lights
        x = 60 + k * 230
        ctx.arc(x, 0, 110, 0, math.pi)
        fill(ctx, with_alpha('#ff9ccc' if not salon else '#b9a8ff', 160))
        ellipse(ctx, x, 120, 14, 14)
        fill(ctx, rgrad(x, 120, 1, 30, [(0, '#ffffff'), (1, (255, 255, 200, 0))]))
    if salon:
        ellipse(ctx, 512, 330, 360, 280)
        fill(ctx, '#fff8e0', '#d4a04a', 14)
        ellipse(ctx, 512, 330, 330, 250)
        fill(ctx, vgrad(80, 580, [(0, '#eaf6ff'), (1, '#b8d8f0')]))
    else:
        for x in (120, 900):
            ctx.move_to(x - 70, 260)
            ctx.line_to(x + 70, 260)
            stroke(ctx, '#c8965a', 8)
            for k, col in enumerate(('#ff6fb5', '#7fd0ff', '#ffd84a')):
                xx = x - 50 + 50 * k
                polygon(ctx, [(xx - 16, 270), (xx + 16, 270), (xx + 26, 400), (xx - 26, 400)])
                fill(ctx, col, shade(col, 0.6), 3)
        ellipse(ctx, 628, 700, 230, 40)
        fill(ctx, '#ffffff', '#e8a0c8', 4)
