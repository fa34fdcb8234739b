#!/usr/bin/env bash
# Installs the dependencies, builds the filters and prints a sample PDF job
# through the PDF filter: the device stream goes to build/sample-job.prn and
# its PJL job header is shown.
set -euo pipefail
cd "$(dirname "$0")/.."

[[ ${ORV_SKIP_DEPS:-0} == 1 ]] || scripts/install-deps.sh

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build/release -j "$(nproc)"

# A one-page PDF made from the hand-written sample page.
gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=pdfwrite -sOutputFile=build/sample.pdf samples/sample-page.ps

# The filter as CUPS starts it: queue name, job id, user, title, copies, options, file.
PPD=tests/fixtures/ppd/orvalin-pdf-test.ppd \
  build/release/filters/pdf/orvfilter_pdf 1 "${USER:-root}" "Sample job" 1 \
  "PageSize=A4 Duplex=DuplexTumble noColl" build/sample.pdf \
  > build/sample-job.prn 2>build/sample-job.log

echo "Device stream: build/sample-job.prn ($(stat -c %s build/sample-job.prn) bytes, PDF $(stat -c %s build/sample.pdf) bytes)"
echo "PJL job header (ESC shown as ^[):"
sed -n '1,/^%PDF/p' build/sample-job.prn | sed '$d' | cat -v
echo "PJL job trailer:"
tail -c 41 build/sample-job.prn | cat -v; echo
