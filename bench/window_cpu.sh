#!/usr/bin/env bash
# How much of a core the game takes in a window whose display gives no vertical
# sync (a private Xvfb, drawn in software): a game running, the same game
# paused, and running with the battery saver on. Each figure is the game's own
# CPU time (user and system, all its threads) over SECONDS of wall time.
#
#   bench/window_cpu.sh [BUILD_DIR] [SECONDS]     (defaults: build, 10)
set -euo pipefail

build=${1:-build}
seconds=${2:-10}
game="$build/tenlands"
[[ -x $game ]] || { echo "window_cpu.sh: no game at $game (build it first)" >&2; exit 1; }
command -v Xvfb >/dev/null || { echo "window_cpu.sh: needs Xvfb (Debian: xvfb)" >&2; exit 1; }

work=$(mktemp -d)
game_pid=
source "$(dirname "${BASH_SOURCE[0]}")/private_xvfb.sh"
cleanup() {
  [[ -n $game_pid ]] && kill "$game_pid" 2>/dev/null && wait "$game_pid" 2>/dev/null
  stop_private_xvfb
}
trap cleanup EXIT
start_private_xvfb window_cpu.sh

# A game a minute in with the guide put away, saved running and saved paused
# (a game taken up keeps the speed it was saved at).
for speed in 1 0; do
  printf 'settings set lang "English"\nsettings set guide_done 1\nscene Sandbox\nrun 60\nset Time.timeScale %s\nsave %s\n' \
    "$speed" "$work/speed$speed.tlsave" | "$game" --headless --data-dir "$work/setup" --script - >/dev/null
done

# The game's CPU seconds (user + system, all threads, from /proc) over `seconds` of wall time, as a share of one core.
share() {
  local ticks before after
  ticks=$(getconf CLK_TCK)
  before=$(awk '{print $14 + $15}' "/proc/$game_pid/stat")
  sleep "$seconds"
  after=$(awk '{print $14 + $15}' "/proc/$game_pid/stat")
  awk -v b="$before" -v a="$after" -v t="$ticks" -v s="$seconds" 'BEGIN {printf "%.1f %%", 100 * (a - b) / t / s}'
}

run() {  # data folder, saved game: prints the share
  DISPLAY=$display SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=${RENDER:-} "$game" --data-dir "$1" --load "$2" >"$work/game.log" 2>&1 &
  game_pid=$!
  sleep 3  # the window up and the game taken up
  share
  kill "$game_pid" && wait "$game_pid" 2>/dev/null || true
  game_pid=
}

measure() {  # label, data folder
  local running paused
  running=$(run "$2" "$work/speed1.tlsave")
  paused=$(run "$2" "$work/speed0.tlsave")
  printf '%-28s running %8s   paused %8s   (of one core, over %s s)\n' "$1:" "$running" "$paused" "$seconds"
}

printf 'settings set guide_done 1\n' | "$game" --headless --data-dir "$work/plain" --script - >/dev/null
measure "window without vsync" "$work/plain"
printf 'settings set guide_done 1\nsettings set battery_saver "on"\n' | "$game" --headless --data-dir "$work/saver" --script - >/dev/null
measure "the same, battery saver on" "$work/saver"
