#!/usr/bin/env bash
# The engines and the front end reach the machine only through platform/:
# no SDL, POSIX or shared-memory header may be included there.
set -euo pipefail
cd "$(dirname "$0")/.."
pattern='#[[:space:]]*include[[:space:]]*[<"](SDL|SDL2/|unistd\.h|fcntl\.h|signal\.h|pthread\.h|dirent\.h|sys/|poll\.h|spawn\.h|termios\.h|dlfcn\.h|semaphore\.h|png\.h)'
if grep -rnE "$pattern" engines frontend; then
  echo "check-layers: engines/ and frontend/ must not include SDL or POSIX headers" >&2
  exit 1
fi
echo "check-layers: ok"
