#!/usr/bin/env bash
# Runs the program on a terminal (a pseudo-terminal made by script(1)) and
# checks where its colours change: the contact line bright blue, light grey
# from the prompt on, and, natively, the terminal's own colour back at the
# end. Under wine the console's colours reach the terminal as escape
# sequences too (light grey, the console's default, as a reset), among
# cursor sequences of wine's own, which are taken out first. A message
# with a name in it shows the name as it is spelt, its control characters
# as '?'.
#
#   colours.sh PROGRAM [RUNNER]
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/common.sh"
terminal_test colours "$@"
mkdir -p "$work/in/Źródło.txt" "$work/in/"$'\e[2J'"x.txt"
esc=$'\033'
printf '2.5%s' "$enter" >"$work/typed"
if [ -n "$runner" ]; then
  grey="$esc[m" end=""
else
  grey="$esc[37m" end="$esc[0m"
fi
(cd "$work" && LANG=C.UTF-8 script -qec "$runner '$program' <typed" /dev/null) |
  console_text | tr -d '\r' >"$work/seen"

{
  sed -n 1,3p "$here/banner"
  printf '%s[94m%s\n\n' "$esc" "$(sed -n 4p "$here/banner")"
  printf '%s%sProblem z otwarciem pliku ?[2Jx.txt\n' "$grey" "$prompt"
  printf 'Problem z otwarciem pliku Źródło.txt\n%s' "$end"
} >"$work/expected"
if ! cmp -s "$work/expected" "$work/seen"; then
  fail "the terminal saw other colours:"
  diff "$work/expected" "$work/seen" | cat -A
fi
end_script colours
