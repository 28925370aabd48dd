"""Contact sheets: every generated picture, fitted into a cell over a checkerboard, with its name."""
import math
import os

import cairo

from .core import fill, rounded_rect
from .text import draw_text

CELL_W, CELL_H, PIC_H, COLS, ROWS = 170, 160, 118, 12, 10


def _checker(ctx, x, y, w, h):
    ctx.rectangle(x, y, w, h)
    fill(ctx, '#e8e8e8')
    for i in range(0, int(w), 10):
        for j in range(0, int(h), 10):
            if (i // 10 + j // 10) % 2:
                ctx.rectangle(x + i, y + j, min(10, w - i), min(10, h - j))
                fill(ctx, '#cfcfcf')


def _cell(ctx, x, y, path, name):
    _checker(ctx, x + 5, y + 5, CELL_W - 10, PIC_H)
    try:
        img = cairo.ImageSurface.create_from_png(path)
    except Exception:  # a picture that cannot be read shows as a red cell
        rounded_rect(ctx, x + 5, y + 5, CELL_W - 10, PIC_H, 4)
        fill(ctx, '#ff4040')
        img = None
    if img is not None:
        iw, ih = img.get_width(), img.get_height()
        s = min((CELL_W - 10) / float(iw), PIC_H / float(ih), 1.0)
        ctx.save()
        ctx.translate(x + 5 + (CELL_W - 10 - iw * s) / 2, y + 5 + (PIC_H - ih * s) / 2)
        ctx.scale(s, s)
        ctx.set_source_surface(img, 0, 0)
        ctx.paint()
        ctx.restore()
        label = '%s  %dx%d' % (name, iw, ih)
    else:
        label = name
    draw_text(ctx, label, x + CELL_W / 2, y + PIC_H + 22, 11, '#202020', font='Sans', max_width=CELL_W - 6)


def write_sheets(names, asset_dir, out_prefix):
    """Write out_prefix-1.png, -2.png, ... covering every name; returns the files written."""
    per_page = COLS * ROWS
    pages = max(1, int(math.ceil(len(names) / float(per_page))))
    written = []
    for p in range(pages):
        chunk = names[p * per_page:(p + 1) * per_page]
        rows = int(math.ceil(len(chunk) / float(COLS)))
        surf = cairo.ImageSurface(cairo.FORMAT_RGB24, COLS * CELL_W, max(1, rows) * CELL_H)
        ctx = cairo.Context(surf)
        ctx.rectangle(0, 0, COLS * CELL_W, rows * CELL_H)
        fill(ctx, '#ffffff')
        for i, name in enumerate(chunk):
            _cell(ctx, (i % COLS) * CELL_W, (i // COLS) * CELL_H, os.path.join(asset_dir, name), name)
        path = '%s-%d.png' % (out_prefix, p + 1)
        surf.write_to_png(path)
        written.append(path)
    return written
