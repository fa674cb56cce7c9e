#!/usr/bin/env python3
"""The fixer against cp on the same demo: alternating runs, medians, the
ratio, and the fixer's peak memory. Reports figures; never fails.

usage: fixer_vs_cp.py CLI DEMO [ROUNDS]"""
import os
import statistics
import subprocess
import sys
import time

FIXES = ["scoreboard", "condumps", "crosshair"]


def run(command, peak_file):
    """Wall time in seconds and peak resident memory in KiB of one run."""
    start = time.perf_counter()
    subprocess.run(["/usr/bin/time", "-f", "%M", "-o", peak_file] + command,
                   stdout=subprocess.DEVNULL, check=True)
    elapsed = time.perf_counter() - start
    with open(peak_file) as f:
        return elapsed, int(f.read().split()[-1])


def main(cli, demo, rounds):
    folder = os.path.dirname(demo)
    copy = os.path.join(folder, "copy.dem")
    peak_file = os.path.join(folder, "peak")
    fixed = demo[:-4] + "_TAV_Demo_Fix.dem"
    times = {name: [] for name in ["cp"] + FIXES}
    peaks = {name: 0 for name in FIXES}
    for _ in range(rounds):
        for fix in FIXES:
            # cp and the fixer take turns, so drift of the machine hits both.
            for path in (copy, fixed):
                if os.path.exists(path):
                    os.remove(path)
            seconds, _ = run(["cp", demo, copy], peak_file)
            times["cp"].append(seconds)
            seconds, peak = run([cli, "fix", "--" + fix, demo], peak_file)
            times[fix].append(seconds)
            peaks[fix] = max(peaks[fix], peak)
    for path in (copy, fixed):
        if os.path.exists(path):
            os.remove(path)
    size = os.path.getsize(demo) / (1 << 20)
    cp = statistics.median(times["cp"])
    print(f"demo of {size:.0f} MiB, {rounds} rounds, medians")
    print(f"cp                   {cp:6.3f} s")
    for fix in FIXES:
        median = statistics.median(times[fix])
        print(f"fix --{fix:<14} {median:6.3f} s  = {median / cp:4.2f} x cp   peak {peaks[fix]} KiB")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2], int(sys.argv[3]) if len(sys.argv) > 3 else 7)
