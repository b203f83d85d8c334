#!/usr/bin/env bash
# Looks inside the Debian package as apt would install it: its control
# fields, exactly which files it carries, and that the desktop entry, icons
# and metainfo it ships are sound and agree with each other.
# Usage: package_test.sh <package.deb> <program it must be newer than>
#                        <package name> <version> <AppStream id>
set -euo pipefail
deb=$1 program=$2 name=$3 version=$4 appstream_id=$5

if [ ! -f "$deb" ] || [ ! "$deb" -nt "$program" ]; then
    echo "FAIL: $deb is missing or older than $program: build the 'package' target first"
    exit 1
fi

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
expect_equal() { # what, actual, expected
    [ "$2" = "$3" ] || fail "$1 is '$2', expected '$3'"
}

field() { dpkg-deb -f "$deb" "$1"; }

expect_equal Package "$(field Package)" "$name"
expect_equal Version "$(field Version)" "$version"
expect_equal Architecture "$(field Architecture)" "$(dpkg --print-architecture)"
[[ "$(field Maintainer)" =~ ^[^\<]+\ \<[^@\>]+@[^@\>]+\>$ ]] ||
    fail "Maintainer '$(field Maintainer)' is not 'Name <address>'"
description=$(field Description)
[ "$(printf '%s\n' "$description" | head -n1)" != "" ] || fail "Description has no summary"
[ "$(printf '%s\n' "$description" | wc -l)" -ge 2 ] || fail "Description has no long text"

# Depends as bare package names, one a line.
depends=$(field Depends | tr ',' '\n' | sed -E 's/\(.*\)//; s/^ +//; s/ +$//')
for needed in libqt6widgets6 libqt6gui6 libqt6core6 libcurl4 libstdc++6 libc6 qt6-translations-l10n \
              fonts-liberation2; do
    grep -qx "$needed" <<<"$depends" || fail "Depends lacks $needed: $(field Depends)"
done

# Exactly these files, nothing left over from the build.
desktop=usr/share/applications/$name.desktop
metainfo=usr/share/metainfo/$appstream_id.metainfo.xml
expected_files=$(sort <<EOF_FILES
./usr/bin/$name
./$desktop
./usr/share/icons/hicolor/48x48/apps/$name.png
./usr/share/icons/hicolor/128x128/apps/$name.png
./usr/share/icons/hicolor/256x256/apps/$name.png
./$metainfo
./usr/share/doc/$name/copyright
./usr/share/doc/$name/changelog.gz
./usr/share/man/man1/$name.1.gz
EOF_FILES
)
listing=$(dpkg-deb -c "$deb")
files=$(awk '$1 !~ /^d/ {print $6}' <<<"$listing" | sort)
[ "$files" = "$expected_files" ] ||
    fail "the files differ from the expected (<) ones: $(diff <(echo "$expected_files") <(echo "$files"))"
strangers=$(awk '$2 != "root/root" {print $6}' <<<"$listing")
[ -z "$strangers" ] || fail "not owned by root: $strangers"
grep -q "^-rwxr-xr-x .* \./usr/bin/$name$" <<<"$listing" || fail "the program is not mode 755"

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"

# Validators say nothing at all about what is shipped. The only AppStream
# remark allowed is that it does not know the example top-level domain.
report=$(desktop-file-validate "$root/$desktop" 2>&1) || fail "desktop-file-validate failed"
[ -z "$report" ] || fail "desktop-file-validate: $report"
appstreamcli validate --no-net --strict --override=cid-maybe-not-rdns=pedantic "$root/$metainfo" \
    >/dev/null 2>&1 ||
    fail "appstreamcli validate: $(appstreamcli validate --no-net "$root/$metainfo" 2>&1)"

# What the entry starts and shows is in the package.
entry() { sed -n "s/^$1=//p" "$root/$desktop"; }
[ -x "$root/usr/bin/$(entry Exec | cut -d' ' -f1)" ] || fail "Exec '$(entry Exec)' is not in /usr/bin"
for size in 48 128 256; do
    icon=$root/usr/share/icons/hicolor/${size}x$size/apps/$(entry Icon).png
    [[ "$(file -b "$icon")" == "PNG image data, $size x $size,"* ]] ||
        fail "icon at $size: $(file -b "$icon" 2>&1)"
done

# The metainfo names this entry and this release.
grep -q "<launchable type=\"desktop-id\">$name.desktop</launchable>" "$root/$metainfo" ||
    fail "the metainfo does not launch $name.desktop"
grep -q "<release version=\"$version\"" "$root/$metainfo" || fail "the metainfo lacks release $version"
for language in '' ' xml:lang="ru"'; do
    grep -q "<summary$language>" "$root/$metainfo" || fail "no summary${language:+ in ru}"
    grep -q "<p$language>" "$root/$metainfo" || fail "no description${language:+ in ru}"
done

copyright=$root/usr/share/doc/$name/copyright
expect_equal "copyright's format" "$(head -n1 "$copyright")" \
    "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"
grep -q '^License: GPL-3+$' "$copyright" || fail "copyright names no GPL-3+ licence"
grep -q '/usr/share/common-licenses/GPL-3' "$copyright" || fail "copyright does not point to GPL-3"
gzip -t "$root/usr/share/doc/$name/changelog.gz" || fail "changelog.gz is not gzip"
zcat "$root/usr/share/doc/$name/changelog.gz" | head -n1 | grep -q "^$name ($version) " ||
    fail "changelog does not start with $version"

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "package $deb: all checks passed"
