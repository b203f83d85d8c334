#!/usr/bin/env bash
# The Windows build, made on Linux: cross-compiles the program and its tests
# with mingw-w64 against Qt, curl and QCustomPlot built from Debian's sources
# (once, into caches; see deps.sh and qcustomplot.sh), runs every test under
# Wine, and packs build-win/orvane-sim-<version>-win64.zip for players.
#   scripts/windows/build.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$(pwd)
build=$root/build-win

log() { echo "windows build: $*" >&2; }

scripts/install-deps.sh g++-mingw-w64-x86-64-posix wine wine64 dpkg-dev ninja-build zip \
    qt6-base-dev-tools qt6-translations-l10n libgtest-dev
prefix=$(scripts/windows/deps.sh | tail -n1)
qt=$prefix/qt
curl=$prefix/curl
gtest=$prefix/gtest
qcustomplot=$(scripts/windows/qcustomplot.sh "$prefix" | tail -n1)
gcc_runtime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")
mingw_runtime=/usr/x86_64-w64-mingw32/lib
version=$(sed -n 's/^project([a-z_]* VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)

# Wine runs the tests: its own prefix beside the build, no debug chatter,
# the DLLs' folders on the Windows PATH.
mkdir -p "$build"
export WINEPREFIX=$build/wine-prefix
export WINEDEBUG=-all
windows_path() { printf 'Z:%s' "${1//\//\\}"; }
WINEPATH="$(windows_path "$qt/bin");$(windows_path "$curl/bin");$(windows_path "$qcustomplot/bin");$(windows_path "$gcc_runtime");$(windows_path "$mingw_runtime")"
export WINEPATH
printf "WINEPREFIX='%s'\nWINEPATH='%s'\n" "$WINEPREFIX" "$WINEPATH" >"$build/wine.env"

# The build machine's own refine-trace, which the Windows one must match.
log "building the Linux refine-trace"
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j8 --target refine-trace >/dev/null

log "configuring"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DCMAKE_PREFIX_PATH="$curl;$gtest;$qcustomplot" -DCMAKE_FIND_ROOT_PATH="$curl;$gtest;$qcustomplot" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$root/scripts/windows/wine-run.sh;$build/wine.env" \
    -DCMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE=PRE_TEST \
    -DORVANE_HOST_REFINE_TRACE="$root/build/tools/refine-trace/refine-trace" \
    -DORVANE_BUILD_BENCH=OFF -DORVANE_FUZZ=OFF \
    >"$build/configure.log" ||
    { tail -n 40 "$build/configure.log"; exit 1; }
log "building"
cmake --build "$build" -j8

# Packed before the tests run, so that their summary closes the output.
scripts/windows/pack.sh "$build" "$version" "$qt" "$curl/bin" "$qcustomplot/bin" "$gcc_runtime" \
    "$mingw_runtime"

# Wine's server and services end with the script, whichever way it ends.
trap 'wineserver -k >/dev/null 2>&1 || true' EXIT
# Wine's services once for all tests: each test program then starts at once
# and ctest need not wait for Wine to shut down after each.
# (wineserver fails when the prefix's server already runs, which is as good.)
wineserver -p 600 </dev/null >/dev/null 2>&1 || true
wine cmd /c exit 0 >/dev/null 2>&1 || true
log "testing under Wine"
# Now and then under Wine a Windows program fails to end once its work is
# done, or ends at once without running (no output at all, in a few
# hundredths of a second): a test that times out or fails runs once more, so
# that only a test failing twice fails the build. The Linux tests, which
# run the same code, are not repeated.
QT_QPA_PLATFORM=offscreen ctest --test-dir "$build" --output-on-failure -j8 --timeout 120 \
    --repeat until-pass:2

