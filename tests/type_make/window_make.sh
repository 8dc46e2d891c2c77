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

./QUASILUM 2>quasilum.err &
front=$!
if ! xw_wait_window QUASILUMINA 10; then
  echo "no window" >>session.err
  kill "$front" 2>/dev/null
  exit 0
fi
sleep 1
# The pointer goes onto each target a moment before the click, so the
# window has seen it arrive there.
click() {
  xw_move "$1" "$2"
  sleep 0.3
  xw_click "$1" "$2"
}
click 50 122    # TYPE
sleep 0.7
click 320 132  # the first list line: M-QUADBD
sleep 0.3
click 425 111  # ENTER
sleep 0.7
click 150 122  # MAKE
sleep 3
xw_screenshot shot.png
convert shot.png -crop "${XW_PW}x${XW_PH}+${XW_PX}+${XW_PY}" +repage -sample '640x350!' pic.ppm
click 50 42    # EXIT
xw_end "$front" session.err "front end did not end"
wait "$front"
echo $? >quasilum.rc
xw_stop
exit 0
