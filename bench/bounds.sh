#!/usr/bin/env bash
# Time and peak memory (whole process, resident) of the game and the content
# tool at their bounds, for the builds given side by side (the first is the
# yardstick, e.g. an older build to compare with):
#   - the largest level the game takes: ten 4096 x 4096 PNGs of noise (32 MB
#     files, the worst case for memory) on level 0, entered in a 540x960
#     window, beside the shipped level 0;
#   - inputs that are refused: a PNG whose text, gamma or background chunk
#     runs past the end of its 57-byte file (on the board, and through
#     `lumorra-content check`), a sparse 1 GiB word list (the board,
#     headless), a sparse 8 GiB tagged source and a stray level_999999 and
#     `--count 2147483647` (`lumorra-content build`).
# Each run is cut off after LIMIT seconds (default 60): "cut off" in a figure
# means it had not ended.
#   bench/bounds.sh [--limit S] BUILD_DIR [BUILD_DIR...]
# Needs python3; without a display the window runs use Xvfb.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
limit=60
if [ "${1:-}" = "--limit" ]; then limit=$2; shift 2; fi
[ $# -ge 1 ] || set -- "$root/build"
work=$(mktemp -d)
xvfb_pid=
cleanup() { [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
export SDL_AUDIODRIVER=dummy
if [ -z "${DISPLAY:-}" ]; then
    for n in $(seq 140 199); do [ -e /tmp/.X11-unix/X$n ] || break; done
    Xvfb ":$n" -screen 0 1200x1200x24 >/dev/null 2>&1 & xvfb_pid=$!
    export DISPLAY=":$n"
    sleep 1
fi

# Assets copies: the shipped ones, and each fault on level 0.
cp -r "$root/assets" "$work/shipped"
make_assets() { rm -rf "$work/$1"; cp -r "$work/shipped" "$work/$1"; }
python3 - "$work" <<'PY'
import random, struct, sys, zlib
work = sys.argv[1]
def chunk(t, d): return struct.pack('>I', len(d)) + t + d + struct.pack('>I', zlib.crc32(t + d) & 0xffffffff)
sig = b'\x89PNG\r\n\x1a\n'
w = h = 4096
random.seed(1)
noise = bytes(random.getrandbits(8) for _ in range(w * 4))
raw = b''.join(b'\x00' + (noise[(y * 7) % len(noise):] + noise[:(y * 7) % len(noise)]) for y in range(h))
open(work + '/big.png', 'wb').write(sig + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 6, 0, 0, 0)) +
                                    chunk(b'IDAT', zlib.compress(raw, 1)) + chunk(b'IEND', b''))
head = sig + chunk(b'IHDR', struct.pack('>IIBBBBB', 16, 16, 8, 6, 0, 0, 0))
for t in (b'tEXt', b'gAMA', b'bKGD'):
    body = head + struct.pack('>I', 0x7ffffff0) + t
    open(work + '/past-end-' + t.decode() + '.png', 'wb').write(body + b'\0' * (57 - len(body)))
PY
make_assets big
for i in 0 1 2 3 4 5 6 7 8 9; do cp "$work/big.png" "$work/big/content/level_0/image/0$i.png"; done
for chunk in tEXt gAMA bKGD; do
    make_assets "$chunk"
    cp "$work/past-end-$chunk.png" "$work/$chunk/content/level_0/image/00.png"
done
make_assets words
truncate -s 1G "$work/words/content/level_0/text/en.txt"

printf 'frames 20\nquit\n' > "$work/play.txt"
# One measured run: LABEL COMMAND...; prints wall time, peak resident memory
# (the kernel's high-water mark, read until the process ends or is cut off)
# and how it ended.
measure() {
    local label=$1; shift
    local start end peak=0 hwm status=0
    start=$(date +%s%N)
    "$@" >/dev/null 2>"$work/stderr.txt" &
    local pid=$!
    while kill -0 "$pid" 2>/dev/null; do
        hwm=$(awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status" 2>/dev/null || true)
        [ -n "$hwm" ] && [ "$hwm" -gt "$peak" ] && peak=$hwm
        if [ $(( ($(date +%s%N) - start) / 1000000000 )) -ge "$limit" ]; then kill -KILL "$pid"; break; fi
        sleep 0.02
    done
    { wait "$pid"; } 2>/dev/null || status=$?
    end=$(date +%s%N)
    local ended="exit $status"
    [ "$status" -eq 137 ] && ended="cut off after ${limit} s"
    awk -v l="$label" -v s="$(( (end - start) / 1000000 ))" -v k="$peak" -v e="$ended" \
        'BEGIN { printf "  %-48s %7.2f s %8.1f MiB  %s\n", l, s / 1000, k / 1024, e }'
}
board() { # LABEL BUILD ASSETS [--headless]
    rm -rf "$work/data"
    measure "$1" "$2/apps/lumorra" ${4:-} --window 540x960 --assets "$3" --data-dir "$work/data" --scene 2 \
        --script "$work/play.txt"
}
for build in "$@"; do
    echo "== $build"
    board "board, shipped level 0 (yardstick)" "$build" "$work/shipped"
    board "board, ten 4096x4096 PNGs" "$build" "$work/big"
    for chunk in tEXt gAMA bKGD; do
        board "board, $chunk chunk past the end (refused)" "$build" "$work/$chunk"
        measure "content check, $chunk past the end (refused)" "$build/apps/lumorra-content" check "$work/$chunk/content"
    done
    board "board headless, 1 GiB word list (refused)" "$build" "$work/words" --headless
    for case in source stray count; do
        rm -rf "$work/c"; mkdir -p "$work/c/level_0/text"
        echo "e:cat,dog" > "$work/c/level_0/text/source.txt"
        "$build/apps/lumorra-content" build "$work/c" >/dev/null 2>&1 || true
        args=("$work/c")
        case $case in
        source) truncate -s 8G "$work/c/level_0/text/source.txt"; name="8 GiB tagged source" ;;
        stray) mkdir "$work/c/level_999999"; name="stray level_999999" ;;
        count) args=(--count 2147483647 "$work/c"); name="--count 2147483647" ;;
        esac
        measure "content build, $name (refused)" "$build/apps/lumorra-content" build "${args[@]}"
        echo "    level folders afterwards: $(find "$work/c" -maxdepth 1 -name 'level_*' | wc -l)"
    done
done
