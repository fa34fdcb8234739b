#!/usr/bin/env bash
# Installs what bench/run needs besides the build dependencies (Debian 12): the
# timing tools and the peer filters it compares with. The benchmark is not part
# of CI.
set -euo pipefail

exec "$(dirname "$0")/install-deps.sh" \
  hyperfine valgrind time python3 \
  cups-filters cups-core-drivers cups-ppdc \
  ghostscript qpdf poppler-utils
