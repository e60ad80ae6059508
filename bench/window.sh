#!/usr/bin/env bash
# Idle wakeups, CPU, a running trip's wakeups, CPU and area repainted, and start to first
# frame of the real app beside its floor, a bare Qt window with one picture, in one run on
# one virtual display.
#   BUILD=dir   build folder (default build-rel)   SECONDS_IDLE=s  measuring window (10)
#   RUNS=n      starts timed per program (7; the minimum counts)
#   BEFORE=exe  an earlier build of the app, measured beside this one in the same run
#   TRIP_SHOT=file  where the running trip's screenshot is kept
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$here/build-rel}
app=$build/src/shell/quentaro
bare=$build/bench/bare_window
before=${BEFORE:-}
idle=${SECONDS_IDLE:-10}
runs=${RUNS:-7}
data=$(mktemp -d)
shot=$data/shot.png
trap 'kill "${xvfb:-}" 2>/dev/null || true; rm -rf "$data"' EXIT

display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1080x1920x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
sleep 1
export DISPLAY=$display QT_QPA_PLATFORM=xcb

# A store of a driver who has started before: no privacy question, the meter idles.
seed() {  # routes
  python3 - "$1" >"$data/taximeter.json" <<'PY'
import json, sys
n = int(sys.argv[1])
route = {"startadresse": "Hauptstraße 1\n10115 Berlin", "startgenauigkeit": "5 m", "startdate": "2024-05-01T10:00:00.000+02:00",
         "startletztlat": 52.52, "startletztlon": 13.405, "zieladresse": "Alexanderplatz 3\n10178 Berlin",
         "zielgenauigkeit": "6 m", "zieldate": "2024-05-01T10:21:13.000+02:00", "zielletzlat": 52.5219, "zielletzlon": 13.4132,
         "currency": "Euro", "unit": "km", "baseprice": 2.8, "cost": 1.8, "waitingprice": 24, "freeseconds": 0,
         "gesamtbetrag": 14.63, "gefahreneStrecke": 6.571, "gefahreneZeit": 1273, "drivername": "Mirko Tavelin", "driver_id": 0}
print(json.dumps({"speichern": {"startcounter": 3, "routeArray": [route] * n, "positionarr": []}}, ensure_ascii=False))
PY
}

# Sum over the process's threads: context switches (wakeups) and run time in ns.
counters() {
  local w=0 ns=0 t
  for t in /proc/"$1"/task/*; do
    w=$((w + $(awk '/^(non)?voluntary_ctxt_switches/ {s += $2} END {print s}' "$t/status")))
    ns=$((ns + $(cut -d' ' -f1 "$t/schedstat")))
  done
  echo "$w $ns"
}

measure_idle() {  # name command...
  local name=$1; shift
  "$@" >/dev/null 2>&1 &
  local pid=$!
  sleep "${settle:-4}"
  read -r w0 n0 < <(counters "$pid")
  sleep "$idle"
  read -r w1 n1 < <(counters "$pid")
  kill "$pid"; wait "$pid" 2>/dev/null || true
  awk -v n="$name" -v w=$((w1 - w0)) -v c=$((n1 - n0)) -v s="$idle" \
    'BEGIN {printf "%-34s %8.1f wakeups/s %8.3f ms CPU/s\n", n, w / s, c / 1e6 / s}'
}

# A trip started once the demo drive has a fix, measured while it records; the app ends
# itself with a screenshot after the measuring window, writing its paints (when it can).
measure_trip() {  # name app
  local name=$1 exe=$2 settle=8 log=$data/paints.txt extra=()
  rm -f "$log"
  if "$exe" --help 2>/dev/null | grep -q -- --paint-log; then extra=(--paint-log "$log"); fi
  "$exe" --data-dir "$data" --size 480x800 --tap 4000:80,703 "${extra[@]}" --screenshot "$data/trip.png" \
    --screenshot-after $(((settle + idle + 1) * 1000)) >/dev/null 2>&1 &
  local pid=$!
  sleep "$settle"
  read -r w0 n0 < <(counters "$pid")
  sleep "$idle"
  read -r w1 n1 < <(counters "$pid")
  wait "$pid" || true
  [ -z "${TRIP_SHOT:-}" ] || cp "$data/trip.png" "$TRIP_SHOT"
  local area=-1
  [ -f "$log" ] && area=$(awk -v a=$((settle * 1000)) -v b=$(((settle + idle) * 1000)) \
    '$1 >= a && $1 < b {s += $2} END {print s + 0}' "$log")
  awk -v n="$name" -v w=$((w1 - w0)) -v c=$((n1 - n0)) -v s="$idle" -v a="$area" \
    'BEGIN {printf "%-34s %8.1f wakeups/s %8.3f ms CPU/s", n, w / s, c / 1e6 / s;
            if (a >= 0) printf " %8.0f px/s repainted (%.1f %% of the window)", a / s, 100 * a / s / (480 * 800);
            printf "\n"}'
}

first_frame() {  # name command...: the fastest of $runs starts to the first frame (the
  # screenshot written at once) and to the process's end (after what waits for the frame)
  local name=$1; shift
  local best= bestEnd=
  for _ in $(seq "$runs"); do
    local t0 t1 ms end
    rm -f "$shot"
    t0=$(date +%s%N)
    "$@" >/dev/null 2>&1
    t1=$(date +%s%N)
    ms=$(( ($(stat -c %.9Y "$shot" | tr -d .) - t0) / 1000000 ))
    end=$(((t1 - t0) / 1000000))
    [ -z "$best" ] || [ "$ms" -lt "$best" ] && best=$ms
    [ -z "$bestEnd" ] || [ "$end" -lt "$bestEnd" ] && bestEnd=$end
  done
  printf "%-34s %8d ms %8d ms to the end\n" "$name" "$best" "$bestEnd"
}

seed 0
measure_idle "bare window, idle" "$bare"
for which in ${before:+before} now; do
  exe=$app
  [ "$which" = before ] && exe=$before
  measure_idle "app ($which), idle, no positions" "$exe" --data-dir "$data" --position default
  measure_idle "app ($which), idle, 1 Hz demo positions" "$exe" --data-dir "$data"
  measure_trip "app ($which), trip, 1 Hz positions" "$exe"
done

first_frame "bare window: start to first frame" "$bare" --screenshot "$shot" --screenshot-after 0
for n in 0 1000 10000 100000; do
  seed "$n"
  for which in ${before:+before} now; do
    exe=$app
    [ "$which" = before ] && exe=$before
    first_frame "app ($which), $n routes: first frame" "$exe" --data-dir "$data" --position default --size 480x800 --screenshot "$shot" --screenshot-after 0
  done
done
