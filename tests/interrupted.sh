#!/usr/bin/env bash
# Runs that end before their time, and runs at the same time, never leave a
# label file that is not whole:
# - killed (SIGKILL) in the middle of a large file: the earlier label file
#   is still there, byte for byte, and no other .txt file has appeared;
# - asked to end (SIGTERM, natively; Ctrl-C's signal under wine), with a
#   preview page asked for: the same, and the temporary files of the label
#   file and of the page are gone too; and the run does not end with 0;
# - under wine, Ctrl-C typed on a terminal in the middle of a file: the
#   same;
# - four runs over one folder at once, with other text heights: each label
#   file is whole, and all of it from one of the runs, and no run says
#   anything;
# - natively, a run under nohup sent SIGHUP: it goes on to the end as if
#   nothing happened.
#
#   interrupted.sh PROGRAM GENERATE [RUNNER...]
set -u
. "$(dirname "$0")/common.sh"
program=$(absolute "$1") generate=$2
take_runner 2 "$@"
make_work interrupted

# A working folder with a large measurement file and an earlier label file.
prepare() {
  local dir=$work/$1
  mkdir -p "$dir/in" "$dir/out"
  cp "$work/big.txt" "$dir/in/big.txt"
  printf 'earlier label file\r\n' >"$dir/out/big.txt"
}
"$generate" 2000000 5 >"$work/big.txt"

# Starts the program in folder $1 with the text height $2 typed a moment
# later (so that the start-up of wine is over), behind the words that follow
# (nohup, say), with the program's arguments `options`; sets `pid`.
options=()
start() {
  local folder=$1 height=$2 typed=typed-$2
  shift 2
  mkfifo "$work/$folder/$typed"
  (sleep 0.2; printf '%s\n' "$height") >"$work/$folder/$typed" &
  (cd "$work/$folder" && exec "$@" "${runner[@]}" "$program" "${options[@]}" <"$typed" >"stdout-$height" 2>"stderr-$height") &
  pid=$!
}

# Waits until the temporary label file in folder $1 holds some bytes.
wait_for_draft() {
  for _ in $(seq 2000); do
    for f in "$work/$1"/out/*.tmp; do
      [ -s "$f" ] && return 0
    done
    sleep 0.01
  done
  return 1
}

earlier_is_whole() {  # FOLDER WHAT
  [ "$(cat "$work/$1/out/big.txt")" = $'earlier label file\r' ] ||
    fail "$2: the earlier label file was changed"
  [ "$(cd "$work/$1/out" && ls | grep -ci '\.txt$')" = 1 ] ||
    fail "$2: out/ holds another .txt file: $(ls "$work/$1/out")"
}

prepare killed
start killed 2.5
if wait_for_draft killed; then
  kill -KILL $pid
  wait $pid 2>/dev/null
  earlier_is_whole killed "killed"
else
  fail "killed: no temporary label file appeared"
  kill -KILL $pid 2>/dev/null
fi

signal=TERM
[ ${#runner[@]} -gt 0 ] && signal=INT
prepare asked
set -m  # so that a background run takes SIGINT
options=(--podglad)
start asked 2.5
options=()
set +m
if wait_for_draft asked; then
  kill -$signal $pid
  wait $pid 2>/dev/null
  status=$?
  [ $status != 0 ] || fail "SIG$signal: the run ended with 0"
  earlier_is_whole asked "SIG$signal"
  leftover=$(cd "$work/asked/out" && ls | grep -v '^big\.txt$')
  [ -z "$leftover" ] || fail "SIG$signal: left behind in out/: $leftover"
  page=$(cd "$work/asked" && ls | grep -E '\.tmp$|^podglad\.html$')
  [ -z "$page" ] || fail "SIG$signal: the page's file left behind: $page"
else
  fail "SIG$signal: no temporary label file appeared"
  kill -KILL $pid 2>/dev/null
fi

# Ctrl-C typed on the console (a terminal made by script, where ENTER is
# CR), under wine: the console's own Ctrl-C, not a signal sent to wine.
typed_ctrl_c="Ctrl-C on a terminal"
if [ ${#runner[@]} -gt 0 ]; then
  need script
  prepare typed
  mkfifo "$work/typed/keys"
  (sleep 0.2; printf '2.5\r'; wait_for_draft typed; printf '\003'; sleep 5) >"$work/typed/keys" &
  keys=$!
  (cd "$work/typed" && script -qec "${runner[*]} '$program'" /dev/null <keys >typescript 2>&1)
  status=$?
  kill $keys 2>/dev/null
  [ $status != 0 ] || fail "$typed_ctrl_c: the run ended with 0"
  earlier_is_whole typed "$typed_ctrl_c"
  leftover=$(cd "$work/typed/out" && ls | grep -v '^big\.txt$')
  [ -z "$leftover" ] || fail "$typed_ctrl_c: left behind in out/: $leftover"
else
  typed_ctrl_c=
fi

# Four runs at once over one working folder.
prepare four
cp "$work/big.txt" "$work/four/in/second.txt"
runs=()
for height in 1.25 2.5 5 7.5; do
  start four $height
  runs+=($pid)
done
for run in "${runs[@]}"; do
  wait $run || fail "four at once: a run ended with $?"
done
records=$(wc -l <"$work/big.txt")
for f in big.txt second.txt; do
  heights=$(awk -F'\t' '{ print $3 }' "$work/four/out/$f" | sort -u | tr -d '\r' | tr '\n' ' ')
  lines=$(grep -c $'\r$' "$work/four/out/$f")
  case "$heights" in
    "1.25 " | "2.50 " | "5.00 " | "7.50 ") ;;
    *) fail "four at once: $f holds the heights $heights" ;;
  esac
  [ "$lines" = "$records" ] || fail "four at once: $f has $lines whole lines of $records"
done
said=$(for f in "$work"/four/stdout-*; do said_after_banner "$f"; done)
[ -z "$said" ] || fail "four at once: the runs said: $said"
leftover=$(cd "$work/four/out" && ls | grep -vE '^(big|second)\.txt$')
[ -z "$leftover" ] || fail "four at once: left behind in out/: $leftover"

# Under nohup, SIGHUP is meant to be ignored: the run is not ended by it.
# (Under wine the signal reaches wine's own processes, not the program's.)
hangup="SIGHUP under nohup"
if [ ${#runner[@]} -eq 0 ]; then
  prepare hangup
  start hangup 2.5 nohup
  if wait_for_draft hangup; then
    kill -HUP $pid
    wait $pid
    status=$?
    [ $status = 0 ] || fail "$hangup: the run ended with $status"
    lines=$(grep -c $'\r$' "$work/hangup/out/big.txt")
    [ "$lines" = "$records" ] || fail "$hangup: $lines whole lines of $records"
  else
    fail "$hangup: no temporary label file appeared"
    kill -KILL $pid 2>/dev/null
  fi
else
  echo "skipped under ${runner[0]}: $hangup, which only a native program sees"
  hangup=
fi

end_script "killed, SIG$signal${typed_ctrl_c:+, $typed_ctrl_c}, four at once${hangup:+, $hangup}"
