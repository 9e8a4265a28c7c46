#!/usr/bin/env bash
# Builds Orchard for release without its tests and benchmarks, and makes the Debian
# package: build-package/orchard_<version>_<arch>.deb (or in $ORCHARD_PACKAGE_DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh package
dir=${ORCHARD_PACKAGE_DIR:-build-package}
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORCHARD_TESTS=OFF -DORCHARD_BENCH=OFF >/dev/null
cmake --build "$dir" --parallel
cpack -G DEB --config "$dir/CPackConfig.cmake" -B "$dir"
