#!/usr/bin/env bash
# Runs a test binary on the xcb platform of a private Xvfb display managed by openbox, so that
# stacking, activation and window frames are those a person sees. The screen size comes from
# HALVORIX_WM_SCREEN (1366x768 unless set).
set -euo pipefail
size="${HALVORIX_WM_SCREEN:-1366x768}"
work="$(mktemp -d)"
xvfb="" ob=""
cleanup() {
  [ -n "$ob" ] && kill "$ob" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display and writes its number once it accepts connections.
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 1 600); do
  [ -s "$work/display" ] && break
  kill -0 "$xvfb" 2>/dev/null || { cat "$work/xvfb.log" >&2; exit 1; }
  sleep 0.05
done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
display=":$(head -n1 "$work/display")"

# openbox with its stock configuration; it runs the startup command once it manages the screen.
DISPLAY="$display" XDG_CONFIG_HOME="$work" openbox --startup "touch $work/ready" \
  2>"$work/openbox.log" &
ob=$!
for _ in $(seq 1 600); do
  [ -e "$work/ready" ] && break
  kill -0 "$ob" 2>/dev/null || { cat "$work/openbox.log" >&2; exit 1; }
  sleep 0.05
done
[ -e "$work/ready" ] || { echo "openbox did not start" >&2; exit 1; }

DISPLAY="$display" QT_QPA_PLATFORM=xcb "$@"
