#!/usr/bin/env bash
# Save-file speed side by side with .NET's binary serializer under Mono.
#
#   bench/compare-mono.sh [BUILD_DIR]     (default: build/ of this checkout)
#
# Builds nothing: BUILD_DIR must already hold bench/save_bench and
# tests/interop/SaveInterop.exe. The script has .NET write two saves, a
# mid-game one (about 3 KB) and one with 20 entries in every list (about 9 KB),
# runs save_bench on each file (LUMORRA_BENCH_SAVE) and SaveInterop's
# in-memory round trip of it, and prints per-operation times side by side,
# the ratio .NET round trip / our round trip (goal: at least 50), and, when
# save_bench reports them, a durable save beside a bare write-fsync-rename of
# the same bytes (goal: within 1.1 times). save_bench times our own encoding
# of the record that .NET's file holds; .NET times its own bytes; both work
# in memory. MONO_ITERATIONS sets the length of .NET's timing loops (default
# 5000); arguments after BUILD_DIR go to save_bench.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
shift || true
bench=$build/bench/save_bench
interop=$build/tests/interop/SaveInterop.exe
iterations=${MONO_ITERATIONS:-5000}

for needed in "$bench" "$interop"; do
  [ -e "$needed" ] || { echo "missing $needed: build the project into $build first" >&2; exit 1; }
done
command -v mono > /dev/null || { echo "mono is not installed (package mono-runtime)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Google Benchmark's JSON puts one member per line; each benchmark's time_unit
# follows its real_time. Prints "name microseconds" per benchmark: the mean
# when repetitions were asked for, else the single run.
benchmarks() {
  awk '
    /"name":/ { name = $2; gsub(/[",]/, "", name); aggregate = "" }
    /"aggregate_name":/ { aggregate = $2; gsub(/[",]/, "", aggregate) }
    /"real_time":/ { time = $2; gsub(/,/, "", time) }
    /"time_unit":/ {
      unit = $2; gsub(/[",]/, "", unit)
      scale = unit == "ns" ? 0.001 : unit == "ms" ? 1000 : unit == "s" ? 1000000 : 1
      if (aggregate == "mean") {
        sub(/_mean$/, "", name)
        mean[name] = time * scale
      } else if (aggregate == "" && !(name in single)) {
        single[name] = time * scale
        order[++count] = name
      }
    }
    END {
      for (i = 1; i <= count; i++) {
        name = order[i]
        printf "%s %.6f\n", name, name in mean ? mean[name] : single[name]
      }
    }' "$1"
}

# The first benchmark whose name matches the pattern (case-insensitive).
ours_us() {
  awk -v pattern="$1" 'tolower($1) ~ pattern { print $2; exit }' "$work/ours.txt"
}
mono_us() {
  sed -n "s/.*\"$1\":\([0-9.]*\).*/\1/p" "$work/mono.json"
}

# The save .NET writes for a scenario, timed on both sides. The first
# scenario also times the disk (every save_bench benchmark); the others only
# the in-memory ones.
compare() {
  local scenario=$1 filter=$2
  shift 2
  local save=$work/$scenario.tessikgame
  mono "$interop" write "$scenario" "$save"
  LUMORRA_BENCH_SAVE=$save "$bench" --benchmark_format=json ${filter:+--benchmark_filter="$filter"} "$@" > "$work/ours.json"
  mono "$interop" roundtrip "$save" "$iterations" > "$work/mono.json"
  benchmarks "$work/ours.json" > "$work/ours.txt"

  local parse serialise both general mono_parse mono_serialise mono_roundtrip
  parse=$(ours_us '^bm_parse$')
  general=$(ours_us '^bm_roundtripanylayout$')
  serialise=$(ours_us '^bm_serialise$')
  both=$(ours_us '^bm_parseandserialise$')
  mono_parse=$(mono_us parse_us)
  mono_serialise=$(mono_us serialise_us)
  mono_roundtrip=$(mono_us roundtrip_us)
  [ -n "$parse" ] && [ -n "$serialise" ] || {
    echo "save_bench printed no parse or serialise figure; its benchmarks were:" >&2
    cat "$work/ours.txt" >&2
    exit 1
  }
  # The round trip timed as one loop when save_bench has it, else the sum.
  [ -n "$both" ] || both=$(awk -v p="$parse" -v s="$serialise" 'BEGIN { print p + s }')

  echo "$scenario save written by .NET: $(stat -c %s "$save") bytes; $iterations .NET iterations"
  awk -v p="$parse" -v s="$serialise" -v b="$both" \
      -v mp="$mono_parse" -v ms="$mono_serialise" -v mr="$mono_roundtrip" 'BEGIN {
    printf "%-12s %14s %14s %10s\n", "", "ours (us)", ".NET (us)", "ratio"
    printf "%-12s %14.3f %14.3f %9.1fx\n", "parse", p, mp, mp / p
    printf "%-12s %14.3f %14.3f %9.1fx\n", "serialise", s, ms, ms / s
    printf "%-12s %14.3f %14.3f %9.1fx\n", "round trip", b, mr, mr / b
    ratio = mr / b
    printf "round trip, .NET / ours: %.1fx (goal: at least 50x): %s\n", ratio, (ratio >= 50 ? "met" : "NOT MET")
  }'
  # The same through the general graph reader alone, without the known-layout one.
  if [ -n "$general" ]; then
    awk -v g="$general" -v mr="$mono_roundtrip" 'BEGIN {
      printf "round trip through the general reader alone: %.3f us, .NET / that: %.1fx\n", g, mr / g
    }'
  fi
}

compare midgame "" "$@"

# A durable save against a bare write, fsync and rename of the same bytes:
# the save alone when save_bench times it (BM_DurableSave), else the game's
# load + coin change + save cycle, which also reads the file twice.
durable=$(ours_us '^bm_durablesave')
label="durable save"
if [ -z "$durable" ]; then
  durable=$(ours_us '^bm_coincyclewithflush')
  label="load + coin change + durable save"
fi
bare=$(ours_us '^bm_writefsyncrename')
if [ -n "$durable" ] && [ -n "$bare" ]; then
  awk -v d="$durable" -v b="$bare" -v label="$label" 'BEGIN {
    printf "%s %.3f us, bare write-fsync-rename %.3f us: %.3fx (goal: at most 1.1x): %s\n", label, d, b, d / b, (d / b <= 1.1 ? "met" : "NOT MET")
  }'
fi
echo "all save_bench figures for midgame (us):"
sed 's/^/  /' "$work/ours.txt"
echo

compare full '^BM_(Parse|Serialise|ParseAndSerialise|RoundTripAnyLayout)$' "$@"
echo "all save_bench figures for full (us):"
sed 's/^/  /' "$work/ours.txt"
