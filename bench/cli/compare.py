#!/usr/bin/python3
"""Times whole processes, best of three in one run: `kestrana-cli solve MODEL --json OUT`, `kestrana-cli dump
MODEL` and the scipy script beside this file on the same Pratt bridge files, and prints a table with the
ratio of the script's time to the tool's.

usage: compare.py BUILD_DIR [PANELS ...]     (default panels: 1000 10000, that is 2000 and 20000 joints)
The bridge files are made once by kestrana-bench-make-bridge and kept in BUILD_DIR/bench-cli/.
"""
import os
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
RUNS = 3


def best_of(command, stdout=subprocess.DEVNULL):
    best = float("inf")
    for _ in range(RUNS):
        start = time.perf_counter()
        subprocess.run(command, check=True, stdout=stdout)
        best = min(best, time.perf_counter() - start)
    return best


def bridge_file(build, panels):
    folder = os.path.join(build, "bench-cli")
    os.makedirs(folder, exist_ok=True)
    path = os.path.join(folder, "bridge-%d.trs" % panels)
    if not os.path.exists(path):
        subprocess.run([os.path.join(build, "bench", "kestrana-bench-make-bridge"), str(panels), path], check=True)
    return path


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    build = sys.argv[1]
    panels = [int(p) for p in sys.argv[2:]] or [1000, 10000]
    cli = os.path.join(build, "kestrana-cli")
    script = os.path.join(HERE, "scipy_solve.py")
    out = os.path.join(build, "bench-cli", "out.json")
    print("| joints | file MB | solve --json | dump | scipy script | script / solve --json |")
    print("|---|---|---|---|---|---|")
    for p in panels:
        model = bridge_file(build, p)
        solve = best_of([cli, "solve", model, "--json", out])
        with open(out, "w") as sink:
            dump = best_of([cli, "dump", model], stdout=sink)
        reference = best_of([script, model, out])
        print("| %d | %.1f | %.1f ms | %.1f ms | %.1f ms | %.1f |" % (
            2 * p, os.path.getsize(model) / 1e6, 1e3 * solve, 1e3 * dump, 1e3 * reference, reference / solve))


if __name__ == "__main__":
    main()
