"""Small additive/subtractive synthesiser for the game's sound effects and music.

Everything is rendered at SR samples per second into plain Python float lists in [-1, 1].
A sound is a list of layers mixed together; each layer is one primitive (tone, noise,
sparkle, notes, crickets, bubbles) described by a dict from the sound list.

Looping sounds must join seamlessly. Two mechanisms keep them so:
  * event layers (notes, sparkles, chirps, bubbles) are added modulo the loop length, so a tail
    that runs past the end sounds again at the start, exactly as it would in a repeated loop;
  * bed layers (continuous noise, drones) are rendered a little longer than the loop and the
    overhang is crossfaded into the head (equal power), so the last sample runs on into the first.
  Continuous tones with "snap" get frequencies and modulation rates rounded to whole cycles of
  the loop, so they are exactly periodic.
"""

import math
import random

SR = 44100
TWO_PI = 2.0 * math.pi


class RecipeError(ValueError):
    """A recipe field is missing or out of range."""


def _num(p, key, default=None, lo=None, hi=None):
    v = p.get(key, default)
    if v is None:
        raise RecipeError(f"missing field '{key}'")
    if not isinstance(v, (int, float)) or isinstance(v, bool):
        raise RecipeError(f"field '{key}' must be a number, got {v!r}")
    if lo is not None and v < lo or hi is not None and v > hi:
        raise RecipeError(f"field '{key}' = {v} out of range [{lo}, {hi}]")
    return float(v)


def _pair(p, key):
    v = p.get(key)
    if v is None:
        return None
    if not (isinstance(v, list) and len(v) == 2 and all(isinstance(x, (int, float)) for x in v)):
        raise RecipeError(f"field '{key}' must be a pair of numbers, got {v!r}")
    return float(v[0]), float(v[1])


class Context:
    """What a layer needs to know about the sound it belongs to."""

    def __init__(self, name, loop_len=None):
        self.name = name
        self.loop_len = loop_len  # samples, or None for one-shot sounds
        # Seed from the sound's name so every build makes the same file.
        self.seed = sum((i + 1) * ord(c) for i, c in enumerate(name))

    def rng(self, salt):
        return random.Random(self.seed * 7919 + salt)

    def snap_rate(self, hz):
        """Round a rate to a whole number of cycles over the loop (loops only)."""
        if not self.loop_len or hz <= 0:
            return hz
        cycles = max(1, round(hz * self.loop_len / SR))
        return cycles * SR / self.loop_len


# ---------------------------------------------------------------------------------------------
# Building blocks


def envelope(n, attack, decay=None, release=0.0, hold=None):
    """Attack ramp, optional exponential decay (time constant in s), linear release at the end."""
    na = max(1, int(attack * SR))
    nr = int(release * SR)
    out = [1.0] * n
    k = -1.0 / (decay * SR) if decay else 0.0
    hold_n = int(hold * SR) if hold else 0
    for i in range(n):
        a = i / na if i < na else 1.0
        if decay and i > na + hold_n:
            a *= math.exp(k * (i - na - hold_n))
        if nr and i >= n - nr:
            a *= (n - i) / nr
        out[i] = a
    return out


def modulator(n, rate, depth, shape="sine", duty=0.5, phase=0.0):
    """Gain curve 1 - depth * (0.5 - 0.5 * lfo): depth 0 = constant, 1 = down to silence."""
    out = [1.0] * n
    step = rate / SR
    ph = phase
    for i in range(n):
        if shape == "square":
            # Gate with short ramps so it does not click.
            x = ph % 1.0
            edge = 0.01
            if x < edge:
                v = x / edge
            elif x < duty:
                v = 1.0
            elif x < duty + edge:
                v = 1.0 - (x - duty) / edge
            else:
                v = 0.0
        else:
            v = 0.5 + 0.5 * math.sin(TWO_PI * ph)
        out[i] = 1.0 - depth * (1.0 - v)
        ph += step
    return out


class Biquad:
    """RBJ cookbook filter; coefficients can be changed while running (for sweeps)."""

    def __init__(self, kind, freq, q):
        self.kind = kind
        self.q = q
        self.x1 = self.x2 = self.y1 = self.y2 = 0.0
        self.set(freq)

    def set(self, freq):
        freq = min(max(freq, 20.0), SR * 0.45)
        w = TWO_PI * freq / SR
        cw, sw = math.cos(w), math.sin(w)
        alpha = sw / (2.0 * self.q)
        if self.kind == "lp":
            b0, b1, b2 = (1 - cw) / 2, 1 - cw, (1 - cw) / 2
        elif self.kind == "hp":
            b0, b1, b2 = (1 + cw) / 2, -(1 + cw), (1 + cw) / 2
        elif self.kind == "bp":
            b0, b1, b2 = alpha, 0.0, -alpha
        else:
            raise RecipeError(f"unknown filter '{self.kind}' (lp, hp, bp)")
        a0, a1, a2 = 1 + alpha, -2 * cw, 1 - alpha
        self.b0, self.b1, self.b2 = b0 / a0, b1 / a0, b2 / a0
        self.a1, self.a2 = a1 / a0, a2 / a0

    def run(self, xs, freqs=None):
        b0, b1, b2, a1, a2 = self.b0, self.b1, self.b2, self.a1, self.a2
        x1, x2, y1, y2 = self.x1, self.x2, self.y1, self.y2
        out = [0.0] * len(xs)
        for i, x in enumerate(xs):
            if freqs is not None and i % 64 == 0:
                self.set(freqs[i])
                b0, b1, b2, a1, a2 = self.b0, self.b1, self.b2, self.a1, self.a2
            y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
            x2, x1, y2, y1 = x1, x, y1, y
            out[i] = y
        self.x1, self.x2, self.y1, self.y2 = x1, x2, y1, y2
        return out


def _sweep(n, f0, f1):
    """Exponential glide from f0 to f1 over n samples."""
    if n <= 1 or f0 == f1:
        return [f0] * n
    r = math.log(f1 / f0) / (n - 1)
    return [f0 * math.exp(r * i) for i in range(n)]


def _filter_field(p, n):
    """Optional "filter": {"type": lp|hp|bp, "f": hz or [from, to], "q": q}."""
    filt = p.get("filter")
    if filt is None:
        return None, None
    if not isinstance(filt, dict):
        raise RecipeError("field 'filter' must be an object")
    f = filt.get("f")
    if isinstance(f, list):
        f0, f1 = _pair(filt, "f")
        freqs = _sweep(n, f0, f1)
    else:
        f0 = _num(filt, "f", lo=20)
        freqs = None
    return Biquad(filt.get("type", "lp"), f0, _num(filt, "q", 0.707, lo=0.1)), freqs


# ---------------------------------------------------------------------------------------------
# Layers. Each returns a list of samples starting at the layer's own time 0.


def layer_tone(p, ctx, bed_len=None):
    snap = bool(p.get("snap")) and ctx.loop_len
    if snap:
        # A snapped tone is exactly periodic over the loop; render two loops and keep the second
        # so that filters have settled and the join carries no start-up transient.
        n = 2 * ctx.loop_len
    else:
        n = bed_len or int(_num(p, "dur", lo=0.001) * SR)
    f0 = _num(p, "f", lo=10)
    f1 = _num(p, "f_to", f0, lo=10)
    if snap:
        f0 = f1 = ctx.snap_rate(f0)
    wave = p.get("wave", "sine")
    if wave not in ("sine", "triangle", "square", "saw"):
        raise RecipeError(f"unknown wave '{wave}' (sine, triangle, square, saw)")
    harmonics = p.get("harmonics", [1.0])
    if not isinstance(harmonics, list) or not harmonics:
        raise RecipeError("field 'harmonics' must be a non-empty list of amplitudes")
    freqs = _sweep(n, f0, f1)
    vib = _pair(p, "vibrato")  # (rate Hz, depth in semitones)
    trill = _pair(p, "trill")  # (rate Hz, frequency ratio of the other note)
    if vib:
        rate = ctx.snap_rate(vib[0]) if snap else vib[0]
        for i in range(n):
            freqs[i] *= 2.0 ** (vib[1] / 12.0 * math.sin(TWO_PI * rate * i / SR))
    if trill:
        rate = ctx.snap_rate(trill[0]) if snap else trill[0]
        for i in range(n):
            if (rate * i / SR) % 1.0 >= 0.5:
                freqs[i] *= trill[1]
    out = [0.0] * n
    ph = 0.0
    inv = 1.0 / SR
    for i in range(n):
        x = ph % 1.0
        if wave == "sine":
            v = 0.0
            for k, a in enumerate(harmonics):
                if a:
                    v += a * math.sin(TWO_PI * (k + 1) * x)
        elif wave == "triangle":
            v = 4.0 * abs(x - 0.5) - 1.0
        elif wave == "square":
            v = 1.0 if x < 0.5 else -1.0
        else:
            v = 2.0 * x - 1.0
        out[i] = v
        ph += freqs[i] * inv
    _shape(out, p, ctx, snap, bed_len is not None)
    return out[ctx.loop_len:] if snap else out


def _shape(out, p, ctx, snap, is_bed):
    """Filter, tremolo, gate and envelope shared by tone and noise layers."""
    n = len(out)
    filt, ffreqs = _filter_field(p, n)
    if filt:
        out[:] = filt.run(out, ffreqs)
    trem = _pair(p, "tremolo")  # (rate Hz, depth 0..1)
    if trem:
        rate = ctx.snap_rate(trem[0]) if snap or is_bed else trem[0]
        m = modulator(n, rate, trem[1])
        for i in range(n):
            out[i] *= m[i]
    gate = _pair(p, "gate")  # (rate Hz, duty 0..1)
    if gate:
        rate = ctx.snap_rate(gate[0]) if snap or is_bed else gate[0]
        m = modulator(n, rate, 1.0, "square", gate[1])
        for i in range(n):
            out[i] *= m[i]
    if not (snap or is_bed):
        env = envelope(n, _num(p, "attack", 0.004, lo=0), p.get("decay"),
                       _num(p, "release", 0.01, lo=0), p.get("hold"))
        for i in range(n):
            out[i] *= env[i]


def layer_noise(p, ctx, bed_len=None):
    n = bed_len or int(_num(p, "dur", lo=0.001) * SR)
    rng = ctx.rng(int(_num(p, "seed", 1)))
    color = p.get("color", "white")
    out = [0.0] * n
    if color == "white":
        for i in range(n):
            out[i] = rng.uniform(-1.0, 1.0)
    elif color == "pink":
        # Paul Kellet's economy pink filter.
        b0 = b1 = b2 = 0.0
        for i in range(n):
            w = rng.uniform(-1.0, 1.0)
            b0 = 0.99765 * b0 + w * 0.0990460
            b1 = 0.96300 * b1 + w * 0.2965164
            b2 = 0.57000 * b2 + w * 1.0526913
            out[i] = (b0 + b1 + b2 + w * 0.1848) * 0.25
    elif color == "brown":
        y = 0.0
        for i in range(n):
            y = 0.98 * y + rng.uniform(-1.0, 1.0) * 0.2
            out[i] = y
    else:
        raise RecipeError(f"unknown noise colour '{color}' (white, pink, brown)")
    _shape(out, p, ctx, False, bed_len is not None)
    return out


def _bell(n, f, tau, partials=((1.0, 1.0), (2.76, 0.35), (5.4, 0.12))):
    out = [0.0] * n
    k = -1.0 / (tau * SR)
    for ratio, amp in partials:
        w = TWO_PI * f * ratio / SR
        if f * ratio >= SR * 0.45:
            continue
        kk = k * ratio ** 0.5  # higher partials die sooner
        for i in range(n):
            out[i] += amp * math.sin(w * i) * math.exp(kk * i)
    att = int(0.002 * SR)
    for i in range(min(att, n)):
        out[i] *= i / att
    return out


def layer_sparkle(p, ctx):
    """Scattered little bell tones: glitter, magic, twinkles."""
    dur = _num(p, "dur", lo=0.01)
    count = int(_num(p, "count", lo=1, hi=200))
    fmin, fmax = _num(p, "fmin", 1500, lo=50), _num(p, "fmax", 6000, lo=50)
    tau = _num(p, "tone_decay", 0.12, lo=0.005)
    rising = bool(p.get("rising"))
    rng = ctx.rng(int(_num(p, "seed", 2)))
    tail = int(tau * 6 * SR)
    events = []
    for j in range(count):
        t = 0.0 if j == 0 else rng.uniform(0.0, dur)
        if rising:
            frac = t / dur if dur else 0
            f = fmin * (fmax / fmin) ** min(1.0, frac + rng.uniform(-0.1, 0.1))
        else:
            f = fmin * (fmax / fmin) ** rng.random()
        events.append((t, f, rng.uniform(0.5, 1.0)))
    return _events(events, tail, lambda f: _bell(tail, f, tau))


def _events(events, n_each, make):
    """Mix one sound per (time, freq, gain) event into a list long enough for all of them."""
    end = max(int(t * SR) for t, _, _ in events) + n_each
    out = [0.0] * end
    for t, f, g in events:
        s = make(f)
        o = int(t * SR)
        for i, v in enumerate(s):
            out[o + i] += g * v
    return out


NOTE_BASE = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def parse_note(tok):
    """'C5', 'F#4', 'Bb3' -> MIDI number; 'r' -> None (rest)."""
    if tok in ("r", "R", "-"):
        return None
    if len(tok) < 2 or tok[0].upper() not in NOTE_BASE:
        raise RecipeError(f"bad note '{tok}'")
    semi = NOTE_BASE[tok[0].upper()]
    rest = tok[1:]
    while rest and rest[0] in "#b":
        semi += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    try:
        octave = int(rest)
    except ValueError:
        raise RecipeError(f"bad note '{tok}'") from None
    return 12 * (octave + 1) + semi


def parse_seq(text):
    """'E5:1 G5:1 | C6:1.5' -> [(beat, midi or None, beats)]; bars ('|') are only for reading."""
    seq, beat = [], 0.0
    for tok in text.replace("|", " ").split():
        if ":" not in tok:
            raise RecipeError(f"bad sequence item '{tok}' (want NOTE:BEATS)")
        note, length = tok.split(":", 1)
        chord = [parse_note(x) for x in note.split("+")]
        try:
            beats = float(length)
        except ValueError:
            raise RecipeError(f"bad length in '{tok}'") from None
        for m in chord:
            seq.append((beat, m, beats))
        beat += beats
    return seq, beat


def _voice(timbre, f, n_note, n_total):
    """One note of an instrument; n_note = sounding length, n_total = with release tail."""
    out = [0.0] * n_total
    if timbre == "bell":
        parts, tau = ((1, 1.0), (2, 0.25), (3, 0.1), (4.2, 0.05)), 0.45
    elif timbre == "pluck":
        parts, tau = ((1, 1.0), (2, 0.5), (3, 0.25), (4, 0.12)), 0.18
    elif timbre == "bass":
        parts, tau = ((1, 1.0), (2, 0.3), (3, 0.08)), 0.6
    elif timbre == "pad":
        parts, tau = ((1, 1.0), (2, 0.2), (3, 0.1)), None
    else:
        raise RecipeError(f"unknown timbre '{timbre}' (bell, pluck, bass, pad)")
    att = int((0.06 if timbre == "pad" else 0.004) * SR)
    rel = n_total - n_note
    for ratio, amp in parts:
        w = TWO_PI * f * ratio / SR
        if f * ratio >= SR * 0.45:
            continue
        k = -1.0 / (tau * SR) * ratio ** 0.5 if tau else 0.0
        for i in range(n_total):
            out[i] += amp * math.sin(w * i) * (math.exp(k * i) if tau else 1.0)
    for i in range(n_total):
        a = i / att if i < att else 1.0
        if i >= n_note and rel:
            a *= max(0.0, 1.0 - (i - n_note) / rel)
        out[i] *= a
    return out


def layer_notes(p, ctx):
    bpm = _num(p, "bpm", lo=20, hi=400)
    seq, _ = parse_seq(p.get("seq", ""))
    if not seq:
        raise RecipeError("field 'seq' holds no notes")
    timbre = p.get("timbre", "bell")
    beat_n = SR * 60.0 / bpm
    gate = _num(p, "legato", 0.9, lo=0.05, hi=1.0)
    rel_n = int(_num(p, "release", 0.25, lo=0.0) * SR)
    start = _num(p, "start_beat", 0.0)
    cache = {}
    events = []
    for beat, m, beats in seq:
        if m is None:
            continue
        n_note = max(1, int(beats * beat_n * gate))
        key = (m, n_note)
        if key not in cache:
            cache[key] = _voice(timbre, 440.0 * 2 ** ((m - 69) / 12.0), n_note, n_note + rel_n)
        events.append((int((start + beat) * beat_n), cache[key]))
    end = max(o + len(s) for o, s in events)
    out = [0.0] * end
    for o, s in events:
        for i, v in enumerate(s):
            out[o + i] += v
    return out


def layer_crickets(p, ctx):
    """Cricket chirps: bursts of short high pulses, repeated with a little irregularity."""
    dur = _num(p, "dur", lo=0.1)
    f = _num(p, "f", 4400, lo=500)
    period = _num(p, "period", 0.9, lo=0.05)
    pulses = int(_num(p, "pulses", 4, lo=1, hi=20))
    pulse_gap = _num(p, "pulse_gap", 0.045, lo=0.005)
    rng = ctx.rng(int(_num(p, "seed", 3)))
    pulse_n = int(pulse_gap * 0.6 * SR)
    pulse = [0.0] * pulse_n
    for i in range(pulse_n):
        env = math.sin(math.pi * i / pulse_n) ** 2
        pulse[i] = env * math.sin(TWO_PI * f * i / SR)
    events = []
    t = 0.0
    while t < dur - period * 0.5:
        g = rng.uniform(0.6, 1.0)
        for k in range(pulses):
            events.append((t + k * pulse_gap, f, g))
        t += period * rng.uniform(0.85, 1.15)
    return _events(events, pulse_n, lambda _f: pulse)


def layer_bubbles(p, ctx):
    """Little rising blips, like bubbles or drops in water."""
    dur = _num(p, "dur", lo=0.01)
    count = int(_num(p, "count", lo=1, hi=500))
    fmin, fmax = _num(p, "fmin", 300, lo=50), _num(p, "fmax", 1200, lo=50)
    rng = ctx.rng(int(_num(p, "seed", 4)))
    n = int(0.05 * SR)

    def blip(f):
        out = [0.0] * n
        ph = 0.0
        for i in range(n):
            ff = f * (1.0 + 0.8 * i / n)
            ph += ff / SR
            out[i] = math.sin(TWO_PI * ph) * math.exp(-i / (0.012 * SR))
        return out

    events = [(0.0 if j == 0 else rng.uniform(0, dur), fmin * (fmax / fmin) ** rng.random(),
               rng.uniform(0.3, 1.0)) for j in range(count)]
    return _events(events, n, blip)


LAYERS = {
    "tone": layer_tone,
    "noise": layer_noise,
    "sparkle": layer_sparkle,
    "notes": layer_notes,
    "crickets": layer_crickets,
    "bubbles": layer_bubbles,
}
BED_TYPES = ("tone", "noise")


def render(name, recipe):
    """Render a recipe {"dur", "loop", "layers", "peak", "crossfade"} to a float list."""
    if not isinstance(recipe, dict):
        raise RecipeError("recipe must be an object")
    layers = recipe.get("layers")
    if not isinstance(layers, list) or not layers:
        raise RecipeError("recipe has no layers")
    loop = bool(recipe.get("loop"))
    if loop:
        if "bars" in recipe:
            # Music: the loop is a whole number of bars of the recipe's tempo.
            bpm = _num(recipe, "bpm", lo=20, hi=400)
            length = int(round(_num(recipe, "bars", lo=1) * _num(recipe, "beats_per_bar", 4) *
                               SR * 60.0 / bpm))
        else:
            length = int(_num(recipe, "dur", lo=0.2) * SR)
    else:
        length = int(_num(recipe, "dur", lo=0.01) * SR) if "dur" in recipe else None
    ctx = Context(name, length if loop else None)
    xfade = int(_num(recipe, "crossfade", 0.4, lo=0.01) * SR)
    parts = []
    for idx, lp in enumerate(layers):
        if not isinstance(lp, dict) or lp.get("type") not in LAYERS:
            raise RecipeError(f"layer {idx}: unknown type {lp.get('type') if isinstance(lp, dict) else lp!r}"
                              f" (one of {', '.join(LAYERS)})")
        try:
            gain = _num(lp, "gain", 1.0, lo=0.0)
            at = int(_num(lp, "at", 0.0, lo=0.0) * SR)
            if loop and lp.get("bed"):
                if lp["type"] not in BED_TYPES:
                    raise RecipeError("only tone and noise layers can be beds")
                samples = _fold(LAYERS[lp["type"]](lp, ctx, bed_len=length + xfade), length, xfade)
            else:
                samples = LAYERS[lp["type"]](lp, ctx)
        except RecipeError as e:
            raise RecipeError(f"layer {idx} ({lp['type']}): {e}") from None
        parts.append((at, gain, samples))
    if length is None:
        length = max(at + len(s) for at, _, s in parts)
    out = [0.0] * length
    for at, gain, s in parts:
        if loop:
            for i, v in enumerate(s):
                out[(at + i) % length] += gain * v
        else:
            for i in range(max(0, min(len(s), length - at))):
                out[at + i] += gain * s[i]
    peak = max(abs(v) for v in out) or 1.0
    target = _num(recipe, "peak", 0.89, lo=0.01, hi=1.0)
    scale = target / peak
    out = [v * scale for v in out]
    if not loop:
        fade = min(int(0.004 * SR), length // 2)
        for i in range(fade):
            out[i] *= i / fade
            out[length - 1 - i] *= i / fade
    return out


def _fold(buf, length, xfade):
    """Crossfade the overhang past `length` into the head, so buf[length-1] runs on into out[0]."""
    out = buf[:length]
    for i in range(min(xfade, len(buf) - length)):
        a = math.sin(0.5 * math.pi * i / xfade)
        b = math.cos(0.5 * math.pi * i / xfade)
        out[i] = buf[i] * a + buf[length + i] * b
    return out
