#!/usr/bin/env bash
# Standard output that can't be written is a failure the program reports in
# its exit status, after converting every file all the same: a reader that
# has gone away (no SIGPIPE death), and a full disk (/dev/full).
#
#   lost-output.sh PROGRAM [RUNNER...]
set -u
. "$(dirname "$0")/common.sh"
program=$(absolute "$1")
take_runner 1 "$@"
make_work lost-output

# A folder with two measurement files and a line that gives a message,
# which is no failure of its own: the exit status is the lost output's.
prepare() {
  mkdir -p "$work/$1/in" "$work/$1/out"
  printf '%s\r\n' "$record" >"$work/$1/in/a.txt"
  printf '%s\r\n    100.00\r\n' "$record" >"$work/$1/in/b.txt"
}
all_converted() {  # FOLDER WHAT
  for f in a.txt b.txt; do
    [ "$(cat "$work/$1/out/$f" 2>/dev/null)" = "$label" ] || fail "$2: out/$f is not the label file"
  done
}

prepare full
(cd "$work/full" && printf '2.5\n' | "${runner[@]}" "$program" >/dev/full 2>/dev/null)
status=$?
[ $status = 1 ] || fail "standard output on a full disk: exit status $status, expected 1"
all_converted full "standard output on a full disk"

# The reader takes the first bytes of the banner and goes; the height comes
# only after that, so what the run says later has nobody to read it.
prepare gone
(cd "$work/gone" && (sleep 1; printf '2.5\n') | "${runner[@]}" "$program" 2>/dev/null | head -c 10 >/dev/null
  echo "${PIPESTATUS[1]}" >status)
status=$(cat "$work/gone/status")
[ "$status" = 1 ] || fail "standard output read by nobody: exit status $status, expected 1"
all_converted gone "standard output read by nobody"

end_script "full disk, reader gone"
