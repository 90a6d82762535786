#!/usr/bin/env bash
# Another program appends to a large measurement file throughout a run, as
# an instrument's download or a copy still going does: the run reads no
# more than the file held when it opened it, finds it changed at the end,
# keeps the earlier label file, says so and ends with 1. The other file of
# the folder is converted all the same.
#
#   appended-while-read.sh PROGRAM GENERATE [RUNNER...]
set -u
. "$(dirname "$0")/common.sh"
program=$(absolute "$1") generate=$2
take_runner 2 "$@"
make_work appended
mkdir -p "$work/in" "$work/out"
"$generate" 2000000 5 >"$work/in/big.txt"
printf '%s\r\n' "$record" >"$work/in/small.txt"
printf 'earlier label file\r\n' >"$work/out/big.txt"
printf '2.5\n' >"$work/typed"

# The appender, a record at a time, until the run is over.
(while [ ! -e "$work/done" ]; do printf '%s\r\n' "$record" >>"$work/in/big.txt"; done) &
appender=$!
sleep 0.2
(cd "$work" && "${runner[@]}" "$program" <typed >stdout 2>stderr)
status=$?
touch "$work/done"
wait $appender

[ $status = 1 ] || fail "the run ended with $status"
said=$(said_after_banner "$work/stdout")
expected=$'Problem z odczytem pliku big.txt\n  powod: plik zmienil sie podczas czytania'
[ "$said" = "$expected" ] || fail "the run said: $said"
[ "$(cat "$work/out/big.txt")" = $'earlier label file\r' ] ||
  fail "the earlier label file was replaced"
[ "$(cat "$work/out/small.txt" 2>/dev/null)" = "$label" ] ||
  fail "small.txt was not converted"
[ -z "$(cd "$work/out" && ls | grep -vE '^(big|small)\.txt$')" ] ||
  fail "left in out/: $(ls "$work/out")"
end_script "a file appended to while it is read${runner:+, under ${runner[0]}}"
