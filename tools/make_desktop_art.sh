#!/usr/bin/env bash
# Remakes what the desktop integration shows of the game (desktop/README.md):
# the app icon's PNGs from the game's own SVG drawing, and the software
# centre's screenshots, taken by the game itself headless.
#   tools/make_desktop_art.sh            both
#   tools/make_desktop_art.sh icons      only the icons
#   tools/make_desktop_art.sh screenshots
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

what="${1:-all}"
PACKAGES=(librsvg2-bin)
ensure_packages

if [[ "$what" == all || "$what" == icons ]]; then
  for size in 64 128 256 512; do
    rsvg-convert -w "$size" -h "$size" "$ROOT/assets/sprites/app/icon.svg" -o "$ROOT/desktop/icons/$size.png"
  done
fi

if [[ "$what" == all || "$what" == screenshots ]]; then
  build_into build -DCMAKE_BUILD_TYPE=RelWithDebInfo -- tenlands
  data="$(mktemp -d)"
  trap 'rm -rf "$data"' EXIT
  mkdir -p "$ROOT/desktop/screenshots"
  (cd "$ROOT/desktop/screenshots" &&
    "$ROOT/build/tenlands" --headless --data-dir "$data" --script "$ROOT/desktop/screenshots.tl")
fi
