#!/usr/bin/env bash
# Fails on a tracked C++ file that differs from clang-format-14's output with the committed .clang-format.
# One clang-format process checks every file: starting it once per file cost half a minute.
set -euo pipefail
cd "$(dirname "$0")/.."
CF=${CLANG_FORMAT:-clang-format-14}
if ! command -v "$CF" >/dev/null 2>&1; then
  echo "check-format: $CF not found (scripts/setup.sh installs it)" >&2
  exit 1
fi
mapfile -t files < <(git ls-files '*.h' '*.cpp' '*.inl')
if out=$("$CF" --style=file --dry-run --Werror "${files[@]}" 2>&1); then
  exit 0
fi
# --dry-run names each place that would change; list each file once.
grep -oE '^[^:]+\.(h|cpp|inl):[0-9]+:[0-9]+: error' <<<"$out" | cut -d: -f1 | sort -u |
  sed 's/$/ (run: make format)/; s/^/not formatted: /'
grep -qE '^[^:]+\.(h|cpp|inl):[0-9]+:[0-9]+: error' <<<"$out" || echo "$out" >&2
exit 1
