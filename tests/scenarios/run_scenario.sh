#!/usr/bin/env bash
# Runs one console scenario headless, from a fresh data folder, and compares
# what it prints with NAME.out next to it. A scenario whose expected output
# holds an error line must end with exit status 1, any other with 0.
# usage: run_scenario.sh GAME ASSETS NAME.tl
set -euo pipefail

game=$1
assets=$2
script=$3
expected=${script%.tl}.out

if [ ! -f "$expected" ]; then
  echo "no expected output: write what $script must print to $expected"
  exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

status=0
# From the temporary folder, so files a scenario writes (screenshots) land there.
(cd "$work" && "$game" --headless --assets "$assets" --data-dir "$work/data" --seed 1 --script "$script") \
  >"$work/stdout" 2>"$work/stderr" || status=$?

failed=0
if ! diff -u --label expected --label actual "$expected" "$work/stdout"; then
  failed=1
fi
want=0
if grep -q '^error: ' "$expected"; then want=1; fi
if [ "$status" -ne "$want" ]; then
  echo "exit status $status, expected $want"
  failed=1
fi
if [ "$failed" -ne 0 ]; then
  echo "--- standard error of the run:"
  tail -n 40 "$work/stderr"
fi
exit "$failed"
