#!/usr/bin/env bash
# Installs what playing needs when it is missing, builds the game and starts it:
#   scripts/play.sh [OPTION...]    the desktop game: a release build of the game alone in
#                                  build-game/, started with the options given (orchard --help)
#   scripts/play.sh --web [PORT]   the browser version, served on 127.0.0.1:PORT (8080 unless
#                                  told; when that port is busy, the next free one)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/quietly.sh
if [ "${1:-}" = "--web" ]; then
  scripts/install-deps.sh web
  scripts/build-web.sh
  exec node web/serve.mjs build-web/dist "${2:-8080}"
fi
scripts/install-deps.sh play
echo "play: building the game into build-game/ (a first build takes a few minutes)"
start=$SECONDS
quietly build-game/configure.log cmake --preset game
quietly build-game/build.log cmake --build --preset game
echo "play: built in $((SECONDS - start)) s; starting build-game/orchard $*"
exec build-game/orchard "$@"
