#!/usr/bin/env bash
# The program's memory does not grow with its input: peak resident memory
# stays under a bound on a 50 MB file of one line, on a file of long lines
# and on a file of many records.
#
#   memory.sh PROGRAM MEASURE GENERATE
set -u
program=$1 measure=$2 generate=$3
bound_kib=16384
work=$(mktemp -d "${TMPDIR:-/tmp}/czolowki-memory.XXXXXX")
mkdir "$work/in" "$work/out"
printf '2.5\n' >"$work/typed"
head -c 50000000 /dev/zero | tr '\0' '7' >"$work/in/one-line.txt"
line=$(head -c 10000 /dev/zero | tr '\0' '8')
for _ in $(seq 2000); do printf '%s\r\n' "$line"; done >"$work/in/long-lines.txt"
"$generate" 300000 3 >"$work/in/records.txt"

failed=0
read -r seconds rss status < <(cd "$work" && "$measure" "$work/typed" "$program")
echo "peak resident memory ${rss} KiB over $(du -sh "$work/in" | cut -f1) of input (${seconds} s)"
[ "$status" = 0 ] || { echo "FAILED: exit status $status"; failed=1; }
[ "$rss" -lt "$bound_kib" ] || { echo "FAILED: more than $bound_kib KiB"; failed=1; }
[ "$(wc -l <"$work/out/records.txt")" = 300000 ] || { echo "FAILED: not every record converted"; failed=1; }
if [ $failed -ne 0 ]; then
  echo "the working folder is left in $work"
  exit 1
fi
rm -rf "$work"
