"""Every generated picture of the game: exact file name, pixel size, drawing kind and parameters.

Positions passed to aligned kinds (`pos`) are where the scene puts the sprite, so pieces drawn from
one model line up on screen. Item counts follow Resources/data/README.md (the panel configurations).
"""

FULL = (1024, 768)

MAKEUP_COUNTS = {'hair': 10, 'eyeball': 10, 'blush': 4, 'eyeliner': 4, 'eyeshadow': 8, 'lips': 12}
DRESSUP_COUNTS = {'dress': 12, 'hair': 10, 'hairband': 10, 'purse': 10, 'sandals': 10}

PALETTE = ['#ff5fa8', '#7f5af0', '#3ab0ff', '#2ec4a0', '#ffb02e', '#ff6f61', '#c04ae2', '#ffd84a',
           '#5a8de2', '#ff8cc6', '#36c95f', '#e2557a']
HAIR = [('#f4c542', 'long'), ('#7a4a2a', 'bob'), ('#1f1a24', 'ponytail'), ('#c0542a', 'curly'),
        ('#f7e08a', 'bun'), ('#8a5a3a', 'pigtails'), ('#b45ad0', 'braid'), ('#ff8fc0', 'long'),
        ('#f4c542', 'long'), ('#5a3a22', 'curly')]
HAIR_LEN = {'long': 260, 'bob': 120, 'ponytail': 60, 'curly': 180, 'bun': 110, 'pigtails': 60, 'braid': 150}
EYES = ['#3a7bd5', '#2e9e5a', '#8a5a2a', '#7f5af0', '#1fb3c8', '#c04ae2', '#5a6a7a', '#e2557a', '#d4a020',
        '#2c5ea8']
LIPS = ['#e0476b', '#ff6f91', '#c81e4a', '#ff8a5c', '#b5179e', '#ff4f9a', '#d96a8a', '#a0153e', '#ff9fb5',
        '#e86a6a', '#f25c9c', '#c04060']
SHADOWS = ['#b36ae2', '#4fb0ff', '#2ec4a0', '#ffb02e', '#ff6fb5', '#8a5a3a', '#e2557a', '#c8a0ff']
LINERS = [('#1b1b3a', 6.0, 1.0), ('#5a2a8a', 5.0, 0.5), ('#1f5aa8', 7.0, 1.4), ('#3a2010', 4.0, 0.0)]
BLUSHES = [('#ff6f91', 1.0), ('#ff8a5c', 0.9), ('#e2557a', 1.15), ('#ffa0c8', 1.05)]

ENTRIES = []


def add(name, size, kind, caption='', **params):
    ENTRIES.append(dict(name=name, size=tuple(size), kind=kind, caption=caption, params=params))


# --------------------------------------------------------------------------- start-up and title
add('Default~ipad 2.png', FULL, 'scenery', 'splash', what='splash')
add('MS_bg.png', FULL, 'scenery', 'title background', what='castle')
TITLES = [('title.png', 'Tiara Dash', '', 'en'), ('Arabic.png', 'تيارا داش', 'أميرة', 'ar'),
          ('German.png', 'Tiara Dash', 'Prinzessin', 'de'), ('Spanish.png', 'Tiara Dash', 'Princesa', 'es'),
          ('French.png', 'Tiara Dash', 'Princesse', 'fr'), ('Hindi.png', 'टियारा डैश', 'राजकुमारी', 'hi'),
          ('Japanese.png', 'ティアラ ダッシュ', 'おひめさま', 'ja'), ('Korean.png', '티아라 대시', '공주님', 'ko'),
          ('Dutch.png', 'Tiara Dash', 'Prinses', 'nl'), ('Russian.png', 'Тиара Дэш', 'Принцесса', 'ru'),
          ('Chinese(Simplified).png', '蒂亚拉冲刺', '小公主', 'zh')]
for name, text, sub, lang in TITLES:
    add(name, (600, 240), 'title', 'title ' + lang, text=text, sub=sub, lang=lang)
add('MS_play.png', (230, 120), 'pill_button', 'play', colour='#ff4f9a', icon='play')  # no word: every language
add('MS_mulity.png', (110, 110), 'round_button', 'language', colour='#3ab0ff', icon='globe')
add('MS_vocal_on.png', (110, 110), 'round_button', 'voice on', colour='#ff8a3d', icon='voice')
add('MS_vocal_off.png', (110, 110), 'round_button', 'voice off', colour='#9aa4b0', icon='voice_off')
add('MS_sound_on.png', (110, 110), 'round_button', 'music on', colour='#7f5af0', icon='music')
add('MS_sound_off.png', (110, 110), 'round_button', 'music off', colour='#9aa4b0', icon='music_off')

# --------------------------------------------------------------------------- language chooser
add('Complete_PopupBg_new.png', FULL, 'fill', 'dim', colour=(20, 0, 30, 150))
add('PopUp_Box.png', (640, 720), 'panel', 'list box', colour='#ffe0f0', border='#e8559b', radius=40, dots=True)
add('PopUp_Close.png', (80, 80), 'round_button', 'close', colour='#e24a4a', icon='close')
add('RoundBox.png', (580, 90), 'round_box', 'row')
add('scrollbar_vertical.png', (12, 40), 'scrollbar', 'bar')
for n in range(0, 56):
    add('FlagNo_%d.png' % n, (90, 62), 'flag', 'flag %d' % n, language=n - 1)

# --------------------------------------------------------------------------- shared widgets
for n, (colour, icon) in {1: ('#ff8a3d', 'gear'), 2: ('#3ab0ff', 'home'), 3: ('#7f5af0', 'music'),
                          4: ('#2ec4a0', 'voice'), 5: ('#ff4f9a', 'camera')}.items():
    add('Setting_%d_1.png' % n, (90, 90), 'round_button', 'setting %d' % n, colour=colour, icon=icon)
add('Setting_3_2.png', (90, 90), 'round_button', 'music off', colour='#9aa4b0', icon='music_off')
add('Setting_4_2.png', (90, 90), 'round_button', 'voice off', colour='#9aa4b0', icon='voice_off')
add('back.png', (90, 90), 'round_button', 'back arrow', colour='#36c95f', icon='arrow_left')
add('Indication.png', (160, 160), 'hint_ring', 'hint ring')
add('Indication_Hand.png', (120, 140), 'pointing_hand', 'hand')
add('Complete_PopupBg.png', FULL, 'fill', 'dim', colour=(20, 0, 30, 160))
add('CloseNormal.png', (80, 80), 'probe', 'probe')

# --------------------------------------------------------------------------- story map
add('map_bg.png', FULL, 'map_paper', 'map')
add('Complete_PopupBg_new_image.png', FULL, 'fill', 'map tint', colour=(255, 240, 220, 90))
add('map_page-line.png', FULL, 'map_lines', 'dividers')
# Each place picture holds its framed scene and the room its name boards need (kinds/maps.py).
PLACE_SIZES = {1: (450, 320), 2: (480, 350), 3: (530, 350), 4: (500, 320)}
for n in range(1, 5):
    add('map_%d.png' % n, PLACE_SIZES[n], 'map_place', 'place %d' % n, place=n)
for n in range(2, 5):
    add('map_page_%d.png' % n, (PLACE_SIZES[n][0] + 30, PLACE_SIZES[n][1] + 30), 'map_overlay', 'glow %d' % n,
        place=n)
# A path's whole picture holds each of its dots whole (kinds/maps.py PATH_SEGMENTS, from its
# bottom-left corner); the scene centres it, so a taller picture moves every dot's offset up.
for p, (size, count) in {1: ((340, 84), 8), 2: ((350, 285), 10), 3: ((475, 82), 11)}.items():
    add('map_line_%d_0.png' % p, size, 'map_path', 'path %d' % p, path=p)
    for i in range(1, count + 1):
        add('map_line_%d_%d.png' % (p, i), (26, 26), 'map_dot', 'dot')

# --------------------------------------------------------------------------- phone
add('MobileView_black-bg.png', FULL, 'fill', 'dark', colour=(0, 0, 10, 170))
add('MobileView_page.png', (272, 540), 'phone_page', 'chat page')
add('MobileView_new phone.png', (320, 680), 'phone_body', 'phone')
add('MobileView_Frame.png', (340, 700), 'phone_frame', 'rim')
add('MobileView_button_new.png', (70, 70), 'phone_button', 'button')
add('MobileView_selected.png', (84, 84), 'phone_button', 'glow', selected=True)
add('MobileView_text.png', (280, 135), 'chat_bubble', 'bubble')
add('MobileView_TextSmall.png', (210, 62), 'chat_bubble', 'small bubble')
add('MobileView_pic.png', (70, 70), 'avatar', 'avatar')

# --------------------------------------------------------------------------- first room
add('HiddenView1_i-pad.png', FULL, 'room_background', 'room one', room=1)
add('HiidenObject.png', (300, 220), 'chit', 'clue', icon='crown')
ROOM1 = [('HiddenView1_123.png', (150, 130), 'poster123', '#ffffff'),
         ('HiddenView1_purse.png', (130, 120), 'purse', '#ff6fb5'),
         ('HiddenView1_book.png', (120, 100), 'book', '#3ab0ff'),
         ('HiddenView1_paper.png', (170, 110), 'paper', '#ffffff'),
         ('HiddenView1_mirrore.png', (200, 260), 'mirror', '#ffffff'),
         ('HiddenView1_big-lamp.png', (160, 380), 'big_lamp', '#ffb02e'),
         ('HiddenView1_dustbin.png', (160, 160), 'dustbin', '#2ec4a0'),
         ('HiddenView1_floor-met.png', (360, 130), 'floor_mat', '#b78cff'),
         ('HiddenView1_window.png', (190, 220), 'window', '#ff8cc6'),
         ('HiddenView1_frame.png', (150, 140), 'frame', '#ffffff'),
         ('HiddenView1_lamp.png', (130, 180), 'lamp', '#ff5fa8'),
         ('HiddenView1_pillow_1.png', (200, 130), 'pillow', '#ffd84a'),
         ('HiddenView1_teddy.png', (150, 170), 'teddy', '#ff4f9a'),
         ('HiddenView1_mirrore_2.png', (110, 260), 'small_mirror', '#ffffff'),
         ('HiddenView1_ballon2.png', (130, 260), 'balloon', '#ff4f7a'),
         ('HiddenView1_lamp (2).png', (70, 160), 'wall_lamp', '#ffd84a'),
         ('HiddenView1_box.png', (64, 80), 'toybox', '#7f5af0')]
for name, size, thing, colour in ROOM1:
    add(name, size, 'room_object', thing, thing=thing, colour=colour)
add('HiddenView_HintButton.png', (100, 100), 'round_button', 'hint', colour='#ffb02e', icon='bulb')
add('HiddenView_Effect.png', (640, 640), 'sunburst', 'burst')
# Tall enough that the hint sentence's line, at y 130, stands clear of the bottom border.
add('HiddenView1_popup_page.png', (840, 700), 'popup_card', 'task page')
add('HiddenView1_popup_next.png', (150, 90), 'pill_button', 'next', colour='#36c95f', icon='arrow_right')
add('HiddenView1_popup_button.png', (80, 80), 'round_button', 'bulb', colour='#ffb02e', icon='bulb')
add('HiddenView1_popup_box.png', (120, 100), 'room_object', 'box', thing='toybox', colour='#ff5fa8')

# --------------------------------------------------------------------------- later rooms
add('HiddenView2_i-pad.png', FULL, 'room_background', 'room two', room=2)
add('HiddenView2_chit.png', (300, 220), 'chit', 'clue', icon='dress')
add('HiddenView3_chit.png', (300, 220), 'chit', 'clue', icon='heart')
add('HiddenView2_Effcet.png', (640, 640), 'sunburst', 'burst', colour='#ffb3e0', sparkle='#ffd84a')
add('HiddenView3_effect.png', (640, 640), 'sunburst', 'burst', colour='#b3dcff', sparkle='#ff6fa8')
ROOM2 = [('HiddenView2_ball.png', (110, 110), 'ball', '#ff4f7a'),
         ('HiddenView2_ballon.png', (120, 220), 'balloon', '#3ab0ff'),
         ('HiddenView2_cloth.png', (200, 200), 'cloth', '#ff8cc6'),
         ('HiddenView2_cradle-toy.png', (130, 180), 'cradle_toy', '#ff5fa8'),
         ('HiddenView2_dress.png', (160, 240), 'dress_on_bed', '#c04ae2'),
         ('HiddenView2_lamp.png', (150, 130), 'ceiling_lamp', '#ffd84a'),
         ('HiddenView2_lamp_2.png', (80, 100), 'ceiling_lamp', '#2ec4a0'),
         ('HiddenView2_pillow-_1.png', (170, 100), 'pillow', '#ffffff'),
         ('HiddenView2_pillow_2.png', (170, 100), 'pillow', '#ffd84a'),
         ('HiddenView2_pillow-_3.png', (160, 100), 'pillow', '#7fd0ff'),
         ('HiddenView2_purse.png', (130, 120), 'purse', '#7f5af0'),
         ('HiddenView2_table.png', (260, 150), 'table', '#ffffff'),
         ('HiddenView2_paper-cheat.png', (110, 130), 'note', '#ffffff'),
         ('HiddenView2_paper.png', (150, 110), 'paper', '#ffffff')]
for name, size, thing, colour in ROOM2:
    add(name, size, 'room_object', thing, thing=thing, colour=colour)

# --------------------------------------------------------------------------- car ride
for n in range(1, 6):
    add('CarPhase_iPadBG_%d.png' % n, (2048, 768), 'road_tile', 'road %d' % n, variant=n)
add('CarPhase_que.png', (160, 160), 'question_sign', 'sign')
add('CarPhase_carSeat.png', (150, 180), 'car_part', 'seat', part='seat')
add('CarPhase_carGirl.png', (200, 260), 'car_part', 'girl', part='girl')
add('CarPhase_carUppr-Hand.png', (240, 60), 'car_part', 'hand', part='hand')
add('CarPhase_car.png', (460, 180), 'car_part', 'car', part='car')
add('CarPhase_car-shedow.png', (440, 50), 'car_part', 'shadow', part='shadow')
add('CarPhase_tyre.png', (90, 90), 'car_part', 'tyre', part='tyre', colour='#ff4f9a')
for n, d in {1: 'left', 2: 'right', 3: 'up', 4: 'down'}.items():
    # At (67, 39), (159, 39), (875, 39) and (969, 39): each whole inside the frame, 12 apart.
    add('CarView_arrow_%d.png' % n, (80, 70) if d in ('left', 'right') else (70, 78), 'arrow_button', d,
        direction=d, colour='#ff7ab8')
add('CarPhase_hint-button.png', (160, 90), 'badge', 'bulb counter')
add('CarPhase_bulb.png', (60, 76), 'bulb', 'bulb')
add('CarRide_nails.png', (60, 50), 'nails', 'nails')
# The welcome page's last line (y 86) stands above its bottom border; the bulb and nail icons are
# small enough that the lines beside them, at their full fitted widths, do not reach them.
add('CarRide_PopUp_page.png', (920, 750), 'popup_card', 'welcome page')
add('CarDrive_TirePopUp_close-button.png', (80, 80), 'round_button', 'close', colour='#e24a4a', icon='close')
add('CarRide_PopUp_bulb.png', (48, 62), 'bulb', 'bulb')
add('CarRide_PopUp_nails.png', (56, 44), 'nails', 'nails')
add('CarDrive_CompletePopUpBG.png', (720, 640), 'popup_card', 'complete', colour='#fff6d6', border='#36c95f')
add('CarDrive_CompletePopUp_play-button.png', (200, 100), 'pill_button', 'go on', colour='#36c95f',
    icon='arrow_right', icon_at=(0.5, 0.5, 0.75))  # no word: every language
add('CarDrive_TirePopUp_pop-up.png', (720, 680), 'popup_card', 'flat tyre', colour='#fff0f0', border='#e24a4a')
add('CarDrive_TirePopUp_replay.png', (200, 100), 'pill_button', 'replay', colour='#ff8a3d', icon='replay')
add('CarRide_CompletePopUP.png', (460, 150), 'panel', 'header', colour='#fff8e0', border='#e8559b', radius=60)
add('CarDrive_TirePopUp_character.png', (260, 330), 'car_part', 'sad princess', part='girl', mood='sad')

# --------------------------------------------------------------------------- spa
add('Spa_ipad_background.png', FULL, 'spa_background', 'spa')
add('Spa_Panel_panel.png', (1024, 110), 'panel', 'tool panel', colour='#d7f2ee', border='#2ea58a', radius=30,
    stripes=40)
for piece, pos, size in ((1, (483, 380), (600, 640)), (2, (545, 446), (560, 600)), (3, (545, 449), (560, 600)),
                         (4, (540, 454), (300, 200)), (5, (544, 448), (600, 620)), (6, (500, 375), (480, 440))):
    add('Spa_character%d.png' % piece, size, 'spa_piece', 'spa piece %d' % piece, piece=piece, pos=pos)
add('face-durt.png', (340, 400), 'spa_face_layer', 'dirt', what='dirt', pos=(522, 421))
add('black-dot.png', (340, 400), 'spa_face_layer', 'black dots', what='dots', pos=(522, 421))
add('dirty_face_mask.png', (340, 400), 'spa_face_layer', 'blue mask', what='blue', pos=(522, 423))
add('dot_cream_face_mask.png', (340, 400), 'spa_face_layer', 'pink mask', what='pink', pos=(522, 423))
add('Spa_Mask_eye_dark1.png', (70, 34), 'spa_blemish', 'dark circle', what='dark')
add('Spa_Mask_eye_dark2.png', (70, 34), 'spa_blemish', 'dark circle', what='dark')
for i in range(16):
    name = ('eyeBrowHairR%d.png' if i < 9 else 'eyeBrowHairL%d.png') % (i + 1)
    add(name, (16, 24), 'spa_blemish', 'hair', what='hairR' if i < 9 else 'hairL')
add('Spa_Maskpimpule.png', (22, 22), 'spa_blemish', 'pimple', what='pimple')
add('Phase3_Spa_Maskwater-drop.png', (28, 38), 'water_drop', 'drop')
add('Spa_Panel_cream1.png', (130, 120), 'spa_tool', 'blue jar', tool='jar_blue')
add('Spa_Panel_cream2.png', (130, 120), 'spa_tool', 'pink jar', tool='jar_pink')
add('Spa_Panel_cream1_1.png.png', (130, 170), 'spa_tool', 'blue spatula', tool='spatula_blue')
add('Spa_Panel_cream2_1.png', (130, 180), 'spa_tool', 'pink spatula', tool='spatula_pink')
add('Spa_Panel_shower.png', (140, 120), 'spa_tool', 'shower', tool='shower')
add('face_shower.png', (220, 200), 'spa_tool', 'shower', tool='shower')
add('DummyForShower1.png', (80, 260), 'fill', 'stream area', colour=(140, 200, 255, 40))
add('Spa_Panel_towel.png', (140, 110), 'spa_tool', 'towel', tool='towel')
add('face_moving_towel.png', (200, 160), 'spa_tool', 'towel', tool='towel')
add('Spa_Panel_twizzer.png', (80, 150), 'spa_tool', 'tweezer', tool='tweezer')
add('eyebrow_twezzer_on_face_animation_1.png', (80, 190), 'spa_tool', 'tweezer open', tool='tweezer')
add('eyebrow_twezzer_on_face_animation_2.png', (80, 190), 'spa_tool', 'tweezer shut', tool='tweezer_closed')
add('Spa_Panel_pimpule_remover.png', (90, 150), 'spa_tool', 'pimple tool', tool='pimple_tool')
add('pimple_remover_on_face.png', (90, 200), 'spa_tool', 'pimple tool', tool='pimple_tool')
add('Spa_Panel_eye_dark_remover.png', (150, 70), 'spa_tool', 'roller', tool='dark_roller')
add('eye-black-part-remove-_use-l.png', (200, 70), 'spa_tool', 'roller', tool='dark_roller')
add('Spa_Panel_plate.png', (180, 110), 'spa_tool', 'plate', tool='plate')
add('Spa_Panel_kukumber.png', (60, 60), 'spa_tool', 'cucumber', tool='cucumber')
add('left_cucumber_on_face.png', (80, 70), 'spa_tool', 'cucumber', tool='cucumber')
add('Spa_Panel_steamer.png', (160, 200), 'spa_tool', 'steamer', tool='steamer')
add('steamer_on_face.png', (160, 200), 'spa_tool', 'steamer', tool='steamer')
add('Spa_Panel_Next.png', (90, 80), 'arrow_button', 'left arrow', direction='left', colour='#2ec4a0')
add('Spa_Panel_prev.png', (90, 80), 'arrow_button', 'right arrow', direction='right', colour='#2ec4a0')

# --------------------------------------------------------------------------- makeup
add('MakupView_i-pad.png', FULL, 'boutique_background', 'salon', salon=True)
add('Makeup_eye-back.png', (220, 130), 'eye_back', 'eye whites', pos=(508, 456))
add('Makeup_character_body.png', (600, 620), 'makeup_body', 'face', pos=(448, 387))
add('Makup_Char_eye-lash.png', (240, 120), 'eyelash', 'lashes', pos=(511, 460))
add('MakeupView_panel.png', (1024, 130), 'panel', 'tool panel', colour='#ffe0f0', border='#e8559b', radius=36,
    stripes=40)
for n, (icon_kind, extra) in enumerate([('hair', dict(colour='#f4c542', style='long', length=260)),
                                        ('eyeball', dict(colour='#3a7bd5')),
                                        ('blush', dict(colour='#ff6f91')),
                                        ('eyeliner', dict(colour='#1b1b3a')),
                                        ('eyeshadow', dict(colour='#b36ae2')),
                                        ('lips', dict(colour='#e0476b'))], start=1):
    add('MakupView_Tool_use_%d.png' % n, (130, 110), 'makeup_icon', 'tool %d' % n, tool=icon_kind, **extra)
add('Makeup_pannle_1.png', (130, 560), 'panel', 'item column', colour='#fff0f8', border='#e8559b', radius=40)
add('Makeup_up.png', (80, 50), 'arrow_button', 'up', direction='up', colour='#ff7ab8')
add('Makeup_down.png', (80, 50), 'arrow_button', 'down', direction='down', colour='#ff7ab8')
add('Makeup_next.png', (120, 90), 'arrow_button', 'arrow', direction='right', colour='#ff7ab8')

MAKEUP_BIG = {
    'hair': ('MakupView_Hair_Use_%d.png', (700, 720), 'hair', (464, 383)),
    'eyeball': ('Makup_eyeball_Right_%d.png', (44, 44), 'eyeball', None),
    'blush': ('MakupView_Blush_use_%d.png', (300, 200), 'blush', (469, 428)),
    'eyeliner': ('MakupView_EyeLinerl_Use_%d.png', (260, 130), 'eyeliner', (511, 461)),
    'eyeshadow': ('MakupView_EyeShadow_Use_%d.png', (260, 150), 'eyeshadow', (518, 476)),
    'lips': ('MakupView_Lips_Use_%d.png', (110, 70), 'lips', (502, 348)),
}
MAKEUP_THUMB = {'hair': 'MakupView_Hair_Thumb_%d.png', 'eyeball': 'MakupView_EyeBall_Thumb_%d.png',
                'blush': 'MakupView_Blush_Thumb_%d.png', 'eyeliner': 'MakupView_EyeLiner_Thumb_%d.png',
                'eyeshadow': 'MakupView_EyeShadow_Thumb_%d.png', 'lips': 'MakupView_Lips_Thumb_%d.png'}


def makeup_params(cat, n):
    i = n - 1
    if cat == 'hair':
        colour, style = HAIR[i % len(HAIR)]
        return dict(colour=colour, style=style, length=HAIR_LEN[style])
    if cat == 'eyeball':
        return dict(colour=EYES[i % len(EYES)])
    if cat == 'blush':
        colour, size = BLUSHES[i % len(BLUSHES)]
        return dict(colour=colour, spread=size)
    if cat == 'eyeliner':
        colour, width, wing = LINERS[i % len(LINERS)]
        return dict(colour=colour, width=width, wing=wing)
    if cat == 'eyeshadow':
        return dict(colour=SHADOWS[i % len(SHADOWS)])
    return dict(colour=LIPS[i % len(LIPS)], shape=i % 4)


def _add_makeup_item(cat, n):
    fmt, size, kind, pos = MAKEUP_BIG[cat]
    params = makeup_params(cat, n)
    if pos is not None:
        params['pos'] = pos
    add(fmt % n, size, kind, '%s %d' % (cat, n), **params)
    if cat == 'eyeball':
        add('Makup_eyeball_Right_Left_%d.png' % n, size, kind, 'eye %d' % n, **params)


for cat, count in MAKEUP_COUNTS.items():
    for n in range(1, max(count, 10 if cat == 'eyeball' else count) + 1):
        _add_makeup_item(cat, n)
        fmt, size, kind, pos = MAKEUP_BIG[cat]
        params = dict(makeup_params(cat, n))
        if pos is not None:
            params['pos'] = pos
        add(MAKEUP_THUMB[cat] % n, (90, 90), 'thumb', 'thumb', of=kind, of_size=size, **params)

# --------------------------------------------------------------------------- dress-up
add('MV_Character.png', FULL, 'boutique_background', 'boutique')
add('characterBody1.png', (480, 720), 'dress_body', 'body', pos=(628, 353))
add('characterBody1NW.png', (480, 720), 'dress_body', 'body', pos=(628, 353), legs=False)
add('characterhand.png', (480, 720), 'dress_hand', 'arm', pos=(628, 353))
add('DressUp_character_body.png', (600, 620), 'head_face', 'face', pos=(448, 317))
add('RiverSideHidden_EyeBlink.png', (240, 120), 'closed_eyes', 'eyes shut', pos=(504, 396))
add('done.png', (96, 66), 'pill_button', 'done', colour='#36c95f', icon='check')
add('next.png', (90, 90), 'round_button', 'next', colour='#36c95f', icon='arrow_right')
add('MainPanel.png', (140, 650), 'panel', 'category panel', colour='#fff0f8', border='#e8559b', radius=50)
add('Subpanel.png', (150, 600), 'panel', 'item column', colour='#fff8e6', border='#e8559b', radius=40)
add('UpButton.png', (80, 50), 'arrow_button', 'up', direction='up', colour='#ff7ab8')
add('DownButton.png', (80, 50), 'arrow_button', 'down', direction='down', colour='#ff7ab8')
add('Subpanel_Close.png', (60, 60), 'round_button', 'close', colour='#e24a4a', icon='close')
DRESSUP_CATS = ['dress', 'hair', 'hairband', 'purse', 'sandals']
for c, cat in enumerate(DRESSUP_CATS):
    for state in (0, 1):
        add('Dressup_MainButotn_%d_%d.png' % (c, state), (120, 110), 'dressup_button', cat, category=cat,
            chosen=bool(state))

DRESS_BIG = {'dress': ('DV_Dress%d.png', (440, 600), (606, 355)), 'purse': ('DV_Purse%d.png', (360, 260), (628, 433)),
             'sandals': ('DV_Sandle%d.png', (260, 100), (608, 112)),
             'hairband': ('DV_HairBand%d.png', (240, 120), (614, 700))}
DRESS_THUMB = {'dress': 'DV_Dress_Thumb%d.png', 'hair': 'DV_Hair_Thumb%d.png', 'hairband': 'DV_HairBand_Thumb%d.png',
               'purse': 'DV_Purse_Thumb%d.png', 'sandals': 'DV_Sandle_Thumb%d.png'}

for cat in DRESSUP_CATS:
    for n in range(1, DRESSUP_COUNTS[cat] + 1):
        if cat == 'hair':
            fmt, size, kind, pos = MAKEUP_BIG['hair']
            params = dict(makeup_params('hair', n), pos=pos)
        else:
            fmt, size, pos = DRESS_BIG[cat]
            kind = 'outfit_item'
            params = dict(item=cat, pos=pos, colour=PALETTE[(n - 1) % len(PALETTE)], style=n - 1)
            add(fmt % n, size, kind, '%s %d' % (cat, n), **params)
        add(DRESS_THUMB[cat] % n, (110, 120), 'thumb', 'thumb', of=kind, of_size=size, **params)

# --------------------------------------------------------------------------- riverside
# The boat layer waits at x = -900 before it sails in: no boat picture may reach x 900 of the layer.
add('RiverSide_background.png', FULL, 'river_background', 'night river')
add('RiverSide_water-waves.png', (2048, 200), 'river_waves', 'waves')
add('RiverSide_Tree.png', (300, 310), 'river_thing', 'tree', thing='tree')
add('RiverSide_wooden.png', (170, 70), 'river_thing', 'log', thing='log')
for n, size in {1: (220, 150), 2: (220, 150), 3: (90, 70), 4: (420, 80), 5: (120, 70)}.items():
    add('RiverSide_Stone_%d.png' % n, size, 'river_thing', 'stone %d' % n, thing='stone',
        colour=('#8a8f9a', '#7a808c', '#9098a4', '#6a707c', '#8890a0')[n - 1])
add('RiverSide_BLACK-BG.png', (2182, 1464), 'darkness', 'darkness')
add('RiverSide_CANDLE.png', (80, 130), 'candle', 'candle')
add('RiverSide_Close_Box.png', (90, 80), 'river_thing', 'box', thing='box_closed')
add('RiverSide_Open_Box_Partical_1.png', (100, 100), 'river_thing', 'open box', thing='box_open')
add('RiverSide_Open_Box_Partical_2.png', (130, 130), 'river_thing', 'sparkle', thing='sparkle')
add('setting_replay.png', (80, 80), 'round_button', 'replay', colour='#36c95f', icon='replay')
add('RiverSide_PopUp_ring-pop-up.png', (620, 560), 'ring_popup', 'ring')
add('RiverSide_PopUp_yes-button.png', (136, 110), 'pill_button', 'yes', colour='#ff4f9a', icon='heart',
    icon_at=(0.5, 0.72, 0.32))
add('RiverSide_boat-back-side-part.png', (600, 200), 'boat_part', 'boat back', part='back')
add('RiverSide_boat-shedow.png', (740, 110), 'boat_part', 'shadow', part='shadow')
add('RiverSide_frount-side-part.png', (740, 440), 'boat_part', 'boat front', part='front')

# --------------------------------------------------------------------------- particle textures
for name, shape in (('particle_star.png', 'star'), ('particle_drop.png', 'drop'), ('particle_puff.png', 'puff'),
                    ('particle_snow.png', 'snow'), ('particle_heart.png', 'heart')):
    add(name, (32, 32), 'particle_texture', shape, shape=shape)
