#!/usr/bin/env bash
# The engine's showcase scene, run by the real program: headless, and in a
# real window under Xvfb with a screenshot.
#   engine-showcase.sh LUMORRA SOURCE_DIR WORK_DIR
set -euo pipefail
lumorra=$1 source=$2 work=$3
mkdir -p "$work"
script=$work/showcase.txt
sed "s|^shot .*|shot $work/showcase.png|" "$source/tests/engine/data/scripts/showcase.txt" > "$script"
rm -f "$work/showcase.png"
export SDL_AUDIODRIVER=dummy

"$lumorra" --headless --data-dir "$work/data" --assets "$source/tests/engine/data" \
  --scene scenes/showcase.json --script "$script" > "$work/headless.dump"
grep -q $'^Title\tУровень 1 · Niveau 1$' "$work/headless.dump" || { echo "headless dump lacks the title"; exit 1; }

xvfb-run -a "$lumorra" --data-dir "$work/data" --assets "$source/tests/engine/data" \
  --scene scenes/showcase.json --script "$script" > "$work/window.dump"
cmp -s "$work/headless.dump" "$work/window.dump" || { echo "the window run dumped another scene than the headless run"; exit 1; }
[ "$(stat -c %s "$work/showcase.png" 2>/dev/null || echo 0)" -gt 10000 ] || { echo "no screenshot at $work/showcase.png"; exit 1; }
echo "screenshot: $work/showcase.png"
