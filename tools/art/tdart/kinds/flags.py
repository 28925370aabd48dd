"""Simplified national flags, one per language of the language table (by language index)."""
import math

from ..core import ellipse, fill, polygon, rounded_rect, star, stroke
from . import kind

RED, WHITE, BLUE, GREEN, YELLOW, BLACK = '#d52b1e', '#ffffff', '#0033a0', '#009a44', '#fcd116', '#111111'
INDIA = ('india',)

# language index -> flag design; 12 and 39 are placeholders and stay plain
FLAGS = {
    0: ('andorra',),
    1: ('southafrica',),
    2: ('h', ['#ce1126', WHITE, BLACK], 'eagle'),           # Arabic: red-white-black with an emblem
    3: ('h2', ['#c8313e', '#c8313e', '#4aa657'], 'ornament'),  # Belarus
    4: ('h', [WHITE, '#00966e', '#d62612']),                # Bulgaria
    5: ('disc', '#006a4e', '#f42a41', 0.45),                # Bangladesh
    6: ('bosnia',),
    7: ('stripes', '#fcdd09', '#da121a', 9),                # Catalonia
    8: ('czech',),
    9: ('nordic', '#c8102e', WHITE),
    10: ('h', [BLACK, '#dd0000', '#ffce00']),
    11: ('greece',),
    12: ('globe',),                                         # placeholder column (English texts)
    13: ('uk',),
    14: ('esperanto',),
    15: ('h3', ['#aa151b', '#f1bf00', '#aa151b']),          # Spain (wide middle)
    16: ('h', ['#0072ce', BLACK, WHITE]),
    17: ('iran',),
    18: ('nordic', WHITE, '#003580'),
    19: ('v', ['#002395', WHITE, '#ed2939']),
    20: ('israel',),
    21: INDIA,
    22: ('h', ['#ff0000', WHITE, '#171796'], 'checker'),
    23: ('h', ['#ce2939', WHITE, '#477050']),
    24: ('h', ['#ff0000', WHITE]),
    25: ('v', ['#009246', WHITE, '#ce2b37']),
    26: ('disc', WHITE, '#bc002d', 0.5),
    27: ('georgia',),
    28: INDIA,
    29: ('korea',),
    30: ('h', ['#fdb913', '#006a44', '#c1272d']),
    31: ('h3', ['#9e3039', WHITE, '#9e3039'], None, 0.2),
    32: ('sun', '#d20000', '#ffe600'),
    33: INDIA,
    34: ('h', ['#ae1c28', WHITE, '#21468b']),
    35: ('nordic', '#ba0c2f', WHITE, '#00205b'),
    36: INDIA,
    37: ('h', [WHITE, '#dc143c']),
    38: ('v2', ['#006600', '#ff0000'], 0.4, 'disc'),
    39: ('globe',),                                         # placeholder column (English texts)
    40: ('v', ['#002b7f', '#fcd116', '#ce1126']),
    41: ('h', [WHITE, '#0039a6', '#d52b1e']),
    42: ('slovakia',),
    43: ('slovenia',),
    44: ('albania',),
    45: ('serbia',),
    46: ('nordic', '#006aa7', '#fecc00'),
    47: INDIA,
    48: INDIA,
    49: ('h3', ['#a51931', WHITE, '#2d2a4a', WHITE, '#a51931'], None, 0.16),
    50: ('crescent', '#e30a17'),
    51: ('h', ['#0057b7', '#ffd700']),
    52: ('pakistan',),
    53: ('vietnam',),
    54: ('china',),
}


def _h(ctx, w, h, cols, fracs=None):
    y = 0.0
    fracs = fracs or [1.0 / len(cols)] * len(cols)
    for c, f in zip(cols, fracs):
        ctx.rectangle(0, y, w, h * f + 1)
        fill(ctx, c)
        y += h * f


def _v(ctx, w, h, cols, fracs=None):
    x = 0.0
    fracs = fracs or [1.0 / len(cols)] * len(cols)
    for c, f in zip(cols, fracs):
        ctx.rectangle(x, 0, w * f + 1, h)
        fill(ctx, c)
        x += w * f


def _nordic(ctx, w, h, ground, cross, inner=None):
    ctx.rectangle(0, 0, w, h)
    fill(ctx, ground)
    t = h * 0.22
    ctx.rectangle(w * 0.3, 0, t, h)
    ctx.rectangle(0, h / 2 - t / 2, w, t)
    fill(ctx, cross)
    if inner:
        t2 = t * 0.5
        ctx.rectangle(w * 0.3 + t / 2 - t2 / 2, 0, t2, h)
        ctx.rectangle(0, h / 2 - t2 / 2, w, t2)
        fill(ctx, inner)


def _stars(ctx, pts, r, colour):
    for x, y in pts:
        star(ctx, x, y, r, r * 0.4, 5, -90)
        fill(ctx, colour)


def _uk(ctx, w, h):
    ctx.rectangle(0, 0, w, h)
    fill(ctx, '#012169')
    for a, b in (((0, 0), (w, h)), ((w, 0), (0, h))):
        ctx.move_to(*a)
        ctx.line_to(*b)
        stroke(ctx, WHITE, h * 0.2)
        ctx.move_to(*a)
        ctx.line_to(*b)
        stroke(ctx, '#c8102e', h * 0.07)
    ctx.rectangle(w / 2 - h * 0.17, 0, h * 0.34, h)
    ctx.rectangle(0, h / 2 - h * 0.17, w, h * 0.34)
    fill(ctx, WHITE)
    ctx.rectangle(w / 2 - h * 0.1, 0, h * 0.2, h)
    ctx.rectangle(0, h / 2 - h * 0.1, w, h * 0.2)
    fill(ctx, '#c8102e')


def _india(ctx, w, h):
    _h(ctx, w, h, ['#ff9933', WHITE, '#138808'])
    ellipse(ctx, w / 2, h / 2, h * 0.13, h * 0.13)
    stroke(ctx, '#000080', h * 0.03)
    for i in range(12):
        a = math.pi * i / 6
        ctx.move_to(w / 2, h / 2)
        ctx.line_to(w / 2 + h * 0.13 * math.cos(a), h / 2 + h * 0.13 * math.sin(a))
        stroke(ctx, '#000080', h * 0.012)


def _korea(ctx, w, h):
    ctx.rectangle(0, 0, w, h)
    fill(ctx, WHITE)
    r = h * 0.25
    ctx.arc(w / 2, h / 2, r, math.pi, 2 * math.pi)
    fill(ctx, '#cd2e3a')
    ctx.arc(w / 2, h / 2, r, 0, math.pi)
    fill(ctx, '#0047a0')
    for dx, dy in ((-1, -1), (1, 1), (1, -1), (-1, 1)):
        for k in range(3):
            x, y = w / 2 + dx * w * 0.33, h / 2 + dy * h * 0.3 + (k - 1) * h * 0.07
            ctx.rectangle(x - w * 0.07, y - h * 0.02, w * 0.14, h * 0.04)
            fill(ctx, BLACK)


def _special(ctx, name, w, h):
    if name == 'uk':
        _uk(ctx, w, h)
    elif name == 'india':
        _india(ctx, w, h)
    elif name == 'korea':
        _korea(ctx, w, h)
    elif name == 'southafrica':
        _h(ctx, w, h, ['#e03c31', '#001489'])
        polygon(ctx, [(0, -h * 0.05), (w * 0.45, h / 2), (0, h * 1.05)])
        fill(ctx, '#007749', WHITE, h * 0.1)
        polygon(ctx, [(0, h * 0.18), (w * 0.28, h / 2), (0, h * 0.82)])
        fill(ctx, BLACK, '#ffb81c', h * 0.06)
    elif name == 'bosnia':
        ctx.rectangle(0, 0, w, h)
        fill(ctx, '#002395')
        polygon(ctx, [(w * 0.28, 0), (w * 0.78, 0), (w * 0.78, h)])
        fill(ctx, '#fecb00')
        _stars(ctx, [(w * (0.2 + 0.1 * i), h * (0.08 + 0.19 * i)) for i in range(6)], h * 0.06, WHITE)
    elif name == 'czech':
        _h(ctx, w, h, [WHITE, '#d7141a'])
        polygon(ctx, [(0, 0), (w * 0.5, h / 2), (0, h)])
        fill(ctx, '#11457e')
    elif name == 'greece':
        _h(ctx, w, h, ['#0d5eaf', WHITE] * 4 + ['#0d5eaf'])
        ctx.rectangle(0, 0, w * 0.4, h * 5 / 9)
        fill(ctx, '#0d5eaf')
        ctx.rectangle(w * 0.16, 0, w * 0.08, h * 5 / 9)
        ctx.rectangle(0, h * 2 / 9, w * 0.4, h / 9)
        fill(ctx, WHITE)
    elif name == 'esperanto':
        ctx.rectangle(0, 0, w, h)
        fill(ctx, '#009900')
        ctx.rectangle(0, 0, w * 0.4, h / 2)
        fill(ctx, WHITE)
        _stars(ctx, [(w * 0.2, h * 0.25)], h * 0.18, '#009900')
    elif name == 'israel':
        ctx.rectangle(0, 0, w, h)
        fill(ctx, WHITE)
        ctx.rectangle(0, h * 0.1, w, h * 0.15)
        ctx.rectangle(0, h * 0.75, w, h * 0.15)
        fill(ctx, '#0038b8')
        for a in (90, -90):
            r = h * 0.2
            polygon(ctx, [(w / 2 + r * math.cos(math.radians(a + k * 120)), h / 2 + r * math.sin(math.radians(a + k * 120)))
                          for k in range(3)])
            stroke(ctx, '#0038b8', h * 0.04)
    elif name == 'georgia':
        ctx.rectangle(0, 0, w, h)
        fill(ctx, WHITE)
        ctx.rectangle(w / 2 - h * 0.1, 0, h * 0.2, h)
        ctx.rectangle(0, h / 2 - h * 0.1, w, h * 0.2)
        fill(ctx, '#ff0000')
        for x, y in ((w * 0.22, h * 0.22), (w * 0.78, h * 0.22), (w * 0.22, h * 0.78), (w * 0.78, h * 0.78)):
            ctx.rectangle(x - h * 0.03, y - h * 0.1, h * 0.06, h * 0.2)
            ctx.rectangle(x - h * 0.1, y - h * 0.03, h * 0.2, h * 0.06)
            fill(ctx, '#ff0000')
    elif name == 'albania':
        ctx.rectangle(0, 0, w, h)
        fill(ctx, '#e41e20')
        _double_eagle(ctx, w / 2, h / 2, h * 0.8, BLACK)
    elif name in _SPECIAL_MORE:
        _SPECIAL_MORE[name](ctx, w, h)
    elif name == 'pakistan':
        ctx.rectangle(0, 0, w, h)
        fill(ctx, '#01411c')
        ctx.rectangle(0, 0, w * 0.25, h)
        fill(ctx, WHITE)
        _crescent(ctx, w * 0.62, h / 2, h * 0.3, WHITE, '#01411c')
    elif name == 'vietnam':
        ctx.rectangle(0, 0, w, h)
        fill(ctx, '#da251d')
        _stars(ctx, [(w / 2, h / 2)], h * 0.32, '#ffff00')
    elif name == 'china':
        ctx.rectangle(0, 0, w, h)
        fill(ctx, '#de2910')
        _stars(ctx, [(w * 0.17, h * 0.27)], h * 0.16, '#ffde00')
        _stars(ctx, [(w * 0.33, h * 0.1), (w * 0.4, h * 0.22), (w * 0.4, h * 0.38), (w * 0.33, h * 0.5)],
               h * 0.05, '#ffde00')


def _double_eagle(ctx, cx, cy, size, colour):
    """A two-headed eagle seen from the front: body, spread wings, two heads turned outwards."""
    u = size / 2.0
    for side in (-1, 1):
        # wing: from the shoulder up and out, its lower edge cut into feathers
        pts = [(cx + side * u * 0.14, cy - u * 0.25), (cx + side * u * 0.6, cy - u * 0.55),
               (cx + side * u * 0.98, cy - u * 0.5)]
        for k in range(4):
            x = cx + side * u * (0.98 - k * 0.2)
            pts += [(x, cy - u * 0.15 + k * u * 0.12), (x - side * u * 0.1, cy - u * 0.25 + k * u * 0.12)]
        pts += [(cx + side * u * 0.15, cy + u * 0.25)]
        polygon(ctx, pts)
        fill(ctx, colour)
        # neck, round head and a beak pointing out
        polygon(ctx, [(cx - side * u * 0.02, cy - u * 0.3), (cx + side * u * 0.2, cy - u * 0.72),
                      (cx + side * u * 0.3, cy - u * 0.66), (cx + side * u * 0.12, cy - u * 0.25)])
        fill(ctx, colour)
        hx, hy = cx + side * u * 0.25, cy - u * 0.76
        ellipse(ctx, hx, hy, u * 0.11, u * 0.11)
        fill(ctx, colour)
        polygon(ctx, [(hx + side * u * 0.06, hy - u * 0.07), (hx + side * u * 0.26, hy + u * 0.02),
                      (hx + side * u * 0.06, hy + u * 0.06)])
        fill(ctx, colour)
    # body and tail
    polygon(ctx, [(cx - u * 0.16, cy - u * 0.3), (cx + u * 0.16, cy - u * 0.3), (cx + u * 0.14, cy + u * 0.35),
                  (cx + u * 0.3, cy + u * 0.75), (cx - u * 0.3, cy + u * 0.75), (cx - u * 0.14, cy + u * 0.35)])
    fill(ctx, colour)


def _shield_path(ctx, cx, top, sw, sh):
    """A heater shield, `sw` wide and `sh` high, its top edge at `top` (y down)."""
    ctx.move_to(cx - sw / 2, top)
    ctx.line_to(cx + sw / 2, top)
    ctx.line_to(cx + sw / 2, top + sh * 0.55)
    ctx.curve_to(cx + sw / 2, top + sh * 0.85, cx + sw * 0.1, top + sh * 0.95, cx, top + sh)
    ctx.curve_to(cx - sw * 0.1, top + sh * 0.95, cx - sw / 2, top + sh * 0.85, cx - sw / 2, top + sh * 0.55)
    ctx.close_path()


def _andorra(ctx, w, h):
    _v(ctx, w, h, ['#10069f', '#fedd00', '#d50032'], [8 / 27.0, 9 / 27.0, 10 / 27.0])
    cx, top, sw, sh = w * (8.5 / 18), h * 0.22, h * 0.42, h * 0.56
    _shield_path(ctx, cx, top, sw, sh)
    ctx.save()
    ctx.clip_preserve()
    fill(ctx, '#fedd00')
    # quarters: a red mitre field, the four pallets, the pallets again, two red cows
    ctx.rectangle(cx - sw / 2, top, sw / 2, sh * 0.45)
    fill(ctx, '#d50032')
    for k in range(4):
        ctx.rectangle(cx + sw * (0.06 + k * 0.11), top, sw * 0.05, sh * 0.45)
        ctx.rectangle(cx - sw * (0.45 - k * 0.11), top + sh * 0.45, sw * 0.05, sh * 0.55)
    fill(ctx, '#d50032')
    ellipse(ctx, cx + sw * 0.25, top + sh * 0.62, sw * 0.16, sh * 0.07)
    fill(ctx, '#d50032')
    ctx.restore()
    ctx.new_path()
    _shield_path(ctx, cx, top, sw, sh)
    stroke(ctx, '#c7a100', h * 0.03)


def _globe_flag(ctx, w, h):
    """No country: a white globe on light blue, for the columns that only repeat English."""
    ctx.rectangle(0, 0, w, h)
    fill(ctx, '#4b92db')
    r = h * 0.34
    cx, cy = w / 2, h / 2
    ellipse(ctx, cx, cy, r, r)
    stroke(ctx, WHITE, h * 0.05)
    for rx in (r * 0.45, 0.0):
        if rx:
            ellipse(ctx, cx, cy, rx, r)
        else:
            ctx.move_to(cx, cy - r)
            ctx.line_to(cx, cy + r)
        stroke(ctx, WHITE, h * 0.035)
    for dy in (-r * 0.5, 0, r * 0.5):
        half = math.sqrt(max(0.0, r * r - dy * dy))
        ctx.move_to(cx - half, cy + dy)
        ctx.line_to(cx + half, cy + dy)
        stroke(ctx, WHITE, h * 0.035)


def _iran(ctx, w, h):
    _h(ctx, w, h, ['#239f40', WHITE, '#da0000'])
    # the white band's edges carry a row of small marks
    for y in (h / 3.0, h * 2 / 3.0):
        for k in range(11):
            ctx.rectangle(w * (0.02 + k * 0.09), y - h * 0.025, w * 0.05, h * 0.05)
        fill(ctx, WHITE)
    # the red emblem: four crescent strokes about an upright sword
    cx, cy, r = w / 2, h / 2, h * 0.12
    for side in (-1, 1):
        ctx.arc(cx + side * r * 0.25, cy, r, math.pi / 2 - side * math.pi / 2 - 1.2, math.pi / 2 - side * math.pi / 2 + 1.2)
        stroke(ctx, '#da0000', h * 0.035)
    ctx.move_to(cx, cy - r * 1.1)
    ctx.line_to(cx, cy + r * 1.1)
    stroke(ctx, '#da0000', h * 0.04)


def _slovakia(ctx, w, h):
    _h(ctx, w, h, [WHITE, '#0b4ea2', '#ee1c25'])
    cx, top, sw, sh = w * 0.34, h * 0.2, h * 0.5, h * 0.62
    _shield_path(ctx, cx, top, sw, sh)
    fill(ctx, '#ee1c25', WHITE, h * 0.04)
    # white double cross on three blue hills
    ctx.rectangle(cx - sw * 0.05, top + sh * 0.1, sw * 0.1, sh * 0.58)
    ctx.rectangle(cx - sw * 0.24, top + sh * 0.22, sw * 0.48, sh * 0.08)
    ctx.rectangle(cx - sw * 0.32, top + sh * 0.38, sw * 0.64, sh * 0.09)
    fill(ctx, WHITE)
    for dx, r in ((-0.22, 0.2), (0.22, 0.2), (0.0, 0.24)):
        ctx.arc(cx + dx * sw, top + sh * 0.9, sw * r, math.pi, 2 * math.pi)
        fill(ctx, '#0b4ea2')


def _slovenia(ctx, w, h):
    _h(ctx, w, h, [WHITE, '#005da4', '#ed1c24'])
    cx, top, sw, sh = w * 0.3, h * 0.14, h * 0.34, h * 0.42
    _shield_path(ctx, cx, top, sw, sh)
    fill(ctx, '#005da4', '#ed1c24', h * 0.03)
    # Triglav's three white peaks over two wavy blue lines, three gold stars above
    polygon(ctx, [(cx - sw * 0.4, top + sh * 0.75), (cx - sw * 0.2, top + sh * 0.5), (cx - sw * 0.08, top + sh * 0.6),
                  (cx, top + sh * 0.38), (cx + sw * 0.08, top + sh * 0.6), (cx + sw * 0.2, top + sh * 0.5),
                  (cx + sw * 0.4, top + sh * 0.75)])
    fill(ctx, WHITE)
    _stars(ctx, [(cx - sw * 0.18, top + sh * 0.16), (cx + sw * 0.18, top + sh * 0.16), (cx, top + sh * 0.27)],
           sh * 0.07, '#ffdd00')


def _serbia(ctx, w, h):
    _h(ctx, w, h, ['#c6363c', '#0c4076', WHITE])
    cx, top, sw, sh = w * 0.34, h * 0.18, h * 0.48, h * 0.62
    # the white two-headed eagle behind a red shield with its white cross
    _double_eagle(ctx, cx, top + sh * 0.45, sh * 1.05, WHITE)
    _shield_path(ctx, cx, top + sh * 0.2, sw * 0.62, sh * 0.62)
    fill(ctx, '#c6363c', '#ffd100', h * 0.025)
    ctx.rectangle(cx - sw * 0.04, top + sh * 0.28, sw * 0.08, sh * 0.42)
    ctx.rectangle(cx - sw * 0.22, top + sh * 0.42, sw * 0.44, sh * 0.08)
    fill(ctx, WHITE)


_SPECIAL_MORE = {'andorra': _andorra, 'globe': _globe_flag, 'iran': _iran, 'slovakia': _slovakia,
                 'slovenia': _slovenia, 'serbia': _serbia}


def _crescent(ctx, cx, cy, r, colour, ground):
    ellipse(ctx, cx, cy, r, r)
    fill(ctx, colour)
    ellipse(ctx, cx + r * 0.25, cy - r * 0.1, r * 0.8, r * 0.8)
    fill(ctx, ground)
    _stars(ctx, [(cx + r * 0.75, cy - r * 0.1)], r * 0.3, colour)


def draw_flag(ctx, w, h, design):
    k = design[0]
    if k == 'h':
        _h(ctx, w, h, design[1])
    elif k == 'h2':
        _h(ctx, w, h, [design[1][0], design[1][2]], [0.66, 0.34])
        ctx.rectangle(0, 0, w * 0.18, h)
        fill(ctx, WHITE)
        for i in range(5):
            star(ctx, w * 0.09, h * (0.1 + 0.2 * i), w * 0.06, w * 0.03, 4, 0)
            fill(ctx, '#c8313e')
    elif k == 'h3':
        n = len(design[1])
        mid = design[3] if len(design) > 3 else 0.5
        if n == 3:
            _h(ctx, w, h, design[1], [(1 - mid) / 2, mid, (1 - mid) / 2])
        else:
            _h(ctx, w, h, design[1], [1 / 6, 1 / 6, 1 / 3, 1 / 6, 1 / 6])
    elif k == 'v':
        _v(ctx, w, h, design[1])
    elif k == 'v2':
        _v(ctx, w, h, design[1], [design[2], 1 - design[2]])
        ellipse(ctx, w * design[2], h / 2, h * 0.18, h * 0.18)
        fill(ctx, '#ffcc00', '#333333', h * 0.02)
    elif k == 'nordic':
        _nordic(ctx, w, h, *design[1:])
    elif k == 'disc':
        ctx.rectangle(0, 0, w, h)
        fill(ctx, design[1])
        ellipse(ctx, w * design[3], h / 2, h * 0.3, h * 0.3)
        fill(ctx, design[2])
    elif k == 'stripes':
        n = design[3]
        _h(ctx, w, h, [design[1] if i % 2 == 0 else design[2] for i in range(n)])
    elif k == 'sun':
        ctx.rectangle(0, 0, w, h)
        fill(ctx, design[1])
        for i in range(8):
            a = math.pi * i / 4
            polygon(ctx, [(w / 2, h / 2), (w / 2 + w * math.cos(a - 0.12), h / 2 + w * math.sin(a - 0.12)),
                          (w / 2 + w * math.cos(a + 0.12), h / 2 + w * math.sin(a + 0.12))])
            fill(ctx, design[2])
        ellipse(ctx, w / 2, h / 2, h * 0.18, h * 0.18)
        fill(ctx, design[2], design[1], h * 0.04)
    elif k == 'crescent':
        ctx.rectangle(0, 0, w, h)
        fill(ctx, design[1])
        _crescent(ctx, w * 0.4, h / 2, h * 0.28, WHITE, design[1])
    elif k == 'plain':
        ctx.rectangle(0, 0, w, h)
        fill(ctx, design[1])
    else:
        _special(ctx, k, w, h)
    extra = design[2] if k == 'h' and len(design) > 2 else None
    if extra in ('shield', 'eagle', 'checker'):
        _emblem(ctx, w, h, extra)


def _emblem(ctx, w, h, what):
    cx, cy = w * (0.35 if what == 'shield' else 0.5), h / 2
    if what == 'checker':
        for i in range(4):
            for j in range(4):
                ctx.rectangle(cx - h * 0.2 + i * h * 0.1, cy - h * 0.2 + j * h * 0.1, h * 0.1, h * 0.1)
                fill(ctx, '#ff0000' if (i + j) % 2 == 0 else WHITE)
        return
    polygon(ctx, [(cx - h * 0.18, cy - h * 0.25), (cx + h * 0.18, cy - h * 0.25), (cx + h * 0.18, cy + h * 0.05),
                  (cx, cy + h * 0.28), (cx - h * 0.18, cy + h * 0.05)])
    fill(ctx, '#ffcc00' if what == 'eagle' else '#d0312d', WHITE, h * 0.03)


@kind('flag')
def flag(art, language=12, **_):
    """Flag of the language with this index, waving slightly, on a rounded card."""
    art.pixel_space()
    ctx, w, h = art.ctx, art.w, art.h
    m = 4
    fw, fh = w - 2 * m, h - 2 * m
    ctx.save()
    rounded_rect(ctx, m, m, fw, fh, 8)
    ctx.clip()
    ctx.translate(m, m)
    draw_flag(ctx, fw, fh, FLAGS.get(language, ('plain', '#dddddd')))
    ctx.restore()
    rounded_rect(ctx, m, m, fw, fh, 8)
    stroke(ctx, (60, 60, 60, 200), 3)
    rounded_rect(ctx, m + 4, m + 3, fw - 8, fh * 0.3, 6)
    fill(ctx, (255, 255, 255, 50))
