#!/usr/bin/python3
"""Makes every sound the game plays, as MP3 files under their exact names (voice lines may have no
extension).

    make_sounds.py --list Resources/sounds/sounds.json --out DIR [--cache DIR] [--jobs N]
                   [--voices DIR] [--only NAME ...] [--force]

Voice lines are spoken with espeak-ng (bright female variant) from their text: the file name
without ".mp3", or the entry's "say" when the name is not how the line should sound. Effects and
music are synthesised (synth.py). Every file is encoded with lame.

With --voices (Resources/data/translations/voice), every voice line is also spoken in each
language of the translation columns (columns.json beside that folder) with that language's own
espeak-ng voice, into OUT/voice/<code>/<name>. A language file holds its voice settings and its
lines: {"voice": {...}, "lines": {name: text, or name: {"text": shown, "say": spoken}}}. "say" is
the form espeak-ng reads well where the written script is not (Mandarin in tone-numbered pinyin).
A line in a non-Latin script that espeak-ng reads partly as another language (a character it
spells out by its English name, such as a kanji as "Chinese letter") is not made. Columns that take English get no folder: the game plays the shared English files.

A sound is remade only when its entry, the voice settings or the generator itself changed: a key
per sound is kept in the cache dir. Bad entries are reported one line each and skipped; the exit
status is 1 when any sound could not be made.
"""

import argparse
import array
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import wave
from concurrent.futures import ProcessPoolExecutor, as_completed

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import synth  # noqa: E402

KINDS = ("voice", "effect", "music")
TOOLS = {"espeak-ng": "ESPEAK", "lame": "LAME", "sox": "SOX"}


def log(msg):
    print(f"make_sounds: {msg}", file=sys.stderr, flush=True)


def tool(name):
    path = os.environ.get(TOOLS[name])
    if not path or not os.access(path, os.X_OK):
        path = shutil.which(name)
    if not path:
        raise RuntimeError(f"'{name}' not found (install it or set {TOOLS[name]})")
    return path


def load_list(path):
    """Reads the sound list; returns (defaults, good entries, problems)."""
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    defaults = data.get("voice", {})
    entries, problems, seen = [], [], set()
    for i, e in enumerate(data.get("sounds", [])):
        name = e.get("name") if isinstance(e, dict) else None
        where = f"entry {i} ({name!r})"
        kind = e.get("kind") if isinstance(e, dict) else None
        # A voice line may be named without an extension (the spa's opening line is); it is still MP3.
        bare_voice = kind == "voice" and isinstance(name, str) and "." not in name
        if not isinstance(name, str) or not (name.endswith(".mp3") or bare_voice) or "/" in name or not name.strip():
            problems.append(f"{where}: 'name' must be a file name ending in .mp3 (a voice line may have none)")
            continue
        if name in seen:
            problems.append(f"{where}: duplicate name")
            continue
        seen.add(name)
        kind = e.get("kind")
        if kind not in KINDS:
            problems.append(f"{where}: 'kind' must be one of {', '.join(KINDS)}, got {kind!r}")
            continue
        if kind != "voice" and not isinstance(e.get("recipe"), dict):
            problems.append(f"{where}: a {kind} needs a 'recipe' object")
            continue
        if bool(e.get("loop")) != bool(e.get("recipe", {}).get("loop", False)) and kind != "voice":
            problems.append(f"{where}: 'loop' and recipe 'loop' disagree")
            continue
        entries.append(e)
    return defaults, entries, problems


VOICE_DIR = "voice"
# espeak-ng marks a stretch it reads with another language's rules as "(en)...(ja)".
LANGUAGE_SWITCH = re.compile(r"\(([a-z]{2,3}(?:-[a-z0-9-]+)?)\)")


def load_language_voices(voice_dir, voice_names, defaults):
    """The translated voice lines: (jobs, problems, missing), a job an entry whose name is
    "voice/<code>/<line>" with its text and voice; missing maps a code to the lines it lacks."""
    columns_path = os.path.join(os.path.dirname(os.path.abspath(voice_dir)), "columns.json")
    with open(columns_path, encoding="utf-8") as f:
        columns = json.load(f)["columns"]
    jobs, problems, missing, tables = [], [], {}, {}
    for col in columns:
        code, source = col["code"], col["from"]
        if source == "en":
            continue
        if source not in tables:
            path = os.path.join(voice_dir, source + ".json")
            try:
                with open(path, encoding="utf-8") as f:
                    tables[source] = json.load(f)
            except (OSError, ValueError) as e:
                problems.append(f"voice table {source}.json: {e}")
                tables[source] = {}
        table = tables[source]
        if table.get("unspoken"):
            # Kept for the day the voice reads it; until then the language hears the English lines.
            log(f"voice table {source}.json is not spoken for {code}: {table['unspoken']}")
            missing[code] = list(voice_names)
            continue
        voice = dict(defaults)
        voice.update(table.get("voice", {}))
        lines = table.get("lines", {})
        for name in lines:
            if name not in voice_names and code == source:
                problems.append(f"voice table {source}.json: no voice line named {name!r}")
        missing[code] = []
        for name in voice_names:
            line = lines.get(name)
            say = line.get("say") or line.get("text") if isinstance(line, dict) else line
            if not isinstance(say, str) or not say.strip():
                missing[code].append(name)
                continue
            jobs.append({"name": f"{VOICE_DIR}/{code}/{name}", "kind": "voice", "say": say.strip(),
                         "voice": voice, "lang": code})
    return jobs, problems, missing


def latin(text):
    return all(ord(ch) < 0x250 for ch in text if ch.isalpha())


def remove_stale(out_dir, made_names):
    """Deletes language files no table asks for any more, so the game never plays a dropped line."""
    root = os.path.join(out_dir, VOICE_DIR)
    if not os.path.isdir(root):
        return 0
    keep = {os.path.normpath(os.path.join(out_dir, n)) for n in made_names}
    removed = 0
    for d, _, files in os.walk(root):
        for fn in files:
            path = os.path.normpath(os.path.join(d, fn))
            if path not in keep:
                os.remove(path)
                removed += 1
    return removed


def entry_key(entry, defaults, generator_hash):
    blob = json.dumps({"e": entry, "v": defaults if entry["kind"] == "voice" else None,
                       "g": generator_hash}, sort_keys=True, ensure_ascii=False)
    return hashlib.sha256(blob.encode("utf-8")).hexdigest()


def generator_hash():
    h = hashlib.sha256()
    for fn in ("make_sounds.py", "synth.py"):
        with open(os.path.join(HERE, fn), "rb") as f:
            h.update(f.read())
    return h.hexdigest()


def write_wav(path, samples):
    pcm = array.array("h", (int(max(-1.0, min(1.0, v)) * 32767) for v in samples))
    if sys.byteorder != "little":
        pcm.byteswap()
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(synth.SR)
        w.writeframes(pcm.tobytes())


def run(cmd):
    """Runs a tool; returns what it printed."""
    r = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    if r.returncode != 0:
        raise RuntimeError(f"{os.path.basename(cmd[0])} failed: {r.stderr.decode(errors='replace').strip()}")
    return r.stdout.decode("utf-8", errors="replace")


def spoken_text(entry):
    name = entry["name"]
    return entry.get("say") or (name[:-4] if name.endswith(".mp3") else name).strip().lower()


def make_one(entry, defaults, out_dir):
    """Builds one sound into out_dir; returns its name. Runs in a worker process."""
    name = entry["name"]
    with tempfile.TemporaryDirectory(prefix="td-snd-") as tmp:
        wav = os.path.join(tmp, "s.wav")
        if entry["kind"] == "voice":
            raw = os.path.join(tmp, "raw.wav")
            v = dict(defaults)
            v.update(entry.get("voice", {}))
            phonemes = run([tool("espeak-ng"), "-v", v.get("name", "en-us+f4"), "-p", str(v.get("pitch", 72)),
                            "-s", str(v.get("speed", 150)), "-a", str(v.get("amplitude", 160)),
                            "-x", "-w", raw, spoken_text(entry)])
            # In a text of another script a switch means a character read out by its name; in a
            # Latin text it is a loanword ("make-up", "blush") said as its own language says it.
            switched = LANGUAGE_SWITCH.findall(phonemes) if "lang" in entry and not latin(spoken_text(entry)) else []
            if switched:
                raise RuntimeError(f"espeak-ng reads part of {spoken_text(entry)!r} as {switched[0]!r}: "
                                   f"{phonemes.strip()}")
            # Brighten a little, normalise, and leave a breath of silence around the line.
            run([tool("sox"), raw, "-r", str(synth.SR), "-b", "16", "-c", "1", wav,
                 "highpass", "90", "treble", "+3", "norm", "-1", "pad", "0.03", "0.12"])
            # espeak-ng speaks at 22 kHz: 48 kb/s keeps all of it and halves the size of the
            # fifty-odd languages' lines.
            bitrate = 48 if "lang" in entry else 96
        else:
            write_wav(wav, synth.render(name, entry["recipe"]))
            bitrate = 128 if entry["kind"] == "music" else 96
        mp3 = os.path.join(tmp, "s.mp3")
        run([tool("lame"), "--quiet", "--noreplaygain", "-m", "m", "-b", str(bitrate), "-q", "2",
             wav, mp3])
        # Move into place whole, so a half-written file never has the real name.
        final = os.path.join(out_dir, name)
        os.makedirs(os.path.dirname(final), exist_ok=True)
        shutil.move(mp3, final + ".part")
        os.replace(final + ".part", final)
    return name


def cost(entry):
    """Rough work estimate so the long renders start first."""
    r = entry.get("recipe", {})
    if entry["kind"] == "voice":
        return 0.5
    d = r.get("dur", 1.0)
    if "bars" in r:
        d = r["bars"] * r.get("beats_per_bar", 4) * 60.0 / r.get("bpm", 100)
    return d * len(r.get("layers", []))


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--list", default=os.path.join(HERE, "..", "..", "Resources", "sounds", "sounds.json"))
    ap.add_argument("--out", required=True, help="directory the MP3 files go to")
    ap.add_argument("--cache", help="directory for the per-sound keys (default OUT/../sound-cache)")
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    ap.add_argument("--voices", help="folder of the per-language voice tables")
    ap.add_argument("--only", nargs="*", help="make just these sound names (a language's line as voice/CODE/NAME)")
    ap.add_argument("--force", action="store_true", help="remake every sound")
    args = ap.parse_args(argv)

    started = time.time()
    try:
        defaults, entries, problems = load_list(args.list)
    except (OSError, ValueError) as e:
        log(f"cannot read sound list {args.list}: {e}")
        return 1
    for p in problems:
        log(f"skipped {p}")
    for t in TOOLS:
        try:
            tool(t)
        except RuntimeError as e:
            log(str(e))
            return 1
    missing = {}
    if args.voices:
        voice_names = [e["name"] for e in entries if e["kind"] == "voice"]
        try:
            jobs, voice_problems, missing = load_language_voices(args.voices, voice_names, defaults)
        except (OSError, ValueError, KeyError) as e:
            log(f"cannot read the voice tables in {args.voices}: {e}")
            return 1
        for p in voice_problems:
            log(p)
        problems += voice_problems
        entries += jobs
    os.makedirs(args.out, exist_ok=True)
    cache = args.cache or os.path.join(os.path.dirname(os.path.abspath(args.out)), "sound-cache")
    os.makedirs(cache, exist_ok=True)
    if args.only:
        wanted = set(args.only)
        unknown = wanted - {e["name"] for e in entries}
        for u in sorted(unknown):
            log(f"no sound named {u!r} in the list")
        entries = [e for e in entries if e["name"] in wanted]

    ghash = generator_hash()
    todo = []
    for e in entries:
        key = entry_key(e, defaults, ghash)
        key_file = os.path.join(cache, hashlib.sha1(e["name"].encode("utf-8")).hexdigest() + ".key")
        have = os.path.exists(os.path.join(args.out, e["name"]))
        if not args.force and have and os.path.exists(key_file):
            with open(key_file) as f:
                if f.read().strip() == key:
                    continue
        todo.append((e, key, key_file))
    todo.sort(key=lambda t: -cost(t[0]))
    removed = remove_stale(args.out, [e["name"] for e in entries]) if args.voices and not args.only else 0

    failed = len(problems)
    if todo:
        with ProcessPoolExecutor(max_workers=max(1, args.jobs)) as pool:
            futures = {pool.submit(make_one, e, defaults, args.out): (e, key, kf) for e, key, kf in todo}
            for fut in as_completed(futures):
                e, key, key_file = futures[fut]
                try:
                    fut.result()
                except Exception as ex:  # one bad sound must not stop the others
                    failed += 1
                    log(f"could not make {e['name']!r}: {ex}")
                    if os.path.exists(key_file):
                        os.remove(key_file)
                    continue
                with open(key_file, "w") as f:
                    f.write(key + "\n")
    short = {code: len(names) for code, names in missing.items() if names}
    if short:
        log("English stands in for lines without a translation: " +
            ", ".join(f"{code} {n}" for code, n in sorted(short.items())))
    log(f"{len(todo)} made, {len(entries) - len(todo)} up to date, {removed} stale removed, {failed} failed "
        f"in {time.time() - started:.1f} s")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
