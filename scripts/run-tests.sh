#!/usr/bin/env bash
# Installs the dependencies, builds the package with its tests and runs every
# test: once in a normal build, once under AddressSanitizer and UBSan; then
# runs each fuzz target for a bounded time.
set -euo pipefail
cd "$(dirname "$0")/.."

[[ ${ORV_SKIP_DEPS:-0} == 1 ]] || scripts/install-deps.sh

JOBS=$(nproc)
build_and_test() {
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja -DORV_BUILD_TESTS=ON -DORV_WERROR=ON "$@"
  cmake --build "$dir" -j "$JOBS"
  ctest --test-dir "$dir" --output-on-failure -j "$JOBS" --timeout 300
}

build_and_test build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  build_and_test build/asan -DCMAKE_BUILD_TYPE=Debug -DORV_SANITIZE=ON
# Each fuzz target for a bounded time (ORV_SKIP_FUZZ=1 leaves this out).
[[ ${ORV_SKIP_FUZZ:-0} == 1 ]] || scripts/run-fuzz.sh
echo "run-tests: all tests passed"
