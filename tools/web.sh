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

PACKAGES=(emscripten cmake dpkg-dev nlohmann-json3-dev fonts-dejavu-core python3-fonttools python3-brotli lame librsvg2-bin
  webp python3)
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
  cmake --build "$WEB/box2d/build" -j"${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
  cmake --install "$WEB/box2d/build"
}

# Pictures as WebP where that is smaller: the map's paintings lossy (their edges
# kept exact), the interface's drawings lossless. Kept between builds.
smaller_pictures() {
  local png relative webp
  while IFS= read -r -d '' png; do
    relative="${png#"$STAGE/package/sprites/"}"
    webp="$STAGE/webp/${relative%.png}.webp"
    mkdir -p "$(dirname "$webp")"
    if [[ ! -f "$webp" || "$ROOT/assets/sprites/$relative" -nt "$webp" ]]; then
      case "$relative" in
        map/*) cwebp -quiet -q 82 -alpha_q 100 -exact -m 6 "$png" -o "$webp" ;;
        *) cwebp -quiet -lossless -z 9 -exact "$png" -o "$webp" ;;
      esac
    fi
    if (($(stat -c %s "$webp") < $(stat -c %s "$png"))); then
      cp "$webp" "${png%.png}.webp"
      rm "$png"
    fi
  done < <(find "$STAGE/package/sprites" -name '*.png' -print0)
}

# The pictures the menu and the loading screen do not show become files of their
# own beside the sounds, fetched after the first menu frame; the package keeps an
# empty file of each name, and later_files.json lists every such file.
later_pictures() {
  rm -rf "$DIST/sprites"
  python3 - "$STAGE/package" "$DIST" <<'PY'
import json, os, re, shutil, sys
package, dist = sys.argv[1], sys.argv[2]
shown_first = set()
for scene in ("MainMenu.json", "Loading.json"):
    with open(os.path.join(package, "scenes", scene), encoding="utf-8") as file:
        shown_first.update(re.findall(r'"([A-Za-z0-9_]+(?:/[A-Za-z0-9_]+)+)"', file.read()))
later = ["sounds/" + name for name in sorted(os.listdir(os.path.join(package, "sounds")))]
for folder, _, names in os.walk(os.path.join(package, "sprites")):
    for name in sorted(names):
        path = os.path.join(folder, name)
        relative = os.path.relpath(path, package).replace(os.sep, "/")
        stem = relative[len("sprites/"):].rsplit(".", 1)[0]
        if not name.endswith((".png", ".svg", ".webp")) or stem in shown_first or stem == "app/icon":
            continue
        os.makedirs(os.path.dirname(os.path.join(dist, relative)), exist_ok=True)
        shutil.copyfile(path, os.path.join(dist, relative))
        open(path, "wb").close()
        later.append(relative)
with open(os.path.join(package, "later_files.json"), "w", encoding="utf-8") as file:
    json.dump(later, file)
PY
}

# The assets the module reads (scenes, texts, the menu's pictures) as one package
# the first menu frame waits for; the sounds and the game's pictures are files of
# their own that the page fetches after that frame (later_pictures). The fonts
# are the page's, as web fonts.
stage_assets() {
  rm -rf "$STAGE/package"
  mkdir -p "$STAGE/package"
  cp -a "$ROOT/assets/." "$STAGE/package/"
  rm -rf "$STAGE/package/sounds" "$STAGE/package/fonts"
  # The same recordings, compressed: every browser decodes MP3, and WAVs would triple the download.
  mkdir -p "$STAGE/sounds" "$STAGE/package/sounds"
  rm -rf "$DIST/sounds"
  mkdir -p "$DIST/sounds"
  local wav mp3
  for wav in "$ROOT"/assets/sounds/*.wav; do
    mp3="$STAGE/sounds/$(basename "${wav%.wav}").mp3"
    [[ -f "$mp3" && "$mp3" -nt "$wav" ]] || lame --quiet -V 5 "$wav" "$mp3"
    cp "$mp3" "$DIST/sounds/"
    : >"$STAGE/package/sounds/$(basename "$mp3")"
  done
  smaller_pictures
  later_pictures
  (cd "$DIST" && python3 /usr/share/emscripten/tools/file_packager.py assets.data \
    --preload "$STAGE/package@/assets" --js-output=assets.js --no-heap-copy >/dev/null)

  mkdir -p "$DIST/fonts" "$STAGE/fonts"
  # The letters of the game's languages and what the scenes write; a name typed in
  # another script is drawn in the browser's own font.
  local letters="$STAGE/fonts/letters.txt"
  cat "$ROOT/assets/language_data.json" "$ROOT"/assets/scenes/*.json >"$letters.new"
  cmp -s "$letters.new" "$letters" || mv "$letters.new" "$letters"
  local face
  for face in DejaVuSans DejaVuSans-Bold; do
    if [[ ! -f "$DIST/fonts/$face.woff2" || "$letters" -nt "$DIST/fonts/$face.woff2" ]]; then
      /usr/bin/python3 -m fontTools.subset "/usr/share/fonts/truetype/dejavu/$face.ttf" --flavor=woff2 \
        --text-file="$letters" --unicodes="U+0020-024F,U+2000-206F,U+20A0-20CF,U+2190-21FF,U+2212,U+25A0-25FF" \
        --layout-features='*' --output-file="$DIST/fonts/$face.woff2"
    fi
  done
  cp "$ROOT/assets/fonts/LICENSE" "$DIST/fonts/LICENSE"

  mkdir -p "$DIST/icons"
  cp "$ROOT/assets/sprites/app/icon.svg" "$DIST/icons/icon.svg"
  rsvg-convert -w 192 -h 192 "$DIST/icons/icon.svg" -o "$DIST/icons/icon-192.png"
  rsvg-convert -w 512 -h 512 "$DIST/icons/icon.svg" -o "$DIST/icons/icon-512.png"
  # A maskable icon keeps its drawing inside the middle 80 %, which every mask shape leaves whole.
  cp "$DIST/icons/icon.svg" "$STAGE/icon.svg"
  cat >"$STAGE/maskable.svg" <<SVG
<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="512" height="512">
  <rect width="512" height="512" fill="#14213D"/>
  <image x="76.8" y="76.8" width="358.4" height="358.4" xlink:href="icon.svg"/>
</svg>
SVG
  rsvg-convert -w 512 -h 512 "$STAGE/maskable.svg" -o "$DIST/icons/icon-maskable-512.png"
  mkdir -p "$DIST/screenshots"
  cp "$ROOT"/web/screenshots/*.webp "$DIST/screenshots/"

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
    -Dbox2d_DIR="$WEB/box2d/install/lib/cmake/box2d" -DTENLANDS_JSON_INCLUDE="$STAGE/include" \
    -DTENLANDS_RELEASE="$("$ROOT/tools/release_name.sh")" >/dev/null
  cmake --build "$WEB/cmake" -j"${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
  cp "$WEB/cmake/dist/tenlands.js" "$WEB/cmake/dist/tenlands.wasm" "$DIST/"
}

page_files() {
  cp "$ROOT/web/index.html" "$ROOT/web/host.js" "$ROOT/web/manifest.webmanifest" "$DIST/"
  python3 "$ROOT/web/offline_files.py" "$DIST" "$ROOT/web/service-worker.js"
}

build_box2d
stage_assets
build_module
page_files
echo "The web version is in $DIST ($(du -sh "$DIST" | cut -f1))."
((serve)) || exit 0
echo "Serving it on http://127.0.0.1:$port/ (Ctrl+C stops)."
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$DIST"
