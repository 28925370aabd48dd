#!/usr/bin/env python3
"""Compares the shots two builds wrote: every PNG under each named folder of REFERENCE must exist
under OTHER with exactly the same pixels (decoded, so the PNG encoding itself may differ).

    compare_shots.py REFERENCE_BUILD OTHER_BUILD FOLDER...

Prints one line per folder and the differences found; exits 1 on any missing or differing shot,
or when no shot was compared at all."""
import pathlib
import sys

from PIL import Image, ImageChops


def pixels_differ(a, b):
    """None when the two pictures have the same pixels, else a short description."""
    with Image.open(a) as ia, Image.open(b) as ib:
        ia, ib = ia.convert("RGBA"), ib.convert("RGBA")
        if ia.size != ib.size:
            return f"size {ia.size} vs {ib.size}"
        if ia.tobytes() == ib.tobytes():
            return None
        # Per channel: an RGBA picture's own bounding box would look at its alpha alone.
        bands = ImageChops.difference(ia, ib).split()
        worst = max(band.getextrema()[1] for band in bands)
        changed = sum(1 for p in zip(*(band.getdata() for band in bands)) if any(p))
        return f"{changed} pixels differ, by up to {worst} levels"


def compare_folder(ref_root, other_root, folder):
    ref_dir, other_dir = ref_root / folder, other_root / folder
    shots = sorted(p.relative_to(ref_dir) for p in ref_dir.rglob("*.png")) if ref_dir.is_dir() else []
    problems, identical = [], 0
    for rel in shots:
        other = other_dir / rel
        if not other.is_file():
            problems.append(f"{folder}/{rel}: missing from {other_root}")
            continue
        why = pixels_differ(ref_dir / rel, other)
        if why:
            problems.append(f"{folder}/{rel}: {why}")
        else:
            identical += 1
    if other_dir.is_dir():
        for p in sorted(other_dir.rglob("*.png")):
            if not (ref_dir / p.relative_to(other_dir)).is_file():
                problems.append(f"{folder}/{p.relative_to(other_dir)}: missing from {ref_root}")
    return len(shots), identical, problems


def main(argv):
    if len(argv) < 4:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    ref_root, other_root = pathlib.Path(argv[1]), pathlib.Path(argv[2])
    total, failed = 0, []
    for folder in argv[3:]:
        count, identical, problems = compare_folder(ref_root, other_root, folder)
        total += count
        failed += problems
        print(f"{folder}: {count} shots, {identical} identical")
    for line in failed:
        print("  " + line)
    if total == 0:
        print("no shots to compare", file=sys.stderr)
        return 1
    print(f"{total} shots compared, {len(failed)} differences")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
