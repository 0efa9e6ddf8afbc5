#!/usr/bin/env bash
# Builds and runs every test: the normal build in build/ (unit tests,
# console scenarios), then a build with the address and undefined-behaviour
# sanitizers in build-asan/ running the same tests, then the browser build
# (build-web/) and its test in Chromium, then the fuzz targets (clang,
# build-fuzz/) for a bounded time each.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

ensure_packages
# No window and no sound device are needed, wherever this runs.
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

build_into build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTENLANDS_WERROR=ON
(cd "$ROOT/build" && ctest --output-on-failure -j"$(nproc)")

build_into build-asan -DCMAKE_BUILD_TYPE=Debug -DTENLANDS_SANITIZE=ON -DTENLANDS_BENCHMARKS=OFF -DTENLANDS_WERROR=ON
(cd "$ROOT/build-asan" && UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j"$(nproc)")

# The browser build, played in Debian's Chromium.
"$ROOT/tools/web.sh" --build-only
"$ROOT/tests/web/run.sh"

# Each fuzz target for a bounded time (60 s each); a crash fails the run.
"$ROOT/tools/fuzz.sh" "${FUZZ_SECONDS:-60}"

echo "All tests passed."
