#!/usr/bin/env bash
# Usage: tests/compare-outputs.sh OLD_CLI NEW_CLI
# Solves every example and test model with two builds of kestrana-cli (--export --json --save --csv, and
# report --pdf read back through pdftotext) and shows that the outputs are byte-identical. The export's first line carries the wall-clock time of the
# solution (CRLF line ends, like the whole export); it is checked to have the expected form and then left out of the comparison;
# the printed pages' time of solution is masked.
set -euo pipefail
[ $# -eq 2 ] || { sed -n 2p "$0" >&2; exit 64; }
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

run() { # cli outdir model
    local name out
    name=$(basename "$3" .trs)
    out=$2/$name
    set +e
    "$1" solve "$3" --export "$out.txt" --json "$out.json" --save "$out.trs" --csv "$out.csv" 2>"$out.err"
    echo $? >"$out.rc"
    "$1" report "$3" --pdf "$out.pdf" 2>"$out.pdf-err"
    echo $? >"$out.pdf-rc"
    set -e
    if [ -f "$out.pdf" ]; then
        # The pages carry the wall-clock time of the solution too.
        pdftotext -layout "$out.pdf" - |
            sed -E 's/Solution: \([0-9]{2}:[0-9]{2}:[0-9]{2}\) [A-Z][a-z]+day, [A-Z][a-z]+ [0-9]{1,2}, [0-9]{4}/Solution: (time)/' \
                >"$out.pdf-text"
        rm "$out.pdf"
    fi
    if [ -f "$out.txt" ]; then
        head -1 "$out.txt" | tr -d '\r' | grep -Eq '^Solution Time:  \([0-9]{2}:[0-9]{2}:[0-9]{2}\)  [A-Z][a-z]+day, [A-Z][a-z]+ [0-9]{1,2}, [0-9]{4}$' ||
            { echo "$name: unexpected first export line: $(head -1 "$out.txt")" >&2; exit 1; }
        tail -n +2 "$out.txt" >"$out.export-body" && rm "$out.txt"
    fi
}

mkdir "$work/old" "$work/new"
count=0
for model in "$root"/examples/*.trs "$root"/tests/data/*.trs; do
    run "$1" "$work/old" "$model"
    run "$2" "$work/new" "$model"
    count=$((count + 1))
done
if diff -r "$work/old" "$work/new"; then
    echo "identical: $count models, $(ls "$work/new" | wc -l) files each side (export, JSON, saved model, CSV tables, PDF text, stderr, exit codes)"
else
    echo "DIFFERENT" >&2
    exit 1
fi
