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
