#!/usr/bin/env python3
"""Screenshots of the stored lists and the position screen, in English and German.

    tools/list_screenshots.py BUILD_DIR OUT_DIR

Writes taximeter.json files with 3 and with 10,000 routes and positions, starts the app
on each under xvfb-run (routes_few_en.png, routes_many_en.png scrolled to the middle,
positions_*, position_*). The address lookup is answered by a small server on 127.0.0.1,
so nothing leaves the machine.
"""
import datetime
import http.server
import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading

ANSWER = """<?xml version="1.0" encoding="UTF-8"?>
<GeocodeResponse><status>OK</status><result><type>street_address</type>
<formatted_address>Friedrichstraße 43, 10117 Berlin, Germany</formatted_address></result></GeocodeResponse>"""
STREETS = ["Friedrichstraße", "Unter den Linden", "Alexanderplatz", "Kurfürstendamm", "Potsdamer Platz", "Oranienstraße"]
DRIVERS = ["Mirko Tavelin", "Anna Schmidt", "Jonas Weber"]


class Answer(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        body = ANSWER.encode()
        self.send_response(200)
        self.send_header("Content-Type", "application/xml")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


def iso(ms):
    d = datetime.datetime.fromtimestamp(ms / 1000, datetime.timezone.utc)
    return d.strftime("%Y-%m-%dT%H:%M:%S.") + "%03dZ" % (ms % 1000)


def record(n, lang):
    t0 = 1766563200000  # 2025-12-24 08:00 UTC
    many = n > 100
    routes, positions = [], []
    for i in range(n):
        end = t0 - i * 5 * 3_600_000
        tag = f" #{i}" if many else ""
        routes.append({
            "startadresse": f"{STREETS[i % 6]} {i % 90 + 1}\n 10117 Berlin\n Germany",
            "startgenauigkeit": "(accuracy: 5 meter)", "startdate": iso(end - 1_500_000),
            "startletztlat": 52.52, "startletztlon": 13.405,
            "zieladresse": f"{STREETS[(i + 2) % 6]} {i % 40 + 2}\n 10178 Berlin\n Germany",
            "zielgenauigkeit": "(accuracy: 8 meter)", "zieldate": iso(end),
            "zielletzlat": 52.5219, "zielletzlon": 13.4132,
            "currency": "Euro" if i % 7 else "Dollar", "unit": "km" if i % 7 else "miles",
            "baseprice": 2.8, "cost": 1.8, "waitingprice": 24, "freeseconds": 0,
            "gesamtbetrag": 8.4 + (i * 37 % 300) / 10, "gefahreneStrecke": 3.1 + (i * 13 % 200) / 10,
            "gefahreneZeit": 600 + i * 7 % 3000, "drivername": DRIVERS[i % 3] + tag, "driver_id": 0})
        positions.append({
            "adresse": f"{STREETS[i % 6]} {i % 90 + 1}\n 10117 Berlin\n Germany" + (f"\n{tag}" if many else ""),
            "genauigkeit": f"(accuracy: {4 + i % 9} meter)", "date": iso(end - 600_000),
            "letztlat": 52.52 + i * 0.0013, "letztlon": 13.405 - i * 0.0007, "driver_id": 0})
    return {"speichern": {"startcounter": 5, "current_Language": lang, "routeArray": routes, "positionarr": positions}}


def main():
    build, out = sys.argv[1], sys.argv[2]
    os.makedirs(out, exist_ok=True)
    server = http.server.HTTPServer(("127.0.0.1", 0), Answer)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    env = dict(os.environ, GEOCODE_BASE=f"http://127.0.0.1:{server.server_port}")
    app = os.path.join(build, "src", "shell", "quentaro")
    shots = [  # name, rows, arguments
        ("routes_few", 3, ["--screen", "SavedRoutes_Screen"]),
        ("routes_many", 10000, ["--screen", "SavedRoutes_Screen", "--wheel", "4000:240,400,-900000"]),
        ("positions_few", 3, ["--screen", "SavedPositions_Screen"]),
        ("positions_many", 10000, ["--screen", "SavedPositions_Screen", "--wheel", "4000:240,400,-1500000"]),
        ("position", 3, ["--tap", "4000:80,75"]),  # the meter's position button, once there is a fix
    ]
    with tempfile.TemporaryDirectory() as tmp:
        for lang in ["en", "de"]:
            for name, n, args in shots:
                data = os.path.join(tmp, f"{name}_{lang}")
                os.makedirs(data)
                with open(os.path.join(data, "taximeter.json"), "w") as f:
                    json.dump(record(n, lang), f, ensure_ascii=False)
                png = os.path.join(out, f"{name}_{lang}.png")
                subprocess.run(["xvfb-run", "-a", app, "--data-dir", data, "--size", "480x800", "--screenshot", png,
                                "--screenshot-after", "7000"] + args, env=env, check=True, timeout=120,
                               stderr=subprocess.DEVNULL)
                print(png)
                shutil.rmtree(data)
    server.shutdown()


if __name__ == "__main__":
    main()
