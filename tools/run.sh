#!/usr/bin/env bash
# Builds the game into build/ and starts it. Arguments go to the game
# (for example: ./tools/run.sh --headless --script my_script.tl).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

ensure_packages
build_into build -DCMAKE_BUILD_TYPE=RelWithDebInfo -- tenlands
exec "$ROOT/build/tenlands" "$@"
