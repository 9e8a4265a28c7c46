#!/usr/bin/env bash
# Installs what is missing, builds Orchard and starts the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh Release
exec "${ORCHARD_BUILD_DIR:-build}/orchard" "$@"
