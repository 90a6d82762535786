# What the test scripts share; sourced, not run.

# The absolute path of a program given by a path (a bare name stays a name).
absolute() {
  case "$1" in
    */*) echo "$(cd "$(dirname "$1")" && pwd)/$(basename "$1")" ;;
    *) echo "$1" ;;
  esac
}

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

# cannot_run unless every TOOL is installed; an empty name needs nothing.
need() {
  local tool
  for tool in "$@"; do
    [ -z "$tool" ] || command -v "$tool" >/dev/null || cannot_run "$tool is not installed"
  done
}

# A working folder for a script's runs, in $work, named after the script
# (NAME); fail() says what failed and has end_script end with 1.
make_work() {
  work=$(mktemp -d "${TMPDIR:-/tmp}/czolowki-$1.XXXXXX")
  failed=0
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
