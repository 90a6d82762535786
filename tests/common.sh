# What the test scripts share; sourced, not run.

# Under CTest a test has a time limit (CZOLOWKI_TIME_LIMIT, in seconds,
# a little under CTest's own): past it, the test ends with every program it
# started (wine, qemu, a browser), its whole process group, and says where
# it left its working folder.
if [ -n "${CZOLOWKI_TIME_LIMIT:-}" ] && [ -z "${CZOLOWKI_LIMITED:-}" ]; then
  export CZOLOWKI_LIMITED=1
  exec timeout -k 5 "$CZOLOWKI_TIME_LIMIT" bash "$0" "$@"
fi

# The absolute path of a program given by a path (a bare name stays a name).
absolute() {
  case "$1" in
    */*) echo "$(cd "$(dirname "$1")" && pwd)/$(basename "$1")" ;;
    *) echo "$1" ;;
  esac
}

# Whether a run under wine wrote nothing at all, to either of the files
# STDOUT and STDERR: on a busy machine wine now and then ends a run so,
# before the program's first line, which the program writes before
# anything else, whatever it is asked. Such a run is worth one more try.
ended_unheard() { [ ! -s "$1" ] && [ ! -s "$2" ]; }

# The test can't run here for want of something: skipped (exit 77), or in
# CI, where everything is meant to be there, a failure.
cannot_run() {
  if [ "${CI:-}" = true ]; then
    echo "FAILED: $* (CI=true: nothing may be skipped for want of it)"
    exit 1
  fi
  echo "skipped: $*"
  exit 77
}

# PATH as the Windows program spells it under wine (Z:\tmp\..., say).
# winepath now and then gives something else on a busy machine (nothing, or
# more than one line); it is asked again, and if it never gives one drive
# path, it says so on standard error, with what it gave, and returns 1.
windows_path() {
  local try said errors
  errors=$(mktemp)
  for try in 1 2 3; do
    said=$(winepath -w "$1" 2>"$errors")
    if [[ "$said" =~ ^[A-Za-z]:\\ ]] && [[ "$said" != *$'\n'* ]]; then
      printf '%s\n' "$said"
      rm -f "$errors"
      return 0
    fi
    sleep 1
  done
  {
    echo "FAILED: winepath gave no Windows path for $1, but:"
    printf '%s\n' "$said" | head -n 20 | cat -A
    echo "and on its standard error:"
    head -n 20 "$errors" | cat -A
  } >&2
  rm -f "$errors"
  return 1
}

# run_bat DIR LINE...: writes DIR/run.bat, "@echo off" and then each LINE,
# with CR LF line ends, and has wine's cmd run it in DIR (the runner in
# `runner`), its output in DIR/stdout and DIR/stderr; returns its status
# (and ends the script where wine gives no path for the file).
run_bat() {
  local dir=$1 bat
  shift
  { printf '@echo off\r\n'; printf '%s\r\n' "$@"; } >"$dir/run.bat"
  bat=$(windows_path "$dir/run.bat") || exit 1
  (cd "$dir" && "${runner[@]}" cmd /c "$bat" >stdout 2>stderr)
}

# cannot_run unless every TOOL is installed; an empty name needs nothing.
need() {
  local tool
  for tool in "$@"; do
    [ -z "$tool" ] || command -v "$tool" >/dev/null || cannot_run "$tool is not installed"
  done
}

# take_runner COUNT ARGUMENTS...: the arguments after the first COUNT, the
# runner put in front of the program (wine, say; none natively), in
# `runner`, once its command is there.
take_runner() {
  runner=("${@:$(($1 + 2))}")
  need "${runner[@]:0:1}"
}

# A working folder for a script's runs, in $work, named after the script
# (NAME); fail() says what failed and has end_script end with 1.
make_work() {
  work=$(mktemp -d "${TMPDIR:-/tmp}/czolowki-$1.XXXXXX")
  failed=0
  trap 'echo "FAILED: out of time; the working folders are left in $work"; exit 124' TERM
}
fail() {
  echo "FAILED: $*"
  failed=1
}

# Ends a script: after a failure its working folder is left, and it says
# where; otherwise the folder goes, and "passed: WHAT" is said.
end_script() {
  if [ "$failed" -ne 0 ]; then
    echo "the working folders are left in $work"
    exit 1
  fi
  rm -rf "$work"
  echo "passed: $*"
}

# What a terminal showed, from FILE or standard input, once wine's cursor
# sequences are taken out (it hides the cursor around each letter, and
# moves over a space rather than writing it).
console_text() {
  local esc=$'\033'
  sed "s/$esc\[?25[lh]//g; s/$esc\[K$esc\[1C/ /g" "$@"
}

# Waits, a minute at most, until the terminal of TYPESCRIPT (console_text)
# shows a line that grep's PATTERN matches, with grep's OPTIONs (-F: as
# a fixed string); false where it did not.
until_shown() {  # TYPESCRIPT PATTERN [OPTION...]
  local file=$1 pattern=$2 _
  shift 2
  for _ in $(seq 1200); do
    console_text "$file" 2>/dev/null | grep -q "$@" -e "$pattern" && return 0
    sleep 0.05
  done
  return 1
}

# Waits, two minutes at most, for the session SESSION (a process of this
# shell) to end, killing it where it does not, then ends KEYS, the process
# that types into it; false where the session had to be killed.
session_ended() {  # SESSION KEYS
  local _ ended=0
  for _ in $(seq 1200); do kill -0 "$1" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$1" 2>/dev/null; then
    kill -KILL "$1"
    ended=1
  fi
  wait "$1" 2>/dev/null
  kill "$2" 2>/dev/null
  wait "$2" 2>/dev/null
  return $ended
}

# The start-up banner, before the prompt, the same for every build
# (banner_file RUNNER...).
banner_file() {
  echo "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/banner"
}

# The prompt for the text height, and a record of a measurement file with
# the label line it gives at the height 2.5 (its CR LF line end less the
# LF, as $(...) and read leave it).
prompt='wysokosc tekstu= '
record='    100.00            200.00            103.00            204.00'
label=$'101.90\t201.70\t2.50\t323.1301\t"-5.00-"\r'

# What a run said after the start-up banner, from a file of its standard
# output (CR LF or LF): the lines after the banner and the prompt.
said_after_banner() {
  tr -d '\r' <"$1" | sed -n "s/^$prompt//p; 7,\$p" | grep -v '^$'
}

# The start of a test of the Windows program alone: windows_test NAME
# PROGRAM RUNNER... sets `program`, `runner` (an array) and a working
# folder, once the runner is there.
windows_test() {
  program=$(absolute "$2")
  take_runner 2 "$@"
  [ ${#runner[@]} -gt 0 ] || cannot_run "no runner for the Windows program"
  make_work "$1"
}

# The start of a terminal test (a pseudo-terminal made by script(1)):
# terminal_test NAME PROGRAM [RUNNER] sets `program`, `runner` (wine, or
# empty), `enter` (what ENTER types there: CR on a Windows console) and a
# working folder, once script and the runner are there.
terminal_test() {
  program=$(absolute "$2")
  runner=${3:-}
  need script "$runner"
  make_work "$1"
  enter=$'\n'
  [ -n "$runner" ] && enter=$'\r'
  return 0
}
