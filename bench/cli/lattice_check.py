#!/usr/bin/python3
"""Solves the benchmark's braced square lattice of SIDE x SIDE joints with `kestrana-cli solve --json` and
with the scipy script beside this file (its own reader of the ".trs" file, the same stiffness and supports,
scipy's sparse LU), and prints the CLI's time and, for the displacements and the member forces, the largest
difference over the largest value.

usage: lattice_check.py BUILD_DIR SIDE        (Debian: apt-get install python3-scipy)
The lattice file is made by kestrana-bench-make-lattice and kept in BUILD_DIR/bench-cli/.
"""
import json
import os
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))


def run(command):
    start = time.perf_counter()
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL)
    return time.perf_counter() - start


def relative(ours, theirs, key):
    assert [e["name"] for e in ours] == [e["name"] for e in theirs]
    largest = max(abs(e[key]) for e in theirs)
    return max(abs(a[key] - b[key]) for a, b in zip(ours, theirs)) / largest


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    build, side = sys.argv[1], int(sys.argv[2])
    folder = os.path.join(build, "bench-cli")
    os.makedirs(folder, exist_ok=True)
    model = os.path.join(folder, "lattice-%d.trs" % side)
    ours = os.path.join(folder, "lattice-%d.json" % side)
    theirs = os.path.join(folder, "lattice-%d-scipy.json" % side)
    make = run([os.path.join(build, "bench", "kestrana-bench-make-lattice"), str(side), model])
    solve = run([os.path.join(build, "kestrana-cli"), "solve", model, "--json", ours])
    script = run([os.path.join(HERE, "scipy_solve.py"), model, theirs])
    with open(ours) as f:
        a = json.load(f)
    with open(theirs) as f:
        b = json.load(f)
    print("%d x %d lattice, %d joints, %d members, file %.1f MB made in %.2f s" %
          (side, side, len(a["joints"]), len(a["members"]), os.path.getsize(model) / 1e6, make))
    print("kestrana-cli solve --json %.2f s, scipy script %.2f s" % (solve, script))
    print("largest difference / largest value: dx %.2e, dy %.2e, member forces %.2e" %
          (relative(a["joints"], b["joints"], "dx"), relative(a["joints"], b["joints"], "dy"),
           relative(a["members"], b["members"], "force")))


if __name__ == "__main__":
    main()
