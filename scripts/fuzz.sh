#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each on its seed corpus.
#   RUNS=N        inputs per target (default 20000; CI uses this short run)
#   FUZZ_TIME=S   instead of RUNS, fuzz each target for S seconds (hours: FUZZ_TIME=3600)
#   TARGET=name   only fuzz_<name>
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/deps.sh"
build=${FUZZ_BUILD_DIR:-$here/build-fuzz}
CC=clang CXX=clang++ cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUENTARO_FUZZ=ON -DQUENTARO_TESTS=OFF -DQUENTARO_BENCH=OFF -DQUENTARO_WERROR=ON >/dev/null
cmake --build "$build" -j"$(nproc)"
limit=(-runs="${RUNS:-20000}")
[ -n "${FUZZ_TIME:-}" ] && limit=(-max_total_time="$FUZZ_TIME")
found=0
for exe in "$build"/fuzz/fuzz_*; do
  [ -x "$exe" ] || continue
  name=${exe##*/fuzz_}
  [ -n "${TARGET:-}" ] && [ "$TARGET" != "$name" ] && continue
  found=1
  corpus="$here/fuzz/corpus/$name"
  work=$(mktemp -d)
  [ -d "$corpus" ] && cp -r "$corpus"/. "$work"/
  echo "fuzz_$name: ${limit[*]}" >&2
  QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1 \
    "$exe" "${limit[@]}" -max_len=65536 -print_final_stats=0 "$work" 2>&1 | tail -n 3
  rc=${PIPESTATUS[0]}
  rm -rf "$work"
  [ "$rc" -eq 0 ] || { echo "fuzz_$name failed" >&2; exit "$rc"; }
done
[ "$found" = 1 ] || echo "no fuzz targets" >&2
