# The page's program: the game, its web runner, host and audio, and the files it reads
# (assets, fonts, ICU data) packed into tiaradash.data for the page to load.
set(TD_WEB_STAGE "" CACHE PATH "Folder holding assets/, fonts/, etc/ and icu/ for the page")
file(GLOB td_web_srcs CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/app/web/*.cpp
  ${CMAKE_SOURCE_DIR}/engine/platform/web/*.cpp
  ${CMAKE_SOURCE_DIR}/engine/audio/web/*.cpp
  ${CMAKE_SOURCE_DIR}/Classes/bridge/web/*.cpp)
add_executable(tiaradash_web ${td_web_srcs})
set_target_properties(tiaradash_web PROPERTIES OUTPUT_NAME tiaradash SUFFIX .js)
target_link_libraries(tiaradash_web PRIVATE td_game)
set(td_web_js ${CMAKE_SOURCE_DIR}/tools/web/page/pre.js)
target_link_options(tiaradash_web PRIVATE
  -lidbfs.js -sFORCE_FILESYSTEM=1 -sEXIT_RUNTIME=0
  "-sEXPORTED_RUNTIME_METHODS=[FS,IDBFS,ccall,cwrap,UTF8ToString,addRunDependency,removeRunDependency]"
  "-sEXPORTED_FUNCTIONS=[_main,_malloc,_free]"
  --pre-js ${td_web_js})
if(TD_WEB_STAGE)
  target_link_options(tiaradash_web PRIVATE --preload-file ${TD_WEB_STAGE}/root@/ --use-preload-cache)
endif()
set_property(TARGET tiaradash_web APPEND PROPERTY LINK_DEPENDS ${td_web_js})
