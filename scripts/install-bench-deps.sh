#!/usr/bin/env bash
# Installs what bench/run needs besides the build dependencies (Debian 12): the
# timing tools and the peer filters it compares with. The benchmark is not part
# of CI. Runs apt-get as root, or through sudo when started by another user.
set -euo pipefail

PACKAGES=(
  hyperfine valgrind time python3
  cups-filters cups-core-drivers cups-ppdc
  ghostscript qpdf poppler-utils
)

SUDO=()
if [[ $EUID -ne 0 ]]; then
  command -v sudo >/dev/null || { echo "install-bench-deps: run as root or install sudo" >&2; exit 1; }
  SUDO=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${SUDO[@]}" apt-get update
"${SUDO[@]}" apt-get install -y --no-install-recommends "${PACKAGES[@]}"
