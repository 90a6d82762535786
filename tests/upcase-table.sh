#!/usr/bin/env bash
# The committed upper-case table is what tools/make-upcase-table makes.
#
#   upcase-table.sh SOURCE_DIR
set -u
. "$(dirname "$0")/common.sh"
need python3
[ -f /usr/share/unicode/UnicodeData.txt ] ||
  cannot_run "the Unicode Character Database (Debian's unicode-data) is not installed"
cd "$1" || exit 1
if ! python3 tools/make-upcase-table | cmp -s - src/main/upcase_table.inc; then
  echo "FAILED: src/main/upcase_table.inc is not what tools/make-upcase-table makes:"
  python3 tools/make-upcase-table | diff src/main/upcase_table.inc - | head -n 20
  exit 1
fi
echo "passed: the upper-case table"
