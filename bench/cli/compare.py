#!/usr/bin/python3
"""Times whole processes in one run: `kestrana-cli solve MODEL --json OUT`, `kestrana-cli dump MODEL` and
the scipy script beside this file on the same Pratt bridge files, and prints a table with the ratio of the
script's time to the tool's. Each round runs every command once, in an order that turns from round to
round, so that a busy moment of the machine falls on all of them alike; the table shows medians.

usage: compare.py BUILD_DIR [--against OTHER_CLI] [PANELS ...]   (default panels: 1000 10000, that is
                                                                  2000 and 20000 joints)
--against adds the same two commands of another build of kestrana-cli (an older one, say) to each round.
The bridge files are made once by kestrana-bench-make-bridge and kept in BUILD_DIR/bench-cli/.
"""
import os
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROUNDS = 9


def timed(command):
    with open(command[-1], "w") if command[1] == "dump" else open(os.devnull, "w") as sink:
        start = time.perf_counter()
        subprocess.run(command[:-1] if command[1] == "dump" else command, check=True, stdout=sink)
        return time.perf_counter() - start


def medians(commands):
    times = {name: [] for name in commands}
    names = list(commands)
    for r in range(ROUNDS):
        for name in names[r % len(names):] + names[:r % len(names)]:
            times[name].append(timed(commands[name]))
    return {name: statistics.median(t) for name, t in times.items()}


def bridge_file(build, panels):
    folder = os.path.join(build, "bench-cli")
    os.makedirs(folder, exist_ok=True)
    path = os.path.join(folder, "bridge-%d.trs" % panels)
    if not os.path.exists(path):
        subprocess.run([os.path.join(build, "bench", "kestrana-bench-make-bridge"), str(panels), path], check=True)
    return path


def cli_commands(cli, model, out, label):
    # A dump's last word is where its standard output goes.
    return {"solve" + label: [cli, "solve", model, "--json", out], "dump" + label: [cli, "dump", model, out]}


def main():
    args = sys.argv[1:]
    if not args:
        sys.exit(__doc__)
    build = args.pop(0)
    other = None
    if args[:1] == ["--against"]:
        other = args[1]
        args = args[2:]
    panels = [int(p) for p in args] or [1000, 10000]
    cli = os.path.join(build, "kestrana-cli")
    out = os.path.join(build, "bench-cli", "out.json")
    header = "| joints | file MB | solve --json | dump | scipy script | script / solve --json |"
    if other:
        header += " other solve --json | other dump | other / this solve |"
    print(header)
    print("|---" * (header.count("|") - 1) + "|")
    for p in panels:
        model = bridge_file(build, p)
        commands = cli_commands(cli, model, out, "")
        commands["script"] = [os.path.join(HERE, "scipy_solve.py"), model, out]
        if other:
            commands.update(cli_commands(other, model, out, " other"))
        t = medians(commands)
        row = "| %d | %.1f | %.1f ms | %.1f ms | %.1f ms | %.1f |" % (
            2 * p, os.path.getsize(model) / 1e6, 1e3 * t["solve"], 1e3 * t["dump"], 1e3 * t["script"],
            t["script"] / t["solve"])
        if other:
            row += " %.1f ms | %.1f ms | %.1f |" % (1e3 * t["solve other"], 1e3 * t["dump other"],
                                                   t["solve other"] / t["solve"])
        print(row, flush=True)


if __name__ == "__main__":
    main()
