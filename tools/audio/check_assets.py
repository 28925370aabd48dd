#!/usr/bin/python3
"""Checks the game's sounds and data property lists, in the sources and in a built asset dir.

    check_assets.py --assets BUILD/assets --resources Resources

The key list and the language-code table below are written out here on purpose, apart from the
translation tables, so that a key lost or mistyped there is caught.
"""

import argparse
import ctypes
import ctypes.util
import json
import math
import os
import plistlib
import re
import subprocess
import sys
import unittest

ASSETS = RESOURCES = None
HERE = os.path.dirname(os.path.abspath(__file__))

TEXT_KEYS = [
    "tiara dash",
    "Home", "pinkCrownSalon", "Once Upon a Fashion", "The Place Where", "We First Met\u2026",
    "Search the Room to find the First Clue !", "If you get stuck,", "click on ", "for a hint ! ",
    "hey birthday girl!", "i have surprise for you!", "follow the clues and", "they will lead you to it!",
    "it\u2019s time to find the", "next clue!", "You\u2019re almost there!", "search for the next clue!",
    "this is a last clue!", "search carefully!",
    "CarRide_WelCome_PopUp_Line1", "CarRide_WelCome_PopUp_Line2", "CarRide_WelCome_PopUp_Line3",
    "CarRide_WelCome_PopUp_Line4", "CarRide_Complete_PopUp_Line1", "CarRide_Complete_PopUp_Line2",
    "Hooray.!", "CarRide_TireFlat_PopUp_Line1", "CarRide_TireFlat_PopUp_Line2", "CarRide_TireFlat_PopUp_Line3",
    "yes", "will you marry me!",
]

LANGUAGE_CODES = (
    "ad af ar be bg bn bs ca cs da de el em en eo es et fa fi fr he hi hr hu id it ja ka kn ko lt lv "
    "mk mr nl no pa pl pt px ro ru sk sl sq sr sv ta te th tr uk ur vi zh").split()
ENGLISH, CATALAN, PLACEHOLDERS = 13, 7, (12, 39)

# Scripts a column must be written in (a sample of the non-Latin ones), by language index.
SCRIPT_OF = {2: "\u0600-\u06ff", 17: "\u0600-\u06ff", 52: "\u0600-\u06ff", 20: "\u0590-\u05ff",
             41: "\u0400-\u04ff", 51: "\u0400-\u04ff", 21: "\u0900-\u097f", 26: "\u3040-\u30ff\u4e00-\u9fff",
             29: "\uac00-\ud7af", 49: "\u0e00-\u0e7f", 54: "\u4e00-\u9fff", 27: "\u10a0-\u10ff"}

# Makeup categories (Label0..5) and dress-up categories (Label0..4): the big-picture format each
# must use (the look globals' picture names) and the default item the scenes show for 0.
MAKEUP = [("MakupView_Hair_Use_%d.png", 9), ("Makup_eyeball_Right_%d.png", 10),
          ("MakupView_Blush_use_%d.png", 1), ("MakupView_EyeLinerl_Use_%d.png", 1),
          ("MakupView_EyeShadow_Use_%d.png", 1), ("MakupView_Lips_Use_%d.png", 10)]
DRESSUP = [("DV_Dress%d.png", 10), ("MakupView_Hair_Use_%d.png", 9), ("DV_HairBand%d.png", 10),
           ("DV_Purse%d.png", 10), ("DV_Sandle%d.png", 10)]


def load_plist(path):
    with open(path, "rb") as f:
        return plistlib.load(f)


def sound_list():
    with open(os.path.join(RESOURCES, "sounds", "sounds.json"), encoding="utf-8") as f:
        return json.load(f)["sounds"]


def expected_names():
    with open(os.path.join(RESOURCES, "sounds", "expected_names.txt"), encoding="utf-8") as f:
        return [line.rstrip("\n") for line in f if line.strip()]


class PlistFiles(unittest.TestCase):
    NAMES = ("MultiLanguage.plist", "LanguageName.plist", "Config.plist", "ConfigMakeUp.plist")

    def test_every_plist_parses_in_sources_and_assets(self):
        for where in (os.path.join(RESOURCES, "data"), ASSETS):
            for name in self.NAMES:
                with self.subTest(where=where, name=name):
                    path = os.path.join(where, name)
                    self.assertTrue(os.path.isfile(path), f"{path} missing")
                    with open(path, "rb") as f:
                        head = f.read(200)
                    self.assertTrue(head.startswith(b"<?xml"), "not an XML property list")
                    self.assertIn(b"<!DOCTYPE plist", head)
                    self.assertIsInstance(load_plist(path), dict)

    def test_assets_hold_the_source_files_unchanged(self):
        for name in self.NAMES:
            with open(os.path.join(RESOURCES, "data", name), "rb") as a, open(os.path.join(ASSETS, name), "rb") as b:
                self.assertEqual(a.read(), b.read(), name)


# Keys that stay as the game spells them while the English a player reads is correct.
ENGLISH_OF_KEY = {
    "tiara dash": "Tiara Dash",
    "Search the Room to find the First Clue !": "Search the room to find the first clue!",
    "click on ": "click on",
    "for a hint ! ": "for a hint!",
    "hey birthday girl!": "Hey, birthday girl!",
    "i have surprise for you!": "I have a surprise for you!",
    "follow the clues and": "Follow the clues and",
    "it’s time to find the": "It’s time to find the",
    "search for the next clue!": "Search for the next clue!",
    "this is a last clue!": "This is the last clue!",
    "search carefully!": "Search carefully!",
    "Hooray.!": "Hooray!",
    "yes": "Yes",
    "will you marry me!": "Will you marry me?",
}


class MultiLanguage(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.d = load_plist(os.path.join(ASSETS, "MultiLanguage.plist"))

    def test_every_key_is_present_byte_for_byte(self):
        missing = [k for k in TEXT_KEYS if k not in self.d]
        self.assertEqual(missing, [])
        # Near misses a straight apostrophe, three dots or a trimmed blank would give.
        for wrong in ("it's time to find the", "You're almost there!", "We First Met...", "click on", "for a hint !"):
            self.assertNotIn(wrong, self.d)

    def test_every_array_has_55_nonempty_strings(self):
        for key, row in self.d.items():
            with self.subTest(key=key):
                self.assertIsInstance(row, list)
                self.assertEqual(len(row), 55)
                for i, text in enumerate(row):
                    self.assertIsInstance(text, str, f"column {i}")
                    self.assertTrue(text.strip(), f"column {i} is empty")

    def test_columns_are_the_languages_they_stand_for(self):
        for key, row in self.d.items():
            with self.subTest(key=key):
                if not key.startswith("CarRide_") and key != "pinkCrownSalon":
                    self.assertEqual(row[ENGLISH], ENGLISH_OF_KEY.get(key, key),
                                     "English texts are the keys themselves, typos mended")
                for i in PLACEHOLDERS:
                    self.assertEqual(row[i], row[ENGLISH], f"placeholder column {i} holds English")
                self.assertEqual(row[0], row[CATALAN], "the Andorra column is Catalan")
                for i, ranges in SCRIPT_OF.items():
                    self.assertRegex(row[i], f"[{ranges}]", f"column {i} ({LANGUAGE_CODES[i]})")
        # Real translations: most columns of a sentence differ from English.
        row = self.d["Search the Room to find the First Clue !"]
        foreign = [i for i in range(55) if i not in PLACEHOLDERS + (ENGLISH,)]
        self.assertEqual([i for i in foreign if row[i] == row[ENGLISH]], [])

    def test_plist_is_what_the_translation_tables_give(self):
        r = subprocess.run([sys.executable, os.path.join(HERE, "..", "data", "make_multilanguage.py"), "--check",
                            "--translations", os.path.join(RESOURCES, "data", "translations"),
                            "--out", os.path.join(RESOURCES, "data", "MultiLanguage.plist")],
                           stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        self.assertEqual(r.returncode, 0, r.stderr)


class LanguageName(unittest.TestCase):
    def test_names_and_codes(self):
        d = load_plist(os.path.join(ASSETS, "LanguageName.plist"))
        self.assertEqual(len(d["Name"]), 55)
        self.assertEqual(d["LanguageCode"], LANGUAGE_CODES)
        self.assertTrue(all(isinstance(n, str) and n.strip() for n in d["Name"]))
        self.assertEqual(d["Name"][ENGLISH], "English")
        self.assertEqual(d["Name"][10], "Deutsch")


class PanelConfigs(unittest.TestCase):
    def check_config(self, name, cats):
        d = load_plist(os.path.join(ASSETS, name))
        main, sub = d["MainLabel"], d["SubLabel"]
        self.assertIsInstance(d["isVertical"], bool)
        for pos in (main["MainLabelPosition"], sub["SubLabelPosition"]):
            self.assertIsInstance(pos["PositionX"], int)
            self.assertIsInstance(pos["PositionY"], int)
        self.assertEqual(main["TotalObject"], len(cats))
        labels = sub["Labels"]
        self.assertEqual(sorted(labels), [f"Label{i}" for i in range(len(cats))])
        paged = []
        for i, (big, default) in enumerate(cats):
            with self.subTest(config=name, label=i):
                c = labels[f"Label{i}"]
                self.assertEqual(c["BigImageName"], big)
                thumb = c["ThumbImageName"]
                self.assertEqual(thumb.count("%d"), 1)
                self.assertEqual(thumb.count("%"), 1)
                self.assertTrue(thumb.endswith(".png"))
                self.assertNotEqual(thumb, big)
                self.assertGreaterEqual(c["TotalObject"], default, "the default picture must be an item")
                self.assertGreaterEqual(c["AtATimeVisible"], 1)
                paged.append(c["TotalObject"] > c["AtATimeVisible"])
        return main, paged

    def test_makeup_has_six_categories_some_paged_some_not(self):
        main, paged = self.check_config("ConfigMakeUp.plist", MAKEUP)
        self.assertIn(True, paged)
        self.assertIn(False, paged)

    def test_dressup_has_five_categories_on_one_page_left_of_the_column(self):
        main, paged = self.check_config("Config.plist", DRESSUP)
        self.assertGreaterEqual(main["AtATimeVisible"], main["TotalObject"])
        pos = main["MainLabelPosition"]
        self.assertEqual((pos["PositionX"] + 180, pos["PositionY"]), (80, 384))
        self.assertIn(True, paged)

    def test_readme_lists_every_format_and_count(self):
        with open(os.path.join(RESOURCES, "data", "README.md"), encoding="utf-8") as f:
            readme = f.read()
        for name in ("ConfigMakeUp.plist", "Config.plist"):
            for label, c in load_plist(os.path.join(ASSETS, name))["SubLabel"]["Labels"].items():
                for fmt in (c["ThumbImageName"], c["BigImageName"]):
                    self.assertIn(f'"{fmt}"', readme)
                self.assertRegex(readme, rf"\| {label} \|[^|]*\| {c['TotalObject']} \| {c['AtATimeVisible']} \|")


def mpeg_frame_at(data, pos):
    """True when a Layer III frame header starts at pos."""
    return (len(data) > pos + 3 and data[pos] == 0xFF and data[pos + 1] & 0xE0 == 0xE0
            and (data[pos + 1] >> 1) & 3 == 1 and (data[pos + 2] >> 4) not in (0, 15))


def decode_pcm(path):
    """Decoded mono 16-bit samples, through libmpg123 (the decoder the game's SDL_mixer uses) when
    present, else through sox."""
    lib = ctypes.util.find_library("mpg123")
    if lib:
        m = ctypes.CDLL(lib)
        m.mpg123_new.restype = ctypes.c_void_p
        m.mpg123_init()
        err = ctypes.c_int()
        h = ctypes.c_void_p(m.mpg123_new(None, ctypes.byref(err)))
        if m.mpg123_open(h, path.encode()) == 0:
            buf = ctypes.create_string_buffer(1 << 16)
            got = ctypes.c_size_t()
            chunks = []
            while True:
                r = m.mpg123_read(h, buf, len(buf), ctypes.byref(got))
                chunks.append(buf.raw[:got.value])
                if r not in (0, -11):  # MPG123_OK, MPG123_NEW_FORMAT
                    break
            m.mpg123_close(h)
            m.mpg123_delete(h)
            raw = b"".join(chunks)
            return memoryview(raw).cast("h").tolist(), "mpg123"
    raw = subprocess.run(["sox", path, "-t", "s16", "-c", "1", "-"], stdout=subprocess.PIPE, check=True).stdout
    return memoryview(raw).cast("h").tolist(), "sox"


class Sounds(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.sounds = sound_list()

    def test_list_matches_every_name_the_game_plays(self):
        names = [s["name"] for s in self.sounds]
        self.assertEqual(len(names), len(set(names)))
        self.assertEqual(sorted(names), sorted(expected_names()))
        for must in ("THE MASK IS AWESOME .mp3", "EXCELLENT .mp3", "Other button.mp3", "SUPERB.mp3", "SUPERB .mp3"):
            self.assertIn(must, names)

    def test_every_sound_is_a_real_mp3_that_is_not_silent(self):
        for s in self.sounds:
            with self.subTest(name=s["name"]):
                path = os.path.join(ASSETS, s["name"])
                self.assertTrue(os.path.isfile(path), "not built")
                with open(path, "rb") as f:
                    data = f.read()
                pos = 0
                if data[:3] == b"ID3":
                    pos = 10 + ((data[6] << 21) | (data[7] << 14) | (data[8] << 7) | data[9])
                self.assertTrue(mpeg_frame_at(data, pos), "no MPEG Layer III frame header")
                samples, _ = decode_pcm(path)
                seconds = len(samples) / 44100.0
                rms = math.sqrt(sum(v * v for v in samples) / max(1, len(samples))) / 32768.0
                self.assertGreater(rms, 0.02, "silent")
                if s["kind"] == "voice":
                    self.assertGreater(seconds, 0.5)
                    self.assertLess(seconds, 12.0)
                elif s["kind"] == "music":
                    self.assertGreater(seconds, 10.0)

    def test_loops_join_without_a_gap_or_a_click(self):
        loops = [s for s in self.sounds if s.get("loop")]
        self.assertGreaterEqual({s["name"] for s in loops},
                                {"main music.mp3", "Car sound.mp3", "Night ambiance.mp3", "Water Ambiance.mp3",
                                 "shower.mp3", "steam machine.mp3"})
        for s in loops:
            with self.subTest(name=s["name"]):
                samples, decoder = decode_pcm(os.path.join(ASSETS, s["name"]))
                r = s["recipe"]
                if "bars" in r:
                    nominal = round(r["bars"] * r.get("beats_per_bar", 4) * 44100 * 60.0 / r["bpm"])
                else:
                    nominal = int(r["dur"] * 44100)
                if decoder == "mpg123":
                    # Gapless decoding trims the encoder's delay and padding: exactly the loop.
                    self.assertEqual(len(samples), nominal)
                    body = samples
                else:
                    body = samples[1105:1105 + nominal]
                steps = sorted(abs(body[i + 1] - body[i]) for i in range(len(body) - 1))
                typical = steps[int(len(steps) * 0.999)]
                self.assertLessEqual(abs(body[0] - body[-1]), max(typical, 200), "click at the loop point")
                edge = max(abs(v) for v in body[:200] + body[-200:])
                self.assertGreater(edge, 0.01 * 32768, "silence at the loop point")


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
