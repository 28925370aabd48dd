"""Category buttons of the salon panels and the particle textures."""
import math

from ..core import ellipse, fill, heart, polygon, rgrad, rounded_rect, shade, star, stroke, vgrad, smooth_open
from . import kind
from .icons import draw_icon


def _card(ctx, w, h, colour, chosen):
    rounded_rect(ctx, 5, 5, w - 10, h - 10, 22)
    top = shade(colour, 1.45) if not chosen else shade(colour, 1.1)
    fill(ctx, vgrad(0, h, [(0, top), (1, shade(colour, 0.95 if not chosen else 0.75))]),
         '#ffffff' if not chosen else '#fff27a', 6 if chosen else 4)


def _mini(ctx, what, cx, cy, s, colour):
    """Small pictures of each category for the tool and category buttons (pixel space)."""
    if what == 'hair':
        ellipse(ctx, cx, cy - s * 0.05, s * 0.42, s * 0.45)
        fill(ctx, colour, shade(colour, 0.6), 3)
        ellipse(ctx, cx, cy + s * 0.1, s * 0.26, s * 0.3)
        fill(ctx, '#ffdcc6', '#c98a72', 2)
        ellipse(ctx, cx, cy - s * 0.2, s * 0.3, s * 0.13)
        fill(ctx, colour)
    elif what == 'eyeball':
        ellipse(ctx, cx, cy, s * 0.45, s * 0.28)
        fill(ctx, '#ffffff', '#5a3020', 3)
        ellipse(ctx, cx, cy, s * 0.2, s * 0.2)
        fill(ctx, colour)
        ellipse(ctx, cx, cy, s * 0.08, s * 0.08)
        fill(ctx, '#111111')
    elif what == 'blush':
        # A compact: the powder in a dark case, so the swatch stands out on a pink button.
        ellipse(ctx, cx, cy, s * 0.44, s * 0.44)
        fill(ctx, '#4a3040', '#2a1820', 2)
        ellipse(ctx, cx, cy, s * 0.34, s * 0.34)
        fill(ctx, rgrad(cx - s * 0.1, cy - s * 0.1, 0, s * 0.36, [(0, shade(colour, 1.15)), (1, colour)]))
        ctx.move_to(cx + s * 0.42, cy + s * 0.42)
        ctx.line_to(cx + s * 0.1, cy + s * 0.1)
        stroke(ctx, '#b98b5a', s * 0.1)
        ellipse(ctx, cx + s * 0.06, cy + s * 0.06, s * 0.1, s * 0.13, 40)
        fill(ctx, '#fff0f6', shade(colour, 0.6), 1.5)
    elif what == 'eyeliner':
        ctx.move_to(cx - s * 0.4, cy + s * 0.4)
        ctx.line_to(cx + s * 0.3, cy - s * 0.3)
        stroke(ctx, colour, s * 0.16)
        polygon(ctx, [(cx + s * 0.24, cy - s * 0.36), (cx + s * 0.42, cy - s * 0.44), (cx + s * 0.36, cy - s * 0.24)])
        fill(ctx, '#ffdcb0')
    elif what == 'eyeshadow':
        rounded_rect(ctx, cx - s * 0.45, cy - s * 0.3, s * 0.9, s * 0.6, s * 0.1)
        fill(ctx, '#333344')
        for k, c in enumerate((colour, '#4fb0ff', '#ffb02e', '#ff6fb5')):
            ellipse(ctx, cx - s * 0.3 + k * s * 0.2, cy, s * 0.09, s * 0.09)
            fill(ctx, c)
    elif what == 'lips':
        rounded_rect(ctx, cx - s * 0.16, cy, s * 0.32, s * 0.42, 4)
        fill(ctx, '#ffd84a', '#a07a00', 2)
        polygon(ctx, [(cx - s * 0.13, cy), (cx - s * 0.13, cy - s * 0.3), (cx + s * 0.13, cy - s * 0.45), (cx + s * 0.13, cy)])
        fill(ctx, colour, shade(colour, 0.6), 2)
    elif what == 'dress':
        for sx in (-1, 1):
            ellipse(ctx, cx + sx * s * 0.2, cy - s * 0.33, s * 0.13, s * 0.1)
            fill(ctx, colour, shade(colour, 0.6), 2)
        polygon(ctx, [(cx - s * 0.16, cy - s * 0.42), (cx + s * 0.16, cy - s * 0.42), (cx + s * 0.13, cy - s * 0.05),
                      (cx - s * 0.13, cy - s * 0.05)])
        fill(ctx, colour, shade(colour, 0.6), 2.5)
        ctx.move_to(cx - s * 0.14, cy - s * 0.06)
        ctx.curve_to(cx - s * 0.3, cy + s * 0.15, cx - s * 0.42, cy + s * 0.35, cx - s * 0.44, cy + s * 0.45)
        ctx.curve_to(cx - s * 0.15, cy + s * 0.38, cx + s * 0.15, cy + s * 0.38, cx + s * 0.44, cy + s * 0.45)
        ctx.curve_to(cx + s * 0.42, cy + s * 0.35, cx + s * 0.3, cy + s * 0.15, cx + s * 0.14, cy - s * 0.06)
        ctx.close_path()
        fill(ctx, colour, shade(colour, 0.6), 2.5)
        rounded_rect(ctx, cx - s * 0.15, cy - s * 0.1, s * 0.3, s * 0.07, 2)
        fill(ctx, '#ffd84a' if colour == '#ffffff' else '#ffffff')
    elif what == 'hairband':
        ctx.arc(cx, cy + s * 0.2, s * 0.38, math.pi, 2 * math.pi)
        stroke(ctx, colour, s * 0.1)
        star(ctx, cx, cy - s * 0.25, s * 0.2, s * 0.08, 5, -90)
        fill(ctx, '#ffd84a', '#a07a00', 2)
    elif what == 'purse':
        ctx.arc(cx, cy - s * 0.05, s * 0.2, math.pi, 2 * math.pi)
        stroke(ctx, shade(colour, 0.5), s * 0.07)
        rounded_rect(ctx, cx - s * 0.38, cy - s * 0.05, s * 0.76, s * 0.45, s * 0.1)
        fill(ctx, colour, shade(colour, 0.5), 3)
    elif what == 'sandals':
        for dx in (-0.2, 0.22):
            ellipse(ctx, cx + dx * s, cy + s * 0.15, s * 0.16, s * 0.32)
            fill(ctx, shade(colour, 0.85), shade(colour, 0.5), 2)
            smooth_open(ctx, [(cx + dx * s - s * 0.14, cy), (cx + dx * s, cy + s * 0.1), (cx + dx * s + s * 0.14, cy)])
            stroke(ctx, colour, s * 0.07)


CATEGORY_COLOURS = {'dress': '#ff5fa8', 'hair': '#f4c542', 'hairband': '#7f5af0', 'purse': '#3ab0ff',
                    'sandals': '#2ec4a0'}


@kind('makeup_icon')
def makeup_icon(art, tool='hair', colour='#ff5fa8', **_):
    art.pixel_space()
    ctx, w, h = art.ctx, art.w, art.h
    _card(ctx, w, h, '#ff8cc6', False)
    _mini(ctx, tool, w / 2, h / 2, min(w, h) * 0.8, colour)


@kind('dressup_button')
def dressup_button(art, category='dress', chosen=False, **_):
    art.pixel_space()
    ctx, w, h = art.ctx, art.w, art.h
    colour = CATEGORY_COLOURS[category]
    _card(ctx, w, h, colour, chosen)
    _mini(ctx, category, w / 2, h / 2, min(w, h) * 0.75, colour if not chosen else '#ffffff')
    if chosen:
        star(ctx, w - 20, 20, 12, 5, 5, -90)
        fill(ctx, '#fff27a', '#a07a00', 1.5)


@kind('particle_texture')
def particle_texture(art, shape='star', **_):
    """White textures: the emitters tint them."""
    art.pixel_space()
    ctx, w, h = art.ctx, art.w, art.h
    c = w / 2
    if shape == 'star':
        star(ctx, c, c, c - 1, c * 0.4, 5, -90)
        fill(ctx, rgrad(c, c, 1, c, [(0, '#ffffff'), (1, (255, 255, 255, 160))]))
    elif shape == 'drop':
        ellipse(ctx, c, c, c * 0.45, c * 0.8)
        fill(ctx, rgrad(c, c, 1, c, [(0, '#ffffff'), (1, (255, 255, 255, 0))]))
    elif shape == 'heart':
        heart(ctx, c, c, c * 0.7, up=-1)
        fill(ctx, '#ffffff')
    else:
        ellipse(ctx, c, c, c - 1, c - 1)
        soft = 0.0 if shape == 'puff' else 0.5
        fill(ctx, rgrad(c, c, 0, c, [(0, '#ffffff'), (soft, (255, 255, 255, 200)), (1, (255, 255, 255, 0))]))
