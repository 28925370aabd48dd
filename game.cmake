# The game library, the tiaradash executable and (with a JDK) the JNI library.
file(GLOB td_game_srcs CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/Classes/*.cpp
  ${CMAKE_SOURCE_DIR}/Classes/bridge/*.cpp
  ${CMAKE_SOURCE_DIR}/engine-additions/*.cpp)
# An object library, linked whole into every program: each screen declares itself with a static
# row (ScreenRegistry) that nothing else refers to, which an archive would leave out.
add_library(td_game OBJECT ${td_game_srcs})
target_include_directories(td_game PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/Classes
  ${CMAKE_SOURCE_DIR}/Classes/bridge ${CMAKE_SOURCE_DIR}/engine-additions)
target_link_libraries(td_game PUBLIC td_platform)
# The platform calls eng::createApplication(), which the game defines: ask for it up front so
# that the archive member holding it is taken even though td_platform comes later on the line.
target_link_options(td_game INTERFACE "LINKER:--undefined=_ZN3eng17createApplicationEv")

# (The browser build makes its own program of that name: cmake/web-app.cmake.)
if(NOT EMSCRIPTEN)
  add_executable(tiaradash app/main.cpp)
  target_link_libraries(tiaradash PRIVATE td_game)
  if(TARGET td_desktop)
    target_link_libraries(tiaradash PRIVATE td_desktop)
    target_compile_definitions(tiaradash PRIVATE TD_HAVE_DESKTOP=1)
  endif()
  if(TD_BUILD_ASSETS)
    add_dependencies(tiaradash assets)
  endif()
endif()

# libtiaradash.so: the game behind the host bridge's native entry points, for a Java host.
if(NOT EMSCRIPTEN)
  find_package(JNI QUIET)
  find_package(Java QUIET COMPONENTS Development Runtime)
endif()
if(JNI_FOUND)
  file(GLOB td_jni_srcs CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/engine/platform/jni/*.cpp
    ${CMAKE_SOURCE_DIR}/Classes/bridge/jni/*.cpp)
  add_library(tiaradash_jni SHARED ${td_jni_srcs})
  set_target_properties(tiaradash_jni PROPERTIES OUTPUT_NAME tiaradash)
  target_include_directories(tiaradash_jni PRIVATE ${JNI_INCLUDE_DIRS})
  target_link_libraries(tiaradash_jni PRIVATE td_game)
  target_link_options(tiaradash_jni PRIVATE "LINKER:--no-undefined")

  # The Java host of our own that loads the library and checks the calls it receives. A cross
  # build's library is for another processor than this machine's JVM, so it is built only.
  if(Java_JAVAC_EXECUTABLE AND Java_JAVA_EXECUTABLE AND TD_BUILD_TESTS AND NOT CMAKE_CROSSCOMPILING)
    set(td_java_dir ${CMAKE_SOURCE_DIR}/tests/java)
    file(GLOB_RECURSE td_java_host CONFIGURE_DEPENDS ${td_java_dir}/host/*.java)
    file(GLOB_RECURSE td_java_variant CONFIGURE_DEPENDS ${td_java_dir}/variant/*.java)
    set(td_java_out ${CMAKE_BINARY_DIR}/java)
    add_custom_command(OUTPUT ${td_java_out}/host.stamp
      COMMAND ${CMAKE_COMMAND} -E make_directory ${td_java_out}/host ${td_java_out}/variant
      COMMAND ${Java_JAVAC_EXECUTABLE} -encoding UTF-8 -d ${td_java_out}/host ${td_java_host}
      COMMAND ${Java_JAVAC_EXECUTABLE} -encoding UTF-8 -d ${td_java_out}/variant -cp ${td_java_out}/host ${td_java_variant}
      COMMAND ${CMAKE_COMMAND} -E touch ${td_java_out}/host.stamp
      DEPENDS ${td_java_host} ${td_java_variant}
      COMMENT "Compiling the Java test host")
    add_custom_target(td_java_host ALL DEPENDS ${td_java_out}/host.stamp)
    add_dependencies(td_java_host tiaradash_jni)

    set(td_java_fixtures ${CMAKE_SOURCE_DIR}/tests/game/fixtures/resources)
    add_test(NAME game.jni.host
      COMMAND ${Java_JAVA_EXECUTABLE} -Xcheck:jni -cp ${td_java_out}/host
        -Dtiaradash.tracking_id=UA-TEST-1
        org.tiaradash.test.HostTest full $<TARGET_FILE:tiaradash_jni> ${td_java_fixtures} ${CMAKE_BINARY_DIR}/java/data-full)
    # A host whose activity lacks methods: the calls are skipped and the game goes on.
    add_test(NAME game.jni.missing_methods
      COMMAND ${Java_JAVA_EXECUTABLE} -Xcheck:jni -cp ${td_java_out}/variant:${td_java_out}/host
        org.tiaradash.test.HostTest partial $<TARGET_FILE:tiaradash_jni> ${td_java_fixtures} ${CMAKE_BINARY_DIR}/java/data-partial)
    # The tracking id must come only from what each run gives.
    set_tests_properties(game.jni.host game.jni.missing_methods PROPERTIES
      ENVIRONMENT_MODIFICATION "TIARADASH_TRACKING_ID=unset:" LABELS "game;slow")
  endif()
else()
  message(STATUS "No JDK found: libtiaradash.so and the Java host test are not built")
endif()

# The game's tests run the tiaradash program; the test targets are made after this file.
function(td_game_test_deps)
  if(TARGET test_game)
    add_dependencies(test_game tiaradash)
  endif()
endfunction()
cmake_language(DEFER CALL td_game_test_deps)
