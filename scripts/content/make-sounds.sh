#!/usr/bin/env bash
# Synthesises the game's sounds with sox into assets/sounds/ (16-bit mono
# WAV, 44.1 kHz). Everything is made from sine tones and noise here, so the
# sounds carry no third-party licence and the script reproduces them exactly.
#
#   click.wav           soft tap for tiles and buttons (played often: quiet, 50 ms)
#   word_solved.wav     two rising bell notes when a word is found
#   level_complete.wav  bright arpeggio and a ringing chord at the end of a level
#   hint.wav            short sparkle when a hint is bought
#   shuffle.wav         airy swish when the board is reshuffled
#   wrong_answer.wav    soft low falling pair when the answer can be no word
#
# Usage: scripts/content/make-sounds.sh [output-folder]
# Needs sox (Debian package sox).
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="${1:-$here/../../assets/sounds}"
command -v sox >/dev/null || { echo "make-sounds: sox not found (apt-get install sox)" >&2; exit 1; }
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

RATE=44100
FORMAT=(-r "$RATE" -c 1 -b 16)
# Intermediate files are 32-bit float so that mixing leaves headroom; only
# the final files are reduced (and dithered) to 16 bits.
WORK_FORMAT=(-r "$RATE" -c 1 -e floating-point -b 32)

# Repeatable mode: fixed seeds for noise and dither, so reruns give the same files.
sox() { command sox -R "$@"; }

calc() { awk "BEGIN { printf \"%.6f\", $* }"; }

# A bell-like note: the fundamental with a soft octave and a faint fourth
# partial, each dying away faster than the one below, so the attack is
# bright and the tail round.
#   bell OUT FREQUENCY SECONDS START_DELAY
bell() {
  local file=$1 freq=$2 len=$3 delay=$4
  # A smooth 5 ms rise (a logarithmic rise would be a step and click),
  # then a logarithmic decay.
  sox -n "${WORK_FORMAT[@]}" "$work/p1.wav" synth "$len" sine "$freq" fade q 0.005 fade l 0 "$len" "$(calc "$len - 0.005")"
  sox -n "${WORK_FORMAT[@]}" "$work/p2.wav" synth "$len" sine "$(calc "$freq * 2")" fade q 0.005 fade l 0 "$len" "$(calc "$len * 0.8")"
  sox -n "${WORK_FORMAT[@]}" "$work/p4.wav" synth "$len" sine "$(calc "$freq * 4")" fade q 0.005 fade l 0 "$len" "$(calc "$len * 0.6")"
  sox -m -v 0.65 "$work/p1.wav" -v 0.25 "$work/p2.wav" -v 0.06 "$work/p4.wav" "$file" pad "$delay"
}

# A held tone that swells in and fades out slowly, for the closing chord.
#   pad_tone OUT FREQUENCY SECONDS START_DELAY
pad_tone() {
  local file=$1 freq=$2 len=$3 delay=$4
  sox -n "${WORK_FORMAT[@]}" "$file" synth "$len" sine "$freq" fade h 0.04 "$len" "$(calc "$len * 0.85")" pad "$delay"
}

# Mixes the given files, adds a little room, trims the silent end and
# normalises the peak to the given level in dBFS.
#   finish OUT PEAK_DB REVERB_PERCENT FILES...
finish() {
  local file=$1 peak=$2 room=$3
  shift 3
  # sox scales each of n mixed inputs by 1/n, so the mix cannot clip; the
  # level is set by the final normalisation anyway.
  if [ "$#" -gt 1 ]; then
    sox -m "$@" "$work/mix.wav"
  else
    cp "$1" "$work/mix.wav"
  fi
  if [ "$room" -gt 0 ]; then
    sox "$work/mix.wav" "$work/room.wav" gain -6 reverb "$room" 50 60 100 0 0 pad 0 0.3
  else
    cp "$work/mix.wav" "$work/room.wav"
  fi
  # 40 Hz high-pass keeps small phone speakers from rattling on the lows.
  sox "$work/room.wav" "${FORMAT[@]}" "$file" highpass 40 reverse silence 1 0.005 -70d reverse gain -n "$peak"
}

# Click: a falling blip over a short low knock, 50 ms.
sox -n "${WORK_FORMAT[@]}" "$work/c1.wav" synth 0.05 sine 1900-1100 fade l 0.001 0.05 0.048
sox -n "${WORK_FORMAT[@]}" "$work/c2.wav" synth 0.05 sine 520-380 fade l 0.001 0.05 0.045
sox -m -v 0.4 "$work/c1.wav" -v 0.6 "$work/c2.wav" "$work/click.wav"
finish "$out/click.wav" -9 0 "$work/click.wav"

# Word solved: G5 then C6.
bell "$work/w1.wav" 783.99 0.45 0
bell "$work/w2.wav" 1046.50 0.55 0.09
finish "$out/word_solved.wav" -5 20 "$work/w1.wav" "$work/w2.wav"

# Level complete: C5 E5 G5 C6 rising, then the C major chord ringing out.
notes=(523.25 659.25 783.99 1046.50)
parts=()
for i in 0 1 2 3; do
  bell "$work/a$i.wav" "${notes[$i]}" 0.6 "$(calc "$i * 0.11")"
  parts+=("$work/a$i.wav")
done
for i in 0 1 2 3; do
  pad_tone "$work/h$i.wav" "${notes[$i]}" 1.3 0.46
  sox -v 0.45 "$work/h$i.wav" "${WORK_FORMAT[@]}" "$work/hq$i.wav"
  parts+=("$work/hq$i.wav")
done
bell "$work/top.wav" 2093.00 0.9 0.46
sox -v 0.4 "$work/top.wav" "${WORK_FORMAT[@]}" "$work/topq.wav"
parts+=("$work/topq.wav")
finish "$out/level_complete.wav" -3 35 "${parts[@]}"

# Hint: four quick high notes, E6 G6 B6 E7, like a sparkle.
notes=(1318.51 1567.98 1975.53 2637.02)
parts=()
for i in 0 1 2 3; do
  bell "$work/s$i.wav" "${notes[$i]}" 0.3 "$(calc "$i * 0.05")"
  parts+=("$work/s$i.wav")
done
finish "$out/hint.wav" -7 30 "${parts[@]}"

# Shuffle: three overlapping puffs of pink noise, each in a higher band,
# so the swish rises like cards sliding past.
parts=()
for i in 0 1 2; do
  centre=$(calc "700 * 2 ^ $i")
  sox -n "${WORK_FORMAT[@]}" "$work/n$i.wav" synth 0.2 pinknoise sinc "$(calc "$centre * 0.6")-$(calc "$centre * 1.6")" \
    fade h 0.08 0.2 0.12 pad "$(calc "$i * 0.07")"
  parts+=("$work/n$i.wav")
done
finish "$out/shuffle.wav" -10 0 "${parts[@]}"

# Wrong answer: a soft falling pair, E4 then C4, low and quiet so a player
# who taps on hears a nudge rather than a buzzer.
sox -n "${WORK_FORMAT[@]}" "$work/x1.wav" synth 0.14 sine 329.63 fade q 0.01 0.14 0.09
sox -n "${WORK_FORMAT[@]}" "$work/x2.wav" synth 0.2 sine 261.63 fade q 0.01 0.2 0.16 pad 0.09
finish "$out/wrong_answer.wav" -14 10 "$work/x1.wav" "$work/x2.wav"

for f in click word_solved level_complete hint shuffle wrong_answer; do
  printf 'make-sounds: %-20s %6.3f s\n' "$f.wav" "$(soxi -D "$out/$f.wav")"
done
