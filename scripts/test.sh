#!/usr/bin/env bash
# Installs what is missing, builds Orchard and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/check-format.sh
scripts/build.sh ci
ctest --preset ci --parallel "$(nproc)"
# The sanitize stage: a clang build with -Werror, the whole suite again under AddressSanitizer
# and UndefinedBehaviorSanitizer (the first report fails it; the soak included), then each
# fuzz target for a minute.
scripts/build.sh sanitize
ctest --preset sanitize --parallel "$(nproc)"
scripts/fuzz.sh 60
