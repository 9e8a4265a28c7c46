# Sourced by the scripts that build: quietly LOG COMMAND... runs the command with all its
# output in LOG and, when it fails, shows the part of the log that says why (from ninja's
# first FAILED line, else the log's end) and returns its status.
quietly() {
  local log=$1 status=0
  shift
  mkdir -p "$(dirname "$log")"
  "$@" >"$log" 2>&1 || status=$?
  if [ $status -ne 0 ]; then
    echo "$* failed (status $status); from its log, $log:" >&2
    if grep -q '^FAILED: ' "$log"; then
      sed -n '/^FAILED: /,$p' "$log" | head -100 >&2
    else
      tail -40 "$log" >&2
    fi
  fi
  return $status
}
