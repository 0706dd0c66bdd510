#!/bin/sh
# Starts the real program on a virtual X server, checks its window and leaves it with the exit
# button. Usage: smoke_test.sh path/to/ScenarioCropper
set -u

program=$1
skip=77
caption='Утилита для обрезки сценариев для Civilization 4 BTS'

for tool in Xvfb xdotool xwininfo; do
    command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool is missing"; exit $skip; }
done

fail() {
    echo "FAIL: $*"
    exit 1
}

# The server picks a free display itself and writes its number once it takes connections.
display_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$display_file" 2>/dev/null &
server=$!
program_pid=
cleanup() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
    kill "$server" 2>/dev/null
    rm -f "$display_file"
}
trap cleanup EXIT

for _ in $(seq 100); do
    [ -s "$display_file" ] && break
    sleep 0.1
done
[ -s "$display_file" ] || fail "Xvfb did not start"
DISPLAY=":$(cat "$display_file")"
export DISPLAY

QT_QPA_PLATFORM=xcb "$program" &
program_pid=$!

window=
for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --name "^${caption}\$" 2>/dev/null | head -n 1)
    [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || fail "no window captioned '$caption'"

info=$(xwininfo -id "$window")
width=$(echo "$info" | sed -n 's/^ *Width: //p')
height=$(echo "$info" | sed -n 's/^ *Height: //p')
left=$(echo "$info" | sed -n 's/^ *Absolute upper-left X: *//p')
top=$(echo "$info" | sed -n 's/^ *Absolute upper-left Y: *//p')
[ "$width" = 651 ] && [ "$height" = 494 ] || fail "client area ${width}x${height}, not 651x494"
# Centred on the 1024 x 768 screen, give or take the rounding of the halves.
[ $((left - 186)) -ge 0 ] && [ $((left - 186)) -le 1 ] && [ "$top" = 137 ] ||
    fail "window at $left,$top, not centred near 186,137"

# The middle of the exit button: 318,460 with a size of 321 x 25.
xdotool mousemove --window "$window" 478 472 click 1

for _ in $(seq 50); do
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$program_pid" 2>/dev/null && fail "the exit button did not end the program"
wait "$program_pid"
status=$?
program_pid=
[ "$status" = 0 ] || fail "exit code $status"
echo "PASS"
