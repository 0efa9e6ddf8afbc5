# Shared by the install checks: the app's id, finding (or installing, as
# root) the Debian tools a check needs, a scratch folder, and a run of the
# installed game from a folder that has nothing of the source tree in it.

APP_ID=io.github.tenlands.Tenlands
SKIP=77  # ctest's skip code (SKIP_RETURN_CODE)

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# need TOOL PACKAGE...: the tool, installed from the packages when missing and
# we are root (as CI is); otherwise the check is skipped with a message.
need() {
  local tool="$1"
  shift
  command -v "$tool" >/dev/null 2>&1 && return 0
  if [[ "$(id -u)" -eq 0 ]] && command -v apt-get >/dev/null 2>&1; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y "$@" >/dev/null 2>&1 ||
      { apt-get update >/dev/null 2>&1 && DEBIAN_FRONTEND=noninteractive apt-get install -y "$@" >/dev/null 2>&1; }
  fi
  command -v "$tool" >/dev/null 2>&1 && return 0
  echo "skipped: $tool is missing; install it with: sudo apt-get install -y $*"
  exit "$SKIP"
}

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

# run_installed PREFIX: the installed binary, started by its path from another folder,
# plays a little headless and reads a scene that only the installed assets hold.
run_installed() {
  local prefix="$1"
  local assets="$prefix/share/tenlands/assets"
  [[ -d "$assets" ]] || fail "no assets at $assets"
  echo '{ "objects": [ { "name": "InstalledProbe" } ] }' >"$assets/scenes/InstalledProbe.json"
  mkdir -p "$scratch/elsewhere"
  local out
  out="$(cd "$scratch/elsewhere" && printf '%s\n' 'settings set lang "English"' 'scene InstalledProbe' \
    'get InstalledProbe.active' 'scene Sandbox' 'run 2' 'get Economy.main.Gold' |
    "$prefix/bin/tenlands" --headless --data-dir "$scratch/data" --seed 1 --script - 2>"$scratch/stderr")" ||
    fail "the installed game failed: $(cat "$scratch/stderr") $out"
  rm -f "$assets/scenes/InstalledProbe.json"
  [[ "$(sed -n 1p <<<"$out")" == true ]] || fail "the installed game did not read its installed assets: $out"
  [[ "$(sed -n 2p <<<"$out")" =~ ^[0-9.]+$ ]] || fail "the installed game did not play: $out"
  echo "the installed game ran from $scratch/elsewhere: gold $(sed -n 2p <<<"$out")"
}
