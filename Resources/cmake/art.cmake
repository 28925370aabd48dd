# Generated art: every picture the scenes name, the two Spine skeletons and the particle
# definitions, drawn by tools/art/generate.py into ${TD_ASSET_DIR}. It runs again only when the
# generator, the manifest or a skeleton or particle source changes. Contact sheets of everything
# drawn go to ${CMAKE_BINARY_DIR}/contact-sheet-N.png.
enable_testing()

# The generator needs Debian's pycairo and PyGObject (Pango), which only the system interpreter has.
find_program(TD_SYSTEM_PYTHON3 NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)

file(GLOB_RECURSE td_art_sources CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/tools/art/*.py
  ${CMAKE_CURRENT_SOURCE_DIR}/art/*.py
  ${CMAKE_CURRENT_SOURCE_DIR}/skeletons/*.json
  ${CMAKE_CURRENT_SOURCE_DIR}/particles/*.json)
set(td_art_stamp ${CMAKE_BINARY_DIR}/art.stamp)

if(TD_SYSTEM_PYTHON3)
  add_custom_command(OUTPUT ${td_art_stamp}
    COMMAND ${TD_SYSTEM_PYTHON3} ${CMAKE_SOURCE_DIR}/tools/art/generate.py
            --manifest ${CMAKE_CURRENT_SOURCE_DIR}/art/manifest.py
            --skeletons ${CMAKE_CURRENT_SOURCE_DIR}/skeletons
            --particles ${CMAKE_CURRENT_SOURCE_DIR}/particles
            --out ${TD_ASSET_DIR}
            --contact-sheet ${CMAKE_BINARY_DIR}/contact-sheet
    COMMAND ${CMAKE_COMMAND} -E touch ${td_art_stamp}
    DEPENDS ${td_art_sources}
    COMMENT "Drawing the game's pictures, skeletons and particles"
    VERBATIM)
  list(APPEND TD_ASSET_STAMPS ${td_art_stamp})
else()
  message(WARNING "Art is not generated: /usr/bin/python3 (with python3-cairo) not found; see .ci/install-deps")
endif()

if(TD_BUILD_TESTS AND TD_SYSTEM_PYTHON3)
  # every name the game's sources, the expected list and the panel configurations ask for exists
  add_test(NAME asset_names
    COMMAND ${TD_SYSTEM_PYTHON3} ${CMAKE_SOURCE_DIR}/tools/assets/check_names.py
            --assets ${TD_ASSET_DIR}
            --expected ${CMAKE_CURRENT_SOURCE_DIR}/art/expected_names.txt
            ${CMAKE_SOURCE_DIR}/Classes ${CMAKE_SOURCE_DIR}/engine-additions)
  add_test(NAME asset_names_script
    COMMAND ${TD_SYSTEM_PYTHON3} -m unittest -v test_check_names
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}/tools/assets)
  # the sizes, clear areas and alignments the scenes rely on
  add_test(NAME art_geometry
    COMMAND ${TD_SYSTEM_PYTHON3} -m unittest -v test_art
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}/tools/art)
  set_tests_properties(art_geometry PROPERTIES ENVIRONMENT "TD_ASSET_DIR=${TD_ASSET_DIR}")
endif()
