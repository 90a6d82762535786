#!/usr/bin/env bash
# A page that can't be written whole, its bytes written beside the run: the
# run says so, with the reason, and ends with 1; the earlier page stays as
# it was, no temporary file is left, and every label file is written all
# the same. The page's file grows past the largest file the run may write
# (ulimit -f, the signal ignored: writes past it fail with EFBIG), while
# each label file stays under it.
#
#   page-not-written.sh PROGRAM GENERATOR [RUNNER...]
set -u
. "$(dirname "$0")/common.sh"
program=$(absolute "$1")
generator=$(absolute "$2")
take_runner 2 "$@"
make_work page-not-written

# 20 files of 1 500 records: label files of some 100 kB, a page of 2 MB.
mkdir -p "$work/in" "$work/out" "$work/free/out"
"$generator" 30000 5 | split -l 1500 -d --additional-suffix=.txt - "$work/in/f"
cp -r "$work/in" "$work/free/in"
(cd "$work/free" && printf '2.5\n' | "${runner[@]}" "$program" >/dev/null 2>&1)
echo 'the earlier page' >"$work/podglad.html"

(cd "$work" && trap '' XFSZ && ulimit -f 1024 &&
  printf '2.5\n' | "${runner[@]}" "$program" --podglad >said 2>&1)
status=$?
[ $status = 1 ] || fail "exit status $status, expected 1"
tr -d '\r' <"$work/said" >"$work/said.txt"
grep -q "^Problem z zapisem podgladu .*podglad.html$" "$work/said.txt" ||
  fail "the run did not say that the page was not written: $(tail -n 3 "$work/said.txt")"
grep -A1 "^Problem z zapisem podgladu" "$work/said.txt" | grep -q '^  powod: ' ||
  fail "the run did not say why the page was not written"
[ "$(cat "$work/podglad.html")" = 'the earlier page' ] || fail "the earlier page changed"
left=$(cd "$work" && ls -A | grep -v -x -e in -e out -e free -e said -e said.txt -e podglad.html)
[ -z "$left" ] || fail "left in the working folder: $left"
diff -r "$work/free/out" "$work/out" >/dev/null || fail "the label files are not those of a run without the page"
[ "$(ls "$work/out" | wc -l)" = 20 ] || fail "$(ls "$work/out" | wc -l) label files, not 20"

end_script "a page that can't be written whole"
