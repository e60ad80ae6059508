#!/usr/bin/env bash
# Installs the build into a temporary prefix and starts the installed app from there: its
# files are where a desktop looks for them, its .desktop file and metainfo are valid, and
# after the prefix has been moved the app still finds its assets (the demo drive it
# replays by default among them) relative to itself, with no path into the source tree.
set -euo pipefail
build=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
prefix=$tmp/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null

id=com.quentaro.Taximeter
for f in bin/quentaro bin/quentaro-reminder \
         share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
         share/icons/hicolor/scalable/apps/$id.svg \
         share/icons/hicolor/48x48/apps/$id.png share/icons/hicolor/128x128/apps/$id.png \
         share/icons/hicolor/256x256/apps/$id.png \
         share/quentaro/assets/demo/demo_drive.nmea share/quentaro/assets/pictures/BG.svg \
         share/quentaro/assets/bild/Driver.png share/quentaro/assets/sound/warning.wav; do
  [ -f "$prefix/$f" ] || { echo "not installed: $f" >&2; exit 1; }
done
grep -qx "Exec=$prefix/bin/quentaro" "$prefix/share/applications/$id.desktop" \
  || { echo "the .desktop file does not start the installed app" >&2; exit 1; }
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/$id.desktop"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/$id.metainfo.xml" >/dev/null \
    || appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml"
fi

mv "$prefix" "$tmp/moved"
env -u QUENTARO_ASSET_DIR QT_QPA_PLATFORM=offscreen \
  "$tmp/moved/bin/quentaro" --data-dir "$tmp/data" --screenshot "$tmp/shot.png" --screenshot-after 300
[ -s "$tmp/shot.png" ] || { echo "the installed app showed nothing" >&2; exit 1; }
