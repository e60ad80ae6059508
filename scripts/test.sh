#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors, runs every test.
# SANITIZE=thread builds with ThreadSanitizer and leaves out the tests whose threads are
# Qt's own (its network, D-Bus and painting threads, the app started as a child process):
# Qt is not built with the sanitizer, and its locks are invisible to it.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/build.sh"
build=${BUILD_DIR:-$here/build}
cd "$build"
skip=()
if [ "${SANITIZE:-0}" = thread ]; then
  qtThreads='^(Analytics|AddressLookupOnTheNetwork|AppProcess|AssetPictures|BlinkRepaintTest|DesktopNotifications'
  qtThreads+='|LocalHttpServer|PushRegistration|QtPlatform|QtDeviceInfo|ReminderExit|TripKill|UnifiedPush|WebClient'
  qtThreads+=')|^InstallIntoATemporaryPrefixRuns$'
  skip=(-E "$qtThreads")
fi
QT_QPA_PLATFORM=offscreen ctest -j"$(nproc)" --output-on-failure --timeout 600 "${skip[@]}"
