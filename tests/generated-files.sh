#!/usr/bin/env bash
# The committed files that tools make are what they make: the upper-case
# table (from the Unicode Character Database), the table of code page 1250
# and the program's icon.
#
#   generated-files.sh SOURCE_DIR
set -u
. "$(dirname "$0")/common.sh"
need python3
[ -f /usr/share/unicode/UnicodeData.txt ] ||
  cannot_run "the Unicode Character Database (Debian's unicode-data) is not installed"
cd "$1" || exit 1
failed=0
made=$(mktemp -d "${TMPDIR:-/tmp}/czolowki-generated.XXXXXX")
pairs=("tools/make-upcase-table src/main/upcase_table.inc"
  "tools/make-cp1250-table src/labels/cp1250_table.inc" "tools/draw-icon docs/czolowki.ico")
# (All at once: each takes a moment of its own.)
for pair in "${pairs[@]}"; do
  read -r tool file <<<"$pair"
  python3 "$tool" >"$made/$(basename "$file")" &
done
wait
for pair in "${pairs[@]}"; do
  read -r tool file <<<"$pair"
  if ! cmp -s "$made/$(basename "$file")" "$file"; then
    fail "$file is not what $tool makes"
    diff -a "$file" "$made/$(basename "$file")" | head -n 20
  fi
done
rm -rf "$made"
[ $failed = 0 ] || exit 1
echo "passed: the upper-case table, the code page table and the icon"
