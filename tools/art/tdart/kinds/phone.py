"""The phone overlay: body with a see-through screen, its rim, chat page, bubbles and avatar."""
from ..core import ellipse, fill, heart, rounded_rect, rgrad, shade, star, stroke, vgrad
from . import kind

# screen rectangle in phone-picture pixels (320 x 680 picture centred on (804, 380))
SCREEN = (24, 70, 272, 455)


@kind('phone_body')
def phone_body(art, colour='#ff6fb5', **_):
    """Opaque phone body; the screen is fully transparent so the mask cuts only the body."""
    art.pixel_space()
    ctx, w, h = art.ctx, art.w, art.h
    rounded_rect(ctx, 2, 2, w - 4, h - 4, 46)
    x, y, sw, sh = SCREEN
    rounded_rect(ctx, x, y, sw, sh, 14)
    ctx.set_fill_rule(1)
    fill(ctx, vgrad(0, h, [(0, shade(colour, 1.25)), (1, shade(colour, 0.8))]))
    ctx.set_fill_rule(0)
    rounded_rect(ctx, w / 2 - 40, 28, 80, 12, 6)
    fill(ctx, shade(colour, 0.6))
    ellipse(ctx, w / 2 + 60, 34, 7, 7)
    fill(ctx, '#333344')
    for k in range(5):
        star(ctx, 26 + k * 66, h - 26, 6, 2.5, 5, -90)
        fill(ctx, (255, 255, 255, 170))


@kind('phone_frame')
def phone_frame(art, colour='#ffd84a', **_):
    """A glittering rim around the phone body and its screen edge."""
    art.pixel_space()
    ctx, w, h = art.ctx, art.w, art.h
    rounded_rect(ctx, 8, 8, w - 16, h - 16, 50)
    stroke(ctx, shade(colour, 0.7), 9)
    rounded_rect(ctx, 8, 8, w - 16, h - 16, 50)
    stroke(ctx, colour, 5)
    dx, dy = (w - 320) / 2.0, (h - 680) / 2.0
    x, y, sw, sh = SCREEN
    rounded_rect(ctx, x + dx - 3, y + dy - 3, sw + 6, sh + 6, 16)
    stroke(ctx, '#ffffff', 4)


@kind('phone_page')
def phone_page(art, **_):
    art.pixel_space()
    ctx, w, h = art.ctx, art.w, art.h
    rounded_rect(ctx, 0, 0, w, h, 12)
    fill(ctx, vgrad(0, h, [(0, '#fff5fb'), (1, '#ffe0f0')]))
    for k in range(12):
        heart(ctx, 20 + (k * 53) % (w - 30), 30 + (k * 97) % (h - 40), 7, up=-1)
        fill(ctx, (255, 150, 200, 70))
    rounded_rect(ctx, 0, 0, w, 46, 12)
    fill(ctx, '#ff8cc6')


@kind('chat_bubble')
def chat_bubble(art, colour='#e9ffd9', **_):
    art.pixel_space()
    ctx, w, h = art.ctx, art.w, art.h
    rounded_rect(ctx, 14, 3, w - 18, h - 6, min(22, h / 2.5))
    fill(ctx, vgrad(0, h, [(0, '#ffffff'), (1, colour)]), '#7fbf5a', 3)
    ctx.move_to(16, h - 26)
    ctx.line_to(2, h - 6)
    ctx.line_to(30, h - 12)
    fill(ctx, colour, '#7fbf5a', 3)


@kind('avatar')
def avatar(art, **_):
    """The sender's picture: a prince's crown on a round badge."""
    art.pixel_space()
    ctx, w, h = art.ctx, art.w, art.h
    r = min(w, h) / 2 - 3
    ellipse(ctx, w / 2, h / 2, r, r)
    fill(ctx, rgrad(w / 2, h / 3, 2, r, [(0, '#bfe6ff'), (1, '#4f9ee8')]), '#ffffff', 4)
    ellipse(ctx, w / 2, h * 0.45, r * 0.36, r * 0.38)
    fill(ctx, '#ffdcc6', '#c98a72', 2)
    ctx.arc(w / 2, h * 0.95, r * 0.6, 3.5, 5.9)
    fill(ctx, '#2f4f9e')
    ctx.move_to(w / 2 - r * 0.36, h * 0.3)
    ctx.line_to(w / 2 - r * 0.36, h * 0.18)
    ctx.line_to(w / 2 - r * 0.15, h * 0.26)
    ctx.line_to(w / 2, h * 0.14)
    ctx.line_to(w / 2 + r * 0.15, h * 0.26)
    ctx.line_to(w / 2 + r * 0.36, h * 0.18)
    ctx.line_to(w / 2 + r * 0.36, h * 0.3)
    ctx.close_path()
    fill(ctx, '#ffd84a', '#b08a00', 2)


@kind('phone_button')
def phone_button(art, selected=False, **_):
    art.pixel_space()
    ctx, w, h = art.ctx, art.w, art.h
    r = min(w, h) / 2 - 3
    if selected:
        ellipse(ctx, w / 2, h / 2, r, r)
        fill(ctx, rgrad(w / 2, h / 2, r * 0.5, r, [(0, (255, 255, 160, 0)), (0.7, (255, 240, 120, 220)),
                                                   (1, (255, 240, 120, 0))]))
        return
    ellipse(ctx, w / 2, h / 2, r, r)
    fill(ctx, rgrad(w / 2, h / 3, 2, r, [(0, '#ffffff'), (1, '#d0d8e0')]), '#8a96a4', 3)
    rounded_rect(ctx, w / 2 - r * 0.35, h / 2 - r * 0.35, r * 0.7, r * 0.7, r * 0.15)
    stroke(ctx, '#8a96a4', 3)
