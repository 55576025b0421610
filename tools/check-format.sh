#!/usr/bin/env bash
# Checks that every C++ file git tracks is formatted as .clang-format says: clang-format names
# each line it would change and the script fails when there is one. Files given as arguments
# are checked instead of the whole tree. `clang-format -i FILE...` formats them.
# The files named in tools/format-pending.txt were written before the check and are not yet
# formatted; the tree's check leaves them out until they are (format one, then drop its line).
#   tools/check-format.sh [FILE...]
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang-format >/dev/null; then
  echo "check-format: clang-format is missing (tools/install-deps.sh clang installs it)" >&2
  exit 1
fi
if [ $# -gt 0 ]; then
  files=("$@")
else
  mapfile -t files < <(git ls-files '*.cpp' '*.h' | grep -vxF -f <(grep -v '^#' tools/format-pending.txt))
fi
clang-format --dry-run -Werror "${files[@]}"
echo "check-format: ${#files[@]} files as .clang-format says"
