#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, ASan, UBSan) and runs each for
# SECONDS. Exits non-zero on any crash, leak, timeout or out-of-memory.
#   fuzz/run.sh SECONDS
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:?usage: fuzz/run.sh SECONDS}

scripts/install-deps.sh clang libclang-rt-14-dev
build_dir=build-fuzz
CC=clang CXX=clang++ cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANE_FUZZ=ON \
    -DORVANE_BUILD_TESTS=OFF -DORVANE_BUILD_BENCH=OFF >/dev/null
cmake --build "$build_dir" -j"$(nproc)" --target fuzz_all

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
failed=0
while read -r target; do
    [ -n "$target" ] || continue
    seeds=fuzz/corpus/${target%_fuzz}
    work=fuzz/out/$target
    mkdir -p "$work" "$seeds"
    echo "== $target: ${seconds}s"
    # New inputs go to the work folder; the committed seeds are only read.
    if ! "$build_dir/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -max_len=65536 -print_final_stats=1 -artifact_prefix="$work/" "$work" "$seeds" \
        >"$work/log.txt" 2>&1; then
        echo "!! $target failed; see $work/log.txt"
        tail -40 "$work/log.txt"
        failed=1
    fi
    grep -E '^stat::number_of_executed_units' "$work/log.txt" | sed "s/^/   /" || true
done <"$build_dir/fuzz_targets.txt"
exit $failed
