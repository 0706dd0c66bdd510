#!/bin/sh
# Starts the real program on a virtual X server, checks its window and leaves it with the exit
# button. Usage: smoke_test.sh path/to/ScenarioCropper
set -u

program=$1
. "$(dirname "$0")/virtual_x.sh"

start_x_server 1024x768x24
QT_QPA_PLATFORM=xcb "$program" &
program_pid=$!

window=$(wait_for_window "$caption") || fail "no window captioned '$caption'"

info=$(xwininfo -id "$window")
width=$(echo "$info" | sed -n 's/^ *Width: //p')
height=$(echo "$info" | sed -n 's/^ *Height: //p')
left=$(echo "$info" | sed -n 's/^ *Absolute upper-left X: *//p')
top=$(echo "$info" | sed -n 's/^ *Absolute upper-left Y: *//p')
[ "$width" = 651 ] && [ "$height" = 494 ] || fail "client area ${width}x${height}, not 651x494"
# Centred on the 1024 x 768 screen, give or take the rounding of the halves.
[ $((left - 186)) -ge 0 ] && [ $((left - 186)) -le 1 ] && [ "$top" = 137 ] ||
    fail "window at $left,$top, not centred near 186,137"

exit_by_button "$window"
echo "PASS"
