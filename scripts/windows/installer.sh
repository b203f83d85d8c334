#!/usr/bin/env bash
# Makes the Windows installer of a package folder (the folder the zip holds)
# with Debian's makensis, from scripts/windows/installer.nsi, and fails
# unless the installer holds exactly the package's files, byte for byte.
#   scripts/windows/installer.sh BUILD-DIR PACKAGE-DIR SETUP-EXE [COMPRESSOR]
# BUILD-DIR is the Windows build, for the icon, the installer's picture and
# the program's web addresses; COMPRESSOR is lzma unless given (zlib makes a
# quicker, larger installer).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "$1" && pwd)
package=$(cd "$2" && pwd)
setup=$3
compressor=${4:-lzma}
case "$setup" in /*) ;; *) setup=$(pwd)/$setup ;; esac

fail() {
    echo "installer: $*" >&2
    exit 1
}

# A C++ string constant of the program's, as the program has it.
cxx_string() { # FILE NAME
    local value
    value=$(sed -n "s/^inline constexpr const char\* $2 = \"\(.*\)\";\$/\1/p" "$1")
    [ -n "$value" ] || fail "no string $2 in $1"
    printf '%s' "$value"
}
# Text in an NSIS string in double quotes.
nsis_text() {
    local text=${1//\$/\$\$}
    text=${text//\"/\$\\\"}
    printf '%s' "$text"
}
# A path under the installed folder, as Windows writes it.
windows_relative() {
    local path=${1#./}
    [ "$path" = . ] && return
    printf '\\%s' "${path//\//\\}"
}

app_key=$(cxx_string "$root/core/base/AppIdentity.h" AppDesktopName)
app_name=$(cxx_string "$root/core/base/AppIdentity.h" AppName)
version_text=$(cxx_string "$root/core/base/AppIdentity.h" AppVersionText)
# "Версия: 2.1 Build 137 Final" shows as "2.1 Build 137 Final".
display_version=${version_text#*: }
[ "$display_version" != "$version_text" ] || fail "no version in '$version_text'"
publisher=$(cxx_string "$build/core/generated/base/WebAddresses.h" WebSiteAddress)
check_file=$(cxx_string "$root/update/CheckFileKeys.h" CheckFileName)
# The program's settings, in Qt's configuration folder, which on Windows is
# the user's local application data.
settings_source=$root/ui/controls/SettingsFile.cpp
settings_file=$(sed -n 's/.*QStringLiteral("\([^"]*\.conf\)").*/\1/p' "$settings_source")
[ -n "$settings_file" ] || fail "no settings file in $settings_source"
comment=$(sed -n 's/^Comment\[ru\]=//p' "$root/assets/orvane-sim.desktop")
[ -n "$comment" ] || fail "no Russian comment in assets/orvane-sim.desktop"
version=$(sed -n 's/^project([a-z_]* VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
[[ "$version" =~ ^[0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "no version in CMakeLists.txt"
icon=$build/assets/orvane-sim.ico
side=$build/assets/installer-side.bmp
if [ ! -f "$icon" ] || [ ! -f "$side" ]; then
    fail "no $icon or $side: build the Windows build first"
fi
exe=$app_key.exe
uninstaller=uninstall.exe
[ ! -e "$package/$uninstaller" ] || fail "$package holds a file named as the uninstaller"
[ -f "$package/$exe" ] || fail "no $exe in $package"

generated=$build/installer/$(basename "$setup" .exe)
rm -rf "$generated"
mkdir -p "$generated"
# The licence page shows Windows' line ends.
sed 's/$/\r/' "$root/LICENSE" >"$generated/LICENSE.txt"

# The one list: every file of the package, folders first, in one order.
(cd "$package" && find . -type f | LC_ALL=C sort) >"$generated/files.txt"
(cd "$package" && find . -mindepth 1 -type d | LC_ALL=C sort) >"$generated/folders.txt"
[ -s "$generated/files.txt" ] || fail "$package is empty"
package_bytes=0
{
    current=
    while read -r file; do
        folder=$(dirname "$file")
        if [ "$folder" != "$current" ]; then
            echo "SetOutPath \"\$INSTDIR$(nsis_text "$(windows_relative "$folder")")\""
            current=$folder
        fi
        echo "File \"$(nsis_text "$package/${file#./}")\""
        package_bytes=$((package_bytes + $(stat -c %s "$package/$file")))
    done <"$generated/files.txt"
    echo "!define PACKAGE_KIB $(((package_bytes + 1023) / 1024))" >"$generated/size.nsh"
} >"$generated/files-install.nsh"
{
    while read -r file; do
        echo "Delete \"\$INSTDIR$(nsis_text "$(windows_relative "$file")")\""
    done <"$generated/files.txt"
    # The deepest folders first; each only when nothing else is left in it.
    LC_ALL=C sort -r "$generated/folders.txt" | while read -r folder; do
        echo "RMDir \"\$INSTDIR$(nsis_text "$(windows_relative "$folder")")\""
    done
} >"$generated/files-uninstall.nsh"
while read -r file; do
    echo "!insertmacro ProgramFileCheck \"\$INSTDIR$(nsis_text "$(windows_relative "$file")")\""
done <"$generated/files.txt" >"$generated/files-check.nsh"
{
    define() { echo "!define $1 \"$(nsis_text "$2")\""; }
    define APP_KEY "$app_key"
    define APP_NAME "$app_name"
    define APP_EXE "$exe"
    define UNINSTALLER "$uninstaller"
    define APP_COMMENT "$comment"
    define DISPLAY_VERSION "$display_version"
    define FILE_VERSION "$version.0"
    define PUBLISHER "$publisher"
    define CHECK_FILE "$check_file"
    define SETTINGS_FILE "${settings_file//\//\\}"
    define ICON_FILE "$icon"
    define SIDE_BITMAP "$side"
    define LICENSE_FILE "$generated/LICENSE.txt"
    define OUT_FILE "$setup"
    echo "!include \"$(nsis_text "$generated/size.nsh")\""
} >"$generated/identity.nsh"

rm -f "$setup"
makensis -V2 -INPUTCHARSET UTF8 -DGENERATED="$generated" -DCOMPRESSOR="$compressor" \
    "$root/scripts/windows/installer.nsi" >"$generated/makensis.log" 2>&1 ||
    { cat "$generated/makensis.log" >&2; fail "makensis failed"; }

# What the installer holds, read back by 7-Zip, which reads NSIS installers
# on its own: the same paths and the same bytes as the package, nothing
# more, nothing less.
check=$generated/check
mkdir -p "$check"
7z x -y -o"$check" "$setup" >"$generated/7z.log" 2>&1 || { cat "$generated/7z.log" >&2; fail "7z cannot read $setup"; }
# 7-Zip puts the files for $INSTDIR at the top with the uninstaller the
# installer writes, and NSIS's own plugins and pictures in $PLUGINSDIR.
# shellcheck disable=SC2016 # NSIS's name, not the shell's
plugins='$PLUGINSDIR'
[ -d "$check/$plugins" ] || fail "7z shows no $plugins in $setup: another layout than expected"
(cd "$check" && find . -path "./$plugins" -prune -o -type f -print | LC_ALL=C sort) >"$generated/held.txt"
if ! { cat "$generated/files.txt" && echo "./$uninstaller"; } | LC_ALL=C sort |
    diff -u - "$generated/held.txt" >"$generated/held.diff"; then
    cat "$generated/held.diff" >&2
    fail "$setup does not hold the package's files"
fi
rm -rf "${check:?}/$plugins" "${check:?}/$uninstaller"
diff -r "$package" "$check" >&2 || fail "$setup holds other bytes than the package"
rm -rf "$check"
echo "windows build: $setup ($(du -k "$setup" | cut -f1) KiB, $(wc -l <"$generated/files.txt") files)" >&2
