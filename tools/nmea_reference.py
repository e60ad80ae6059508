#!/usr/bin/env python3
"""Reference distances of NMEA logs, for the odometer's table of expected distances.

For every log it reads the epochs (the sentences of one time) that the receiver reports
as a valid fix (RMC or GLL status A, GGA quality 1 to 5, no sentence of the epoch saying
otherwise) and prints:
  fixes      valid fixes, and how many of them report a speed (RMC, VTG)
  haversine  the sum of great-circle distances between consecutive valid fixes, m
  integral   the trapezoid of the reported speeds between consecutive fixes up to 2 s
             apart, m (all of them: no thresholds)
  counted    the speed integral as the odometer counts it: from two fixes in a row at
             2.0 m/s or more (with the stretch up to the first) until one below 1.0 m/s
             (with the stretch down to it), the straight line over a gap of more than 2 s
             (at most 200 km/h, 30 minutes); fixes without speed are spanned
  maxspeed   the highest reported speed, m/s, and the highest that two fixes in a row
             reach (what a start threshold must stay above on a standing receiver)

Where the time runs backwards (a log that joins several recordings) the pair is not
counted. The earth is a sphere of radius 6378.137 km, the meter's model.

    tools/nmea_reference.py LOG...
"""
import math
import sys

R = 6378137.0
KNOT = 0.514444


def checksum_ok(line):
    if not line.startswith("$") or "*" not in line:
        return False
    body, _, tail = line[1:].partition("*")
    x = 0
    for c in body:
        x ^= ord(c)
    try:
        return int(tail[:2], 16) == x
    except ValueError:
        return False


def seconds(f):
    if len(f) < 6:
        return None
    try:
        return int(f[:2]) * 3600 + int(f[2:4]) * 60 + float(f[4:])
    except ValueError:
        return None


def degrees(v, hemi, width):
    if not v or len(v) < width:
        return None
    try:
        d = int(v[:width]) + float(v[width:]) / 60
    except ValueError:
        return None
    return -d if hemi in ("S", "W") else d


def epochs(path):
    """(time, lat, lon, speed or None, valid) per epoch, in the order of the log."""
    out = {}
    order = []
    for raw in open(path, "rb").read().decode("latin-1").splitlines():
        line = raw.strip()
        if not checksum_ok(line):
            continue
        f = line[1:line.index("*")].split(",")
        kind = f[0][2:]
        get = lambda i: f[i] if i < len(f) else ""
        t = {"RMC": get(1), "GGA": get(1), "GLL": get(5)}.get(kind)
        if kind == "VTG":
            if order and get(7):
                out[order[-1]]["speed"] = float(get(7)) / 3.6
            continue
        if t is None or seconds(t) is None:
            continue
        key = seconds(t)
        if not order or order[-1] != key:
            order.append(key)
            out[key] = {"lat": None, "lon": None, "speed": None, "valid": None}
        e = out[key]
        if kind == "RMC":
            ok = get(2) == "A" and get(12) not in ("N", "E", "M", "S")
            lat, lon = degrees(get(3), get(4), 2), degrees(get(5), get(6), 3)
            if get(7):
                e["speed"] = float(get(7)) * KNOT
        elif kind == "GGA":
            q = get(6)
            if not q.isdigit():
                continue
            ok = 1 <= int(q) <= 5
            lat, lon = degrees(get(2), get(3), 2), degrees(get(4), get(5), 3)
        else:
            ok = get(6) == "A" and get(7) not in ("N", "E", "M", "S")
            lat, lon = degrees(get(1), get(2), 2), degrees(get(3), get(4), 3)
        e["valid"] = ok if e["valid"] is None else e["valid"] and ok
        if lat is not None and lon is not None:
            e["lat"], e["lon"] = lat, lon
    # A time seen twice (a joined log) keeps its epochs apart by their order.
    return [(k, out[k]) for k in order]


def haversine(a, b):
    la1, lo1, la2, lo2 = map(math.radians, (a["lat"], a["lon"], b["lat"], b["lon"]))
    h = math.sin((la2 - la1) / 2) ** 2 + math.cos(la1) * math.cos(la2) * math.sin((lo2 - lo1) / 2) ** 2
    return 2 * R * math.asin(min(1.0, math.sqrt(h)))


def counted(fixes, start=2.0, keep=1.0):
    """The odometer's speed rule over the fixes that report a speed, m."""
    fixes = [(t, e) for t, e in fixes if e["speed"] is not None]
    total = lead = 0.0
    moving, fast = False, 0
    for (t0, a), (t1, b) in zip(fixes, fixes[1:]):
        dt = t1 - t0
        if dt <= 0:
            km = 0.0
        elif dt <= 2:
            km = (a["speed"] + b["speed"]) / 2 * dt
        else:
            d = haversine(a, b)
            km = d if dt <= 1800 and d / dt * 3.6 <= 200 else 0.0
        v = b["speed"]
        if moving:
            total += km
            moving = v >= keep
            continue
        fast = fast + 1 if v >= start else 0
        if fast == 1:
            lead = km
        if fast >= 2:
            total += lead + km
            moving, fast = True, 0
    return total


def reference(path):
    fixes = [(t, e) for t, e in epochs(path) if e["valid"] and e["lat"] is not None]
    hav = integral = 0.0
    for (t0, a), (t1, b) in zip(fixes, fixes[1:]):
        dt = t1 - t0
        if dt <= 0:
            continue
        hav += haversine(a, b)
        if dt <= 2 and a["speed"] is not None and b["speed"] is not None:
            integral += (a["speed"] + b["speed"]) / 2 * dt
    speeds = [e["speed"] for _, e in fixes if e["speed"] is not None]
    pairs = [min(a["speed"], b["speed"]) for (_, a), (_, b) in zip(fixes, fixes[1:])
             if a["speed"] is not None and b["speed"] is not None]
    return len(fixes), len(speeds), hav, integral, counted(fixes), max(speeds, default=0), max(pairs, default=0)


def main():
    print("%-26s %6s %6s %10s %10s %10s %8s %8s" % ("log", "fixes", "speed", "haversine", "integral", "counted",
                                                   "max", "max2"))
    for path in sys.argv[1:]:
        n, ns, hav, integral, count, vmax, v2 = reference(path)
        print("%-26s %6d %6d %10.1f %10.1f %10.1f %8.2f %8.2f" % (path.split("/")[-1], n, ns, hav, integral, count,
                                                                  vmax, v2))


if __name__ == "__main__":
    main()
