#!/usr/bin/env bash
# The machine lock in the real window under Xvfb, for window_lock_test.cpp:
#   window_lock.sh OUTDIR BINDIR
# TYPE picks X-LOCKER, an engine that takes the machine lock and keeps it;
# MAKE runs it; it is killed while the front end waits for it (and keeps its
# window alive, which takes the lock); then EXIT is clicked. Leaves in OUTDIR:
# quasilum.rc (the front end's exit code), session.err when something did not
# happen, or skip.txt when the tools are missing.
set -u
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=../support/xwindow.sh
source "$here/../support/xwindow.sh"

out="$1" bin="$2"
cd "$out" || exit 1
xw_skip_unless_tools skip.txt "Xvfb, xdotool or ImageMagick missing"
xw_install "$bin/QUASILUM" "$out/QUASILUM"
cp "$bin/lingering_engine" "$out/X-LOCKER.EXE"  # a copy: TYPE opens it for writing
xw_start 1280x1024 || exit 1

xw_front_end || exit 0
front=$XW_FRONT
xw_type_first_and_make  # X-LOCKER, the only engine
for ((i = 0; i < 100; i++)); do
  [[ -s ENGINE.PID ]] && break
  sleep 0.1
done
if [[ ! -s ENGINE.PID ]]; then
  echo "the engine did not start" >>session.err
else
  sleep 0.5
  kill -KILL "$(cat ENGINE.PID)"
fi
sleep 1
xw_aim_click 50 42  # EXIT
xw_end "$front" session.err "front end did not end: blocked by the dead lock holder"
sleep 1
kill -KILL "$front" 2>/dev/null  # one frozen that way takes no termination request
wait "$front"
echo $? >quasilum.rc
xw_stop
exit 0
