#!/usr/bin/env bash
# Installs the dependencies, builds the package with its tests and runs every
# test: once in a normal build, once under AddressSanitizer and UBSan; then
# runs each fuzz target for a bounded time.
set -euo pipefail
cd "$(dirname "$0")/.."

# One line per phase with its wall time and the CPU time of its processes, so
# a CI log shows where the time goes.
phase() {
  local name=$1; shift
  local TIMEFORMAT="run-tests: phase $name: %0R s (cpu %0U s user + %0S s sys)"
  time "$@"
}

[[ ${ORV_SKIP_DEPS:-0} == 1 ]] || phase install-deps scripts/install-deps.sh

# The settings application's tests run as an ordinary account, which must be
# able to reach the tree. A checkout it cannot reach (under /root, say) is
# tested from a copy in /var/tmp rather than by opening up its directories.
if [[ $EUID -eq 0 && -z ${ORV_TESTING_COPY:-} ]] &&
   ! setpriv --reuid=nobody --regid=nogroup --clear-groups test -r "$PWD/CMakeLists.txt" 2>/dev/null; then
  COPY=/var/tmp/orvalin-tests-$(printf %s "$PWD" | sha1sum | cut -c1-8)
  echo "run-tests: other accounts cannot reach $PWD; testing a copy in $COPY"
  rm -rf "$COPY"
  mkdir -p "$COPY"
  chmod 755 "$COPY"
  (umask 022 && tar --exclude=./build --exclude=./.git -cf - . | tar --no-same-permissions -xf - -C "$COPY")
  ORV_TESTING_COPY=1 ORV_SKIP_DEPS=1 exec bash "$COPY/scripts/run-tests.sh"
fi

JOBS=$(nproc)
build_and_test() {
  local dir=$1 ctest_args=$2; shift 2
  # Several files compiled as one (CMake's unity build) take a third less
  # processor time; the installed package is built file by file as before.
  phase "configure $dir" cmake -S . -B "$dir" -G Ninja -DORV_BUILD_TESTS=ON -DORV_WERROR=ON -DCMAKE_UNITY_BUILD=ON "$@"
  phase "build $dir" cmake --build "$dir" -j "$JOBS"
  # shellcheck disable=SC2086 # the extra arguments are words
  phase "ctest $dir" ctest --test-dir "$dir" --output-on-failure -j "$JOBS" --timeout 300 $ctest_args
}

# Line tables are all a failing test's stack trace needs; full debug
# information made the builds a quarter slower.
# gold links the optimised build's test programs in a fifth of the time
# (the sanitizer build keeps the default linker).
build_and_test build/test "" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" \
  -DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=gold -DCMAKE_SHARED_LINKER_FLAGS=-fuse-ld=gold
# Under the sanitizers every test runs but the whole-window run (three
# minutes there on two processors, a third of that build's tests): the
# widget and page tests run the same code under them.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  build_and_test build/asan "-LE window" -DCMAKE_BUILD_TYPE=Debug -DORV_SANITIZE=ON "-DCMAKE_CXX_FLAGS_DEBUG=-g1" "-DCMAKE_C_FLAGS_DEBUG=-g1"
# Each fuzz target for a bounded time (ORV_SKIP_FUZZ=1 leaves this out).
[[ ${ORV_SKIP_FUZZ:-0} == 1 ]] || phase fuzz scripts/run-fuzz.sh
echo "run-tests: all tests passed in ${SECONDS} s"
