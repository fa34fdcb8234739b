#!/usr/bin/env bash
# Screenshots of the settings application for review by eye: in English and in
# each language it speaks, every edition's main window without a printer, every
# page with the edition's model printer, every window the pages' and the main
# window's buttons open, the consent dialog, the password prompt and message
# boxes; drawn under a virtual X server (Xvfb) into build/screenshots/<language>/.
# Nothing compares them pixel by pixel. ORV_SKIP_DEPS=1 skips the package step.
set -euo pipefail
cd "$(dirname "$0")/.."

if [[ ${ORV_SKIP_DEPS:-0} != 1 ]]; then
  scripts/install-deps.sh
fi

BUILD=${ORV_SCREENSHOT_BUILD:-build/screenshots-build}
OUT=${ORV_SCREENSHOT_DIR:-build/screenshots}
cmake -S . -B "$BUILD" -G Ninja -DORV_BUILD_TESTS=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" --target settings_screenshots
rm -rf "$OUT"

# The application takes its language from the locale's name alone, so the
# locales need not be generated. No scheduler is reached: the pages are loaded
# from the model PPDs.
for locale in C de_DE es_ES fr_FR it_IT pt_PT; do
  language=${locale%%_*}
  [[ $language == C ]] && language=en
  mkdir -p "$OUT/$language"
  env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY -u LANGUAGE -u LC_MESSAGES -u LANG LC_ALL=$locale.UTF-8 \
    CUPS_SERVER=/nonexistent/orv-no-scheduler.sock \
    xvfb-run -a -s "-screen 0 1280x1024x24" "$BUILD/tests/settings/screenshots/settings_screenshots" "$OUT/$language"
done
echo "screenshots: $(find "$OUT" -name '*.png' | wc -l) pictures in $OUT/<language>/"
