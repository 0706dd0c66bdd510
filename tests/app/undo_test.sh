#!/bin/sh
# Starts the real program on a virtual X server with one map, double-clicks the crop button with
# a tile count of 2, checks that the map was cropped once and kept one backup that the map list
# does not show, saves a screen shot of the window, clicks the undo button, checks that the map
# is back byte for byte with no backup left, and leaves with the exit button.
# Usage: undo_test.sh path/to/ScenarioCropper path/to/screen_shot SCENARIO SHOT.png
set -u

program=$1
screen_shot=$2
scenario=$3
shot=$4
map_name=$(basename "$scenario")
. "$(dirname "$0")/virtual_x.sh"

place_program_with_map "$program" "$scenario"

# The names in the map folder other than the map itself.
others() {
    ls -A "$scratch/Maps" | grep -vxF "$map_name"
}

# Waits up to ten seconds until the map is (1) or is not (0) the original scenario.
wait_until_original() {
    for _ in $(seq 100); do
        if cmp -s "$map" "$scenario"; then
            [ "$1" = 1 ] && return 0
        else
            [ "$1" = 0 ] && return 0
        fi
        sleep 0.1
    done
    return 1
}

# The width the scenario states.
width_of() {
    sed -n 's/^\tgrid width=\([0-9]*\)\r\{0,1\}$/\1/p' "$1"
}

start_x_server 1024x768x24
QT_QPA_PLATFORM=xcb "$scratch/ScenarioCropper" &
program_pid=$!

window=$(wait_for_window "$caption") || fail "no window captioned '$caption'"

# The tile count edit (97,30, 164 x 21): its text replaced by 2.
xdotool mousemove --window "$window" 180 40 click --repeat 3 1
xdotool key --clearmodifiers ctrl+a BackSpace
xdotool type --delay 50 2
# A double click on the crop button (97,60, 164 x 25).
xdotool mousemove --window "$window" 179 72 click --repeat 2 --delay 80 1
wait_until_original 0 || fail "the map was not cropped"
sleep 1
expected=$(($(width_of "$scenario") - 2))
[ "$(width_of "$map")" = "$expected" ] ||
    fail "the map is $(width_of "$map") plots wide, not $expected: cropped more than once?"
[ "$(others | wc -l)" = 1 ] || fail "not one backup beside the map: $(others)"
backup="$scratch/Maps/$(others)"
cmp -s "$backup" "$scenario" || fail "the backup is not the map as it was"
# The list of maps, refreshed (280,10, 361 x 25), still counts one map (280,80).
xdotool mousemove --window "$window" 460 22 click 1
sleep 0.5

left=$(xwininfo -id "$window" | sed -n 's/^ *Absolute upper-left X: *//p')
top=$(xwininfo -id "$window" | sed -n 's/^ *Absolute upper-left Y: *//p')
"$screen_shot" "$shot" "$left" "$top" 651 494 || fail "no screen shot"

# The undo button (97,88, 164 x 20).
xdotool mousemove --window "$window" 179 98 click 1
wait_until_original 1 || fail "the undo did not put the map back"
[ -z "$(others)" ] || fail "files left beside the map: $(others)"

exit_by_button "$window"
echo "PASS: $shot"
