#!/usr/bin/env bash
# The Windows build, made on Linux: cross-compiles the program and its tests
# with mingw-w64 against Qt, curl and QCustomPlot built from Debian's sources
# (once, into caches; see deps.sh and qcustomplot.sh), runs every test under
# Wine, and packs build-win/orvane-sim-<version>-win64.zip and its installer,
# orvane-sim-<version>-win64-setup.exe, for players.
#   scripts/windows/build.sh [--package-only]
# --package-only makes the zip and the installer and runs no test.
# ORVANE_JOBS sets how many compilers and tests run at once (all the
# machine's cores unless set).
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$(pwd)
build=$root/build-win

log() { echo "windows build: $*" >&2; }

run_tests=yes
case "${1:-}" in
"") ;;
--package-only) run_tests=no ;;
*)
    echo "usage: scripts/windows/build.sh [--package-only]" >&2
    exit 2
    ;;
esac
jobs=${ORVANE_JOBS:-$(nproc)}
case "$jobs" in
'' | *[!0-9]* | 0)
    echo "windows build: ORVANE_JOBS must be a positive number, not '$jobs'" >&2
    exit 2
    ;;
esac

scripts/install-deps.sh g++-mingw-w64-x86-64-posix wine wine64 dpkg-dev ninja-build zip \
    qt6-base-dev-tools qt6-translations-l10n libgtest-dev nsis p7zip-full xvfb xdotool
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
cmake --build build -j"$jobs" --target refine-trace >/dev/null

log "configuring"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DCMAKE_PREFIX_PATH="$curl;$gtest;$qcustomplot" -DCMAKE_FIND_ROOT_PATH="$curl;$gtest;$qcustomplot" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$root/scripts/windows/wine-run.sh;$build/wine.env" \
    -DCMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE=PRE_TEST \
    -DORVANE_HOST_REFINE_TRACE="$root/build/tools/refine-trace/refine-trace" \
    -DORVANE_BUILD_BENCH=ON -DORVANE_FUZZ=OFF \
    >"$build/configure.log" ||
    { tail -n 40 "$build/configure.log"; exit 1; }
log "building"
if [ "$run_tests" = yes ]; then
    cmake --build "$build" -j"$jobs"
else
    # What the package holds, without the tests and benchmarks.
    cmake --build "$build" -j"$jobs" --target orvane-sim refine-trace refine-odds windows_assets
fi

# Packed before the tests run, so that their summary closes the output.
package=$(scripts/windows/pack.sh "$build" "$version" "$qt" "$curl/bin" "$qcustomplot/bin" \
    "$gcc_runtime" "$mingw_runtime" | tail -n1)
setup=$build/$(basename "$package")-setup.exe
scripts/windows/installer.sh "$build" "$package" "$setup"
if [ "$run_tests" = no ]; then
    log "packed without running the tests"
    exit 0
fi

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
QT_QPA_PLATFORM=offscreen ctest --test-dir "$build" --output-on-failure -j"$jobs" --timeout 120 \
    --repeat until-pass:2

# The tests that read the layout the platform makes, on Wine's own display.
log "testing the windows on Wine's display"
scripts/windows/test-on-display.sh "$build"

# The installer as a player meets it, in fresh Wine prefixes of its own.
log "testing the installer under Wine"
scripts/windows/test-installer.sh "$build" "$package" "$setup" "$root/build/tools/refine-trace/refine-trace"
