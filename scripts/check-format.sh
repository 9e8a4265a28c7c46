#!/usr/bin/env bash
# Checks that every C++ file in the repository is formatted as the project's .clang-format
# says (Debian's clang-format): lists each difference and fails when there is any.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang-format >/dev/null; then
  echo "check-format: clang-format is not installed (scripts/install-deps.sh installs it)" >&2
  exit 1
fi
git ls-files -z -- '*.cpp' '*.h' | xargs -0 --no-run-if-empty clang-format --style=file --dry-run -Werror || {
  echo "check-format: the files above differ from .clang-format (clang-format -i FILE formats one)" >&2
  exit 1
}
