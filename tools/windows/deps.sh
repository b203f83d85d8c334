#!/usr/bin/env bash
# Builds, once, what the Windows build links against: Qt (base and charts)
# and curl from Debian's sources, and GoogleTest from the sources Debian
# ships. Each lands in a cache folder named by the source versions, the
# compiler and a hash of this script and the toolchain file, so any change
# to how they are built builds them anew.
#   tools/windows/deps.sh      prints the cache folder on its last line
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
toolchain=$here/mingw-w64-x86_64.cmake
cache_root=${XDG_CACHE_HOME:-$HOME/.cache}/orvane-sim
jobs=$(nproc)

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)

log() { echo "windows deps: $*" >&2; }

# apt-get source needs deb-src entries; a fresh Debian 12 has only deb ones.
# Our own file mirrors the release's deb entries (deb822 and one-line
# forms), written only when it would change.
ensure_source_entries() {
    apt-get source --print-uris qt6-base >/dev/null 2>&1 && return 0
    local codename
    codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
    local deb822 oneline
    deb822=$(for f in /etc/apt/sources.list.d/*.sources; do
                 [ -f "$f" ] && [[ $f != */orvane-sim-deb-src.sources ]] && cat "$f" && echo
             done | awk -v codename="$codename" '
        function flush() {
            if (is_deb && has_release && stanza != "") print stanza "\n"
            stanza = ""; is_deb = 0; has_release = 0
        }
        /^[[:space:]]*$/ { flush(); next }
        /^#/ { next }
        /^Types:/ { is_deb = ($0 ~ /[[:space:]]deb([[:space:]]|$)/); stanza = stanza "Types: deb-src\n"; next }
        /^Suites:/ { if ($0 ~ "[[:space:]]" codename "(-[a-z]+)?([[:space:]]|$)") has_release = 1 }
        { stanza = stanza $0 "\n" }
        END { flush() }')
    oneline=$(cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
              awk -v codename="$codename" '$1 == "deb" {
                  for (i = 2; i <= NF; i++) if ($i ~ "^" codename "(-[a-z]+)?$") { $1 = "deb-src"; print; break }
              }' || true)
    [ -n "$deb822" ] && write_if_changed /etc/apt/sources.list.d/orvane-sim-deb-src.sources "$deb822"
    [ -n "$oneline" ] && write_if_changed /etc/apt/sources.list.d/orvane-sim-deb-src.list "$oneline"
    if [ -z "$deb822$oneline" ]; then
        log "no Debian $codename entries found to mirror as deb-src"
        return 1
    fi
    "${sudo_cmd[@]}" apt-get update -qq
}

write_if_changed() {
    local file=$1 content=$2
    if [ ! -f "$file" ] || [ "$(cat "$file")" != "$content" ]; then
        log "writing $file"
        printf '%s\n' "$content" | "${sudo_cmd[@]}" tee "$file" >/dev/null
    fi
}

# The version apt-get source would fetch, from the .dsc name it prints.
source_version() {
    apt-get source --print-uris "$1" 2>/dev/null |
        awk -v dsc="^$1_" '$2 ~ dsc && $2 ~ /\.dsc$/ { sub(dsc, "", $2); sub(/\.dsc$/, "", $2); print $2; exit }'
}

ensure_source_entries
qt_version=$(source_version qt6-base)
charts_version=$(source_version qt6-charts)
curl_version=$(source_version curl)
gtest_version=$(dpkg-query -W -f='${Version}' googletest)
gcc_version=$(dpkg-query -W -f='${Version}' g++-mingw-w64-x86-64-posix)
translations_version=$(dpkg-query -W -f='${Version}' qt6-translations-l10n)
[ -n "$qt_version" ] && [ -n "$curl_version" ] ||
    { log "cannot find the Qt and curl source packages"; exit 1; }
recipe_hash=$( (echo "$charts_version $gtest_version $gcc_version $translations_version"
               cat "$0" "$toolchain") |
              sha256sum | cut -c1-12)
key="qt-${qt_version}_curl-${curl_version}_${recipe_hash}"
prefix=$cache_root/windows-${key//[^A-Za-z0-9._-]/_}
# A cache made without Qt Charts is complete but for it: each run asks the
# archive for its source again, so that the chart comes once it is served.
if [ -f "$prefix/complete" ] && [ ! -f "$prefix/qtcharts-missing" ]; then
    echo "$prefix"
    exit 0
fi

# Each part is stamped once installed, so a build cut short goes on where it
# stopped.
log "building into $prefix"
work=$prefix.work
mkdir -p "$work" "$prefix"
cd "$work"

part_built() { [ -f "$prefix/.built-$1" ]; }
mark_built() { touch "$prefix/.built-$1"; }

# The unpacked source folder of a Debian source package; fails where the
# archive does not have the package's files.
fetch_source() {
    rm -rf "$1-src"
    mkdir -p "$1-src" && (cd "$1-src" && apt-get source -qq "$1" >"$work/$1-source.log" 2>&1) ||
        { log "apt-get source $1 failed: $(grep -m1 '^E:' "$work/$1-source.log")"; return 1; }
    find "$work/$1-src" -mindepth 1 -maxdepth 1 -type d | head -n1
}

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

# Configures, builds and installs one CMake project, its output in NAME.log.
#   cmake_part NAME SOURCE-DIR CMAKE-ARGUMENT ...
cmake_part() {
    local name=$1 src=$2
    shift 2
    rm -rf "$name-build"
    cmake -S "$src" -B "$name-build" -G Ninja -DCMAKE_BUILD_TYPE=Release "$@" \
        >"$work/$name.log" 2>&1 &&
        cmake --build "$name-build" --parallel "$jobs" >>"$work/$name.log" 2>&1 &&
        cmake --install "$name-build" >/dev/null ||
        { tail -n 40 "$work/$name.log"; exit 1; }
    mark_built "$name"
}

# Qt Charts is built where Debian's archive serves its source; a cache made
# without it says so in qtcharts-missing.
build_qtcharts() {
    part_built qtcharts && return 0
    local src
    if ! src=$(fetch_source qt6-charts); then
        log "going on without Qt Charts"
        echo "apt-get source qt6-charts $charts_version failed" >"$prefix/qtcharts-missing"
        return 0
    fi
    cmake_part qtcharts "$src" -DCMAKE_INSTALL_PREFIX="$prefix/qt" \
        -DCMAKE_TOOLCHAIN_FILE="$prefix/qt/lib/cmake/Qt6/qt.toolchain.cmake" \
        -DQT_CHAINLOAD_TOOLCHAIN_FILE="$toolchain" -DQT_HOST_PATH=/usr \
        -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    rm -f "$prefix/qtcharts-missing"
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
}

build_googletest() {
    part_built gtest && return 0
    cmake_part gtest /usr/src/googletest -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_INSTALL_PREFIX="$prefix/gtest" -DBUILD_GMOCK=ON -DBUILD_SHARED_LIBS=OFF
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
build_qtcharts
install_translations
wait "$curl_job"
wait "$gtest_job"
# Nothing in the cache is debugged; stripped, the prefix is a third the size.
find "$prefix" -name '*.dll' -exec x86_64-w64-mingw32-strip --strip-unneeded {} +
touch "$prefix/complete"
rm -rf "$work"
log "built in $((SECONDS - started)) s"
echo "$prefix"
