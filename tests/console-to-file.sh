#!/usr/bin/env bash
# The height typed at a terminal (a pseudo-terminal made by script(1), under
# wine the console on it) while what the program says goes to a file, as
# `czolowki > wynik.txt` does: the terminal still shows the question and
# the refusal of a mistyped height, and in the file every message starts a
# line of its own. Where the height comes from a pipe, nothing is asked on
# the terminal (nobody types there); where what the program says goes to
# the terminal itself, each question shows there once.
#
#   console-to-file.sh PROGRAM [RUNNER]
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/common.sh"
terminal_test console-to-file "$@"
mkdir "$work/in" "$work/out"
printf '%s\r\n' "$record" >"$work/in/a.txt"
mkfifo "$work/keys"
(sleep 1; printf '2,5%s' "$enter"; sleep 1; printf '2.5%s' "$enter"; sleep 3) >"$work/keys" &
(cd "$work" && LANG=C.UTF-8 script -qec "$runner '$program' >wynik.txt" /dev/null <keys >typescript 2>&1)
status=$?
[ $status = 0 ] || fail "exit status $status"

refusal='Bledna wysokosc tekstu: 2,5 (separator dziesietny to kropka, np. 2.5)'
console_text "$work/typescript" | tr -d '\r' >"$work/seen"
grep -qF "$refusal" "$work/seen" || fail "the terminal did not show the refusal: $(cat -A "$work/seen")"
[ "$(grep -c "^$prompt" "$work/seen")" = 2 ] ||
  fail "the terminal did not show the question twice: $(cat -A "$work/seen")"

banner=$(banner_file "$runner")
{ cat "$banner"; printf '%s\n%s\n%s\n' "$prompt" "$refusal" "$prompt"; } >"$work/expected"
tr -d '\r' <"$work/wynik.txt" | diff "$work/expected" - >"$work/wynik.diff" ||
  fail "the file holds other lines: $(cat -A "$work/wynik.diff")"
[ "$(cat "$work/out/a.txt" 2>/dev/null)" = "$label" ] ||
  fail "a.txt holds: $(cat "$work/out/a.txt" 2>/dev/null)"

# `echo 2.5 | czolowki > wynik.txt` at a terminal: the question is the
# file's alone.
(cd "$work" && LANG=C.UTF-8 script -qec "printf '2,5\\n2.5\\n' | $runner '$program' >piped.txt" /dev/null </dev/null >typescript-piped 2>&1)
console_text "$work/typescript-piped" | tr -d '\r' >"$work/seen-piped"
! grep -qF "$prompt" "$work/seen-piped" ||
  fail "with the height from a pipe, the terminal was asked: $(cat -A "$work/seen-piped")"
[ "$(tr -d '\r' <"$work/piped.txt" | grep -c "^$prompt")" = 2 ] ||
  fail "with the height from a pipe, the file holds: $(cat -A "$work/piped.txt")"

# Typed at the terminal, said to it: each question once. (Under wine the
# window is then the program's own, which waits for one more ENTER.)
mkfifo "$work/keys-again"
(sleep 1; printf '2,5%s' "$enter"; sleep 1; printf '2.5%s' "$enter"; sleep 2
  printf '%s' "$enter"; sleep 3) >"$work/keys-again" &
(cd "$work" && LANG=C.UTF-8 script -qec "$runner '$program'" /dev/null <keys-again >typescript-both 2>&1)
console_text "$work/typescript-both" | tr -d '\r' >"$work/seen-both"
[ "$(grep -o "$prompt" "$work/seen-both" | wc -l)" = 2 ] ||
  fail "said to the terminal, the questions shown: $(cat -A "$work/seen-both")"
end_script "typed at a terminal, said to a file; from a pipe; said to the terminal"
