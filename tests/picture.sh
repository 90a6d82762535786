#!/usr/bin/env bash
# The picture in the README is the program's own output: converts the
# example folder at the text height 2.5, draws it, and compares the drawing
# with docs/example-labels.svg. With --update, writes it there instead.
#
#   picture.sh PROGRAM [--update]
set -u
program=$1
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/czolowki-picture.XXXXXX")
cp -r "$root/example/in" "$work/in"
mkdir "$work/out"
(cd "$work" && printf '2.5\n' | "$program" >/dev/null) || { echo "FAILED: the run failed"; exit 1; }
"$root/tools/draw-labels" "$work/in" "$work/out" >"$work/picture.svg" || exit 1
if [ "${2:-}" = --update ]; then
  cp "$work/picture.svg" "$root/docs/example-labels.svg"
elif ! cmp -s "$work/picture.svg" "$root/docs/example-labels.svg"; then
  echo "FAILED: docs/example-labels.svg is not what the program draws now (picture.sh PROGRAM --update)"
  diff "$root/docs/example-labels.svg" "$work/picture.svg" | head -n 20
  exit 1
fi
rm -rf "$work"
echo "passed: picture"
