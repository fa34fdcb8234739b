#!/usr/bin/env python3
"""Prints the settings application's table from orv_app_bench's figures.

app_report.py FIGURES_TSV

Each figure is the median of the rounds with the range (min to max) beside it.
Goals: the start within the bare Qt dialog's start plus the scheduler floor
plus 100 ms; the switch within 150 ms plus one lpstat run per listed queue
(the scheduler floor's lpstat part); cost linear in the number of queues. The
scheduler's own answers grow slower with more queues, so linearity is judged
on what the application adds to its floor: that part's cost per queue from the
middle to the largest count at most 1.5 times that from the smallest to the
middle, or at most 1 ms a queue more.
"""
import collections
import statistics
import sys

START_SLACK_MS, SWITCH_BASE_MS = 100.0, 150.0
LINEAR_FACTOR, LINEAR_SLACK_MS = 1.5, 1.0


def load(path):
    runs = collections.defaultdict(lambda: collections.defaultdict(list))
    for line in open(path):
        queues, _round, name, value = line.split("\t")
        runs[int(queues)][name].append(float(value))
    return runs


def spread(values, scale=1.0, digits=0):
    med, lo, hi = (v * scale for v in (statistics.median(values), min(values), max(values)))
    return f"{med:.{digits}f} ({lo:.{digits}f}-{hi:.{digits}f})"


def verdict(ok):
    return "met" if ok else "MISSED"


def main() -> None:
    runs = load(sys.argv[1])
    med = {n: {k: statistics.median(v) for k, v in figs.items()} for n, figs in runs.items()}
    print("| queues | bare Qt dialog start | scheduler floor (destinations + lpstat + PPD) | start | start goal | "
          "switch | switch goal | apply | peak RSS idle / session (Qt dialog) |")
    print("|---|---|---|---|---|---|---|---|---|")
    for n in sorted(runs):
        f, m = runs[n], med[n]
        start_goal = m["qt.start_ms"] + m["sched.ms"] + START_SLACK_MS
        switch_goal = SWITCH_BASE_MS + m["sched.lpstat_ms"]
        print(f"| {n} | {spread(f['qt.start_ms'])} ms | {spread(f['sched.ms'])} ms "
              f"({m['sched.dests_ms']:.0f} + {m['sched.lpstat_ms']:.0f} + {m['sched.ppd_ms']:.0f}) | "
              f"{spread(f['app.start_ms'])} ms | "
              f"<= {start_goal:.0f} ms: {verdict(m['app.start_ms'] <= start_goal)} | "
              f"{spread(f['app.switch_ms'])} ms | <= {switch_goal:.0f} ms: {verdict(m['app.switch_ms'] <= switch_goal)} | "
              f"{spread(f['app.apply_ms'])} ms | {m['app.start_rss_kb'] / 1024:.1f} / {m['app.rss_kb'] / 1024:.1f} MB "
              f"({m['qt.rss_kb'] / 1024:.1f} MB) |")
    counts = sorted(runs)
    if len(counts) >= 3:
        a, b, c = counts[0], counts[len(counts) // 2], counts[-1]

        def slopes(value):
            return ((value(b) - value(a)) / (b - a), (value(c) - value(b)) / (c - b))

        print()
        for label, own, floor in (
                ("start", "app.start_ms", lambda n: med[n]["qt.start_ms"] + med[n]["sched.ms"]),
                ("switch", "app.switch_ms", lambda n: med[n]["sched.lpstat_ms"]),
                ("apply", "app.apply_ms", None)):
            low, high = slopes(lambda n: med[n][own])
            line = f"- {label}: {low:.2f} ms a queue from {a} to {b}, {high:.2f} ms from {b} to {c}"
            if floor:
                flow, fhigh = slopes(floor)
                xlow, xhigh = slopes(lambda n: med[n][own] - floor(n))
                linear = xhigh <= max(xlow * LINEAR_FACTOR, xlow + LINEAR_SLACK_MS)
                line += (f" (its floor {flow:.2f} and {fhigh:.2f}; beyond the floor {xlow:.2f} and {xhigh:.2f}):"
                         f" linear {verdict(linear)}")
            print(line)

if __name__ == "__main__":
    main()
