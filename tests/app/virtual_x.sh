# Shared by the tests that start the real program on a virtual X server; sourced, not run. It
# skips the test when a tool is missing, and gives: fail, a scratch folder ($scratch) removed at
# exit with the server and the program ($program_pid), the server, waiting for a window, and
# leaving the program with its exit button.

skip=77
caption='Утилита для обрезки сценариев для Civilization 4 BTS'

for tool in Xvfb xdotool xwininfo; do
    command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool is missing"; exit $skip; }
done

fail() {
    echo "FAIL: $*"
    exit 1
}

scratch=$(mktemp -d)
server=
program_pid=
# The server is waited for: a server still ending could remove the socket of the next test's
# server, which may already have taken the same display.
cleanup() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
    if [ -n "$server" ]; then
        kill "$server" 2>/dev/null
        wait "$server" 2>/dev/null
    fi
    rm -rf "$scratch"
}
trap cleanup EXIT

# The program looks for its maps beside itself: gives a copy of the program $1 in the scratch
# folder a Maps folder holding a copy of the scenario $2, and sets $map to that copy's path.
place_program_with_map() {
    cp "$1" "$scratch/ScenarioCropper"
    mkdir "$scratch/Maps"
    cp "$2" "$scratch/Maps/"
    map="$scratch/Maps/$(basename "$2")"
}

# Starts a server with a screen of $1 (WIDTHxHEIGHTxDEPTH), and the server options that follow,
# and exports its DISPLAY. The server picks a free display itself and writes its number once it
# takes connections.
start_x_server() {
    screen=$1
    shift
    Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp "$@" 3>"$scratch/display" 2>/dev/null &
    server=$!
    for _ in $(seq 100); do
        [ -s "$scratch/display" ] && break
        sleep 0.1
    done
    [ -s "$scratch/display" ] || fail "Xvfb did not start"
    DISPLAY=":$(cat "$scratch/display")"
    export DISPLAY
}

# Prints the id of the visible window whose name is $1, waiting up to thirty seconds for it: a
# sanitizer build on a busy machine may take that long to show it.
wait_for_window() {
    for _ in $(seq 300); do
        found=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)
        [ -n "$found" ] && { echo "$found"; return 0; }
        sleep 0.1
    done
    return 1
}

# Clicks the exit button of the main window $1 (318,460 with a size of 321 x 25) and checks that
# the program ends with exit code 0.
exit_by_button() {
    xdotool mousemove --window "$1" 478 472 click 1
    for _ in $(seq 50); do
        kill -0 "$program_pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$program_pid" 2>/dev/null && fail "the exit button did not end the program"
    wait "$program_pid"
    status=$?
    program_pid=
    [ "$status" = 0 ] || fail "exit code $status"
}
