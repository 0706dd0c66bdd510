#!/usr/bin/env bash
# Formats the project's C++ sources with clang-format, or with --check only reports the files that
# differ from their formatted form. Only C++ files are given to the formatter: it would break
# CMake files and scripts.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=(-i)
if [ "${1:-}" = "--check" ]; then
    mode=(--dry-run --Werror)
fi
find src tests bench tools fuzz \( -name '*.cpp' -o -name '*.hpp' \) -print0 |
    xargs -0 clang-format "${mode[@]}"
