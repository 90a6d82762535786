#!/usr/bin/env bash
# Runs the program on a terminal (a pseudo-terminal made by script(1)) and
# checks where its colours change: the contact line bright blue, light grey
# from the prompt on, and the terminal's own colour back at the end.
#
#   colours.sh PROGRAM
set -u
program=$1
here=$(cd "$(dirname "$0")" && pwd)
if ! command -v script >/dev/null; then
  echo "skipped: script(1) is not installed"
  exit 77
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/czolowki-colours.XXXXXX")
printf '2.5\n' >"$work/typed"
(cd "$work" && script -qec "'$program' <typed" /dev/null) | sed 's/\r$//' >"$work/seen"

esc=$'\033'
{
  sed -n 1,3p "$here/banner"
  printf '%s[94m%s\n\n' "$esc" "$(sed -n 4p "$here/banner")"
  printf '%s[37mwysokosc tekstu= Blad wyszukiwania katalogu\n%s[0m' "$esc" "$esc"
} >"$work/expected"
if ! cmp -s "$work/expected" "$work/seen"; then
  echo "FAILED: the terminal saw other colours:"
  diff "$work/expected" "$work/seen" | cat -A
  echo "the working folder is left in $work"
  exit 1
fi
rm -rf "$work"
echo "passed: colours"
