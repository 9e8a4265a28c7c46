#!/bin/sh
# The browser build with the web preset's settings, into BUILD_DIR rather than the source
# tree's build-web/ (a test writes only into its build folder); prints the download budget.
# Usage: web-build.sh SOURCE_DIR BUILD_DIR
set -eu
cd "$1"
build=$2
cmake --preset web -B "$build" >"$build.configure.log" 2>&1 || { tail -20 "$build.configure.log"; exit 1; }
cmake --build "$build" --parallel >"$build.build.log" 2>&1 || { tail -40 "$build.build.log"; exit 1; }
cat "$build/dist/budget.txt"
