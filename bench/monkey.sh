#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# A longer monkey soak than the suite's: SEEDS runs (default 8) of ROUNDS passes over every
# screen (default 10, about 45 virtual minutes a run), in parallel, in the sanitizer build.
# Seeds start at FIRST (default: from the clock); each run prints its seed and virtual time.
# Usage: bench/monkey.sh [SEEDS] [ROUNDS] [FIRST]
set -eu
cd "$(dirname "$0")/.."
seeds=${1:-8}
rounds=${2:-10}
first=${3:-$(date +%s)}
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DNUMBOLO_SANITIZE=ON >/dev/null
cmake --build build/test -j 6 --target numbolo_tests
status=0
i=0
pids=""
while [ $i -lt "$seeds" ]; do
    seed=$((first + 1000 * i))
    NUMBOLO_MONKEY_SEED=$seed NUMBOLO_MONKEY_ROUNDS=$rounds SDL_AUDIODRIVER=dummy \
        SDL_VIDEODRIVER=dummy build/test/tests/numbolo_tests \
        --gtest_filter='Seeds/MonkeyTest.*/0' >"build/test/monkey-$seed.log" 2>&1 &
    pids="$pids $!:$seed"
    i=$((i + 1))
done
for entry in $pids; do
    pid=${entry%%:*}
    seed=${entry#*:}
    if wait "$pid"; then
        grep 'virtual minutes' "build/test/monkey-$seed.log"
    else
        status=1
        echo "seed $seed FAILED, see build/test/monkey-$seed.log"
    fi
done
exit $status
