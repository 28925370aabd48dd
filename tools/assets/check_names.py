#!/usr/bin/python3
"""Checks that every asset the game names exists in the built asset dir.

Names come from three places:
  - string literals in the C++ sources under the given folders that end in an asset extension;
    printf formats ("FlagNo_%d.png") are expanded over the numbers listed in formats.json;
  - the expected-names list (one name a line, '#' starts a comment);
  - the panel configurations ("Config.plist", "ConfigMakeUp.plist") found in the asset dir: every
    category's thumbnail and big-picture format for item numbers 1 .. its item count.

usage: check_names.py --assets DIR [--formats formats.json] [--expected LIST] [SOURCE_DIR ...]
Prints every missing name with where it was asked for; exits 1 when anything is missing."""
import argparse
import itertools
import json
import os
import plistlib
import re
import sys

EXTENSIONS = ('.png', '.jpg', '.mp3', '.wav', '.plist', '.json', '.atlas')
SOURCE_SUFFIXES = ('.cpp', '.cc', '.cxx', '.h', '.hpp', '.inl')


def literals(path):
    """(line number, text) of every string literal in a C++ file; comments and char literals skipped."""
    with open(path, encoding='utf-8', errors='replace') as f:
        text = f.read()
    i, n, line = 0, len(text), 1
    while i < n:
        c = text[i]
        if c == '\n':
            line += 1
        elif text.startswith('//', i):
            i = text.find('\n', i)
            i = n if i < 0 else i
            continue
        elif text.startswith('/*', i):
            j = text.find('*/', i + 2)
            j = n if j < 0 else j + 2
            line += text.count('\n', i, j)
            i = j
            continue
        elif c in '"\'':
            j = i + 1
            while j < n and text[j] != c and text[j] != '\n':
                j += 2 if text[j] == '\\' else 1
            if c == '"':
                yield line, unescape(text[i + 1:j])
            i = j + 1
            continue
        i += 1


SIMPLE_ESCAPES = {'n': '\n', 't': '\t', '"': '"', "'": "'", '\\': '\\', '?': '?'}


def unescape(body):
    """The text of a literal's body; only the simple escapes appear in asset names."""
    return re.sub(r'\\(.)', lambda m: SIMPLE_ESCAPES.get(m.group(1), m.group(0)), body)


def parse_values(given):
    """A slot's numbers: an int, a list of ints, or a "first-last" range string."""
    if isinstance(given, int):
        return [given]
    if isinstance(given, str):
        first, last = given.split('-')
        return list(range(int(first), int(last) + 1))
    out = []
    for s in given:
        out += parse_values(s)
    return out


def expand(fmt, formats):
    """All names a format produces, or None when the table has no numbers for it."""
    combos = formats.get(fmt)
    if combos is None:
        return None
    names = []
    for combo in combos:
        for args in itertools.product(*[parse_values(slot) for slot in combo]):
            names.append(fmt % tuple(args))
    return names


def names_from_sources(folders, formats, problems):
    wanted = {}
    for folder in folders:
        for root, _, files in os.walk(folder):
            for fn in sorted(files):
                if not fn.endswith(SOURCE_SUFFIXES):
                    continue
                path = os.path.join(root, fn)
                for lineno, lit in literals(path):
                    if not lit.lower().endswith(EXTENSIONS) or lit.startswith('.'):
                        continue                            # ".png" alone is the tail of a built name
                    where = '%s:%d' % (os.path.relpath(path), lineno)
                    if '%' not in lit:
                        wanted.setdefault(lit, where)
                        continue
                    names = expand(lit, formats)
                    if names is None:
                        problems.append('%s: no numbers known for format "%s" (add them to formats.json)' % (where, lit))
                        continue
                    for n in names:
                        wanted.setdefault(n, where)
    return wanted


def names_from_list(path):
    wanted = {}
    with open(path, encoding='utf-8') as f:
        for lineno, line in enumerate(f, start=1):
            name = line.split('#', 1)[0].rstrip('\n').strip()
            if name:
                wanted.setdefault(name, '%s:%d' % (os.path.basename(path), lineno))
    return wanted


def names_from_configs(asset_dir, problems):
    """Item pictures of the panel configurations, 1 .. each category's count."""
    wanted = {}
    for cfg in ('Config.plist', 'ConfigMakeUp.plist'):
        path = os.path.join(asset_dir, cfg)
        if not os.path.exists(path):
            continue
        try:
            with open(path, 'rb') as f:
                labels = plistlib.load(f)['SubLabel']['Labels']
        except Exception as e:  # a broken configuration is reported, the rest still checked
            problems.append('%s: cannot read its categories (%s)' % (cfg, e))
            continue
        for key, entry in sorted(labels.items()):
            count = int(entry.get('TotalObject', 0))
            for field in ('ThumbImageName', 'BigImageName'):
                fmt = entry.get(field, '')
                for n in range(1, count + 1):
                    wanted.setdefault(fmt % n, '%s %s %s' % (cfg, key, field))
    return wanted


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument('--assets', required=True)
    ap.add_argument('--formats', default=os.path.join(os.path.dirname(os.path.abspath(__file__)), 'formats.json'))
    ap.add_argument('--expected')
    ap.add_argument('sources', nargs='*')
    args = ap.parse_args(argv)

    with open(args.formats, encoding='utf-8') as f:
        table = json.load(f)
    ignored = set(table.pop('ignore', []))          # files the game writes rather than reads
    formats = {k: v for k, v in table.items() if not k.startswith('#')}
    problems = []
    wanted = names_from_sources(args.sources, formats, problems)
    if args.expected:
        for name, where in names_from_list(args.expected).items():
            wanted.setdefault(name, where)
    for name, where in names_from_configs(args.assets, problems).items():
        wanted.setdefault(name, where)
    present = set(os.listdir(args.assets)) if os.path.isdir(args.assets) else set()
    missing = sorted((where, name) for name, where in wanted.items() if name not in present and name not in ignored)
    for where, name in missing:
        problems.append('%s: missing asset "%s"' % (where, name))
    for p in problems:
        print(p)
    print('checked %d names in %s: %d missing, %d other problems'
          % (len(wanted), args.assets, len(missing), len(problems) - len(missing)))
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main())
