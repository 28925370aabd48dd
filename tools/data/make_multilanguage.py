#!/usr/bin/python3
"""Builds MultiLanguage.plist from the translation tables.

    make_multilanguage.py [--translations DIR] [--out FILE] [--check]

DIR holds columns.json (the 55 columns in language-index order, each naming the translation file
it takes its texts from) and one <lang>.json per language: {key: text}. en.json fixes the set and
order of the keys. The plist maps every key to an array of 55 strings, element i being the text
of language index i.

A text missing from a language file is reported and filled with the English text; keys a language
file has beyond en.json are reported and left out. The exit status is 1 when anything was
reported, or with --check when FILE differs from what the tables give.
"""

import argparse
import json
import os
import plistlib
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_DIR = os.path.join(HERE, "..", "..", "Resources", "data", "translations")
DEFAULT_OUT = os.path.join(HERE, "..", "..", "Resources", "data", "MultiLanguage.plist")
COLUMNS = 55


def log(msg):
    print(f"make_multilanguage: {msg}", file=sys.stderr)


def load_json(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def build(tdir):
    """Returns (plist bytes or None, number of problems reported)."""
    problems = 0
    try:
        columns = load_json(os.path.join(tdir, "columns.json"))["columns"]
        english = load_json(os.path.join(tdir, "en.json"))
    except (OSError, ValueError, KeyError) as e:
        log(f"cannot read the column table or en.json in {tdir}: {e}")
        return None, 1
    if len(columns) != COLUMNS or [c.get("index") for c in columns] != list(range(COLUMNS)):
        log(f"columns.json must list indices 0..{COLUMNS - 1} in order, has {len(columns)} entries")
        return None, 1
    keys = list(english)
    bad = [k for k in keys if not isinstance(english[k], str) or not english[k]]
    if bad:
        log(f"en.json has empty or non-text values for {bad}")
        return None, 1

    tables = {}
    for col in columns:
        lang = col.get("from") or col.get("code")
        if lang in tables:
            continue
        path = os.path.join(tdir, f"{lang}.json")
        try:
            table = load_json(path)
        except (OSError, ValueError) as e:
            log(f"column {col['index']} ({col.get('code')}): cannot read {path}: {e}; using English")
            problems += 1
            table = {}
        extra = [k for k in table if k not in english]
        if extra:
            log(f"{lang}.json: keys not in en.json, left out: {extra}")
            problems += 1
        tables[lang] = table

    root = {}
    for key in keys:
        row = []
        for col in columns:
            lang = col.get("from") or col.get("code")
            text = tables[lang].get(key)
            if not isinstance(text, str) or not text.strip():
                log(f"{lang}.json: no text for {key!r}; using English")
                problems += 1
                text = english[key]
            row.append(text)
        root[key] = row
    return plistlib.dumps(root, fmt=plistlib.FMT_XML, sort_keys=False), problems


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--translations", default=DEFAULT_DIR)
    ap.add_argument("--out", default=DEFAULT_OUT)
    ap.add_argument("--check", action="store_true", help="compare with --out instead of writing it")
    args = ap.parse_args(argv)

    data, problems = build(args.translations)
    if data is None:
        return 1
    if args.check:
        try:
            with open(args.out, "rb") as f:
                same = f.read() == data
        except OSError:
            same = False
        if not same:
            log(f"{args.out} is not what the translation tables give; run {os.path.basename(__file__)}")
            return 1
    else:
        tmp = args.out + ".part"
        with open(tmp, "wb") as f:
            f.write(data)
        os.replace(tmp, args.out)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
