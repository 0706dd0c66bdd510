#!/usr/bin/env bash
# Installs what is missing, builds and runs every test in a release build, then the Windows
# build's tests under Wine (the first run on a machine builds the Windows Qt: see
# scripts/build-windows-qt.sh), makes and checks the packages, then runs every test again under
# AddressSanitizer and UndefinedBehaviorSanitizer, runs each fuzz target for a short fixed time,
# then checks the formatting of the sources.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

echo "== release build and tests"
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DCROPPER_WERROR=ON
cmake --build build/release -j2
ctest --test-dir build/release --output-on-failure -j2

echo "== windows build and tests under Wine"
bash scripts/test-windows.sh build/release

echo "== packages"
bash scripts/package.sh

echo "== sanitizer build and tests"
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCROPPER_SANITIZE=ON -DCROPPER_WERROR=ON \
    -DCROPPER_BUILD_BENCH=OFF
cmake --build build/asan -j2
# Qt's libraries (D-Bus, fontconfig) keep allocations until exit that LeakSanitizer reports as
# leaks; the window's tests run without leak detection, every other test with it.
ctest --test-dir build/asan --output-on-failure -j2 -E '^app\.'
ASAN_OPTIONS=detect_leaks=0 ctest --test-dir build/asan --output-on-failure -j2 -R '^app\.'

echo "== fuzzing, 30 s per target"
bash scripts/fuzz.sh 30

echo "== formatting"
bash scripts/format.sh --check

echo "== all tests passed"
