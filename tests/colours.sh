#!/usr/bin/env bash
# Runs the program on a terminal (a pseudo-terminal made by script(1)) and
# checks where its colours change: the contact line bright blue, the
# terminal's own colours from the prompt on, and back at the end. Under
# wine the console's colours reach the terminal as escape sequences too
# (its own, the default, as a reset), among cursor sequences of wine's
# own, which are taken out first. A message with a name in it shows the
# name as it is spelt, its control characters as '?'.
#
#   colours.sh PROGRAM [RUNNER]
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/common.sh"
terminal_test colours "$@"
mkdir -p "$work/out" "$work/in/Źródło.txt" "$work/in/"$'\e[2J'"x.txt"
esc=$'\033'
printf '2.5%s' "$enter" >"$work/typed"
if [ -n "$runner" ]; then
  plain="$esc[m" end=""
else
  plain="$esc[39m" end="$esc[0m"
fi
(cd "$work" && LANG=C.UTF-8 script -qec "$runner '$program' <typed" /dev/null) |
  console_text | tr -d '\r' >"$work/seen"

# The height comes from a file, so the program ends the prompt's line; on a
# terminal the run ends with what it did.
banner=$(banner_file "$runner")
{
  sed -n 1,3p "$banner"
  printf '%s[94m%s\n\n' "$esc" "$(sed -n 4p "$banner")"
  printf '%s%s\n' "$plain" "$prompt"
  # (A name Windows would not take is refused as such.)
  printf 'Problem z otwarciem pliku ?[2Jx.txt\n  powod: %s\n' \
    "$([ -n "$runner" ] && echo "Windows nie przyjmuje takiej nazwy" || echo "to jest folder")"
  printf 'Problem z otwarciem pliku Źródło.txt\n  powod: to jest folder\n'
  printf 'Gotowe: 0 plikow czolowek w out, nie zamieniono 2 plikow\n%s' "$end"
} >"$work/expected"
if ! cmp -s "$work/expected" "$work/seen"; then
  fail "the terminal saw other colours:"
  diff "$work/expected" "$work/seen" | cat -A
fi

# On a terminal of Linux, the colours are given back (the reset) whenever
# the program ends once it has set one: where no height was given, and
# stopped by Ctrl-C while it asks for the height. (A Windows console's
# colours are the layer's tests' to check: under wine the console has its
# own colours again at the prompt, and shows no change.)
if [ -z "$runner" ]; then
  (cd "$work" && script -qec "'$program' </dev/null" /dev/null) | tr -d '\r' >"$work/seen-no-height"
  [ "$(tail -c 32 "$work/seen-no-height")" = "Nie podano wysokosci tekstu
$end" ] || fail "with no height given, the terminal's colours were not given back: $(tail -n 2 "$work/seen-no-height" | cat -A)"
  mkfifo "$work/keys"
  (sleep 1; printf '\003'; sleep 1) >"$work/keys" &
  (cd "$work" && script -qec "'$program'" /dev/null <keys) | tr -d '\r' >"$work/seen-ctrl-c"
  [ "$(tail -c 6 "$work/seen-ctrl-c")" = "^C$end" ] ||
    fail "stopped by Ctrl-C at the prompt, the terminal's colours were not given back: $(tail -n 1 "$work/seen-ctrl-c" | cat -A)"
fi

# Under wine, a console set to black on white (cmd's color F0) before the
# run: the contact line is bright blue on that white, everything else black
# on white, and so is what cmd writes after the run. The only colours the
# terminal is sent are then white's and black's, the blue, and at the end
# wine's reset (which a busy machine may close the terminal before).
checked=colours
if [ -n "$runner" ]; then
  program_spelt=$(windows_path "$program") || exit 1
  (cd "$work" && script -qec "$runner cmd /c 'color F0 & $program_spelt <typed & echo after'" \
    /dev/null) | console_text | tr -d '\r' >"$work/seen-f0"
  colours=$(grep -ao $'\e\[[0-9;]*m' "$work/seen-f0" | tr -d '\033' | tr '\n' ' ')
  [ "${colours%"[m "}" = "[30m [107m [94m [30m " ] ||
    fail "in a console set to black on white, the colours were: $colours"
  grep -q "^after" "$work/seen-f0" || fail "cmd wrote nothing after the run"
  checked="colours, on a console set to black on white"
fi
end_script "$checked"
