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
xw_session_open "$out" "$bin"
xw_screenshot "$out/shot.png"
for p in "2 2" "50 45" "400 250" "236 329" "235 100" "150 122" "105 70" "600 300"; do
  # shellcheck disable=SC2086
  echo "$p $(xw_pixel "$out/shot.png" $p)" >>"$out/pixels.txt"
done
xw_session_exit "$out"
