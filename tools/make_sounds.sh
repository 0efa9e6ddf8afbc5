#!/usr/bin/env bash
# Synthesises every sound of the game into assets/sounds/<name>.wav with sox.
#
# Usage: tools/make_sounds.sh [name ...]     (no names: make all of them)
#
# Everything is built from sox's tone and noise generators: notes are
# rendered one by one, placed on a timeline and mixed. Results are mono,
# 16-bit PCM at 44.1 kHz. Effects are normalised to -3 dBFS and the music to
# -12 dBFS so it sits under them. The two loops (music1, ocean) are made so that
# their end runs straight into their start. Needs only sox (Debian: sox).
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
OUT="$ROOT/assets/sounds"
RATE=44100
# Work in 32-bit float so mixing many notes never clips before the final level.
FLOAT=(-r "$RATE" -c 1 -e floating-point -b 32)
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$OUT"
SEQ=0

command -v sox >/dev/null || { echo "make_sounds.sh: sox is not installed (apt-get install sox)" >&2; exit 1; }
# -R fixes sox's random numbers (noise, dither), so every run gives the same files.
sox() { command sox -R "$@"; }

# -- helpers -----------------------------------------------------------------

# hz NOTE: frequency of a note name such as A4, C#5 or Bb3.
hz() {
  awk -v n="$1" 'BEGIN {
    split("C D E F G A B", L, " "); split("0 2 4 5 7 9 11", S, " ");
    for (i = 1; i <= 7; i++) semi[L[i]] = S[i];
    s = semi[substr(n, 1, 1)]; rest = substr(n, 2);
    if (substr(rest, 1, 1) == "#") { s++; rest = substr(rest, 2) }
    else if (substr(rest, 1, 1) == "b") { s--; rest = substr(rest, 2) }
    midi = 12 * (rest + 1) + s;
    printf "%.3f", 440 * 2 ^ ((midi - 69) / 12) }'
}

# calc EXPR: floating point arithmetic.
calc() { awk "BEGIN { printf \"%.4f\", $1 }"; }

# newtmp VAR: sets VAR to a fresh work file name (no subshell, so the counter sticks).
newtmp() { SEQ=$((SEQ + 1)); printf -v "$1" '%s/t%d.wav' "$WORK" "$SEQ"; }

# voice OUT KIND NOTE DUR [extra effects...]: one note of an instrument.
# DUR is how long the note is held; each voice adds its own release after it.
voice() {
  local out="$1" kind="$2" f dur="$4"
  f="$(hz "$3")"
  shift 4
  local f2 len
  f2="$(calc "$f * 2")"
  case "$kind" in
    pluck) # soft plucked string
      len="$(calc "$dur + 0.7")"
      sox -n "${FLOAT[@]}" "$out" synth "$len" pluck "$f" vol 0.4 lowpass 2600 fade l 0.004 "$len" "$(calc "$len - 0.005")" "$@" ;;
    flute) # breathy sine lead with a gentle swell
      len="$(calc "$dur + 0.5")"
      sox -n "${FLOAT[@]}" "$out" synth "$len" sine "$f" sine "$f2" pinknoise vol 0.5 remix 1v0.8,2v0.12,3v0.01 \
        fade h 0.09 "$len" 0.45 tremolo 5 8 "$@" ;;
    pad) # slow warm chord tone
      len="$(calc "$dur + 1.5")"
      sox -n "${FLOAT[@]}" "$out" synth "$len" triangle "$f" triangle "$(calc "$f * 1.004")" vol 0.5 remix 1v0.5,2v0.5 \
        lowpass 900 fade h 0.8 "$len" 1.5 "$@" ;;
    bass) # round low note
      len="$(calc "$dur + 0.4")"
      sox -n "${FLOAT[@]}" "$out" synth "$len" sine "$f" sine "$f2" vol 0.5 remix 1v0.9,2v0.15 fade h 0.02 "$len" 0.4 "$@" ;;
    brass) # two slightly detuned saws through a low pass: a horn section
      len="$(calc "$dur + 0.15")"
      sox -n "${FLOAT[@]}" "$out" synth "$len" sawtooth "$f" sawtooth "$(calc "$f * 1.006")" square "$(calc "$f * 0.5")" vol 0.5 \
        remix 1v0.45,2v0.45,3v0.12 lowpass 1700 lowpass 2400 fade h 0.035 "$len" 0.15 "$@" ;;
    chime) # bright bell-like tone with a quick decay
      len="$(calc "$dur + 1.0")"
      sox -n "${FLOAT[@]}" "$out" synth "$len" sine "$f" sine "$f2" sine "$(calc "$f * 4.2")" vol 0.5 remix 1v0.7,2v0.25,3v0.06 \
        fade l 0.003 "$len" "$(calc "$len - 0.004")" "$@" ;;
    *) echo "unknown voice $kind" >&2; exit 1 ;;
  esac
}

# bell OUT FUNDAMENTAL_HZ LENGTH: a struck bell from its inharmonic partials,
# the low hum ringing longest.
bell() {
  local out="$1" f="$2" len="$3" parts=() i r amp decay
  local ratios=(0.5 1.0 1.19 1.5 2.0 2.52 3.01 4.1)
  local amps=(0.35 0.5 0.35 0.2 0.28 0.14 0.1 0.06)
  for i in "${!ratios[@]}"; do
    r="${ratios[$i]}"
    amp="${amps[$i]}"
    decay="$(calc "$len / (1 + $i * 0.45)")"
    local p
    newtmp p
    # The two lowest partials die away slowly (linear fade), the rest quickly.
    local curve=l
    [ "$i" -lt 2 ] && curve=t
    sox -n "${FLOAT[@]}" "$p" synth "$decay" sine "$(calc "$f * $r")" fade "$curve" 0.002 "$decay" "$(calc "$decay - 0.003")" vol "$amp"
    parts+=(-v 0.4 "$p")
  done
  local strike
  newtmp strike
  sox -n "${FLOAT[@]}" "$strike" synth 0.03 pinknoise vol 0.5 highpass 2000 fade l 0.001 0.03 0.028 vol 0.2
  parts+=(-v 0.4 "$strike")
  sox -m "${parts[@]}" "$out"
}

# drum OUT KIND: one drum hit (timpani, kick or snare).
drum() {
  local out="$1" kind="$2" a b
  newtmp a
  newtmp b
  case "$kind" in
    timpani)
      sox -n "${FLOAT[@]}" "$a" synth 1.2 sine 98:82 fade l 0.002 1.2 1.19 vol 0.9
      sox -n "${FLOAT[@]}" "$b" synth 0.25 brownnoise vol 0.5 lowpass 400 fade l 0.001 0.25 0.24 vol 0.6 ;;
    kick)
      sox -n "${FLOAT[@]}" "$a" synth 0.35 sine 120:45 fade l 0.001 0.35 0.34 vol 1.0
      sox -n "${FLOAT[@]}" "$b" synth 0.05 pinknoise vol 0.5 lowpass 1500 fade l 0.001 0.05 0.048 vol 0.3 ;;
    snare)
      sox -n "${FLOAT[@]}" "$a" synth 0.09 sine 190 fade l 0.001 0.09 0.088 vol 0.4
      sox -n "${FLOAT[@]}" "$b" synth 0.12 whitenoise vol 0.5 highpass 900 lowpass 6000 fade l 0.001 0.12 0.118 vol 0.45 ;;
  esac
  sox -m -v 0.6 "$a" -v 0.6 "$b" "$out"
}

# mixdown OUT LENGTH FILE@START[@GAIN] ...: places sounds on a timeline.
# Every input is taken down by MIX_HEADROOM so that many overlapping notes stay
# below full scale; finish sets the real level at the end.
MIX_HEADROOM=0.25
mixdown() {
  local out="$1" len="$2" inputs=() cue file start gain p
  shift 2
  for cue in "$@"; do
    IFS=@ read -r file start gain <<<"$cue"
    newtmp p
    sox "$file" "$p" pad "${start:-0}"
    inputs+=(-v "$(calc "${gain:-1} * $MIX_HEADROOM")" "$p")
  done
  # A silent bed of the full length sets the length of the mix.
  newtmp p
  sox -n "${FLOAT[@]}" "$p" trim 0 "$len"
  sox -m "${inputs[@]}" -v 1 "$p" "$out" trim 0 "$len"
}

# finish IN NAME LEVEL_DB [effects...]: final level, fades and 16-bit output.
# The short fades at both ends keep every sound free of clicks.
finish() {
  local in="$1" name="$2" level="$3"
  shift 3
  sox "$in" -r "$RATE" -c 1 -e signed-integer -b 16 "$OUT/$name.wav" "$@" gain -n "$level"
  echo "made $name.wav ($(soxi -D "$OUT/$name.wav") s)"
}

# -- effects -----------------------------------------------------------------

make_click() {
  local a b m
  newtmp a; newtmp b; newtmp m
  sox -n "${FLOAT[@]}" "$a" synth 0.05 sine 1400:900 fade l 0.001 0.05 0.049
  sox -n "${FLOAT[@]}" "$b" synth 0.012 pinknoise vol 0.5 highpass 1500 fade l 0.0005 0.012 0.011 vol 0.5
  sox -m -v 0.5 "$a" -v 0.5 "$b" "$m" pad 0 0.03
  finish "$m" click -6 highpass 200 lowpass 6000 fade q 0.001 0.08 0.01
}

make_coin() {
  local a b m
  newtmp a; newtmp b; newtmp m
  sox -n "${FLOAT[@]}" "$a" synth 0.1 sine "$(hz B6)" sine "$(hz B7)" vol 0.5 remix 1v0.8,2v0.2 fade l 0.002 0.1 0.09
  sox -n "${FLOAT[@]}" "$b" synth 0.55 sine "$(hz E7)" sine "$(hz E8)" vol 0.5 remix 1v0.8,2v0.2 fade l 0.002 0.55 0.54
  mixdown "$m" 0.8 "$a@0@0.8" "$b@0.075@1"
  finish "$m" coin -3 reverb 20 50 40 fade q 0.002 0.8 0.1
}

make_anvil() {
  local parts=() r i p n m
  local ratios=(1.0 2.27 3.53 5.21 6.48 8.12)
  for i in "${!ratios[@]}"; do
    r="${ratios[$i]}"
    newtmp p
    local len
    len="$(calc "1.6 / (1 + $i * 0.5)")"
    local curve=l
    [ "$i" -lt 2 ] && curve=t
    sox -n "${FLOAT[@]}" "$p" synth "$len" sine "$(calc "520 * $r")" fade "$curve" 0.001 "$len" "$(calc "$len - 0.002")" vol "$(calc "0.5 / (1 + $i * 0.35)")"
    parts+=(-v 0.5 "$p")
  done
  newtmp n
  sox -n "${FLOAT[@]}" "$n" synth 0.06 whitenoise vol 0.5 highpass 1200 fade l 0.0005 0.06 0.059 vol 0.6
  parts+=(-v 0.5 "$n")
  newtmp m
  sox -m "${parts[@]}" "$m"
  finish "$m" anvil -3 reverb 25 50 60 pad 0 0.3 fade q 0.001 1.9 0.3
}

make_completed() {
  local cues=() n p t=0
  for n in C5 E5 G5 C6; do
    newtmp p
    voice "$p" chime "$n" 0.2
    cues+=("$p@$t@0.9")
    t="$(calc "$t + 0.11")"
  done
  newtmp p
  voice "$p" chime E6 0.6
  cues+=("$p@$t@0.6")
  local m
  newtmp m
  mixdown "$m" 2.0 "${cues[@]}"
  finish "$m" completed -3 reverb 35 50 70 fade q 0.002 2.0 0.4
}

make_dong() {
  local b m
  newtmp b; newtmp m
  bell "$b" "$(hz G4)" 2.6
  sox "$b" "$m" pad 0 0.4
  finish "$m" dong -3 reverb 45 50 80 fade q 0.001 3.0 0.5
}

make_death() {
  local b d m
  newtmp b; newtmp d; newtmp m
  bell "$b" "$(hz A2)" 4.0
  # A low drone under the toll makes it darker.
  sox -n "${FLOAT[@]}" "$d" synth 4.0 sine "$(hz A1)" sine "$(hz E2)" vol 0.5 remix 1v0.5,2v0.2 fade h 0.5 4.0 2.5 vol 0.5
  mixdown "$m" 4.6 "$b@0@1" "$d@0@0.8"
  finish "$m" death -3 lowpass 2500 reverb 60 50 100 fade q 0.002 4.6 0.8
}

make_battle_begins() {
  local hit cues=() i t p m vol
  newtmp hit
  drum "$hit" snare
  # A roll of quick snare strokes that swells, then a timpani hit and a horn call.
  for i in $(seq 0 23); do
    t="$(calc "$i * 0.05")"
    vol="$(calc "0.25 + 0.75 * $i / 23")"
    cues+=("$hit@$t@$vol")
  done
  newtmp p; drum "$p" timpani; cues+=("$p@1.2@1.3")
  local notes=(C4 G4 C5) starts=(1.2 1.45 1.7) lens=(0.22 0.22 0.9)
  for i in 0 1 2; do
    newtmp p; voice "$p" brass "${notes[$i]}" "${lens[$i]}"; cues+=("$p@${starts[$i]}@0.7")
    newtmp p; voice "$p" brass "$(lower_fifth "${notes[$i]}")" "${lens[$i]}"; cues+=("$p@${starts[$i]}@0.4")
  done
  newtmp m
  mixdown "$m" 3.2 "${cues[@]}"
  finish "$m" battle_begins -3 reverb 30 50 70 fade q 0.002 3.2 0.4
}

# lower_fifth NOTE: the note a fifth below, for harmony under the horns.
lower_fifth() {
  case "$1" in
    C4) echo F3 ;; G4) echo C4 ;; C5) echo F4 ;; E5) echo A4 ;; G5) echo C5 ;; *) echo "$1" ;;
  esac
}

# fanfare OUT LENGTH "NOTE START HELD GAIN" ...: brass notes on a timeline.
fanfare() {
  local out="$1" len="$2" cues=() n s d g p
  shift 2
  for line in "$@"; do
    read -r n s d g <<<"$line"
    case "$n" in
      kick|timpani|snare) newtmp p; drum "$p" "$n" ;;
      *) newtmp p; voice "$p" brass "$n" "$d" ;;
    esac
    cues+=("$p@$s@$g")
  done
  mixdown "$out" "$len" "${cues[@]}"
}

make_battle_won() {
  local m
  newtmp m
  fanfare "$m" 2.4 \
    "timpani 0 0 1.0" "G4 0 0.12 0.7" "C5 0.15 0.12 0.7" "E5 0.3 0.12 0.7" \
    "G5 0.45 0.8 0.6" "E5 0.45 0.8 0.45" "C5 0.45 0.8 0.45" "C4 0.45 0.8 0.4" "timpani 0.45 0 1.2"
  finish "$m" battle_won -3 reverb 35 50 70 fade q 0.002 2.4 0.4
}

make_battle_lost() {
  local m
  newtmp m
  # A slow falling line that sinks into a low held note.
  fanfare "$m" 3.8 \
    "G4 0 0.42 0.7" "D4 0 0.42 0.35" "F#4 0.5 0.42 0.7" "C#4 0.5 0.42 0.35" \
    "F4 1.0 0.42 0.7" "C4 1.0 0.42 0.35" "E4 1.5 1.5 0.75" "A3 1.5 1.5 0.45" "E3 1.5 1.5 0.35" "timpani 1.5 0 1.0"
  finish "$m" battle_lost -3 lowpass 2000 tremolo 4 15 reverb 40 50 80 fade q 0.002 3.8 0.6
}

make_won() {
  local m
  newtmp m
  fanfare "$m" 6.2 \
    "timpani 0 0 1.0" "G4 0 0.16 0.7" "C5 0.2 0.16 0.7" "E5 0.4 0.16 0.7" "G5 0.6 0.4 0.7" "C4 0.6 0.4 0.4" "timpani 0.6 0 1.0" \
    "E5 1.1 0.16 0.6" "G5 1.3 0.8 0.7" "E4 1.3 0.8 0.35" "C4 1.3 0.8 0.35" "timpani 1.3 0 1.0" \
    "A5 2.3 0.25 0.6" "F5 2.3 0.25 0.35" "G5 2.6 0.25 0.6" "E5 2.6 0.25 0.35" "F5 2.9 0.25 0.6" "D5 2.9 0.25 0.35" \
    "E5 3.2 0.25 0.6" "C5 3.2 0.25 0.35" "D5 3.5 0.25 0.6" "B4 3.5 0.25 0.35" "G3 3.5 0.25 0.4" "snare 3.5 0 0.5" "snare 3.625 0 0.6" \
    "C6 3.8 1.6 0.45" "G5 3.8 1.6 0.45" "E5 3.8 1.6 0.45" "C5 3.8 1.6 0.45" "C4 3.8 1.6 0.45" "C3 3.8 1.6 0.4" "timpani 3.8 0 1.3" "timpani 4.4 0 0.8"
  finish "$m" won -3 reverb 40 50 80 fade q 0.002 6.2 0.8
}

# -- loops -------------------------------------------------------------------

# Music: eight bars of 2.5 s (96 beats per minute) in F major, played twice
# and cut from the second pass, so the reverb and the release of the last
# notes already ring over the start and the loop joins without a seam.
BAR=2.5
BEAT=0.625
CHORDS=("F3 A3 C4" "D3 F3 A3" "Bb2 D3 F3" "C3 E3 G3" "F3 A3 C4" "A2 C3 E3" "Bb2 D3 F3" "C3 E3 G3")
BASS=(F2 D2 Bb1 C2 F2 A1 Bb1 C2)
# Arpeggio per bar: eight eighth notes drawn from the chord an octave up.
ARPS=("F4 A4 C5 A4 F4 A4 C5 A4" "D4 F4 A4 F4 D4 F4 A4 F4" "Bb3 D4 F4 D4 Bb3 D4 F4 D4" "C4 E4 G4 E4 C4 E4 G4 E4"
  "F4 A4 C5 A4 F4 A4 C5 A4" "A3 C4 E4 C4 A3 C4 E4 C4" "Bb3 D4 F4 D4 Bb3 D4 F4 D4" "C4 E4 G4 Bb4 C4 E4 G4 E4")
# Melody per bar: "NOTE BEAT BEATS" triples.
MELODY=("C5 0 1.5 A4 1.5 0.5 C5 2 2" "D5 0 1 F5 1 1 E5 2 1 D5 3 1" "D5 0 2 C5 2 1 Bb4 3 1" "C5 0 3 G4 3 1"
  "A4 0 1.5 C5 1.5 0.5 F5 2 2" "E5 0 1 C5 1 1 E5 2 1 G5 3 1" "F5 0 1.5 D5 1.5 0.5 Bb4 2 2" "C5 0 2 E5 2 1 G4 3 1")

make_music1() {
  local cycle=20 bars=() b pass
  for pass in 0 1; do
    for b in 0 1 2 3 4 5 6 7; do
      local cues=() n k p notes mel start
      # Pad chord.
      for n in ${CHORDS[$b]}; do
        newtmp p; voice "$p" pad "$n" "$BAR"; cues+=("$p@0@0.22")
      done
      newtmp p; voice "$p" bass "${BASS[$b]}" "$(calc "$BEAT * 1.8")"; cues+=("$p@0@0.4")
      newtmp p; voice "$p" bass "${BASS[$b]}" "$(calc "$BEAT * 1.5")"; cues+=("$p@$(calc "$BEAT * 2")@0.3")
      read -ra notes <<<"${ARPS[$b]}"
      for k in "${!notes[@]}"; do
        newtmp p; voice "$p" pluck "${notes[$k]}" 0.2; cues+=("$p@$(calc "$k * $BEAT / 2")@0.28")
      done
      read -ra mel <<<"${MELODY[$b]}"
      for ((k = 0; k < ${#mel[@]}; k += 3)); do
        start="$(calc "${mel[$((k + 1))]} * $BEAT")"
        newtmp p; voice "$p" flute "${mel[$k]}" "$(calc "${mel[$((k + 2))]} * $BEAT * 0.92")"; cues+=("$p@$start@0.5")
      done
      local barfile
      newtmp barfile
      mixdown "$barfile" 5 "${cues[@]}"
      bars+=("$barfile@$(calc "($pass * 8 + $b) * $BAR")@1")
    done
  done
  local full m
  newtmp full; newtmp m
  mixdown "$full" "$((cycle * 2 + 3))" "${bars[@]}"
  sox "$full" "$WORK/music_wet.wav" reverb 50 50 90
  sox "$WORK/music_wet.wav" "$m" trim "$cycle" "$cycle"
  # No fades here: the loop point must stay seamless.
  finish "$m" music1 -12
}

# Ocean: two swell envelopes that repeat exactly every 16 s shape pink and brown
# noise; the first 2 s are cross-faded onto the end so the noise itself joins too.
make_ocean() {
  local len=18 loop=16 env1 env2 env envd deep deepm surf hiss foam foamm raw mid tail head cross m
  newtmp env1; newtmp env2; newtmp env; newtmp envd
  # Swells: a quick rise as the wave breaks, then a long fall as it runs out.
  sox -n "${FLOAT[@]}" "$env1" synth "$len" trapezium 0.125 50 0 12 22 85 lowpass 3
  sox -n "${FLOAT[@]}" "$env2" synth "$len" trapezium 0.1875 50 40 10 20 80 lowpass 3
  sox -m -v 0.6 "$env1" -v 0.4 "$env2" "$env" dcshift 0.06
  sox "$env" "$envd" vol 0.6 dcshift 0.4
  newtmp deep; newtmp deepm; newtmp surf; newtmp hiss; newtmp foam; newtmp foamm
  sox -n "${FLOAT[@]}" "$deep" synth "$len" brownnoise vol 0.5 lowpass 400 highpass 40 vol 0.5
  sox -T "$deep" "$envd" "$deepm"
  sox -n "${FLOAT[@]}" "$surf" synth "$len" pinknoise vol 0.5 highpass 250 lowpass 3500 vol 0.8
  sox -T "$surf" "$env" "$hiss"
  # Fizzing foam that trails each breaker by a moment.
  sox -n "${FLOAT[@]}" "$foam" synth "$len" whitenoise vol 0.3 highpass 2500 lowpass 9000
  # The swell repeats every 16 s, so delaying it means rotating it by one period.
  sox "$env" "$WORK/env_wrap.wav" trim "$(calc "$loop - 0.7")" 0.7
  sox "$env" "$WORK/env_rest.wav" trim 0 "$(calc "$len - 0.7")"
  sox "$WORK/env_wrap.wav" "$WORK/env_rest.wav" "$WORK/env_late.wav"
  sox -T "$foam" "$WORK/env_late.wav" "$foamm"
  newtmp raw
  sox -m -v 0.35 "$deepm" -v 1.0 "$hiss" -v 0.5 "$foamm" "$raw"
  newtmp mid; newtmp tail; newtmp head; newtmp cross
  sox "$raw" "$mid" trim 2 $((loop - 2))
  sox "$raw" "$tail" trim "$loop" 2 fade q 0 2 2
  sox "$raw" "$head" trim 0 2 fade q 2
  sox -m -v 1 "$tail" -v 1 "$head" "$cross"
  newtmp m
  sox "$mid" "$cross" "$m"
  finish "$m" ocean -6
}

ALL=(click coin anvil completed dong death battle_begins battle_won battle_lost won music1 ocean)
names=("$@")
[ "${#names[@]}" -eq 0 ] && names=("${ALL[@]}")
for n in "${names[@]}"; do
  if ! declare -F "make_$n" >/dev/null; then
    echo "make_sounds.sh: unknown sound '$n' (known: ${ALL[*]})" >&2
    exit 2
  fi
  "make_$n"
done
