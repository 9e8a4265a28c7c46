#!/usr/bin/env bash
# Configures and builds one CMake preset of CMakePresets.json (default: ci, the build CI
# tests) into that preset's build directory.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-ci}
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
