#!/usr/bin/env bash
# Builds the game's libraries for WebAssembly from Debian's source packages into a prefix:
#   tools/web/deps.sh PREFIX
# Each library is built once; a stamp in PREFIX/stamps records it, and a later run with the
# same emscripten and the same version of this script reuses it.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/env.sh"
P=$(realpath -m "$1")
mkdir -p "$P"/{lib/pkgconfig,include,stamps,src}
JOBS=${JOBS:-8}
# Bump RECIPE when a library's build changes: the prefix is then built anew, from freshly
# unpacked sources (some libraries build in their source folder, whose objects would be reused).
RECIPE=3
key="$(emcc --version | sed -n 1p) recipe $RECIPE"
if [ "$(cat "$P/stamps/KEY" 2>/dev/null)" != "$key" ]; then
  rm -rf "$P"/{lib,include,share,stamps,bin,src}
  mkdir -p "$P"/{lib/pkgconfig,include,stamps,src}
  echo "$key" > "$P/stamps/KEY"
fi
export PKG_CONFIG_LIBDIR="$P/lib/pkgconfig:$P/share/pkgconfig"
export PKG_CONFIG_PATH=""
# emconfigure sets PKG_CONFIG_LIBDIR to emscripten's own folders and takes this one instead.
export EM_PKG_CONFIG_PATH="$PKG_CONFIG_LIBDIR"
# -pthread: the game decodes pictures on worker threads, and WebAssembly links shared-memory
# code only from objects built for it.
export CFLAGS="-O2 -fexceptions -pthread" CXXFLAGS="-O2 -fexceptions -pthread" CPPFLAGS="-I$P/include" LDFLAGS="-L$P/lib -pthread"
EMU="node;--no-experimental-fetch"
CMAKE_COMMON=(-DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$P" -DCMAKE_PREFIX_PATH="$P"
  -DCMAKE_FIND_ROOT_PATH="$P" -DBUILD_SHARED_LIBS=OFF -DCMAKE_CROSSCOMPILING_EMULATOR="$EMU"
  -DCMAKE_POSITION_INDEPENDENT_CODE=OFF)

# Unpacks the Debian source package into PREFIX/src and enters its folder.
fetch() {
  local pkg=$1
  cd "$P/src"
  local dir
  dir=$(find . -maxdepth 1 -type d -name "${2:-$pkg}-*" | head -1)
  if [ -z "$dir" ]; then
    apt-get source -qq "$pkg" >/dev/null 2>&1 || apt-get source "$pkg"
    dir=$(find . -maxdepth 1 -type d -name "${2:-$pkg}-*" | head -1)
  fi
  cd "$dir"
}

built() { [ -f "$P/stamps/$1" ]; }
done_() { touch "$P/stamps/$1"; echo "web deps: $1 built"; }

cmake_build() {
  local dir=_wasm
  rm -rf "$dir"
  emcmake cmake -S "${SRC:-.}" -B "$dir" "${CMAKE_COMMON[@]}" "$@" >"$dir.log" 2>&1 || { tail -40 "$dir.log"; return 1; }
  cmake --build "$dir" -j"$JOBS" >>"$dir.log" 2>&1 || { tail -40 "$dir.log"; return 1; }
  cmake --install "$dir" >>"$dir.log" 2>&1 || { tail -40 "$dir.log"; return 1; }
}

autoconf_build() {
  emconfigure ./configure --host=wasm32-unknown-linux --prefix="$P" --disable-shared --enable-static "$@" \
    >_wasm.log 2>&1 || { tail -40 _wasm.log; return 1; }
}

build_zlib() {
  built zlib && return; fetch zlib
  CHOST= emconfigure ./configure --static --prefix="$P" >_wasm.log 2>&1 || { tail -30 _wasm.log; return 1; }
  emmake make -j"$JOBS" libz.a >>_wasm.log 2>&1 && emmake make install >>_wasm.log 2>&1
  done_ zlib
}

build_png() {
  built png && return; fetch libpng1.6 libpng1.6
  cmake_build -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DPNG_ARM_NEON=off \
    -DZLIB_LIBRARY="$P/lib/libz.a" -DZLIB_INCLUDE_DIR="$P/include" -Dld-version-script=OFF
  done_ png
}

build_jpeg() {
  built jpeg && return; fetch libjpeg-turbo
  cmake_build -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF -DWITH_JAVA=OFF \
    -DCMAKE_INSTALL_LIBDIR="$P/lib" -DCMAKE_INSTALL_INCLUDEDIR="$P/include"
  done_ jpeg
}

build_deflate() {
  built deflate && return; fetch libdeflate
  emmake make -j"$JOBS" CC=emcc AR=emar libdeflate.a >_wasm.log 2>&1 || { tail -30 _wasm.log; return 1; }
  cp libdeflate.a "$P/lib/" && cp libdeflate.h "$P/include/"
  local v; v=$(sed -n 's/^#define LIBDEFLATE_VERSION_STRING[^"]*"\(.*\)"/\1/p' libdeflate.h)
  printf 'prefix=%s\nlibdir=${prefix}/lib\nincludedir=${prefix}/include\n\nName: libdeflate\nDescription: DEFLATE library\nVersion: %s\nLibs: -L${libdir} -ldeflate\nCflags: -I${includedir}\n' \
    "$P" "$v" > "$P/lib/pkgconfig/libdeflate.pc"
  done_ deflate
}

build_tiff() {
  built tiff && return; fetch tiff
  cmake_build -Dtiff-tools=OFF -Dtiff-tests=OFF -Dtiff-contrib=OFF -Dtiff-docs=OFF -Djbig=OFF -Dlzma=OFF \
    -Dzstd=OFF -Dwebp=OFF -Dlerc=OFF -Dcxx=OFF -Dzlib=ON -Djpeg=ON -Dlibdeflate=ON -Dpixarlog=ON \
    -DZLIB_LIBRARY="$P/lib/libz.a" -DZLIB_INCLUDE_DIR="$P/include" \
    -DDeflate_LIBRARY="$P/lib/libdeflate.a" -DDeflate_INCLUDE_DIR="$P/include" \
    -DJPEG_LIBRARY="$P/lib/libjpeg.a" -DJPEG_INCLUDE_DIR="$P/include" -DCMAKE_INSTALL_LIBDIR=lib
  done_ tiff
}

# As Debian builds it (debian/rules: --without-bzip2 --without-harfbuzz): FreeType's auto-hinter
# then sorts glyphs into scripts by the character map alone, as the native library does (with
# HarfBuzz it also follows the substitutions, and hints ligatures such as Arabic lam-alef
# differently). Brotli only reads WOFF2 files, which the game has none of.
build_freetype() {
  built freetype && return; fetch freetype
  cmake_build -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON \
    -DFT_REQUIRE_ZLIB=ON -DFT_REQUIRE_PNG=ON -DCMAKE_INSTALL_LIBDIR=lib
  done_ freetype
}

build_harfbuzz() {
  built harfbuzz && return; fetch harfbuzz
  cmake_build -DHB_HAVE_FREETYPE=ON -DHB_HAVE_ICU=OFF -DHB_HAVE_GLIB=OFF -DHB_HAVE_GOBJECT=OFF \
    -DHB_BUILD_SUBSET=OFF -DHB_BUILD_UTILS=OFF -DHB_BUILD_TESTS=OFF -DCMAKE_INSTALL_LIBDIR=lib
  if [ ! -f "$P/lib/pkgconfig/harfbuzz.pc" ]; then
    local v; v=$(sed -n 's/^#define HB_VERSION_STRING "\(.*\)"/\1/p' src/hb-version.h)
    printf 'prefix=%s\nlibdir=${prefix}/lib\nincludedir=${prefix}/include\n\nName: harfbuzz\nDescription: text shaping\nVersion: %s\nRequires.private: freetype2\nLibs: -L${libdir} -lharfbuzz\nCflags: -I${includedir}/harfbuzz\n' \
      "$P" "$v" > "$P/lib/pkgconfig/harfbuzz.pc"
  fi
  done_ harfbuzz
}

build_fribidi() {
  built fribidi && return; fetch fribidi
  autoconf_build --disable-docs
  emmake make -j"$JOBS" -C gen.tab >>_wasm.log 2>&1 || true
  emmake make -j"$JOBS" -C lib >>_wasm.log 2>&1 && emmake make -C lib install >>_wasm.log 2>&1 \
    && install -m 644 fribidi.pc "$P/lib/pkgconfig/" || { tail -30 _wasm.log; return 1; }
  done_ fribidi
}

build_expat() {
  built expat && return; fetch expat
  local src=expat; [ -f CMakeLists.txt ] && src=.
  rm -rf _wasm
  emcmake cmake -S "$src" -B _wasm "${CMAKE_COMMON[@]}" -DEXPAT_BUILD_TOOLS=OFF -DEXPAT_BUILD_EXAMPLES=OFF \
    -DEXPAT_BUILD_TESTS=OFF -DEXPAT_BUILD_DOCS=OFF -DEXPAT_SHARED_LIBS=OFF -DCMAKE_INSTALL_LIBDIR=lib \
    >_wasm.log 2>&1 || { tail -30 _wasm.log; return 1; }
  # Debian's patch tests XML_DTD's value; the generated header defines it empty.
  sed -i 's/^#define XML_DTD$/#define XML_DTD 1/' _wasm/expat_config.h
  cmake --build _wasm -j"$JOBS" >>_wasm.log 2>&1 && cmake --install _wasm >>_wasm.log 2>&1 \
    || { tail -30 _wasm.log; return 1; }
  done_ expat
}

build_fontconfig() {
  built fontconfig && return; fetch fontconfig
  autoconf_build --disable-docs --disable-cache-build --disable-nls --disable-iconv \
    --with-default-fonts=/fonts --with-baseconfigdir=/etc/fonts --sysconfdir=/etc --localstatedir=/var \
    --with-cache-dir=/tmp/fontconfig-cache LIBS="-lexpat -lpng -lz"
  emmake make -j"$JOBS" -C fontconfig >>_wasm.log 2>&1 || true
  emmake make -j"$JOBS" -C src >>_wasm.log 2>&1 && emmake make -C src install >>_wasm.log 2>&1 \
    && emmake make -C fontconfig install >>_wasm.log 2>&1 \
    && install -m 644 fontconfig.pc "$P/lib/pkgconfig/" || { tail -30 _wasm.log; return 1; }
  done_ fontconfig
}

build_icu() {
  built icu && return; fetch icu
  local root=$PWD
  # ICU's cross build runs the data tools of a build for this machine.
  if [ ! -f host/bin/icupkg ]; then
    mkdir -p host && (cd host && CFLAGS= CXXFLAGS= CPPFLAGS= LDFLAGS= ../source/configure --disable-tests \
      --disable-samples >../_host.log 2>&1 && make -j"$JOBS" >>../_host.log 2>&1) || { tail -30 _host.log; return 1; }
  fi
  mkdir -p wasm && cd wasm
  emconfigure ../source/configure --host=wasm32-unknown-linux --prefix="$P" --disable-shared --enable-static \
    --with-cross-build="$root/host" --disable-tools --disable-tests --disable-samples --disable-extras \
    --disable-layoutex --with-data-packaging=archive >../_wasm.log 2>&1 || { tail -30 ../_wasm.log; return 1; }
  emmake make -j"$JOBS" >>../_wasm.log 2>&1 && emmake make install >>../_wasm.log 2>&1 || { tail -30 ../_wasm.log; return 1; }
  cp "$root"/host/bin/icupkg "$P/bin/icupkg" 2>/dev/null || { mkdir -p "$P/bin"; cp "$root"/host/bin/icupkg "$P/bin/"; }
  cp -r "$root"/host/lib "$P/bin/hostlib"
  done_ icu
}

build_tinyxml2() {
  built tinyxml2 && return; fetch tinyxml2
  cmake_build -Dtinyxml2_BUILD_TESTING=OFF -DBUILD_TESTING=OFF -DCMAKE_INSTALL_LIBDIR=lib
  done_ tinyxml2
}

build_json() {
  built json && return; fetch nlohmann-json3 nlohmann-json3
  cmake_build -DJSON_BuildTests=OFF -DJSON_Install=ON
  done_ json
}

build_gtest() {
  built gtest && return; fetch googletest
  cmake_build -Dgtest_disable_pthreads=ON -DBUILD_GMOCK=ON -DCMAKE_INSTALL_LIBDIR=lib
  done_ gtest
}

build_zlib; build_png; build_jpeg; build_deflate; build_tiff; build_freetype; build_harfbuzz
build_fribidi; build_expat; build_fontconfig; build_icu; build_tinyxml2; build_json; build_gtest
