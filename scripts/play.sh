#!/usr/bin/env bash
# Installs what is missing, builds Orchard and starts the game.
# With --web: builds the browser version and serves it on 127.0.0.1 (the address is printed).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
if [ "${1:-}" = "--web" ]; then
  scripts/build-web.sh
  exec node web/serve.mjs build-web/dist "${2:-8080}"
fi
scripts/build.sh release
exec build-release/orchard "$@"
