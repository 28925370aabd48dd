# The game library, the tiaradash executable and (with a JDK) the JNI library.
file(GLOB td_game_srcs CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/Classes/*.cpp
  ${CMAKE_SOURCE_DIR}/Classes/bridge/*.cpp
  ${CMAKE_SOURCE_DIR}/engine-additions/*.cpp)
if(NOT td_game_srcs)
  return()
endif()
add_library(td_game STATIC ${td_game_srcs})
target_include_directories(td_game PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/Classes
  ${CMAKE_SOURCE_DIR}/Classes/bridge ${CMAKE_SOURCE_DIR}/engine-additions)
target_link_libraries(td_game PUBLIC td_platform)

add_executable(tiaradash app/main.cpp)
target_link_libraries(tiaradash PRIVATE td_game)
if(TARGET td_desktop)
  target_link_libraries(tiaradash PRIVATE td_desktop)
  target_compile_definitions(tiaradash PRIVATE TD_HAVE_DESKTOP=1)
endif()
if(TD_BUILD_ASSETS)
  add_dependencies(tiaradash assets)
endif()
