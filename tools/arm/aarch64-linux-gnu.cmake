# Cross build for aarch64 Linux with Debian's cross compiler (g++-aarch64-linux-gnu) against the
# arm64 libraries of Debian's multiarch (libpng-dev:arm64 ...; tools/arm/install-deps installs them).
# Programs built here run on this machine under qemu-user, which CTest uses for the tests:
#   cmake -S . -B build-arm -DCMAKE_TOOLCHAIN_FILE=tools/arm/aarch64-linux-gnu.cmake
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# The arm64 libraries live beside the host's in /usr/lib/aarch64-linux-gnu; only the target's
# pkg-config files may be seen, never the host's.
find_program(TD_CROSS_PKG_CONFIG aarch64-linux-gnu-pkg-config)
if(TD_CROSS_PKG_CONFIG)
  set(PKG_CONFIG_EXECUTABLE ${TD_CROSS_PKG_CONFIG} CACHE FILEPATH "pkg-config for aarch64")
endif()
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")

# Runs the target's programs: test discovery, the tests, and the game started by game tests.
# They load the arm64 C library of the multiarch root (libc6:arm64), not the cross compiler's
# copy in /usr/aarch64-linux-gnu: under qemu 7.2 a thread started with that one never runs.
find_program(TD_QEMU_AARCH64 qemu-aarch64)
if(TD_QEMU_AARCH64)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${TD_QEMU_AARCH64} -L /)
endif()
