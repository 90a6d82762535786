#!/usr/bin/env bash
# The Windows program, under wine, given its working folder in double
# quotes with a backslash at its end, as PowerShell's completion, shortcuts
# and .bat files write it ("C:\Moje pomiary\"), from a .bat file run by cmd,
# which also redirects the height into it, or pipes it in as the
# too-many-arguments message says: the folder is found and converted.
# With the height after it ("C:\Moje pomiary\" 2.5) the folder and the
# height are two words, which that message answers.
#
#   quoted-folder.sh PROGRAM RUNNER
set -u
. "$(dirname "$0")/common.sh"
windows_test quoted "$@"
folder="$work/Moje pomiary"
mkdir -p "$folder/in" "$folder/out"
printf '%s\r\n' "$record" >"$folder/in/a.txt"
printf '2.5\r\n' >"$work/typed"
program_spelt=$(windows_path "$program") || exit 1
folder_spelt=$(windows_path "$folder") || exit 1
typed_spelt=$(windows_path "$work/typed") || exit 1
# Runs the command line $1 (the program's path, the folder's and the
# typed height's stand for @PROGRAM@, @FOLDER@ and @TYPED@) in a .bat file
# in $work/$2; sets `status`.
run_line() {
  local dir=$work/$2 line=$1
  mkdir -p "$dir"
  line=${line//@PROGRAM@/$program_spelt}
  line=${line//@FOLDER@/$folder_spelt}
  line=${line//@TYPED@/$typed_spelt}
  run_bat "$dir" "$line"
  status=$?
}
for line in '"@PROGRAM@" "@FOLDER@\" < "@TYPED@"' 'echo 2.5| "@PROGRAM@" "@FOLDER@\"'; do
  rm -f "$folder/out/a.txt"
  run_line "$line" run
  [ $status = 0 ] || fail "$line: exit status $status: $(said_after_banner "$work/run/stdout")"
  [ "$(cat "$folder/out/a.txt" 2>/dev/null)" = "$label" ] ||
    fail "$line: the folder was not converted: $(said_after_banner "$work/run/stdout")"
done

rm -f "$folder/out/a.txt"
run_line '"@PROGRAM@" "@FOLDER@\" 2.5' height
[ $status = 2 ] || fail "with the height after the folder: exit status $status"
[ "$(head -n 1 "$work/height/stdout" | tr -d '\r')" = "Podano 2 argumenty, a program przyjmuje jeden: folder roboczy." ] ||
  fail "with the height after the folder, the run said: $(head -n 3 "$work/height/stdout")"
[ ! -e "$folder/out/a.txt" ] || fail "with the height after the folder, a.txt was written"
end_script "a quoted folder ending in a backslash"
