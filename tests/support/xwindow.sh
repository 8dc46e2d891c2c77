# Helpers for tests that drive the real window under a virtual X server.
# Source this file from bash, then:
#
#   xw_have_tools                     true when Xvfb, xdotool and import exist
#   xw_start [WIDTHxHEIGHT]           starts Xvfb on a free display (default
#                                     1280x1024), exports DISPLAY; stopped on exit
#                                     (an EXIT trap: a script with its own EXIT
#                                     trap calls xw_stop from it)
#   xw_wait_window [NAME] [SECONDS]   waits for the window (default name
#                                     QUASILUMINA, 10 s), sets XW_WIN, focuses it
#   xw_geometry                       sets XW_X XW_Y XW_W XW_H (the window on the
#                                     root) and XW_PX XW_PY XW_PW XW_PH (the 4:3
#                                     picture inside it, letterboxed)
#   xw_map X Y                        prints the root position of PC pixel (X, Y)
#   xw_unmap RX RY                    prints the PC pixel under root position
#   xw_move X Y                       moves the pointer onto PC pixel (X, Y)
#   xw_click X Y [left|middle|right] [COUNT]
#   xw_key KEY...                     xdotool key names: a shift+a Return F1 ctrl+c
#   xw_type TEXT
#   xw_resize W H                     resizes the window, then refreshes xw_geometry
#   xw_pointer                        prints the PC pixel the host pointer is on
#   xw_screenshot FILE.png            the whole screen (import -window root)
#   xw_pixel FILE.png X Y             prints "R G B" of the screenshot at the
#                                     centre of PC pixel (X, Y)
#   xw_stop                           stops the server (also done on exit)
#   xw_skip_unless_tools FILE TEXT    without the tools: writes TEXT to FILE and
#                                     ends the script with status 0
#   xw_install FROM TO                hard-links a built program to TO, or
#                                     copies it where a link cannot be made
#   xw_front_end                      runs ./QUASILUM in the background (standard
#                                     error to quasilum.err), sets XW_FRONT, waits
#                                     for its window and a moment more; without a
#                                     window: "no window" into session.err, the
#                                     front end ended, false
#   xw_aim_click X Y                  the pointer onto PC pixel (X, Y), a moment
#                                     for the window to see it arrive, a click
#   xw_type_first_and_make            TYPE, the picker's first line, ENTER, MAKE
#   xw_end PID FILE TEXT              waits up to 10 s for process PID to end;
#                                     if it still runs, appends TEXT to FILE
#                                     and kills it (the caller then waits)
#   xw_run_frontend OUT BIN           installs BIN/QUASILUM in folder OUT and
#                                     starts it there on a machine of its own
#                                     (output in OUT/stdout.txt, stderr.txt),
#                                     sets XW_PROGRAM to its pid and waits for
#                                     its window; without one writes "no
#                                     window" to OUT/session.err, ends it and
#                                     returns 1
#   xw_session_open OUT BIN           a session's start: into OUT, the tools
#                                     there (else skip.txt and exit 0), Xvfb,
#                                     xw_run_frontend, the start screen shown,
#                                     xw_geometry
#   xw_session_exit OUT               a session's end: EXIT clicked, the
#                                     program's exit code in OUT/rc.txt, Xvfb
#                                     stopped, the script ended
#
# PC pixels are the 640 x 350 screen of the machine; the geometry is read
# again by xw_wait_window and xw_resize, so call xw_geometry after anything
# else that changes the window.

XW_PID=""
XW_WATCH=""
XW_WIN=""

xw_have_tools() {
  command -v Xvfb >/dev/null && command -v xdotool >/dev/null && command -v import >/dev/null
}

xw_stop() {
  # The watcher first: once the server is reaped its process id is free, and
  # a watcher still running could stop whatever process gets it next.
  if [[ -n "$XW_WATCH" ]]; then
    kill "$XW_WATCH" 2>/dev/null
    wait "$XW_WATCH" 2>/dev/null
    XW_WATCH=""
  fi
  if [[ -n "$XW_PID" ]]; then
    kill "$XW_PID" 2>/dev/null
    wait "$XW_PID" 2>/dev/null
    XW_PID=""
  fi
}

xw_start() {
  local size="${1:-1280x1024}"
  local numfile
  numfile="$(mktemp)"
  # -displayfd lets the server pick a free display and say which when ready.
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$numfile" >/dev/null 2>&1 &
  XW_PID=$!
  trap xw_stop EXIT
  # A script killed outright runs no trap: a watcher stops the server then.
  # It stops only a server that still runs (a server that ended by itself may
  # have handed its process id on).
  local shell_pid=$$ server_pid=$XW_PID
  (
    while kill -0 "$shell_pid" 2>/dev/null && kill -0 "$server_pid" 2>/dev/null; do sleep 1; done
    [[ "$(cat "/proc/$server_pid/comm" 2>/dev/null)" == Xvfb ]] && kill "$server_pid" 2>/dev/null
  ) </dev/null >/dev/null 2>&1 &
  XW_WATCH=$!
  local i
  for ((i = 0; i < 100; i++)); do
    if [[ -s "$numfile" ]]; then
      export DISPLAY=":$(head -n1 "$numfile" | tr -d '[:space:]')"
      rm -f "$numfile"
      return 0
    fi
    if ! kill -0 "$XW_PID" 2>/dev/null; then break; fi
    sleep 0.1
  done
  rm -f "$numfile"
  echo "xw_start: Xvfb did not start" >&2
  xw_stop
  return 1
}

xw_wait_window() {
  local name="${1:-QUASILUMINA}" seconds="${2:-10}"
  local i
  for ((i = 0; i < seconds * 10; i++)); do
    XW_WIN="$(xdotool search --onlyvisible --name "^${name}\$" 2>/dev/null | head -n1)"
    if [[ -n "$XW_WIN" ]]; then
      xdotool windowfocus "$XW_WIN" 2>/dev/null
      xw_geometry
      return 0
    fi
    sleep 0.1
  done
  echo "xw_wait_window: no window named $name" >&2
  return 1
}

xw_geometry() {
  local X Y WIDTH HEIGHT WINDOW SCREEN
  eval "$(xdotool getwindowgeometry --shell "$XW_WIN")"
  XW_X=$X XW_Y=$Y XW_W=$WIDTH XW_H=$HEIGHT
  if ((XW_W * 3 > XW_H * 4)); then
    XW_PH=$XW_H
    XW_PW=$((XW_H * 4 / 3))
  else
    XW_PW=$XW_W
    XW_PH=$((XW_W * 3 / 4))
  fi
  XW_PX=$((XW_X + (XW_W - XW_PW) / 2))
  XW_PY=$((XW_Y + (XW_H - XW_PH) / 2))
}

xw_map() {
  echo "$((XW_PX + (2 * $1 + 1) * XW_PW / 1280)) $((XW_PY + (2 * $2 + 1) * XW_PH / 700))"
}

xw_unmap() {
  echo "$((($1 - XW_PX) * 640 / XW_PW)) $((($2 - XW_PY) * 350 / XW_PH))"
}

xw_move() {
  # shellcheck disable=SC2046
  xdotool mousemove $(xw_map "$1" "$2")
}

xw_click() {
  local button
  case "${3:-left}" in
    left) button=1 ;;
    middle) button=2 ;;
    right) button=3 ;;
    *) echo "xw_click: unknown button $3" >&2; return 1 ;;
  esac
  xw_move "$1" "$2"
  sleep 0.05
  xdotool click --repeat "${4:-1}" --delay 80 "$button"
}

xw_key() {
  xdotool key --delay 40 "$@"
}

xw_type() {
  xdotool type --delay 40 "$1"
}

xw_resize() {
  xdotool windowsize "$XW_WIN" "$1" "$2"
  sleep 0.3
  xw_geometry
}

xw_pointer() {
  local X Y SCREEN WINDOW
  eval "$(xdotool getmouselocation --shell)"
  xw_unmap "$X" "$Y"
}

xw_screenshot() {
  import -window root "$1"
}

xw_pixel() {
  local rx ry
  read -r rx ry < <(xw_map "$2" "$3")
  convert "$1" -format "%[fx:round(255*p{$rx,$ry}.r)] %[fx:round(255*p{$rx,$ry}.g)] %[fx:round(255*p{$rx,$ry}.b)]" info:
}

xw_skip_unless_tools() {
  if ! xw_have_tools; then
    echo "$2" >"$1"
    exit 0
  fi
}

xw_install() {
  ln -f "$1" "$2" 2>/dev/null || cp "$1" "$2"
}

xw_front_end() {
  xw_launch "$PWD" /dev/null quasilum.err || return 1
  XW_FRONT=$XW_PROGRAM
  sleep 1
}

xw_aim_click() {
  xw_move "$1" "$2"
  sleep 0.3
  xw_click "$1" "$2"
}

xw_type_first_and_make() {
  xw_aim_click 50 122   # TYPE
  sleep 0.7
  xw_aim_click 320 132  # the first list line
  sleep 0.3
  xw_aim_click 425 111  # ENTER
  sleep 0.7
  xw_aim_click 150 122  # MAKE
}

xw_end() {
  local i
  for ((i = 0; i < 100; i++)); do
    kill -0 "$1" 2>/dev/null || return 0
    sleep 0.1
  done
  if kill -0 "$1" 2>/dev/null; then
    echo "$3" >>"$2"
    kill "$1"
  fi
}

# Starts DIR/QUASILUM in DIR (standard output to OUT, error to ERR) on a
# machine of its own, sets XW_PROGRAM and waits for its window; without one:
# "no window" into DIR/session.err, the program ended, false.
xw_launch() {
  local dir="$1" stdout="$2" stderr="$3"
  (cd "$dir" && unset VPC_MACHINE_FD && SDL_AUDIODRIVER=dummy exec ./QUASILUM >"$stdout" 2>"$stderr") &
  XW_PROGRAM=$!
  if ! xw_wait_window QUASILUMINA 10; then
    echo "no window" >>"$dir/session.err"
    kill "$XW_PROGRAM" 2>/dev/null
    wait "$XW_PROGRAM"
    return 1
  fi
}

xw_run_frontend() {
  local out="$1" bin="$2"
  xw_install "$bin/QUASILUM" "$out/QUASILUM"
  xw_launch "$out" "$out/stdout.txt" "$out/stderr.txt"
}

xw_session_open() {
  cd "$1" || exit 1
  xw_skip_unless_tools "$1/skip.txt" "Xvfb, xdotool or import missing"
  xw_start 1280x1024 || exit 1
  xw_run_frontend "$1" "$2" || exit 0
  # The screen is built on the hidden page and shown at once; give it time.
  sleep 1.5
  xw_geometry
}

xw_session_exit() {
  xw_click 50 42  # EXIT
  xw_end "$XW_PROGRAM" "$1/session.err" "QUASILUM did not end after EXIT"
  wait "$XW_PROGRAM"
  echo $? >"$1/rc.txt"
  xw_stop
  exit 0
}
