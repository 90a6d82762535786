#!/usr/bin/env bash
# The window that stays: started with a console of its own (under wine on a
# pseudo-terminal made by script(1), started directly), the program ends
# with "nacisnij ENTER, aby zamknac okno" and waits for ENTER (CR there);
# started from a console (wine cmd /c), or natively on a terminal, it ends
# at once without that line. (On a pipe, every case shows it does not.)
#
#   window.sh PROGRAM [RUNNER]
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/common.sh"
terminal_test window "$@"
question='nacisnij ENTER, aby zamknac okno'

# What the terminal showed in TYPESCRIPT (nothing before it exists).
shown() { console_text "$1" 2>/dev/null; }

# Starts COMMAND in folder $1 on a terminal, with the text height typed
# once the prompt shows (and, where `ahead` is 1, ENTER again at once);
# sets `session`, the script process, and `keys`, the typing one, which
# types ENTER once more when the file `$1/press` appears.
ahead=0
start() {
  local dir=$work/$1
  shift
  mkdir -p "$dir/in" "$dir/out"
  printf '%s\r\n' "$record" >"$dir/in/a.txt"
  mkfifo "$dir/keys"
  (until_shown "$dir/typescript" "$prompt" -F
    printf '2.5%s' "$enter"
    [ $ahead = 1 ] && printf '%s' "$enter"
    # Under load wine's console on a terminal may hold a key back until the
    # next one comes: a space now and then, until the file is converted,
    # which the wait for ENTER takes as no ENTER.
    for i in $(seq 1200); do
      [ -s "$dir/out/a.txt" ] && break
      [ $((i % 40)) = 0 ] && printf ' '
      sleep 0.05
    done
    for _ in $(seq 1200); do [ -e "$dir/press" ] && break; sleep 0.05; done
    printf '%s' "$enter"; sleep 1) >"$dir/keys" &
  keys=$!
  (cd "$dir" && exec script -qfec "$*" /dev/null <keys >typescript 2>&1) &
  session=$!
}

# Has ENTER pressed in the session of folder $1 and waits, two minutes at
# most, for the session to end; sets `status` (a session that does not end
# is ended, and WHAT in what it says).
finish() {  # FOLDER WHAT
  touch "$work/$1/press"
  for _ in $(seq 1200); do
    kill -0 $session 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 $session 2>/dev/null; then
    fail "$2: the run did not end after ENTER"
    kill -KILL $session
  fi
  wait $session
  status=$?
  wait $keys 2>/dev/null
}

converted() { [ -s "$work/$1/out/a.txt" ]; }

# Whether the terminal of folder $1 showed the question.
asked() { shown "$work/$1/typescript" | grep -q "$question"; }

# Runs the program in a console of its own in a folder named after $1 and
# holds it to waiting for ENTER at the end, WHAT in what it says.
# On a busy machine wine's console on a terminal now and then echoes the
# typed line and yet keeps it from the program until the next ENTER: such a
# session is ended (its typing ends once it can't write) and run again in a
# new folder, twice at most. A program that never takes the line fails all
# three.
waits_for_enter() {  # FOLDER WHAT
  local folder try
  for try in 1 2 3; do
    folder=$1-$try
    start "$folder" "$runner" "'$program'"
    for _ in $(seq 1200); do
      converted "$folder" && asked "$folder" && break
      sleep 0.05
    done
    converted "$folder" || [ $try = 3 ] || ! kill -0 $session 2>/dev/null || {
      echo "$2: nothing converted in a minute, in try $try of 3 (wine's console keeps a line back now and then): again"
      kill -KILL $session
      wait $session 2>/dev/null
      continue
    }
    break
  done
  converted "$folder" || fail "$2: nothing converted"
  asked "$folder" || fail "$2: no question at the end"
  sleep 1
  kill -0 $session 2>/dev/null || fail "$2: the window closed without waiting for ENTER"
  finish "$folder" "$2"
  [ $status = 0 ] || fail "$2: exit status $status"
}

if [ -n "$runner" ]; then
  waits_for_enter own "a console of its own"
  # An ENTER typed ahead, before the run ends, does not close the window.
  ahead=1
  waits_for_enter ahead "an ENTER typed ahead"
  ahead=0

  program_spelt=$(windows_path "$program") || exit 1
  start cmd "$runner" cmd /c "'$program_spelt'"
  finish cmd "from a console"
  converted cmd || fail "from a console: nothing converted"
  ! asked cmd || fail "from a console: the question was asked"
  [ $status = 0 ] || fail "from a console: exit status $status"
  checked="a console of its own, an ENTER typed ahead, from a console"
else
  start terminal "'$program'"
  finish terminal "on a terminal"
  converted terminal || fail "on a terminal: nothing converted"
  ! asked terminal || fail "on a terminal: the question was asked"
  [ $status = 0 ] || fail "on a terminal: exit status $status"
  checked="on a terminal"
fi

end_script "$checked"
