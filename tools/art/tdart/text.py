"""Text drawn with Pango, so every script is shaped (Arabic joined, Devanagari, CJK)."""
import gi

gi.require_version('Pango', '1.0')
gi.require_version('PangoCairo', '1.0')
from gi.repository import Pango, PangoCairo  # noqa: E402

from .core import rgb  # noqa: E402


def layout(ctx, text, size, font='Sans Bold', width=None):
    lay = PangoCairo.create_layout(ctx)
    desc = Pango.FontDescription.from_string(font)
    desc.set_absolute_size(size * Pango.SCALE)
    lay.set_font_description(desc)
    lay.set_alignment(Pango.Alignment.CENTER)
    if width:
        lay.set_width(int(width * Pango.SCALE))
        lay.set_wrap(Pango.WrapMode.WORD_CHAR)
    lay.set_text(text, -1)
    return lay


def text_size(ctx, text, size, font='Sans Bold'):
    ink, logical = layout(ctx, text, size, font).get_pixel_extents()
    return logical.width, logical.height


def draw_text(ctx, text, cx, cy, size, colour='#ffffff', font='Sans Bold', outline=None,
              outline_width=None, max_width=None, flip=False):
    """Centre a line of text on (cx, cy). In a y-up frame pass flip=True.

    The size shrinks until the text fits max_width."""
    if max_width:
        w, _ = text_size(ctx, text, size, font)
        while w > max_width and size > 6:
            size *= 0.92
            w, _ = text_size(ctx, text, size, font)
    lay = layout(ctx, text, size, font)
    ink, logical = lay.get_pixel_extents()
    ctx.save()
    ctx.translate(cx, cy)
    if flip:
        ctx.scale(1, -1)
    ctx.move_to(-logical.width / 2.0 - logical.x, -logical.height / 2.0 - logical.y)
    PangoCairo.layout_path(ctx, lay)
    if outline is not None:
        ctx.set_source_rgba(*rgb(outline))
        ctx.set_line_width(outline_width or max(2.0, size / 8.0))
        ctx.stroke_preserve()
    ctx.set_source_rgba(*rgb(colour))
    ctx.fill()
    ctx.restore()
    return size
