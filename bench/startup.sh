#!/usr/bin/env bash
# Start of the game to its first frame shown in a window, under a private Xvfb:
# runs the game RUNS times with --report-startup (it prints its own figure,
# taken from before main, and quits) and prints the median of those figures and
# of the whole launch-to-exit wall time, which adds the loader and the exit.
#
#   bench/startup.sh [BUILD_DIR] [RUNS]     (defaults: build, 11)
set -euo pipefail

build=${1:-build}
runs=${2:-11}
game="$build/tenlands"
[[ -x $game ]] || { echo "startup.sh: no game at $game (build it first)" >&2; exit 1; }
command -v Xvfb >/dev/null || { echo "startup.sh: needs Xvfb (Debian: xvfb)" >&2; exit 1; }

work=$(mktemp -d)
source "$(dirname "${BASH_SOURCE[0]}")/private_xvfb.sh"
trap stop_private_xvfb EXIT
start_private_xvfb startup.sh

median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }

own=() wall=()
for i in $(seq "$runs"); do
  data="$work/data$i"  # a first start each time: no stored settings, no working text copy
  begin=$(date +%s%N)
  line=$(DISPLAY=$display SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$game" --report-startup --data-dir "$data")
  end=$(date +%s%N)
  figure=$(sed -n 's/^startup: first frame shown after \([0-9.]*\) ms$/\1/p' <<<"$line")
  [[ -n $figure ]] || { echo "startup.sh: unexpected output: $line" >&2; exit 1; }
  own+=("$figure")
  wall+=("$(awk -v b="$begin" -v e="$end" 'BEGIN {printf "%.1f", (e - b) / 1e6}')")
done

printf 'first frame shown (game'\''s own figure): median %s ms of %d runs\n' \
  "$(printf '%s\n' "${own[@]}" | median)" "$runs"
printf 'launch to exit (wall):                  median %s ms\n' "$(printf '%s\n' "${wall[@]}" | median)"
