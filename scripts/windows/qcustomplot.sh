#!/usr/bin/env bash
# Builds, once, QCustomPlot for the Windows build: from Debian's source
# package (the upstream tarball and Debian's own, whose CMake build makes the
# library and its CMake package), against the Windows Qt that deps.sh
# built, as a DLL beside Qt's. It has a cache folder of its own, named by
# the source version, the Qt cache it was built against and a hash of this
# script, the helpers it shares and the toolchain file: a change here
# builds QCustomPlot anew and leaves Qt as it is.
#   scripts/windows/qcustomplot.sh QT-CACHE-FOLDER   prints its folder on its last line
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
toolchain=$here/../../cmake/mingw-w64-x86_64.cmake
qt_cache=$(cd "$1" && pwd)
qt=$qt_cache/qt
cache_root=${XDG_CACHE_HOME:-$HOME/.cache}/orvane-sim
jobs=$(nproc)

log() { echo "windows qcustomplot: $*" >&2; }
. "$here/debian-sources.sh"

ensure_source_entries
version=$(source_version qcustomplot)
[ -n "$version" ] || { log "cannot find the qcustomplot source package"; exit 1; }
prefix=$( (basename "$qt_cache"; cat "$0" "$here/debian-sources.sh" "$toolchain") |
         cache_folder "qcustomplot-$version")
# A complete cache is taken as it is.
[ -f "$prefix/complete" ] && { echo "$prefix"; exit 0; }

log "building into $prefix"
started=$SECONDS
work=$prefix.work
rm -rf "$work" "$prefix"
mkdir -p "$work" "$prefix"
cd "$work"
src=$(fetch_source qcustomplot)
# Host tools (moc) from Debian's own Qt, as for Qt itself.
cmake_part qcustomplot "$src" -DUSE_QT_VERSION=6 -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$toolchain" -DQT_HOST_PATH=/usr \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
finish_cache "$prefix" "$work" "$started"
