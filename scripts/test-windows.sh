#!/usr/bin/env bash
# Cross-builds the core, scenario-crop.exe and the core's tests for 64-bit Windows with MinGW-w64
# and runs them under Wine:
#   - the scenario, crop, picture and cli test programs;
#   - scenario-crop.exe summary --json, crop --json and undo --json on copies of the sample maps
#     and of the corpus files, whose output, exit code and resulting files must equal those of
#     the Linux build byte for byte, two undos giving each map back as it was;
#   - the expected-file cases of tests/cli/cases, through the driver that runs them against the
#     Linux program in the ordinary tests;
#   - what only Windows has: a map with a Cyrillic name, cropped, drawn to a picture with a
#     Cyrillic name and undone; an output that is the scenario under another letter case or its short name;
#     a scenario held open by another process without sharing, and a read-only scenario; the
#     outputs and the last two are refused, and every scenario is left as it was.
# Usage: bash scripts/test-windows.sh [LINUX_BUILD_DIR]   (default build/release)
set -euo pipefail
cd "$(dirname "$0")/.."

linux_build="${1:-build/release}"
build=build/windows
corpus=../shared/corpus

echo "== windows: cross build"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DCROPPER_GTEST_SOURCE=/usr/src/googletest \
    -DCROPPER_BUILD_GUI=OFF -DCROPPER_BUILD_BENCH=OFF -DCROPPER_WERROR=ON >/dev/null
cmake --build "$build" -j2 --target scenario-crop scenario_tests crop_tests picture_tests cli_tests \
    hold-open
if [ ! -f "$linux_build/CMakeCache.txt" ]; then
    cmake -S . -B "$linux_build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$linux_build" -j2 --target scenario-crop cli_case_tests

# Wine's own prefix inside the build folder, quiet, with no display; one server for the run.
export WINEPREFIX="$PWD/$build/wine-prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export LC_ALL=C.UTF-8
unset DISPLAY WAYLAND_DISPLAY
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver
start=$SECONDS
mkdir -p "$WINEPREFIX"
"$wineserver" -k 2>/dev/null || true
"$wineserver" -p
trap '"$wineserver" -k 2>/dev/null || true' EXIT
# Wine's background services keep whatever output the first program had; give them none.
"$wine" wineboot -i >/dev/null 2>&1 </dev/null

# Runs a test program with its output in log; on a failure shows what failed and returns 1.
run_logged() {
    local log=$1
    shift
    if ! "$@" >"$log" 2>&1 </dev/null; then
        grep -E '^\[  FAILED|Failure|Expected|Which is|Value of' "$log" || cat "$log"
        return 1
    fi
    echo "$(basename "$log" .log): $(grep -E '^\[  PASSED' "$log")"
}

echo "== windows: test programs under Wine"
for program in scenario/scenario_tests crop/crop_tests picture/picture_tests cli/cli_tests; do
    log="$build/$(basename "$program").log"
    run_logged "$log" "$wine" "$build/tests/$program.exe" || {
        echo "windows: $program failed under Wine (log: $log)"
        exit 1
    }
done

linux_crop="$PWD/$linux_build/src/cli/scenario-crop"
windows_crop="$PWD/$build/src/cli/scenario-crop.exe"
work="$PWD/$build/compare"
rm -rf "$work"
mkdir -p "$work/linux" "$work/windows"

# Runs one build's scenario-crop in that build's folder on a file name: its output, error
# output and exit code go to files named after the run.
run_in() {
    local side=$1 name=$2
    shift 2
    local status=0
    if [ "$side" = linux ]; then
        (cd "$work/linux" && "$linux_crop" "$@") >"$work/$side.$name.out" 2>"$work/$side.$name.err" ||
            status=$?
    else
        (cd "$work/windows" && "$wine" "$windows_crop" "$@") >"$work/$side.$name.out" \
            2>"$work/$side.$name.err" </dev/null || status=$?
    fi
    echo "$status" >"$work/$side.$name.status"
}

failures=0
fail() {
    echo "windows: $*"
    failures=$((failures + 1))
}

# Runs the same command line on both builds, each on its own copy of the map, and compares.
compare() {
    local name=$1 map=$2
    shift 2
    run_in linux "$name" "$@" "$map"
    run_in windows "$name" "$@" "$map"
    local part
    for part in out err status; do
        cmp -s "$work/linux.$name.$part" "$work/windows.$name.$part" ||
            fail "$name: the $part differs from the Linux build's"
    done
    cmp -s "$work/linux/$map" "$work/windows/$map" ||
        fail "$name: the resulting file differs from the Linux build's"
}

maps=(samples/Maps/*.CivBeyondSwordWBSave)
if [ -d "$corpus" ]; then
    maps+=("$corpus"/*.CivBeyondSwordWBSave)
elif [ -n "${CI:-}" ]; then
    echo "windows: the corpus folder $corpus is missing"
    exit 1
else
    echo "windows: no corpus folder; comparing the sample maps only"
fi

echo "== windows: scenario-crop.exe against the Linux build on ${#maps[@]} maps"
edges=(left top right bottom)
index=0
for source in "${maps[@]}"; do
    map=$(basename "$source")
    for side in linux windows; do
        cp "$source" "$work/$side/$map"
        chmod u+w "$work/$side/$map"
    done
    edge=${edges[$((index % 4))]}
    compare "$map.summary" "$map" summary --json
    compare "$map.crop" "$map" crop --edge "$edge" --tiles $((index % 3 + 1)) --json
    compare "$map.crop-again" "$map" crop --edge "${edges[$(((index + 1) % 4))]}" --tiles 1 --json
    compare "$map.summary-after" "$map" summary --json
    compare "$map.undo" "$map" undo --json
    compare "$map.undo-again" "$map" undo --json
    cmp -s "$work/windows/$map" "$source" || fail "$map: two undos did not give the map back"
    compare "$map.undo-none" "$map" undo
    index=$((index + 1))
done

echo "== windows: scenario-crop.exe on the expected-file cases of tests/cli/cases"
# The driver of the cases that the ordinary tests run on the Linux program, given this one.
run_logged "$build/cli_case_tests.log" "$linux_build/tests/cli/cli_case_tests" "$wine" \
    "$windows_crop" || fail "the expected-file cases failed (log: $build/cli_case_tests.log)"

echo "== windows: a Cyrillic map and picture name, the scenario as its own output, a locked" \
    "scenario, a read-only scenario"
# "Карта" (map): the name reaches the program as UTF-16 and the core as UTF-8.
cyrillic=$'\xd0\x9a\xd0\xb0\xd1\x80\xd1\x82\xd0\xb0.CivBeyondSwordWBSave'
cyrillic_png=$'\xd0\x9a\xd0\xb0\xd1\x80\xd1\x82\xd0\xb0.png'
cp samples/Maps/Russian_5x4.CivBeyondSwordWBSave "$work/linux/$cyrillic"
cp samples/Maps/Russian_5x4.CivBeyondSwordWBSave "$work/windows/$cyrillic"
compare cyrillic.crop "$cyrillic" crop --edge left --tiles 1 --json
compare cyrillic.summary "$cyrillic" summary --json
compare cyrillic.preview "$cyrillic" preview --edge top --tiles 1 --png "$cyrillic_png"
cmp -s "$work/linux/$cyrillic_png" "$work/windows/$cyrillic_png" ||
    fail "cyrillic.preview: the picture is missing or differs from the Linux build's"
compare cyrillic.undo "$cyrillic" undo
cmp -s "$work/windows/$cyrillic" samples/Maps/Russian_5x4.CivBeyondSwordWBSave ||
    fail "cyrillic.undo: the map is not back as it was"

# Whether a side's folder (the Windows one by default) holds a work file of the program.
work_file_left() {
    compgen -G "$work/${1:-windows}/~scenario-crop-*" >/dev/null
}

# Runs the Windows program on a command line whose output is the scenario map under another
# name: it must refuse it, naming that output, and leave the scenario and no work file.
expect_output_refused() {
    local name=$1 map=$2 output=$3
    shift 3
    local before
    before=$(sha256sum <"$work/windows/$map")
    run_in windows "$name" "$@" "$map"
    [ "$(cat "$work/windows.$name.status")" = 1 ] || fail "$name: the output was not refused"
    grep -qF "scenario-crop: $output: The output file is the scenario itself." \
        "$work/windows.$name.err" || fail "$name: unexpected message: $(cat "$work/windows.$name.err")"
    [ "$(sha256sum <"$work/windows/$map")" = "$before" ] || fail "$name: the scenario changed"
    ! work_file_left || fail "$name: a work file was left"
}

duel=Duel_12x12.CivBeyondSwordWBSave
cp samples/Maps/$duel "$work/windows/$duel"
upper=$(tr '[:lower:]' '[:upper:]' <<<"$duel")
expect_output_refused output-case "$duel" "$upper" crop --edge left --tiles 1 --output "$upper"
expect_output_refused png-case "$duel" "$upper" preview --png "$upper"
# The short 8.3 name, as Windows makes it for this file: "dir /x" shows it before the long one.
short=$(cd "$work/windows" && "$wine" cmd /c dir /x "$duel" </dev/null 2>/dev/null | tr -d '\r' |
    awk -v name="$duel" '$NF == name { print $(NF - 1) }')
if [ -n "$short" ] && [ "$short" != "$duel" ]; then
    expect_output_refused output-short "$duel" "$short" crop --edge left --tiles 1 --output "$short"
    expect_output_refused png-short "$duel" "$short" preview --png "$short"
else
    fail "no short name for $duel: '$short'"
fi

# Runs the Windows crop on a scenario that it must refuse with "File access denied", leaving the
# scenario and no work file behind.
expect_refused() {
    local name=$1 map=$2
    local before
    before=$(sha256sum <"$work/windows/$map")
    run_in windows "$name" crop --edge left --tiles 1 "$map"
    [ "$(cat "$work/windows.$name.status")" = 1 ] || fail "$name: the crop did not fail"
    grep -q 'File access denied' "$work/windows.$name.err" ||
        fail "$name: unexpected message: $(cat "$work/windows.$name.err")"
    [ "$(sha256sum <"$work/windows/$map")" = "$before" ] || fail "$name: the scenario changed"
    ! work_file_left || fail "$name: a work file was left"
}

locked=Locked.CivBeyondSwordWBSave
cp samples/Maps/Duel_12x12.CivBeyondSwordWBSave "$work/windows/$locked"
mkfifo "$work/release"
(cd "$work/windows" && exec "$wine" "$PWD/../../tests/windows/hold-open.exe" "$locked") \
    <"$work/release" >"$work/held" 2>&1 &
holder=$!
exec 9>"$work/release"
for _ in $(seq 100); do
    grep -q held "$work/held" 2>/dev/null && break
    sleep 0.2
done
if grep -q held "$work/held"; then
    expect_refused locked "$locked"
else
    fail "the helper could not hold the scenario open: $(cat "$work/held")"
fi
exec 9>&-
wait "$holder" || fail "the helper failed"

readonly_map=ReadOnly.CivBeyondSwordWBSave
cp samples/Maps/Small_20x12.CivBeyondSwordWBSave "$work/windows/$readonly_map"
# Wine shows a file without write permission bits as a read-only file.
chmod a-w "$work/windows/$readonly_map"
expect_refused read-only "$readonly_map"

for side in linux windows; do
    ! work_file_left "$side" || fail "a work file was left in the $side folder"
    ! compgen -G "$work/$side/*.~crop-*" >/dev/null ||
        fail "a backup, pending or not, was left in the $side folder after the undos and the refused crops"
done

echo "windows: the Wine part took $((SECONDS - start)) s"
if [ "$failures" -ne 0 ]; then
    echo "windows: $failures failures (outputs in $work)"
    exit 1
fi
echo "== windows: all passed"
