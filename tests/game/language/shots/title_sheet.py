"""Contact sheets of the title shots: the title's area of each language, labelled with its index
and code, 20 languages a sheet (titles_1.png ... titles_3.png)."""
import sys

import cairo

CODES = ("ad af ar be bg bn bs ca cs da de el em en eo es et fa fi fr he hi hr hu id it ja ka kn ko "
         "lt lv mk mr nl no pa pl pt px ro ru sk sl sq sr sv ta te th tr uk ur vi zh").split()
COLS, SCALE = 4, 0.5
CROP_X, CROP_Y, CROP_W, CROP_H = 360, 50, 660, 250  # around the title at (708, 584)


def sheet(out_dir, first, last, name):
    ids = list(range(first, last))
    rows = (len(ids) + COLS - 1) // COLS
    cell_h = CROP_H * SCALE + 18
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, int(COLS * CROP_W * SCALE), int(rows * cell_h))
    ctx = cairo.Context(surface)
    ctx.set_source_rgb(1, 1, 1)
    ctx.paint()
    for k, i in enumerate(ids):
        shot = cairo.ImageSurface.create_from_png('%s/title_%02d.png' % (out_dir, i))
        x, y = (k % COLS) * CROP_W * SCALE, (k // COLS) * cell_h
        ctx.save()
        ctx.translate(x, y + 18)
        ctx.scale(SCALE, SCALE)
        ctx.rectangle(0, 0, CROP_W, CROP_H)
        ctx.clip()
        ctx.set_source_surface(shot, -CROP_X, -CROP_Y)
        ctx.paint()
        ctx.restore()
        ctx.set_source_rgb(0, 0, 0)
        ctx.set_font_size(14)
        ctx.move_to(x + 4, y + 14)
        ctx.show_text('%d %s' % (i, CODES[i]))
    surface.write_to_png('%s/%s' % (out_dir, name))


if __name__ == '__main__':
    for n, first in enumerate(range(0, 55, 20), start=1):
        sheet(sys.argv[1], first, min(first + 20, 55), 'titles_%d.png' % n)
