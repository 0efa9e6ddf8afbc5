#!/usr/bin/env bash
# Builds the libFuzzer programs with clang into build-fuzz/ and runs each
# target for a bounded time: tools/fuzz.sh [SECONDS_PER_TARGET] [TARGET...]
# (60 seconds and every target by default). A target with a dictionary in
# fuzz/dictionaries/<target>.dict runs with it. New inputs that reach new code
# go to build-fuzz/corpus/<target>/ (not committed); a crash stops the run
# and leaves its input as build-fuzz/crash-*: keep it in
# fuzz/regressions/<target>/ once fixed, so the replay test holds the fix.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

seconds="${1:-60}"
shift || true
targets=("$@")
((${#targets[@]})) || targets=(text_store scene_loader settings console saved_game)

ensure_packages
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
build_into build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTENLANDS_FUZZ=ON -DTENLANDS_BENCHMARKS=OFF -- "${targets[@]/#/fuzz_}"

cd "$ROOT/build-fuzz"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
for target in "${targets[@]}"; do
  mkdir -p "corpus/$target"
  # The game's own scenes are good starting points for the loader, but too big to copy in.
  extra=()
  [[ "$target" == scene_loader ]] && extra=("$ROOT/assets/scenes")
  # Absent in a fresh clone until the target's first kept input (git keeps no empty folders).
  [[ -d "$ROOT/fuzz/regressions/$target" ]] && extra+=("$ROOT/fuzz/regressions/$target")
  # The words of its format let the fuzzer reach past the header and into the body sooner.
  options=()
  [[ -f "$ROOT/fuzz/dictionaries/$target.dict" ]] && options=(-dict="$ROOT/fuzz/dictionaries/$target.dict")
  echo "== fuzzing $target for ${seconds}s"
  # libFuzzer's own limit starts after it has read the corpus, which grows run by run: a hard
  # stop keeps CI bounded even so.
  status=0
  timeout --kill-after=10 $((2 * seconds + 60)) \
    "./fuzz_$target" "${options[@]}" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=0 \
    -artifact_prefix="$ROOT/build-fuzz/" "corpus/$target" "$ROOT/fuzz/corpus/$target" \
    "${extra[@]}" 2>"fuzz_$target.log" || status=$?
  if ((status == 124 || status == 137)); then
    tail -n 20 "fuzz_$target.log"
    echo "fuzzing $target did not stop within $((2 * seconds + 60))s" >&2
    exit 1
  elif ((status != 0)); then
    tail -n 60 "fuzz_$target.log"
    echo "fuzzing $target found a fault; the input is in build-fuzz/" >&2
    exit 1
  fi
  grep -E '^#[0-9]+ +DONE' "fuzz_$target.log" || tail -n 2 "fuzz_$target.log"
done
echo "Fuzzing found nothing."
