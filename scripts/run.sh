#!/usr/bin/env bash
# Installs what is missing, builds the release and starts the window. The build puts the sample
# scenarios of samples/Maps into the Maps folder beside the program, where it looks for maps.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build/release -j2 --target ScenarioCropper

program=build/release/src/app/ScenarioCropper
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "run: no display; starting the window on a virtual X server (Ctrl+C ends it)"
    exec xvfb-run -a "$program"
fi
exec "$program"
