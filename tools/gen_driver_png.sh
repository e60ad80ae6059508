#!/usr/bin/env bash
# Regenerates the default driver picture src/app/assets/bild/Driver.png from its drawing
# Driver.svg beside it. Needs rsvg-convert (Debian package librsvg2-bin).
# Run it after editing Driver.svg and commit both files.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
dir="$here/src/app/assets/bild"
if ! command -v rsvg-convert >/dev/null; then
  echo "rsvg-convert is missing: apt-get install librsvg2-bin" >&2
  exit 1
fi
tmp=$(mktemp "$dir/.Driver.XXXXXX.png")
trap 'rm -f "$tmp"' EXIT
rsvg-convert --width 340 --height 420 --format png --output "$tmp" "$dir/Driver.svg"
mv "$tmp" "$dir/Driver.png"
trap - EXIT
echo "wrote $dir/Driver.png"
