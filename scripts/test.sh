#!/usr/bin/env bash
# Installs what is missing, builds Orchard and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh RelWithDebInfo
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
ctest --test-dir "${ORCHARD_BUILD_DIR:-build}" --output-on-failure --parallel "$(nproc)"
