#!/usr/bin/env bash
# Builds everything README names (Release, in build/: the program, its
# tools, benchmarks and tests) and starts the program.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
if [ -f app/CMakeLists.txt ]; then
    cmake --build build -j"$(nproc)"
    exec build/app/orvane-sim "$@"
fi
# Until the window is built, play one run headless and show its summary.
cmake --build build -j"$(nproc)" --target refine-trace
build/tools/refine-trace/refine-trace --mode none --from 0 --to 12 | grep '^AppendLower' | cut -f2
