#!/usr/bin/env bash
# Builds the browser version into build-web/dist/ (cmake --preset web): orchard.wasm, the
# page and everything it loads. The build's output goes to build-web/build.log; the one
# line printed is the download budget.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/quietly.sh
quietly build-web/configure.log cmake --preset web
quietly build-web/build.log cmake --build --preset web --parallel
cat build-web/dist/budget.txt
