#!/usr/bin/env bash
# TYPE, pick M-QUADBD, MAKE in the real window under Xvfb, for
# window_make_test.cpp:   window_make.sh OUTDIR BINDIR
# Leaves in OUTDIR: shot.png (the whole virtual screen after MAKE), pic.ppm
# (the window's picture sampled back to 640 x 350), quasilum.rc (the front
# end's exit code after EXIT), or skip.txt when the tools are missing.
set -u
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=../support/xwindow.sh
source "$here/../support/xwindow.sh"

out="$1" bin="$2"
cd "$out" || exit 1
xw_skip_unless_tools skip.txt "Xvfb, xdotool or ImageMagick missing"
for p in QUASILUM M-QUADBD.EXE; do
  xw_install "$bin/$p" "$out/$p"
done
xw_start 1280x1024 || exit 1

xw_front_end || exit 0
front=$XW_FRONT
xw_type_first_and_make  # M-QUADBD, the only engine
sleep 3
xw_screenshot shot.png
convert shot.png -crop "${XW_PW}x${XW_PH}+${XW_PX}+${XW_PY}" +repage -sample '640x350!' pic.ppm
xw_aim_click 50 42  # EXIT
xw_end "$front" session.err "front end did not end"
wait "$front"
echo $? >quasilum.rc
xw_stop
exit 0
