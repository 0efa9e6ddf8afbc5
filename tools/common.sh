# Shared by run.sh and test.sh: the Debian packages the build needs and the
# configure-and-build step. Source it; do not run it.

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

PACKAGES=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  libbox2d-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-dev
  fonts-dejavu-core xvfb x11-utils x11-apps xdotool
  desktop-file-utils appstream dpkg-dev
)

# Installs what is missing when running as root; otherwise says how and stops.
ensure_packages() {
  if ! command -v dpkg-query >/dev/null 2>&1; then
    echo "note: not a Debian system; make sure these are installed: ${PACKAGES[*]}" >&2
    return 0
  fi
  local missing=() package
  for package in "${PACKAGES[@]}"; do
    if [[ "$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null)" != "install ok installed" ]]; then
      missing+=("$package")
    fi
  done
  ((${#missing[@]} == 0)) && return 0
  if [[ "$(id -u)" -eq 0 ]]; then
    echo "Installing missing packages: ${missing[*]}"
    apt-get update
    DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"
  else
    echo "Some packages the build needs are missing. Install them with:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
}

# build_into DIR [CMAKE OPTIONS...] [-- TARGETS...]: configures DIR at the
# repository root and builds the targets given (everything by default).
build_into() {
  local dir="$1"
  shift
  local options=() targets=()
  while (($#)) && [[ "$1" != "--" ]]; do
    options+=("$1")
    shift
  done
  (($#)) && shift
  targets=("$@")
  local launcher=()
  # ccache only speeds rebuilds up; the build does not need it.
  command -v ccache >/dev/null 2>&1 && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  cmake -S "$ROOT" -B "$ROOT/$dir" "${launcher[@]}" "${options[@]}"
  local target_args=()
  ((${#targets[@]})) && target_args=(--target "${targets[@]}")
  cmake --build "$ROOT/$dir" -j"$(nproc)" "${target_args[@]}"
}
