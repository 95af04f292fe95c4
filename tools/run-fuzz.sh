#!/usr/bin/env bash
# Runs the reader's fuzz target: tools/run-fuzz.sh SECONDS WORKERS BUILD_DIR
# Each worker fuzzes for SECONDS, starting from the seed corpus in tests/fuzz/corpus, which stays as it is;
# what the run learns goes to BUILD_DIR/fuzz-corpus. Fails when any worker finds a crash, a leak, a timeout or
# memory exhaustion; the inputs are then in BUILD_DIR/fuzz-findings.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-180}
workers=${2:-4}
build=$(realpath "${3:-build-fuzz}")
source=$(pwd)
target=$build/tests/fuzz/kestrana-fuzz-open
mkdir -p "$build/fuzz-corpus" "$build/fuzz-findings" "$build/fuzz-logs"
rm -f "$build"/fuzz-findings/* "$build"/fuzz-logs/*
cd "$build/fuzz-logs"
export LSAN_OPTIONS="suppressions=$source/tests/fuzz/lsan.supp"
status=0
# A loaded machine can stall a worker for half a minute on one input; a real hang still shows at two minutes.
"$target" -jobs="$workers" -workers="$workers" -max_total_time="$seconds" -timeout=120 -rss_limit_mb=2048 \
  -max_len=16384 -dict="$source/tests/fuzz/trs.dict" -artifact_prefix="$build/fuzz-findings/" \
  -print_final_stats=1 "$build/fuzz-corpus" "$source/tests/fuzz/corpus" >/dev/null 2>&1 || status=$?
runs=$(awk '/^stat::number_of_executed_units:/ { s += $2 } END { print s + 0 }' fuzz-*.log)
echo "fuzz: $workers workers, $seconds s each, $runs inputs run"
for log in fuzz-*.log; do
  echo "  $log: $(grep -E '^#[0-9]+' "$log" | tail -n 1)"
done
# Slow units are only reported; the rest are findings.
findings=$(find "$build/fuzz-findings" -type f ! -name 'slow-unit-*' | wc -l)
if [ "$findings" -ne 0 ] || [ "$status" -ne 0 ]; then
  echo "fuzz: $findings findings (exit $status), in $build/fuzz-findings; logs in $build/fuzz-logs" >&2
  grep -h -A30 -E '^==[0-9]+==ERROR|runtime error|ERROR: libFuzzer' fuzz-*.log | head -n 80 >&2 || true
  exit 1
fi
