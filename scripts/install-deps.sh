#!/usr/bin/env bash
# Installs everything the package needs to build, run its sample job and run its tests
# (Debian 12), or only the packages named as arguments. Runs apt-get as root, or
# through sudo when started by another user.
set -euo pipefail

PACKAGES=(
  # build
  build-essential cmake ninja-build pkg-config
  libcups2-dev libcupsimage2-dev libssl-dev libcurl4-openssl-dev zlib1g-dev
  # the PDF filter counts pages with libqpdf (opened at run time; the headers build it)
  libqpdf-dev
  # tests: GoogleTest, the real print system and the tools that make and read fixtures
  libgtest-dev libgmock-dev
  cups cups-daemon cups-client cups-bsd cups-filters cups-core-drivers cups-ppdc
  ghostscript qpdf poppler-utils
  python3 openssl ca-certificates
  # the settings application: Qt 6 with its translation tools, Qt's own
  # translations and SVG pictures; Xvfb and fonts with Arial's metrics for its
  # screenshots and tests
  qt6-base-dev qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools qt6-svg-dev qt6-translations-l10n
  xvfb xauth fonts-liberation2
  # the installed package's test checks the editions' desktop entries with it
  desktop-file-utils
  # the whole-window test: a private session bus, the accessibility bus and
  # its Python bindings, real pointer clicks and screen dumps under Xvfb
  dbus at-spi2-core python3-pyatspi xdotool x11-apps
  # fuzzing and sanitizers with clang, and the symbolizer their leak suppressions need
  clang libclang-rt-14-dev llvm
)

if (($#)); then PACKAGES=("$@"); fi

SUDO=()
if [[ $EUID -ne 0 ]]; then
  command -v sudo >/dev/null || { echo "install-deps: run as root or install sudo" >&2; exit 1; }
  SUDO=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${SUDO[@]}" apt-get update
"${SUDO[@]}" apt-get install -y --no-install-recommends "${PACKAGES[@]}"
