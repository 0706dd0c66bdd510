#!/usr/bin/env bash
# Cross-builds the project for 64-bit Windows into build/windows with MinGW-w64 and the static
# Qt of scripts/build-windows-qt.sh (built first where this machine has none yet: see there for
# what that costs), through Qt's toolchain file chained to cmake/mingw-w64.cmake. GoogleTest is
# built from Debian's googletest sources with the same compiler.
# Usage: bash scripts/build-windows.sh [TARGET...]   (default: every target)
set -euo pipefail
cd "$(dirname "$0")/.."

build=build/windows
qt_prefix=$(bash scripts/build-windows-qt.sh)
toolchain=$qt_prefix/lib/cmake/Qt6/qt.toolchain.cmake
[ -f "$toolchain" ] || {
    echo "build-windows: $qt_prefix holds no Qt toolchain file" >&2
    exit 1
}

# A build folder configured with another toolchain (another Qt, or none) starts afresh: CMake
# reads the toolchain file once, when it first configures.
fresh=()
if [ -f "$build/CMakeCache.txt" ] &&
    ! grep -qxE "CMAKE_TOOLCHAIN_FILE:[A-Z]+=$toolchain" "$build/CMakeCache.txt"; then
    fresh=(--fresh)
fi
cmake "${fresh[@]}" -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DQT_CHAINLOAD_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64.cmake" \
    -DCROPPER_GTEST_SOURCE=/usr/src/googletest -DCROPPER_BUILD_BENCH=OFF -DCROPPER_WERROR=ON \
    >/dev/null
targets=()
for target in "$@"; do
    targets+=(--target "$target")
done
cmake --build "$build" -j2 "${targets[@]}"
