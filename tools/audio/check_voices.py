#!/usr/bin/python3
"""Checks the voice lines of every language in a built asset dir.

    check_voices.py --assets BUILD/assets --resources Resources

For each of the 55 language codes and each voice line of the sound list there must be the
language's own file (voice/<code>/<name>; the shared file for the columns that hold English) that
decodes, is not silent and lasts 0.3-12 s, and not far longer than the English line (a character
spelled out by its name makes a line several times as long). A line without one falls back to
English: the fallbacks are printed per language, and at least 50 codes must have none.
"""

import argparse
import array
import json
import math
import os
import sys
import unittest
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from check_assets import LANGUAGE_CODES, decode_pcm, mpeg_frame_at  # noqa: E402

ASSETS = RESOURCES = None
RATE = 44100


def voice_lines():
    with open(os.path.join(RESOURCES, "sounds", "sounds.json"), encoding="utf-8") as f:
        return [s["name"] for s in json.load(f)["sounds"] if s["kind"] == "voice"]


def english_columns():
    with open(os.path.join(RESOURCES, "data", "translations", "columns.json"), encoding="utf-8") as f:
        return {c["code"] for c in json.load(f)["columns"] if c["from"] == "en"}


def measure(path):
    """(seconds, rms 0-1) of a sound file, or None when it is not a decodable MP3."""
    with open(path, "rb") as f:
        head = f.read(16)
    pos = 10 + ((head[6] << 21) | (head[7] << 14) | (head[8] << 7) | head[9]) if head[:3] == b"ID3" else 0
    with open(path, "rb") as f:
        f.seek(pos)
        if not mpeg_frame_at(f.read(4), 0):
            return None
    samples, _ = decode_pcm(path)
    if not samples:
        return None
    every = array.array("h", samples[::8])
    rms = math.sqrt(sum(v * v for v in every) / len(every)) / 32768.0
    return len(samples) / RATE, rms


class VoiceLines(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.lines = voice_lines()
        cls.english = english_columns()
        jobs = {}
        for code in LANGUAGE_CODES:
            for name in cls.lines:
                rel = name if code in cls.english else f"voice/{code}/{name}"
                jobs[(code, name)] = os.path.join(ASSETS, rel)
        with ThreadPoolExecutor(max_workers=8) as pool:
            found = {k: p for k, p in jobs.items() if os.path.isfile(p)}
            results = dict(zip(found, pool.map(measure, found.values())))
        cls.results = results
        cls.fallbacks = {code: [n for n in cls.lines if (code, n) not in results] for code in LANGUAGE_CODES}

    def test_every_line_of_every_language_is_its_own_sound_or_a_listed_fallback(self):
        print("\nEnglish stands in for (language: lines):", file=sys.stderr)
        for code in LANGUAGE_CODES:
            print(f"  {code}: {', '.join(self.fallbacks[code]) or '-'}", file=sys.stderr)
        complete = [c for c in LANGUAGE_CODES if not self.fallbacks[c]]
        self.assertGreaterEqual(len(complete), 50, f"only {len(complete)} languages have all their lines")
        for (code, name), got in sorted(self.results.items()):
            with self.subTest(code=code, line=name):
                self.assertIsNotNone(got, "not an MP3 that decodes")
                seconds, rms = got
                self.assertGreater(rms, 0.02, "silent")
                self.assertGreaterEqual(seconds, 0.3)
                self.assertLessEqual(seconds, 12.0)
                english = self.results.get(("en", name))
                if english and code not in self.english:
                    self.assertLessEqual(seconds, max(3.0 * english[0], english[0] + 2.0),
                                         f"far longer than the English line ({english[0]:.1f} s)")

    def test_no_language_folder_holds_a_file_the_game_never_asks_for(self):
        root = os.path.join(ASSETS, "voice")
        self.assertTrue(os.path.isdir(root), "no voice folder built")
        wanted = set(self.lines)
        for code in sorted(os.listdir(root)):
            with self.subTest(code=code):
                self.assertIn(code, LANGUAGE_CODES)
                self.assertNotIn(code, self.english, "English columns play the shared files")
                self.assertLessEqual(set(os.listdir(os.path.join(root, code))), wanted)


def main():
    global ASSETS, RESOURCES
    ap = argparse.ArgumentParser()
    ap.add_argument("--assets", required=True)
    ap.add_argument("--resources", required=True)
    args, rest = ap.parse_known_args()
    ASSETS, RESOURCES = os.path.abspath(args.assets), os.path.abspath(args.resources)
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)


if __name__ == "__main__":
    main()
