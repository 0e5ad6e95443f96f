#!/usr/bin/env bash
# Fails when a C++ file of the repository drifts from .clang-format. Every tracked source is
# checked, so a file changed in any commit is held to the house style; prints the files that drift
# and how to fix them.
set -uo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
cd "$here"
fmt="$(command -v clang-format-14 || command -v clang-format || true)"
if [ -z "$fmt" ]; then
  echo "format check: clang-format not found (scripts/deps.sh installs it)" >&2
  exit 1
fi
if git rev-parse --git-dir >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files '*.cpp' '*.h')
else
  mapfile -t files < <(find src tests tools bench -name '*.cpp' -o -name '*.h')
fi
drift=()
for f in "${files[@]}"; do
  [ -f "$f" ] || continue
  if ! "$fmt" --style=file --dry-run --Werror "$f" >/dev/null 2>&1; then drift+=("$f"); fi
done
if [ "${#drift[@]}" -gt 0 ]; then
  echo "format check: ${#drift[@]} file(s) drift from .clang-format:" >&2
  printf '  %s\n' "${drift[@]}" >&2
  echo "fix with: $fmt -i --style=file <file>" >&2
  exit 1
fi
echo "format check: ${#files[@]} files follow .clang-format"
