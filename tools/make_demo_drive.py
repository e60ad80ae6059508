#!/usr/bin/env python3
"""Writes the demo drive: an NMEA log (RMC + GGA once a second) of a short city trip,
and its true path length beside it.

The trip runs along a grid of streets with rounded corners, slows for every turn, stops
at three traffic lights, and keeps to 30, 50 and 60 km/h on its streets. Reported
positions carry a few metres of slowly wandering noise, like a real receiver. A handful of
bad fixes are mixed in, as receivers produce them:
  - an accuracy spike (HDOP 11.5, about 57 m) with the position 35 m off,
  - a jump of 1.4 km away for two fixes, and back,
  - a reported speed of 0 in the middle of fast driving.

The true length is measured along the noiseless path on the sphere of radius
6378.137 km, the earth model of the meter, so that the difference to the odometer shows
what the filters do. Accuracy in the backend is 5 m per unit of HDOP.

    tools/make_demo_drive.py [out.nmea]   (default: src/app/assets/demo/demo_drive.nmea;
                                            the length goes to <out without .nmea>.length.txt)
"""
import math
import os
import random
import sys
from functools import reduce

R = 6378137.0                      # metres
LAT0, LON0 = 52.5200, 13.4050      # start point
START = (2026, 5, 14, 9, 30, 0)    # UTC
CORNER_RADIUS = 10.0               # metres
LATERAL_ACC = 2.5                  # m/s^2 in turns
ACCEL, DECEL = 1.8, 2.2            # m/s^2
STEP = 0.5                         # metres between path samples
KMH = 1 / 3.6

# Waypoints (x east, y north, metres) and the speed limit of the street leading to each.
ROUTE = [((0, 0), None), ((420, 0), 50), ((420, 350), 50), ((1250, 350), 60),
         ((1250, -150), 50), ((900, -150), 30), ((900, -600), 50), ((300, -600), 50)]
LIGHTS = [((800, 350), 25), ((900, -350), 20), ((420, 150), 15)]  # (position, seconds red)
WAIT_START, WAIT_END = 8, 8        # seconds standing at both ends


def build_path():
    """Dense samples (x, y, limit) along the streets, corners rounded."""
    pts = []

    def straight(a, b, limit):
        n = max(1, int(math.dist(a, b) / STEP))
        for i in range(n):
            t = i / n
            pts.append((a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, limit))

    def unit(a, b):
        d = math.dist(a, b)
        return ((b[0] - a[0]) / d, (b[1] - a[1]) / d)

    cur = ROUTE[0][0]
    for k in range(1, len(ROUTE)):
        w, limit = ROUTE[k]
        if k == len(ROUTE) - 1:
            straight(cur, w, limit)
            pts.append((w[0], w[1], limit))
            break
        d1, d2 = unit(cur, w), unit(w, ROUTE[k + 1][0])
        t1 = (w[0] - d1[0] * CORNER_RADIUS, w[1] - d1[1] * CORNER_RADIUS)
        straight(cur, t1, limit)
        # quarter circle from t1 to t2 around the corner's centre
        centre = (t1[0] + d2[0] * CORNER_RADIUS, t1[1] + d2[1] * CORNER_RADIUS)
        a0 = math.atan2(t1[1] - centre[1], t1[0] - centre[0])
        cross = d1[0] * d2[1] - d1[1] * d2[0]          # > 0: left turn
        n = int(math.pi / 2 * CORNER_RADIUS / STEP)
        turn_v = math.sqrt(LATERAL_ACC * CORNER_RADIUS) / KMH
        for i in range(n):
            a = a0 + math.copysign(math.pi / 2, cross) * i / n
            pts.append((centre[0] + CORNER_RADIUS * math.cos(a), centre[1] + CORNER_RADIUS * math.sin(a), turn_v))
        cur = (w[0] + d2[0] * CORNER_RADIUS, w[1] + d2[1] * CORNER_RADIUS)
    return pts


def to_latlon(x, y):
    lat = LAT0 + math.degrees(y / R)
    lon = LON0 + math.degrees(x / (R * math.cos(math.radians(LAT0))))
    return lat, lon


def sphere_distance(p, q):
    (la1, lo1), (la2, lo2) = [tuple(map(math.radians, v)) for v in (p, q)]
    h = math.sin((la2 - la1) / 2) ** 2 + math.cos(la1) * math.cos(la2) * math.sin((lo2 - lo1) / 2) ** 2
    return 2 * R * math.asin(math.sqrt(h))


def speed_plan(pts):
    """Speed at each sample: limits, stops at the lights and both ends, gentle accelerations."""
    vmax = [p[2] * KMH for p in pts]
    stops = {0: 0, len(pts) - 1: 0}
    for (lx, ly), red in LIGHTS:
        i = min(range(len(pts)), key=lambda j: math.dist((lx, ly), pts[j][:2]))
        stops[i] = red
    for i in stops:
        vmax[i] = 0.0
    v = vmax[:]
    for i in range(1, len(v)):
        v[i] = min(v[i], math.sqrt(v[i - 1] ** 2 + 2 * ACCEL * STEP))
    for i in range(len(v) - 2, -1, -1):
        v[i] = min(v[i], math.sqrt(v[i + 1] ** 2 + 2 * DECEL * STEP))
    return v, stops


def timeline(pts, v, stops):
    """(time, sample index, speed) knots, waiting included."""
    knots = [(0.0, 0, 0.0), (float(WAIT_START), 0, 0.0)]
    t = float(WAIT_START)
    for i in range(1, len(pts)):
        ds = math.dist(pts[i - 1][:2], pts[i][:2])
        t += 2 * ds / max(v[i - 1] + v[i], 1e-6)
        knots.append((t, i, v[i]))
        if i in stops:
            t += stops[i] if i != len(pts) - 1 else WAIT_END
            knots.append((t, i, 0.0))
    return knots


def nmea(body):
    return "$%s*%02X" % (body, reduce(lambda a, c: a ^ ord(c), body, 0))


def fmt_lat(lat):
    d = int(abs(lat))
    return "%02d%08.5f,%s" % (d, (abs(lat) - d) * 60, "N" if lat >= 0 else "S")


def fmt_lon(lon):
    d = int(abs(lon))
    return "%03d%08.5f,%s" % (d, (abs(lon) - d) * 60, "E" if lon >= 0 else "W")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "src", "app", "assets", "demo", "demo_drive.nmea")
    rng = random.Random(20260514)

    pts = build_path()
    v, stops = speed_plan(pts)
    knots = timeline(pts, v, stops)
    latlon = [to_latlon(x, y) for x, y, _ in pts]
    true_length = sum(sphere_distance(latlon[i - 1], latlon[i]) for i in range(1, len(latlon)))

    duration = int(knots[-1][0])
    year, month, day, hh, mm, ss = START
    lines = ["# Quentaro demo drive, made by tools/make_demo_drive.py",
             "# City trip of %d s, true path length %.3f m" % (duration, true_length)]
    nx = ny = 0.0
    phi, sigma = 0.85, 2.0
    k = 0
    course = 90.0
    fast_since = None
    spikes = {"accuracy": None, "zero": None}
    jump_at = None
    for sec in range(duration + 1):
        while k + 1 < len(knots) and knots[k + 1][0] <= sec:
            k += 1
        t0, i0, v0 = knots[k]
        t1, i1, v1 = knots[min(k + 1, len(knots) - 1)]
        f = 0 if t1 == t0 else (sec - t0) / (t1 - t0)
        i = min(len(pts) - 1, int(round(i0 + (i1 - i0) * f)))
        speed = v0 + (v1 - v0) * f
        if i + 1 < len(pts) and speed > 0.3:
            course = math.degrees(math.atan2(pts[i + 1][0] - pts[i][0], pts[i + 1][1] - pts[i][1])) % 360

        nx = phi * nx + rng.gauss(0, sigma * math.sqrt(1 - phi * phi))
        ny = phi * ny + rng.gauss(0, sigma * math.sqrt(1 - phi * phi))
        x, y = pts[i][0] + nx, pts[i][1] + ny
        hdop = round(rng.uniform(0.9, 1.3), 2)
        reported = max(0.0, speed + rng.gauss(0, 0.15)) if speed > 0.2 else abs(rng.gauss(0, 0.05))

        fast_since = sec if speed >= 12 and fast_since is None else (fast_since if speed >= 12 else None)
        if spikes["accuracy"] is None and sec > 45 and speed > 8:
            spikes["accuracy"] = sec
            hdop, x, y = 11.5, x + 28, y - 21
        elif spikes["zero"] is None and fast_since is not None and sec - fast_since >= 5:
            spikes["zero"] = sec
            reported = 0.0
        elif jump_at is None and spikes["zero"] is not None and sec - spikes["zero"] >= 40 and speed > 5:
            jump_at = sec
        if jump_at is not None and sec - jump_at in (0, 1):
            x, y = x - 990, y + 990   # 1.4 km north-west

        lat, lon = to_latlon(x, y)
        tod = hh * 3600 + mm * 60 + ss + sec
        hms = "%02d%02d%02d.00" % (tod // 3600, tod // 60 % 60, tod % 60)
        date = "%02d%02d%02d" % (day, month, year % 100)
        knots_speed = reported / 0.514444
        lines.append(nmea("GPRMC,%s,A,%s,%s,%.3f,%.2f,%s,,,A" % (hms, fmt_lat(lat), fmt_lon(lon), knots_speed, course, date)))
        lines.append(nmea("GPGGA,%s,%s,%s,1,09,%.2f,38.0,M,39.0,M,," % (hms, fmt_lat(lat), fmt_lon(lon), hdop)))

    with open(out, "w", newline="\r\n") as f:
        f.write("\n".join(lines) + "\n")
    length_path = (out[:-5] if out.endswith(".nmea") else out) + ".length.txt"
    with open(length_path, "w") as f:
        f.write("%.3f m\n" % true_length)
    print("%s: %d s, %.3f m; accuracy spike at %s s, zero speed at %s s, jump at %s s"
          % (out, duration, true_length, spikes["accuracy"], spikes["zero"], jump_at))


if __name__ == "__main__":
    main()
