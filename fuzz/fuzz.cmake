# libFuzzer targets, built with -DTD_FUZZ=ON by Clang (see tools/fuzz.sh): one program per
# fuzz_*.cpp, under AddressSanitizer and UndefinedBehaviorSanitizer, float-to-int overflow
# included, every finding fatal. The engine is built with coverage for the fuzzer.
file(GLOB td_fuzz_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/fuzz/fuzz_*.cpp)
add_custom_target(fuzzers)
foreach(src ${td_fuzz_sources})
  get_filename_component(name ${src} NAME_WE)
  add_executable(${name} ${src})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/fuzz)
  target_link_libraries(${name} PRIVATE td_anim td_render td_data)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  add_dependencies(fuzzers ${name})
endforeach()
