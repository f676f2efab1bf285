#!/usr/bin/env bash
# Start-up side by side: from process launch to the first presented frame,
# the minimal SDL2 program (sdl_minimal: a window, the game's font, one
# frame) against the game, in one run on one display.
#
#   bench/sdl_startup.sh [BUILD_DIR] [RUNS] [-- GAME COMMAND...]
#
# BUILD_DIR defaults to build/ of this checkout and must already hold
# bench/sdl_minimal; RUNS defaults to 15. The game command should show its
# first frame and quit (for example a script whose only line is `quit`).
# Each program runs RUNS times, alternating, and the script prints the
# median time from launch to exit of each, the ratio game / minimal (goal:
# at most 1.5) and each program's peak memory. Both times include the
# program's own shutdown. Every program gets LUMORRA_LAUNCH_NS, the launch
# time in wall-clock nanoseconds, so that it can report launch-to-present
# itself (sdl_minimal does). Without a display the script runs itself
# under xvfb-run.
set -euo pipefail

if [ -z "${DISPLAY:-}" ] && [ -z "${LUMORRA_UNDER_XVFB:-}" ]; then
  command -v xvfb-run > /dev/null || { echo "no display and no xvfb-run (package xvfb)" >&2; exit 1; }
  LUMORRA_UNDER_XVFB=1 exec xvfb-run -a "$0" "$@"
fi

root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build
runs=15
if [ $# -gt 0 ] && [ "$1" != "--" ]; then build=$(cd "$1" && pwd); shift; fi
if [ $# -gt 0 ] && [ "$1" != "--" ]; then runs=$1; shift; fi
[ $# -gt 0 ] && [ "$1" = "--" ] && shift
game=("$@")
minimal=("$build/bench/sdl_minimal" "$root/assets/fonts/NotoSans-Regular.ttf")
[ -x "${minimal[0]}" ] || { echo "missing ${minimal[0]}: build target sdl_minimal first" >&2; exit 1; }
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

timer=()
[ -x /usr/bin/time ] && timer=(/usr/bin/time -f "peak_kb=%M")

# One launch: prints "<milliseconds launch to exit> <peak KB or ?>".
run_once() {
  local log start end peak
  log=$(mktemp)
  start=$(date +%s%N)
  LUMORRA_LAUNCH_NS=$start "${timer[@]}" "$@" > "$log.out" 2> "$log" || { echo "failed: $*" >&2; cat "$log" >&2; exit 1; }
  end=$(date +%s%N)
  peak=$(grep -o 'peak_kb=[0-9]*' "$log" | tail -1 | cut -d= -f2)
  rm -f "$log" "$log.out"
  echo "$(( (end - start) / 1000 )) ${peak:-?}"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
ms() { awk -v us="$1" 'BEGIN { printf "%.1f", us / 1000 }'; }

minimal_times=() game_times=() minimal_peak=? game_peak=?
for ((i = 0; i < runs; i++)); do
  read -r t minimal_peak < <(run_once "${minimal[@]}")
  minimal_times+=("$t")
  if [ ${#game[@]} -gt 0 ]; then
    read -r t game_peak < <(run_once "${game[@]}")
    game_times+=("$t")
  fi
done

minimal_us=$(printf '%s\n' "${minimal_times[@]}" | median)
echo "minimal SDL2 program: median $(ms "$minimal_us") ms launch to exit over $runs runs, peak memory $minimal_peak KB"
LUMORRA_LAUNCH_NS=$(date +%s%N) "${minimal[@]}" | sed 's/^/  its own report: /'
if [ ${#game[@]} -gt 0 ]; then
  game_us=$(printf '%s\n' "${game_times[@]}" | median)
  echo "game: median $(ms "$game_us") ms launch to exit, peak memory $game_peak KB"
  awk -v g="$game_us" -v m="$minimal_us" 'BEGIN { printf "ratio game / minimal: %.2f (goal: at most 1.5)\n", g / m }'
fi
