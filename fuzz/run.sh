#!/usr/bin/env bash
# Fuzzes each target for SECONDS (default 60), starting from a copy of its
# corpus. A crash or a mismatch fails, and the input that caused it is left
# in build/fuzz/findings: add it to fuzz/regressions/TARGET to keep it.
#
#   fuzz/run.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
findings=$(pwd)/build/fuzz/findings
mkdir -p "$findings"
for target in batch grammar lines zamiana; do
  work=$(mktemp -d)
  cp fuzz/corpus/$target/* fuzz/regressions/$target/* "$work"/ 2>/dev/null || true
  echo "== fuzz_$target for ${seconds}s"
  if ! build/fuzz/fuzz/fuzz_$target -max_total_time="$seconds" -print_final_stats=1 \
      -artifact_prefix="$findings/$target-" "$work" 2>"$work.log"; then
    tail -n 40 "$work.log"
    echo "fuzz_$target failed; the input is in $findings"
    exit 1
  fi
  grep -E '^stat::number_of_executed_units|^Done' "$work.log" || true
  rm -rf "$work" "$work.log"
done
