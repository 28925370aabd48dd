#!/usr/bin/python3
"""Lays out the files the browser build packs for the page, under OUT/root:
  assets/                 the game's generated assets
  etc/fonts/              this machine's fontconfig set-up (so fonts are chosen as natively)
  usr/share/fonts/...     every font the game can pick, cut to the characters its texts use
  icu/icudt*.dat          ICU's data, cut to what line breaking needs
Fonts of scripts the title does not need go to OUT/lazy/ instead, with OUT/lazy/fonts.json
saying which languages need which (packed only cut to the characters of the language names), and the voice lines to OUT/voice/<code>/ with
OUT/voice/voice.json listing them (the page fetches both for the languages in use).

usage: stage.py --assets DIR --sources REPO --prefix WASM_PREFIX --out OUT
"""
import argparse
import json
import os
import plistlib
import re
import shutil
import subprocess
import sys

from fontTools import subset
from fontTools.ttLib import TTCollection, TTFont


def used_characters(assets, repo):
    """Every character of the game's texts: the asset texts and the strings in its code."""
    chars = set(chr(c) for c in range(0x20, 0x7F))
    for name in os.listdir(assets):
        if name.endswith((".plist", ".json", ".txt", ".atlas")):
            with open(os.path.join(assets, name), "rb") as f:
                chars.update(f.read().decode("utf-8", "ignore"))
    for root, _, files in os.walk(os.path.join(repo, "Classes")):
        for name in files:
            if name.endswith((".cpp", ".h")):
                with open(os.path.join(root, name), encoding="utf-8", errors="ignore") as f:
                    chars.update(f.read())
    return {c for c in chars if ord(c) >= 0x20}


def hinter_characters(prefix):
    """FreeType's auto-hinter measures each script on a few standard characters: keep them so
    that hinting, and so the pixels, match the whole fonts'."""
    found = set()
    src = os.path.join(prefix, "src")
    for d in os.listdir(src) if os.path.isdir(src) else []:
        autofit = os.path.join(src, d, "src", "autofit")
        if not d.startswith("freetype-") or not os.path.isdir(autofit):
            continue
        # The blue zones' strings, and each script's standard characters (for stem widths),
        # written as C string escapes.
        with open(os.path.join(autofit, "afblue.dat"), encoding="utf-8") as f:
            for s in re.findall(r'"([^"]*)"', f.read()):
                found.update(s)
        with open(os.path.join(autofit, "afscript.h"), encoding="utf-8") as f:
            for s in re.findall(r'"((?:\\x[0-9A-Fa-f]{2}|[ -!#-~])*)"', f.read()):
                raw = re.sub(r"\\x([0-9A-Fa-f]{2})", lambda m: chr(int(m.group(1), 16)), s)
                found.update(raw.encode("latin-1").decode("utf-8", "ignore"))
    return found


def families_asked(repo):
    """Families the engine asks fontconfig for: the game's, their stand-ins, the script table."""
    fams = {"sans-serif", "serif", "Arial", "Aparajita"}
    with open(os.path.join(repo, "Classes", "AppDelegate.cpp"), encoding="utf-8") as f:
        block = f.read().split("fontSubstitutes", 1)[1].split(";", 1)[0]
        fams.update(re.findall(r'"([^"]+)"', block))
    with open(os.path.join(repo, "engine", "text", "FallbackFamilies.cpp"), encoding="utf-8") as f:
        fams.update(re.findall(r'"(Noto [^"]+)"', f.read()))
    for style in ("Sans", "Serif"):
        for region in ("JP", "KR", "SC"):
            fams.add(f"Noto {style} CJK {region}")
    return fams


def fc_match(pattern):
    out = subprocess.run(["fc-match", "-f", "%{file}|%{index}", pattern], capture_output=True, text=True)
    file, _, index = out.stdout.partition("|")
    return (file, int(index or 0)) if file else None


def fc_sorted(pattern):
    out = subprocess.run(["fc-match", "-s", "-f", "%{file}|%{index}\n", pattern], capture_output=True, text=True)
    return [(l.split("|")[0], int(l.split("|")[1] or 0)) for l in out.stdout.splitlines() if "|" in l]


def load_face(path, index):
    if path.lower().endswith((".ttc", ".otc")):
        return TTCollection(path, lazy=True).fonts[index]
    return TTFont(path, lazy=True)


def faces_needed(repo, chars):
    faces = set()
    for fam in families_asked(repo):
        for weight in (80, 200):
            for slant in (0, 100):
                m = fc_match(f"{fam}:weight={weight}:slant={slant}:scalable=true")
                if m:
                    faces.add(m)
    # Characters no chosen family has come from the first font in fontconfig's order that has
    # them (the engine's last fallback).
    for generic in ("sans-serif", "serif"):
        for weight in (80, 200):
            missing = set(chars)
            for face in fc_sorted(f"{generic}:weight={weight}:scalable=true"):
                if not missing:
                    break
                try:
                    cmap = set(load_face(*face).getBestCmap() or {})
                except Exception:
                    continue
                have = {c for c in missing if ord(c) in cmap}
                if have:
                    faces.add(face)
                    missing -= have
    return faces


def cut(face, keep, out_path):
    font = load_face(*face)
    cmap = font.getBestCmap() or {}
    unicodes = sorted(ord(c) for c in keep if ord(c) in cmap)
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.name_legacy = True
    options.notdef_outline = True
    options.glyph_names = True
    options.legacy_kern = True
    options.hinting = True
    options.prune_unicode_ranges = False
    # The head table's bounds and the like stay as they were (the rasteriser's layout reads them).
    options.recalc_bounds = False
    options.recalc_average_width = False
    options.recalc_max_context = False
    options.drop_tables = []
    options.passthrough_tables = True
    options.font_number = face[1]
    # Every character whose glyph the cut keeps keeps its cmap entry too (Arabic presentation
    # forms, for instance, reached through substitutions): FreeType's auto-hinter sorts glyphs
    # into scripts by the cmap, and hints a glyph it cannot place differently.
    wanted = set(unicodes)
    while True:
        sub = subset.Subsetter(options)
        font = subset.load_font(face[0], options, lazy=False)
        sub.populate(unicodes=sorted(wanted))
        sub.subset(font)
        kept = set(font.getGlyphOrder())
        more = {u for u, glyph in cmap.items() if glyph in kept} - wanted
        if not more:
            break
        wanted |= more
    os.makedirs(os.path.dirname(out_path), exist_ok=True)
    subset.save_font(font, out_path, options)
    return len(wanted)


def trim_icu(prefix, out_dir):
    dats = []
    for root, _, files in os.walk(os.path.join(prefix, "share", "icu")):
        dats += [os.path.join(root, f) for f in files if re.match(r"icudt\d+l\.dat$", f)]
    if not dats:
        sys.exit("stage.py: no ICU data under " + prefix)
    full = dats[0]
    icupkg = os.path.join(prefix, "bin", "icupkg")
    env = dict(os.environ, LD_LIBRARY_PATH=os.path.join(prefix, "bin", "hostlib"))
    items = subprocess.run([icupkg, "-l", full], capture_output=True, text=True, env=env, check=True).stdout.split()
    base = os.path.basename(full)[:-4]
    # Line breaking needs the break rules and dictionaries, the root locale and the tables they
    # rest on.
    keep = re.compile(r"^(brkitr/(?!cjdict)|root\.res$|pool\.res$|likelySubtags\.res$|nfkc\.nrm$|nfc\.nrm$|uprops\.icu$|"
                      r"ucase\.icu$|ubidi\.icu$|unames\.icu$|cnvalias\.icu$|res_index\.res$|icustd\.res$|"
                      r"metadata\.res$|supplementalData\.res$)")
    remove = [i for i in items if not keep.match(i.split("/", 1)[1] if i.startswith(base + "/") else i)]
    os.makedirs(out_dir, exist_ok=True)
    lst = os.path.abspath(os.path.join(out_dir, "..", "icu-remove.lst"))
    with open(lst, "w") as f:
        f.write("\n".join(remove) + "\n")
    out = os.path.join(out_dir, os.path.basename(full))
    # The root break rules name the Chinese/Japanese word dictionary, which only word breaking
    # (and Japanese phrase line breaking) reads: it is left out all the same.
    r = subprocess.run([icupkg, "--ignore-deps", "-r", lst, os.path.abspath(full), os.path.abspath(out)], env=env,
                       capture_output=True, text=True)
    if r.returncode != 0:
        sys.exit("stage.py: icupkg failed: " + r.stdout + r.stderr)
    os.remove(lst)
    return out


# Families every language's title needs (Latin, Cyrillic and Greek texts, the game's own fonts
# and their stand-ins): packed with the game. Every other face is fetched apart.
BASE_FAMILIES = {"Liberation Sans", "Liberation Serif", "DejaVu Sans", "DejaVu Serif", "Noto Sans", "Noto Serif",
                 "Arimo"}


def family_of(face):
    out = subprocess.run(["fc-scan", "-f", "%{index}|%{family[0]}\n", face[0]], capture_output=True, text=True)
    for line in out.stdout.splitlines():
        index, _, family = line.partition("|")
        if index == str(face[1]):
            return family
    return ""


def language_texts(assets):
    """Each language's characters: its column of MultiLanguage.plist and its own name."""
    with open(os.path.join(assets, "MultiLanguage.plist"), "rb") as f:
        texts = plistlib.load(f)
    with open(os.path.join(assets, "LanguageName.plist"), "rb") as f:
        names = plistlib.load(f).get("Name", [])
    columns = {}
    for row in texts.values():
        if isinstance(row, list):
            for i, t in enumerate(row):
                if isinstance(t, str):
                    columns.setdefault(i, set()).update(t)
    for i, t in enumerate(names):
        if isinstance(t, str):
            columns.setdefault(i, set()).update(t)
    return columns


def language_names(assets):
    """The characters of every language's name (LanguageName.plist), as the language list shows them."""
    with open(os.path.join(assets, "LanguageName.plist"), "rb") as f:
        names = plistlib.load(f).get("Name", [])
    return {c for t in names if isinstance(t, str) for c in t}


def own_script(chars):
    """The characters of scripts that have fonts of their own (past Latin, Greek and Cyrillic,
    leaving out Vietnamese letters and the common punctuation and symbols)."""
    return {c for c in chars if ord(c) >= 0x0530 and not 0x1E00 <= ord(c) <= 0x1EFF and not 0x2000 <= ord(c) <= 0x2BFF}


def names_face(face):
    """Whether the language list can draw with the face: its names are in a regular sans-serif
    font, so their scripts' fallbacks are the regular sans-serif faces."""
    out = subprocess.run(["fc-scan", "-f", "%{index}|%{family[0]}|%{weight}\n", face[0]], capture_output=True, text=True)
    for line in out.stdout.splitlines():
        index, family, weight = (line.split("|") + ["", ""])[:3]
        if index == str(face[1]):
            return "Serif" not in family and "Naskh" not in family and int(weight or 80) < 180
    return False


def language_codes(repo):
    with open(os.path.join(repo, "engine-additions", "GameApplication.cpp"), encoding="utf-8") as f:
        block = f.read().split("kLanguageCodes[", 1)[1].split("};", 1)[0]
    return re.findall(r'"([a-z]{2})"', block)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--assets", required=True)
    ap.add_argument("--sources", required=True)
    ap.add_argument("--prefix", required=True)
    ap.add_argument("--out", required=True)
    a = ap.parse_args()
    root = os.path.join(a.out, "root")
    lazy = os.path.join(a.out, "lazy")
    if os.path.exists(a.out):
        shutil.rmtree(a.out)
    # The voice lines of every language (voice/<code>/) are fetched apart, the page's language's
    # when it is in use: packed, they alone would be several times the title's budget.
    shutil.copytree(a.assets, os.path.join(root, "assets"),
                    ignore=lambda d, names: ["voice"] if os.path.samefile(d, a.assets) else [])
    voice_src = os.path.join(a.assets, "voice")
    voices = {}
    if os.path.isdir(voice_src):
        shutil.copytree(voice_src, os.path.join(a.out, "voice"))
        for code in sorted(os.listdir(voice_src)):
            folder = os.path.join(voice_src, code)
            if os.path.isdir(folder):
                voices[code] = sorted(f for f in os.listdir(folder) if os.path.isfile(os.path.join(folder, f)))
    os.makedirs(os.path.join(a.out, "voice"), exist_ok=True)
    with open(os.path.join(a.out, "voice", "voice.json"), "w") as f:
        json.dump(voices, f, indent=0)
    shutil.copytree("/etc/fonts", os.path.join(root, "etc", "fonts"), symlinks=False)
    chars = used_characters(a.assets, a.sources)
    hinter = hinter_characters(a.prefix)
    keep = chars | hinter
    report, lazy_faces, base_cover = [], {}, set()
    names = own_script(language_names(a.assets))
    for face in sorted(faces_needed(a.sources, chars)):
        path, index = face
        rel = path.lstrip("/")
        if path.lower().endswith((".ttc", ".otc")):
            rel = f"{rel[:-4]}-{index}.otf"
        base = family_of(face) in BASE_FAMILIES
        out = os.path.join(root if base else lazy, rel)
        n = cut(face, keep, out)
        cmap = {chr(c) for c in (load_face(*face).getBestCmap() or {})}
        if base:
            base_cover |= cmap
        else:
            lazy_faces[rel] = cmap
        report.append((("" if base else "lazy ") + rel, n, os.path.getsize(out)))
        if not base and names & cmap and names_face(face):
            # The language list shows every language's name in its own script: the face is
            # packed cut to those names, at its own path; the whole cut replaces it when the
            # page fetches it for a language.
            small = os.path.join(root, rel)
            n = cut(face, names | hinter, small)
            report.append(("names " + rel, n, os.path.getsize(small)))
    codes = language_codes(a.sources)
    columns = language_texts(a.assets)
    by_language = {}
    for i, code in enumerate(codes):
        own = own_script(columns.get(i, set()))
        by_language[code] = sorted(rel for rel, cmap in lazy_faces.items() if own & cmap)
    os.makedirs(lazy, exist_ok=True)
    with open(os.path.join(lazy, "fonts.json"), "w") as f:
        json.dump({"codes": codes, "byLanguage": by_language, "all": sorted(lazy_faces)}, f, indent=1)
    icu = trim_icu(a.prefix, os.path.join(root, "icu"))
    base_size = sum(r[2] for r in report if not r[0].startswith("lazy "))
    names_size = sum(r[2] for r in report if r[0].startswith("names "))
    lazy_size = sum(r[2] for r in report if r[0].startswith("lazy "))
    print(f"stage: {len(chars)} characters, {len(report)} font files ({base_size // 1024} KiB packed, "
          f"{names_size // 1024} KiB of it faces cut to the language names, "
          f"{lazy_size // 1024} KiB fetched apart), ICU data {os.path.getsize(icu) // 1024} KiB")
    with open(os.path.join(a.out, "fonts.txt"), "w") as f:
        for rel, n, size in report:
            f.write(f"{rel}\t{n} characters\t{size} bytes\n")


if __name__ == "__main__":
    main()
