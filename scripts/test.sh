#!/usr/bin/env bash
# Installs what is missing, then runs every check in six stages, each under a header and
# ending with its time: format, build (the ci preset: g++, warnings as errors), suite (the
# whole CTest suite on it), sanitize build (clang, warnings as errors, AddressSanitizer and
# UndefinedBehaviorSanitizer), sanitize suite (the suite again on it, the soak included) and
# fuzz (each fuzz target for a minute). The builds' and suites' whole output goes to
# build-logs/; the screen shows what failed and why, each skipped test with its reason, and
# a last line with the whole result. A failed stage ends the run.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/quietly.sh
logs=build-logs
begin=$SECONDS

# 75 s -> "1 min 15 s"
duration() {
  if [ "$1" -ge 60 ]; then echo "$(($1 / 60)) min $(($1 % 60)) s"; else echo "$1 s"; fi
}

# suite PRESET: the preset's tests, reported from their JUnit file (the log's end when
# CTest failed with no test failing).
suite() {
  local status=0 log=$logs/$1-suite.log junit=$logs/$1-suite.xml
  rm -f "$junit" # a report of this run only
  ctest --preset "$1" --parallel "$(nproc)" --output-junit "$PWD/$junit" >"$log" 2>&1 || status=$?
  [ -f "$junit" ] && python3 scripts/suite-report.py "$1" "$junit"
  if [ $status -ne 0 ] && ! grep -qs 'status="fail"' "$junit"; then
    echo "ctest --preset $1 failed (status $status), no test failing; the end of $log:" >&2
    tail -40 "$log" >&2
  fi
  return $status
}

stages=("format" "build" "suite" "sanitize build" "sanitize suite" "fuzz")
run_stage() {
  case $1 in
    "format") scripts/check-format.sh ;;
    "build") quietly "$logs/ci-build.log" scripts/build.sh ci ;;
    "suite") suite ci ;;
    "sanitize build") quietly "$logs/sanitize-build.log" scripts/build.sh sanitize ;;
    "sanitize suite") suite sanitize ;;
    "fuzz") scripts/fuzz.sh 60 ;;
  esac
}

scripts/install-deps.sh test
mkdir -p "$logs"
for i in "${!stages[@]}"; do
  stage=${stages[$i]}
  echo "== $((i + 1))/${#stages[@]} $stage"
  start=$SECONDS
  if ! run_stage "$stage"; then
    not_run=""
    for later in "${stages[@]:i+1}"; do not_run+="${not_run:+, }$later"; done
    echo "   $stage FAILED after $(duration $((SECONDS - start)))"
    echo "orchard: the $stage stage failed after $(duration $((SECONDS - begin)))${not_run:+ (not run: $not_run)}"
    exit 1
  fi
  echo "   $stage passed in $(duration $((SECONDS - start)))"
done
echo "orchard: all ${#stages[@]} stages passed in $(duration $((SECONDS - begin)))"
