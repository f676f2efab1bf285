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
# median time from launch to the first presented frame of each and their
# ratio game / minimal (goal: at most 1.5), the same for launch to exit, and
# each program's peak memory; launch to exit includes each program's own
# shutdown. The 80-tile scene of bench/data is the game's side:
#
#   bench/sdl_startup.sh build 15 -- build/apps/lumorra --data-dir /tmp/lumorra-bench \
#       --assets bench/data --scene scenes/tiles80.json --script bench/data/scripts/first-frame.txt
#
# Every program gets LUMORRA_LAUNCH_NS, the launch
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

# One launch: prints "<microseconds launch to exit> <peak KB or ?> <ms launch to first frame or ?>".
# Both programs report their first presented frame as "first frame presented
# N ms after launch" (sdl_minimal on stdout, the game in its log on stderr).
run_once() {
  local log start end peak first
  log=$(mktemp)
  start=$(date +%s%N)
  LUMORRA_LAUNCH_NS=$start "${timer[@]}" "$@" > "$log.out" 2> "$log" || { echo "failed: $*" >&2; cat "$log" >&2; exit 1; }
  end=$(date +%s%N)
  peak=$(grep -o 'peak_kb=[0-9]*' "$log" | tail -1 | cut -d= -f2)
  first=$(cat "$log.out" "$log" | grep -o 'first frame presented [0-9.]* ms after launch' | head -1 | awk '{print $4}')
  rm -f "$log" "$log.out"
  echo "$(( (end - start) / 1000 )) ${peak:-?} ${first:-?}"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
ms() { awk -v us="$1" 'BEGIN { printf "%.1f", us / 1000 }'; }

minimal_times=() game_times=() minimal_first=() game_first=() minimal_peak=? game_peak=?
for ((i = 0; i < runs; i++)); do
  read -r t minimal_peak f < <(run_once "${minimal[@]}")
  minimal_times+=("$t") minimal_first+=("$f")
  if [ ${#game[@]} -gt 0 ]; then
    read -r t game_peak f < <(run_once "${game[@]}")
    game_times+=("$t") game_first+=("$f")
  fi
done

minimal_us=$(printf '%s\n' "${minimal_times[@]}" | median)
minimal_ff=$(printf '%s\n' "${minimal_first[@]}" | median)
echo "minimal SDL2 program: median first frame $minimal_ff ms after launch, $(ms "$minimal_us") ms launch to exit over $runs runs, peak memory $minimal_peak KB"
if [ ${#game[@]} -gt 0 ]; then
  game_us=$(printf '%s\n' "${game_times[@]}" | median)
  game_ff=$(printf '%s\n' "${game_first[@]}" | median)
  echo "game: median first frame $game_ff ms after launch, $(ms "$game_us") ms launch to exit, peak memory $game_peak KB"
  awk -v g="$game_ff" -v m="$minimal_ff" 'BEGIN { printf "first frame ratio game / minimal: %.2f (goal: at most 1.5)\n", g / m }'
  awk -v g="$game_us" -v m="$minimal_us" 'BEGIN { printf "launch to exit ratio game / minimal: %.2f\n", g / m }'
fi
