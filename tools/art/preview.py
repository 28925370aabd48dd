#!/usr/bin/python3
"""Composes generated pictures the way the scenes place them, to check that pieces line up.

usage: preview.py ASSET_DIR OUT_DIR   (writes one PNG per scene; a development aid)"""
import os
import sys

import cairo

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tdart.core import compose, layer_matrix, sprite_matrix, translate_matrix  # noqa: E402

HEAD = layer_matrix((127, 272), 0.35, -20)


def S(name, pos, anchor=(0.5, 0.5), scale=(1, 1), rot=0.0, parent=None):
    return (name, pos, anchor, scale, rot, parent)


def scene_makeup():
    return [S('MakupView_i-pad.png', (512, 384)), S('Makeup_eye-back.png', (508, 456)),
            S('Makup_eyeball_Right_3.png', (464 + 6, 469 + 3)), S('Makup_eyeball_Right_Left_3.png', (561 + 6, 435 + 3),
                                                                 scale=(1.13, 1.17)),
            S('Makeup_character_body.png', (448, 387)), S('MakupView_Lips_Use_10.png', (502, 348)),
            S('MakupView_EyeShadow_Use_1.png', (518, 476)), S('MakupView_Blush_use_1.png', (469, 428)),
            S('Makup_Char_eye-lash.png', (511, 460)), S('MakupView_EyeLinerl_Use_1.png', (511, 461)),
            S('MakupView_Hair_Use_9.png', (464, 383)), S('MakeupView_panel.png', (513, 64)),
            S('MakupView_Tool_use_1.png', (220, 130)), S('MakupView_Tool_use_2.png', (520, 110)),
            S('MakupView_Tool_use_3.png', (820, 110)), S('Makeup_pannle_1.png', (955, 485)),
            S('MakupView_Hair_Thumb_1.png', (955, 485 + 168)), S('MakupView_Hair_Thumb_2.png', (955, 485 + 56)),
            S('Spa_Panel_prev.png', (970, 125)), S('Setting_1_1.png', (50, 713))]


def _face(hair, eyes=1, dy=0.0, parent=HEAD, blink=False):
    out = [S('Makeup_eye-back.png', (512, 386), parent=parent), S('DressUp_character_body.png', (448, 317), parent=parent),
           S('Makup_eyeball_Right_Left_%d.png' % eyes, (466, 403), parent=parent),
           S('Makup_eyeball_Right_%d.png' % eyes, (568, 369), parent=parent),
           S('MakupView_Lips_Use_1.png', (502, 278), parent=parent),
           S('MakupView_EyeShadow_Use_1.png', (518, 406), parent=parent),
           S('MakupView_EyeLinerl_Use_1.png', (511, 394), parent=parent),
           S('MakupView_Blush_use_1.png', (469, 358), parent=parent),
           S('MakupView_Hair_Use_%d.png' % hair, (466, 313), parent=parent)]
    if blink:
        out.append(S('RiverSideHidden_EyeBlink.png', (504, 396), parent=parent))
    return out


def _figure(parent=None, head=HEAD, dress=10):
    p = parent
    return ([S('characterBody1.png', (628, 353), parent=p), S('DV_Sandle10.png', (608, 112), parent=p),
             S('DV_Dress%d.png' % dress, (606, 355), parent=p), S('characterhand.png', (628, 353), parent=p),
             S('DV_Purse10.png', (628, 433), parent=p)] + _face(9, 10, parent=head)
            + [S('DV_HairBand10.png', (614, 700), parent=p)])


def scene_dressup():
    return ([S('MV_Character.png', (512, 384)), S('MainPanel.png', (80, 384))]
            + [S('Dressup_MainButotn_%d_%d.png' % (c, int(c == 0)), (260, 384 + 260 - 130 * c)) for c in range(5)]
            + _figure() + [S('done.png', (870, 710), scale=(1.2, 1.2)), S('Setting_1_1.png', (974, 713))])


def scene_river():
    boat = layer_matrix((0, -60))
    princess = compose(layer_matrix((-18, 25), 0.9), boat)
    head = compose(HEAD, princess)
    items = [S('RiverSide_background.png', (512, 384)), S('RiverSide_water-waves.png', (1024, 331)),
             S('RiverSide_water-waves.png', (-1021, 331)), S('RiverSide_Tree.png', (865, 154)),
             S('RiverSide_wooden.png', (859, 401)), S('RiverSide_Stone_1.png', (119, -5), (0.5, 0)),
             S('RiverSide_Stone_2.png', (378, -5), (0.5, 0)), S('RiverSide_Stone_3.png', (716, 403), (0.5, 0)),
             S('RiverSide_Stone_4.png', (211, 541)), S('RiverSide_Stone_5.png', (862, 530)),
             S('RiverSide_Close_Box.png', (931, 579)),
             S('RiverSide_boat-back-side-part.png', (450, 389), parent=boat),
             S('RiverSide_boat-shedow.png', (514, 200), parent=boat),
             ]
    items += [S('characterBody1NW.png', (628, 353), parent=princess),
              S('DV_Dress10.png', (606, 355), parent=princess), S('characterhand.png', (628, 353), parent=princess),
              S('DV_Purse10.png', (628, 433), parent=princess)]
    items += _face(9, 10, parent=head, blink=False)
    items += [S('DV_HairBand10.png', (614, 700), parent=princess),
              S('RiverSide_frount-side-part.png', (512, 346), parent=boat),
              S('RiverSide_BLACK-BG.png', (700, 300), scale=(1.3, 1.3)),
              S('RiverSide_CANDLE.png', (700 + 1.3 * 0, 300), scale=(1.3, 1.3))]
    return items


def scene_spa():
    out = [S('Spa_ipad_background.png', (512, 384)), S('Spa_character5.png', (544, 448)),
           S('Spa_character2.png', (545, 446)), S('Spa_character1.png', (483, 380)),
           S('face-durt.png', (522, 421), scale=(0.985, 0.985)), S('black-dot.png', (522, 421), scale=(0.985, 0.985)),
           S('Spa_character6.png', (500, 375)), S('Spa_Mask_eye_dark1.png', (496, 448)),
           S('Spa_Mask_eye_dark2.png', (596, 414))]
    brows = [(643, 480), (632, 471), (612, 460), (612, 460), (646, 501), (640, 492), (627, 481), (599, 467), (598, 464),
             (510, 509), (519, 510), (529, 505), (538, 501), (518, 530), (551, 509), (549, 513)]
    for i, p in enumerate(brows):
        out.append(S(('eyeBrowHairR%d.png' if i < 9 else 'eyeBrowHairL%d.png') % (i + 1), p))
    for p in ((560, 527), (607, 511), (429, 437), (439, 387), (461, 336), (506, 403), (514, 313), (596, 379)):
        out.append(S('Spa_Maskpimpule.png', p))
    out += [S('Spa_character3.png', (545, 449)), S('Spa_Panel_panel.png', (512, 50)),
            S('Spa_Panel_cream1.png', (206.55, 105)), S('Spa_Panel_cream1_1.png.png', (256.55, 125)),
            S('Spa_Panel_shower.png', (464.17, 90)), S('Spa_Panel_towel.png', (768.65, 90)),
            S('Spa_Panel_Next.png', (60, 100)), S('Spa_Panel_Next.png', (964, 100), scale=(-1, 1)),
            S('left_cucumber_on_face.png', (503, 465), scale=(1.1, 1.1))]
    return out


def scene_spa_mask():
    return [S('Spa_ipad_background.png', (512, 384)), S('Spa_character5.png', (544, 448)),
            S('Spa_character2.png', (545, 446)), S('Spa_character1.png', (483, 380)),
            S('dirty_face_mask.png', (522, 423), scale=(0.985, 0.985)), S('Spa_character6.png', (500, 375)),
            S('Spa_character3.png', (545, 449)), S('Spa_character4.png', (540, 454)),
            S('left_cucumber_on_face.png', (610, 430), scale=(0.9, 0.9))]


def scene_phone():
    return ([S('HiddenView1_i-pad.png', (512, 384)), S('MobileView_black-bg.png', (512, 384)),
             S('MobileView_page.png', (804, 384)), S('MobileView_new phone.png', (804, 380)),
             S('MobileView_Frame.png', (804, 380)), S('MobileView_button_new.png', (807, 156))]
            + [S('MobileView_text.png', (838, 450), (0.5, 0), (0.7, 1)), S('MobileView_pic.png', (707, 480), scale=(0.7, 0.7))]
            + [S('MobileView_TextSmall.png', (838, y), (0.5, 0), (0.95, 1)) for y in (380, 310, 230)]
            + [S('MobileView_pic.png', (707, y), scale=(0.7, 0.7)) for y in (410, 330, 250)])


ROOM1 = [('HiddenView1_123.png', (107, 644), (0.5, 0.5)), ('HiddenView1_purse.png', (102, 391), (0.5, 0.5)),
         ('HiddenView1_book.png', (98, 264), (0.5, 0.5)), ('HiddenView1_paper.png', (151, 68), (1, 0)),
         ('HiddenView1_mirrore.png', (771, 765), (0.5, 1)), ('HiddenView1_big-lamp.png', (333, 314), (0.5, 0)),
         ('HiddenView1_dustbin.png', (938, 89), (1, 0)), ('HiddenView1_floor-met.png', (381, 234), (0.5, 0.5)),
         ('HiddenView1_window.png', (501, 619), (0.5, 0.5)), ('HiddenView1_frame.png', (420, 525), (0.5, 1)),
         ('HiddenView1_lamp.png', (503, 439), (0.5, 0.5)), ('HiddenView1_pillow_1.png', (780, 330), (0.5, 0.5)),
         ('HiddenView1_teddy.png', (658, 359), (0.5, 0.5)), ('HiddenView1_mirrore_2.png', (190, 268), (0.5, 0.5)),
         ('HiddenView1_ballon2.png', (955, 335), (0.5, 0)), ('HiddenView1_lamp (2).png', (1001, 322), (0.5, 0.5)),
         ('HiddenView1_box.png', (33, 235), (0.5, 0.5))]
PLACES1 = [(956, 445), (773, 333), (659, 349), (732, 622), (502, 391), (420, 465), (336, 613), (895, 113), (393, 246),
           (97, 107), (92, 263), (91, 386), (110, 628)]
ROOM2 = [('HiddenView2_ball.png', (905, 320), (0.5, 0.5), 1), ('HiddenView2_ballon.png', (756, 472), (0.5, 0), 1),
         ('HiddenView2_cloth.png', (195, 472), (0.5, 0.5), 1), ('HiddenView2_cradle-toy.png', (822, 800), (0.5, 1), 1),
         ('HiddenView2_dress.png', (570, 352), (0.5, 0.5), 1), ('HiddenView2_lamp.png', (292, 705), (0.5, 0.5), 1),
         ('HiddenView2_lamp_2.png', (752, 705), (0.5, 0.5), 1), ('HiddenView2_pillow-_1.png', (692, 432), (0.5, 0.5), 1),
         ('HiddenView2_pillow_2.png', (492, 413), (0.5, 0.5), 1), ('HiddenView2_pillow-_3.png', (777, 278), (0.5, 0.5), 1),
         ('HiddenView2_purse.png', (179, 653), (0.5, 0.5), 1), ('HiddenView2_table.png', (588, 269), (0.5, 0.5), 1),
         ('HiddenView2_paper-cheat.png', (63, 732), (0.5, 1), 1), ('HiddenView2_paper.png', (221, 200), (1, 0), 1)]
PLACES2 = [(916, 320), (759, 575), (776, 292), (690, 443), (495, 426), (584, 411), (659, 248), (824, 731), (171, 252),
           (175, 642), (61, 632)]


def scene_room(n, under=False):
    if n == 1:
        out = [S('HiddenView1_i-pad.png', (512, 384))]
        chits = [S('HiidenObject.png', p, scale=(0.2, 0.2)) for p in PLACES1]
        objs = [S(a, p, anc) for a, p, anc in ROOM1]
    else:
        out = [S('HiddenView2_i-pad.png', (512, 384))]
        chits = [S('HiddenView2_chit.png', p, scale=(0.2, 0.2)) for p in PLACES2]
        objs = [S(a, p, anc) for a, p, anc, _ in ROOM2]
    out += chits
    if not under:
        out += objs
    out.append(S('HiddenView_HintButton.png', (970, 60)))
    return out


def scene_car():
    tiles = [S('CarPhase_iPadBG_%d.png' % (i % 5 + 1), (1024 + 2048 * i - 1500, 384)) for i in range(2)]
    car = [S('CarPhase_carSeat.png', (404, 221)), S('CarPhase_carGirl.png', (398, 215)),
           S('CarPhase_carUppr-Hand.png', (281, 234), (0.2, 0.6)), S('CarPhase_car-shedow.png', (245 - 46 + 191, 126 + 38)),
           S('CarPhase_car.png', (245, 216), (0.1, 0.5)), S('CarPhase_tyre.png', (296, 192)), S('CarPhase_tyre.png', (506, 192))]
    return (tiles + car + [S('CarPhase_bulb.png', (700, 250)), S('CarRide_nails.png', (850, 180))]
            + [S('CarView_arrow_%d.png' % (i + 1), p) for i, p in enumerate(((67, 39), (159, 39), (875, 39), (969, 39)))]
            + [S('CarPhase_hint-button.png', (860, 712))])


def scene_sign():
    tile = 'CarPhase_iPadBG_2.png'
    return [S(tile, (1024 - 1200, 384)), S('CarPhase_que.png', (1673 - 1200 - 1024, 590))]


def scene_map():
    out = [S('MS_bg.png', (512, 384)), S('Complete_PopupBg_new_image.png', (512, 384)), S('map_bg.png', (512, 384)),
           S('map_page-line.png', (512, 384))]
    for n, p in enumerate(((293.29, 547.67), (745.63, 548.64), (284.37, 219.2), (735.71, 211.25)), start=1):
        out.append(S('map_%d.png' % n, p))
    for p, pos in ((1, (423.15, 429.8)), (2, (524.0, 301.07)), (3, (472.12, 109.36))):
        out.append(S('map_line_%d_0.png' % p, pos))
    return out


def scene_title():
    return [S('MS_bg.png', (512, 384)), S('title.png', (708, 584)), S('MS_play.png', (708, 354)),
            S('MS_sound_on.png', (576, 202)), S('MS_vocal_on.png', (709, 202)), S('MS_mulity.png', (57, 540))]


SCENES = {'makeup': scene_makeup, 'dressup': scene_dressup, 'river': scene_river, 'spa': scene_spa,
          'spa_mask': scene_spa_mask, 'phone': scene_phone, 'room1': lambda: scene_room(1),
          'room1_under': lambda: scene_room(1, True), 'room2': lambda: scene_room(2),
          'room2_under': lambda: scene_room(2, True), 'car': scene_car, 'sign': scene_sign, 'map': scene_map,
          'title': scene_title}


def draw(items, asset_dir, path, base=None):
    surf = cairo.ImageSurface.create_from_png(base) if base else cairo.ImageSurface(cairo.FORMAT_RGB24, 1024, 768)
    ctx = cairo.Context(surf)
    flip = cairo.Matrix(1, 0, 0, -1, 0, 768)
    for name, pos, anchor, scale, rot, parent in items:
        f = os.path.join(asset_dir, name)
        if not os.path.exists(f):
            continue
        img = cairo.ImageSurface.create_from_png(f)
        m = sprite_matrix(img.get_width(), img.get_height(), pos, anchor, scale, rot)
        m.invert()                                            # image -> parent
        if parent is not None:
            m = m.multiply(cairo.Matrix(*parent))             # parent -> screen design
        m = m.multiply(flip)
        ctx.set_matrix(m)
        ctx.set_source_surface(img, 0, 0)
        ctx.paint()
    surf.write_to_png(path)


def main():
    asset_dir, out_dir = sys.argv[1], sys.argv[2]
    os.makedirs(out_dir, exist_ok=True)
    for name, fn in SCENES.items():
        draw(fn(), asset_dir, os.path.join(out_dir, name + '.png'))
    skeleton_scenes(asset_dir, out_dir)



# ----------------------------------------------------------------------------- skeleton poses

def _bone_worlds(sk, pose):
    import math
    worlds = {}
    for b in sk['bones']:
        r = math.radians(b.get('rotation', 0) + pose.get(b['name'], 0))
        sx, sy = b.get('scaleX', 1), b.get('scaleY', 1)
        local = cairo.Matrix(math.cos(r) * sx, math.sin(r) * sx, -math.sin(r) * sy, math.cos(r) * sy,
                             b.get('x', 0), b.get('y', 0))
        parent = b.get('parent')
        worlds[b['name']] = local.multiply(worlds[parent]) if parent else local
    return worlds


def draw_skeleton(asset_dir, name, placement, pose, swaps, ctx):
    """Draws a skeleton's setup pose (plus bone rotations in `pose`) with `placement` mapping
    skeleton space to screen design space."""
    import json
    import math
    sk = json.load(open(os.path.join(asset_dir, name + '.json'), encoding='utf-8'))
    page = cairo.ImageSurface.create_from_png(os.path.join(asset_dir, name + '.png'))
    regions, cur = {}, None
    for line in open(os.path.join(asset_dir, name + '.atlas'), encoding='utf-8').read().splitlines():
        if ':' not in line and line and not line.endswith('.png'):
            cur = line
        elif line.startswith('bounds:') and cur:
            regions[cur] = [int(v) for v in line.split(':')[1].split(',')]
    worlds = _bone_worlds(sk, pose)
    skin = sk['skins'][0]['attachments']
    flip = cairo.Matrix(1, 0, 0, -1, 0, 768)
    for slot in sk['slots']:
        att_name = swaps.get(slot['name'], slot.get('attachment'))
        att = skin[slot['name']][att_name]
        x, y, w, h = regions[att_name]
        r = math.radians(att.get('rotation', 0))
        m = cairo.Matrix(1, 0, 0, -1, -w / 2.0, h / 2.0)            # region pixels -> centred, y up
        m = m.multiply(cairo.Matrix(math.cos(r), math.sin(r), -math.sin(r), math.cos(r), att.get('x', 0), att.get('y', 0)))
        m = m.multiply(worlds[slot['bone']]).multiply(cairo.Matrix(*placement)).multiply(flip)
        ctx.save()
        ctx.set_matrix(m)
        ctx.rectangle(0, 0, w, h)
        ctx.clip()
        ctx.set_source_surface(page, -x, -y)
        ctx.paint()
        ctx.restore()


def skeleton_scenes(asset_dir, out_dir):
    from tdart.core import compose as comp
    surf = cairo.ImageSurface.create_from_png(os.path.join(out_dir, 'title.png'))
    ctx = cairo.Context(surf)
    draw_skeleton(asset_dir, 'tiara dash', (1, 0, 0, 1, 240, -25), {}, {}, ctx)
    surf.write_to_png(os.path.join(out_dir, 'title.png'))
    surf = cairo.ImageSurface.create_from_png(os.path.join(out_dir, 'title.png'))
    ctx = cairo.Context(surf)
    ctx.set_source_rgb(1, 1, 1)
    ctx.paint()
    draw_skeleton(asset_dir, 'tiara dash', (1, 0, 0, 1, 240, -25), {'arm_r': 125, 'forearm_r': 30},
                  {'eyes': 'eyes_closed'}, ctx)
    surf.write_to_png(os.path.join(out_dir, 'title_hi.png'))
    boat = layer_matrix((0, -60))
    draw(scene_river()[:12], asset_dir, os.path.join(out_dir, 'boat.png'))
    surf = cairo.ImageSurface.create_from_png(os.path.join(out_dir, 'boat.png'))
    ctx = cairo.Context(surf)
    draw_skeleton(asset_dir, 'man', comp((1.2, 0, 0, 1.2, 356, 312), boat), {}, {}, ctx)
    surf.write_to_png(os.path.join(out_dir, 'boat.png'))
    princess = compose(layer_matrix((-18, 25), 0.9), boat)
    head = compose(HEAD, princess)
    rest = [S('characterBody1NW.png', (628, 353), parent=princess), S('DV_Dress10.png', (606, 355), parent=princess),
            S('characterhand.png', (628, 353), parent=princess), S('DV_Purse10.png', (628, 433), parent=princess)]
    rest += _face(9, 10, parent=head) + [S('DV_HairBand10.png', (614, 700), parent=princess),
                                         S('RiverSide_frount-side-part.png', (512, 346), parent=boat)]
    draw(rest, asset_dir, os.path.join(out_dir, 'boat_top.png'), base=os.path.join(out_dir, 'boat.png'))


if __name__ == '__main__':
    main()
