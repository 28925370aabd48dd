#!/usr/bin/env python3
"""Seed corpora for the fuzz targets, from the generated assets and the test fixtures.

usage: make_seeds.py ASSET_DIR FIXTURE_DIR OUT_DIR
Writes OUT_DIR/<target>/<name> for every fuzz target; small images only, so that a run starts
from realistic but quick inputs.
"""
import base64
import gzip
import io
import os
import re
import struct
import sys


def files(d, ext):
    if not os.path.isdir(d):
        return []
    return sorted(os.path.join(d, f) for f in os.listdir(d) if f.lower().endswith(ext))


def put(out, target, name, data):
    d = os.path.join(out, target)
    os.makedirs(d, exist_ok=True)
    with open(os.path.join(d, re.sub(r"[^A-Za-z0-9_.-]", "_", name)), "wb") as f:
        f.write(data)


def read(p):
    with open(p, "rb") as f:
        return f.read()


def embedded_images(plist):
    """The decoded bytes of each textureImageData in a particle file (gzip'd or not)."""
    m = re.search(rb"<key>textureImageData</key>\s*<string>([^<]*)</string>", plist)
    if not m:
        return []
    raw = base64.b64decode(re.sub(rb"\s", b"", m.group(1)))
    out = [("raw", raw)]
    if raw[:2] == b"\x1f\x8b":
        out.append(("inflated", gzip.decompress(raw)))
    return out


def tiny_images():
    """A small PNG, JPEG and TIFF made with Pillow when it is there."""
    try:
        from PIL import Image
    except ImportError:
        return []
    img = Image.new("RGBA", (5, 3), (200, 30, 90, 128))
    out = []
    for fmt in ("PNG", "JPEG", "TIFF"):
        b = io.BytesIO()
        (img.convert("RGB") if fmt == "JPEG" else img).save(b, fmt)
        out.append((fmt.lower(), b.getvalue()))
    return out


def sampler_seeds():
    """Quads as fuzz_sampler reads them: image size, flags, source rect, transform, colour,
    blend, mask, scissor."""
    def quad(w, h, flags, src, t, rgba=(255, 255, 255, 255), blend=(1, 5), mask=15, sc=(0, 0, 48, 40)):
        return (struct.pack("<BBB", w, h, flags) + struct.pack("<4f", *src) + struct.pack("<6f", *t) +
                struct.pack("<4B", *rgba) + struct.pack("<BBB", *blend, mask) + struct.pack("<bbBB", *sc))
    return [
        ("blit", quad(8, 8, 0, (0, 0, 8, 8), (1, 0, 0, 1, 3, 4))),
        ("flip", quad(8, 8, 0, (0, 0, 8, 8), (-1, 0, 0, 1, 20, 4))),
        ("scaled", quad(16, 9, 0, (1, 1, 10, 6), (2.5, 0, 0, 1.5, -3, 2))),
        ("rotated", quad(12, 12, 2, (0, 0, 12, 12), (0.7, 0.7, -0.7, 0.7, 20, 0), (200, 100, 50, 180))),
        ("solid", quad(1, 1, 1, (0, 0, 30, 20), (1, 0, 0, 1, 5, 5), (10, 20, 30, 128), (4, 5))),
        ("huge-atlas-y", quad(8, 8, 0, (456, 2147483647.0, 56, 132), (1, 0, 0, 1, 0, 0))),
        ("alpha-only", quad(8, 8, 0, (0, 0, 8, 8), (1.01, 0, 0, 1, 0.3, 0), mask=8)),
    ]


def main():
    assets, fixtures, out = sys.argv[1:4]
    for p in files(assets, ".plist") + files(fixtures, ".plist"):
        data = read(p)
        put(out, "fuzz_plist", os.path.basename(p), data)
        if b"emitterType" in data or b"maxParticles" in data:
            put(out, "fuzz_particles", os.path.basename(p), data)
            for kind, img in embedded_images(data):
                put(out, "fuzz_image", os.path.basename(p) + "." + kind, bytes([0 if kind == "raw" else 3]) + img)
                if kind == "raw":
                    put(out, "fuzz_image", os.path.basename(p) + ".gz", bytes([4]) + img)
    for p in files(assets, ".json") + files(fixtures, ".json"):
        data = read(p)
        put(out, "fuzz_json", os.path.basename(p), data)
        put(out, "fuzz_skeleton", os.path.basename(p), data)
        atlas = p[:-5] + ".atlas"
        if os.path.exists(atlas):
            put(out, "fuzz_skeleton", os.path.basename(p) + "+atlas", data + b"\0" + read(atlas))
    for p in files(assets, ".atlas") + files(fixtures, ".atlas"):
        put(out, "fuzz_atlas", os.path.basename(p), read(p))
    # The smallest few art files: big ones only slow the fuzzer down.
    pngs = sorted(files(assets, ".png") + files(fixtures, ".png"), key=os.path.getsize)[:12]
    for p in pngs:
        put(out, "fuzz_image", os.path.basename(p), bytes([1]) + read(p))
        put(out, "fuzz_image", os.path.basename(p) + ".crc", bytes([5]) + read(p))
    # Rows for a PNG built around them: a small RGBA and RGB image, every filter type in turn.
    for colour, stride in ((0, 19), (1, 25)):
        rows = bytes((i * 37) % 256 if i % stride else (i // stride) % 5 for i in range(stride * 9))
        put(out, "fuzz_image", "rows.%d" % colour, bytes([6, 5, 8, colour, 6, 3]) + rows)
    for kind, img in tiny_images():
        put(out, "fuzz_image", "tiny." + kind, bytes([{"png": 1, "jpeg": 2, "tiff": 3}[kind]]) + img)
        put(out, "fuzz_image", "tiny." + kind + ".gz", bytes([4]) + gzip.compress(img))
        if kind == "png":
            put(out, "fuzz_image", "tiny.png.crc", bytes([5]) + img)
    for name, data in sampler_seeds():
        put(out, "fuzz_sampler", name, data)


if __name__ == "__main__":
    main()
