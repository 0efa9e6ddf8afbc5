#!/usr/bin/env bash
# Runs the browser test (--bench: the browser figures; --screens: a
# screenshot of every screen at a phone's and a desktop size) against
# build-web/dist in Debian's Chromium; ./tools/web.sh --build-only builds it.
# Installs Chromium and Node.js from Debian when they are missing, and the
# test's own node packages exactly as package-lock.json gives them.
set -euo pipefail
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$HERE/../../tools/common.sh"

# Checked by command, not by package: Node.js may come from elsewhere than Debian.
missing=()
command -v chromium >/dev/null 2>&1 || [[ -n "${CHROMIUM:-}" ]] || missing+=(chromium)
command -v node >/dev/null 2>&1 || missing+=(nodejs)
command -v npm >/dev/null 2>&1 || missing+=(npm)
if ((${#missing[@]})); then
  PACKAGES=("${missing[@]}")
  ensure_packages
fi
[[ -f "$ROOT/build-web/dist/index.html" ]] || { echo "no web build: run ./tools/web.sh --build-only" >&2; exit 1; }

cd "$HERE"
# Never a browser download: the test drives the system's Chromium.
PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error
case "${1:-}" in
  --bench) exec node bench.mjs ;;
  --screens) exec node screens.mjs ;;
esac
exec node --test --test-concurrency=1 web.test.mjs release.test.mjs
