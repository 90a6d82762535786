#!/usr/bin/env bash
# Runs the program on one case folder in a fresh working folder and compares
# what it printed, its exit status and the bytes it left in out/.
#
#   run-case.sh [--update] PROGRAM CASE [RUNNER...]
#
# With --update the case's expected files (stdout or all-stdout, status, and
# out/ where the case has it or out/ holds anything and no check looks at
# it) are written anew from what the program did, for a change that means
# to change them; read the diff before committing it.
#
# RUNNER (wine for the Windows program, or qemu-x86_64 -cpu MODEL for this
# machine's program on an older processor) is put in front of PROGRAM; when
# it is not installed the case is skipped (exit 77), or fails when CI=true. A case folder holds:
#   in/              copied into the working folder, which also gets an empty out/
#   setup            optional; run by bash in the working folder before the
#                    program (exit 77: the case can't run here, skip it; with
#                    CI=true that fails the case)
#   stdin            optional; what is typed (nothing at all when it is absent)
#   arguments        optional; the program's arguments, one a line; @WORK@
#                    stands for the working folder's full path as the program
#                    spells it (under wine, Z:\...)
#   start-in         optional; the folder, in the working folder, that the
#                    program is started in (made by setup)
#   expected/stdout  what the program prints after the start-up banner
#                    (../banner); CR LF line
#                    ends count as LF. Absent: only the
#                    banner is compared, and `check` looks at the rest
#                    (the working folder keeps it in the file stdout)
#   expected/stdout-windows  optional; in place of expected/stdout under
#                    wine, where Windows gives another reason than Linux
#   expected/all-stdout  optional, in place of expected/stdout: the whole of
#                    standard output, where no banner comes first
#                    (in either, @VERSION@ stands for the version,
#                    CZOLOWKI_VERSION, or where that is not set, the one
#                    CMakeLists.txt gives)
#   expected/status  optional; the exit status, 0 when absent
#   expected/out/    optional; the exact contents of out/ afterwards (absent:
#                    out/ must be empty or missing, unless `check` looks at it)
#   check            optional; run by bash in the working folder afterwards, for
#                    what the files above can't say; fails the case unless 0
#                    (setup and check find the case folder in CZOLOWKI_CASE)
#   teardown         optional; run by bash in the working folder at the very
#                    end, to undo what setup did outside the folder (a mount)
#   native-only      optional; why the case can't run under RUNNER (skipped there)
#   windows-only     optional; why the case runs only under RUNNER
#   time-limit       optional; the seconds the case may take, where that is
#                    more than the usual 20 (read by CMake)
#   listing-breaks-off  optional; the program runs under strace, which makes
#                    the fourth read of a folder's entries (getdents64) fail
#                    with EIO, as a failing disk or network share does: in/
#                    is listed once before the height is asked (its entries,
#                    then its end), and the run's listing breaks off after
#                    the entries of its first read
#   unprivileged     optional; the case is about permissions, which root does
#                    not have to ask for: run as root, the working folder goes
#                    to user 65534 and the program runs as that user (under
#                    wine with the prefix CZOLOWKI_UNPRIVILEGED_WINEPREFIX)
#   groups           optional, with unprivileged; the user's supplementary
#                    groups, by number
#   umask            optional; the umask the program runs with
#   wrapper          optional; a command put in front of the program (unshare
#                    for a process of its own, say); the case can't run here
#                    where `wrapper true` fails
# Every file under in/ must be unchanged by the run.
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/common.sh"
words=("$@")
update=0
[ "${1:-}" = --update ] && { update=1; shift; }
[ -n "${CZOLOWKI_VERSION:-}" ] ||
  CZOLOWKI_VERSION=$(sed -n 's/^project(czolowki VERSION \([0-9.]*\).*/\1/p' "$here/../CMakeLists.txt")
program=$(absolute "$1")
case_dir=$(cd "$2" && pwd)
export CZOLOWKI_CASE=$case_dir
take_runner 2 "$@"
banner=$(banner_file "${runner[@]}")

# Under wine the Windows program runs; under qemu-x86_64 (an older
# processor, emulated) this machine's own.
windows=0
[ ${#runner[@]} -gt 0 ] && [[ "$(basename "${runner[0]}")" != qemu-* ]] && windows=1
if [ $windows = 1 ] && [ -f "$case_dir/native-only" ]; then
  echo "skipped under ${runner[0]}: $(cat "$case_dir/native-only")"
  exit 77
fi
if [ $windows = 0 ] && [ -f "$case_dir/windows-only" ]; then
  echo "skipped natively: $(cat "$case_dir/windows-only")"
  exit 77
fi

as_user=()
if [ -f "$case_dir/unprivileged" ] && [ "$(id -u)" = 0 ]; then
  need setpriv
  group_words=(--clear-groups)
  [ -f "$case_dir/groups" ] && group_words=("--groups=$(tr -s ' \n' ',' <"$case_dir/groups" | sed 's/,$//')")
  as_user=(setpriv --reuid=65534 --regid=65534 "${group_words[@]}" env "HOME=${TMPDIR:-/tmp}")
  if [ $windows = 1 ]; then
    [ -n "${CZOLOWKI_UNPRIVILEGED_WINEPREFIX:-}" ] ||
      cannot_run "no wine prefix for user 65534 (CZOLOWKI_UNPRIVILEGED_WINEPREFIX)"
    as_user+=(env "WINEPREFIX=$CZOLOWKI_UNPRIVILEGED_WINEPREFIX")
  fi
fi

breaking=()
if [ -f "$case_dir/listing-breaks-off" ]; then
  [ ${#runner[@]} -eq 0 ] || { echo "skipped under ${runner[0]}: strace would break off its own listings"; exit 77; }
  need strace
  strace -qq -o /dev/null true 2>/dev/null || cannot_run "strace can't trace a program here"
  # The leak checker does not work under a tracer.
  breaking=(env "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
    strace -qq -o /dev/null -e trace=getdents64 -e inject=getdents64:error=EIO:when=4)
fi

wrapper=()
if [ -f "$case_dir/wrapper" ]; then
  read -r -a wrapper <"$case_dir/wrapper"
  "${wrapper[@]}" true 2>/dev/null || cannot_run "${wrapper[*]} does not work here"
fi
mask=$(umask)
[ -f "$case_dir/umask" ] && mask=$(cat "$case_dir/umask")

work=$(mktemp -d "${TMPDIR:-/tmp}/czolowki-case.XXXXXX")
clean_up() {
  [ -f "$case_dir/teardown" ] && (cd "$work" && bash "$case_dir/teardown")
  if [ "${1:-}" = keep ]; then
    echo "the working folder is left in $work"
  else
    chmod -R u+w "$work"
    rm -rf "$work"
  fi
}
trap 'echo "FAILED: out of time"; clean_up keep; exit 124' TERM
mkdir "$work/out"
[ -d "$case_dir/in" ] && cp -a "$(cd "$case_dir/in" && pwd -P)" "$work/in"
if [ ${#as_user[@]} -gt 0 ]; then
  chmod 755 "$work"
  chown -R 65534:65534 "$work/out" $([ -d "$work/in" ] && echo "$work/in")
fi
if [ -f "$case_dir/setup" ]; then
  (cd "$work" && bash "$case_dir/setup")
  setup_status=$?
  if [ $setup_status -eq 77 ]; then
    clean_up
    cannot_run "the case's setup can't be made here"
  fi
  [ $setup_status -eq 0 ] || { echo "setup failed"; clean_up keep; exit 1; }
fi
# What in/ holds: every entry's name, type, mode, link count, size and link
# target, and the bytes of every regular file.
snapshot() {
  (cd "$1" && find . -printf '%P %y %m %n %s %l\n' | LC_ALL=C sort &&
    find . -type f -print0 | LC_ALL=C sort -z | xargs -0 -r md5sum)
}
[ -e "$work/in" ] && snapshot "$work/in" >"$work/in.before"

stdin=/dev/null
[ -f "$case_dir/stdin" ] && stdin=$case_dir/stdin
# The working folder as the program spells it, and what it puts between a
# folder and a name.
spelt=$work separator=/
if [ $windows = 1 ]; then
  spelt=$(windows_path "$work") || { clean_up keep; exit 1; }
  separator='\'
fi
arguments=()
if [ -f "$case_dir/arguments" ]; then
  while IFS= read -r word; do
    arguments+=("${word//@WORK@/$spelt}")
  done <"$case_dir/arguments"
fi
start_in=$work
[ -f "$case_dir/start-in" ] && start_in=$work/$(cat "$case_dir/start-in")
(cd "$start_in" && umask "$mask" && "${wrapper[@]}" "${as_user[@]}" "${breaking[@]}" "${runner[@]}" "$program" "${arguments[@]}" <"$stdin" >"$work/stdout" 2>"$work/stderr")
status=$?
# Such a case runs once more, from the start; a program that writes
# nothing still fails it.
if [ $windows = 1 ] && ended_unheard "$work/stdout" "$work/stderr" &&
  [ -z "${CZOLOWKI_CASE_AGAIN:-}" ]; then
  echo "wine ended the run with $status before its first line: once more"
  clean_up
  CZOLOWKI_CASE_AGAIN=1 exec bash "$0" "${words[@]}"
fi

failed=0
fail() { echo "FAILED: $*"; failed=1; }

expected_status=0
[ -f "$case_dir/expected/status" ] && expected_status=$(cat "$case_dir/expected/status")
[ "$status" = "$expected_status" ] || fail "exit status $status, expected $expected_status"

sed 's/\r$//' "$work/stdout" >"$work/stdout.lf"
# Expected output with its words filled in: @VERSION@, @WORK@ (the working
# folder's full path) and @SEP@ (between a folder and a name).
literal() { printf '%s' "$1" | sed 's/[][\\/.*^$&]/\\&/g'; }
version() {
  sed "s/@VERSION@/$CZOLOWKI_VERSION/g; s/@WORK@/$(literal "$spelt")/g; s/@SEP@/$(literal "$separator")/g" "$@"
}
if [ -f "$case_dir/expected/all-stdout" ]; then
  version "$case_dir/expected/all-stdout" >"$work/stdout.expected"
elif [ -f "$case_dir/expected/stdout" ]; then
  expected=$case_dir/expected/stdout
  [ $windows = 1 ] && [ -f "$case_dir/expected/stdout-windows" ] &&
    expected=$case_dir/expected/stdout-windows
  # (one at a time: sed would end the banner's last line)
  { version "$banner"; version "$expected"; } >"$work/stdout.expected"
else
  cp "$banner" "$work/stdout.expected"
  head -c "$(wc -c <"$banner")" "$work/stdout.lf" >"$work/stdout.start"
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

# The preview page only where it was asked for.
if ! grep -qsx -e '--podglad' -e '/podglad' "$case_dir/arguments" &&
  [ -n "$(find "$work" -name podglad.html -print -quit)" ]; then
  fail "a preview page was written, which was not asked for"
fi

if [ -e "$work/in.before" ]; then
  snapshot "$work/in" | diff "$work/in.before" - >"$work/in.diff" ||
    { fail "the run changed in/:"; head -n 20 "$work/in.diff"; }
fi

if [ $update = 1 ] && [ $failed -ne 0 ]; then
  expected=$case_dir/expected
  mkdir -p "$expected"
  unversioned() {
    sed "s/czolowki $CZOLOWKI_VERSION/czolowki @VERSION@/g; s/$(literal "$spelt$separator")/@WORK@@SEP@/g; s/$(literal "$spelt")/@WORK@/g" "$@"
  }
  if [ -f "$expected/all-stdout" ]; then
    unversioned "$work/stdout.lf" >"$expected/all-stdout"
  else
    said=stdout
    [ $windows = 1 ] && [ -f "$expected/stdout-windows" ] && said=stdout-windows
    had_stdout=0
    [ -f "$expected/$said" ] && had_stdout=1
    sed 's/\r$//' "$work/stdout" | tail -c +$(($(wc -c <"$banner") + 1)) |
      unversioned >"$expected/$said"
    # Where only the banner was compared, it stays so unless more is said.
    [ $had_stdout = 1 ] || [ -s "$expected/$said" ] || rm -f "$expected/$said"
  fi
  if [ "$status" = 0 ]; then rm -f "$expected/status"; else echo "$status" >"$expected/status"; fi
  if [ -d "$expected/out" ] || { [ ! -f "$case_dir/check" ] && [ -n "$(ls -A "$work/out" 2>/dev/null)" ]; }; then
    rm -rf "$expected/out"
    cp -a "$work/out" "$expected/out"
  fi
  clean_up
  echo "updated: $(basename "$case_dir")"
  exit 0
fi
if [ $failed -ne 0 ]; then
  # The program writes nothing there; a runner does, where it fails itself.
  [ -s "$work/stderr" ] && { echo "standard error:"; head -n 20 "$work/stderr" | cat -A; }
  clean_up keep
  exit 1
fi
clean_up
echo "passed: $(basename "$case_dir")"
