"""Buttons, panels, popups, hint pictures and other interface pieces."""
import math

from ..core import (ellipse, fill, glossy, heart, polygon, rgrad, rounded_rect, shade, star, stroke,
                    vgrad, with_alpha)
from ..text import draw_text
from . import kind
from .icons import draw_icon


@kind('fill')
def plain_fill(art, colour='#000000', **_):
    """A flat colour over the whole image (dim backgrounds, invisible hit areas)."""
    art.pixel_space()
    art.ctx.rectangle(0, 0, art.w, art.h)
    fill(art.ctx, colour)


@kind('round_button')
def round_button(art, colour='#ff5fa8', icon='star', icon_colour='#ffffff', ring='#ffffff', **_):
    """Round glossy button with a pictogram: settings, main-screen and popup buttons."""
    art.pixel_space()
    ctx, w, h = art.ctx, art.w, art.h
    r = min(w, h) / 2.0 - 2
    cx, cy = w / 2.0, h / 2.0
    ellipse(ctx, cx, cy + r * 0.06, r, r)
    fill(ctx, (0, 0, 0, 60))
    ellipse(ctx, cx, cy, r * 0.97, r * 0.97)
    fill(ctx, ring)
    ellipse(ctx, cx, cy, r * 0.86, r * 0.86)
    fill(ctx, rgrad(cx - r * 0.3, cy - r * 0.4, r * 0.1, r * 1.1,
                    [(0, shade(colour, 1.4)), (1, shade(colour, 0.75))]))
    draw_icon(ctx, icon, cx, cy, r * 1.05, icon_colour)
    ellipse(ctx, cx, cy - r * 0.42, r * 0.55, r * 0.3)
    fill(ctx, (255, 255, 255, 60))


@kind('pill_button')
def pill_button(art, colour='#ff5fa8', text='', icon=None, text_colour='#ffffff', icon_at=None, **_):
    """Rounded button with a word and/or a pictogram (before the word, or at icon_at =
    (x, y, size) in fractions of the button when a label of the game's sits on the button)."""
    art.pixel_space()
    ctx, w, h = art.ctx, art.w, art.h
    glossy(ctx, 3, 3, w - 6, h - 6, colour)
    x = w / 2.0
    if icon and icon_at:
        draw_icon(ctx, icon, w * icon_at[0], h * icon_at[1], h * icon_at[2], text_colour)
    elif icon and text:
        draw_icon(ctx, icon, h * 0.55, h / 2.0, h * 0.55, text_colour)
        x = (w + h * 0.8) / 2.0
    elif icon:
        draw_icon(ctx, icon, w / 2.0, h / 2.0, h * 0.55, text_colour)
    if text:
        draw_text(ctx, text, x, h / 2.0, h * 0.42, text_colour, outline=shade(colour, 0.5),
                  max_width=w - (h if icon else 0) - h * 0.4)


@kind('arrow_button')
def arrow_button(art, colour='#ff7ab8', direction='left', **_):
    """A fat arrow shape (page, scroll and steering arrows)."""
    art.pixel_space()
    ctx, w, h = art.ctx, art.w, art.h
    pts = [(0.02, 0.5), (0.45, 0.04), (0.45, 0.28), (0.97, 0.28), (0.97, 0.72), (0.45, 0.72), (0.45, 0.96)]
    def tr(p):
        x, y = p
        if direction == 'right':
            x = 1 - x
        elif direction == 'up':
            x, y = y, x
        elif direction == 'down':
            x, y = y, 1 - x
        return (x * w, y * h)
    polygon(ctx, [tr(p) for p in pts])
    fill(ctx, vgrad(0, h, [(0, shade(colour, 1.35)), (1, shade(colour, 0.75))]), shade(colour, 0.5),
         max(2.5, min(w, h) / 18))


@kind('panel')
def panel(art, colour='#ffd6ea', border='#d9488f', radius=30, dots=False, stripes=None, **_):
    """Rounded panel with a border: tool panels, item columns, popup cards."""
    art.pixel_space()
    ctx, w, h = art.ctx, art.w, art.h
    bw = max(4.0, min(w, h) / 40.0)
    rounded_rect(ctx, bw, bw, w - 2 * bw, h - 2 * bw, radius)
    fill(ctx, vgrad(0, h, [(0, shade(colour, 1.15)), (1, shade(colour, 0.92))]), border, bw * 1.6)
    if stripes:
        ctx.save()
        rounded_rect(ctx, bw * 2, bw * 2, w - 4 * bw, h - 4 * bw, radius * 0.8)
        ctx.clip()
        step = stripes
        for x in range(-h, w + h, step * 2):
            polygon(ctx, [(x, 0), (x + step, 0), (x + step + h, h), (x + h, h)])
            fill(ctx, (255, 255, 255, 45))
        ctx.restore()
    if dots:
        for i in range(int(w // 60) + 1):
            for j in range(int(h // 60) + 1):
                ellipse(ctx, 30 + i * 60 + (j % 2) * 30, 30 + j * 60, 4, 4)
                fill(ctx, (255, 255, 255, 90))
    rounded_rect(ctx, bw * 2.5, bw * 2.5, w - 5 * bw, h - 5 * bw, max(4, radius - bw * 2))
    ctx.set_dash([bw * 2, bw * 1.5])
    stroke(ctx, (255, 255, 255, 150), bw * 0.6)
    ctx.set_dash([])


@kind('popup_card')
def popup_card(art, colour='#fff3d6', border='#e8559b', ribbon=None, **_):
    """A big popup page with a scalloped border and hearts in the corners."""
    art.pixel_space()
    ctx, w, h = art.ctx, art.w, art.h
    m, r = 14, 40
    rounded_rect(ctx, m, m, w - 2 * m, h - 2 * m, r)
    fill(ctx, border)
    # scallops along the straight part of every side, so the rounded corners stay round
    for length, place in ((w - 2 * m - 2 * r, lambda t: [(m + r + t, m), (m + r + t, h - m)]),
                          (h - 2 * m - 2 * r, lambda t: [(m, m + r + t), (w - m, m + r + t)])):
        n = max(1, int(round(length / 36.0)))
        for i in range(n + 1):
            for x, y in place(i * length / float(n)):
                ellipse(ctx, x, y, 14, 14)
                fill(ctx, border)
    rounded_rect(ctx, m + 14, m + 14, w - 2 * m - 28, h - 2 * m - 28, 30)
    fill(ctx, vgrad(0, h, [(0, shade(colour, 1.1)), (1, shade(colour, 0.95))]))
    d = m + 34                                    # tucked into the corners, clear of the texts
    for (x, y) in ((d, d), (w - d, d), (d, h - d), (w - d, h - d)):
        heart(ctx, x, y, 11, up=-1)
        fill(ctx, shade(border, 1.2))
    if ribbon:
        rounded_rect(ctx, w * 0.25, m - 4, w * 0.5, 60, 20)
        fill(ctx, ribbon, shade(ribbon, 0.6), 4)


@kind('hint_ring')
def hint_ring(art, colour='#ffe14d', **_):
    """Pulsing target ring used as the hint marker."""
    art.pixel_space()
    ctx, w, h = art.ctx, art.w, art.h
    cx, cy, r = w / 2.0, h / 2.0, min(w, h) / 2.0 - 4
    ellipse(ctx, cx, cy, r, r)
    fill(ctx, rgrad(cx, cy, r * 0.5, r, [(0, (255, 255, 255, 0)), (0.6, with_alpha(colour, 120)),
                                         (1, (255, 255, 255, 0))]))
    for rr, wd in ((0.82, 0.12), (0.5, 0.09)):
        ellipse(ctx, cx, cy, r * rr, r * rr)
        stroke(ctx, colour, r * wd)
        ellipse(ctx, cx, cy, r * rr, r * rr)
        stroke(ctx, '#ff4f9a', r * wd * 0.35)
    star(ctx, cx, cy, r * 0.28, r * 0.12, 5, -90)
    fill(ctx, '#ff4f9a', '#ffffff', r * 0.03)


@kind('pointing_hand')
def pointing_hand(art, skin='#ffd2b0', cuff='#ff5fa8', **_):
    """A cartoon hand whose index finger points to the upper-left corner."""
    art.pixel_space()
    ctx, w, h = art.ctx, art.w, art.h
    ctx.save()
    # the turned hand spans about 112 x 122 units around (10, 9); the fingertip keeps its place
    # near the top-left corner and the cuff stays inside the picture
    s = min(w, h) / 126.0
    ctx.translate(w * 0.5 - 10 * s, h * 0.5 - 9 * s)
    ctx.rotate(math.radians(-40))
    ctx.scale(s, s)
    outline = shade(skin, 0.55)
    rounded_rect(ctx, -12, -62, 24, 70, 12)                   # index finger
    fill(ctx, skin, outline, 3)
    rounded_rect(ctx, -30, -5, 60, 55, 20)                    # palm and folded fingers
    fill(ctx, skin, outline, 3)
    for i in range(3):
        rounded_rect(ctx, 6 - i * 2, -2 + i * 14, 30, 14, 7)
        fill(ctx, skin, outline, 2.5)
    rounded_rect(ctx, -42, 0, 20, 34, 10)                     # thumb
    fill(ctx, skin, outline, 3)
    rounded_rect(ctx, -26, 46, 52, 20, 6)
    fill(ctx, cuff, shade(cuff, 0.6), 3)
    ctx.restore()


@kind('sunburst')
def sunburst(art, colour='#fff27a', rays=18, centre='#ffffff', sparkle='#ff8fc8', **_):
    """Burst of light behind a found clue."""
    art.pixel_space()
    ctx, w, h = art.ctx, art.w, art.h
    cx, cy, r = w / 2.0, h / 2.0, min(w, h) / 2.0
    for i in range(rays):
        a0 = 2 * math.pi * i / rays
        a1 = a0 + math.pi / rays
        polygon(ctx, [(cx, cy), (cx + r * math.cos(a0), cy + r * math.sin(a0)),
                      (cx + r * math.cos(a1), cy + r * math.sin(a1))])
        fill(ctx, rgrad(cx, cy, 0, r, [(0, with_alpha(colour, 230)), (1, with_alpha(colour, 0))]))
    ellipse(ctx, cx, cy, r * 0.45, r * 0.45)
    fill(ctx, rgrad(cx, cy, 0, r * 0.45, [(0, centre), (1, (255, 255, 255, 0))]))
    for i in range(10):
        a = 2 * math.pi * i / 10 + 0.3
        rr = r * (0.55 + 0.3 * ((i * 7) % 3) / 2.0)
        star(ctx, cx + rr * math.cos(a), cy + rr * math.sin(a), r * 0.06, r * 0.025, 4, 0)
        fill(ctx, sparkle)


@kind('scrollbar')
def scrollbar(art, colour='#d9488f', **_):
    art.pixel_space()
    rounded_rect(art.ctx, 1, 1, art.w - 2, art.h - 2, (art.w - 2) / 2.0)
    fill(art.ctx, colour, '#ffffff', 1.5)


@kind('round_box')
def round_box(art, **_):
    """Light row background; the language list tints it blue."""
    art.pixel_space()
    ctx, w, h = art.ctx, art.w, art.h
    rounded_rect(ctx, 3, 3, w - 6, h - 6, h / 2.0 - 3)
    fill(ctx, vgrad(0, h, [(0, '#ffffff'), (1, '#d8d8d8')]), '#ffffff', 4)
    rounded_rect(ctx, 12, 8, w - 24, h * 0.35, h * 0.2)
    fill(ctx, (255, 255, 255, 120))


@kind('badge')
def badge(art, colour='#ffffff', icon='bulb', **_):
    """Counter badge: a pill with a pictogram at its left end and room for a number."""
    art.pixel_space()
    ctx, w, h = art.ctx, art.w, art.h
    glossy(ctx, 4, 4, w - 8, h - 8, colour, outline='#e8559b')
    draw_icon(ctx, icon, h * 0.5, h / 2.0, h * 0.8)


@kind('probe')
def probe(art, **_):
    """A small round close icon (also the spa's invisible probe)."""
    round_button(art, colour='#e24a4a', icon='close')


@kind('word_card')
def word_card(art, text='', colour='#ffffff', text_colour='#e8559b', border='#e8559b', **_):
    art.pixel_space()
    ctx, w, h = art.ctx, art.w, art.h
    rounded_rect(ctx, 4, 4, w - 8, h - 8, 18)
    fill(ctx, colour, border, 5)
    draw_text(ctx, text, w / 2.0, h / 2.0, h * 0.45, text_colour, max_width=w * 0.85)
