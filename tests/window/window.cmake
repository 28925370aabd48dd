# In sanitizer builds SDL draws with its software renderer and no GL framebuffer: Mesa's GL
# driver keeps allocations past exit and is unloaded before LeakSanitizer reports them, so they
# show up unnamed and cannot be suppressed by library. libdbus's own leak is suppressed by name.
set(td_window_test_env "")
if(TD_SANITIZE)
  set(td_window_test_env
    "LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_LIST_DIR}/lsan.supp:print_suppressions=0"
    "SDL_RENDER_DRIVER=software" "SDL_FRAMEBUFFER_ACCELERATION=0")
endif()

# The window shows exactly the frame the runner's shot writes.
if(TARGET td_desktop AND TARGET tiaradash)
  add_test(NAME window_matches_shot
    COMMAND ${CMAKE_SOURCE_DIR}/tests/window/window_matches_shot.sh $<TARGET_FILE:tiaradash>)
  set_tests_properties(window_matches_shot PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 240
                       ENVIRONMENT "${td_window_test_env}" LABELS "window;sanitizer")
endif()

# A mouse click and the Escape key in the real window reach the game as a touch and the back key.
if(TARGET td_desktop AND TARGET tiaradash)
  add_test(NAME window_mouse_plays
    COMMAND ${CMAKE_SOURCE_DIR}/tests/window/window_mouse_plays.sh $<TARGET_FILE:tiaradash>)
  set_tests_properties(window_mouse_plays PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 240
                       ENVIRONMENT "${td_window_test_env}" LABELS "window;slow;sanitizer")
endif()

# The arrow keys drive the car in the real window; Escape on the title closes it.
if(TARGET td_desktop AND TARGET tiaradash)
  add_test(NAME window_keys_drive
    COMMAND ${CMAKE_SOURCE_DIR}/tests/window/window_keys_drive.sh $<TARGET_FILE:tiaradash>
            ${CMAKE_SOURCE_DIR}/tests/window/to_car_ride.script)
  set_tests_properties(window_keys_drive PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 240
                       ENVIRONMENT "${td_window_test_env}" LABELS "window;slow;sanitizer")
endif()

# --help, an unknown option and a start without a display, as a terminal shows them.
if(TARGET td_desktop AND TARGET tiaradash)
  add_test(NAME command_line_messages
    COMMAND ${CMAKE_SOURCE_DIR}/tests/window/command_line_messages.sh $<TARGET_FILE:tiaradash>)
  set_tests_properties(command_line_messages PROPERTIES TIMEOUT 60
                       ENVIRONMENT "${td_window_test_env}" LABELS "window;sanitizer")
endif()

# The idle benchmark measures a running game and leaves no temporary files behind.
if(TARGET td_desktop AND TARGET tiaradash)
  add_test(NAME idle_cpu_cleans_up
    COMMAND ${CMAKE_SOURCE_DIR}/tests/window/idle_cpu_cleans_up.sh $<TARGET_FILE:tiaradash>
            ${CMAKE_SOURCE_DIR}/bench/window/idle_cpu.sh)
  set_tests_properties(idle_cpu_cleans_up PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120
                       ENVIRONMENT "${td_window_test_env}" LABELS "window;slow")
endif()
