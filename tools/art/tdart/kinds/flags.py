"""Simplified national flags, one per language of the language table (by language index)."""
import math

from ..core import ellipse, fill, polygon, rounded_rect, star, stroke
from . import kind

RED, WHITE, BLUE, GREEN, YELLOW, BLACK = '#d52b1e', '#ffffff', '#0033a0', '#009a44', '#fcd116', '#111111'
INDIA = ('india',)

# language index -> flag design; 12 and 39 are placeholders and stay plain
FLAGS = {
    0: ('v', ['#10069f', '#fedd00', '#d50032']),            # Andorra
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
    12: ('plain', '#dddddd'),
    13: ('uk',),
    14: ('esperanto',),
    15: ('h3', ['#aa151b', '#f1bf00', '#aa151b']),          # Spain (wide middle)
    16: ('h', ['#0072ce', BLACK, WHITE]),
    17: ('h', ['#239f40', WHITE, '#da0000']),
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
    39: ('plain', '#dddddd'),
    40: ('v', ['#002b7f', '#fcd116', '#ce1126']),
    41: ('h', [WHITE, '#0039a6', '#d52b1e']),
    42: ('h', [WHITE, '#0b4ea2', '#ee1c25'], 'shield'),
    43: ('h', [WHITE, '#005da4', '#ed1c24'], 'shield'),
    44: ('albania',),
    45: ('h', ['#c6363c', '#0c4076', WHITE], 'shield'),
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
        polygon(ctx, [(w / 2, h * 0.2), (w * 0.66, h * 0.35), (w * 0.62, h * 0.6), (w / 2, h * 0.8),
                      (w * 0.38, h * 0.6), (w * 0.34, h * 0.35)])
        fill(ctx, BLACK)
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


def _crescent(ctx, cx, cy, r, colour, ground):
    ellipse(ctx, cx, cy, r, r)
    fill(ctx, colour)
    ellipse(ctx, cx + r * 0.25, cy - r * 0.1, r * 0.8, r * 0.8)
    fill(ctx, ground)
    _stars(ctx, [(cx + r * 0.75, cy - r * 0.1)], r * 0.3, colour)


def draw_flag(ctx, w, h, spec):
    k = spec[0]
    if k == 'h':
        _h(ctx, w, h, spec[1])
    elif k == 'h2':
        _h(ctx, w, h, [spec[1][0], spec[1][2]], [0.66, 0.34])
        ctx.rectangle(0, 0, w * 0.18, h)
        fill(ctx, WHITE)
        for i in range(5):
            star(ctx, w * 0.09, h * (0.1 + 0.2 * i), w * 0.06, w * 0.03, 4, 0)
            fill(ctx, '#c8313e')
    elif k == 'h3':
        n = len(spec[1])
        mid = spec[3] if len(spec) > 3 else 0.5
        if n == 3:
            _h(ctx, w, h, spec[1], [(1 - mid) / 2, mid, (1 - mid) / 2])
        else:
            _h(ctx, w, h, spec[1], [1 / 6, 1 / 6, 1 / 3, 1 / 6, 1 / 6])
    elif k == 'v':
        _v(ctx, w, h, spec[1])
    elif k == 'v2':
        _v(ctx, w, h, spec[1], [spec[2], 1 - spec[2]])
        ellipse(ctx, w * spec[2], h / 2, h * 0.18, h * 0.18)
        fill(ctx, '#ffcc00', '#333333', h * 0.02)
    elif k == 'nordic':
        _nordic(ctx, w, h, *spec[1:])
    elif k == 'disc':
        ctx.rectangle(0, 0, w, h)
        fill(ctx, spec[1])
        ellipse(ctx, w * spec[3], h / 2, h * 0.3, h * 0.3)
        fill(ctx, spec[2])
    elif k == 'stripes':
        n = spec[3]
        _h(ctx, w, h, [spec[1] if i % 2 == 0 else spec[2] for i in range(n)])
    elif k == 'sun':
        ctx.rectangle(0, 0, w, h)
        fill(ctx, spec[1])
        for i in range(8):
            a = math.pi * i / 4
            polygon(ctx, [(w / 2, h / 2), (w / 2 + w * math.cos(a - 0.12), h / 2 + w * math.sin(a - 0.12)),
                          (w / 2 + w * math.cos(a + 0.12), h / 2 + w * math.sin(a + 0.12))])
            fill(ctx, spec[2])
        ellipse(ctx, w / 2, h / 2, h * 0.18, h * 0.18)
        fill(ctx, spec[2], spec[1], h * 0.04)
    elif k == 'crescent':
        ctx.rectangle(0, 0, w, h)
        fill(ctx, spec[1])
        _crescent(ctx, w * 0.4, h / 2, h * 0.28, WHITE, spec[1])
    elif k == 'plain':
        ctx.rectangle(0, 0, w, h)
        fill(ctx, spec[1])
    else:
        _special(ctx, k, w, h)
    extra = spec[2] if k == 'h' and len(spec) > 2 else None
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
