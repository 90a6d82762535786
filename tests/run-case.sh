#!/usr/bin/env bash
# Runs the program on one case folder in a fresh working folder and compares
# what it printed, its exit status and the bytes it left in out/.
#
#   run-case.sh PROGRAM CASE [RUNNER...]
#
# RUNNER (wine, say) is put in front of PROGRAM; when it is not installed the
# case is skipped (exit 77). A case folder holds:
#   in/              copied into the working folder, which also gets an empty out/
#   setup            optional; run by bash in the working folder before the
#                    program (exit 77: the case can't run here, skip it)
#   stdin            optional; what is typed (nothing at all when it is absent)
#   expected/stdout  what the program prints after the start-up banner
#                    (../banner); CR LF line ends count as LF. Absent: only the
#                    banner is compared, and `check` looks at the rest
#                    (the working folder keeps it in the file stdout)
#   expected/status  optional; the exit status, 0 when absent
#   expected/out/    optional; the exact contents of out/ afterwards (absent:
#                    out/ must be empty or missing, unless `check` looks at it)
#   check            optional; run by bash in the working folder afterwards, for
#                    what the files above can't say; fails the case unless 0
#   native-only      optional; why the case can't run under RUNNER (skipped there)
# Every file under in/ must be unchanged by the run.
set -u
program=$1
case "$program" in */*) program=$(cd "$(dirname "$program")" && pwd)/$(basename "$program") ;; esac
case_dir=$(cd "$2" && pwd)
shift 2
runner=("$@")
here=$(cd "$(dirname "$0")" && pwd)

if [ ${#runner[@]} -gt 0 ] && ! command -v "${runner[0]}" >/dev/null; then
  echo "skipped: ${runner[0]} is not installed"
  exit 77
fi

if [ ${#runner[@]} -gt 0 ] && [ -f "$case_dir/native-only" ]; then
  echo "skipped under ${runner[0]}: $(cat "$case_dir/native-only")"
  exit 77
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/czolowki-case.XXXXXX")
mkdir "$work/out"
[ -d "$case_dir/in" ] && cp -a "$case_dir/in" "$work/in"
if [ -f "$case_dir/setup" ]; then
  (cd "$work" && bash "$case_dir/setup")
  setup_status=$?
  if [ $setup_status -eq 77 ]; then
    chmod -R u+w "$work"
    rm -rf "$work"
    exit 77
  fi
  [ $setup_status -eq 0 ] || { echo "setup failed in $work"; exit 1; }
fi
[ -e "$work/in" ] && cp -a "$work/in" "$work/in-before"

stdin=/dev/null
[ -f "$case_dir/stdin" ] && stdin=$case_dir/stdin
(cd "$work" && "${runner[@]}" "$program" <"$stdin" >"$work/stdout" 2>"$work/stderr")
status=$?

failed=0
fail() { echo "FAILED: $*"; failed=1; }

expected_status=0
[ -f "$case_dir/expected/status" ] && expected_status=$(cat "$case_dir/expected/status")
[ "$status" = "$expected_status" ] || fail "exit status $status, expected $expected_status"

sed 's/\r$//' "$work/stdout" >"$work/stdout.lf"
if [ -f "$case_dir/expected/stdout" ]; then
  cat "$here/banner" "$case_dir/expected/stdout" >"$work/stdout.expected"
else
  cp "$here/banner" "$work/stdout.expected"
  head -c "$(wc -c <"$here/banner")" "$work/stdout.lf" >"$work/stdout.start"
  mv "$work/stdout.start" "$work/stdout.lf"
fi
if ! cmp -s "$work/stdout.expected" "$work/stdout.lf"; then
  fail "standard output differs:"
  diff "$work/stdout.expected" "$work/stdout.lf" | cat -A | head -n 40
fi

if [ -d "$case_dir/expected/out" ]; then
  diff -r --no-dereference "$case_dir/expected/out" "$work/out" >"$work/out.diff" 2>&1 ||
    { fail "out/ differs:"; head -n 40 "$work/out.diff" | cat -A; }
elif [ ! -f "$case_dir/check" ] && [ -d "$work/out" ] && [ -n "$(ls -A "$work/out")" ]; then
  fail "out/ should be empty but holds: $(ls -A "$work/out")"
fi

if [ -f "$case_dir/check" ]; then
  (cd "$work" && bash "$case_dir/check") || fail "check failed"
fi

if [ -e "$work/in-before" ]; then
  diff -r --no-dereference "$work/in-before" "$work/in" >/dev/null 2>&1 ||
    fail "the run changed in/"
fi

if [ $failed -ne 0 ]; then
  echo "the working folder is left in $work"
  exit 1
fi
chmod -R u+w "$work"
rm -rf "$work"
echo "passed: $(basename "$case_dir")"
