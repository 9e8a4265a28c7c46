#!/usr/bin/env bash
# Installs what is missing, builds Orchard and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh ci
ctest --preset ci --parallel "$(nproc)"
