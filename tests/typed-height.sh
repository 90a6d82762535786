#!/usr/bin/env bash
# The text height typed on a terminal (a pseudo-terminal made by script(1))
# after a byte-order mark is still read. (Ctrl-Z typed there is no test: a
# terminal suspends the program instead, and wine's console on a terminal
# ends the line there without handing the program either the Ctrl-Z or the
# end of the input; on a pipe and from a file, the end-of-text cases show
# it.)
#
#   typed-height.sh PROGRAM [RUNNER]
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/common.sh"
terminal_test typed "$@"

# Types $2 (then ENTER) in folder $1 once the program is up; sets `status`.
type_in() {
  local dir=$work/$1
  mkdir -p "$dir/in" "$dir/out"
  printf '%s\r\n' "$record" >"$dir/in/a.txt"
  mkfifo "$dir/keys"
  (sleep 1; printf '%s%s' "$2" "$enter"; sleep 3) >"$dir/keys" &
  (cd "$dir" && LANG=C.UTF-8 script -qec "$runner '$program'" /dev/null <keys >typescript 2>&1)
  status=$?
}

type_in mark $'\xef\xbb\xbf2.5'
[ $status = 0 ] || fail "after a byte-order mark: exit status $status"
[ "$(cut -f3 "$work/mark/out/a.txt" 2>/dev/null)" = "2.50" ] ||
  fail "after a byte-order mark: the label file holds: $(cat "$work/mark/out/a.txt" 2>/dev/null)"

end_script "typed after a byte-order mark"
