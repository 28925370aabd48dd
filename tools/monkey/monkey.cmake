# td_monkey: the game from a chosen screen under a script, for tools/monkey.py.
add_executable(td_monkey ${CMAKE_SOURCE_DIR}/tools/monkey/MonkeyMain.cpp ${CMAKE_SOURCE_DIR}/tools/monkey/MonkeyStarts.cpp)
target_include_directories(td_monkey PRIVATE ${CMAKE_SOURCE_DIR}/tools/monkey)
target_link_libraries(td_monkey PRIVATE td_game)
