#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)
# and runs each in turn for SECONDS seconds (30 when not given), one at a time, starting from
# the seeds that fuzz/make-seeds.sh writes and the inputs found by earlier runs. Fails on the
# first finding; libFuzzer keeps the failing input in build/fuzz/findings/<target>/.
# Usage: bash scripts/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-30}
shift || true
targets=("$@")
if [ "${#targets[@]}" -eq 0 ]; then
    targets=(summary crop cli)
fi

echo "== fuzz build"
cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++-14 -DCROPPER_FUZZ=ON -DCROPPER_BUILD_GUI=OFF \
    -DCROPPER_BUILD_BENCH=OFF -DCROPPER_WERROR=ON
cmake --build build/fuzz -j2 --target scenario-gen "${targets[@]/#/fuzz_}"

root=$PWD/build/fuzz
# Every input writes and syncs its scenario and work files; in memory that costs little.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
    export TMPDIR=/dev/shm
fi
rm -rf "$root/seeds"
bash fuzz/make-seeds.sh "$root/seeds" "$root/tools/scenario_gen/scenario-gen"

for target in "${targets[@]}"; do
    echo "== fuzzing $target for $seconds s"
    corpus=$root/corpus/$target
    findings=$root/findings/$target
    mkdir -p "$corpus" "$findings"
    # The sanitizers' leak check stays on; a finding ends the run with a status other than 0.
    "$root/fuzz/fuzz_$target" "$corpus" "$root/seeds/$target" "tests/fuzz_regressions/$target" \
        -dict=fuzz/scenario.dict -max_len=10000 -timeout=10 -rss_limit_mb=2048 \
        -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$findings/"
done
echo "== fuzzing found nothing"
