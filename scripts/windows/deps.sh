#!/usr/bin/env bash
# Builds, once, what the Windows build links against: Qt and curl from
# Debian's sources, and GoogleTest from the sources Debian ships. They land
# in a cache folder named by the source versions, the compiler and a hash
# of this script, the helpers it shares and the toolchain file, so any change
# to how they are built builds them anew. (QCustomPlot has a cache of its
# own, qcustomplot.sh, so that a change to it leaves this one as it is.)
#   scripts/windows/deps.sh      prints the cache folder on its last line
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
toolchain=$here/../../cmake/mingw-w64-x86_64.cmake
cache_root=${XDG_CACHE_HOME:-$HOME/.cache}/orvane-sim
jobs=$(nproc)

log() { echo "windows deps: $*" >&2; }
. "$here/debian-sources.sh"

ensure_source_entries
qt_version=$(source_version qt6-base)
curl_version=$(source_version curl)
gtest_version=$(dpkg-query -W -f='${Version}' googletest)
gcc_version=$(dpkg-query -W -f='${Version}' g++-mingw-w64-x86-64-posix)
translations_version=$(dpkg-query -W -f='${Version}' qt6-translations-l10n)
[ -n "$qt_version" ] && [ -n "$curl_version" ] ||
    { log "cannot find the Qt and curl source packages"; exit 1; }
prefix=$( (echo "$gtest_version $gcc_version $translations_version"
          cat "$0" "$here/debian-sources.sh" "$toolchain") |
         cache_folder "qt-${qt_version}_curl-${curl_version}")
# A complete cache is taken as it is.
[ -f "$prefix/complete" ] && { echo "$prefix"; exit 0; }

# Each part is stamped once installed, so a build cut short goes on where it
# stopped.
log "building into $prefix"
work=$prefix.work
mkdir -p "$work" "$prefix"
cd "$work"

part_built() { [ -f "$prefix/.built-$1" ]; }
mark_built() { touch "$prefix/.built-$1"; }

build_qtbase() {
    part_built qtbase && return 0
    local src
    src=$(fetch_source qt6-base)
    rm -rf qtbase-build && mkdir -p qtbase-build && cd qtbase-build
    # Host tools (moc, rcc, uic) come from Debian's own Qt of the same version.
    "$src/configure" -prefix "$prefix/qt" -release -shared -xplatform win32-g++ \
        -qt-host-path /usr -nomake examples -nomake tests \
        -qt-zlib -qt-libpng -qt-libjpeg -qt-pcre -qt-harfbuzz -qt-freetype -qt-doubleconversion \
        -no-icu -no-opengl -no-dbus -no-feature-sql -no-feature-network -no-feature-tabletevent \
        -- -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake >"$work/qtbase-configure.log" 2>&1 ||
        { tail -n 40 "$work/qtbase-configure.log"; exit 1; }
    cmake --build . --parallel "$jobs" >"$work/qtbase-build.log" 2>&1 ||
        { grep -m 20 -B 5 'error' "$work/qtbase-build.log" | tail -n 60; exit 1; }
    cmake --install . >/dev/null
    cd "$work"
    mark_built qtbase
}

build_curl() {
    part_built curl && return 0
    local src
    src=$(fetch_source curl)
    # Schannel: Windows' own TLS and certificate store, nothing else to ship.
    cmake_part curl "$src" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$prefix/curl" \
        -DBUILD_SHARED_LIBS=ON -DBUILD_CURL_EXE=OFF -DBUILD_TESTING=OFF -DENABLE_MANUAL=OFF \
        -DCURL_USE_SCHANNEL=ON -DCURL_USE_OPENSSL=OFF -DCURL_USE_LIBSSH2=OFF -DCURL_ZLIB=OFF \
        -DCURL_BROTLI=OFF -DCURL_ZSTD=OFF -DUSE_NGHTTP2=OFF -DUSE_LIBIDN2=OFF \
        -DCURL_DISABLE_LDAP=ON -DENABLE_UNICODE=ON
    mark_built curl
}

build_googletest() {
    part_built gtest && return 0
    cmake_part gtest /usr/src/googletest -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_INSTALL_PREFIX="$prefix/gtest" -DBUILD_GMOCK=ON -DBUILD_SHARED_LIBS=OFF
    mark_built gtest
}

# Qt's Russian texts: a translation file is the same on every system, so
# Debian's own goes where the Windows Qt looks for it.
install_translations() {
    mkdir -p "$prefix/qt/translations"
    cp /usr/share/qt6/translations/qtbase_ru.qm "$prefix/qt/translations/"
}

started=$SECONDS
# curl and GoogleTest are small: they build beside Qt.
(build_curl) & curl_job=$!
(build_googletest) & gtest_job=$!
build_qtbase
install_translations
wait "$curl_job"
wait "$gtest_job"
finish_cache "$prefix" "$work" "$started"
