#!/usr/bin/env bash
# ScenarioCropper.exe under Wine on the X server of DISPLAY, driven as a user drives it with
# xdotool, in a folder of its own with two sample maps in its Maps folder:
#   - the second map is picked in the map list by its first letter, the top edge checked, 2
#     typed as the tile count and "Старт обрезки" clicked: the map must then be what the Linux
#     scenario-crop writes for that cut, byte for byte, with the map as it was kept as its one
#     backup, and the other map untouched; "Отменить обрезку" puts it back;
#   - the preview opened with its key (F3), a box dragged on the map and cropped to with the
#     preview's button: the map must be what the Linux scenario-crop writes for a box cut off all
#     four edges, some perhaps by 0 (the box is found among those of the new size); undone again;
#   - the exit button ends the program with exit code 0.
# Screen shots of the main window after the first crop and of both windows with the dragged box
# go to OUTPUT_DIR (window_crop.png, window_box.png).
# Usage: window_test.sh WINE ScenarioCropper.exe LINUX_SCENARIO_CROP SCREEN_SHOT OUTPUT_DIR
set -u

wine=$1
program=$2
linux_crop=$3
screen_shot=$4
output=$5
samples=$(cd "$(dirname "$0")/../../samples/Maps" && pwd)
caption='Утилита для обрезки сценариев для Civilization 4 BTS'
first_map=Duel_12x12.CivBeyondSwordWBSave
map_name=Small_20x12.CivBeyondSwordWBSave

for tool in xdotool xwininfo; do
    command -v "$tool" >/dev/null 2>&1 || { echo "FAIL: $tool is missing"; exit 1; }
done
[ -n "${DISPLAY:-}" ] || { echo "FAIL: no DISPLAY"; exit 1; }

scratch=$(mktemp -d)
program_pid=
cleanup() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    exit 1
}

cp "$program" "$scratch/ScenarioCropper.exe"
mkdir "$scratch/Maps" "$scratch/linux"
cp "$samples/$first_map" "$samples/$map_name" "$scratch/Maps/"
map=$scratch/Maps/$map_name
original=$samples/$map_name

# The names in the map folder other than the two maps.
others() {
    ls -A "$scratch/Maps" | grep -vxF -e "$map_name" -e "$first_map"
}

# Waits up to twenty seconds until the map is (1) or is not (0) the original scenario.
wait_until_original() {
    for _ in $(seq 200); do
        if cmp -s "$map" "$original"; then
            [ "$1" = 1 ] && return 0
        else
            [ "$1" = 0 ] && return 0
        fi
        sleep 0.1
    done
    return 1
}

# Prints the id of the visible window whose name is $1, waiting up to a minute for it: Wine
# takes a while to start a program the first time.
wait_for_window() {
    for _ in $(seq 600); do
        found=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)
        [ -n "$found" ] && { echo "$found"; return 0; }
        sleep 0.1
    done
    return 1
}

# The value of a map header line, "grid width" or "grid height", of a scenario.
header_value() {
    sed -n "s/^[[:space:]]*$2=\([0-9]*\).*/\1/p" "$1" | head -n 1
}

# Where a window is on the screen and its size: left top width height.
edges() {
    xwininfo -id "$1" | sed -n 's/^ *Absolute upper-left X: *//p; s/^ *Absolute upper-left Y: *//p;
        s/^ *Width: //p; s/^ *Height: //p' | tr '\n' ' '
}

# Clicks at x, y in the window's client area (with no window manager there is no frame).
click() {
    xdotool mousemove --window "$window" "$1" "$2" click 1
}

# What the Linux program writes for a cut of the original map: the arguments of its crop.
linux_cut() {
    rm -f "$scratch/linux/cut"
    "$linux_crop" crop "$@" --output "$scratch/linux/cut" "$original" >/dev/null
}

(cd "$scratch" && exec "$wine" ./ScenarioCropper.exe) </dev/null &
program_pid=$!
window=$(wait_for_window "$caption") || fail "no window captioned '$caption'"
sleep 1

# The map list (280,40, 361 x 21): opened, the second map found by its first letter, taken.
click 460 50
sleep 0.5
xdotool type --delay 100 s
xdotool key Return
sleep 0.5
# The top edge (40,20, 31 x 17), the tile count edit (97,30, 164 x 21) replaced by 2, and the
# crop button (97,60, 164 x 25).
click 48 28
xdotool mousemove --window "$window" 180 40 click --repeat 3 1
xdotool key --clearmodifiers ctrl+a BackSpace
xdotool type --delay 100 2
click 179 72
wait_until_original 0 || fail "the map was not cropped"
sleep 0.5
cmp -s "$samples/$first_map" "$scratch/Maps/$first_map" || fail "the first map changed"
linux_cut --edge top --tiles 2 || fail "the Linux program did not crop the map"
cmp -s "$map" "$scratch/linux/cut" || fail "the crop differs from the Linux program's"
[ "$(others | wc -l)" = 1 ] || fail "not one backup beside the map: $(others)"
cmp -s "$scratch/Maps/$(others)" "$original" || fail "the backup is not the map as it was"
set -- $(edges "$window")
"$screen_shot" "$output/window_crop.png" "$1" "$2" "$3" "$4" || fail "no screen shot"

# The undo button (97,88, 164 x 20).
click 179 98
wait_until_original 1 || fail "the undo did not put the map back"
[ -z "$(others)" ] || fail "files left beside the map: $(others)"

# The preview, by its key, with the main window focused by a click on the summary's heading.
click 60 116
xdotool key F3
preview=$(wait_for_window "$map_name") || fail "no preview window titled '$map_name'"
sleep 2
set -- $(edges "$preview")
width=$3
height=$4
# A drag from a third of the way across and a fifth down to two thirds across and halfway down,
# on the picture, which fills the window's width above the numbers and the report.
xdotool mousemove --window "$preview" $((width / 3)) $((height / 5)) mousedown 1
for step in 1 2 3 4 5 6 7 8; do
    xdotool mousemove --window "$preview" $((width / 3 + width * step / 24)) \
        $((height / 5 + height * 3 * step / 80))
    sleep 0.1
done
xdotool mouseup 1
sleep 1
cmp -s "$map" "$original" || fail "the drag changed the map"

set -- $(edges "$window") $(edges "$preview")
left=$(($1 < $5 ? $1 : $5))
top=$(($2 < $6 ? $2 : $6))
right=$(($1 + $3 > $5 + $7 ? $1 + $3 : $5 + $7))
bottom=$(($2 + $4 > $6 + $8 ? $2 + $4 : $6 + $8))
"$screen_shot" "$output/window_box.png" $left $top $((right - left)) $((bottom - top)) ||
    fail "no screen shot"

# The keyboard reaches the four counts, then the button "Обрезать по рамке"; Enter presses it.
xdotool key --clearmodifiers Tab Tab Tab Tab Return
wait_until_original 0 || fail "the map was not cropped to the box"
sleep 0.5
width_cut=$(($(header_value "$original" 'grid width') - $(header_value "$map" 'grid width')))
height_cut=$(($(header_value "$original" 'grid height') - $(header_value "$map" 'grid height')))
box=
for left_cut in $(seq 0 "$width_cut"); do
    for bottom_cut in $(seq 0 "$height_cut"); do
        linux_cut --left "$left_cut" --right $((width_cut - left_cut)) \
            --bottom "$bottom_cut" --top $((height_cut - bottom_cut)) || continue
        if cmp -s "$map" "$scratch/linux/cut"; then
            box="left $left_cut, right $((width_cut - left_cut)), bottom $bottom_cut, top"
            box="$box $((height_cut - bottom_cut))"
            break 2
        fi
    done
done
[ -n "$box" ] || fail "the box crop equals no Linux crop of a box of its size that cuts" \
    "every edge ($width_cut columns, $height_cut rows)"

click 179 98
wait_until_original 1 || fail "the undo of the box crop did not put the map back"
[ -z "$(others)" ] || fail "files left beside the map: $(others)"

# The exit button (318,460, 321 x 25).
click 478 472
for _ in $(seq 100); do
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$program_pid" 2>/dev/null && fail "the exit button did not end the program"
wait "$program_pid"
status=$?
program_pid=
[ "$status" = 0 ] || fail "exit code $status"
echo "PASS: a tile count and a box ($box) cropped and undone as on Linux;" \
    "$output/window_crop.png, $output/window_box.png"
