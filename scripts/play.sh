#!/usr/bin/env bash
# Installs what is missing, builds Orchard and starts the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh release
exec build-release/orchard "$@"
