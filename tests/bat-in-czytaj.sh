#!/usr/bin/env bash
# The .bat file that CZYTAJ.txt shows, taken from the Windows package's
# CZYTAJ.txt as it prints it and saved as Notepad saves it (UTF-8, and ANSI:
# code page 1250), in working folders whose paths hold Polish letters, run
# by wine's cmd on a console of code page 852 (a pseudo-terminal made by
# script(1)) with the program where CZYTAJ.txt has it unpacked: it converts
# the folder it lies in and says so, and where the run fails (-1: no out; 1:
# a file not converted) it says that instead; either way it waits for a key.
#
#   bat-in-czytaj.sh PROGRAM CZYTAJ RUNNER
set -u
. "$(dirname "$0")/common.sh"
czytaj=$(absolute "$2")
windows_test bat-in-czytaj "$1" "${@:3}"
need script iconv

# The .bat: from "@echo off" to the blank line after it, without the
# indentation, with CRLF line ends as Notepad saves them.
bat=$(sed -n '/^    @echo off\r\?$/,/^\r\?$/p' "$czytaj" | sed 's/^    //; /^\r\?$/d' | tr -d '\r')
[ -n "$bat" ] || { fail "CZYTAJ.txt shows no .bat"; end_script "-"; }
# Where it has the program: C:\..., in the prefix's drive_c.
exe=$(grep -o '"C:\\[^"]*czolowki\.exe"' <<<"$bat" | head -n 1 | tr -d '"')
[ -n "$exe" ] || fail "the .bat names no program in C:\\"
unpacked=${WINEPREFIX:-$HOME/.wine}/drive_c/$(sed 's/^C:\\//; s/\\/\//g' <<<"$exe")
[ ! -e "$unpacked" ] || cannot_run "$unpacked is there already"
mkdir -p "$(dirname "$unpacked")"
cp "$program" "$unpacked"
trap 'rm -rf "$(dirname "$unpacked")"; rmdir -p "$(dirname "$(dirname "$unpacked")")" 2>/dev/null' EXIT

# Runs the .bat saved in ENCODING in the working folder $1 and checks that
# it ended with the line $2 and waited for a key.
run() {  # FOLDER ENCODING LINE
  local dir=$1 spelt session keys i shown
  printf '%s\n' "$bat" | sed 's/$/\r/' | iconv -f UTF-8 -t "$2" >"$dir/czolowki.bat" ||
    { fail "the .bat can't be saved as $2"; return; }
  spelt=$(windows_path "$dir/czolowki.bat") || exit 1
  rm -f "$dir.keys" "$dir.typescript"
  mkfifo "$dir.keys"
  # A key once the .bat waits for it, and again until the session ends.
  (until_shown "$dir.typescript" 'Press any key\|Nacisnij'
   for i in $(seq 60); do printf '\r'; sleep 0.5; done) >"$dir.keys" &
  keys=$!
  (exec script -qefc "${runner[*]} cmd /c chcp 852 '>nul' '&' '$spelt'" /dev/null \
    <"$dir.keys" >"$dir.typescript" 2>&1) &
  session=$!
  session_ended $session $keys || fail "$dir ($2): the .bat did not end"
  shown=$(console_text "$dir.typescript" | tr -d '\r')
  grep -qF "$3" <<<"$shown" || fail "$(basename "$dir") ($2): the .bat did not say \"$3\": $(tail -n 4 <<<"$shown")"
  grep -q 'Press any key\|Nacisnij' <<<"$shown" || fail "$(basename "$dir") ($2): the .bat did not wait for a key"
}

base="$work/Użytkownicy/Łukasz"
for encoding in UTF-8 CP1250; do
  ok="$base/Pomiary 2026 $encoding" no_out="$base/Bez out $encoding" one="$base/Jeden zły $encoding"
  mkdir -p "$ok/in" "$ok/out" "$no_out/in" "$one/in/folder.txt" "$one/out"
  for dir in "$ok" "$no_out" "$one"; do printf '%s\r\n' "$record" >"$dir/in/a.txt"; done
  run "$ok" "$encoding" "Gotowe: pliki czolowek sa w folderze out."
  [ "$(cat "$ok/out/a.txt" 2>/dev/null)" = "$label" ] || fail "Pomiary 2026 ($encoding): out/a.txt is not the label file"
  run "$no_out" "$encoding" "Nie wszystko sie udalo (kod -1)"
  run "$one" "$encoding" "Nie wszystko sie udalo (kod 1)"
  [ "$(cat "$one/out/a.txt" 2>/dev/null)" = "$label" ] || fail "Jeden zły ($encoding): out/a.txt is not the label file"
done

end_script "the .bat of CZYTAJ.txt, as UTF-8 and as ANSI, for 0, -1 and 1"
