#!/usr/bin/env bash
# The commands README.md and docs/*.md give (the lines of their ```sh blocks, and commands
# quoted in the text), run as written in a fresh clone in a temporary folder: each quick one
# runs, each slow one is named with why it is left out, and one the test does not know fails
# it. Then the package sets: playing and packaging stay the game's own, the test set holds all.
# Usage: commands.sh SOURCE_DIR
set -euo pipefail
src=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
clone=$work/clone
failed=0

fail() {
  echo "FAILED: $*"
  failed=1
}
left_out() { echo "left out: $1: $2"; }

# A clone holding the source tree's files as they are now, committed or not; a copy of
# the same files without git where there is no repository.
if [ -e "$src/.git" ] && command -v git >/dev/null; then
  git clone -q --no-hardlinks "$src" "$clone"
  git -C "$src" ls-files -z | (cd "$src" && xargs -0 cp --parents -t "$clone")
  # Files deleted but not yet committed go too.
  git -C "$src" ls-files -z --deleted | (cd "$clone" && xargs -0 --no-run-if-empty rm -f)
else
  mkdir "$clone"
  (cd "$src" && find . \( -path './build*' -o -path ./web/node_modules \) -prune -o -type f -print0 |
    xargs -0 cp --parents -t "$clone")
fi

# Runs a command in the clone as written, through the shell as a reader would type it
# (a home of its own for ~); a second argument says how the clone differs.
run() {
  local out=$work/out status=0
  (cd "$clone" && HOME=$work/home bash -c "$1") >"$out" 2>&1 || status=$?
  if [ $status -ne 0 ]; then
    fail "\`$1\`${2:+ ($2)} exited with status $status:"
    sed 's/^/    /' "$out"
    return 1
  fi
  echo "ran: $1${2:+ ($2)}"
}

# A ctest command needs its preset's build: listed (-N), in the source tree's build.
listed() {
  local count build=build
  [[ $1 == "ctest --preset sanitize"* ]] && build=build-sanitize
  if [ ! -f "$src/$build/CTestTestfile.cmake" ]; then
    left_out "$1" "the source tree has no $build/ to list its tests"
    return
  fi
  count=$(cd "$src" && bash -c "$1 -N" | grep -c '^ *Test *#' || true)
  if [ "$count" -eq 0 ]; then fail "\`$1\` finds no test"; else echo "listed: $1 ($count tests)"; fi
}

# The game preset configures in the clone and builds the game alone, no test or benchmark.
game_preset_builds_the_game_alone() {
  run "cmake --preset game" || return 0
  local extra
  extra=$(cd "$clone/build-game" && ninja -t targets all | grep -E '_tests|Bench|fuzz' | head -3 || true)
  [ -z "$extra" ] || fail "the game preset builds tests or benchmarks: $extra"
}

# What the test does with each command the docs give.
check() {
  case $1 in
    "scripts/check-format.sh")
      run "$1"
      # From a tarball: the same check without git.
      mv "$clone/.git" "$work/git" 2>/dev/null || true
      run "$1" "without git, as from a tarball"
      mv "$work/git" "$clone/.git" 2>/dev/null || true
      ;;
    "scripts/install-deps.sh play" | "scripts/install-deps.sh --list "*) run "$1" ;;
    "scripts/install-deps.sh" | "scripts/install-deps.sh test") left_out "$1" "it reaches the npm registry for the browser tests' driver; the test command runs it first" ;;
    "cmake --preset game && cmake --build --preset game")
      game_preset_builds_the_game_alone
      left_out "cmake --build --preset game" "a build of minutes; install.staged installs the same rules from the ci build"
      ;;
    "ctest --preset ci"* | "ctest --preset sanitize"*) listed "$1" ;;
    "scripts/play.sh"*) left_out "$1" "it starts the game, which runs until closed (or serves until stopped)" ;;
    "scripts/test.sh") left_out "$1" "the whole of CI, this test among it" ;;
    "scripts/fuzz.sh "* | "scripts/build.sh sanitize && scripts/fuzz.sh "*) left_out "$1" "fuzzing for a minute or more; the fuzz stage runs it" ;;
    "scripts/build.sh "* | "cmake --build --preset "*) left_out "$1" "a build of minutes; the test stages make the ci and sanitize builds" ;;
    "cmake --install build-game "*) left_out "$1" "needs the game built; install.staged installs the ci build the same way" ;;
    "scripts/package.sh"*) left_out "$1" "a release build of minutes; install.deb makes and checks the package" ;;
    "apt install "* | "apt remove "* | "xargs rm "*) left_out "$1" "it changes the system's packages or files" ;;
    "scripts/screenshots.sh" | "python3 scripts/draw-art.py"* | "scripts/draw-art.py") left_out "$1" "redraws the pictures of docs/ and assets/, minutes" ;;
    *) fail "the docs give a command this test does not know: \`$1\` (tell tests/docs/commands.sh what to do with it)" ;;
  esac
}

# The commands: each line of a ```sh block without its comment, and each `command` in the
# text that starts with one of the scripts or tools a reader runs.
commands() {
  for doc in "$clone/README.md" "$clone"/docs/*.md; do
    awk '/^```/ { block = ($0 == "```sh"); next } block { sub(/[ \t]+#.*$/, ""); if ($0 != "") print }' "$doc"
    awk '/^```/ { fenced = !fenced; next } !fenced' "$doc" |
      grep -o '`\(scripts/\|ctest \|cmake \|apt \|xargs \|python3 scripts/\)[^`]*`' | tr -d '`' || true
  done | sort -u
}

mapfile -t all < <(commands)
[ ${#all[@]} -gt 0 ] || fail "found no command in the docs"
for command in "${all[@]}"; do
  check "$command"
done

# The package sets: playing and packaging need none of the tools of the tests or of the
# browser build, the browser build none of the tests', and the test set holds all three.
sets=$work/sets
mkdir "$sets"
for set in play web package test; do "$src/scripts/install-deps.sh" --list $set >"$sets/$set"; done
for set in play package; do
  if grep -E 'clang|llvm|lld|wasm|wasi|chromium|firefox|webkit|xvfb|xauth|gtest|gmock|benchmark|lintian|appstream|desktop-file|ccache|node|npm|binaryen|brotli|fonttools|pngquant' \
    "$sets/$set" >"$work/found"; then
    fail "the $set set holds what the tests or the browser build need: $(tr '\n' ' ' <"$work/found")"
  fi
done
if grep -Ex "chromium|firefox.*|webkit.*|xvfb|xauth|lib(gtest|gmock|benchmark)-dev|lintian|appstream|npm" "$sets/web" >"$work/found"; then
  fail "the web set holds what the tests need: $(tr '\n' ' ' <"$work/found")"
fi
for set in play web package; do
  missing=$(comm -23 "$sets/$set" "$sets/test" | tr '\n' ' ')
  [ -z "$missing" ] || fail "the test set lacks these packages of the $set set: $missing"
done
[ $failed = 0 ] && echo "the docs' commands work as written; the package sets are as they should be"
exit $failed
