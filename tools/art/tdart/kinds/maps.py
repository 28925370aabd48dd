"""The story map: four place pictures, their glowing overlays and the dotted paths."""
import math

from ..core import ellipse, fill, heart, polygon, rgrad, rounded_rect, shade, star, stroke, vgrad, with_alpha
from ..text import draw_text
from . import kind
from .car import _house, _tree

PLACES = {1: ('#bfe8ff', 'home'), 2: ('#ffd6ea', 'salon'), 3: ('#fff0c4', 'boutique'), 4: ('#1c2a66', 'river')}


@kind('map_place')
def map_place(art, place=1, **_):
    art.pixel_space()
    ctx, w, h = art.ctx, art.w, art.h
    sky, what = PLACES[place]
    rounded_rect(ctx, 6, 6, w - 12, h - 12, 30)
    fill(ctx, vgrad(0, h, [(0, sky), (1, shade(sky, 0.9))]), '#ffffff', 8)
    ctx.save()
    rounded_rect(ctx, 10, 10, w - 20, h - 20, 26)
    ctx.clip()
    ground = '#8fd86a' if place != 4 else '#2b5a3a'
    ellipse(ctx, w / 2, h + 40, w * 0.8, 130)
    fill(ctx, ground)
    if what == 'home':
        _house(ctx, w * 0.3, h - 60, '#ffe0ec', '#e2557a')
        _tree(ctx, w * 0.82, h - 60, 0.9)
    elif what == 'salon':
        rounded_rect(ctx, w * 0.12, h * 0.38, w * 0.5, h * 0.5, 10)
        fill(ctx, '#ffffff', '#e8559b', 5)
        polygon(ctx, [(w * 0.08, h * 0.4), (w * 0.37, h * 0.16), (w * 0.66, h * 0.4)])
        fill(ctx, '#ff8cc6', '#b0306f', 4)
        rounded_rect(ctx, w * 0.5, h * 0.04, w * 0.44, h * 0.3, 14)     # sign board for the label
        fill(ctx, '#fff8e0', '#e8559b', 5)
        for k in range(3):
            star(ctx, w * (0.2 + 0.14 * k), h * 0.55, 12, 5, 5, -90)
            fill(ctx, '#ffd84a')
    elif what == 'boutique':
        rounded_rect(ctx, w * 0.08, h * 0.3, w * 0.55, h * 0.58, 10)
        fill(ctx, '#ffffff', '#c8965a', 5)
        for k in range(4):
            ctx.rectangle(w * (0.08 + 0.1375 * k), h * 0.3, w * 0.1375, 26)
            fill(ctx, ('#ff6fb5', '#ffffff')[k % 2])
        for sx in (-1, 1):
            ellipse(ctx, w * 0.35 + sx * 16, h * 0.5, 12, 9)
            fill(ctx, '#ff8cc6', '#b0306f', 2)
        polygon(ctx, [(w * 0.3, h * 0.48), (w * 0.4, h * 0.48), (w * 0.47, h * 0.8), (w * 0.23, h * 0.8)])
        fill(ctx, '#ff6fb5', '#b0306f', 3)
        ctx.save()                                          # tilted board for the label
        ctx.translate(355, h - 252)
        ctx.rotate(math.radians(-10))
        rounded_rect(ctx, -100, -42, 200, 84, 14)
        fill(ctx, '#fff8e0', '#c8965a', 5)
        ctx.restore()
    else:
        ctx.rectangle(0, h * 0.45, w, h * 0.25)
        fill(ctx, '#2a4a8a')
        ellipse(ctx, w * 0.8, h * 0.18, 26, 26)
        fill(ctx, '#fff7c8')
        for k in range(8):
            star(ctx, 30 + k * 50, 30 + (k % 3) * 20, 4, 1.5, 4, 0)
            fill(ctx, '#ffffe0')
        heart(ctx, w * 0.5, h * 0.35, 22, up=-1)
        fill(ctx, '#ff6fa8')
        ctx.rectangle(0, h - 115, w, 115)                   # sandy bank under the two labels
        fill(ctx, vgrad(h - 115, h, [(0, '#f6e7c6'), (1, '#e8d2a4')]))
    ctx.restore()


@kind('map_overlay')
def map_overlay(art, **_):
    art.pixel_space()
    ctx, w, h = art.ctx, art.w, art.h
    rounded_rect(ctx, 8, 8, w - 16, h - 16, 34)
    stroke(ctx, with_alpha('#fff27a', 220), 16)
    rounded_rect(ctx, 8, 8, w - 16, h - 16, 34)
    stroke(ctx, '#ffffff', 5)


PATH_SEGMENTS = {
    1: [(18.2, 12.06), (63.11, 3.06), (108.02, 11.09), (148.06, 30.05), (192.97, 47), (232.86, 38), (277.76, 29),
        (317.81, 39.05)],
    2: [(326.67, 210.32), (302.83, 182.35), (258.9, 171.41), (213.99, 164.44), (168.92, 155.44), (127.09, 140.44),
        (99.04, 108.5), (87.2, 63.59), (64.18, 27.68), (21.22, 8.71)],
    3: [(19.84, 10.06), (63.78, 3.08), (110.63, 9.08), (149.7, 30.08), (188.61, 52.05), (230.44, 65.02),
        (276.49, 63.96), (322.37, 57.96), (367.28, 53.99), (414.13, 53.99), (454.18, 66.96)],
}


def _footprint(ctx, x, y, r, colour='#ff4f9a'):
    ellipse(ctx, x, y, r, r * 0.75)
    fill(ctx, colour, '#ffffff', 2.5)


@kind('map_path')
def map_path(art, path=1, **_):
    """The whole dotted path, each dot where its segment picture sits (y up, from the bottom)."""
    art.local()
    for x, y in PATH_SEGMENTS[path]:
        _footprint(art.ctx, x, y, 12)


@kind('map_dot')
def map_dot(art, **_):
    art.pixel_space()
    _footprint(art.ctx, art.w / 2, art.h / 2, min(art.w, art.h) / 2 - 3)


@kind('map_paper')
def map_paper(art, **_):
    """The map's paper with a rope border."""
    art.pixel_space()
    ctx, w, h = art.ctx, art.w, art.h
    rounded_rect(ctx, 20, 20, w - 40, h - 40, 40)
    fill(ctx, vgrad(0, h, [(0, '#fff6dc'), (1, '#f2dcae')]), '#c8965a', 12)
    rounded_rect(ctx, 36, 36, w - 72, h - 72, 30)
    ctx.set_dash([18, 10])
    stroke(ctx, '#d9a86a', 4)
    ctx.set_dash([])


@kind('map_lines')
def map_lines(art, **_):
    """Dashed lines that divide the map into its four places."""
    art.pixel_space()
    ctx, w, h = art.ctx, art.w, art.h
    ctx.set_dash([14, 12])
    ctx.move_to(w / 2, 40)
    ctx.line_to(w / 2, h - 40)
    ctx.move_to(40, h / 2)
    ctx.line_to(w - 40, h / 2)
    stroke(ctx, with_alpha('#c8965a', 160), 4)
    ctx.set_dash([])
    ellipse(ctx, w / 2, h / 2, 30, 30)
    fill(ctx, '#fff6dc', '#c8965a', 4)
    for k in range(4):
        a = math.pi / 2 * k
        polygon(ctx, [(w / 2 + 26 * math.cos(a), h / 2 + 26 * math.sin(a)),
                      (w / 2 + 8 * math.cos(a + 1.2), h / 2 + 8 * math.sin(a + 1.2)),
                      (w / 2 + 8 * math.cos(a - 1.2), h / 2 + 8 * math.sin(a - 1.2))])
        fill(ctx, '#e24a4a' if k == 3 else '#c8965a')


@kind('scenery')
def scenery(art, what='castle', **_):
    """Full-screen backdrops for the title and splash screens."""
    art.pixel_space()
    ctx, w, h = art.ctx, art.w, art.h
    ctx.rectangle(0, 0, w, h)
    fill(ctx, vgrad(0, h, [(0, '#ffb8dc'), (0.6, '#ffe6f2'), (1, '#fff6fb')]))
    for k in range(9):
        x, y = (k * 131) % w, 60 + (k * 71) % 220
        for dx, r in ((-30, 26), (0, 36), (30, 26)):
            ellipse(ctx, x + dx, y, r * 1.3, r)
        fill(ctx, (255, 255, 255, 200))
    ellipse(ctx, w / 2, h + 200, w * 0.9, 420)
    fill(ctx, '#a8e890')
    cx = 720
    for x, tw, th in ((cx - 160, 90, 300), (cx + 160, 90, 300), (cx, 160, 380)):
        rounded_rect(ctx, x - tw / 2, h - 150 - th, tw, th, 8)
        fill(ctx, '#fff0f8', '#d98ab8', 4)
        polygon(ctx, [(x - tw / 2 - 14, h - 150 - th), (x, h - 150 - th - tw * 1.1), (x + tw / 2 + 14, h - 150 - th)])
        fill(ctx, '#b78cff', '#7a50c8', 4)
        rounded_rect(ctx, x - 16, h - 150 - th + 40, 32, 46, 16)
        fill(ctx, '#ffe27a', '#c8a030', 3)
    for k in range(30):
        star(ctx, (k * 97) % w, (k * 53) % int(h * 0.6), 5, 2, 4, 0)
        fill(ctx, (255, 255, 255, 200))
    if what == 'splash':
        draw_text(ctx, 'Tiara Dash', w / 2, h * 0.3, 120, '#ff4fa8', outline='#ffffff', outline_width=16)
        heart(ctx, w / 2, h * 0.5, 60, up=-1)
        fill(ctx, '#ff6fa8', '#ffffff', 6)
