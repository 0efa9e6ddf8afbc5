#!/usr/bin/env bash
# Builds the browser version into build-web/dist/ (a folder any static host
# serves as it is) and serves it on http://127.0.0.1:8080.
#   ./tools/web.sh               build and serve
#   ./tools/web.sh --port 9000   serve on another port
#   ./tools/web.sh --build-only  build and stop
# Debian's emscripten compiles it; Box2D is built for wasm from Debian's own
# box2d source package, fetched once into build-web/box2d.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

port=8080
serve=1
while (($#)); do
  case "$1" in
    --port)
      [[ "${2:-}" =~ ^[0-9]+$ ]] || { echo "web.sh: --port needs a number" >&2; exit 2; }
      port="$2"
      shift 2
      ;;
    --build-only)
      serve=0
      shift
      ;;
    -h | --help)
      sed -n '2,9p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//'
      exit 0
      ;;
    *)
      echo "web.sh: unknown option $1 (see --help)" >&2
      exit 2
      ;;
  esac
done

PACKAGES=(emscripten cmake dpkg-dev nlohmann-json3-dev fonts-dejavu-core woff2 lame librsvg2-bin python3)
ensure_packages
# Debian's emscripten finds its JavaScript parser (acorn) among the system's node modules.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

WEB="$ROOT/build-web"
STAGE="$WEB/stage"
DIST="$WEB/dist"
mkdir -p "$STAGE" "$DIST"

# Box2D for wasm, from the Debian source package (its own list of sources,
# so the system's apt configuration stays as it is).
build_box2d() {
  local prefix="$WEB/box2d/install"
  [[ -f "$prefix/lib/cmake/box2d/box2dConfig.cmake" ]] && return 0
  local apt="$WEB/box2d/apt"
  mkdir -p "$apt/lists/partial" "$WEB/box2d/source"
  echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main" \
    >"$apt/sources.list"
  local options=(-o "Dir::Etc::SourceList=$apt/sources.list" -o "Dir::Etc::SourceParts=/nonexistent"
    -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache::pkgcache=" -o "Dir::Cache::srcpkgcache=" -o "Debug::NoLocking=1")
  apt-get "${options[@]}" update
  (cd "$WEB/box2d/source" && apt-get "${options[@]}" source box2d)
  local source
  source="$(find "$WEB/box2d/source" -maxdepth 1 -type d -name 'box2d-*' | head -n 1)"
  emcmake cmake -S "$source" -B "$WEB/box2d/build" -DCMAKE_BUILD_TYPE=Release -DBOX2D_BUILD_UNIT_TESTS=OFF \
    -DBOX2D_BUILD_TESTBED=OFF -DCMAKE_INSTALL_PREFIX="$prefix"
  cmake --build "$WEB/box2d/build" -j"$(nproc)"
  cmake --install "$WEB/box2d/build"
}

# The assets the module reads (scenes, texts, pictures, sounds) as one package;
# the fonts are the page's, as web fonts.
stage_assets() {
  rm -rf "$STAGE/package"
  mkdir -p "$STAGE/package"
  cp -a "$ROOT/assets/." "$STAGE/package/"
  rm -rf "$STAGE/package/sounds" "$STAGE/package/fonts"
  # The same recordings, compressed: every browser decodes MP3, and WAVs would triple the download.
  mkdir -p "$STAGE/sounds" "$STAGE/package/sounds"
  local wav mp3
  for wav in "$ROOT"/assets/sounds/*.wav; do
    mp3="$STAGE/sounds/$(basename "${wav%.wav}").mp3"
    [[ -f "$mp3" && "$mp3" -nt "$wav" ]] || lame --quiet -V 5 "$wav" "$mp3"
    cp "$mp3" "$STAGE/package/sounds/"
  done
  (cd "$DIST" && python3 /usr/share/emscripten/tools/file_packager.py assets.data \
    --preload "$STAGE/package@/assets" --js-output=assets.js --no-heap-copy >/dev/null)

  mkdir -p "$DIST/fonts" "$STAGE/fonts"
  local face
  for face in DejaVuSans DejaVuSans-Bold; do
    if [[ ! -f "$DIST/fonts/$face.woff2" ]]; then
      cp "/usr/share/fonts/truetype/dejavu/$face.ttf" "$STAGE/fonts/"
      woff2_compress "$STAGE/fonts/$face.ttf" >/dev/null
      cp "$STAGE/fonts/$face.woff2" "$DIST/fonts/"
    fi
  done
  cp "$ROOT/assets/fonts/LICENSE" "$DIST/fonts/LICENSE"

  mkdir -p "$DIST/icons"
  cp "$ROOT/assets/sprites/app/icon.svg" "$DIST/icons/icon.svg"
  rsvg-convert -w 192 -h 192 "$DIST/icons/icon.svg" -o "$DIST/icons/icon-192.png"
  rsvg-convert -w 512 -h 512 "$DIST/icons/icon.svg" -o "$DIST/icons/icon-512.png"

  # The page's own few words (loading, turn the phone), from the game's text file.
  python3 - "$ROOT/assets/language_data.json" "$DIST/texts.json" <<'PY'
import json, sys
data = json.load(open(sys.argv[1], encoding="utf-8"))
page = {lang: {k: v for k, v in words.items() if k.startswith("web_")} for lang, words in data.items()}
json.dump(page, open(sys.argv[2], "w", encoding="utf-8"), ensure_ascii=False)
PY
}

build_module() {
  mkdir -p "$STAGE/include"
  rm -rf "$STAGE/include/nlohmann"
  # Only the JSON library's own headers: the system's include folder would mix the desktop's C library in.
  cp -a /usr/include/nlohmann "$STAGE/include/"
  local launcher=()
  command -v ccache >/dev/null 2>&1 && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  emcmake cmake -S "$ROOT/web" -B "$WEB/cmake" -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" \
    -Dbox2d_DIR="$WEB/box2d/install/lib/cmake/box2d" -DTENLANDS_JSON_INCLUDE="$STAGE/include" >/dev/null
  cmake --build "$WEB/cmake" -j"$(nproc)"
  cp "$WEB/cmake/dist/tenlands.js" "$WEB/cmake/dist/tenlands.wasm" "$DIST/"
}

page_files() {
  cp "$ROOT/web/index.html" "$ROOT/web/host.js" "$ROOT/web/manifest.webmanifest" "$DIST/"
  # The offline copy lists every file; its version changes whenever one of them does.
  python3 - "$DIST" "$ROOT/web/service-worker.js" <<'PY'
import hashlib, json, os, sys
dist, template = sys.argv[1], sys.argv[2]
files, digest = [], hashlib.sha256()
for folder, _, names in os.walk(dist):
    for name in sorted(names):
        path = os.path.join(folder, name)
        relative = os.path.relpath(path, dist).replace(os.sep, "/")
        if relative == "service-worker.js":
            continue
        files.append(relative)
        digest.update(relative.encode() + open(path, "rb").read())
files.sort()
text = open(template, encoding="utf-8").read()
text = text.replace("@VERSION@", digest.hexdigest()[:16]).replace("@FILES@", json.dumps(["./"] + files))
open(os.path.join(dist, "service-worker.js"), "w", encoding="utf-8").write(text)
PY
}

build_box2d
stage_assets
build_module
page_files
echo "The web version is in $DIST ($(du -sh "$DIST" | cut -f1))."
((serve)) || exit 0
echo "Serving it on http://127.0.0.1:$port/ (Ctrl+C stops)."
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$DIST"
