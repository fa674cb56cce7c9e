#!/usr/bin/env python3
"""The fixer against plain copies of the same demo: dd, a loop of read()
and write() in user space as the fixer is, and cat and cp, which on
Linux copy inside the kernel (copy_file_range) without the bytes ever
reaching the program. Every run starts after a sync, the commands take
turns, medians are reported with the ratios, on a quiet machine and with a
busy loop pinned to another core. Reports figures; never fails.

usage: fixer_vs_cp.py CLI DEMO [ROUNDS [OTHER_CLI]]
OTHER_CLI, another build of the tool (an earlier one), takes its turns in
the same rotation and is reported beside it."""
import os
import statistics
import subprocess
import sys
import time

FIXES = ["scoreboard", "condumps", "crosshair"]


def run(command, peak_file):
    """Wall time in seconds and peak resident memory in KiB of one run."""
    subprocess.run(["sync"], check=True)
    start = time.perf_counter()
    subprocess.run(["/usr/bin/time", "-f", "%M", "-o", peak_file] + command,
                   stdout=subprocess.DEVNULL, check=True)
    elapsed = time.perf_counter() - start
    with open(peak_file) as f:
        return elapsed, int(f.read().split()[-1])


def measure(cli, demo, rounds, other):
    folder = os.path.dirname(demo)
    copy = os.path.join(folder, "copy.dem")
    peak_file = os.path.join(folder, "peak")
    fixed = demo[:-4] + "_TAV_Demo_Fix.dem"
    commands = {
        "dd": ["dd", f"if={demo}", f"of={copy}", "bs=256K", "status=none"],
        "cat": ["sh", "-c", f'cat "{demo}" > "{copy}"'],
        "cp": ["cp", demo, copy],
    }
    for fix in FIXES:
        commands[fix] = [cli, "fix", "--" + fix, demo]
        if other:
            commands[fix + ", other build"] = [other, "fix", "--" + fix, demo]
    times = {name: [] for name in commands}
    peaks = {name: 0 for name in commands}
    for _ in range(rounds):
        # The commands take turns, so drift of the machine hits all alike.
        for name, command in commands.items():
            for path in (copy, fixed):
                if os.path.exists(path):
                    os.remove(path)
            seconds, peak = run(command, peak_file)
            times[name].append(seconds)
            peaks[name] = max(peaks[name], peak)
    for path in (copy, fixed, peak_file):
        if os.path.exists(path):
            os.remove(path)
    return {name: statistics.median(values) for name, values in times.items()}, peaks


def report(title, medians, peaks):
    dd, cat, cp = medians["dd"], medians["cat"], medians["cp"]
    print(title)
    print(f"  dd bs=256K           {dd:6.3f} s")
    print(f"  cat > file           {cat:6.3f} s")
    print(f"  cp                   {cp:6.3f} s")
    for name in medians:
        if name in ("dd", "cat", "cp"):
            continue
        m = medians[name]
        print(f"  fix --{name:<25} {m:6.3f} s  = {m / dd:4.2f} x dd  {m / cat:4.2f} x cat  {m / cp:4.2f} x cp"
              f"   peak {peaks[name]} KiB")


def main(cli, demo, rounds, other):
    size = os.path.getsize(demo) / (1 << 20)
    print(f"demo of {size:.0f} MiB, {rounds} rounds each, sync before every run, medians")
    report("quiet machine", *measure(cli, demo, rounds, other))
    cores = os.cpu_count() or 1
    busy = subprocess.Popen(["taskset", "-c", str(cores - 1), "sh", "-c", "while :; do :; done"])
    try:
        report(f"busy loop pinned to core {cores - 1}", *measure(cli, demo, rounds, other))
    finally:
        busy.kill()
        busy.wait()


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2], int(sys.argv[3]) if len(sys.argv) > 3 else 7,
         sys.argv[4] if len(sys.argv) > 4 else None)
