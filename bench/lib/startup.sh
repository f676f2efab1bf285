#!/usr/bin/env bash
# Launch to first presented frame and peak memory, several programs side by
# side: RUNS rounds, each running every program once in the order given
# (alternating, so a slow moment of the machine hits all of them alike).
#
#   bench/lib/startup.sh RUNS LABEL -- COMMAND... [--next LABEL -- COMMAND...]...
#
# Every program gets LUMORRA_LAUNCH_NS (the launch time, wall clock, ns) and
# must print or log "first frame presented N ms after launch" and exit. A
# program whose pictures come after its first frame also logs "first frame
# with every picture presented N ms after launch" (else that is the first).
# Prints one line per program:
#   LABEL first_ms_median first_ms_min first_ms_max peak_kb_median peak_kb_min peak_kb_max
#         pictures_ms_median pictures_ms_min pictures_ms_max
# Needs a display and /usr/bin/time (package time).
set -euo pipefail
runs=$1
shift
labels=() commands=()
while [ $# -gt 0 ]; do
  label=$1
  shift
  [ "${1:-}" = "--" ] && shift
  command=()
  while [ $# -gt 0 ] && [ "$1" != "--next" ]; do command+=("$1"); shift; done
  [ "${1:-}" = "--next" ] && shift
  labels+=("$label")
  commands+=("$(printf '%q ' "${command[@]}")")
done
[ -x /usr/bin/time ] || { echo "missing /usr/bin/time (package time)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One launch of program i: appends "<first ms> <peak KB>" to its result file.
run_once() {
  local i=$1 log=$work/log start first peak
  start=$(date +%s%N)
  if ! eval "LUMORRA_LAUNCH_NS=$start /usr/bin/time -f peak_kb=%M ${commands[$i]}" > "$log.out" 2> "$log"; then
    echo "failed: ${commands[$i]}" >&2
    cat "$log" >&2
    exit 1
  fi
  peak=$(grep -o 'peak_kb=[0-9]*' "$log" | tail -1 | cut -d= -f2)
  first=$(cat "$log.out" "$log" | grep -o 'first frame presented [0-9.]* ms after launch' | head -1 | awk '{ print $4 }')
  [ -n "$first" ] || { echo "no first frame reported by: ${commands[$i]}" >&2; cat "$log" >&2; exit 1; }
  pictures=$(cat "$log.out" "$log" | grep -o 'first frame with every picture presented [0-9.]* ms' | head -1 | awk '{ print $7 }' || true)
  echo "$first $peak ${pictures:-$first}" >> "$work/result.$i"
}

for ((r = 0; r < runs; r++)); do
  for i in "${!commands[@]}"; do run_once "$i"; done
done

stats() {  # median min max of one column of numbers
  sort -g | awk '{ v[NR] = $1 } END { printf "%s %s %s", v[int((NR + 1) / 2)], v[1], v[NR] }'
}
for i in "${!commands[@]}"; do
  echo "${labels[$i]} $(cut -d' ' -f1 "$work/result.$i" | stats) $(cut -d' ' -f2 "$work/result.$i" | stats)" \
    "$(cut -d' ' -f3 "$work/result.$i" | stats)"
done
