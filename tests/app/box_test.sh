#!/bin/sh
# Starts the real program on a virtual X server of a common screen size with a generated world
# map, opens the preview, drags a box on the map with the mouse, saves a screen shot of both
# windows, crops to the box with the preview's button and checks the scenario's new size.
# Usage: box_test.sh path/to/ScenarioCropper path/to/screen_shot path/to/scenario-gen SHOT.png
set -u

program=$1
screen_shot=$2
scenario_gen=$3
shot=$4
map_name=World_124x68.CivBeyondSwordWBSave
. "$(dirname "$0")/virtual_x.sh"

cp "$program" "$scratch/ScenarioCropper"
mkdir "$scratch/Maps"
map="$scratch/Maps/$map_name"
"$scenario_gen" --width 124 --height 68 --players 12 --seed 3 "$map" >/dev/null ||
    fail "no map generated"

# The value of a map header line, "grid width" or "grid height", of the scenario.
header_value() {
    sed -n "s/^[[:space:]]*$1=\([0-9]*\).*/\1/p" "$map" | head -n 1
}

start_x_server 1920x1080x24
QT_QPA_PLATFORM=xcb "$scratch/ScenarioCropper" &
program_pid=$!

window=$(wait_for_window "$caption") || fail "no window captioned '$caption'"
# The preview button (541,105, 100 x 23).
xdotool mousemove --window "$window" 591 116 click 1
preview=$(wait_for_window "$map_name") || fail "no preview window titled '$map_name'"
# The window takes its size once the map is read and drawn on the preview's own thread, which
# takes a while in a sanitizer build.
for _ in $(seq 100); do
    width=$(xwininfo -id "$preview" | sed -n 's/^ *Width: //p')
    [ "$width" -gt 1000 ] && break
    sleep 0.1
done
sleep 0.2
width=$(xwininfo -id "$preview" | sed -n 's/^ *Width: //p')
height=$(xwininfo -id "$preview" | sed -n 's/^ *Height: //p')
[ "$width" -gt 1000 ] || fail "the preview of a 124 x 68 map is only $width pixels wide"

# A drag from a third of the way across and a fifth down to two thirds across and halfway down:
# the picture fills the window's width above the numbers and the report.
xdotool mousemove --window "$preview" $((width / 3)) $((height / 5)) mousedown 1
for step in 1 2 3 4 5 6 7 8; do
    xdotool mousemove --window "$preview" $((width / 3 + width * step / 24)) \
        $((height / 5 + height * 3 * step / 80))
    sleep 0.05
done
xdotool mouseup 1
sleep 0.5
[ "$(header_value 'grid width')" = 124 ] || fail "the drag changed the scenario"

edges() {
    xwininfo -id "$1" | sed -n 's/^ *Absolute upper-left X: *//p; s/^ *Absolute upper-left Y: *//p;
        s/^ *Width: //p; s/^ *Height: //p' | tr '\n' ' '
}
set -- $(edges "$window") $(edges "$preview")
[ $(( $5 >= $1 + $3 || $5 + $7 <= $1 )) = 1 ] || fail "the preview covers the main window"
left=$(( $1 < $5 ? $1 : $5 ))
top=$(( $2 < $6 ? $2 : $6 ))
right=$(( $1 + $3 > $5 + $7 ? $1 + $3 : $5 + $7 ))
bottom=$(( $2 + $4 > $6 + $8 ? $2 + $4 : $6 + $8 ))
"$screen_shot" "$shot" $left $top $((right - left)) $((bottom - top)) || fail "no screen shot"

# The keyboard reaches the four counts, then the button "Обрезать по рамке"; Enter presses it.
xdotool key --clearmodifiers Tab Tab Tab Tab Return
for _ in $(seq 50); do
    [ "$(header_value 'grid width')" != 124 ] && break
    sleep 0.1
done
new_width=$(header_value 'grid width')
new_height=$(header_value 'grid height')
[ "$new_width" -lt 124 ] && [ "$new_width" -gt 0 ] && [ "$new_height" -lt 68 ] &&
    [ "$new_height" -gt 0 ] || fail "cropped to $new_width x $new_height"

exit_by_button "$window"
echo "PASS: ${new_width} x ${new_height}, $shot"
