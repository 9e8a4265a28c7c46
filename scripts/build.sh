#!/usr/bin/env bash
# Configures and builds Orchard into build/ (or $ORCHARD_BUILD_DIR) with the given preset type.
set -euo pipefail
cd "$(dirname "$0")/.."
type=${1:-RelWithDebInfo}
dir=${ORCHARD_BUILD_DIR:-build}
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" -DORCHARD_WERROR="$werror" >/dev/null
cmake --build "$dir" --parallel
