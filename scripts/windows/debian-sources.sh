# What the Windows build's dependency steps share (deps.sh, qcustomplot.sh):
# the deb-src entries apt-get source needs, the version of a source package
# and its unpacked source, a CMake project built and installed, and the
# cache folders they land in. Sourced, not run; each step names its cache
# folder by a hash that takes this file in, so a change here builds anew.
# Each step sets log, cache_root and jobs before it sources this.

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)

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

# The unpacked source folder of a Debian source package, fetched into the
# current folder (its upstream tarball and Debian's own, Debian's patches
# applied); fails where the archive does not have the package's files.
fetch_source() {
    local log=$PWD/$1-source.log
    rm -rf "$1-src"
    mkdir -p "$1-src" && (cd "$1-src" && apt-get source -qq "$1" >"$log" 2>&1) ||
        { log "apt-get source $1 failed: $(grep -m1 '^E:' "$log")"; return 1; }
    find "$PWD/$1-src" -mindepth 1 -maxdepth 1 -type d | head -n1
}

# Configures, builds and installs one CMake project, its output in
# NAME.log in the current folder.
#   cmake_part NAME SOURCE-DIR CMAKE-ARGUMENT ...
cmake_part() {
    local name=$1 src=$2 log=$PWD/$1.log
    shift 2
    rm -rf "$name-build"
    cmake -S "$src" -B "$name-build" -G Ninja -DCMAKE_BUILD_TYPE=Release "$@" >"$log" 2>&1 &&
        cmake --build "$name-build" --parallel "$jobs" >>"$log" 2>&1 &&
        cmake --install "$name-build" >/dev/null ||
        { tail -n 40 "$log"; exit 1; }
}

# The cache folder of KEY, the versions a step builds, and of the recipe
# read from standard input: another recipe, another folder.
cache_folder() {
    local key
    key="$1_$(sha256sum | cut -c1-12)"
    echo "$cache_root/windows-${key//[^A-Za-z0-9._-]/_}"
}

# Strips the DLLs of the cache FOLDER (nothing in it is debugged; stripped,
# it is a third the size), marks it complete, removes its WORK folder and
# prints FOLDER, begun STARTED seconds into the step.
#   finish_cache FOLDER WORK STARTED
finish_cache() {
    find "$1" -name '*.dll' -exec x86_64-w64-mingw32-strip --strip-unneeded {} +
    touch "$1/complete"
    rm -rf "$2"
    log "built in $((SECONDS - $3)) s"
    echo "$1"
}
