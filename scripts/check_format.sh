#!/usr/bin/env bash
# Fails when a C++ file that changed since the tree was last formatted as a whole is not in the
# project's format (.clang-format). The commit that last touched .clang-format formatted the
# whole tree, so every file changed after it must still be formatted.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
command -v clang-format >/dev/null || { echo "check_format: clang-format is missing (apt-get install clang-format)" >&2; exit 1; }
base=${FORMAT_BASE:-$(git log -1 --format=%H -- .clang-format 2>/dev/null || true)}
if [ -z "$base" ]; then
  files=$(git ls-files '*.cpp' '*.hpp')
else
  files=$( { git diff --name-only --diff-filter=d "$base" -- '*.cpp' '*.hpp'; git ls-files --others --exclude-standard -- '*.cpp' '*.hpp'; } | sort -u)
fi
# The generated upper-case table keeps its generator's layout.
files=$(printf '%s\n' $files | grep -v 'UnicodeUpperTable\.cpp$' || true)
[ -z "$files" ] && { echo "check_format: no changed C++ files"; exit 0; }
bad=0
for f in $files; do
  [ -f "$f" ] || continue
  if ! clang-format --dry-run -Werror "$f" >/dev/null 2>&1; then
    echo "check_format: $f is not formatted (clang-format -i $f)" >&2
    bad=1
  fi
done
[ "$bad" = 0 ] && echo "check_format: $(printf '%s\n' $files | wc -l) changed files formatted"
exit $bad
