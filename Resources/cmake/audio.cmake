# The game's sounds and data property lists, built into ${TD_ASSET_DIR}.
#  - sounds: tools/audio/make_sounds.py makes every file of Resources/sounds/sounds.json (voice
#    lines spoken by espeak-ng, effects and music synthesised, all encoded by lame), and every voice
#    line in each language of Resources/data/translations/voice/ into voice/<code>/; it remakes
#    only the sounds whose entry, translation or generator changed.
#  - data: the plists of Resources/data/ are copied as they are.
enable_testing()

# The generator uses only the standard library; the system interpreter is the one we rely on.
find_program(TD_PYTHON3 NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT TD_PYTHON3)
  find_program(TD_PYTHON3 NAMES python3)
endif()
find_program(TD_ESPEAK espeak-ng)
find_program(TD_LAME lame)
find_program(TD_SOX sox)

set(td_audio_tools ${CMAKE_SOURCE_DIR}/tools/audio)
set(td_sound_list ${CMAKE_CURRENT_SOURCE_DIR}/sounds/sounds.json)
set(td_sound_stamp ${CMAKE_BINARY_DIR}/sounds.stamp)
set(td_voice_tables ${CMAKE_CURRENT_SOURCE_DIR}/data/translations/voice)
file(GLOB td_voice_files CONFIGURE_DEPENDS ${td_voice_tables}/*.json)

if(TD_PYTHON3 AND TD_ESPEAK AND TD_LAME AND TD_SOX)
  add_custom_command(OUTPUT ${td_sound_stamp}
    COMMAND ${CMAKE_COMMAND} -E env ESPEAK=${TD_ESPEAK} LAME=${TD_LAME} SOX=${TD_SOX}
            ${TD_PYTHON3} ${td_audio_tools}/make_sounds.py
            --list ${td_sound_list} --out ${TD_ASSET_DIR} --cache ${CMAKE_BINARY_DIR}/sound-cache
            --voices ${td_voice_tables} --jobs 8
    COMMAND ${CMAKE_COMMAND} -E touch ${td_sound_stamp}
    DEPENDS ${td_audio_tools}/make_sounds.py ${td_audio_tools}/synth.py ${td_sound_list}
            ${td_voice_files} ${CMAKE_CURRENT_SOURCE_DIR}/data/translations/columns.json
    COMMENT "Making the game's sounds"
    VERBATIM)
  list(APPEND TD_ASSET_STAMPS ${td_sound_stamp})
else()
  message(WARNING "Sounds are not generated: need python3, espeak-ng, lame and sox "
                  "(found: '${TD_PYTHON3}' '${TD_ESPEAK}' '${TD_LAME}' '${TD_SOX}'); see .ci/install-deps")
endif()

file(GLOB td_data_plists CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/data/*.plist)
set(td_data_stamp ${CMAKE_BINARY_DIR}/data-plists.stamp)
add_custom_command(OUTPUT ${td_data_stamp}
  COMMAND ${CMAKE_COMMAND} -E copy ${td_data_plists} ${TD_ASSET_DIR}/
  COMMAND ${CMAKE_COMMAND} -E touch ${td_data_stamp}
  DEPENDS ${td_data_plists}
  COMMENT "Copying the data property lists"
  VERBATIM)
list(APPEND TD_ASSET_STAMPS ${td_data_stamp})

if(TD_BUILD_TESTS AND TD_PYTHON3)
  # Checks the built asset dir: build the assets target first.
  add_test(NAME assets_audio_data
    COMMAND ${TD_PYTHON3} ${td_audio_tools}/check_assets.py --assets ${TD_ASSET_DIR}
            --resources ${CMAKE_CURRENT_SOURCE_DIR})
  # Every language's own voice lines in the built asset dir (the English fallbacks printed).
  add_test(NAME assets_voices
    COMMAND ${TD_PYTHON3} ${td_audio_tools}/check_voices.py --assets ${TD_ASSET_DIR}
            --resources ${CMAKE_CURRENT_SOURCE_DIR})
  # Runs the generator itself on small lists of its own in a temporary directory.
  add_test(NAME audio_generator
    COMMAND ${CMAKE_COMMAND} -E env ESPEAK=${TD_ESPEAK} LAME=${TD_LAME} SOX=${TD_SOX}
            ${TD_PYTHON3} ${td_audio_tools}/test_make_sounds.py)
endif()
