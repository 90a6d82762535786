#!/usr/bin/env bash
# Names on a terminal (a pseudo-terminal made by script(1), in UTF-8): a
# name's control characters, of C0 and of C1 (the CSI, U+009B, which some
# terminals obey as ESC [), and each piece of it that is not UTF-8 (an
# overlong form, a surrogate, a code point beyond U+10FFFF) are shown as
# '?'; Polish letters as they are. Under wine only the names Windows can
# hold: the C1 control and the letters.
#
#   names-on-a-terminal.sh PROGRAM [RUNNER]
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/common.sh"
terminal_test names "$@"
# Each name, as a folder named like a measurement file (it is refused, and
# its name said), and how the terminal is to show it.
names=($'\xc2\x9b[2J.txt' 'Źródło ąę.txt')
shown=('?[2J.txt' 'Źródło ąę.txt')
if [ -z "$runner" ]; then
  names+=($'g\xc0\xafh.txt' $'a\xe0\x80\xafb.txt' $'c\xed\xa0\x80d.txt'
    $'e\xf4\x90\x80\x80f.txt' $'tab\t\x7f.txt')
  shown+=('g??h.txt' 'a???b.txt' 'c???d.txt' 'e????f.txt' 'tab??.txt')
fi
mkdir -p "$work/out"
for name in "${names[@]}"; do mkdir -p "$work/in/$name"; done
printf '2.5%s' "$enter" >"$work/typed"
(cd "$work" && LANG=C.UTF-8 script -qec "$runner '$program' <typed" /dev/null) |
  console_text | tr -d '\r' >"$work/seen"

# Every name as the terminal is to show it, and none of their bytes as
# they are.
for s in "${shown[@]}"; do
  grep -qxF "Problem z otwarciem pliku $s" "$work/seen" ||
    fail "the terminal did not show: Problem z otwarciem pliku $s"
done
for bytes in $'\xc2\x9b' $'\xc0\xaf' $'\xe0\x80' $'\xed\xa0' $'\xf4\x90' $'\t' $'\x7f'; do
  if LC_ALL=C grep -qaF "$bytes" "$work/seen"; then
    fail "the terminal was given $(printf '%s' "$bytes" | od -An -tx1)"
  fi
done
[ "$failed" = 0 ] || { echo "the terminal showed:"; cat -A "$work/seen"; }
end_script "names on a terminal${runner:+, under $runner}"
