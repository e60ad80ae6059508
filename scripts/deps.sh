#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need.
# Does nothing when they are all present already.
set -euo pipefail
pkgs=(build-essential cmake ninja-build pkg-config
      qt6-base-dev qt6-positioning-dev libqt6positioning6-plugins qt6-serialport-dev
      qt6-multimedia-dev qt6-svg-dev libqt6svg6
      libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core
      libpugixml-dev libsimdjson-dev libxml2-utils
      clang libclang-rt-14-dev libfuzzer-14-dev
      dbus python3-dbusmock
      postgresql-15 libpq-dev
      xvfb xauth clang-format desktop-file-utils appstream
      poppler-utils)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
echo "installing: ${missing[*]}" >&2
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
