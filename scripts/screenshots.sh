#!/usr/bin/env bash
# Screenshots of the settings application for review by eye: the main window
# of each edition without and with a printer, the profile windows, About, the
# legal notices and the consent dialog, in English and French, drawn under a
# virtual X server (Xvfb) into build/screenshots/.
# Nothing compares them pixel by pixel.
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD=${ORV_SCREENSHOT_BUILD:-build/screenshots-build}
OUT=${ORV_SCREENSHOT_DIR:-build/screenshots}
cmake -S . -B "$BUILD" -G Ninja -DORV_BUILD_TESTS=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" --target settings_screenshots
rm -rf "$OUT"
mkdir -p "$OUT"
for locale in C fr_FR.UTF-8; do
  env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY -u LANGUAGE LC_ALL=$locale \
    xvfb-run -a -s "-screen 0 1280x1024x24" "$BUILD/tests/settings/screenshots/settings_screenshots" "$OUT"
done
echo "screenshots: $(ls "$OUT" | wc -l) pictures in $OUT"
