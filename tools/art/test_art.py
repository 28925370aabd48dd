"""Checks on the built pictures that the scenes depend on: sizes, see-through areas, the hiding
places, the skeletons and the particle files. Reads TD_ASSET_DIR (the built asset dir)."""
import base64
import gzip
import json
import math
import os
import plistlib
import unittest

import cairo

ASSETS = os.environ.get('TD_ASSET_DIR', '')


def load(name):
    return cairo.ImageSurface.create_from_png(os.path.join(ASSETS, name))


class Picture:
    """A PNG with alpha lookups in the coordinates of the sprite's parent (y up)."""

    def __init__(self, name, pos=None, anchor=(0.5, 0.5), scale=1.0):
        self.img = load(name)
        self.w, self.h = self.img.get_width(), self.img.get_height()
        self.data, self.stride = self.img.get_data(), self.img.get_stride()
        self.pos, self.anchor, self.scale = pos, anchor, scale

    def alpha_px(self, x, y):
        x, y = int(x), int(y)
        if not (0 <= x < self.w and 0 <= y < self.h):
            return 0
        return self.data[y * self.stride + x * 4 + 3]

    def alpha(self, px, py):
        """Alpha under the design point (px, py) of a sprite placed at pos with anchor and scale."""
        lx = (px - self.pos[0]) / self.scale + self.anchor[0] * self.w
        ly = (py - self.pos[1]) / self.scale + self.anchor[1] * self.h
        return self.alpha_px(lx, self.h - ly)


FULL_SCREEN = ['Default~ipad 2.png', 'MS_bg.png', 'HiddenView1_i-pad.png', 'HiddenView2_i-pad.png',
               'Spa_ipad_background.png', 'MakupView_i-pad.png', 'MV_Character.png', 'RiverSide_background.png',
               'Complete_PopupBg.png', 'Complete_PopupBg_new.png', 'Complete_PopupBg_new_image.png', 'map_bg.png',
               'map_page-line.png', 'MobileView_black-bg.png']
FINGER_SIZED = ['Setting_1_1.png', 'Setting_2_1.png', 'Setting_3_1.png', 'Setting_4_1.png', 'Setting_5_1.png',
                'back.png', 'MS_play.png', 'MS_mulity.png', 'HiddenView_HintButton.png', 'MobileView_button_new.png',
                'CarView_arrow_1.png', 'CarView_arrow_2.png', 'CarView_arrow_3.png', 'CarView_arrow_4.png',
                'RiverSide_PopUp_yes-button.png', 'setting_replay.png', 'RiverSide_CANDLE.png', 'done.png',
                'next.png', 'Subpanel_Close.png', 'PopUp_Close.png']

# hiding place point -> (covering object, its position, anchor)
ROOM1 = [((956, 445), 'HiddenView1_ballon2.png', (955, 335), (0.5, 0)),
         ((773, 333), 'HiddenView1_pillow_1.png', (780, 330), (0.5, 0.5)),
         ((659, 349), 'HiddenView1_teddy.png', (658, 359), (0.5, 0.5)),
         ((732, 622), 'HiddenView1_mirrore.png', (771, 765), (0.5, 1)),
         ((502, 391), 'HiddenView1_lamp.png', (503, 439), (0.5, 0.5)),
         ((420, 465), 'HiddenView1_frame.png', (420, 525), (0.5, 1)),
         ((336, 613), 'HiddenView1_big-lamp.png', (333, 314), (0.5, 0)),
         ((895, 113), 'HiddenView1_dustbin.png', (938, 89), (1, 0)),
         ((393, 246), 'HiddenView1_floor-met.png', (381, 234), (0.5, 0.5)),
         ((97, 107), 'HiddenView1_paper.png', (151, 68), (1, 0)),
         ((92, 263), 'HiddenView1_book.png', (98, 264), (0.5, 0.5)),
         ((91, 386), 'HiddenView1_purse.png', (102, 391), (0.5, 0.5)),
         ((110, 628), 'HiddenView1_123.png', (107, 644), (0.5, 0.5))]
ROOM2 = [((916, 320), 'HiddenView2_ball.png', (905, 320), (0.5, 0.5)),
         ((759, 575), 'HiddenView2_ballon.png', (756, 472), (0.5, 0)),
         ((776, 292), 'HiddenView2_pillow-_3.png', (777, 278), (0.5, 0.5)),
         ((690, 443), 'HiddenView2_pillow-_1.png', (692, 432), (0.5, 0.5)),
         ((495, 426), 'HiddenView2_pillow_2.png', (492, 413), (0.5, 0.5)),
         ((584, 411), 'HiddenView2_dress.png', (570, 352), (0.5, 0.5)),
         ((659, 248), 'HiddenView2_table.png', (588, 269), (0.5, 0.5)),
         ((824, 731), 'HiddenView2_cradle-toy.png', (822, 800), (0.5, 1)),
         ((171, 252), 'HiddenView2_paper.png', (221, 200), (1, 0)),
         ((175, 642), 'HiddenView2_purse.png', (179, 653), (0.5, 0.5)),
         ((61, 632), 'HiddenView2_paper-cheat.png', (63, 732), (0.5, 1))]


class Sizes(unittest.TestCase):
    def test_frames(self):
        cases = [(n, (1024, 768)) for n in FULL_SCREEN]
        cases += [('CarPhase_iPadBG_%d.png' % i, (2048, 768)) for i in range(1, 6)]
        cases += [('RiverSide_BLACK-BG.png', (2182, 1464))]          # centre = candle spot (1091, 732)
        for name, size in cases:
            with self.subTest(name=name):
                img = load(name)
                self.assertEqual((img.get_width(), img.get_height()), size)

    def test_buttons_fit_a_finger(self):
        for name in FINGER_SIZED:
            with self.subTest(name=name):
                img = load(name)
                self.assertGreaterEqual(min(img.get_width(), img.get_height()), 48)

    def test_no_picture_but_the_titles_has_a_word_drawn_in(self):
        # A child who cannot read meets no English on a button in any language: the play and go-on
        # buttons are pictograms; only the per-language title images carry words.
        import importlib.util
        here = os.path.dirname(os.path.abspath(__file__))
        found = importlib.util.spec_from_file_location(
            'td_art_manifest_words', os.path.join(here, '..', '..', 'Resources', 'art', 'manifest.py'))
        manifest = importlib.util.module_from_spec(found)
        found.loader.exec_module(manifest)
        worded = [e['name'] for e in manifest.ENTRIES if e['params'].get('text') and e['kind'] != 'title']
        self.assertEqual(worded, [])
        for name, size in (('MS_play.png', (230, 120)), ('CarDrive_CompletePopUp_play-button.png', (200, 100))):
            with self.subTest(name=name):
                img = load(name)
                self.assertEqual((img.get_width(), img.get_height()), size, 'same place and size as before')

    def test_road_tiles_abut(self):
        """Every variant has the same edges, and each edge continues into the other."""
        tiles = [Picture('CarPhase_iPadBG_%d.png' % i) for i in range(1, 6)]

        def column(p, x):
            return [p.data[y * p.stride + x * 4:y * p.stride + x * 4 + 4] for y in range(768)]

        for i, t in enumerate(tiles[1:], start=2):
            with self.subTest(tile=i):
                self.assertEqual(column(t, 0), column(tiles[0], 0))
                self.assertEqual(column(t, 2047), column(tiles[0], 2047))
        left, right = column(tiles[0], 0), column(tiles[0], 2047)
        jumps = [y for y in range(768) if max(abs(a - b) for a, b in zip(left[y], right[y])) > 40]
        self.assertLessEqual(len(jumps), 24, 'rows where the road does not continue: %s' % jumps[:10])


def _luminance(rgb):
    """Relative luminance of an sRGB colour (0-255 channels)."""
    def lin(c):
        c /= 255.0
        return c / 12.92 if c <= 0.03928 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (lin(c) for c in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def _contrast(a, b):
    la, lb = sorted((_luminance(a), _luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


class ReadAtAGlance(unittest.TestCase):
    def test_nails_stand_out_of_the_road(self):
        """Most of the nails' opaque pixels (their main colours) have 3:1 against the road."""
        road = (0x62, 0x64, 0x6D)
        pic = Picture('CarRide_nails.png')
        counted = strong = 0
        for y in range(pic.h):
            for x in range(pic.w):
                i = y * pic.stride + x * 4
                b, g, r, a = pic.data[i:i + 4]
                if a < 250:
                    continue
                counted += 1
                strong += _contrast((r, g, b), road) >= 3
        self.assertGreater(counted, 0)
        self.assertGreaterEqual(strong / counted, 0.5)

    def test_arrows_stand_whole_in_the_frame_and_apart(self):
        at = {1: (67, 39), 2: (159, 39), 3: (875, 39), 4: (969, 39)}
        boxes = {}
        for n, (x, y) in at.items():
            img = load('CarView_arrow_%d.png' % n)
            w, h = img.get_width(), img.get_height()
            boxes[n] = (x - w / 2.0, y - h / 2.0, x + w / 2.0, y + h / 2.0)
            with self.subTest(arrow=n):
                self.assertGreaterEqual(boxes[n][0], 0)
                self.assertGreaterEqual(boxes[n][1], 0)
                self.assertLessEqual(boxes[n][2], 1024)
                self.assertLessEqual(boxes[n][3], 768)
        for a, b in ((1, 2), (3, 4)):
            with self.subTest(pair=(a, b)):
                self.assertGreaterEqual(boxes[b][0] - boxes[a][2], 8)


class SeeThrough(unittest.TestCase):
    def test_phone_body_opaque_screen_clear(self):
        phone = Picture('MobileView_new phone.png', (804, 380))
        for p in ((804, 60), (660, 380), (950, 380), (804, 700)):
            self.assertEqual(phone.alpha(*p), 255, 'body at %s' % (p,))
        for p in ((804, 420), (700, 230), (930, 600), (707, 480)):    # where bubbles and icons go
            self.assertEqual(phone.alpha(*p), 0, 'screen at %s' % (p,))

    def test_darkness_has_a_lit_patch_by_the_candle(self):
        dark = Picture('RiverSide_BLACK-BG.png')
        cx, cy = dark.w / 2.0, dark.h / 2.0
        lit = dark.alpha_px(cx + 38, cy - 38)                          # the lit square's middle
        self.assertLess(lit, 60)
        for dx, dy in ((400, 0), (-400, 0), (0, 400), (0, -400), (-cx + 1, -cy + 1), (cx - 1, cy - 1)):
            self.assertGreater(dark.alpha_px(cx + dx, cy + dy), 235, 'dark at %+d,%+d' % (dx, dy))

    def test_boat_waits_out_of_sight(self):
        # The boat layer waits at x -900 and rocks by half a degree: nothing of it may reach x 0.
        for name, pos in (('RiverSide_boat-back-side-part.png', (450, 389)), ('RiverSide_boat-shedow.png', (514, 200)),
                          ('RiverSide_frount-side-part.png', (512, 346))):
            part = Picture(name, pos)
            for x in range(895, pos[0] + part.w // 2 + 1):
                for y in range(pos[1] - part.h // 2, pos[1] + part.h // 2):
                    self.assertEqual(part.alpha(x, y), 0, '%s at (%d, %d)' % (name, x, y))

    def test_eye_openings_show_the_eyeballs(self):
        cases = [('Makeup_character_body.png', (448, 387), 'Makeup_eye-back.png', (508, 456),
                  [(464, 469), (561, 435)]),
                 ('DressUp_character_body.png', (448, 317), 'Makeup_eye-back.png', (512, 386),
                  [(466, 403), (568, 369)])]
        for face, fpos, whites, wpos, eyes in cases:
            f, w = Picture(face, fpos), Picture(whites, wpos)
            for e in eyes:
                with self.subTest(face=face, eye=e):
                    self.assertEqual(f.alpha(*e), 0)
                    self.assertEqual(w.alpha(*e), 255)
        shut = Picture('RiverSideHidden_EyeBlink.png', (504, 396))
        for e in ((466, 403), (568, 369)):
            self.assertEqual(shut.alpha(*e), 255)


class HidingPlaces(unittest.TestCase):
    """The clue, shown at scale 0.2 (60 x 44), must lie wholly under its object."""

    def check_room(self, places, chit):
        cw, ch = Picture(chit).w * 0.2, Picture(chit).h * 0.2
        for point, name, pos, anchor in places:
            obj = Picture(name, pos, anchor)
            with self.subTest(place=point, object=name):
                uncovered = [(x, y) for x in range(-int(cw / 2) + 2, int(cw / 2) - 1, 4)
                             for y in range(-int(ch / 2) + 2, int(ch / 2) - 1, 4)
                             if obj.alpha(point[0] + x, point[1] + y) < 200]
                self.assertEqual(uncovered, [])

    def test_room_one(self):
        self.check_room(ROOM1, 'HiidenObject.png')

    def test_later_rooms(self):
        self.check_room(ROOM2, 'HiddenView2_chit.png')


class SpaFace(unittest.TestCase):
    CELLS = [(542, 535), (584, 533), (609, 528), (575, 513), (598, 502), (584, 484), (625, 488), (635, 508), (608, 535),
             (569, 546), (588, 511), (443, 480), (431, 461), (413, 430), (443, 437), (469, 432), (421, 394), (450, 402),
             (497, 412), (469, 391), (434, 363), (438, 352), (460, 367), (479, 371), (502, 382), (531, 390), (550, 413),
             (561, 438), (560, 398), (527, 366), (563, 370), (480, 315), (494, 337), (513, 366), (546, 362), (565, 355),
             (504, 298), (526, 319), (545, 314), (561, 330), (573, 346), (580, 450), (571, 434), (564, 405), (584, 393),
             (609, 392), (577, 382), (590, 378), (601, 378), (573, 361), (589, 352)]

    def test_coverage_cells_lie_on_the_face(self):
        face = Picture('Spa_character1.png', (483, 380))
        for x, y in self.CELLS:
            with self.subTest(cell=(x, y)):
                self.assertEqual(face.alpha(x + 2.5, y + 2.5), 255)

    def test_masks_cover_the_cheeks_and_forehead(self):
        for name in ('dirty_face_mask.png', 'dot_cream_face_mask.png'):
            mask = Picture(name, (522, 423), scale=0.985)
            for p in ((440, 420), (600, 380), (560, 520), (510, 320)):
                with self.subTest(mask=name, point=p):
                    self.assertGreater(mask.alpha(*p), 200)


class Skeletons(unittest.TestCase):
    CASES = {'tiara dash': ['Idle', 'Idle_Eb', 'Hi'], 'man': ['idle', 'idle_EB']}

    @staticmethod
    def read_atlas(name):
        lines = open(os.path.join(ASSETS, name + '.atlas'), encoding='utf-8').read().splitlines()
        page, size, regions, current = lines[0], None, {}, None
        for line in lines[1:]:
            if line.startswith('size:'):
                size = tuple(int(v) for v in line.split(':')[1].split(','))
            elif ':' not in line and line.strip():
                current = line.strip()
            elif line.startswith('bounds:'):
                regions[current] = tuple(int(v) for v in line.split(':')[1].split(','))
        return page, size, regions

    def test_skeleton_files_agree(self):
        for name, anims in self.CASES.items():
            with self.subTest(skeleton=name):
                sk = json.load(open(os.path.join(ASSETS, name + '.json'), encoding='utf-8'))
                page, size, regions = self.read_atlas(name)
                img = load(page)
                self.assertEqual((img.get_width(), img.get_height()), size)
                for x, y, w, h in regions.values():
                    self.assertTrue(0 <= x and 0 <= y and x + w <= size[0] and y + h <= size[1])
                bones = [b['name'] for b in sk['bones']]
                for b in sk['bones']:
                    self.assertIn(b.get('parent', bones[0]), bones[:bones.index(b['name'])] or bones[:1])
                skin = sk['skins'][0]['attachments']
                for slot in sk['slots']:
                    self.assertIn(slot['bone'], bones)
                    self.assertIn(slot['attachment'], skin[slot['name']])
                for atts in skin.values():
                    for att_name, att in atts.items():
                        self.assertEqual(regions[att_name][2:], (att['width'], att['height']))
                self.assertEqual(sorted(sk['animations']), sorted(anims))
                slots = {s['name'] for s in sk['slots']}
                for anim in sk['animations'].values():
                    self.assertTrue(set(anim.get('bones', {})) <= set(bones))
                    self.assertTrue(set(anim.get('slots', {})) <= slots)
                    for slot, tl in anim.get('slots', {}).items():
                        for key in tl.get('attachment', []):
                            self.assertIn(key['name'], skin[slot])


class Figure:
    """A skeleton in its setup pose: bone world matrices and alpha lookups of its regions at
    skeleton-space points, read from the built JSON and atlas."""

    def __init__(self, name):
        self.json = json.load(open(os.path.join(ASSETS, name + '.json'), encoding='utf-8'))
        _, _, self.regions = Skeletons.read_atlas(name)
        self.page = Picture(name + '.png')
        self.world = {}
        for b in self.json['bones']:
            r = math.radians(b.get('rotation', 0))
            local = cairo.Matrix(math.cos(r), math.sin(r), -math.sin(r), math.cos(r), b.get('x', 0), b.get('y', 0))
            self.world[b['name']] = local.multiply(self.world[b['parent']]) if 'parent' in b else local
        self.bone_of = {s['name']: s['bone'] for s in self.json['slots']}
        self.skin = self.json['skins'][0]['attachments']

    def origin(self, bone):
        return self.world[bone].transform_point(0, 0)

    def alpha(self, slot, attachment, x, y):
        """Alpha of the attachment's region under the skeleton-space point (x, y)."""
        a = self.skin[slot][attachment]
        to_bone = cairo.Matrix(*self.world[self.bone_of[slot]])
        to_bone.invert()
        bx, by = to_bone.transform_point(x, y)
        r = math.radians(a.get('rotation', 0))
        dx, dy = bx - a.get('x', 0), by - a.get('y', 0)
        lx, ly = dx * math.cos(r) + dy * math.sin(r), -dx * math.sin(r) + dy * math.cos(r)
        rx, ry, w, h = self.regions[attachment]
        px, py = lx + w / 2.0, h / 2.0 - ly
        if not (0 <= px < w and 0 <= py < h):
            return 0
        return self.page.alpha_px(rx + px, ry + py)

    def span(self, slot, attachment, y, x0, x1):
        """The opaque run (first, last x) of a region along the skeleton-space line at height y."""
        xs = [x0 + 0.5 * k for k in range(int((x1 - x0) * 2) + 1) if self.alpha(slot, attachment, x0 + 0.5 * k, y) > 128]
        return (xs[0], xs[-1]) if xs else None


class SkeletonDrawings(unittest.TestCase):
    def test_no_region_drawing_runs_past_its_edge(self):
        """A drawing that reaches its region's border is cut there with a hard edge."""
        for name in Skeletons.CASES:
            _, _, regions = Skeletons.read_atlas(name)
            page = Picture(name + '.png')
            for region, (x, y, w, h) in regions.items():
                border = [(x + i, y) for i in range(w)] + [(x + i, y + h - 1) for i in range(w)]
                border += [(x, y + j) for j in range(h)] + [(x + w - 1, y + j) for j in range(h)]
                touching = [p for p in border if page.alpha_px(*p) > 8]
                with self.subTest(skeleton=name, region=region):
                    self.assertEqual(touching[:5], [])

    def test_princess_forearm_continues_the_upper_arm(self):
        """Above and below the elbow the two pieces have the same line and width, and the joint
        itself is covered, so the arm reads as one whatever the forearm's angle."""
        fig = Figure('tiara dash')
        ex, ey = fig.origin('forearm_r')
        upper = fig.span('arm_r', 'arm_r', ey + 20, ex - 40, ex + 40)
        lower = fig.span('forearm_r', 'forearm_r', ey - 20, ex - 40, ex + 40)
        self.assertIsNotNone(upper)
        self.assertIsNotNone(lower)
        self.assertAlmostEqual((upper[0] + upper[1]) / 2, (lower[0] + lower[1]) / 2, delta=1)
        self.assertAlmostEqual(upper[1] - upper[0], lower[1] - lower[0], delta=2)
        self.assertGreater(fig.alpha('arm_r', 'arm_r', ex, ey), 200)
        self.assertGreater(fig.alpha('forearm_r', 'forearm_r', ex, ey + 4), 200)

    def test_princess_shoulders_lie_under_the_sleeves(self):
        """The arms turn about their shoulders; the bodice's sleeves, drawn over them, hide the
        arms' tops there, and the arms come out below the sleeves."""
        fig = Figure('tiara dash')
        order = [s['name'] for s in fig.json['slots']]
        for arm in ('arm_l', 'arm_r'):
            sx, sy = fig.origin(arm)
            with self.subTest(arm=arm):
                self.assertLess(order.index(arm), order.index('bodice'))
                self.assertGreater(order.index(arm), order.index('skirt'))
                for dx, dy in ((0, 0), (-12, 0), (12, 0), (0, 12), (0, -12)):
                    self.assertEqual(fig.alpha('bodice', 'bodice', sx + dx, sy + dy), 255, (dx, dy))
                self.assertGreater(fig.alpha(arm, arm, sx, sy - 60), 200)
                self.assertEqual(fig.alpha('bodice', 'bodice', sx, sy - 60), 0)


class Particles(unittest.TestCase):
    NAMES = ['eventPartical1.plist', 'PhaseCompleteParticle.plist', 'shower_view1_particle.plist', 'steamSp.plist',
             'eyebrow_pra.plist', 'PimpleParticalNW.plist', 'Bg_Snow.plist']

    def test_definitions_and_textures(self):
        embedded = 0
        for name in self.NAMES:
            with self.subTest(name=name):
                with open(os.path.join(ASSETS, name), 'rb') as f:
                    d = plistlib.load(f)
                for key in ('emitterType', 'maxParticles', 'duration', 'particleLifespan', 'startParticleSize',
                            'blendFuncSource', 'blendFuncDestination', 'textureFileName'):
                    self.assertIn(key, d)
                self.assertGreater(d['maxParticles'], 0)
                self.assertGreater(d['particleLifespan'], 0)
                self.assertTrue(os.path.exists(os.path.join(ASSETS, d['textureFileName'])))
                if 'textureImageData' in d:
                    embedded += 1
                    png = gzip.decompress(base64.b64decode(d['textureImageData']))
                    self.assertEqual(png[:8], b'\x89PNG\r\n\x1a\n')
        self.assertGreaterEqual(embedded, 1)


class Generator(unittest.TestCase):
    def test_names_ending_in_jpg_are_written_as_jpeg(self):
        import tempfile
        import generate
        with tempfile.TemporaryDirectory() as tmp:
            entry = {'name': 'Photo.jpg', 'size': (16, 8), 'kind': 'fill', 'params': {'colour': '#ff4f9a'}}
            self.assertEqual(generate.render(entry, tmp), ('Photo.jpg', None))
            with open(os.path.join(tmp, 'Photo.jpg'), 'rb') as f:
                self.assertEqual(f.read(3), b'\xff\xd8\xff')


if __name__ == '__main__':
    unittest.main()
