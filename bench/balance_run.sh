#!/usr/bin/env bash
# Plays the balance scripts over several seeds on each level and prints, per
# level and script, how many games were won, lost or still running when the
# script ran out, and how long the ended games lasted (game seconds to victory
# or defeat). The passive and strategist scripts are the scenarios of
# tests/scenarios; the sensible one is bench/balance_sensible.tl followed by
# ROUNDS rounds of tax collection (20 game seconds each at 3x).
# usage: bench/balance_run.sh GAME [SEEDS] [ROUNDS]
#   (GAME: build/tenlands; SEEDS default 8; ROUNDS default 120, about 40 minutes)
set -uo pipefail
game=$1
seeds=${2:-8}
rounds=${3:-120}
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The script of NAME as one file: a scenario, or the sensible opening and its rounds.
timeline() {
  case "$1" in
    balance_sensible)
      cat "$root/bench/balance_sensible.tl"
      for _ in $(seq 1 "$rounds"); do
        printf 'run 6.67\n'
        for _ in $(seq 1 100); do printf 'tap TaxButton\nframe\n'; done
      done
      ;;
    *) cat "$root/tests/scenarios/$1.tl" ;;
  esac
}

for level in easy normal hard; do
  for script in balance_passive balance_sensible balance_strategist; do
    timeline "$script" >"$work/$script.tl"
    won=0 lost=0 running=0 lengths=""
    for seed in $(seq 1 "$seeds"); do
      {
        printf 'scene MainMenu\nframe\nset GameManager.instance.difficulty "%s"\n' "$level"
        cat "$work/$script.tl"
        printf 'get GameScore.main.ended\nget GameScore.main.won\nget GameScore.main.endedAt\n'
      } >"$work/run.tl"
      rm -rf "$work/data"
      out=$("$game" --headless --assets "$root/assets" --data-dir "$work/data" --seed "$seed" \
        --script "$work/run.tl" 2>/dev/null | tail -n 3)
      ended=$(sed -n 1p <<<"$out") victory=$(sed -n 2p <<<"$out") at=$(sed -n 3p <<<"$out")
      if [ "$ended" != true ]; then
        running=$((running + 1)) lengths+="- "
      else
        if [ "$victory" = true ]; then won=$((won + 1)); else lost=$((lost + 1)); fi
        lengths+="$(printf '%.0f' "$at") "
      fi
    done
    printf '%-7s %-20s won %d, lost %d, running %d of %d; game seconds: %s\n' \
      "$level" "$script" "$won" "$lost" "$running" "$seeds" "$lengths"
  done
done
