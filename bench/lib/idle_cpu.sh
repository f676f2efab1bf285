#!/usr/bin/env bash
# CPU a still window takes: starts COMMAND, lets it settle, then reads the
# process's and its first (frame) thread's CPU time over SECONDS.
#
#   bench/lib/idle_cpu.sh SETTLE SECONDS -- COMMAND...
#
# Prints "<process % of a core> <frame thread % of a core>". Needs a display.
set -euo pipefail
settle=$1 seconds=$2
shift 2
[ "${1:-}" = "--" ] && shift

"$@" > /dev/null 2>&1 &
pid=$!
trap 'kill "$pid" 2> /dev/null || true; wait "$pid" 2> /dev/null || true' EXIT

# utime + stime, clock ticks (fields 14 and 15; the name field may hold spaces).
ticks() { sed 's/^.*) //' "$1" | awk '{ print $12 + $13 }'; }

sleep "$settle"
kill -0 "$pid" 2> /dev/null || { echo "the program ended before it was measured: $*" >&2; exit 1; }
p0=$(ticks /proc/$pid/stat) t0=$(ticks /proc/$pid/task/$pid/stat) s0=$(date +%s%N)
sleep "$seconds"
p1=$(ticks /proc/$pid/stat) t1=$(ticks /proc/$pid/task/$pid/stat) s1=$(date +%s%N)
hz=$(getconf CLK_TCK)
awk -v p=$((p1 - p0)) -v t=$((t1 - t0)) -v ns=$((s1 - s0)) -v hz="$hz" \
  'BEGIN { s = ns / 1e9; printf "%.2f %.2f\n", 100 * p / hz / s, 100 * t / hz / s }'
