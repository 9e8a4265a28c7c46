#!/usr/bin/env bash
# Checks that every C++ file in the repository is formatted as the project's .clang-format
# says (Debian's clang-format): lists each difference and fails when there is any. In a git
# checkout the files are git's; in a copy without git (a tarball), those outside the build folders.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang-format >/dev/null; then
  echo "check-format: clang-format is not installed (scripts/install-deps.sh installs it)" >&2
  exit 1
fi
if [ -e .git ] && command -v git >/dev/null; then
  mapfile -d '' files < <(git ls-files -z -- '*.cpp' '*.h')
else
  mapfile -d '' files < <(find . \( -path './build*' -o -path ./web/node_modules -o -path ./.git \) -prune -o \
    -type f \( -name '*.cpp' -o -name '*.h' \) -printf '%P\0' | sort -z)
fi
if [ ${#files[@]} -eq 0 ]; then
  echo "check-format: found no C++ file to check" >&2
  exit 1
fi
printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -n 50 clang-format --style=file --dry-run -Werror || {
  echo "check-format: the files above differ from .clang-format (clang-format -i FILE formats one)" >&2
  exit 1
}
echo "check-format: the ${#files[@]} C++ files are formatted as .clang-format says"
