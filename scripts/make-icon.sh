#!/usr/bin/env bash
# Makes the Windows icon file of the program, src/app/ScenarioCropper.ico, from its picture
# src/app/ScenarioCropper.xpm: one 32 x 32 image in 16 colours (4 bits a pixel, the picture's
# colours as its palette) with its transparency mask. The build puts the icon into
# ScenarioCropper.exe. Run it after changing the picture; with --check it only says whether the
# icon file is the one the picture makes.
# Usage: bash scripts/make-icon.sh [--check | OUTPUT]
set -euo pipefail
cd "$(dirname "$0")/.."

picture=src/app/ScenarioCropper.xpm
icon=src/app/ScenarioCropper.ico
check=false
output=$icon
case "${1:-}" in
    --check) check=true ;;
    "") ;;
    *) output=$1 ;;
esac

# The picture's header, colours and rows, as the bytes of the icon file in hexadecimal, two
# digits a byte, little-endian fields.
icon_bytes() {
    grep '^"' "$picture" | sed 's/^"\(.*\)",*$/\1/' | awk '
        # awk runs its END after an exit: the failure is kept so that it writes nothing then.
        function fail(message) {
            print "make-icon: " message > "/dev/stderr"
            failed = 1
            exit 1
        }
        function byte(v) { printf "%02x", v % 256 }
        function word(v) { byte(v); byte(int(v / 256)) }
        function dword(v) { word(v % 65536); word(int(v / 65536)) }
        NR == 1 {
            split($0, header, " ")
            width = header[1]; height = header[2]; colours = header[3]
            if (width != 32 || height != 32 || header[4] != 1) {
                fail("the picture must be 32 x 32, one character a pixel")
            }
            next
        }
        NR <= 1 + colours {
            key = substr($0, 1, 1)
            value = substr($0, 5)
            if (value == "None") { transparent = key; next }
            if (length(value) != 7 || value !~ /^#[0-9A-Fa-f]+$/) {
                fail("colour " value " is not #RRGGBB")
            }
            index_of[key] = used
            rgb[used++] = toupper(substr(value, 2))
            next
        }
        { rows[row++] = $0 }
        END {
            if (failed) exit 1
            if (used > 16 || row != 32) fail("the picture needs 32 rows and at most 16 colours")
            hex = "0123456789ABCDEF"
            # The directory of one image: 32 x 32, 16 colours, 1 plane, 4 bits a pixel.
            word(0); word(1); word(1)
            byte(32); byte(32); byte(16); byte(0); word(1); word(4)
            dword(40 + 64 + 512 + 128); dword(22)
            # The bitmap header: twice the height, for the colours and the mask below them.
            dword(40); dword(32); dword(64); word(1); word(4); dword(0); dword(512 + 128)
            dword(0); dword(0); dword(16); dword(0)
            for (c = 0; c < 16; ++c) {
                value = (c < used) ? rgb[c] : "000000"
                for (part = 5; part >= 1; part -= 2) {
                    printf "%s", tolower(substr(value, part, 2))
                }
                byte(0)
            }
            # Rows bottom up: the colour indexes, two pixels a byte, then the mask, one bit a
            # pixel, 1 where the picture is transparent.
            for (y = 31; y >= 0; --y) {
                for (x = 1; x <= 32; x += 2) {
                    byte(16 * pixel(rows[y], x) + pixel(rows[y], x + 1))
                }
            }
            for (y = 31; y >= 0; --y) {
                for (x = 1; x <= 32; x += 8) {
                    bits = 0
                    for (b = 0; b < 8; ++b) {
                        bits = bits * 2 + (substr(rows[y], x + b, 1) == transparent)
                    }
                    byte(bits)
                }
            }
        }
        function pixel(line, x,    key) {
            key = substr(line, x, 1)
            if (key == transparent) return 0
            if (!(key in index_of)) fail("pixel \"" key "\" has no colour")
            return index_of[key]
        }'
}

# Writes bytes given in hexadecimal to the standard output.
from_hex() {
    sed 's/\(..\)/\\x\1/g' | while IFS= read -r escaped; do printf '%b' "$escaped"; done
}

hex=$(icon_bytes)
if $check; then
    if [ "$(od -An -v -tx1 "$icon" | tr -d ' \n')" = "$hex" ]; then
        echo "make-icon: $icon is the icon of $picture"
        exit 0
    fi
    echo "make-icon: $icon is not the icon of $picture; run bash scripts/make-icon.sh" >&2
    exit 1
fi
echo "$hex" | from_hex >"$output"
echo "make-icon: wrote $output"
