#!/usr/bin/python3
"""Tests of the sound generator on small lists of its own, in a temporary directory."""

import json
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import synth  # noqa: E402

GOOD_EFFECT = {"name": "Beep .mp3", "kind": "effect", "loop": False,
               "recipe": {"dur": 0.2, "layers": [{"type": "tone", "f": 880, "decay": 0.05, "dur": 0.2}]}}
GOOD_VOICE = {"name": "HELLO THERE .mp3", "kind": "voice", "loop": False}
BAD = [
    {"name": "Wrong kind.mp3", "kind": "song", "loop": False},
    {"name": "No recipe.mp3", "kind": "effect", "loop": False},
    {"name": "Bad layer.mp3", "kind": "effect", "loop": False, "recipe": {"dur": 0.2, "layers": [{"type": "laser"}]}},
    {"name": "Bad field.mp3", "kind": "effect", "loop": False,
     "recipe": {"dur": 0.2, "layers": [{"type": "tone", "f": "high", "dur": 0.2}]}},
    {"name": "no extension", "kind": "effect", "loop": False,
     "recipe": {"dur": 0.2, "layers": [{"type": "tone", "f": 880, "dur": 0.2}]}},
    {"name": "wrong.wav", "kind": "voice", "loop": False},
]
# A voice line may be named without an extension; it is made as MP3 all the same.
BARE_VOICE = {"name": "LETS GO", "kind": "voice", "loop": False}


class Generator(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory(prefix="td-gen-test-")
        self.out = os.path.join(self.tmp.name, "assets")
        self.cache = os.path.join(self.tmp.name, "cache")

    def tearDown(self):
        self.tmp.cleanup()

    def run_gen(self, sounds, voices=None):
        lst = os.path.join(self.tmp.name, "sounds.json")
        with open(lst, "w", encoding="utf-8") as f:
            json.dump({"voice": {"name": "en-us+f4", "pitch": 72, "speed": 150}, "sounds": sounds}, f)
        extra = []
        if voices is not None:
            # voices: {code: table}; the columns are English, a column of each table, and "xa",
            # which takes its texts from "de" (as Andorra takes Catalan's).
            vdir = os.path.join(self.tmp.name, "tr", "voice")
            os.makedirs(vdir, exist_ok=True)
            cols = [{"index": 0, "code": "en", "from": "en"}, {"index": 1, "code": "xa", "from": "de"}]
            for i, (code, table) in enumerate(sorted(voices.items())):
                cols.append({"index": i + 2, "code": code, "from": code})
                with open(os.path.join(vdir, code + ".json"), "w", encoding="utf-8") as f:
                    json.dump(table, f, ensure_ascii=False)
            with open(os.path.join(self.tmp.name, "tr", "columns.json"), "w", encoding="utf-8") as f:
                json.dump({"columns": cols}, f)
            extra = ["--voices", vdir]
        return subprocess.run([sys.executable, os.path.join(HERE, "make_sounds.py"), "--list", lst,
                               "--out", self.out, "--cache", self.cache, "--jobs", "2"] + extra,
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)

    def test_each_language_speaks_its_own_lines_and_a_changed_one_alone_is_remade(self):
        de = {"voice": {"name": "de+f4", "pitch": 70, "speed": 140},
              "lines": {"HELLO THERE .mp3": "Hallo du!", "LETS GO": "Los geht's!"}}
        ja = {"voice": {"name": "ja+f4"}, "lines": {"HELLO THERE .mp3": "こんにちは！",
                                                    "LETS GO": {"text": "行こう！", "say": "いこう！"}}}
        r = self.run_gen([GOOD_EFFECT, GOOD_VOICE, BARE_VOICE], {"de": de, "ja": ja})
        self.assertEqual(r.returncode, 0, r.stderr)
        voice = os.path.join(self.out, "voice")
        self.assertEqual(sorted(os.listdir(voice)), ["de", "ja", "xa"], "no folder for the English column")
        for code in ("de", "ja", "xa"):
            self.assertEqual(sorted(os.listdir(os.path.join(voice, code))), ["HELLO THERE .mp3", "LETS GO"])
        de_file = os.path.join(voice, "de", "HELLO THERE .mp3")
        stamp = os.stat(de_file).st_mtime_ns

        # One changed line remakes one file per column that uses it; a dropped line is deleted
        # (English then plays in its place) and named as missing.
        de2 = dict(de, lines={"HELLO THERE .mp3": "Hallo du!", "LETS GO": "Auf geht's!"})
        ja2 = dict(ja, lines={"HELLO THERE .mp3": "こんにちは！"})
        again = self.run_gen([GOOD_EFFECT, GOOD_VOICE, BARE_VOICE], {"de": de2, "ja": ja2})
        self.assertEqual(again.returncode, 0, again.stderr)
        self.assertIn("2 made, 6 up to date, 1 stale removed", again.stderr)
        self.assertIn("English stands in for lines without a translation: ja 1", again.stderr)
        self.assertEqual(os.stat(de_file).st_mtime_ns, stamp)
        self.assertFalse(os.path.exists(os.path.join(voice, "ja", "LETS GO")))

    def test_an_unspoken_table_keeps_its_lines_and_leaves_the_language_to_english(self):
        de = {"voice": {"name": "de+f4"}, "lines": {"HELLO THERE .mp3": "Hallo du!", "LETS GO": "Los!"}}
        th = {"unspoken": "the voice garbles it", "voice": {"name": "th+f4"},
              "lines": {"HELLO THERE .mp3": "สวัสดีจ้ะ", "LETS GO": "ไปกันเลย"}}
        r = self.run_gen([GOOD_VOICE, BARE_VOICE], {"de": de, "th": th})
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertIn("th.json is not spoken for th: the voice garbles it", r.stderr)
        self.assertIn("th 2", r.stderr)
        self.assertFalse(os.path.exists(os.path.join(self.out, "voice", "th")))
        self.assertTrue(os.path.exists(os.path.join(self.out, "voice", "de", "LETS GO")))

    def test_a_line_read_partly_as_another_language_or_a_misnamed_line_fails(self):
        # espeak-ng's Japanese voice reads a kanji as the English words "Chinese letter".
        ja = {"voice": {"name": "ja+f4"}, "lines": {"HELLO THERE .mp3": "漢字", "NO SUCH LINE.mp3": "いこう"}}
        r = self.run_gen([GOOD_VOICE], {"ja": ja})
        self.assertEqual(r.returncode, 1)
        self.assertIn("reads part of '漢字' as 'en'", r.stderr)
        self.assertIn("no voice line named 'NO SUCH LINE.mp3'", r.stderr)
        self.assertFalse(os.path.exists(os.path.join(self.out, "voice", "ja", "HELLO THERE .mp3")))

    def test_bad_entries_are_reported_and_the_good_ones_still_made(self):
        r = self.run_gen([GOOD_EFFECT, GOOD_VOICE, BARE_VOICE] + BAD)
        self.assertEqual(r.returncode, 1)
        for e in BAD:
            lines = [ln for ln in r.stderr.splitlines() if repr(e["name"]) in ln]
            self.assertEqual(len(lines), 1, f"{e['name']}: {r.stderr}")
        self.assertIn("'f' must be a number", r.stderr)
        self.assertIn("unknown type", r.stderr)
        made = sorted(os.listdir(self.out))
        self.assertEqual(made, ["Beep .mp3", "HELLO THERE .mp3", "LETS GO"])
        for name in made:
            with open(os.path.join(self.out, name), "rb") as f:
                head = f.read(2)
            self.assertEqual(head[0], 0xFF)

    def test_only_changed_sounds_are_made_again(self):
        self.assertEqual(self.run_gen([GOOD_EFFECT, GOOD_VOICE]).returncode, 0)
        stamp = {n: os.stat(os.path.join(self.out, n)).st_mtime_ns for n in os.listdir(self.out)}
        again = self.run_gen([GOOD_EFFECT, GOOD_VOICE])
        self.assertIn("0 made, 2 up to date", again.stderr)
        changed = dict(GOOD_EFFECT, recipe=dict(GOOD_EFFECT["recipe"], dur=0.3))
        third = self.run_gen([changed, GOOD_VOICE])
        self.assertIn("1 made, 1 up to date", third.stderr)
        self.assertEqual(os.stat(os.path.join(self.out, "HELLO THERE .mp3")).st_mtime_ns, stamp["HELLO THERE .mp3"])
        # A deleted output is made again even though its key is still cached.
        os.remove(os.path.join(self.out, "Beep .mp3"))
        self.assertIn("1 made", self.run_gen([changed, GOOD_VOICE]).stderr)


class Loops(unittest.TestCase):
    def junction_step(self, s):
        return abs(s[0] - s[-1])

    def test_loops_are_exactly_their_length_and_join_smoothly(self):
        cases = {
            "noise bed": {"dur": 1.0, "loop": True, "crossfade": 0.2, "layers": [
                {"type": "noise", "color": "brown", "bed": True, "filter": {"type": "lp", "f": 300}}]},
            "snapped tone": {"dur": 1.0, "loop": True, "layers": [
                {"type": "tone", "f": 61.3, "snap": True, "wave": "saw", "filter": {"type": "lp", "f": 500},
                 "tremolo": [7.7, 0.5]}]},
            "notes ringing over the end": {"loop": True, "bpm": 120, "bars": 1, "layers": [
                {"type": "notes", "bpm": 120, "timbre": "bell", "seq": "r:3 C5:1"}]},
        }
        for label, recipe in cases.items():
            with self.subTest(label):
                s = synth.render("test " + label, recipe)
                n = 88200 if "bars" in recipe else 44100  # one 4/4 bar at 120 bpm lasts 2 s
                self.assertEqual(len(s), n)
                # The step from the last sample to the first must look like its neighbours' steps.
                around = s[-200:] + s[:200]
                local = max(abs(around[i + 1] - around[i]) for i in range(len(around) - 1) if i != 199)
                self.assertLessEqual(self.junction_step(s), 1.5 * local + 1e-6)
                self.assertGreater(local, 0.0)

    def test_a_tail_past_the_loop_end_sounds_at_the_start(self):
        recipe = {"loop": True, "bpm": 120, "bars": 1, "layers": [
            {"type": "notes", "bpm": 120, "timbre": "bell", "seq": "r:3 C5:1"}]}
        s = synth.render("tail", recipe)
        self.assertGreater(max(abs(v) for v in s[:2000]), 0.05)

    def test_same_name_same_samples(self):
        r = {"dur": 0.3, "layers": [{"type": "sparkle", "count": 5, "dur": 0.2}]}
        self.assertEqual(synth.render("a", r), synth.render("a", r))


class Recipes(unittest.TestCase):
    def test_bad_recipes_name_the_fault(self):
        cases = [
            ({"dur": 1}, "no layers"),
            ({"dur": 1, "layers": [{"type": "tone", "dur": 1}]}, "missing field 'f'"),
            ({"dur": 1, "layers": [{"type": "tone", "f": 5, "dur": 1}]}, "out of range"),
            ({"dur": 1, "layers": [{"type": "tone", "f": 100, "dur": 1, "wave": "zigzag"}]}, "unknown wave"),
            ({"dur": 1, "layers": [{"type": "notes", "bpm": 100, "seq": "H5:1"}]}, "bad note 'H5'"),
            ({"dur": 1, "layers": [{"type": "notes", "bpm": 100, "seq": "C5"}]}, "want NOTE:BEATS"),
            ({"dur": 1, "loop": True, "layers": [{"type": "sparkle", "count": 2, "dur": 1, "bed": True}]},
             "only tone and noise layers can be beds"),
        ]
        for recipe, message in cases:
            with self.subTest(message):
                with self.assertRaises(synth.RecipeError) as cm:
                    synth.render("x", recipe)
                self.assertIn(message, str(cm.exception))

    def test_note_names(self):
        self.assertEqual([synth.parse_note(t) for t in ("A4", "C4", "C#4", "Bb3", "r")], [69, 60, 61, 58, None])
        seq, beats = synth.parse_seq("C4+E4:1 | r:0.5 G4:1.5")
        self.assertEqual(beats, 3.0)
        self.assertEqual(seq, [(0.0, 60, 1.0), (0.0, 64, 1.0), (1.0, None, 0.5), (1.5, 67, 1.5)])


if __name__ == "__main__":
    unittest.main(verbosity=2)
