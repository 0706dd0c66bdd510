#!/usr/bin/env bash
# The cache of the Windows Qt that scripts/build-windows-qt.sh builds, with its fake build step
# (a few files in the given seconds) in a cache folder of the test's own:
#   - a first run builds and stamps the Qt, and leaves no work folder;
#   - a second run takes it as it is, in seconds, without building (its build would fail);
#   - a build that fails, one killed while it builds and a folder of the Qt's name without the
#     stamp (a copy cut short) are never taken for a Qt: the next run builds it again;
#   - two runs at once build it once.
# Usage: qt_cache_test.sh path/to/scripts/build-windows-qt.sh
set -u

script=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export XDG_CACHE_HOME=$scratch/cache

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# Runs the script with a fake build of $1 seconds ("fail": a build that fails); its output goes
# to $scratch/out and $scratch/err, its exit code to $status.
run() {
    status=0
    CROPPER_QT_FAKE_BUILD=$1 bash "$script" >"$scratch/out" 2>"$scratch/err" || status=$?
}

# Waits until a run builds: its work folder is there.
wait_for_work_folder() {
    for _ in $(seq 200); do
        [ -e "$prefix.work" ] && return
        sleep 0.05
    done
    fail "no run began to build"
}

prefix=$(CROPPER_QT_FAKE_BUILD=1 bash "$script" --print-prefix)
stamp=$prefix/.scenario-cropper-complete
case "$prefix" in
    "$XDG_CACHE_HOME"/scenario-cropper/qt-*) ;;
    *) fail "the Qt is not kept in the cache folder: $prefix" ;;
esac

# A first run builds it.
run 1
[ "$status" = 0 ] || fail "the first run failed: $(cat "$scratch/err")"
[ "$(tail -n 1 "$scratch/out")" = "$prefix" ] || fail "the first run printed $(cat "$scratch/out")"
[ -f "$stamp" ] && [ -f "$prefix/lib/cmake/Qt6/Qt6Config.cmake" ] || fail "no stamped Qt"
[ ! -e "$prefix.work" ] || fail "the work folder was left"

# A second run takes it without building: a build would fail.
started=$(date +%s%N)
run fail
elapsed_ms=$((($(date +%s%N) - started) / 1000000))
[ "$status" = 0 ] || fail "the second run did not reuse the Qt: $(cat "$scratch/err")"
[ "$(tail -n 1 "$scratch/out")" = "$prefix" ] || fail "the second run printed $(cat "$scratch/out")"
[ "$elapsed_ms" -lt 5000 ] || fail "the second run took $elapsed_ms ms"
grep -q "built before" "$scratch/err" || fail "the second run did not say it reused the Qt"

# A build that fails leaves no Qt, and the next run builds it.
rm -rf "$XDG_CACHE_HOME"
run fail
[ "$status" != 0 ] || fail "a failed build succeeded"
[ ! -e "$prefix" ] || fail "a failed build left a Qt folder"
run 0
[ "$status" = 0 ] && [ -f "$stamp" ] || fail "the run after a failed build did not build: $status"

# A run killed while it builds leaves nothing that a later run takes for a Qt.
rm -rf "$XDG_CACHE_HOME"
set -m # the run in a process group of its own, which the kill takes whole
CROPPER_QT_FAKE_BUILD=30 bash "$script" >/dev/null 2>&1 &
builder=$!
set +m
wait_for_work_folder
kill -KILL -- -"$builder"
wait "$builder" 2>/dev/null
[ ! -f "$stamp" ] || fail "a killed build left a stamped Qt"
run fail
[ "$status" != 0 ] || fail "a run after a killed build took an unfinished Qt"
run 0
[ "$status" = 0 ] && [ -f "$stamp" ] || fail "the run after a killed build did not build"

# A folder of the Qt's name without the stamp (a copy cut short, a build of an older script) is
# removed and built again.
rm -rf "$XDG_CACHE_HOME"
mkdir -p "$prefix/lib"
echo partial >"$prefix/lib/left-over"
run fail
[ "$status" != 0 ] || fail "a folder without the stamp was taken for a Qt"
run 0
[ "$status" = 0 ] && [ -f "$stamp" ] || fail "a folder without the stamp was not built again"
[ ! -e "$prefix/lib/left-over" ] || fail "the left-over of the unfinished folder stayed"

# Two runs at once: the second waits for the first and takes its Qt.
rm -rf "$XDG_CACHE_HOME"
CROPPER_QT_FAKE_BUILD=2 bash "$script" >"$scratch/first" 2>&1 &
first=$!
wait_for_work_folder
run fail
wait "$first" || fail "the first of two runs at once failed: $(cat "$scratch/first")"
[ "$status" = 0 ] || fail "the second of two runs at once built again: $(cat "$scratch/err")"

if [ "$failures" -ne 0 ]; then
    exit 1
fi
echo "PASS: the Windows Qt's cache"
