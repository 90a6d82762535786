#!/usr/bin/env bash
# The page opened where the program's window is its own (under wine on a
# pseudo-terminal made by script(1), started directly), from a working
# folder whose path is longer than 260 characters and holds Polish letters:
# by its file: URL, which the prefix's browser (a recorder, through
# winebrowser) is given; and where no program opens .html files, the run
# says so, with the page's path to open by hand.
#
#   page-opened.sh PROGRAM RUNNER
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/common.sh"
windows_test page-opened "$@"
need script python3

# The prefix's association for .html, and the browser winebrowser starts,
# set for this test and taken away after it.
reg() { "${runner[@]}" reg "$@" >/dev/null 2>&1; }
associate() {
  reg add 'HKCR\.html' /ve /d czolowki.test.htmlfile /f &&
    reg add 'HKCR\czolowki.test.htmlfile\shell\open\command' /ve \
      /d '"C:\windows\system32\winebrowser.exe" "%1"' /f &&
    reg add 'HKCU\Software\Wine\WineBrowser' /v Browsers /d "$work/recorder" /f
}
dissociate() {
  reg delete 'HKCR\.html' /f
  reg delete 'HKCR\czolowki.test.htmlfile' /f
  reg delete 'HKCU\Software\Wine\WineBrowser' /v Browsers /f
}
trap dissociate EXIT
printf '#!/bin/sh\nprintf "%%s\\n" "$@" >>"%s/recorded"\n' "$work" >"$work/recorder"
chmod +x "$work/recorder"

# Working folders: one with Polish letters, and one whose path, as Windows
# spells it, is a little under 260 characters (wine enters none longer),
# so that its page's is beyond them.
polish="$work/Pomiary Łódź"
long=$work/long
while :; do
  long_spelt=$(windows_path "$long") || exit 1
  room=$((255 - ${#long_spelt}))
  [ $room -gt 1 ] || break
  [ $room -gt 61 ] && room=61
  long=$long/d$(printf 'x%.0s' $(seq $((room - 2))))
done
for dir in "$polish" "$long"; do
  mkdir -p "$dir/in" "$dir/out"
  printf '%s\r\n' "$record" >"$dir/in/a.txt"
done
page_spelt="$long_spelt\\podglad.html"
[ ${#page_spelt} -gt 260 ] || fail "the page's path is only ${#page_spelt} characters long"

# Runs the program with --podglad on a terminal of its own, the working
# folder $2 given (wine starts no program in a folder that long), the
# height typed once asked, ENTER once it asks for it; leaves what the
# terminal showed in $work/shown.
run() {
  local session keys i
  rm -f "$work/keys" "$work/typescript"
  mkfifo "$work/keys"
  (until_shown "$work/typescript" "$prompt" -F
   printf '2.5\r'
   until_shown "$work/typescript" 'nacisnij ENTER'
   for i in $(seq 60); do printf '\r'; sleep 0.5; done) >"$work/keys" &
  keys=$!
  (cd "$work" && exec script -qefc "${runner[*]} '$program' --podglad '$2'" /dev/null \
    <"$work/keys" >"$work/typescript" 2>&1) &
  session=$!
  session_ended $session $keys || fail "$1: the run did not end"
  console_text "$work/typescript" | tr -d '\r' >"$work/shown"
}

# What the browser was given, as a path: its file: URL with its escapes
# read, or where winebrowser could not find the page's Unix path (beyond
# MAX_PATH), the Windows path it was given.
given() {
  for _ in $(seq 100); do [ -s "$work/recorded" ] && break; sleep 0.1; done
  python3 -c '
import sys, urllib.parse
url = sys.argv[1]
path = urllib.parse.unquote(url[len("file://"):]) if url.startswith("file://") else url
if path.startswith("Z:"):
    path = path[2:].replace("\\", "/")
print(path)' "$(head -n 1 "$work/recorded" 2>/dev/null)"
}

associate || cannot_run "the prefix's registry can't be set"
for dir in "$polish" "$long"; do
  rm -f "$work/recorded"
  run "opened" "$(windows_path "$dir")"
  [ -f "$dir/podglad.html" ] || fail "opened: no page written in $dir"
  opened=$(given)
  [ "$opened" = "$dir/podglad.html" ] ||
    fail "opened: the browser was given \"$opened\", not $dir/podglad.html"
  ! grep -q 'Nie udalo sie otworzyc podgladu' "$work/shown" ||
    fail "opened: the run said it could not open $dir/podglad.html"
done

dissociate
rm -f "$work/recorded" "$long/podglad.html"
run "not opened" "$long_spelt"
[ -f "$long/podglad.html" ] || fail "not opened: no page written"
# (The terminal wraps the line at its 80 columns.)
said="Nie udalo sie otworzyc podgladu; otworz w przegladarce plik $page_spelt"
tr -d '\n' <"$work/shown" | sed 's/\x1b\[K//g' | grep -qF "$said" ||
  fail "not opened: the run did not say so: $(grep -v '^$' "$work/shown" | tail -n 3)"
[ ! -s "$work/recorded" ] || fail "not opened: a browser was given $(cat "$work/recorded")"

end_script "the page opened by its file: URL, its path ${#page_spelt} characters long, and a failure said"
