#!/usr/bin/env bash
# Builds the browser version into build-web/dist/ (cmake --preset web): orchard.wasm, the
# page and everything it loads. The last line is the download budget.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset web >/dev/null
cmake --build --preset web --parallel
cat build-web/dist/budget.txt
