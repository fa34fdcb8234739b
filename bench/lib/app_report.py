#!/usr/bin/env python3
"""Prints the settings application's table from orv_app_bench's figures.

app_report.py FIGURES_TSV

Each figure is the median of the rounds with the range (min to max) beside it.
Goals: the start within the bare Qt dialog's start plus the scheduler floor
(the destinations and one PPD fetch per queue) plus 100 ms; the switch within
150 ms plus a switch's requests to the scheduler (the destinations twice, the
queue by name and its PPD); an apply within 100 ms plus one lpoptions run (the
floor's lpoptions part); a first selection within 150 ms plus a switch's
requests and one lpoptions run; the selection of a queue whose PPD the
window refuses (more options, page sizes, attribute lines or groups than any
printer has: the sets "+options", "+sizes", "+attributes", "+groups") within
150 ms plus its requests (the destinations, the queue by name and its PPD); a change on a
page after the switch (Letter paper chosen: the PPD marked and the
constraints checked, until idle) within 100 ms, also with a PPD at one of
the window's limits (the sets "+choices", "+constraints", "+translations",
whose queue is the one switched to; their start and switch are judged by
the goals above); all judged on
the median of what the
application adds to the floors measured in the same round; cost linear in
the number of queues (over the plain sets, those named by a number). The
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

START_SLACK_MS, SWITCH_BASE_MS, APPLY_BASE_MS, FIRST_BASE_MS, CHANGE_MS = 100.0, 150.0, 100.0, 150.0, 100.0
LINEAR_FACTOR, LINEAR_SLACK_MS = 1.5, 0.5


def load(path):
    """{set: {round: {name: value}}}, the sets in the order they were measured"""
    runs = collections.defaultdict(lambda: collections.defaultdict(dict))
    for line in open(path):
        queues, rnd, name, value = line.split("\t")
        runs[queues][int(rnd)][name] = float(value)
    return runs


def spread(values, digits=0):
    med, lo, hi = statistics.median(values), min(values), max(values)
    return f"{med:.{digits}f} ({lo:.{digits}f} to {hi:.{digits}f})"


def verdict(ok):
    return "met" if ok else "MISSED"


# What the application adds to its floors in one round: the floors run just
# before it in the same round, so a load that comes and goes falls on both.
def start_beyond(r):
    return r["app.start_ms"] - r["qt.start_ms"] - r["sched.dests_ms"] - r["sched.ppd_ms"]


def switch_beyond(r):
    return r["app.switch_ms"] - r["sched.switch_ms"]


def apply_beyond(r):
    return r["app.apply_ms"] - r["sched.lpoptions_ms"]


def first_beyond(r):
    return r["app.first_ms"] - r["sched.switch_ms"] - r["sched.lpoptions_ms"]


def refused_beyond(r):
    return r["app.refused_ms"] - r["sched.refused_ms"]


def main() -> None:
    runs = load(sys.argv[1])

    def column(n, name):
        return [r[name] if isinstance(name, str) else name(r) for r in runs[n].values()]

    def med(n, name):
        return statistics.median(column(n, name))

    sets = list(runs)
    print("| queues | bare Qt dialog start | scheduler floor at the start (destinations + PPDs) | start | "
          f"start beyond both floors (goal <= {START_SLACK_MS:.0f}) | switch (its requests) | "
          f"switch beyond its requests (goal <= {SWITCH_BASE_MS:.0f}) | peak RSS idle / session (Qt dialog) |")
    print("|---|---|---|---|---|---|---|---|")
    for n in sets:
        start_ok = med(n, start_beyond) <= START_SLACK_MS
        switch_ok = med(n, switch_beyond) <= SWITCH_BASE_MS
        print(f"| {n} | {spread(column(n, 'qt.start_ms'))} ms | "
              f"{med(n, 'sched.dests_ms'):.0f} + {med(n, 'sched.ppd_ms'):.0f} ms | "
              f"{spread(column(n, 'app.start_ms'))} ms | {spread(column(n, start_beyond))} ms: {verdict(start_ok)} | "
              f"{spread(column(n, 'app.switch_ms'))} ms ({med(n, 'sched.switch_ms'):.0f} ms) | "
              f"{spread(column(n, switch_beyond))} ms: {verdict(switch_ok)} | "
              f"{med(n, 'app.start_rss_kb') / 1024:.1f} / "
              f"{med(n, 'app.rss_kb') / 1024:.1f} MB ({med(n, 'qt.rss_kb') / 1024:.1f} MB) |")
    print()
    print(f"| queues | one lpoptions run (floor) | apply | apply beyond one lpoptions run (goal <= {APPLY_BASE_MS:.0f}) | "
          f"first selection | first selection beyond a switch's requests and one lpoptions run "
          f"(goal <= {FIRST_BASE_MS:.0f}) | profiles window |")
    print("|---|---|---|---|---|---|---|")
    for n in sets:
        apply_ok = med(n, apply_beyond) <= APPLY_BASE_MS
        first_ok = med(n, first_beyond) <= FIRST_BASE_MS
        print(f"| {n} | {spread(column(n, 'sched.lpoptions_ms'))} ms | {spread(column(n, 'app.apply_ms'))} ms | "
              f"{spread(column(n, apply_beyond))} ms: {verdict(apply_ok)} | {spread(column(n, 'app.first_ms'))} ms | "
              f"{spread(column(n, first_beyond))} ms: {verdict(first_ok)} | {spread(column(n, 'app.profiles_ms'))} ms |")
    changing = [n for n in sets if all("app.change_ms" in r for r in runs[n].values())]
    if changing:
        print()
        print(f"| queues | a change on a page after the switch (goal <= {CHANGE_MS:.0f}) | own processor time in it |")
        print("|---|---|---|")
        for n in changing:
            change_ok = med(n, "app.change_ms") <= CHANGE_MS
            print(f"| {n} | {spread(column(n, 'app.change_ms'))} ms: {verdict(change_ok)} | "
                  f"{spread(column(n, 'app.change_cpu_ms'))} ms |")
    # The processor time of the application itself: its own work, the part a
    # busy machine disturbs least (the commands it runs are not counted).
    print()
    print("| queues | own processor time at idle (Qt dialog) | in the switch | in the apply | in the first selection |")
    print("|---|---|---|---|---|")
    for n in sets:
        print(f"| {n} | {spread(column(n, 'app.start_cpu_ms'))} ms ({med(n, 'qt.start_cpu_ms'):.0f} ms) | "
              f"{spread(column(n, 'app.switch_cpu_ms'))} ms | {spread(column(n, 'app.apply_cpu_ms'))} ms | "
              f"{spread(column(n, 'app.first_cpu_ms'))} ms |")
    refusing = [n for n in sets if all("app.refused_ms" in r for r in runs[n].values())]
    if refusing:
        print()
        print(f"| queues | refused selection | its requests | beyond its requests (goal <= {SWITCH_BASE_MS:.0f}) | "
              "own processor time in it |")
        print("|---|---|---|---|---|")
        for n in refusing:
            refused_ok = med(n, refused_beyond) <= SWITCH_BASE_MS
            print(f"| {n} | {spread(column(n, 'app.refused_ms'))} ms | {med(n, 'sched.refused_ms'):.0f} ms | "
                  f"{spread(column(n, refused_beyond))} ms: {verdict(refused_ok)} | "
                  f"{spread(column(n, 'app.refused_cpu_ms'))} ms |")
    counts = sorted(int(n) for n in sets if n.isdigit())
    if len(counts) >= 3:
        a, b, c = counts[0], counts[len(counts) // 2], counts[-1]

        def slopes(name, pick=med):
            pa, pb, pc = (pick(str(n), name) for n in (a, b, c))
            return ((pb - pa) / (b - a), (pc - pb) / (c - b))

        def least(n, name):
            return min(column(n, name))

        print()
        for label, own, beyond in (("start", "app.start", start_beyond),
                                   ("switch", "app.switch", switch_beyond),
                                   ("apply", "app.apply", apply_beyond),
                                   ("first selection", "app.first", first_beyond)):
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
