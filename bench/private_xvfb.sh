# Sourced by the window benchmarks: starts an Xvfb of 1280 x 720 on a display
# number nobody holds (so they run beside the tests), sets `display` and
# `xvfb_pid`, and stops it (and removes `work`) when the script exits. Call
# start_private_xvfb NAME after setting `work`; NAME prefixes its errors.

xvfb_pid=
stop_private_xvfb() {
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  [[ -n ${work:-} ]] && rm -rf "$work"
  return 0
}

start_private_xvfb() {
  display=
  for n in $(seq $((600 + $$ % 300)) 999); do
    if [[ ! -e /tmp/.X$n-lock && ! -e /tmp/.X11-unix/X$n ]]; then display=":$n"; break; fi
  done
  [[ -n $display ]] || { echo "$1: no free X display" >&2; exit 1; }
  Xvfb "$display" -screen 0 1280x720x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do [[ -e /tmp/.X11-unix/X${display#:} ]] && break; sleep 0.05; done
  [[ -e /tmp/.X11-unix/X${display#:} ]] || { echo "$1: Xvfb did not start" >&2; exit 1; }
}
