#!/usr/bin/env bash
# Packs a Windows build for players: the programs, every DLL they load from
# Qt, curl, QCustomPlot and mingw-w64 (found by following their imports), Qt's
# Windows platform and style plugins and its Russian translations, all
# stripped, and the licence. Prints the package folder, which the zip holds.
#   scripts/windows/pack.sh BUILD-DIR VERSION QT-PREFIX DLL-DIR ...
set -euo pipefail
build=$(cd "$1" && pwd) version=$2 qt=$3
shift 3
dll_dirs=("$qt/bin" "$@")
name=orvane-sim-$version-win64
stage=$build/package/$name
zip_file=$build/$name.zip

rm -rf "$build/package" "$zip_file"
mkdir -p "$stage/platforms" "$stage/styles" "$stage/translations"

# The window and the two command-line tools players may run.
cp "$build/app/orvane-sim.exe" "$build/tools/refine-trace/refine-trace.exe" \
    "$build/tools/refine-odds/refine-odds.exe" "$stage/"
# refine-trace draws its logs offscreen, the window on Windows' own platform.
cp "$qt/plugins/platforms/qwindows.dll" "$qt/plugins/platforms/qoffscreen.dll" "$stage/platforms/"
cp "$qt/plugins/styles/qwindowsvistastyle.dll" "$stage/styles/"
cp "$qt/translations/qtbase_ru.qm" "$stage/translations/"
# The licence goes with the programs, with Windows' line ends.
sed 's/$/\r/' "$(dirname "$0")/../../LICENSE" >"$stage/LICENSE.txt"
# Qt finds its plugins and translations beside the program, not in the
# prefix it was built for.
printf '[Paths]\r\nPrefix = .\r\nPlugins = .\r\nTranslations = translations\r\n' >"$stage/qt.conf"

imports() { x86_64-w64-mingw32-objdump -p "$1" | sed -n 's/^\s*DLL Name: //p'; }
find_dll() {
    local dir
    for dir in "${dll_dirs[@]}"; do
        if [ -f "$dir/$1" ]; then
            echo "$dir/$1"
            return
        fi
    done
}
# Windows' own DLLs are found nowhere in dll_dirs and stay out.
pending=("$stage"/*.exe "$stage"/platforms/*.dll "$stage"/styles/*.dll)
while [ ${#pending[@]} -gt 0 ]; do
    file=${pending[0]}
    pending=("${pending[@]:1}")
    while read -r dll; do
        [ -e "$stage/$dll" ] && continue
        found=$(find_dll "$dll")
        [ -n "$found" ] || continue
        cp "$found" "$stage/$dll"
        pending+=("$stage/$dll")
    done < <(imports "$file" | tr -d '\r')
done

find "$stage" \( -name '*.exe' -o -name '*.dll' \) -exec x86_64-w64-mingw32-strip --strip-unneeded {} +
(cd "$build/package" && zip -qr -9 "$zip_file" "$name")
echo "windows build: $zip_file ($(du -k "$zip_file" | cut -f1) KiB)" >&2
echo "$stage"
