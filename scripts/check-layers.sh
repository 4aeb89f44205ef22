#!/usr/bin/env bash
# Fails on an include that runs up the floors: check-layers.sh <root> <folder>... lists src's folders
# lowest first (CMakeLists.txt passes REELSTACK_LAYERS); a file may include its own floor and those
# below it. A folder of src/ that is not in the list fails too, so a new room must take its place.
# --allow=<file>:<included path> (before the folders) lets one known include through.
set -euo pipefail
root=$1
shift
declare -A allowed
while [[ $# -gt 0 && $1 == --allow=* ]]; do
  allowed[${1#--allow=}]=1
  shift
done
declare -A rank
i=0
for layer in "$@"; do
  rank[$layer]=$i
  i=$((i + 1))
done
bad=0
for dir in "$root"/src/*/; do
  name=$(basename "$dir")
  if [[ -z ${rank[$name]+x} ]]; then
    echo "check-layers: src/$name is on no floor (add it to REELSTACK_LAYERS in CMakeLists.txt)"
    bad=1
  fi
done
# One line per include: <file>:<line>:<included path>.
while IFS=: read -r file line target; do
  rel=${file#"$root"/}
  own=${rel#src/}
  own=${own%%/*}
  floor=${target%%/*}
  [[ -n ${rank[$own]+x} && -n ${rank[$floor]+x} ]] || continue
  if ((rank[$floor] > rank[$own])) && [[ -z ${allowed[$rel:$target]+x} ]]; then
    echo "$rel:$line: includes \"$target\", which is above $own"
    bad=1
  fi
done < <(grep -rnE --include='*.h' --include='*.cpp' --include='*.inl' \
           '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$root/src" |
         sed -E 's/^([^:]+):([0-9]+):[^"]*"([^"]*)".*/\1:\2:\3/' || true)
exit $bad
