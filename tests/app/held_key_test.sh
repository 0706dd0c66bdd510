#!/bin/sh
# Holds keys down on the real program under a virtual X server that repeats held keys, as a user
# does: a held digit in the tile count's edit repeats (so the server repeats held keys, and the
# program lets the repeats reach an edit), a held Space on the crop button crops once, and a held
# Enter on the undo button undoes once.
# Usage: held_key_test.sh path/to/ScenarioCropper SCENARIO
set -u

program=$1
scenario=$2
map_name=$(basename "$scenario")
. "$(dirname "$0")/virtual_x.sh"

place_program_with_map "$program" "$scenario"

width_of() {
    sed -n 's/^\tgrid width=\([0-9]*\)\r\{0,1\}$/\1/p' "$1"
}

backups() {
    ls -A "$scratch/Maps" | grep -vxF "$map_name" | wc -l
}

# Holds key $1 down for 1.6 seconds, then waits until the program has taken every repeat.
hold() {
    xdotool keydown "$1"
    sleep 1.6
    xdotool keyup "$1"
    sleep 1.5
}

# Waits up to ten seconds until the map is no longer $1 plots wide.
wait_for_change() {
    for _ in $(seq 100); do
        [ "$(width_of "$map")" != "$1" ] && return 0
        sleep 0.1
    done
    return 1
}

# A repeat every 30 ms after half a second, as desktops set it.
start_x_server 1024x768x24 -ardelay 500 -arinterval 30
QT_QPA_PLATFORM=xcb "$scratch/ScenarioCropper" &
program_pid=$!

window=$(wait_for_window "$caption") || fail "no window captioned '$caption'"
original=$(width_of "$map")

# The tile count's edit (97,30, 164 x 21), emptied, then a held 1: repeated, it is a count far
# beyond the map, which the crop button refuses with a message box captioned with the program's
# title. Shift+Tab from the edit reaches the crop button while there is no crop to undo.
xdotool mousemove --window "$window" 180 40 click --repeat 3 1
xdotool key --clearmodifiers ctrl+a BackSpace
hold 1
xdotool key shift+Tab space
wait_for_window Scenariocropper >/dev/null ||
    fail "no refusal of a repeated 1: the server repeats no held key, or the edit took no repeat"
[ "$(width_of "$map")" = "$original" ] || fail "a crop by 1 tile: the held 1 did not repeat"
xdotool key Return
sleep 0.5

# The count set to 1, and Space held on the crop button.
xdotool mousemove --window "$window" 180 40 click --repeat 3 1
xdotool key --clearmodifiers ctrl+a BackSpace
xdotool type --delay 50 1
xdotool key shift+Tab
hold space
wait_for_change "$original" || fail "the held Space did not crop the map"
[ "$(width_of "$map")" = $((original - 1)) ] ||
    fail "the map is $(width_of "$map") plots wide, not $((original - 1)): cropped more than once"
[ "$(backups)" = 1 ] || fail "$(backups) backups beside the map, not one"
after_one=$(cat "$map" | cksum)

# The focus is back in the edit; a click on the crop button (97,60, 164 x 25) crops again, and
# Shift+Tab from the edit reaches the undo button.
xdotool mousemove --window "$window" 179 72 click 1
wait_for_change $((original - 1)) || fail "the click did not crop the map"
xdotool mousemove --window "$window" 180 40 click 1
xdotool key shift+Tab
hold Return
[ "$(cat "$map" | cksum)" = "$after_one" ] ||
    fail "the held Enter did not undo exactly one crop: the map is $(width_of "$map") plots wide"

exit_by_button "$window"
echo "PASS"
