#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing the cropper need. Only
# packages that are missing are installed, so a second run changes nothing and needs no network.
# Debian has no Qt for Windows: the Windows build makes one from Debian's Qt source the first
# time it runs on a machine (scripts/build-windows-qt.sh: about an hour on two cores, 2.5 GB of
# disk while it builds), and keeps it.
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev libgl-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth xdotool x11-utils fonts-wine
    clang-format
    clang-14 libclang-rt-14-dev
    g++-mingw-w64-x86-64-posix googletest wine64
    dpkg-dev patch perl xz-utils zip unzip
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done

if [ "${#missing[@]}" -eq 0 ]; then
    echo "install-deps: every package is installed already"
    exit 0
fi

as_root=()
if [ "$(id -u)" -ne 0 ]; then
    as_root=(sudo)
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update
"${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
