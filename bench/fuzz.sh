#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Long fuzz runs: builds every tests/fuzz target with clang's libFuzzer under the sanitizers and
# runs each for SECONDS (default 300), starting from its committed corpus. New inputs and crashes
# land in build/fuzz/found/NAME/; the committed corpus is left as it is.
# Needs clang and libclang-rt-dev (Debian). Usage: bench/fuzz.sh [SECONDS] [NAME...]
set -eu
cd "$(dirname "$0")/.."
seconds=${1:-300}
[ $# -gt 0 ] && shift
names=${*:-$(ls tests/fuzz/fuzz_*.cpp | sed 's|.*/fuzz_||; s|\.cpp$||')}
cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DNUMBOLO_SANITIZE=ON -DNUMBOLO_FUZZ=ON >/dev/null
targets=""
for name in $names; do targets="$targets fuzz_$name"; done
cmake --build build/fuzz -j 6 --target $targets
status=0
for name in $names; do
    found=build/fuzz/found/$name
    mkdir -p "$found"
    echo "== fuzz_$name for ${seconds}s"
    build/fuzz/tests/fuzz/fuzz_$name -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 \
        -max_len=65536 -print_final_stats=1 -artifact_prefix="$found/" "$found" \
        "tests/fuzz/corpus/$name" || status=1
done
exit $status
