#!/usr/bin/env bash
# Builds the Debian package with CPack, lists its control data (the runtime
# dependencies must name the SDL2 family and Box2D), checks what it puts
# where, and runs the game from the unpacked package headless.
#   check_deb.sh BUILD_DIR
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
build="$1"

need dpkg-deb dpkg
need dpkg-shlibdeps dpkg-dev

(cd "$build" && cpack -G DEB -B "$scratch/package" >"$scratch/cpack.log" 2>&1) ||
  fail "cpack: $(tail -20 "$scratch/cpack.log")"
deb="$(ls "$scratch"/package/tenlands_*.deb)"
dpkg-deb -I "$deb"
depends="$(dpkg-deb -f "$deb" Depends)"
for library in libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-image-2.0-0 libsdl2-mixer-2.0-0 libbox2d2 libc6 libstdc++6; do
  grep -q "$library" <<<"$depends" || fail "Depends lacks $library: $depends"
done
[[ "$(dpkg-deb -f "$deb" Section)" == games ]] || fail "not in the games section"

contents="$(dpkg-deb -c "$deb")"
for file in ./usr/bin/tenlands ./usr/share/applications/$APP_ID.desktop ./usr/share/metainfo/$APP_ID.metainfo.xml \
  ./usr/share/icons/hicolor/512x512/apps/$APP_ID.png ./usr/share/doc/tenlands/LICENSE; do
  grep -q " $file$" <<<"$contents" || fail "the package lacks $file"
done

dpkg-deb -x "$deb" "$scratch/root"
run_installed "$scratch/root/usr"
echo "package $(basename "$deb") valid"
