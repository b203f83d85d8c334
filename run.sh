#!/usr/bin/env bash
# Builds everything README names (Release, in build/: the program, its
# tools, benchmarks and tests) and starts the program.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)"
exec build/app/orvane-sim "$@"
