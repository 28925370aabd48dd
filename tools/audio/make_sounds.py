#!/usr/bin/python3
"""Makes every sound the game plays, as MP3 files under their exact names (voice lines may have no
extension).

    make_sounds.py --list Resources/sounds/sounds.json --out DIR [--cache DIR] [--jobs N]
                   [--only NAME ...] [--force]

Voice lines are spoken with espeak-ng (bright female variant) from their text: the file name
without ".mp3", or the entry's "say" when the name is not how the line should sound. Effects and
music are synthesised (synth.py). Every file is encoded with lame.

A sound is remade only when its entry, the voice settings or the generator itself changed: a key
per sound is kept in the cache dir. Bad entries are reported one line each and skipped; the exit
status is 1 when any sound could not be made.
"""

import argparse
import array
import hashlib
import json
import os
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
    r = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    if r.returncode != 0:
        raise RuntimeError(f"{os.path.basename(cmd[0])} failed: {r.stderr.decode(errors='replace').strip()}")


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
            run([tool("espeak-ng"), "-v", v.get("name", "en-us+f4"), "-p", str(v.get("pitch", 72)),
                 "-s", str(v.get("speed", 150)), "-a", str(v.get("amplitude", 160)),
                 "-w", raw, spoken_text(entry)])
            # Brighten a little, normalise, and leave a breath of silence around the line.
            run([tool("sox"), raw, "-r", str(synth.SR), "-b", "16", "-c", "1", wav,
                 "highpass", "90", "treble", "+3", "norm", "-1", "pad", "0.03", "0.12"])
            bitrate = 96
        else:
            write_wav(wav, synth.render(name, entry["recipe"]))
            bitrate = 128 if entry["kind"] == "music" else 96
        mp3 = os.path.join(tmp, "s.mp3")
        run([tool("lame"), "--quiet", "--noreplaygain", "-m", "m", "-b", str(bitrate), "-q", "2",
             wav, mp3])
        # Move into place whole, so a half-written file never has the real name.
        final = os.path.join(out_dir, name)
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
    ap.add_argument("--only", nargs="*", help="make just these sound names")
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
    log(f"{len(todo)} made, {len(entries) - len(todo)} up to date, {failed} failed "
        f"in {time.time() - started:.1f} s")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
