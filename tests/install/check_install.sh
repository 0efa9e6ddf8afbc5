#!/usr/bin/env bash
# Installs the build into a scratch prefix, as a Flatpak build or a
# distribution would (cmake --install --prefix), checks the desktop layout
# with the freedesktop validators, then runs the installed game headless.
#   check_install.sh BUILD_DIR
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
build="$1"

need desktop-file-validate desktop-file-utils
need appstreamcli appstream

prefix="$scratch/app"
cmake --install "$build" --prefix "$prefix" >/dev/null

for file in \
  bin/tenlands \
  share/applications/$APP_ID.desktop \
  share/metainfo/$APP_ID.metainfo.xml \
  share/mime/packages/$APP_ID.xml \
  share/icons/hicolor/scalable/apps/$APP_ID.svg \
  share/doc/tenlands/LICENSE \
  share/doc/tenlands/fonts-LICENSE \
  share/tenlands/assets/scenes/scenes.json; do
  [[ -s "$prefix/$file" ]] || fail "the install lacks $file"
done
[[ -x "$prefix/bin/tenlands" ]] || fail "bin/tenlands is not executable"

# Each PNG icon is a PNG of the size its folder names.
for size in 64 128 256 512; do
  icon="$prefix/share/icons/hicolor/${size}x$size/apps/$APP_ID.png"
  [[ -s "$icon" ]] || fail "no $size px icon"
  read -r -a header <<<"$(od -An -tu1 -N24 -w24 "$icon")"
  [[ "${header[1]} ${header[2]} ${header[3]}" == "80 78 71" ]] || fail "$icon is not a PNG"
  width=$(((header[16] << 24) | (header[17] << 16) | (header[18] << 8) | header[19]))
  height=$(((header[20] << 24) | (header[21] << 16) | (header[22] << 8) | header[23]))
  [[ "$width" == "$size" && "$height" == "$size" ]] || fail "$icon is $width x $height, not $size x $size"
done

desktop-file-validate "$prefix/share/applications/$APP_ID.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$prefix/share/metainfo/$APP_ID.metainfo.xml" || fail "appstreamcli validate"
grep -q "^Icon=$APP_ID$" "$prefix/share/applications/$APP_ID.desktop" || fail "the menu entry names another icon"
# Every screenshot the page shows is one kept in the repository.
source_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
while read -r shot; do
  [[ -s "$source_dir/desktop/screenshots/$shot" ]] || fail "the page shows $shot, which desktop/screenshots lacks"
done < <(grep -o 'desktop/screenshots/[^<]*' "$prefix/share/metainfo/$APP_ID.metainfo.xml" | sed 's|.*/||')

run_installed "$prefix"
echo "install layout valid"
