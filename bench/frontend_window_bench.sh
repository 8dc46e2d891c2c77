#!/usr/bin/env bash
# Runs frontend_window_bench against QUASILUM under a fresh Xvfb:
#   bench/frontend_window_bench.sh BUILD_DIR
# and prints first_frame_ms (start to the first frame of the start screen),
# idle_cpu_percent (waiting for a click, goal under 1 % of one core) and
# drawing_cpu_percent (while J-COSQBD draws three pictures, goal under 10 %).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "${1:-$here/../build}" && pwd)"
# shellcheck source=../tests/support/xwindow.sh
source "$here/../tests/support/xwindow.sh"
xw_start 1280x1024
"$build/bin/frontend_window_bench" "$build/bin/QUASILUM"
