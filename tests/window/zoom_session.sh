#!/usr/bin/env bash
# QUASILUM's ZOOM-IN in the real window under Xvfb, for window_test.cpp:
#   zoom_session.sh OUTDIR BINDIR
# starts BINDIR/QUASILUM in OUTDIR, clicks SIZE, picks ZOOM-IN, takes
# before.png, clicks the first corner at (300, 100), moves the pointer to
# (500, 250) and takes the screenshots aim1.png ... aim12.png while the
# second corner is aimed, then clicks there, takes after.png and clicks EXIT.
# geometry.txt holds the window on the root ("X Y W H"), pointer.txt the PC
# pixel of the host pointer after the click, rc.txt the program's exit code.
# Without the X tools it only writes skip.txt.
set -u
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=../support/xwindow.sh
source "$here/../support/xwindow.sh"

out="$1" bin="$2"
xw_session_open "$out" "$bin"
echo "$XW_X $XW_Y $XW_W $XW_H" >"$out/geometry.txt"
xw_click 150 82    # SIZE
sleep 0.7
xw_click 320 160   # the picker's third line: ZOOM-IN
sleep 0.3
xw_click 425 111   # ENTER
sleep 0.7
xw_screenshot "$out/before.png"
xw_click 300 100   # the first corner
sleep 0.3
xw_move 450 200
sleep 0.1
xw_move 500 250    # the second corner, aimed
sleep 0.3
for i in $(seq 1 12); do
  xw_screenshot "$out/aim$i.png"
  sleep 0.05
done
xw_click 500 250
sleep 0.7
xw_screenshot "$out/after.png"
xw_pointer >"$out/pointer.txt"
xw_session_exit "$out"
