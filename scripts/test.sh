#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors, runs every test.
# SANITIZE=thread builds with ThreadSanitizer and leaves out the tests whose threads are
# Qt's own (its network, D-Bus, sound and painting threads, the app started as a child
# process) and the fleet's, whose rows and answers go through Qt's queued calls: Qt is not
# built with the sanitizer, and the locks of its event queue are invisible to it.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/build.sh"
build=${BUILD_DIR:-$here/build}
cd "$build"
skip=()
if [ "${SANITIZE:-0}" = thread ]; then
  qtThreads='^(Analytics|AddressLookupOnTheNetwork|AppProcess|AssetPictures|BlinkRepaintTest|DesktopNotifications'
  qtThreads+='|FleetDatabase|FleetTrip|LocalHttpServer|PushRegistration|QtPlatform|QtDeviceInfo|QtSound|ReminderExit|TripKill'
  qtThreads+='|UnifiedPush|WebClient'
  qtThreads+=')|^InstallIntoATemporaryPrefixRuns$'
  skip=(-E "$qtThreads")
fi
QT_QPA_PLATFORM=offscreen ctest -j"$(nproc)" --output-on-failure --timeout 600 "${skip[@]}"
