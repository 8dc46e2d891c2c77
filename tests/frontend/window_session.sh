#!/usr/bin/env bash
# QUASILUM in the real window under Xvfb, for window_e2e_test.cpp:
#   window_session.sh OUTDIR BINDIR
# starts BINDIR/QUASILUM in OUTDIR, waits for the start screen, takes the
# screenshot shot.png and the colours of a few PC pixels (pixels.txt: "X Y R G
# B" a line), clicks EXIT and leaves the program's exit code in rc.txt.
# Without the X tools it only writes skip.txt.
set -u
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=../support/xwindow.sh
source "$here/../support/xwindow.sh"

out="$1" bin="$2"
cd "$out" || exit 1
xw_skip_unless_tools "$out/skip.txt" "Xvfb, xdotool or import missing"
xw_start 1280x1024 || exit 1
xw_run_frontend "$out" "$bin" || exit 0
program=$XW_PROGRAM
# The screen is built on the hidden page and shown at once; give it time.
sleep 1.5
xw_geometry
xw_screenshot "$out/shot.png"
for p in "2 2" "50 45" "400 250" "236 329" "235 100" "150 122" "105 70" "600 300"; do
  # shellcheck disable=SC2086
  echo "$p $(xw_pixel "$out/shot.png" $p)" >>"$out/pixels.txt"
done
xw_click 50 42
xw_end "$program" "$out/session.err" "QUASILUM did not end after EXIT"
wait "$program"
echo $? >"$out/rc.txt"
xw_stop
exit 0
