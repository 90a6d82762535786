#!/usr/bin/env bash
# The program's memory does not grow with its input: peak resident memory
# stays under a bound on a 50 MB file of one line, on a file of long lines
# and on a file of many records.
#
#   memory.sh PROGRAM MEASURE GENERATE
set -u
. "$(dirname "$0")/common.sh"
program=$1 measure=$2 generate=$3
bound_kib=16384
make_work memory
mkdir "$work/in" "$work/out"
printf '2.5\n' >"$work/typed"
head -c 50000000 /dev/zero | tr '\0' '7' >"$work/in/one-line.txt"
line=$(head -c 10000 /dev/zero | tr '\0' '8')
for _ in $(seq 2000); do printf '%s\r\n' "$line"; done >"$work/in/long-lines.txt"
"$generate" 300000 3 >"$work/in/records.txt"

read -r seconds rss status < <(cd "$work" && "$measure" "$work/typed" "$program")
echo "peak resident memory ${rss} KiB over $(du -sh "$work/in" | cut -f1) of input (${seconds} s)"
[ "$status" = 0 ] || fail "exit status $status"
[ "$rss" -lt "$bound_kib" ] || fail "more than $bound_kib KiB"
[ "$(wc -l <"$work/out/records.txt")" = 300000 ] || fail "not every record converted"
end_script "memory under $bound_kib KiB"
