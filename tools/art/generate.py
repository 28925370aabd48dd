#!/usr/bin/python3
"""Generates the game's pictures, skeletons and particle files from the manifests in Resources/.

usage: generate.py --manifest Resources/art/manifest.py --skeletons Resources/skeletons
                   --particles Resources/particles --out ASSET_DIR [--contact-sheet PREFIX] [--jobs N]
"""
import argparse
import importlib.util
import multiprocessing
import os
import sys
import time
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from tdart.core import Art  # noqa: E402
from tdart.kinds import load_all  # noqa: E402


def load_manifest(path):
    found = importlib.util.spec_from_file_location('td_art_manifest', path)
    mod = importlib.util.module_from_spec(found)
    found.loader.exec_module(mod)
    return mod.ENTRIES


def render(entry, out_dir):
    """Draw one manifest entry and write it; returns (name, error text or None)."""
    kinds = load_all()
    try:
        w, h = entry['size']
        art = Art(w, h)
        kinds[entry['kind']](art, **entry['params'])
        path = os.path.join(out_dir, entry['name'])
        tmp = path + '.tmp'
        if entry['name'].lower().endswith(('.jpg', '.jpeg')):
            save_jpeg(art, tmp)
        else:
            art.save_png(tmp)
        os.replace(tmp, path)
        return entry['name'], None
    except Exception:
        return entry['name'], traceback.format_exc()


def save_jpeg(art, path):
    from PIL import Image
    art.surface.flush()
    img = Image.frombuffer('RGBA', (art.w, art.h), bytes(art.surface.get_data()), 'raw', 'BGRA', 0, 1)
    img.convert('RGB').save(path, 'JPEG', quality=90)


def _render_star(args):
    return render(*args)


def check_entries(entries, kinds):
    """Duplicate names or unknown kinds are manifest mistakes: report them all before drawing."""
    seen, problems = set(), []
    for e in entries:
        if e['name'] in seen:
            problems.append('duplicate picture name: %r' % e['name'])
        seen.add(e['name'])
        if e['kind'] not in kinds:
            problems.append('%r: unknown kind %r' % (e['name'], e['kind']))
        w, h = e['size']
        if w <= 0 or h <= 0:
            problems.append('%r: bad size %r' % (e['name'], e['size']))
    return problems


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument('--manifest', required=True)
    ap.add_argument('--skeletons')
    ap.add_argument('--particles')
    ap.add_argument('--out', required=True)
    ap.add_argument('--contact-sheet')
    ap.add_argument('--jobs', type=int, default=os.cpu_count() or 2)
    ap.add_argument('--only', help='draw only the pictures whose name contains this text')
    args = ap.parse_args(argv)

    t0 = time.time()
    os.makedirs(args.out, exist_ok=True)
    entries = load_manifest(args.manifest)
    if args.only:
        entries = [e for e in entries if args.only in e['name']]
    problems = check_entries(entries, load_all())
    if problems:
        print('\n'.join(problems), file=sys.stderr)
        return 2
    # biggest pictures first, so the pool does not wait on one long job at the end
    order = sorted(entries, key=lambda e: -e['size'][0] * e['size'][1])
    failures = []
    with multiprocessing.Pool(max(1, args.jobs)) as pool:
        for name, err in pool.imap_unordered(_render_star, [(e, args.out) for e in order], chunksize=4):
            if err:
                failures.append((name, err))
    names = [e['name'] for e in entries]
    extra = []
    if args.skeletons and not args.only:
        from tdart import spine
        extra += spine.build_all(args.skeletons, args.out)
    if args.particles and not args.only:
        from tdart import particles
        particles.build_all(args.particles, args.out)
    if args.contact_sheet:
        from tdart.contact import write_sheets
        write_sheets(names + extra, args.out, args.contact_sheet)
    for name, err in failures:
        print('failed to draw %r:\n%s' % (name, err), file=sys.stderr)
    print('art: %d pictures, %d failed, %.1f s' % (len(entries), len(failures), time.time() - t0))
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
