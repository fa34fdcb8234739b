# bench/run --only app: the settings application against a private scheduler
# (sourced by bench/run; uses its ROOT, LIB, SMOKE, RUNS, WARMUP and log).
#
# Builds the application and its benchmark programs in Release into
# $BENCH_APP_BUILD (default build/bench-app, with the tests' harness and a data
# root of its own), then runs bench/app's harness as an ordinary account with
# 1, 20 and 100 listed queues (1 and 3 with --smoke) made from the maker's
# model PPDs, then (not with --smoke) with a maker's PPD of 100,000 options
# among them (selected first, and refused), the same with one of 60,000 page
# sizes after its last option, of 600,000 attribute lines or of 60,000 empty
# groups in its place, with a maker's PPD at each of the
# window's limits (choices, constraints, translated texts) in its place,
# switched to and changed there, with another maker's large PPD in
# its place and with a crowded user folder, and prints the table of
# bench/lib/app_report.py.
run_app_bench() {
  local build=${BENCH_APP_BUILD:-$ROOT/build/bench-app} queues=1,20,100 hostile=--hostile
  ((SMOKE)) && queues=1,3 hostile=
  local res=$build/results
  log "building the settings application (Release) in $build"
  cmake -S "$ROOT" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORV_BUILD_TESTS=ON \
    -DORV_DATA_ROOT="$build/data" -DORV_USAGE_ENDPOINT=https://127.0.0.1:1/batch >/dev/null
  cmake --build "$build" --target orv_account_runner orv_app_bench orv_bench_app orv_bench_qt_floor \
    orv_bench_scheduler_floor orvfilter orvfilter_pdf >/dev/null
  mkdir -p "$res"
  log "timing the settings application with $queues queues, $RUNS rounds"
  # The Qt programs draw off screen unless a display is chosen; Qt's own event
  # dispatcher (QT_NO_GLIB) is what tells an idle window.
  QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} QT_NO_GLIB=1 LC_ALL=C \
    "$build/tests/support/orv_account_runner" "$build/bench/app/orv_app_bench" \
    --driver "$build/bench/app/orv_bench_app" --qt-floor "$build/bench/app/orv_bench_qt_floor" \
    --scheduler-floor "$build/bench/app/orv_bench_scheduler_floor" \
    --queues "$queues" --rounds "$RUNS" --warmup "$((WARMUP > 0 ? WARMUP : 1))" $hostile \
    --filter "orvfilter_E=$build/filters/postscript/orvfilter" \
    --filter "orvfilter_pdf_E=$build/filters/pdf/orvfilter_pdf" \
    "$build/ppd/orvalin-cirra-c5260.ppd" "$build/ppd/orvalin-cirra-p4550.ppd" > "$res/app.tsv"
  python3 "$LIB/app_report.py" "$res/app.tsv" | tee "$res/app-report.txt"
}
