#!/usr/bin/env bash
# Configures and builds into ${BUILD_DIR:-build}. SANITIZE=1 adds ASan and UBSan,
# SANITIZE=thread ThreadSanitizer.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/deps.sh"
build=${BUILD_DIR:-$here/build}
args=(-G Ninja -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} -DQUENTARO_WERROR=${WERROR:-ON})
[ "${SANITIZE:-0}" = 1 ] && args+=(-DQUENTARO_SANITIZE=ON -DQUENTARO_BENCH=OFF)
[ "${SANITIZE:-0}" = thread ] && args+=(-DQUENTARO_TSAN=ON -DQUENTARO_BENCH=OFF)
cmake -S "$here" -B "$build" "${args[@]}" >/dev/null
cmake --build "$build" -j"$(nproc)" ${TARGETS:+--target $TARGETS}
