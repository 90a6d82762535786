#!/usr/bin/env bash
# A label file is replaced so that whoever looks finds, at every moment, the
# earlier label file or the whole new one, and nobody else reads the new one
# before it is whole:
# - a watcher of out/ sees no label file's name go away for a moment while
#   a run replaces 300 of them;
# - runs killed (SIGKILL) at random moments over those files leave every
#   out/NAME there, each the earlier file or the whole new one;
# - natively, run by root over label files of mode 0600, a watcher running
#   as user 65534 can't open a single temporary file as it is made or
#   written.
#
#   replacing.sh PROGRAM WATCH_OUT GENERATE [RUNNER...]
set -u
. "$(dirname "$0")/common.sh"
program=$(absolute "$1") watch_out=$2 generate=$3
take_runner 3 "$@"
make_work replacing
chmod 755 "$work"
kills=${CZOLOWKI_KILLS:-20}

# A working folder FOLDER with COUNT measurement files of RECORDS records
# each, and an earlier label file for each.
prepare() {  # FOLDER COUNT RECORDS
  local dir=$work/$1
  mkdir -p "$dir/in" "$dir/out"
  local names=($(seq -f 'f%g.txt' "$2"))
  "$generate" "$3" 3 | (cd "$dir/in" && tee "${names[@]}" >/dev/null)
  printf 'earlier label file\r\n' | (cd "$dir/out" && tee "${names[@]}" >/dev/null)
}

# Runs the program in FOLDER with the height 2.5 typed, behind the words
# that follow (a time limit, say); returns its exit status.
run() {
  local folder=$1
  shift
  (cd "$work/$folder" && exec "$@" "${runner[@]}" "$program" <<<2.5 >stdout 2>stderr)
}

# Starts the watcher of FOLDER/out, with its option OPTION (or ''), behind
# the words that follow (another user, say) and waits until it watches;
# sets `watcher`.
watch() {
  local folder=$1 option=$2
  shift 2
  "$@" "$watch_out" "$work/$folder/out" $option >"$work/$folder/watched" 2>&1 &
  watcher=$!
  for _ in $(seq 500); do
    grep -q '^watching$' "$work/$folder/watched" 2>/dev/null && return 0
    sleep 0.01
  done
  fail "the watcher of $folder/out did not start: $(cat "$work/$folder/watched")"
}
watched() {  # FOLDER: what the watcher saw, once it has ended
  kill -TERM "$watcher" 2>/dev/null
  wait "$watcher" 2>/dev/null
  grep -v '^watching$' "$work/$1/watched"
}

# The label file every measurement file of the kill test becomes.
prepare reference 1 40
run reference || fail "the reference run ended with $?"
new_sum=$(md5sum <"$work/reference/out/f1.txt")
earlier_sum=$(printf 'earlier label file\r\n' | md5sum)

prepare replaced 300 40
watch replaced ""
begun=$(date +%s%N)
run replaced || fail "a run over 300 files ended with $?"
took=$((($(date +%s%N) - begun) / 1000000))  # milliseconds
seen=$(watched replaced)
[ -z "$seen" ] || fail "while label files were replaced: $(head -n 5 <<<"$seen")"
wrong=$(cd "$work/replaced/out" && md5sum * | grep -vF "${new_sum%% *}")
[ -z "$wrong" ] || fail "not the new label file: $(head -n 3 <<<"$wrong")"

# Killed at moments spread over the time a whole run takes. The program
# itself is killed, by its parent, which has not yet collected it: a
# process number that a run left behind may already be another's.
prepare killed 300 40
watch killed ""
cut=0
for kill in $(seq "$kills"); do
  # (0 would be no time limit at all)
  moment=$(awk -v ms="$took" -v r="$RANDOM" 'BEGIN { printf "%.3f", (ms * r / 32767 + 1) / 1000 }')
  run killed timeout --foreground -s KILL "$moment"
  [ $? = 137 ] && cut=$((cut + 1))
  sums=$(cd "$work/killed/out" && md5sum f*.txt)
  [ "$(grep -c . <<<"$sums")" = 300 ] ||
    fail "kill $kill: out/ holds $(grep -c . <<<"$sums") of the 300 label files"
  wrong=$(grep -vF -e "${new_sum%% *}" -e "${earlier_sum%% *}" <<<"$sums")
  [ -z "$wrong" ] ||
    fail "kill $kill: neither the earlier nor the new label file: $(head -n 3 <<<"$wrong")"
  [ $failed = 0 ] || break
done
seen=$(watched killed)
[ -z "$seen" ] || fail "while runs were killed: $(head -n 5 <<<"$seen")"
[ $cut -gt 0 ] || fail "none of the $kills runs was killed before its end"

private="private until whole"
if [ ${#runner[@]} -eq 0 ]; then
  if [ "$(id -u)" = 0 ]; then
    need setpriv
    prepare private 20 20000
    chmod 600 "$work"/private/out/*
    watch private --open setpriv --reuid=65534 --regid=65534 --clear-groups
    run private || fail "$private: the run ended with $?"
    seen=$(watched private)
    [ -z "$seen" ] || fail "$private: user 65534 saw: $(head -n 5 <<<"$seen")"
    [ "$(stat -c %a "$work"/private/out/*.txt | sort -u)" = 600 ] ||
      fail "$private: the label files did not keep the mode 0600"
  else
    echo "skipped: $private, which needs root to run the watcher as another user"
    private=
  fi
else
  echo "skipped under ${runner[0]}: $private, as a Windows program's files carry no POSIX mode of their own"
  private=
fi

end_script "one step, $cut of $kills runs killed${private:+, $private}"
