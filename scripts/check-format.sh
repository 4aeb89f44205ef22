#!/usr/bin/env bash
# Fails on a tracked C++ file that differs from clang-format-14's output with the committed .clang-format.
set -euo pipefail
cd "$(dirname "$0")/.."
CF=${CLANG_FORMAT:-clang-format-14}
if ! command -v "$CF" >/dev/null 2>&1; then
  echo "check-format: $CF not found (scripts/setup.sh installs it)" >&2
  exit 1
fi
bad=0
while IFS= read -r f; do
  if ! "$CF" --style=file "$f" | cmp -s - "$f"; then
    echo "not formatted: $f (run: make format)"
    bad=1
  fi
done < <(git ls-files '*.h' '*.cpp' '*.inl')
exit $bad
