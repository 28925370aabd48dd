"""Small pictograms drawn inside buttons and badges, in pixel space centred on (cx, cy)."""
import math

from ..core import ellipse, fill, heart, polygon, rounded_rect, star, stroke, with_alpha
from . import kind

ICONS = {}


def icon(name):
    def register(fn):
        ICONS[name] = fn
        return fn
    return register


def draw_icon(ctx, name, cx, cy, s, colour='#ffffff'):
    """Draw pictogram `name` of about size s (pixels) centred on (cx, cy)."""
    ICONS[name](ctx, cx, cy, s, colour)


@icon('gear')
def _gear(ctx, cx, cy, s, c):
    teeth = 8
    pts = []
    for i in range(teeth * 4):
        a = 2 * math.pi * i / (teeth * 4)
        r = s * (0.5 if (i // 2) % 2 == 0 else 0.38)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    polygon(ctx, pts)
    fill(ctx, c)
    ellipse(ctx, cx, cy, s * 0.16, s * 0.16)
    fill(ctx, (0, 0, 0, 90))


@icon('home')
def _home(ctx, cx, cy, s, c):
    polygon(ctx, [(cx - s * 0.5, cy - s * 0.02), (cx, cy - s * 0.48), (cx + s * 0.5, cy - s * 0.02)])
    fill(ctx, c)
    rounded_rect(ctx, cx - s * 0.34, cy - s * 0.06, s * 0.68, s * 0.5, s * 0.05)
    fill(ctx, c)
    rounded_rect(ctx, cx - s * 0.09, cy + s * 0.14, s * 0.18, s * 0.3, s * 0.04)
    fill(ctx, (0, 0, 0, 90))


def _note(ctx, cx, cy, s, c):
    ellipse(ctx, cx - s * 0.22, cy + s * 0.28, s * 0.16, s * 0.12, -20)
    ellipse(ctx, cx + s * 0.24, cy + s * 0.2, s * 0.16, s * 0.12, -20)
    fill(ctx, c)
    polygon(ctx, [(cx - s * 0.1, cy + s * 0.28), (cx - s * 0.1, cy - s * 0.38), (cx + s * 0.38, cy - s * 0.48),
                  (cx + s * 0.38, cy + s * 0.2), (cx + s * 0.3, cy + s * 0.2), (cx + s * 0.3, cy - s * 0.3),
                  (cx - s * 0.02, cy - s * 0.22), (cx - s * 0.02, cy + s * 0.28)])
    fill(ctx, c)


def _strike(ctx, cx, cy, s):
    ctx.move_to(cx - s * 0.45, cy - s * 0.45)
    ctx.line_to(cx + s * 0.45, cy + s * 0.45)
    stroke(ctx, '#e02030', s * 0.12)


@icon('music')
def _music(ctx, cx, cy, s, c):
    _note(ctx, cx, cy, s, c)


@icon('music_off')
def _music_off(ctx, cx, cy, s, c):
    _note(ctx, cx, cy, s, with_alpha(c, 150))
    _strike(ctx, cx, cy, s)


def _speaker(ctx, cx, cy, s, c):
    polygon(ctx, [(cx - s * 0.45, cy - s * 0.15), (cx - s * 0.25, cy - s * 0.15), (cx, cy - s * 0.4),
                  (cx, cy + s * 0.4), (cx - s * 0.25, cy + s * 0.15), (cx - s * 0.45, cy + s * 0.15)])
    fill(ctx, c)


@icon('voice')
def _voice(ctx, cx, cy, s, c):
    _speaker(ctx, cx, cy, s, c)
    for r in (0.22, 0.38):
        ctx.new_sub_path()
        ctx.arc(cx + s * 0.02, cy, s * r, -0.9, 0.9)
        stroke(ctx, c, s * 0.08)


@icon('voice_off')
def _voice_off(ctx, cx, cy, s, c):
    _speaker(ctx, cx, cy, s, c)
    _strike(ctx, cx, cy, s)


@icon('camera')
def _camera(ctx, cx, cy, s, c):
    rounded_rect(ctx, cx - s * 0.48, cy - s * 0.28, s * 0.96, s * 0.62, s * 0.1)
    fill(ctx, c)
    rounded_rect(ctx, cx - s * 0.18, cy - s * 0.4, s * 0.36, s * 0.16, s * 0.04)
    fill(ctx, c)
    ellipse(ctx, cx, cy + s * 0.04, s * 0.2, s * 0.2)
    fill(ctx, (0, 0, 0, 110))
    ellipse(ctx, cx, cy + s * 0.04, s * 0.1, s * 0.1)
    fill(ctx, c)


def _arrow_pts(cx, cy, s, direction):
    pts = [(-0.45, -0.16), (0.05, -0.16), (0.05, -0.4), (0.48, 0.0), (0.05, 0.4), (0.05, 0.16), (-0.45, 0.16)]
    a = {'right': 0, 'down': 90, 'left': 180, 'up': 270}[direction]   # pixel space, y down
    ca, sa = math.cos(math.radians(a)), math.sin(math.radians(a))
    return [(cx + s * (x * ca - y * sa), cy + s * (x * sa + y * ca)) for x, y in pts]


for _d in ('left', 'right', 'up', 'down'):
    def _mk(d):
        def _arrow(ctx, cx, cy, s, c):
            polygon(ctx, _arrow_pts(cx, cy, s, d))
            fill(ctx, c)
        return _arrow
    ICONS['arrow_' + _d] = _mk(_d)


@icon('play')
def _play(ctx, cx, cy, s, c):
    polygon(ctx, [(cx - s * 0.3, cy - s * 0.42), (cx + s * 0.45, cy), (cx - s * 0.3, cy + s * 0.42)])
    fill(ctx, c)


@icon('replay')
def _replay(ctx, cx, cy, s, c):
    ctx.new_sub_path()
    ctx.arc(cx, cy, s * 0.34, math.radians(-60), math.radians(220))
    stroke(ctx, c, s * 0.14)
    a = math.radians(-60)
    px, py = cx + s * 0.34 * math.cos(a), cy + s * 0.34 * math.sin(a)
    polygon(ctx, [(px - s * 0.2, py - s * 0.12), (px + s * 0.16, py - s * 0.14), (px + s * 0.02, py + s * 0.2)])
    fill(ctx, c)


@icon('close')
def _close(ctx, cx, cy, s, c):
    for d in (1, -1):
        ctx.move_to(cx - s * 0.3, cy - d * s * 0.3)
        ctx.line_to(cx + s * 0.3, cy + d * s * 0.3)
        stroke(ctx, c, s * 0.16)


@icon('globe')
def _globe(ctx, cx, cy, s, c):
    ellipse(ctx, cx, cy, s * 0.44, s * 0.44)
    stroke(ctx, c, s * 0.08)
    ellipse(ctx, cx, cy, s * 0.2, s * 0.44)
    stroke(ctx, c, s * 0.06)
    for dy in (-0.2, 0, 0.2):
        half = math.sqrt(max(0.0, 0.44 ** 2 - dy ** 2))
        ctx.move_to(cx - s * half, cy + s * dy)
        ctx.line_to(cx + s * half, cy + s * dy)
        stroke(ctx, c, s * 0.05)


@icon('bulb')
def _bulb(ctx, cx, cy, s, c):
    ellipse(ctx, cx, cy - s * 0.1, s * 0.32, s * 0.32)
    fill(ctx, '#ffe23d', '#c99a00', s * 0.04)
    rounded_rect(ctx, cx - s * 0.15, cy + s * 0.2, s * 0.3, s * 0.2, s * 0.05)
    fill(ctx, '#9aa4b0', '#5d6670', s * 0.03)
    ellipse(ctx, cx - s * 0.1, cy - s * 0.2, s * 0.08, s * 0.12, 30)
    fill(ctx, (255, 255, 255, 190))


@icon('heart')
def _heart(ctx, cx, cy, s, c):
    heart(ctx, cx, cy, s * 0.42, up=-1)
    fill(ctx, c)


@icon('star')
def _star(ctx, cx, cy, s, c):
    star(ctx, cx, cy, s * 0.48, s * 0.2, 5, -90)
    fill(ctx, c)


@icon('check')
def _check(ctx, cx, cy, s, c):
    ctx.move_to(cx - s * 0.35, cy)
    ctx.line_to(cx - s * 0.08, cy + s * 0.28)
    ctx.line_to(cx + s * 0.38, cy - s * 0.3)
    stroke(ctx, c, s * 0.16)


@icon('scroll_up')
def _scroll_up(ctx, cx, cy, s, c):
    polygon(ctx, [(cx - s * 0.45, cy + s * 0.25), (cx, cy - s * 0.3), (cx + s * 0.45, cy + s * 0.25)])
    fill(ctx, c)


@icon('scroll_down')
def _scroll_down(ctx, cx, cy, s, c):
    polygon(ctx, [(cx - s * 0.45, cy - s * 0.25), (cx, cy + s * 0.3), (cx + s * 0.45, cy - s * 0.25)])
    fill(ctx, c)


@kind('icon_only')
def icon_only(art, icon='star', colour='#ffffff', size=0.8, **_):
    art.pixel_space()
    draw_icon(art.ctx, icon, art.w / 2.0, art.h / 2.0, min(art.w, art.h) * size, colour)
