"""The story map: four place pictures, their glowing overlays and the dotted paths."""
import math

from ..core import ellipse, fill, heart, polygon, rgrad, rounded_rect, shade, star, stroke, vgrad, with_alpha
from ..text import draw_text
from . import kind
from .car import _house, _tree

PLACES = {1: ('#bfe8ff', 'home'), 2: ('#ffd6ea', 'salon'), 3: ('#fff0c4', 'boutique'), 4: ('#1c2a66', 'river')}


# Each place picture is its framed scene plus room around it for the name boards, which reach
# past the frame where the scene puts its labels: FRAMES gives the picture's size and the frame
# within it (pixels, y down). The frames lie where 450 x 320 pictures at the quadrant positions
# would put them, the boutique's widened to the right up to the home's right edge, so that one
# divider (DIVIDER_X) runs between the left and the right places above and below; a place's
# picture never reaches over a lit neighbour's frame before it.
FRAMES = {1: ((450, 320), (0, 0, 450, 320)),
          2: ((480, 350), (15, 15, 450, 320)),
          3: ((530, 350), (40, 15, 459, 320)),
          4: ((500, 320), (65, 0, 400, 320))}

# Where each place's label lands, in its frame (pixels, y down); the scene puts the labels there:
# "Home" over the home quadrant at (398, 631) of the map, the others inside their quadrant, each
# board as large as the label's box (250 x 120) with a margin, so every wrapped line is on it.
HOME_SIGN = (236, 30, 190, 92)
# The vertical divider, in points of the map: between the home's and boutique's frames (right
# edges at 518.3) and the salon's and riverside's (left edges at 520.6 and 550.7).
DIVIDER_X = 519.5
SALON_SIGN = (180, -5, 270, 140)
BOUTIQUE_SIGN = (315, 83, 266, 134, -10)        # centre, size, turn (degrees, clockwise on screen)


def _board(ctx, x, y, bw, bh, edge):
    rounded_rect(ctx, x, y, bw, bh, 14)
    fill(ctx, '#fff8e0', edge, 5)
    rounded_rect(ctx, x + 8, y + 8, bw - 16, bh - 16, 9)
    stroke(ctx, with_alpha(edge, 90), 2)


def _awning(ctx, x0, x1, y, depth, colour):
    n = max(2, int(round((x1 - x0) / 28.0)))
    step = (x1 - x0) / float(n)
    for k in range(n):
        x = x0 + k * step
        ctx.move_to(x, y)
        ctx.line_to(x + step, y)
        ctx.line_to(x + step, y + depth)
        ctx.arc(x + step / 2.0, y + depth, step / 2.0, 0, math.pi)
        ctx.close_path()
        fill(ctx, (colour, '#ffffff')[k % 2], shade(colour, 0.6), 2)


def _home(ctx, w, h):
    ctx.save()
    ctx.translate(34, 262)
    ctx.scale(0.85, 0.85)
    _house(ctx, 20, 0, '#ffe0ec', '#e2557a')
    ctx.restore()
    _tree(ctx, w * 0.9, h - 62, 0.7)
    for k in range(6):                                              # flowers along the garden
        fx, fy = 40 + k * 34, h - 40 + (k % 2) * 8
        for a in range(5):
            ellipse(ctx, fx + 5 * math.cos(a * 1.256), fy + 5 * math.sin(a * 1.256), 4, 4)
            fill(ctx, ('#ff6fa8', '#ffd84a', '#ffffff')[k % 3])
        ellipse(ctx, fx, fy, 2.5, 2.5)
        fill(ctx, '#e0a000')
    x, y, bw, bh = HOME_SIGN                                        # the name board on its post
    rounded_rect(ctx, x + bw / 2.0 - 7, y + bh - 4, 14, h - 50 - (y + bh), 4)
    fill(ctx, '#a0703a', '#6a4520', 2.5)
    _board(ctx, x, y, bw, bh, '#b07a40')


def _salon(ctx, w, h):
    base = h - 56
    rounded_rect(ctx, 36, 122, 388, base - 122, 8)                  # the shop
    fill(ctx, vgrad(122, base, [(0, '#fff4fa'), (1, '#ffe0ef')]), '#e8559b', 4)
    rounded_rect(ctx, 28, 106, 404, 22, 6)                          # cornice
    fill(ctx, '#ff8cc6', '#b0306f', 3)
    polygon(ctx, [(70, 106), (70, 70), (90, 88), (110, 58), (130, 88), (150, 70), (150, 106)])   # the pink crown
    fill(ctx, vgrad(58, 106, [(0, '#fff3a0'), (1, '#e0b020')]), '#9a7000', 3)
    for gx in (88, 110, 132):
        ellipse(ctx, gx, 97, 5, 5)
        fill(ctx, '#ff4f9a', '#ffffff', 1.5)
    _awning(ctx, 44, 416, 128, 18, '#ff6fb5')
    rounded_rect(ctx, 54, 166, 190, 78, 8)                          # shop window: mirror and chair
    fill(ctx, vgrad(166, 244, [(0, '#d8f0ff'), (1, '#b0dcf6')]), '#e8559b', 4)
    ellipse(ctx, 110, 204, 22, 28)
    fill(ctx, '#eaf8ff', '#d4a040', 5)
    ctx.move_to(100, 192)
    ctx.line_to(112, 208)
    stroke(ctx, (255, 255, 255, 220), 3)
    rounded_rect(ctx, 158, 196, 50, 22, 8)                          # salon chair
    fill(ctx, '#ff6fb5', '#b0306f', 2.5)
    rounded_rect(ctx, 164, 176, 38, 24, 8)
    fill(ctx, '#ff6fb5', '#b0306f', 2.5)
    ctx.move_to(183, 218)
    ctx.line_to(183, 240)
    stroke(ctx, '#888888', 4)
    for sx, sy in ((70, 180), (226, 182), (140, 232)):
        star(ctx, sx, sy, 6, 2.5, 4, 0)
        fill(ctx, '#ffffff')
    rounded_rect(ctx, 300, 160, 64, base - 160, 10)                 # door
    fill(ctx, vgrad(160, base, [(0, '#ff9fd0'), (1, '#ff6fb5')]), '#b0306f', 3)
    ellipse(ctx, 332, 186, 16, 14)
    fill(ctx, '#d8f0ff', '#b0306f', 2.5)
    ellipse(ctx, 352, 222, 4, 4)
    fill(ctx, '#ffd84a', '#a07a00', 1.5)
    for bx in (280, 386):                                           # round shrubs by the door
        ellipse(ctx, bx, base - 12, 16, 14)
        fill(ctx, '#5cc46a', '#2f7a3a', 2.5)
        ellipse(ctx, bx + 4, base - 18, 3, 3)
        fill(ctx, '#ff6fa8')


def _boutique(ctx, w, h):
    base = h - 50
    rounded_rect(ctx, 26, 118, 232, base - 118, 8)
    fill(ctx, vgrad(118, base, [(0, '#fffaf0'), (1, '#f8ead2')]), '#c8965a', 4)
    rounded_rect(ctx, 62, 70, 160, 44, 10)                          # a hanger over the door
    fill(ctx, '#ff8cc6', '#b0306f', 3)
    ctx.move_to(142, 78)
    ctx.curve_to(136, 78, 136, 86, 142, 88)
    ctx.line_to(166, 104)
    ctx.line_to(118, 104)
    ctx.close_path()
    ctx.move_to(142, 88)
    ctx.line_to(142, 78)
    stroke(ctx, '#ffffff', 3.5)
    _awning(ctx, 30, 254, 118, 20, '#ff6fb5')
    rounded_rect(ctx, 40, 166, 120, base - 176, 8)                  # window with a dress on a stand
    fill(ctx, vgrad(166, base, [(0, '#e0f4ff'), (1, '#c0e2f6')]), '#c8965a', 4)
    ellipse(ctx, 100, 182, 7, 7)
    fill(ctx, '#f0e0d0', '#a08060', 2)
    polygon(ctx, [(88, 190), (112, 190), (106, 206), (128, 244), (72, 244), (94, 206)])
    fill(ctx, vgrad(190, 244, [(0, '#ff9fd0'), (1, '#ff5fa8')]), '#b0306f', 2.5)
    ellipse(ctx, 100, 206, 8, 4)
    fill(ctx, '#fff3a0', '#c09000', 1.5)
    ctx.move_to(100, 244)
    ctx.line_to(100, base - 12)
    stroke(ctx, '#8a6a4a', 3)
    rounded_rect(ctx, 178, 164, 62, base - 164, 10)                 # door
    fill(ctx, vgrad(164, base, [(0, '#e8c79a'), (1, '#c8965a')]), '#8a6030', 3)
    ellipse(ctx, 228, 212, 4, 4)
    fill(ctx, '#ffd84a', '#a07a00', 1.5)
    heart(ctx, 209, 190, 9, up=-1)
    fill(ctx, '#ff6fa8')
    cx, cy = BOUTIQUE_SIGN[:2]                                      # the post of the tilted board
    rounded_rect(ctx, cx - 6, cy, 12, base - 8 - cy, 4)
    fill(ctx, '#a0703a', '#6a4520', 2.5)


def _salon_board(ctx):
    x, y, bw, bh = SALON_SIGN
    _board(ctx, x, y, bw, bh, '#e8559b')


def _boutique_board(ctx):
    cx, cy, bw, bh, turn = BOUTIQUE_SIGN
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(math.radians(turn))
    _board(ctx, -bw / 2.0, -bh / 2.0, bw, bh, '#c8965a')
    ctx.restore()


def _river(ctx, w, h):
    ctx.rectangle(0, h * 0.45, w, h * 0.25)                         # the river
    fill(ctx, vgrad(h * 0.45, h * 0.7, [(0, '#2a4a8a'), (1, '#3a66a8')]))
    for k in range(9):                                              # trees on the far bank
        ellipse(ctx, 20 + k * 52, h * 0.45 - 8 - (k % 3) * 6, 30, 22 + (k % 2) * 8)
        fill(ctx, '#173a2c')
    ellipse(ctx, w * 0.8, h * 0.18, 26, 26)
    fill(ctx, rgrad(w * 0.8, h * 0.18, 20, 44, [(0, '#fff7c8'), (0.6, with_alpha('#fff7c8', 60)),
                                               (1, with_alpha('#fff7c8', 0))]))
    ellipse(ctx, w * 0.8, h * 0.18, 24, 24)
    fill(ctx, '#fff7c8')
    for k in range(5):                                              # the moon on the water
        ctx.move_to(w * 0.8 - 30 + k * 6, h * 0.5 + k * 14)
        ctx.line_to(w * 0.8 + 30 - k * 6, h * 0.5 + k * 14)
        stroke(ctx, with_alpha('#fff7c8', 170 - k * 25), 3)
    for k in range(8):
        star(ctx, 30 + k * 50, 30 + (k % 3) * 20, 4, 1.5, 4, 0)
        fill(ctx, '#ffffe0')
    heart(ctx, w * 0.45, h * 0.25, 18, up=-1)
    fill(ctx, '#ff6fa8')
    ctx.rectangle(0, h - 115, w, 115)                               # sandy bank under the two labels
    fill(ctx, vgrad(h - 115, h, [(0, '#f6e7c6'), (1, '#e8d2a4')]))
    x, y = w * 0.91, h - 92                                         # a candle where no label goes
    ellipse(ctx, x, y - 6, 26, 26)
    fill(ctx, rgrad(x, y - 6, 2, 26, [(0, with_alpha('#fff27a', 200)), (1, with_alpha('#fff27a', 0))]))
    rounded_rect(ctx, x - 6, y, 12, 22, 3)
    fill(ctx, '#fffaf0', '#c8b890', 1.5)
    ellipse(ctx, x, y - 6, 4, 7)
    fill(ctx, '#ffb020')


@kind('map_place')
def map_place(art, place=1, **_):
    art.pixel_space()
    ctx = art.ctx
    sky, what = PLACES[place]
    fx, fy, w, h = FRAMES[place][1]
    ctx.translate(fx, fy)
    rounded_rect(ctx, 6, 6, w - 12, h - 12, 30)
    fill(ctx, vgrad(0, h, [(0, sky), (1, shade(sky, 0.9))]), '#ffffff', 8)
    ctx.save()
    rounded_rect(ctx, 10, 10, w - 20, h - 20, 26)
    ctx.clip()
    ground = '#8fd86a' if place != 4 else '#2b5a3a'
    ellipse(ctx, w / 2, h + 40, w * 0.8, 130)
    fill(ctx, ground)
    {'home': _home, 'salon': _salon, 'boutique': _boutique, 'river': _river}[what](ctx, w, h)
    ctx.restore()
    # The boards go over the frame: the labels reach past it.
    if what == 'salon':
        _salon_board(ctx)
    if what == 'boutique':
        _boutique_board(ctx)


@kind('map_overlay')
def map_overlay(art, place=2, **_):
    """The glow around a place's frame; the overlay is its place picture plus 15 on every side."""
    art.pixel_space()
    ctx = art.ctx
    fx, fy, fw, fh = FRAMES[place][1]
    x, y, w, h = fx + 15 - 7, fy + 15 - 7, fw + 14, fh + 14
    rounded_rect(ctx, x, y, w, h, 34)
    stroke(ctx, with_alpha('#fff27a', 220), 16)
    rounded_rect(ctx, x, y, w, h, 34)
    stroke(ctx, '#ffffff', 5)


# Each dot of a path, from the bottom-left corner of its whole picture (as the scene's segment
# table; y up). Path 2 runs down beside the boutique's tilted board and in below it; path 3 ends
# on the riverside bank's lower left, clear of both caption lines in every language.
PATH_SEGMENTS = {
    1: [(18.2, 24.06), (63.11, 15.06), (108.02, 23.09), (148.06, 42.05), (192.97, 59), (232.86, 50), (277.76, 41),
        (317.81, 51.05)],
    2: [(326.67, 240.32), (302.83, 212.35), (258.9, 201.41), (213.99, 194.44), (188, 160.43), (186, 117.43),
        (182, 74.43), (165, 36.43), (122, 24.43), (77, 27.43)],
    3: [(19.84, 10.06), (54.11, 11.3), (88.16, 15.02), (121.52, 22.32), (153.79, 33.78), (184.15, 49.71),
        (216.56, 60.72), (250.02, 62.38), (282.74, 53.63), (313.4, 38.29), (343.38, 21.64)],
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
    for place in (2, 3, 4):
        _place_to_come(ctx, place)


# Where the scene puts each place picture's centre (points of the map, y up).
QUADRANT_AT = {1: (293.29, 547.67), 2: (745.63, 548.64), 3: (284.37, 219.2), 4: (735.71, 211.25)}


def _place_to_come(ctx, place):
    """A pencil sketch of a place not yet reached, under its picture's frame (which covers it
    once the place is lit), so that the first map is not half blank: a dashed frame, a faint
    hill and a big question mark."""
    (pw, ph), (fx, fy, fw, fh) = FRAMES[place]
    cx, cy = QUADRANT_AT[place]
    x, y = cx - pw / 2.0 + fx, 768 - (cy + ph / 2.0) + fy           # the frame's top left, y down
    rounded_rect(ctx, x + 10, y + 10, fw - 20, fh - 20, 26)
    fill(ctx, with_alpha('#e8c890', 70))
    rounded_rect(ctx, x + 10, y + 10, fw - 20, fh - 20, 26)
    ctx.set_dash([10, 8])
    stroke(ctx, with_alpha('#b98a50', 150), 3)
    ctx.set_dash([])
    ctx.move_to(x + 20, y + fh - 40)
    ctx.curve_to(x + fw * 0.3, y + fh - 90, x + fw * 0.7, y + fh - 90, x + fw - 20, y + fh - 40)
    stroke(ctx, with_alpha('#b98a50', 110), 3)
    draw_text(ctx, '?', x + fw / 2.0, y + fh / 2.0 - 10, 120, with_alpha('#c8965a', 150))


@kind('map_lines')
def map_lines(art, **_):
    """Dashed lines that divide the map into its four places."""
    art.pixel_space()
    ctx, w, h = art.ctx, art.w, art.h
    ctx.set_dash([14, 12])
    x = DIVIDER_X * w / 1024.0
    ctx.move_to(x, 40)
    ctx.line_to(x, h - 40)
    ctx.move_to(40, h / 2)
    ctx.line_to(w - 40, h / 2)
    stroke(ctx, with_alpha('#c8965a', 160), 4)
    ctx.set_dash([])
    ellipse(ctx, x, h / 2, 30, 30)
    fill(ctx, '#fff6dc', '#c8965a', 4)
    for k in range(4):
        a = math.pi / 2 * k
        polygon(ctx, [(x + 26 * math.cos(a), h / 2 + 26 * math.sin(a)),
                      (x + 8 * math.cos(a + 1.2), h / 2 + 8 * math.sin(a + 1.2)),
                      (x + 8 * math.cos(a - 1.2), h / 2 + 8 * math.sin(a - 1.2))])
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
