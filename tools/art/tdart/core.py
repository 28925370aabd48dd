"""Canvas, placement in design space, colours and basic shapes shared by every drawing kind."""
import math

import cairo


def rgb(c, a=None):
    """Colour from '#rrggbb', '#rrggbbaa' or a tuple of 0-255 ints; returns floats 0-1."""
    if isinstance(c, str):
        c = c.lstrip('#')
        vals = [int(c[i:i + 2], 16) for i in range(0, len(c), 2)]
    else:
        vals = list(c)
    if len(vals) == 3:
        vals.append(255 if a is None else a)
    elif a is not None:
        vals[3] = a
    return tuple(v / 255.0 for v in vals)


def mix(c1, c2, t):
    a, b = rgb(c1), rgb(c2)
    return tuple(int(round((x + (y - x) * t) * 255)) for x, y in zip(a, b))


def shade(c, f):
    """Darker (f < 1) or lighter (f > 1) version of a colour."""
    r, g, b, a = rgb(c)
    if f < 1:
        return tuple(int(v * f * 255) for v in (r, g, b)) + (int(a * 255),)
    return tuple(int((v + (1 - v) * (f - 1)) * 255) for v in (r, g, b)) + (int(a * 255),)


class Art:
    """One image being drawn: a cairo surface of the image's pixel size."""

    def __init__(self, w, h):
        self.w, self.h = int(w), int(h)
        self.surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, self.w, self.h)
        self.ctx = cairo.Context(self.surface)
        self.ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        self.ctx.set_line_cap(cairo.LINE_CAP_ROUND)

    def pixel_space(self):
        """Drawing units = image pixels, origin top-left, y down."""
        self.ctx.identity_matrix()

    def local(self):
        """Drawing units = image pixels, origin bottom-left, y up (as the engine reads sprites)."""
        self.ctx.set_matrix(cairo.Matrix(1, 0, 0, -1, 0, self.h))

    def place(self, pos, anchor=(0.5, 0.5), scale=(1, 1), rotation=0.0, parent=None):
        """Drawing units = the coordinates of the sprite's parent (y up).

        The image is the sprite placed at `pos` with `anchor`, `scale` and `rotation` (degrees,
        clockwise as the engine turns nodes). `parent` maps the drawing's model coordinates into
        the parent's, so one model can feed sprites that live in different layers."""
        m = sprite_matrix(self.w, self.h, pos, anchor, scale, rotation)
        if parent is not None:
            m = cairo.Matrix(*parent).multiply(m)   # model -> parent, then parent -> image
        self.ctx.set_matrix(m)

    def save_png(self, path):
        self.surface.write_to_png(path)


def sprite_matrix(w, h, pos, anchor=(0.5, 0.5), scale=(1, 1), rotation=0.0):
    """Matrix mapping parent coordinates (y up) to image pixels (y down) for a placed sprite."""
    if not isinstance(scale, (tuple, list)):
        scale = (scale, scale)
    img_to_parent = cairo.Matrix(1, 0, 0, -1, 0, h)          # image px -> sprite local (y up)
    img_to_parent = img_to_parent.multiply(cairo.Matrix(x0=-anchor[0] * w, y0=-anchor[1] * h))
    img_to_parent = img_to_parent.multiply(cairo.Matrix(xx=scale[0], yy=scale[1]))
    r = math.radians(-rotation)                                 # clockwise in a y-up frame
    img_to_parent = img_to_parent.multiply(
        cairo.Matrix(math.cos(r), math.sin(r), -math.sin(r), math.cos(r), 0, 0))
    img_to_parent = img_to_parent.multiply(cairo.Matrix(x0=pos[0], y0=pos[1]))
    img_to_parent.invert()
    return img_to_parent


def layer_matrix(pos, scale=1.0, rotation=0.0, size=(1024, 768)):
    """Matrix (as a tuple) mapping a full-frame layer's own coordinates into its parent's.

    Layers turn and scale about their centre and are placed by their lower-left corner."""
    cx, cy = size[0] / 2.0, size[1] / 2.0
    m = cairo.Matrix(x0=-cx, y0=-cy)
    m = m.multiply(cairo.Matrix(xx=scale, yy=scale))
    r = math.radians(-rotation)
    m = m.multiply(cairo.Matrix(math.cos(r), math.sin(r), -math.sin(r), math.cos(r), 0, 0))
    m = m.multiply(cairo.Matrix(x0=cx + pos[0], y0=cy + pos[1]))
    return tuple(m)


def translate_matrix(dx, dy):
    return tuple(cairo.Matrix(x0=dx, y0=dy))


def compose(*ms):
    """Apply matrices left to right: compose(a, b) maps through a first, then b."""
    out = cairo.Matrix()
    for m in ms:
        out = out.multiply(cairo.Matrix(*m))
    return tuple(out)


def apply(m, p):
    return cairo.Matrix(*m).transform_point(*p)


# ----------------------------------------------------------------------------- paths

def rounded_rect(ctx, x, y, w, h, r):
    r = max(0.0, min(r, w / 2.0, h / 2.0))
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    ctx.close_path()


def ellipse(ctx, cx, cy, rx, ry, angle=0.0):
    """Ellipse path; `angle` in degrees counter-clockwise in the current (y-up) frame."""
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(math.radians(angle))
    ctx.scale(max(rx, 0.01), max(ry, 0.01))
    ctx.new_sub_path()
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()


def polygon(ctx, pts):
    ctx.move_to(*pts[0])
    for p in pts[1:]:
        ctx.line_to(*p)
    ctx.close_path()


def star(ctx, cx, cy, r_out, r_in, points=5, angle=90.0):
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(angle + i * 180.0 / points)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    polygon(ctx, pts)


def heart(ctx, cx, cy, s, up=1):
    """Heart of width about 2s; `up` = 1 in a y-up frame, -1 in pixel space."""
    ctx.move_to(cx, cy - up * s * 0.9)
    ctx.curve_to(cx - s * 1.4, cy - up * s * 0.1, cx - s * 0.8, cy + up * s * 1.0, cx, cy + up * s * 0.45)
    ctx.curve_to(cx + s * 0.8, cy + up * s * 1.0, cx + s * 1.4, cy - up * s * 0.1, cx, cy - up * s * 0.9)
    ctx.close_path()


def smooth_closed(ctx, pts):
    """Closed Catmull-Rom spline through the points."""
    n = len(pts)
    ctx.move_to(*pts[0])
    for i in range(n):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[(i + 1) % n], pts[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6.0, p1[1] + (p2[1] - p0[1]) / 6.0)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6.0, p2[1] - (p3[1] - p1[1]) / 6.0)
        ctx.curve_to(c1[0], c1[1], c2[0], c2[1], p2[0], p2[1])
    ctx.close_path()


def smooth_open(ctx, pts):
    n = len(pts)
    ctx.move_to(*pts[0])
    for i in range(n - 1):
        p0 = pts[max(i - 1, 0)]
        p1, p2 = pts[i], pts[i + 1]
        p3 = pts[min(i + 2, n - 1)]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6.0, p1[1] + (p2[1] - p0[1]) / 6.0)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6.0, p2[1] - (p3[1] - p1[1]) / 6.0)
        ctx.curve_to(c1[0], c1[1], c2[0], c2[1], p2[0], p2[1])


# ----------------------------------------------------------------------------- paint

def fill(ctx, colour, outline=None, width=3.0, preserve=False):
    """Fill the current path; colour may be a colour or a cairo pattern. Optional outline."""
    if isinstance(colour, cairo.Pattern):
        ctx.set_source(colour)
    else:
        ctx.set_source_rgba(*rgb(colour))
    if outline is not None:
        ctx.fill_preserve()
        ctx.set_source_rgba(*rgb(outline))
        ctx.set_line_width(width)
        ctx.stroke_preserve() if preserve else ctx.stroke()
    else:
        ctx.fill_preserve() if preserve else ctx.fill()


def stroke(ctx, colour, width=3.0):
    ctx.set_source_rgba(*rgb(colour))
    ctx.set_line_width(width)
    ctx.stroke()


def vgrad(y0, y1, stops):
    """Linear gradient between two heights; stops = [(t, colour), ...]."""
    g = cairo.LinearGradient(0, y0, 0, y1)
    for t, c in stops:
        g.add_color_stop_rgba(t, *rgb(c))
    return g


def hgrad(x0, x1, stops):
    g = cairo.LinearGradient(x0, 0, x1, 0)
    for t, c in stops:
        g.add_color_stop_rgba(t, *rgb(c))
    return g


def rgrad(cx, cy, r0, r1, stops):
    g = cairo.RadialGradient(cx, cy, r0, cx, cy, r1)
    for t, c in stops:
        g.add_color_stop_rgba(t, *rgb(c))
    return g


def glossy(ctx, x, y, w, h, colour, radius=None, outline=None):
    """A rounded, shaded button face in pixel space."""
    r = h / 2.0 if radius is None else radius
    rounded_rect(ctx, x, y, w, h, r)
    fill(ctx, vgrad(y, y + h, [(0, shade(colour, 1.35)), (1, shade(colour, 0.8))]),
         outline or shade(colour, 0.55), max(2.0, h / 25.0))
    rounded_rect(ctx, x + w * 0.08, y + h * 0.07, w * 0.84, h * 0.4, r * 0.8)
    fill(ctx, (255, 255, 255, 80))


def with_alpha(c, a):
    """The colour c with alpha a (0-255), as a 0-255 tuple."""
    r, g, b, _ = rgb(c)
    return (int(r * 255), int(g * 255), int(b * 255), a)
