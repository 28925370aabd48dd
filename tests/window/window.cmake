# The window shows exactly the frame the runner's shot writes.
if(TARGET td_desktop AND TARGET tiaradash)
  add_test(NAME window_matches_shot
    COMMAND ${CMAKE_SOURCE_DIR}/tests/window/window_matches_shot.sh $<TARGET_FILE:tiaradash>)
  set_tests_properties(window_matches_shot PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 240)
endif()

# A mouse click and the Escape key in the real window reach the game as a touch and the back key.
if(TARGET td_desktop AND TARGET tiaradash)
  add_test(NAME window_mouse_plays
    COMMAND ${CMAKE_SOURCE_DIR}/tests/window/window_mouse_plays.sh $<TARGET_FILE:tiaradash>)
  set_tests_properties(window_mouse_plays PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 240)
endif()
