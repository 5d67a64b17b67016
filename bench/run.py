#!/usr/bin/env python3
"""Runs the painter benchmarks pinned to 1, 2 and 4 cores and prints one table
of ratios against the read-2-write-1 baseline (and pixman), medians of the
repetitions. Usage: bench/run.py [--bin build/release/bench/bench_painter_bench]
[--size 2048] [--reps 5] [--cores 1,2,4] [--first-core 0] [--json out.json]
[--before OTHER_BIN] [--simd AVX2]
With --before, another build of the same benchmarks (e.g. of the previous
commit) runs right before this one at each core count, and its table is printed
first: before and after on the same machine in the same run."""
import argparse, json, os, statistics, subprocess, sys, tempfile

ROWS = [
    ("batch of 16 regions", "BM_Batch16", "x_r2w1", "<= 1.5x"),
    ("highlight", "BM_Highlight", "x_r2w1", "<= 1.5x"),
    ("composition, preview layers", "BM_ComposePreview", "x_r2w1", "<= 1.5x"),
    ("composition, play layers", "BM_ComposePlay", "x_r2w1", "<= 1.5x"),
    ("composition, play layers vs its own bytes (read 2 + the art under the marks, write 1)", "BM_ComposePlay", "x_own",
     "<= 1.5x"),
    ("composition, play layers but the tutorial (no art read)", "BM_ComposePlayNoTutorial", "x_r2w1", ""),
    ("composition vs pixman, same layers", "BM_ComposePreview", "x_pixman", "< 1x"),
    ("idle play frame", "BM_ComposePlayIdle", "ms", "~0 ms"),
    ("reveal of a ~74x72 px region, one step", "BM_RevealStepSmall", "ms", "< 0.1 ms"),
    ("reveal of the largest region, one step", "BM_RevealStepLargest", "x_r2w1", ""),
    ("coloring frame (reveal step + play composition)", "BM_ColoringFrame", "ms", "< 4.2 ms at 2 cores"),
]


def run(binary, cores, size, reps, first=0, simd=None):
    """Medians per (benchmark, counter); a benchmark whose program fails is
    left out (its cells print as "-") and named on stderr."""
    names = sorted({r[1] for r in ROWS})
    cpu = str(first) if cores == 1 else f"{first}-{first + cores - 1}"
    results = {}
    # One program run per benchmark, so one that fails costs only its own row.
    for bench in names:
        filt = "^" + bench + "/" + str(size) + "(/|$)"
        cmd = ["taskset", "-c", cpu, binary, f"--threads={cores}", f"--benchmark_filter={filt}",
               f"--benchmark_repetitions={reps}", "--benchmark_min_time=0.2"] + ([f"--simd={simd}"] if simd else [])
        # The program logs to stdout too; the figures go to a file of their own.
        with tempfile.NamedTemporaryFile(suffix=".json") as f:
            done = subprocess.run(cmd + ["--benchmark_out=" + f.name, "--benchmark_out_format=json"],
                                  capture_output=True, text=True)
            if done.returncode != 0:
                print(f"{binary} {bench} at {cores} cores failed: {done.stderr.strip()[-200:]}", file=sys.stderr)
                continue
            out = open(f.name).read()
        # A build from before a benchmark existed matches nothing and writes
        # no figures: its cells print as "-".
        if not out.strip():
            print(f"{binary} has no {bench}", file=sys.stderr)
            continue
        for b in json.loads(out)["benchmarks"]:
            if b.get("run_type") != "iteration":
                continue
            name = b["run_name"].split("/")[0]
            for key in ("ms", "x_r2w1", "x_pixman", "x_own", "r2w1_ms", "pixman_ms", "own_ms"):
                if key in b:
                    results.setdefault((name, key), []).append(b[key])
    return {k: statistics.median(v) for k, v in results.items()}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    p = argparse.ArgumentParser()
    p.add_argument("--bin", default=os.path.join(here, "..", "build", "release", "bench", "bench_painter_bench"))
    p.add_argument("--size", type=int, default=2048)
    p.add_argument("--reps", type=int, default=5)
    p.add_argument("--cores", default="1,2,4")
    p.add_argument("--json")
    p.add_argument("--before")
    p.add_argument("--first-core", type=int, default=0, help="pin to cores first .. first + N - 1")
    p.add_argument("--simd", help="the best instruction set the kernels may use (e.g. AVX2, SSE4)")
    a = p.parse_args()
    cores = [int(c) for c in a.cores.split(",")]
    before, table = {}, {}
    for c in cores:
        if a.before:
            before[c] = run(a.before, c, a.size, a.reps, a.first_core, a.simd)
        table[c] = run(a.bin, c, a.size, a.reps, a.first_core, a.simd)
    if a.before:
        print("Before (" + a.before + "):")
        print_table(before, cores, a)
        print("\nAfter (" + a.bin + "):")
    print_table(table, cores, a)
    if a.json:
        with open(a.json, "w") as f:
            json.dump({str(c): {f"{k[0]}.{k[1]}": v for k, v in t.items()} for c, t in table.items()}, f, indent=1)


def print_table(table, cores, a):
    def cell(c, name, key):
        v = table[c].get((name, key))
        if v is None:
            return "-"
        if key == "ms":
            return f"{v:.3f} ms"
        base = table[c].get((name, key[2:] + "_ms"))
        return f"{v:.2f}x ({table[c][(name, 'ms')]:.2f} / {base:.2f} ms)"

    print(f"{a.size}x{a.size} RGBA8, medians of {a.reps} repetitions; x = ours / baseline timed in the same iterations")
    print("| kernel | " + " | ".join(f"{c} thread{'s' if c > 1 else ''}" for c in cores) + " | goal |")
    print("| --- " * (len(cores) + 2) + "|")
    for label, name, key, goal in ROWS:
        print(f"| {label} | " + " | ".join(cell(c, name, key) for c in cores) + f" | {goal} |")


if __name__ == "__main__":
    sys.exit(main())
