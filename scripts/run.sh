#!/usr/bin/env bash
# Installs what is missing, builds, and starts the meter in a window. Without further
# arguments the position comes from the bundled demo drive; see `quentaro --help`.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
TARGETS=quentaro bash "$here/scripts/build.sh"
exe="${BUILD_DIR:-$here/build}/src/shell/quentaro"
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "no display found: starting under a virtual X server (xvfb-run)" >&2
  exec xvfb-run -a -s "-screen 0 1024x900x24" "$exe" "$@"
fi
exec "$exe" "$@"
