#!/usr/bin/env python3
"""Prints bench/run's table from its results directory.

report.py INPUT_DIR RESULTS_DIR RUNS SMOKE
"""
import csv
import json
import os
import platform
import statistics
import subprocess
import sys

W, RES, RUNS, SMOKE = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4] == "1"

# The row every other row of a group is compared with (rate ratio).
REFERENCE = {"pdf": "pdf.cat.pipe", "ps": "ps.pstops",
             "pcl.k1": "pcl.k1.pclx", "pcl.k2": "pcl.k2.pclx", "pcl.k8": "pcl.k8.pclx", "pcl.rgb8": "pcl.rgb8.pclx"}
# The goals: our row, the row it is measured against, the least ratio of rates.
GOALS = [
    ("raster, 1-bit black: pages/s against rastertopclx", "pcl.k1.ours", "pcl.k1.pclx", 1.2),
    ("raster, dithered 8-bit black: pages/s against rastertopclx", "pcl.k8.ours", "pcl.k8.pclx", 2.0),
    ("raster, dithered 8-bit black: pages/s against rastertohp", "pcl.k8.ours", "pcl.k8.hp", 1.0),
    ("raster, 8-bit RGB compressed: pages/s against rastertopclx", "pcl.rgb8.ours", "pcl.rgb8.pclx", 1.5),
    ("PostScript, plain path: MB/s against pstops", "ps.ours.plain", "ps.pstops", 12.0),
    ("PDF: MB/s against cat, both through a pipe", "pdf.ours.pipe", "pdf.cat.pipe", 1.0),
]
# Peak RSS counts as flat when the long job stays within this of the short one.
RSS_SLACK_FACTOR, RSS_SLACK_KB = 1.10, 1024


def read(name, default=None):
    try:
        with open(os.path.join(RES, name)) as f:
            return f.read().strip()
    except OSError:
        return default


def main() -> None:
    rows = list(csv.DictReader(open(os.path.join(RES, "rows.tsv")), delimiter="\t"))
    by_id = {r["id"]: r for r in rows}
    for r in rows:
        r["median"] = None
        runs = [json.load(open(os.path.join(RES, f"{r['id']}.run{n}.json")))["results"][0]
                for n in range(1, int(RUNS) + 1) if os.path.exists(os.path.join(RES, f"{r['id']}.run{n}.json"))]
        if r["status"] == "ok" and len(runs) < int(RUNS):
            r["status"] = f"failed (see {r['id']}.hyperfine)"
        if r["status"] == "ok":
            times = [t for run in runs for t in run["times"]]
            r["median"] = statistics.median(times)
            r["spread"] = (min(times), max(times))
            r["cpu"] = statistics.median(run["user"] + run["system"] for run in runs)
            size = os.path.getsize(os.path.join(W, r["input"]))
            r["rate"] = int(r["pages"]) / r["median"] if r["group"].startswith("pcl") else size / 1e6 / r["median"]
            r["unit"] = "pages/s" if r["group"].startswith("pcl") else "MB/s"
            r["out_per_page"] = int(read(r["id"] + ".bytes", "0")) / int(r["pages"])
        base = r["id"].removesuffix(".pipe")
        r["rss"] = [read(f"{base}.rss-{k}") for k in ("short", "long")]
        ir = [read(f"{r['id']}.ir{n}") for n in (1, 3)]
        r["ir_page"] = (int(ir[1]) - int(ir[0])) / 2 if all(x and x.isdigit() for x in ir) else None

    def rate(rid):
        r = by_id.get(rid)
        return r["rate"] if r and r["median"] else None

    cpu = next((l.split(":", 1)[1].strip() for l in open("/proc/cpuinfo") if l.startswith("model name")), "?")
    print(f"machine: {os.cpu_count()} CPUs ({cpu}), kernel {platform.release()}, load {read('load', '?')} "
          f"when the timing began; "
          f"{RUNS} timed rounds, median wall time, median user+system CPU time")
    versions = subprocess.run(
        "dpkg-query -W -f='${Package} ${Version}\\n' cups-filters cups-core-drivers cups-ppdc ghostscript hyperfine valgrind",
        shell=True, capture_output=True, text=True).stdout.strip().replace("\n", "; ")
    print(f"peers: {versions}")
    inputs = sorted({r["input"] for r in rows})
    print("inputs: " + ", ".join(f"{i} {os.path.getsize(os.path.join(W, i)) / 1e6:,.1f} MB" for i in inputs))

    head = f"{'filter':44s} {'input':9s} {'pages':>5s} {'median s':>9s} {'min-max s':>13s} {'cpu s':>7s} {'rate':>15s} {'x ref':>6s} {'out B/page':>11s} {'RSS MB short/long':>18s} {'Ir/page':>14s}"
    print("\n" + head + "\n" + "-" * len(head))
    group = None
    for r in rows:
        if r["group"] != group and group is not None:
            print()
        group = r["group"]
        if not r["median"]:
            print(f"{r['label']:44s} {r['input']:9s} {r['pages']:>5s}  {r['status']}")
            continue
        ref = rate(REFERENCE.get(group, ""))
        ratio = f"{r['rate'] / ref:5.2f}x" if ref else ""
        rss = r["rss"]
        rss_text = f"{int(rss[0]) / 1024:.1f} / {int(rss[1]) / 1024:.1f}" if all(rss) else ""
        ir = f"{r['ir_page']:,.0f}" if r["ir_page"] else ""
        spread = f"{r['spread'][0]:.3f}-{r['spread'][1]:.3f}"
        print(f"{r['label']:44s} {r['input']:9s} {r['pages']:>5s} {r['median']:9.3f} {spread:>13s} {r['cpu']:7.3f} "
              f"{r['rate']:8.1f} {r['unit']:>6s} {ratio:>6s} {r['out_per_page']:11,.0f} {rss_text:>18s} {ir:>14s}")
    print("min-max s: the fastest and the slowest round; x ref: rate against " + ", ".join(f"{g}: {REFERENCE[g]}" for g in REFERENCE)
          + ";\nout B/page: output bytes per page; Ir/page: callgrind instructions per page, start-up left out")

    print("\ngoals:" + (" (smoke run: start-up dominates these small inputs, so the verdicts mean nothing)"
                        if SMOKE else ""))
    for text, ours, peer, least in GOALS:
        a, b = rate(ours), rate(peer)
        if a is None or b is None:
            print(f"  {text:62s} {'':>7s} (at least {least:.1f}x)  not measured")
            continue
        verdict = "met" if a / b >= least else f"MISSED by {(1 - a / b / least) * 100:.0f}%"
        # The ratio's range over the rounds: ours at its slowest against the
        # peer at its fastest, and the other way round.
        lo, hi = (by_id[peer]["spread"][0] / by_id[ours]["spread"][1],
                  by_id[peer]["spread"][1] / by_id[ours]["spread"][0])
        print(f"  {text:62s} {a / b:6.2f}x (at least {least:.1f}x; {lo:.2f}x to {hi:.2f}x)  {verdict}")
    for r in rows:
        if r["id"].endswith(".pipe") or ".ours" not in r["id"] or not all(r["rss"]):
            continue
        short, long_ = (int(x) for x in r["rss"])
        flat = long_ <= short * RSS_SLACK_FACTOR + RSS_SLACK_KB
        print(f"  {'peak RSS flat in job length: ' + r['label']:62s} {short / 1024:5.1f} -> {long_ / 1024:.1f} MB  "
              + ("met" if flat else "MISSED"))

    check = read("check.txt")
    if check:
        print("\noutput check:\n" + "\n".join("  " + l for l in check.splitlines()))
    print(f"\nresults and commands: {RES}/rows.tsv; hyperfine JSON per row in {RES}")


if __name__ == "__main__":
    main()
