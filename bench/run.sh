#!/usr/bin/env bash
# The throughput benchmark: converts generated measurement files of 100 000,
# 1 000 000 and 10 000 000 realistic records and prints records per second,
# input MB per second and peak resident memory, beside the same for `wc -l`
# on the same file; where valgrind is installed, also instructions per
# record on the 100 000-record file. Figures only: nothing here passes or
# fails.
#
#   bench/run.sh [BUILD_DIR]     (default build/native, built if needed)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/native}
if [ ! -x "$build/czolowki" ] || [ ! -x "$build/bench/czolowki_measure" ]; then
  cmake --preset native >/dev/null
  cmake --build --preset native -j "$(nproc 2>/dev/null || echo 2)" \
    --target czolowki czolowki_generate czolowki_measure >/dev/null
fi
program=$(cd "$build" && pwd)/czolowki
generate=$(cd "$build" && pwd)/bench/czolowki_generate
measure=$(cd "$build" && pwd)/bench/czolowki_measure

data=$(pwd)/build/bench-data
mkdir -p "$data"
printf '2.5\n' >"$data/typed"

for records in 100000 1000000 10000000; do
  file=$data/r$records.txt
  [ -f "$file" ] || "$generate" "$records" 1 >"$file"
done

# work FOLDER FILE: a working folder whose in/ holds FILE alone
work() {
  rm -rf "$1"
  mkdir -p "$1/in" "$1/out"
  [ -n "$2" ] && ln -s "$2" "$1/in/data.txt"
  return 0
}

echo "machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //')"
printf '%-12s %-9s %10s %12s %10s %10s\n' records what seconds records/s MB/s 'peak KiB'
for records in 100000 1000000 10000000; do
  file=$data/r$records.txt
  bytes=$(stat -c %s "$file")
  work "$data/work" "$file"
  read -r seconds rss status < <(cd "$data/work" && "$measure" "$data/typed" "$program")
  [ "$status" = 0 ] || { echo "czolowki failed with status $status"; exit 1; }
  awk -v r="$records" -v s="$seconds" -v b="$bytes" -v k="$rss" -v w=czolowki \
    'BEGIN { printf "%-12d %-9s %10.3f %12.0f %10.1f %10d\n", r, w, s, r / s, b / s / 1e6, k }'
  read -r seconds rss status < <("$measure" /dev/null wc -l "$file")
  awk -v r="$records" -v s="$seconds" -v b="$bytes" -v k="$rss" -v w="wc -l" \
    'BEGIN { printf "%-12d %-9s %10.3f %12.0f %10.1f %10d\n", r, w, s, r / s, b / s / 1e6, k }'
done

if command -v valgrind >/dev/null; then
  # callgrind: instructions, which do not drift with the machine's load
  instructions() {  # instructions DIR STDIN PROGRAM...
    local dir=$1 in=$2
    shift 2
    (cd "$dir" && valgrind --tool=callgrind --callgrind-out-file="$data/callgrind.out" \
      "$@" <"$in" >/dev/null 2>"$data/callgrind.log")
    awk '/^(summary|totals):/ { print $2; exit }' "$data/callgrind.out"
  }
  work "$data/work" ""
  : >"$data/work/in/data.txt"
  empty=$(instructions "$data/work" "$data/typed" "$program")
  work "$data/work" "$data/r100000.txt"
  full=$(instructions "$data/work" "$data/typed" "$program")
  wc_empty=$(instructions "$data" /dev/null wc -l /dev/null)
  wc_full=$(instructions "$data" /dev/null wc -l "$data/r100000.txt")
  awk -v e="$empty" -v f="$full" -v we="$wc_empty" -v wf="$wc_full" 'BEGIN {
    printf "instructions per record (100000 records): czolowki %.0f, wc -l %.1f\n",
      (f - e) / 100000, (wf - we) / 100000 }'
else
  echo "instructions per record: valgrind is not installed"
fi
rm -rf "$data/work"
