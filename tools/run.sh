#!/usr/bin/env bash
# Sets up, builds and starts QUASILUM in a window, in the folder where the
# engines are built. Without a display it runs a short headless demo instead.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup-debian.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
cd build/bin
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec ./QUASILUM
fi
echo "No display: running a headless demo under vpc (pictures written to build/bin/demo-*.png)."
exec ./vpc --script ../../tools/demo.vpc -- ./QUASILUM
