#!/usr/bin/env bash
# Runs frontend_window_bench against QUASILUM under a fresh Xvfb:
#   bench/frontend_window_bench.sh BUILD_DIR
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "${1:-$here/../build}" && pwd)"
# shellcheck source=../tests/support/xwindow.sh
source "$here/../tests/support/xwindow.sh"
xw_start 1280x1024
"$build/bin/frontend_window_bench" "$build/bin/QUASILUM"
