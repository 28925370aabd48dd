"""The game's title logo, one picture per title language."""
from ..core import fill, polygon, shade, star, ellipse
from ..text import draw_text
from . import kind

FONTS = {'ar': 'Noto Sans Arabic Bold', 'hi': 'Noto Sans Devanagari Bold', 'ja': 'Noto Sans CJK JP Bold',
         'ko': 'Noto Sans CJK KR Bold', 'zh': 'Noto Sans CJK SC Bold'}


@kind('title')
def title(art, text='Tiara Dash', sub='', lang='en', **_):
    """A crown over the title in pink letters with a white and plum outline."""
    art.pixel_space()
    ctx, w, h = art.ctx, art.w, art.h
    cx = w / 2
    s = h * 0.16
    polygon(ctx, [(cx - s * 1.4, s * 1.3), (cx - s * 1.4, s * 0.3), (cx - s * 0.7, s * 0.8), (cx, 4),
                  (cx + s * 0.7, s * 0.8), (cx + s * 1.4, s * 0.3), (cx + s * 1.4, s * 1.3)])
    fill(ctx, '#ffd84a', '#b08a00', 3)
    for dx in (-0.7, 0, 0.7):
        ellipse(ctx, cx + dx * s, s * 1.0, s * 0.15, s * 0.15)
        fill(ctx, '#ff4f9a')
    font = FONTS.get(lang, 'Sans Bold')
    main_y = h * (0.52 if sub else 0.6)
    size = draw_text(ctx, text, cx + 4, main_y + 5, h * 0.36, '#6a0048', font=font, max_width=w * 0.94)
    draw_text(ctx, text, cx, main_y, size, '#ff4fa8', font=font, outline='#ffffff',
              outline_width=size / 6, max_width=w * 0.94)
    if sub:
        draw_text(ctx, sub, cx, h * 0.84, h * 0.16, '#a10072', font=font, outline='#ffffff', max_width=w * 0.8)
    for x, y in ((w * 0.06, h * 0.3), (w * 0.94, h * 0.35), (w * 0.1, h * 0.85), (w * 0.9, h * 0.88)):
        star(ctx, x, y, h * 0.06, h * 0.025, 4, 0)
        fill(ctx, '#fff27a', shade('#fff27a', 0.6), 1.5)
