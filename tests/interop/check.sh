#!/usr/bin/env bash
# One interop check between lumorra-save and .NET's binary serializer (the
# SaveInterop.exe program under Mono). CTest runs it with MONO, SAVE_INTEROP,
# LUMORRA_SAVE and WORK_ROOT set; see CMakeLists.txt for the cases.
#
#   check.sh mono-file-dumps-alike SCENARIO
#   check.sh mono-reads-our-file scenario SCENARIO | fixture JSON_FILE
#   check.sh mono-rewrites-our-file scenario SCENARIO | fixture JSON_FILE
#   check.sh truncated-mono-file SCENARIO
#   check.sh garbled-mono-file SCENARIO
set -euo pipefail

: "${MONO:?}" "${SAVE_INTEROP:?}" "${LUMORRA_SAVE:?}" "${WORK_ROOT:?}"
mkdir -p "$WORK_ROOT"
work=$(mktemp -d "$WORK_ROOT/${1:-check}.XXXXXX")
# The folder stays behind when a check fails, for a look at its files.
trap 'status=$?; if [ $status -eq 0 ]; then rm -rf "$work"; else echo "files kept in $work"; fi' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

dotnet() {
  "$MONO" "$SAVE_INTEROP" "$@"
}

# Runs lumorra-save with a time limit and a cap on memory, so that a hang or a
# runaway allocation on a hostile file shows as a failure instead of stalling
# or swapping the machine. AddressSanitizer reserves terabytes of address
# space at start, so a sanitized build runs without the cap (its allocator
# reports a runaway allocation itself). Sets rc.
ours() {
  rc=0
  if [ "${SANITIZED_WITH_ASAN:-OFF}" = ON ]; then
    (exec timeout 10 "$LUMORRA_SAVE" "$@") || rc=$?
  else
    (ulimit -v 1048576; exec timeout 10 "$LUMORRA_SAVE" "$@") || rc=$?
  fi
}

# Compares two JSON outputs byte for byte; on a difference shows both and the
# members that differ, one per line.
same_json() {
  local label_a=$1 a=$2 label_b=$3 b=$4
  if cmp -s "$a" "$b"; then
    return 0
  fi
  echo "$label_a:" >&2; cat "$a" >&2
  echo "$label_b:" >&2; cat "$b" >&2
  diff <(sed 's/\],"/],\n"/g' "$a") <(sed 's/\],"/],\n"/g' "$b") >&2 || true
  cmp "$a" "$b" >&2 || true
  fail "$label_a and $label_b differ"
}

# The JSON of a scenario or fixture as .NET sees it: .NET writes the state to
# a file and dumps it again. Sets input (the JSON handed to lumorra-save) and
# expected (the compact dump it must come back as).
prepare_input() {
  local kind=$1 name=$2
  expected=$work/expected.json
  case $kind in
    scenario)
      dotnet write "$name" "$work/source.bin"
      dotnet dump "$work/source.bin" > "$expected"
      input=$expected
      ;;
    fixture)
      dotnet json "$name" "$work/source.bin"
      dotnet dump "$work/source.bin" > "$expected"
      input=$name
      ;;
    *) fail "unknown input kind $kind" ;;
  esac
}

write_ours() {
  ours write "$input" "$1"
  [ "$rc" -eq 0 ] || fail "lumorra-save write $input exited with $rc"
  [ -s "$1" ] || fail "lumorra-save write left no file"
}

dump_ours() {
  ours dump "$1" > "$2"
  [ "$rc" -eq 0 ] || fail "lumorra-save dump $1 exited with $rc"
}

# Offsets to spoil in a file of the given size: every byte of a small file;
# of a larger one every byte of its head (stream header, library and the
# first class layouts) and of its tail (the last records and the end record),
# and a spread across the middle, so that each check stays at about a
# thousand runs of the tool.
offsets() {
  local size=$1 edge=256 n step
  if [ "$size" -le 1200 ]; then
    for ((n = 0; n < size; n++)); do echo "$n"; done
    return
  fi
  step=$(((size - 2 * edge) / 700 + 1))
  for ((n = 0; n < edge; n++)); do echo "$n"; done
  for ((n = edge; n < size - edge; n += step)); do echo "$n"; done
  for ((n = size - edge; n < size; n++)); do echo "$n"; done
}

mode=$1
shift
case $mode in
  mono-file-dumps-alike)
    dotnet write "$1" "$work/mono.bin"
    dotnet dump "$work/mono.bin" > "$work/mono.json"
    dump_ours "$work/mono.bin" "$work/ours.json"
    same_json ".NET dump" "$work/mono.json" "lumorra-save dump" "$work/ours.json"
    ;;

  mono-reads-our-file)
    prepare_input "$1" "$2"
    write_ours "$work/ours.bin"
    dotnet dump "$work/ours.bin" > "$work/mono.json" || fail ".NET cannot read the file lumorra-save wrote"
    same_json "input" "$expected" ".NET dump of our file" "$work/mono.json"
    dump_ours "$work/ours.bin" "$work/ours.json"
    same_json "input" "$expected" "lumorra-save dump of our file" "$work/ours.json"
    ;;

  mono-rewrites-our-file)
    prepare_input "$1" "$2"
    write_ours "$work/ours.bin"
    dotnet rewrite "$work/ours.bin" "$work/mono.bin" || fail ".NET cannot read the file lumorra-save wrote"
    dump_ours "$work/mono.bin" "$work/back.json"
    same_json "input" "$expected" "lumorra-save dump of .NET's rewrite" "$work/back.json"
    ;;

  truncated-mono-file)
    # .NET refuses a stream that stops before its end record; so must we,
    # with a message and without crashing or hanging.
    dotnet write "$1" "$work/mono.bin"
    size=$(stat -c %s "$work/mono.bin")
    while read -r n; do
      head -c "$n" "$work/mono.bin" > "$work/cut.bin"
      ours dump "$work/cut.bin" > /dev/null 2> "$work/err.txt"
      [ -e "$work/cut.bin" ] || fail "dump moved away the file cut to $n bytes"
      [ "$rc" -ne 0 ] || fail "dump accepted the file cut to $n of $size bytes"
      [ "$rc" -lt 124 ] || fail "dump of the file cut to $n bytes ended with status $rc (timeout or signal)"
      [ -s "$work/err.txt" ] || fail "dump of the file cut to $n bytes failed without a message"
    done < <(offsets "$size")
    ;;

  garbled-mono-file)
    # A spoilt byte may still leave a readable file, so only a crash, a hang
    # or a silent failure is wrong here.
    dotnet write "$1" "$work/mono.bin"
    size=$(stat -c %s "$work/mono.bin")
    mapfile -t original < <(od -An -v -tu1 -w1 "$work/mono.bin")
    cp "$work/mono.bin" "$work/bad.bin"
    put_byte() {
      printf "\\$(printf %03o "$2")" | dd of="$work/bad.bin" bs=1 seek="$1" conv=notrunc status=none
    }
    while read -r n; do
      put_byte "$n" $((original[n] ^ 0xff))
      ours dump "$work/bad.bin" > /dev/null 2> "$work/err.txt"
      [ -e "$work/bad.bin" ] || fail "dump moved away the file with byte $n spoilt"
      [ "$rc" -lt 124 ] || fail "dump of the file with byte $n spoilt ended with status $rc (timeout or signal)"
      [ "$rc" -eq 0 ] || [ -s "$work/err.txt" ] || fail "dump of the file with byte $n spoilt failed without a message"
      put_byte "$n" $((original[n]))
    done < <(offsets "$size")
    cmp -s "$work/mono.bin" "$work/bad.bin" || fail "the spoilt bytes were not put back"
    ;;

  *) fail "unknown check $mode" ;;
esac

# dump is read-only: a file it cannot read stays where it is, and nothing new
# (a moved-aside copy, a log) appears beside it.
case $mode in
  truncated-mono-file) leftover=$(ls "$work" | grep -vxE 'mono.bin|cut.bin|err.txt' || true) ;;
  garbled-mono-file) leftover=$(ls "$work" | grep -vxE 'mono.bin|bad.bin|err.txt' || true) ;;
  *) leftover= ;;
esac
[ -z "$leftover" ] || fail "dump left files behind: $leftover"
