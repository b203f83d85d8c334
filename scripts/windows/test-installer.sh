#!/usr/bin/env bash
# The Windows installer as a player meets it, under Wine, in fresh prefixes
# of its own: silent installs into the user's programs folder and into a
# folder with a Cyrillic name, over an older version and over the same one;
# the installed tool printing what the build machine's prints; the program
# started from its Start menu entry showing its window; an install and an
# uninstall refused while it runs; the "Apps and features" entry; a silent
# uninstall that takes the program's files, shortcuts, entry and settings
# and keeps the user's files. Closes with "N passed, N failed".
#   scripts/windows/test-installer.sh BUILD-DIR PACKAGE-DIR SETUP-EXE HOST-TRACE
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "$1" && pwd)
package=$(cd "$2" && pwd)
setup=$(cd "$(dirname "$3")" && pwd)/$(basename "$3")
host_trace=$4
work=$build/installer-test
rm -rf "$work"
mkdir -p "$work/home"

# Wine's folders (Desktop, Documents) come out of a home of the test's own,
# and Wine neither asks to install its .NET and browser parts nor writes
# menu entries for the machine's desktop. Names pass between Linux and Wine
# in UTF-8. The installed programs find everything in their own folder.
export HOME=$work/home
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree=;mshtml=;winemenubuilder.exe=d"
export LC_ALL=C.UTF-8
unset WINEPATH
for variable in $(env | sed -n 's/^\(WINEQT_[A-Za-z0-9_]*\)=.*/\1/p'); do
    unset "$variable"
done

cxx_string() { # FILE NAME
    sed -n "s/^inline constexpr const char\* $2 = \"\(.*\)\";\$/\1/p" "$1"
}
app_name=$(cxx_string "$root/core/base/AppIdentity.h" AppName)
app_key=$(cxx_string "$root/core/base/AppIdentity.h" AppDesktopName)
version_text=$(cxx_string "$root/core/base/AppIdentity.h" AppVersionText)
web_site=$(cxx_string "$build/core/generated/base/WebAddresses.h" WebSiteAddress)
check_file=$(cxx_string "$root/update/CheckFileKeys.h" CheckFileName)
exe=$app_key.exe
entry_key="HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$app_key"
(cd "$package" && find . -type f | LC_ALL=C sort) >"$work/package.txt"

passed=0
failed=0
expect() { # DESCRIPTION COMMAND...
    if "${@:2}" >"$work/last.log" 2>&1; then
        passed=$((passed + 1))
        echo "ok: $1"
    else
        failed=$((failed + 1))
        echo "FAILED: $1"
        sed 's/^/    /' "$work/last.log" | tail -n 30
    fi
}

prefixes=()
display_server=
finish() {
    local prefix
    for prefix in "${prefixes[@]}"; do
        WINEPREFIX=$prefix wineserver -k >/dev/null 2>&1 || true
    done
    [ -z "$display_server" ] || kill "$display_server" 2>/dev/null || true
}
trap finish EXIT

# A display for the window.
. "$root/scripts/windows/xvfb-display.sh"
start_display "$work" 1280x800 test-installer

new_prefix() { # NAME
    export WINEPREFIX=$work/$1
    prefixes+=("$WINEPREFIX")
    timeout 300 wineboot -i >/dev/null 2>&1
    # The installer is run from the prefix's own drive, by cmd, which hands
    # "/D=" on unquoted as NSIS needs it.
    cp "$setup" "$WINEPREFIX/drive_c/setup.exe"
}
windows_folder() { timeout 60 wine cmd /c "echo %$1%" | tr -d '\r'; }
unix_path() { timeout 60 winepath -u "$1" | tr -d '\r' | sed 's:/$::'; }
# The installer, with its exit code. It ends once its work is done: a
# version it replaces is uninstalled while it waits.
run_setup() { # ARGUMENTS (one line, as cmd takes it)
    local status=0
    timeout 300 wine cmd /c "C:\\setup.exe $1" || status=$?
    [ "$status" -eq 0 ] || echo "setup $1 ended with $status"
    return "$status"
}
# Wine's server ends once every program of the prefix has ended: an
# uninstaller goes on from a copy of itself after the one started returns.
all_ended() {
    timeout 120 wineserver -w || { echo "programs still run in $WINEPREFIX after 120 s"; return 1; }
}

# The folder holds exactly the package's files, byte for byte, the
# uninstaller and the EXTRA files given.
holds_package() { # FOLDER EXTRA...
    local folder=$1
    shift
    local extra
    {
        cat "$work/package.txt"
        echo "./uninstall.exe"
        for extra in "$@"; do echo "./$extra"; done
    } | LC_ALL=C sort >"$work/expected.txt"
    (cd "$folder" && find . -type f | LC_ALL=C sort) >"$work/found.txt"
    diff -u "$work/expected.txt" "$work/found.txt" || return 1
    local file
    while read -r file; do
        cmp "$package/$file" "$folder/$file" || return 1
    done <"$work/package.txt"
}
holds_only() { # FOLDER FILE...
    local folder=$1
    shift
    local file
    for file in "$@"; do echo "./$file"; done | LC_ALL=C sort >"$work/expected.txt"
    (cd "$folder" && find . -type f | LC_ALL=C sort) >"$work/found.txt"
    diff -u "$work/expected.txt" "$work/found.txt"
    # No folder of the program's is left either.
    [ -z "$(find "$folder" -mindepth 1 -type d)" ]
}

# The entry's values, one "Name=value" a line, as reg export writes them.
read_entry() {
    rm -f "$work/entry.reg"
    timeout 60 wine reg export "$entry_key" 'C:\entry.reg' /y >/dev/null 2>&1 || return 1
    iconv -f UTF-16 -t UTF-8 "$WINEPREFIX/drive_c/entry.reg" | tr -d '\r' |
        sed -n 's/^"\([^"]*\)"=\(.*\)$/\1=\2/p' >"$work/entry.txt"
}
entry_value() { sed -n "s/^$1=//p" "$work/entry.txt"; }
reg_text() { # TEXT: as a REG_SZ value appears in an export
    local text=${1//\\/\\\\}
    printf '"%s"' "${text//\"/\\\"}"
}
has_entry_for() { # WINDOWS-FOLDER
    local folder=$1
    read_entry || { echo "no entry $entry_key"; return 1; }
    local want
    local -A wants=(
        [DisplayName]=$(reg_text "$app_name")
        [DisplayVersion]=$(reg_text "${version_text#*: }")
        [Publisher]=$(reg_text "$web_site")
        [DisplayIcon]=$(reg_text "$folder\\$exe,0")
        [InstallLocation]=$(reg_text "$folder")
        [UninstallString]=$(reg_text "\"$folder\\uninstall.exe\"")
        [QuietUninstallString]=$(reg_text "\"$folder\\uninstall.exe\" /S")
    )
    for want in "${!wants[@]}"; do
        [ "$(entry_value "$want")" = "${wants[$want]}" ] ||
            { echo "$want: $(entry_value "$want"), not ${wants[$want]}"; return 1; }
    done
    # In KiB: the package and the uninstaller, each rounded up.
    local unix bytes=0 file
    unix=$(unix_path "$folder")
    while read -r file; do
        bytes=$((bytes + $(stat -c %s "$package/$file")))
    done <"$work/package.txt"
    local kib=$(((bytes + 1023) / 1024 + ($(stat -c %s "$unix/uninstall.exe") + 1023) / 1024))
    [ "$(entry_value EstimatedSize)" = "$(printf 'dword:%08x' "$kib")" ] ||
        { echo "EstimatedSize: $(entry_value EstimatedSize), not $kib KiB"; return 1; }
}
has_no_entry() { ! timeout 60 wine reg query "$entry_key" >/dev/null 2>&1; }

window_shown() { # DEADLINE-SECONDS
    local _
    for _ in $(seq "$(($1 * 2))"); do
        xdotool search --onlyvisible --name "^$app_name\$" >/dev/null 2>&1 && return 0
        sleep 0.5
    done
    echo "no window named '$app_name' within $1 s"
    return 1
}
# Wine's taskkill asks the program's windows to close, as the user would.
close_program() {
    timeout 60 wine taskkill /IM "$exe" || return 1
    all_ended || return 1
    ! xdotool search --onlyvisible --name "^$app_name\$" >/dev/null 2>&1
}

# Now and then Wine ends a program before it runs, with no output at all;
# a run of the installed tools that fails so is made once more, as the
# build's own tests are.
twice() {
    "$@" && return 0
    echo "once more:"
    "$@"
}

# An older version: one more file and folder, a program of other bytes,
# no licence. The same installer script makes it.
old_package=$work/old-package/$(basename "$package")
mkdir -p "$(dirname "$old_package")"
cp -r "$package" "$old_package"
printf 'older\n' >>"$old_package/$exe"
printf 'older\n' >"$old_package/libolder.dll"
mkdir -p "$old_package/imageformats"
printf 'older\n' >"$old_package/imageformats/qolder.dll"
rm "$old_package/LICENSE.txt"
"$root/scripts/windows/installer.sh" "$build" "$old_package" "$work/old-setup.exe" zlib 2>/dev/null

echo "installing into the user's programs folder"
new_prefix fresh
local_data=$(windows_folder LOCALAPPDATA)
folder="$local_data\\Programs\\$app_key"
installed=$(unix_path "$folder")
start_menu=$(unix_path "$(windows_folder APPDATA)\\Microsoft\\Windows\\Start Menu\\Programs")
desktop=$(unix_path "$(windows_folder USERPROFILE)\\Desktop")
settings=$(unix_path "$local_data")/$app_key/$app_key.conf
cp "$work/old-setup.exe" "$WINEPREFIX/drive_c/old-setup.exe"
expect "an older version installs silently" timeout 300 wine cmd /c 'C:\old-setup.exe /S'
# What a player leaves: a saved log, a downloaded update, the check file,
# the odds window's settings.
printf 'log\n' >"$installed/журнал.rtf"
printf 'update\n' >"$installed/orvane-sim-2.2-win64.zip"
printf '[Update]\n' >"$installed/$check_file"
mkdir -p "$(dirname "$settings")"
printf '[odds]\n' >"$settings"
expect "this version installs silently over the older one" run_setup /S
expect "it replaces the older version's files and keeps the user's" \
    holds_package "$installed" "журнал.rtf" "orvane-sim-2.2-win64.zip"
expect "the settings stay over an install" test -f "$settings"
expect "the Start menu entry and the desktop shortcut are there" \
    test -f "$start_menu/$app_name.lnk" -a -f "$desktop/$app_name.lnk"
expect "the Apps and features entry names the program and its folder" has_entry_for "$folder"
expect "the installed refine-trace prints what the Linux build's prints" \
    twice "$root/scripts/windows/compare-trace.sh" "$host_trace" wine "$installed/refine-trace.exe"

echo "starting the program from its Start menu entry"
timeout 60 wine start /unix "$start_menu/$app_name.lnk" >/dev/null 2>&1 || true
expect "the installed program shows its window" window_shown 60
find "$installed" -type f -exec md5sum {} + >"$work/running.md5"
refused() { ! "$@"; }
expect "an install while it runs is refused" refused run_setup /S
expect "an uninstall while it runs is refused" \
    refused timeout 300 wine "$installed/uninstall.exe" /S "_?=$folder"
same_files() {
    md5sum -c --quiet "$work/running.md5" || return 1
    [ "$(find "$installed" -type f | wc -l)" -eq "$(wc -l <"$work/running.md5")" ]
}
expect "neither touched a file in its folder" same_files
expect "the program closes when asked" close_program

expect "the same version installs again over it" run_setup /S
expect "the folder holds the package and the user's files" \
    holds_package "$installed" "журнал.rtf" "orvane-sim-2.2-win64.zip"

echo "uninstalling as Apps and features does, silently"
printf '[Update]\n' >"$installed/$check_file"
read_entry
# "C:\...\uninstall.exe" /S, as Windows starts it: the program and its arguments.
quiet=$(entry_value QuietUninstallString | sed 's/^"\(.*\)"$/\1/; s/\\"/"/g; s/\\\\/\\/g')
quiet_program=$(printf '%s' "$quiet" | sed -n 's/^"\([^"]*\)" .*$/\1/p')
quiet_arguments=${quiet:${#quiet_program}+3}
quiet_command_given() {
    echo "program: $quiet_program, arguments: $quiet_arguments"
    [ -n "$quiet_program" ] && [ "$quiet_arguments" = /S ]
}
expect "the entry gives a quiet uninstall command" quiet_command_given
status=0
# shellcheck disable=SC2086
timeout 300 wine "$quiet_program" $quiet_arguments || status=$?
expect "the quiet uninstall command ends well" test "$status" -eq 0
expect "and the uninstaller it started after it" all_ended
expect "only the user's files stay, in their folder" \
    holds_only "$installed" "журнал.rtf" "orvane-sim-2.2-win64.zip"
expect "the shortcuts are gone" test ! -e "$start_menu/$app_name.lnk" -a ! -e "$desktop/$app_name.lnk"
expect "the entry is gone" has_no_entry
expect "the settings are gone" test ! -e "$settings" -a ! -e "$(dirname "$settings")"

echo "installing into a folder with a Cyrillic name"
new_prefix cyrillic
folder='C:\Программы игрока\Орване'
installed=$(unix_path "$folder")
expect "it installs silently where the user chose" run_setup "/S /D=$folder"
expect "the folder holds the package" holds_package "$installed"
expect "the entry names the folder" has_entry_for "$folder"
trace_there() {
    local arguments=(--mode heavenly --from 0 --to 6 --seed 3)
    "$host_trace" "${arguments[@]}" --save-upper "$work/host.rtf" >"$work/host.out"
    timeout 120 wine "$installed/refine-trace.exe" "${arguments[@]}" \
        --save-upper "$installed/журнал.rtf" >"$work/windows.out"
    cmp "$work/host.out" "$work/windows.out" || return 1
    cmp "$work/host.rtf" "$installed/журнал.rtf" || return 1
    rm "$installed/журнал.rtf"
}
expect "refine-trace runs there and saves its log as the Linux build does" twice trace_there
status=0
timeout 300 wine "$installed/uninstall.exe" /S || status=$?
expect "a silent uninstall ends well" test "$status" -eq 0
expect "and the uninstaller it started after it" all_ended
expect "it takes the folder with it when nothing else is left" test ! -e "$installed"
expect "and the entry" has_no_entry

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
