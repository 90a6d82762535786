#!/usr/bin/env bash
# The text height is read in bounded memory, whatever is typed: a line of
# 40 MB that is all one number (2.5 and then sevens; the memory it takes
# does not grow with it), whose labels show the height it gives, and a line
# of 40 MB of text after the number, which is refused (and then the input
# ends: exit status 1, no labels). Peak resident memory stays under the
# bound either way.
#
#   height-memory.sh PROGRAM MEASURE
set -u
. "$(dirname "$0")/common.sh"
program=$1 measure=$2
bound_kib=16384
make_work height
mkdir "$work/in" "$work/out"
printf '%s\r\n' "$record" >"$work/in/a.txt"
try() {  # TYPED_FILE HEIGHT_FIELD (empty: refused) WHAT
  rm -f "$work/out/a.txt"
  read -r seconds rss status < <(cd "$work" && "$measure" "$1" "$program")
  echo "$3: peak resident memory ${rss} KiB (${seconds} s)"
  local expected=0
  [ -n "$2" ] || expected=1
  [ "$status" = $expected ] || fail "$3: exit status $status"
  [ "$rss" -lt "$bound_kib" ] || fail "$3: more than $bound_kib KiB"
  [ "$(cut -f3 "$work/out/a.txt" 2>/dev/null)" = "$2" ] ||
    fail "$3: the labels show another height: $(cat "$work/out/a.txt")"
}
{ printf '2.5'; head -c 40000000 /dev/zero | tr '\0' '7'; } >"$work/typed"
try "$work/typed" 2.58 "a number of 40 MB"
try <({ printf '2.5 '; head -c 40000000 /dev/zero | tr '\0' 'x'; } 2>/dev/null) "" \
  "40 MB after the number"
end_script "the height's memory under $bound_kib KiB"
