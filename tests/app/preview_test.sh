#!/bin/sh
# Starts the real program on a virtual X server with one map, types a tile count, opens the
# preview, checks that it shows the map, saves a screen shot of both windows and leaves with the
# exit button. Usage: preview_test.sh path/to/ScenarioCropper path/to/screen_shot SCENARIO SHOT.png
set -u

program=$1
screen_shot=$2
scenario=$3
shot=$4
skip=77
caption='Утилита для обрезки сценариев для Civilization 4 BTS'
map_name=$(basename "$scenario")

for tool in Xvfb xdotool xwininfo; do
    command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool is missing"; exit $skip; }
done

fail() {
    echo "FAIL: $*"
    exit 1
}

# The program looks for its maps beside itself: a copy of it gets a Maps folder of one map.
folder=$(mktemp -d)
display_file=$folder/display
cp "$program" "$folder/ScenarioCropper"
mkdir "$folder/Maps"
cp "$scenario" "$folder/Maps/"

Xvfb -displayfd 3 -screen 0 2048x1000x24 -nolisten tcp 3>"$display_file" 2>/dev/null &
server=$!
program_pid=
cleanup() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
    kill "$server" 2>/dev/null
    rm -rf "$folder"
}
trap cleanup EXIT

for _ in $(seq 100); do
    [ -s "$display_file" ] && break
    sleep 0.1
done
[ -s "$display_file" ] || fail "Xvfb did not start"
DISPLAY=":$(cat "$display_file")"
export DISPLAY

QT_QPA_PLATFORM=xcb "$folder/ScenarioCropper" &
program_pid=$!

# Prints the id of the visible window whose name is $1, waiting up to ten seconds for it.
wait_for_window() {
    for _ in $(seq 100); do
        found=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)
        [ -n "$found" ] && { echo "$found"; return 0; }
        sleep 0.1
    done
    return 1
}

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
echo "PASS: $shot"
