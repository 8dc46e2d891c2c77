#!/usr/bin/env bash
# One session with the real window under Xvfb, for window_test.cpp:
#   window_session.sh MODE OUTDIR BINDIR [KEY]
# runs BINDIR/window_probe in MODE (input, close, break, sound, child), acts
# on its window (in break mode types x, then KEY: default ctrl+Pause)
# and leaves in OUTDIR: probe.log, probe.rc, and for input the screenshots
# shot1.png and shot2.png with the window geometry of each (geometry1.txt,
# geometry2.txt: "X Y W H" on the root) and pointer.txt (the PC pixel of the
# host pointer after the probe moved the pointer, then after it narrowed
# the x range); for sound audio.raw (the
# samples played: 16-bit mono); for child shot.png and geometry.txt.
set -u
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=../support/xwindow.sh
source "$here/../support/xwindow.sh"

mode="$1" out="$2" bin="$3" break_key="${4:-ctrl+Pause}"
cd "$out" || exit 1
xw_start 1280x1024 || exit 1

if [[ "$mode" == sound ]]; then
  # SDL's "disk" audio driver writes the samples to a file instead of a card.
  export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$out/audio.raw"
fi
if [[ "$mode" == child ]]; then
  xw_install "$bin/window_probe" "$out/WPCHILD.EXE"
fi
"$bin/window_probe" "$out/probe.log" "$mode" 2>"$out/probe.err" &
probe=$!

finish() {
  xw_end "$probe" "$out/session.err" "probe did not end"
  wait "$probe"
  echo $? >"$out/probe.rc"
  xw_stop
  exit 0
}

# Waits up to 10 s for a line of the probe's log.
wait_log() {
  local i
  for ((i = 0; i < 100; i++)); do
    grep -qx "$1" "$out/probe.log" 2>/dev/null && return 0
    kill -0 "$probe" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

if ! xw_wait_window QUASILUMINA 10 || ! wait_log ready; then
  echo "no window or probe not ready" >>"$out/session.err"
  finish
fi
sleep 0.3

case "$mode" in
  input)
    echo "$XW_X $XW_Y $XW_W $XW_H" >geometry1.txt
    xw_move 320 260
    sleep 0.5
    xw_screenshot shot1.png
    xw_click 100 50 left 2
    xw_click 200 60 right
    xw_click 300 70 middle
    sleep 0.3
    xw_key a shift+a 1 shift+1 Return Escape BackSpace Tab shift+Tab \
      Up Down Left Right Home End Prior Next Insert Delete \
      F1 F10 shift+F1 ctrl+c ctrl+a minus shift+minus space \
      Caps_Lock b shift+b Caps_Lock \
      alt+x ctrl+Left ctrl+2 ctrl+bracketleft alt+F2 KP_Enter KP_Home KP_Subtract
    sleep 0.3
    xw_key w
    wait_log moved
    sleep 0.3
    xw_pointer >pointer.txt
    xw_key r
    wait_log ranged
    sleep 0.3
    xw_pointer >>pointer.txt
    xw_resize 1200 600
    echo "$XW_X $XW_Y $XW_W $XW_H" >geometry2.txt
    xw_click 500 300 left
    sleep 0.5
    xw_screenshot shot2.png
    xw_key q
    ;;
  close)
    "$bin/wm_close" "$XW_WIN"
    ;;
  break)
    xw_move 320 175
    xw_key x "$break_key"
    ;;
  child)
    wait_log running
    sleep 0.7
    xw_screenshot shot.png
    echo "$XW_X $XW_Y $XW_W $XW_H" >geometry.txt
    "$bin/wm_close" "$XW_WIN"
    ;;
esac
finish
