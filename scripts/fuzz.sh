#!/usr/bin/env bash
# Runs the fuzz targets of the sanitize build (fuzz/) on their seed corpora, all at once.
#   scripts/fuzz.sh [SECONDS] [TARGET...]         each target for SECONDS (default 60): CI's run
#   scripts/fuzz.sh --keep SECONDS [TARGET...]    a longer run whose new inputs join fuzz/corpus/
# Fails on any crash, hang or sanitizer report; the input that caused it is kept as
# build-sanitize/fuzz-found/TARGET-crash-… (add it to fuzz/corpus/TARGET/ once it is fixed).
set -euo pipefail
cd "$(dirname "$0")/.."
keep=0
if [ "${1:-}" = "--keep" ]; then keep=1; shift; fi
seconds=${1:-60}
[ $# -gt 0 ] && shift
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(input_script settings_text command_line replay_link)
dir=${ORCHARD_SANITIZE_DIR:-build-sanitize}
found=$dir/fuzz-found
mkdir -p "$found"

pids=()
for t in "${targets[@]}"; do
  [ -x "$dir/fuzz/$t" ] || { echo "fuzz: no $dir/fuzz/$t: build the sanitize preset first" >&2; exit 1; }
  mkdir -p "$found/$t"
  # New inputs go to the first directory; the seed corpus in the repository is only read.
  "$dir/fuzz/$t" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$found/$t-" "$found/$t" "fuzz/corpus/$t" >"$found/$t.log" 2>&1 &
  pids+=($!)
done
failed=0
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  if wait "${pids[$i]}"; then
    echo "fuzz: $t: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$found/$t.log" | grep -o '[0-9]*$') runs, no fault"
  else
    failed=1
    echo "fuzz: $t FAILED (log: $found/$t.log)" >&2
    grep -E 'ERROR|SUMMARY|Test unit written' "$found/$t.log" >&2 || tail -20 "$found/$t.log" >&2
  fi
  # Only inputs that reach code the corpus does not yet reach, so that it stays small.
  if [ $keep = 1 ]; then "$dir/fuzz/$t" -merge=1 -use_counters=0 "fuzz/corpus/$t" "$found/$t" >>"$found/$t.log" 2>&1; fi
done
exit $failed
