#!/bin/sh
# Starts the real program on a virtual X server with one map, types a tile count, opens the
# preview, checks that it shows the map, saves a screen shot of both windows and leaves with the
# exit button. Usage: preview_test.sh path/to/ScenarioCropper path/to/screen_shot SCENARIO SHOT.png
set -u

program=$1
screen_shot=$2
scenario=$3
shot=$4
map_name=$(basename "$scenario")
. "$(dirname "$0")/virtual_x.sh"

place_program_with_map "$program" "$scenario"

start_x_server 2048x1000x24
QT_QPA_PLATFORM=xcb "$scratch/ScenarioCropper" &
program_pid=$!

window=$(wait_for_window "$caption") || fail "no window captioned '$caption'"

# The tile count edit (97,30, 164 x 21): its text replaced by 8.
xdotool mousemove --window "$window" 180 40 click --repeat 3 1
xdotool key --clearmodifiers ctrl+a BackSpace
xdotool type --delay 50 8
# The preview button (541,105, 100 x 23).
xdotool mousemove --window "$window" 591 116 click 1

preview=$(wait_for_window "$map_name") || fail "no preview window titled '$map_name'"
width=$(xwininfo -id "$preview" | sed -n 's/^ *Width: //p')
[ "$width" -gt 100 ] || fail "preview only $width pixels wide"
sleep 0.5

# The box around both windows.
edges() {
    xwininfo -id "$1" | sed -n 's/^ *Absolute upper-left X: *//p; s/^ *Absolute upper-left Y: *//p;
        s/^ *Width: //p; s/^ *Height: //p' | tr '\n' ' '
}
set -- $(edges "$window") $(edges "$preview")
left=$(( $1 < $5 ? $1 : $5 ))
top=$(( $2 < $6 ? $2 : $6 ))
right=$(( $1 + $3 > $5 + $7 ? $1 + $3 : $5 + $7 ))
bottom=$(( $2 + $4 > $6 + $8 ? $2 + $4 : $6 + $8 ))
[ $(( $5 >= $1 + $3 || $5 + $7 <= $1 )) = 1 ] || fail "the preview covers the main window"
"$screen_shot" "$shot" $left $top $((right - left)) $((bottom - top)) || fail "no screen shot"
[ "$(head -c 4 "$shot" | tail -c 3)" = PNG ] || fail "the screen shot is no PNG file"

exit_by_button "$window"
echo "PASS: $shot"
