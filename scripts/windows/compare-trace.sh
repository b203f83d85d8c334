#!/usr/bin/env bash
# Runs the host's refine-trace and the Windows one (under Wine) with the same
# arguments and fails unless both print the same bytes, end with the same
# status and save the same log files.
#   compare-trace.sh HOST-TRACE EMULATOR... WINDOWS-TRACE
set -euo pipefail
host=$1
shift
windows=("$@")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

cases=(
    "--mode creation --from 0 --to 12 --seed 7"
    "--mode heavenly --from 0 --to 6 --seed 0 --price 1"
    "--mode underground --from 3 --to 9 --seed 4294967295 --runs 3 --price \$1F4"
    "--mode none --from 0 --to 4 --seed 11 --runs 2 --cancel-at-pump 50"
    "--mode none --from 0 --to 1 --seed 0 --price abc --runs 2"
    "--mode none --from 5 --to 5"
)
failures=0
run_case() { # LOCALE ARGUMENTS SAVE
    local locale=$1 arguments=$2 save=$3 side status
    for side in host windows; do
        mkdir -p "$scratch/$side"
        local command=("$host")
        [ "$side" = windows ] && command=("${windows[@]}")
        local saving=()
        [ "$save" = save ] &&
            saving=(--save-upper "$scratch/$side/upper.rtf" --save-lower "$scratch/$side/lower.rtf")
        # shellcheck disable=SC2086
        LC_ALL=$locale "${command[@]}" $arguments "${saving[@]}" \
            >"$scratch/$side/out" 2>"$scratch/$side/err" && status=0 || status=$?
        echo "$status" >"$scratch/$side/status"
        # Files of a refused run do not exist on either side.
        touch "$scratch/$side/upper.rtf" "$scratch/$side/lower.rtf"
    done
    # Qt, started for the saves, may warn on standard error about the
    # system it runs on (Linux's runtime folder, say).
    local file files=(out err status)
    [ "$save" = save ] && files=(out status upper.rtf lower.rtf)
    for file in "${files[@]}"; do
        if ! cmp -s "$scratch/host/$file" "$scratch/windows/$file"; then
            echo "differs ($file) with LC_ALL=$locale: $arguments ($save)"
            cmp "$scratch/host/$file" "$scratch/windows/$file" | head -n 3 || true
            failures=$((failures + 1))
        fi
    done
    rm -rf "$scratch/host" "$scratch/windows"
}
# Without the save options the tool runs without Qt; with them, through
# real log panes.
for locale in C ru_RU.UTF-8; do
    for arguments in "${cases[@]}"; do
        run_case "$locale" "$arguments" plain
        run_case "$locale" "$arguments" save
    done
done
total=$((${#cases[@]} * 4))
echo "$((total - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
