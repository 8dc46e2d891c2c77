#!/usr/bin/env bash
# How an engine's run ends in the real window under Xvfb, for
# window_end_test.cpp:   window_end.sh MODE OUTDIR BINDIR
# TYPE picks the only engine and MAKE runs it; the front end waits for it
# with its window alive. MODE says what happens then:
#   lock  the engine is X-LOCKER, which takes the machine lock and keeps it;
#         it is killed, then EXIT is clicked
#   term  the engine is X-LINGER, which never ends by itself; the front end
#         gets SIGTERM
# Leaves in OUTDIR: quasilum.rc (the front end's exit code), engine.txt
# ("gone" or "running" a moment after the front end ended), session.err
# when something did not happen, or skip.txt when the tools are missing.
set -u
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=../support/xwindow.sh
source "$here/../support/xwindow.sh"

mode="$1" out="$2" bin="$3"
cd "$out" || exit 1
xw_skip_unless_tools skip.txt "Xvfb, xdotool or ImageMagick missing"
xw_install "$bin/QUASILUM" "$out/QUASILUM"
engine=X-LINGER.EXE
[[ "$mode" == lock ]] && engine=X-LOCKER.EXE
cp "$bin/lingering_engine" "$out/$engine"  # a copy: TYPE opens it for writing
xw_start 1280x1024 || exit 1

xw_front_end || exit 0
front=$XW_FRONT
xw_type_first_and_make
for ((i = 0; i < 100; i++)); do
  [[ -s ENGINE.PID ]] && break
  sleep 0.1
done
if [[ ! -s ENGINE.PID ]]; then
  echo "the engine did not start" >>session.err
elif [[ "$mode" == lock ]]; then
  sleep 0.5
  kill -KILL "$(cat ENGINE.PID)"
  sleep 1
  xw_aim_click 50 42  # EXIT
else
  sleep 0.5
  kill -TERM "$front"
fi
xw_end "$front" session.err "front end did not end"
sleep 1
kill -KILL "$front" 2>/dev/null  # one frozen in a wait takes no termination request
wait "$front"
echo $? >quasilum.rc
if [[ -s ENGINE.PID ]]; then
  sleep 0.5
  state="$(awk '{print $3}' "/proc/$(cat ENGINE.PID)/stat" 2>/dev/null)"
  if [[ -z "$state" || "$state" == Z ]]; then echo gone >engine.txt; else echo running >engine.txt; fi
  kill -KILL "$(cat ENGINE.PID)" 2>/dev/null
fi
xw_stop
exit 0
