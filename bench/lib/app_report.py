#!/usr/bin/env python3
"""Prints the settings application's table from orv_app_bench's figures.

app_report.py FIGURES_TSV

Each figure is the median of the rounds with the range (min to max) beside it.
Goals: the start within the bare Qt dialog's start plus the scheduler floor
plus 100 ms; the switch within 150 ms plus one lpstat run per listed queue
(the scheduler floor's lpstat part), both judged on the median of what the
application adds to the floors measured in the same round; cost linear in
the number of queues. The
scheduler's own answers grow slower with more queues, and the wall time of a
step is the scheduler's time plus the application's, so linearity is judged on
the application's own processor time, which a busy machine disturbs least,
taken at its least over the rounds (noise only adds to it): its cost per queue
from the middle to the largest count at most 1.5 times that from the smallest
to the middle, or at most 0.5 ms a queue more. The wall time
per queue and the part beyond the floor are shown beside it.
"""
import collections
import statistics
import sys

START_SLACK_MS, SWITCH_BASE_MS = 100.0, 150.0
LINEAR_FACTOR, LINEAR_SLACK_MS = 1.5, 0.5


def load(path):
    """{queues: {round: {name: value}}}"""
    runs = collections.defaultdict(lambda: collections.defaultdict(dict))
    for line in open(path):
        queues, rnd, name, value = line.split("\t")
        runs[int(queues)][int(rnd)][name] = float(value)
    return runs


def spread(values, digits=0):
    med, lo, hi = statistics.median(values), min(values), max(values)
    return f"{med:.{digits}f} ({lo:.{digits}f} to {hi:.{digits}f})"


def verdict(ok):
    return "met" if ok else "MISSED"


# What the application adds to its floors in one round: the floors run just
# before it in the same round, so a load that comes and goes falls on both.
def start_beyond(r):
    return r["app.start_ms"] - r["qt.start_ms"] - r["sched.ms"]


def switch_beyond(r):
    return r["app.switch_ms"] - r["sched.lpstat_ms"]


def main() -> None:
    runs = load(sys.argv[1])

    def column(n, name):
        return [r[name] if isinstance(name, str) else name(r) for r in runs[n].values()]

    def med(n, name):
        return statistics.median(column(n, name))

    print("| queues | bare Qt dialog start | scheduler floor (destinations + lpstat + PPD) | start | "
          f"start beyond both floors (goal <= {START_SLACK_MS:.0f}) | switch | "
          f"switch beyond the lpstat runs (goal <= {SWITCH_BASE_MS:.0f}) | apply | peak RSS idle / session (Qt dialog) |")
    print("|---|---|---|---|---|---|---|---|---|")
    for n in sorted(runs):
        start_ok = med(n, start_beyond) <= START_SLACK_MS
        switch_ok = med(n, switch_beyond) <= SWITCH_BASE_MS
        print(f"| {n} | {spread(column(n, 'qt.start_ms'))} ms | {spread(column(n, 'sched.ms'))} ms "
              f"({med(n, 'sched.dests_ms'):.0f} + {med(n, 'sched.lpstat_ms'):.0f} + {med(n, 'sched.ppd_ms'):.0f}) | "
              f"{spread(column(n, 'app.start_ms'))} ms | {spread(column(n, start_beyond))} ms: {verdict(start_ok)} | "
              f"{spread(column(n, 'app.switch_ms'))} ms | {spread(column(n, switch_beyond))} ms: {verdict(switch_ok)} | "
              f"{spread(column(n, 'app.apply_ms'))} ms | {med(n, 'app.start_rss_kb') / 1024:.1f} / "
              f"{med(n, 'app.rss_kb') / 1024:.1f} MB ({med(n, 'qt.rss_kb') / 1024:.1f} MB) |")
    # The processor time of the application itself: its own work, the part a
    # busy machine disturbs least (the commands it runs are not counted).
    print()
    print("| queues | own processor time at idle (Qt dialog) | in the switch | in the apply |")
    print("|---|---|---|---|")
    for n in sorted(runs):
        print(f"| {n} | {spread(column(n, 'app.start_cpu_ms'))} ms ({med(n, 'qt.start_cpu_ms'):.0f} ms) | "
              f"{spread(column(n, 'app.switch_cpu_ms'))} ms | {spread(column(n, 'app.apply_cpu_ms'))} ms |")
    counts = sorted(runs)
    if len(counts) >= 3:
        a, b, c = counts[0], counts[len(counts) // 2], counts[-1]

        def slopes(name, pick=med):
            return ((pick(b, name) - pick(a, name)) / (b - a), (pick(c, name) - pick(b, name)) / (c - b))

        def least(n, name):
            return min(column(n, name))

        print()
        for label, own, beyond in (("start", "app.start", start_beyond),
                                   ("switch", "app.switch", switch_beyond),
                                   ("apply", "app.apply", None)):
            low, high = slopes(own + "_ms")
            clow, chigh = slopes(own + "_cpu_ms", least)
            linear = chigh <= max(clow * LINEAR_FACTOR, clow + LINEAR_SLACK_MS)
            line = (f"- {label}: least own processor time {clow:.2f} ms a queue from {a} to {b}, {chigh:.2f} ms "
                    f"from {b} to {c}: linear {verdict(linear)} (median wall time {low:.2f} and {high:.2f}")
            if beyond:
                xlow, xhigh = slopes(beyond)
                line += f", beyond its floor {xlow:.2f} and {xhigh:.2f}"
            print(line + ")")

if __name__ == "__main__":
    main()
