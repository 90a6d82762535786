#!/usr/bin/env bash
# The .bat idiom that README and CZYTAJ.txt give for seeing that a run
# failed, under wine's cmd, against a run of each exit status: -1 (a
# folder missing, which `if errorlevel 1` takes for success), 1 (no height
# given), 2 (an unknown option), and 0.
#
#   errorlevel.sh PROGRAM RUNNER
set -u
. "$(dirname "$0")/common.sh"
windows_test errorlevel "$@"
mkdir -p "$work/ok/in" "$work/ok/out" "$work/no-in/out"
printf '%s\r\n' "$record" >"$work/ok/in/a.txt"
program_spelt=$(windows_path "$program") || exit 1
work_spelt=$(windows_path "$work") || exit 1

# Runs the program by the line $2 in a .bat file with the idiom after it,
# and checks what the .bat file said of the run: $1.
check() {
  local expected=$1 line=$2 dir
  dir=$(mktemp -d "$work/bat.XXXXXX")
  line=${line//@PROGRAM@/$program_spelt}
  line=${line//@WORK@/$work_spelt}
  run_bat "$dir" "$line" 'if not "%errorlevel%"=="0" goto blad' 'echo sukces' \
    'goto :eof' ':blad' 'echo blad %errorlevel%'
  said=$(tr -d '\r' <"$dir/stdout" | tail -n 1)
  [ "$said" = "$expected" ] || fail "$line: the .bat file said \"$said\", not \"$expected\""
}
check "blad -1" 'echo 2.5| "@PROGRAM@" "@WORK@\no-in"'
check "blad 1" '"@PROGRAM@" "@WORK@\ok" < nul'
check "blad 2" '"@PROGRAM@" -x'
check "sukces" 'echo 2.5| "@PROGRAM@" "@WORK@\ok"'
end_script "the .bat idiom sees every failure"
