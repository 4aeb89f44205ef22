#!/usr/bin/env bash
# Installs the built game into a temporary prefix, moves the prefix, and runs the moved copy headless:
# nothing in the program may point back at the build or the checkout.
set -euo pipefail
build="$1"
scratch=$(mktemp -d "${TMPDIR:-/tmp}/reelstack-install-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
cmake --install "$build" --prefix "$scratch/first" >/dev/null
mv "$scratch/first" "$scratch/moved"
prefix="$scratch/moved"
for f in bin/reelstack \
         share/applications/org.reelstack.Reelstack.desktop \
         share/metainfo/org.reelstack.Reelstack.metainfo.xml \
         share/icons/hicolor/scalable/apps/org.reelstack.Reelstack.svg \
         share/icons/hicolor/256x256/apps/org.reelstack.Reelstack.png \
         share/icons/hicolor/48x48/apps/org.reelstack.Reelstack.png \
         share/reelstack/refdata/world.txt share/reelstack/icons/reelstack-256.png; do
  [[ -f "$prefix/$f" ]] || { echo "missing after install: $f"; exit 1; }
done
grep -qx 'Categories=Game;Simulation;' "$prefix/share/applications/org.reelstack.Reelstack.desktop" \
  || { echo "the .desktop file lacks its categories"; exit 1; }
[[ -z $(find "$prefix" -xtype l) ]] || { echo "dangling links in the install"; exit 1; }
ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=offscreen "$prefix/bin/reelstack" --headless --seconds=4 \
  --save-dir "$scratch/save" --summary-json "$scratch/summary.json" >/dev/null 2>"$scratch/stderr" \
  || { cat "$scratch/stderr"; exit 1; }
grep -q '"errors": 0' "$scratch/summary.json" || { cat "$scratch/summary.json"; exit 1; }
grep -q '"state": "Main"' "$scratch/summary.json" || { cat "$scratch/summary.json"; exit 1; }
