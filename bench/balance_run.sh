#!/usr/bin/env bash
# Plays the balance scripts of tests/scenarios over several seeds on each
# level and prints, per level and script, how many games were won and how
# long the games lasted (game seconds to victory or defeat).
# usage: bench/balance_run.sh GAME [SEEDS]   (GAME: build/tenlands; SEEDS default 8)
set -uo pipefail
game=$1
seeds=${2:-8}
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for level in easy normal hard; do
  for script in balance_passive balance_strategist; do
    won=0 lengths=""
    for seed in $(seq 1 "$seeds"); do
      {
        printf 'scene MainMenu\nframe\nset GameManager.instance.difficulty "%s"\n' "$level"
        cat "$root/tests/scenarios/$script.tl"
        printf 'get GameScore.main.ended\nget GameScore.main.won\nget GameScore.main.endedAt\n'
      } >"$work/run.tl"
      rm -rf "$work/data"
      out=$("$game" --headless --assets "$root/assets" --data-dir "$work/data" --seed "$seed" \
        --script "$work/run.tl" 2>/dev/null | tail -n 3)
      ended=$(sed -n 1p <<<"$out") victory=$(sed -n 2p <<<"$out") at=$(sed -n 3p <<<"$out")
      [ "$victory" = true ] && won=$((won + 1))
      [ "$ended" = true ] && lengths+="$(printf '%.0f' "$at") " || lengths+="- "
    done
    printf '%-7s %-20s won %d of %d; game seconds: %s\n' "$level" "$script" "$won" "$seeds" "$lengths"
  done
done
