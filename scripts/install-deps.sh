#!/usr/bin/env bash
# Installs the Debian 12 packages that one use of Orchard needs, when missing:
#   scripts/install-deps.sh play          building and playing the desktop game
#   scripts/install-deps.sh web           building the browser version and serving it
#   scripts/install-deps.sh package       making the Debian package (scripts/package.sh)
#   scripts/install-deps.sh [test]        the whole test suite: both of the above and the tools
#                                         of the tests, and the browser tests' driver from npm
#   scripts/install-deps.sh --list SET    prints the set's packages, one a line; installs nothing
# apt's output goes to build-logs/apt.log; on the screen, one line a step (its end when it fails).
set -euo pipefail
cd "$(dirname "$0")/.."

play=(
  build-essential cmake ninja-build pkg-config nlohmann-json3-dev
  libsdl2-dev libfreetype-dev libharfbuzz-dev librsvg2-dev libcairo2-dev librsvg2-bin
  fonts-comfortaa fonts-dejavu-core
)
web=(
  cmake ninja-build nlohmann-json3-dev fonts-comfortaa librsvg2-bin
  clang-19 lld-19 llvm-19 libc++-19-dev-wasm32 libc++abi-19-dev-wasm32 libclang-rt-19-dev-wasm32 wasi-libc
  binaryen brotli python3-fonttools python3-brotli pngquant
)
# CPack reads the built binaries with file(1) to find the libraries the package depends on.
package=("${play[@]}" file)
test=(
  "${package[@]}" "${web[@]}"
  ccache clang-format clang libclang-rt-dev llvm xvfb xauth
  libgtest-dev libgmock-dev libbenchmark-dev
  desktop-file-utils appstream lintian
  chromium firefox-esr webkit2gtk-driver
)

list=0
if [ "${1:-}" = "--list" ]; then list=1; shift; fi
set_name=${1:-test}
case $set_name in
  play) packages=("${play[@]}") ;;
  web) packages=("${web[@]}") ;;
  package) packages=("${package[@]}") ;;
  test) packages=("${test[@]}") ;;
  *) echo "install-deps: no package set '$set_name' (play, web, package or test)" >&2; exit 2 ;;
esac
# Serving the page and driving the browser tests need Node.js: Debian's only where there is none.
if [ "$set_name" = web ] || [ "$set_name" = test ]; then
  command -v node >/dev/null || packages+=(nodejs)
fi
if [ "$set_name" = test ]; then
  command -v npm >/dev/null || packages+=(npm)
fi
if [ $list = 1 ]; then
  printf '%s\n' "${packages[@]}" | sort -u
  exit 0
fi

log=build-logs/apt.log
# Runs one apt-get step with its output in the log; shows the log's end when it fails.
apt_step() {
  echo "=== $sudo apt-get $*" >>"$log"
  if ! DEBIAN_FRONTEND=noninteractive $sudo apt-get "$@" >>"$log" 2>&1; then
    echo "install-deps: apt-get $1 failed; the end of $log:" >&2
    tail -20 "$log" >&2
    exit 1
  fi
}

mapfile -t wanted < <(printf '%s\n' "${packages[@]}" | sort -u)
missing=()
for p in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: the ${#wanted[@]} Debian packages for $set_name are installed"
else
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "install-deps: need root or sudo to install: ${missing[*]}" >&2; exit 1; }
    sudo="sudo"
  fi
  mkdir -p "$(dirname "$log")"
  : >"$log"
  echo "install-deps: installing for $set_name, with apt-get (its log: $log): ${missing[*]}"
  apt_step update
  apt_step install -y --no-install-recommends "${missing[@]}"
  echo "install-deps: done, $(grep -c '^Setting up ' "$log" || true) packages set up (those asked for and what they depend on)"
fi

# The pinned browser-test driver, exactly as the lockfile says, running none of its scripts.
if [ "$set_name" = test ]; then
  if [ ! -f web/node_modules/.package-lock.json ] || [ web/package-lock.json -nt web/node_modules/.package-lock.json ]; then
    echo "install-deps: installing the browser tests' driver from the npm registry (web/package-lock.json; npm's log: build-logs/npm.log)"
    source scripts/quietly.sh
    quietly build-logs/npm.log npm ci --prefix web --ignore-scripts --no-audit --no-fund
  fi
fi
