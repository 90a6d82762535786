#!/usr/bin/env bash
# Another program keeps a label file open while the run replaces it (the
# Windows build, under wine): held for a moment, the file is replaced after
# a retry and nothing is said; held longer than the run waits, it is
# reported and kept, no temporary file is left, the run goes on and ends
# with exit status 1.
#
#   held-label-file.sh PROGRAM HOLDER RUNNER
set -u
. "$(dirname "$0")/common.sh"
program=$(absolute "$1") holder=$(absolute "$2")
take_runner 2 "$@"
make_work held

# In folder $1, with out/a.txt held until $2 ms after the run's temporary
# file appears: runs the program and sets `said` (what it printed after the
# prompt) and `status`.
run_held() {
  local dir=$work/$1
  mkdir -p "$dir/in" "$dir/out"
  printf '%s\r\n' "$record" >"$dir/in/a.txt"
  printf '%s\r\n' "$record" >"$dir/in/b.txt"
  printf 'earlier label file\r\n' >"$dir/out/a.txt"
  (cd "$dir" && exec "${runner[@]}" "$holder" 'out\a.txt' out "$2") >/dev/null 2>&1 &
  local holding=$!
  for _ in $(seq 300); do [ -e "$dir/out/a.txt.held" ] && break; sleep 0.05; done
  rm -f "$dir/out/a.txt.held"
  (cd "$dir" && printf '2.5\n' | "${runner[@]}" "$program" >stdout 2>stderr)
  status=$?
  wait $holding || fail "$1: the holder did not see the run (status $?)"
  said=$(said_after_banner "$dir/stdout")
}

run_held moment 300
[ $status = 0 ] || fail "held for a moment: exit status $status"
[ -z "$said" ] || fail "held for a moment: the run said: $said"
[ "$(cat "$work/moment/out/a.txt")" = "$label" ] || fail "held for a moment: a.txt was not replaced"

run_held long 5000
[ $status = 1 ] || fail "held long: exit status $status, not 1 for a file not converted"
[ "$said" = "Problem z zapisem pliku a.txt
  powod: plik jest otwarty w innym programie" ] || fail "held long: the run said: $said"
[ "$(cat "$work/long/out/a.txt")" = $'earlier label file\r' ] || fail "held long: a.txt was changed"
[ "$(cat "$work/long/out/b.txt")" = "$label" ] || fail "held long: b.txt was not converted"
leftover=$(cd "$work/long/out" && ls | grep -vE '^[ab]\.txt$')
[ -z "$leftover" ] || fail "held long: left behind in out/: $leftover"

end_script "held for a moment, held long"
