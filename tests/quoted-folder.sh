#!/usr/bin/env bash
# The Windows program, under wine, given its working folder in double
# quotes with a backslash at its end, as PowerShell's completion, shortcuts
# and .bat files write it ("C:\Moje pomiary\"), from a .bat file run by cmd,
# which also redirects the height into it: the folder is found and
# converted.
#
#   quoted-folder.sh PROGRAM RUNNER
set -u
. "$(dirname "$0")/common.sh"
program=$(absolute "$1")
take_runner 1 "$@"
[ ${#runner[@]} -gt 0 ] || cannot_run "no runner for the Windows program"
make_work quoted
folder="$work/Moje pomiary"
mkdir -p "$folder/in" "$folder/out"
printf '%s\r\n' "$record" >"$folder/in/a.txt"
printf '2.5\r\n' >"$work/typed"
printf '@echo off\r\n"%s" "%s\\" < "%s"\r\n' "$(winepath -w "$program")" \
  "$(winepath -w "$folder")" "$(winepath -w "$work/typed")" >"$work/run.bat"
(cd "$work" && "${runner[@]}" cmd /c "$(winepath -w "$work/run.bat")" >stdout 2>stderr)
status=$?
[ $status = 0 ] || fail "exit status $status: $(said_after_banner "$work/stdout")"
[ "$(cat "$folder/out/a.txt" 2>/dev/null)" = "$label" ] ||
  fail "the folder was not converted: $(said_after_banner "$work/stdout")"
end_script "a quoted folder ending in a backslash"
