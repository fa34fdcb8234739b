#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (ASan + UBSan; a clang warning in our
# code fails the build, as a GCC one does in the test builds) and runs each one for a
# bounded time on a copy of its committed seed corpus, several at once.
#   ORV_FUZZ_SECONDS   seconds per target (default: about two minutes shared
#                      by all targets, 15 to 60 seconds each)
#   ORV_FUZZ_JOBS      targets run at once (default: number of processors)
#   ORV_FUZZ_TARGETS   space-separated subset (default: every folder of tests/fuzz/corpus)
#   ORV_FUZZ_SEED      libFuzzer's random seed (default 1, so a CI run repeats
#                      the last one; 0 lets libFuzzer pick a new one)
# A crash, leak (but those of libraries tests/support/lsan-suppressions.txt
# names), hang (10 s per input), more than 2 GB of memory in use or a
# broken property fails the run; the input is kept under
# build/fuzz/run/<target>/artifacts/. An allocation above 2 GB fails (returns
# null) as it would on a print server without that much memory: libcupsimage
# sizes its row buffer from a page header before any check of ours sees it.
set -euo pipefail
cd "$(dirname "$0")/.."

JOBS=${ORV_FUZZ_JOBS:-$(nproc)}
TARGETS=${ORV_FUZZ_TARGETS:-$(ls tests/fuzz/corpus)}
# By default the targets share about two minutes of wall time, each
# 15 to 60 seconds, so CI on a small machine stays within its time.
count=$(wc -w <<<"$TARGETS")
auto=$((120 * JOBS / (count > 0 ? count : 1)))
SECS=${ORV_FUZZ_SECONDS:-$((auto < 15 ? 15 : auto > 60 ? 60 : auto))}
export ORV_FUZZ_SEED=${ORV_FUZZ_SEED:-1}
# Leak suppressions match function names, so the sanitizers need clang's
# symbolizer, which Debian keeps off the PATH.
if [[ -z ${ASAN_SYMBOLIZER_PATH:-} ]] && ! command -v llvm-symbolizer >/dev/null; then
  for s in /usr/lib/llvm-*/bin/llvm-symbolizer; do [[ -x $s ]] && export ASAN_SYMBOLIZER_PATH=$s; done
fi

TIMEFORMAT="fuzz: phase build: %0R s (cpu %0U s user + %0S s sys)"
time {
  # Line tables and several files compiled as one, as in the test builds.
  CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DORV_BUILD_TESTS=ON -DORV_FUZZ=ON -DORV_WERROR=ON \
    -DCMAKE_UNITY_BUILD=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -gline-tables-only -DNDEBUG" \
    "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 -gline-tables-only -DNDEBUG" >/dev/null
  cmake --build build/fuzz --target $(printf 'fuzz_%s ' $TARGETS)
}

run_one() {
  local name=$1 secs=$2 work=build/fuzz/run/$1
  rm -rf "$work"; mkdir -p "$work/corpus" "$work/artifacts"
  cp tests/fuzz/corpus/"$name"/* "$work/corpus/"
  if ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1:max_allocation_size_mb=2048 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
     LSAN_OPTIONS=suppressions="$PWD/tests/support/lsan-suppressions.txt" \
     build/fuzz/tests/fuzz/fuzz_"$name" -max_total_time="$secs" -seed="$ORV_FUZZ_SEED" -timeout=10 -rss_limit_mb=2048 \
       -print_final_stats=1 -artifact_prefix="$work/artifacts/" "$work/corpus" >"$work/log" 2>&1; then
    echo "fuzz: $name clean ($(grep -m1 -o 'Done [0-9]* runs' "$work/log" || echo 'runs unknown'))"
  else
    echo "fuzz: $name FAILED; input(s) in $work/artifacts/, log $work/log:"
    tail -n 40 "$work/log"
    return 1
  fi
}
export -f run_one

status=0
TIMEFORMAT="fuzz: phase run: %0R s (cpu %0U s user + %0S s sys)"
time { printf '%s\n' $TARGETS | xargs -P "$JOBS" -I{} bash -c 'run_one "$@"' _ {} "$SECS" || status=1; }
if ((status)); then
  echo "fuzz: failures found; fix them and commit each input under tests/fuzz/regressions/<target>/"
  exit 1
fi
echo "fuzz: all targets clean"
