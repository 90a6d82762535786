#!/usr/bin/env bash
# Runs a Python test of a page in Debian's headless Chromium, through
# Selenium, with the Python that has Debian's python3-selenium; skips
# (exit 77; in CI fails) where Chromium, its driver or Selenium is missing.
#
#   browser.sh SCRIPT ARGS...
set -u
. "$(dirname "$0")/common.sh"
need chromium chromedriver
python=
for candidate in /usr/bin/python3 python3; do
  if "$candidate" -c 'import selenium' 2>/dev/null; then
    python=$candidate
    break
  fi
done
[ -n "$python" ] || cannot_run "python3-selenium is not installed"
exec "$python" "$@"
