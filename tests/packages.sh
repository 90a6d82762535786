#!/usr/bin/env bash
# Checks the release packages as a user gets them: each unpacks into its own
# folder, with the Polish read-me (UTF-8 with a byte-order mark, CR LF line
# ends, Polish letters: as Notepad opens it), the English one (CR LF in the
# zip) and the picture where it points, and not the developers' README; the Linux program is static and runs in a root folder
# that holds nothing else, the Windows program carries its version
# resource, and each converts its example folder into the same label files.
#
#   packages.sh VERSION LINUX_TARBALL [WINDOWS_ZIP RUNNER]
set -u
version=$1 tarball=$2 zip=${3:-} runner=${4:-}
work=$(mktemp -d "${TMPDIR:-/tmp}/czolowki-packages.XXXXXX")
failed=0
fail() { echo "FAILED: $*"; failed=1; }

# The texts of the unpacked package in folder $1, whose English read-me
# has the line ends $2 (CRLF or LF): the read-mes for users, which name
# the package as it is and say how its system runs the program ($3,
# windows or linux), and the picture, but not the developers' README.
texts_are_there() {
  local read_me=$1/CZYTAJ.txt english=$1/README.txt
  [ -f "$read_me" ] || { fail "$(basename "$1") has no CZYTAJ.txt"; return; }
  [ "$(head -c 3 "$read_me" | od -An -tx1 | tr -d ' ')" = efbbbf ] ||
    fail "$(basename "$1")/CZYTAJ.txt does not start with a byte-order mark"
  [ "$(grep -c $'\r$' "$read_me")" = "$(wc -l <"$read_me")" ] ||
    fail "$(basename "$1")/CZYTAJ.txt has lines not ended by CR LF"
  grep -q 'czołówek' "$read_me" || fail "$(basename "$1")/CZYTAJ.txt has no Polish letters"
  [ -f "$english" ] || { fail "$(basename "$1") has no README.txt"; return; }
  local crlf
  crlf=$(grep -c $'\r$' "$english")
  if [ "$2" = CRLF ]; then
    [ "$crlf" = "$(wc -l <"$english")" ] || fail "$(basename "$1")/README.txt has lines not ended by CR LF"
  else
    [ "$crlf" = 0 ] || fail "$(basename "$1")/README.txt has CR LF line ends"
  fi
  [ ! -e "$1/README.md" ] || fail "$(basename "$1") holds the developers' README.md"
  for text in "$read_me" "$english"; do
    grep -q "czolowki-$version-$3" "$text" ||
      fail "$(basename "$1")/$(basename "$text") does not name czolowki-$version-$3"
    ! grep -q '<wersja>\|<version>\|^@@' "$text" ||
      fail "$(basename "$1")/$(basename "$text") names no version, or holds a marker"
    if [ "$3" = linux ]; then
      grep -q '\./czolowki' "$text" || fail "$(basename "$1")/$(basename "$text") does not run ./czolowki"
      ! grep -q 'Wyodrębnij\|Extract All' "$text" ||
        fail "$(basename "$1")/$(basename "$text") unpacks as Windows does"
    else
      grep -q 'czolowki\.exe' "$text" || fail "$(basename "$1")/$(basename "$text") does not name czolowki.exe"
      ! grep -q '\./czolowki\|tar xf' "$text" ||
        fail "$(basename "$1")/$(basename "$text") runs the program as Linux does"
    fi
  done
  local picture
  picture=$(grep -o 'docs/[a-z-]*\.svg' "$english" | head -n 1)
  [ -n "$picture" ] && [ -f "$1/$picture" ] ||
    fail "$(basename "$1") lacks the read-me's picture ${picture:-(none named)}"
}

(cd "$work" && cmake -E tar xf "$tarball")
linux=$work/czolowki-$version-linux
texts_are_there "$linux" LF linux
[ -x "$linux/czolowki" ] || fail "the tarball has no czolowki-$version-linux/czolowki"
# Stripped of its symbols and debug information, which the build keeps.
[ -z "$(readelf -SW "$linux/czolowki" | grep -E '\.(symtab|debug_)')" ] ||
  fail "the Linux program is not stripped"
# No loader and no shared library at all: it starts on any x86-64 Linux.
dynamic=$(readelf -lW "$linux/czolowki" | grep -E '^ *(INTERP|DYNAMIC) ')
[ -z "$dynamic" ] || fail "the Linux program is not static: $dynamic"
(cd "$linux/example" && printf '2.5\n' | ../czolowki >/dev/null) ||
  fail "the Linux program did not convert its example folder"
[ "$(ls "$linux/example/out" | wc -l)" = "$(ls "$linux/example/in" | wc -l)" ] ||
  fail "the Linux program left other label files than measurement files"
# In a root folder that holds nothing but the program and a working folder:
# no C library, no loader, no /dev or /proc.
if [ "$(id -u)" = 0 ]; then
  bare=$work/bare-root
  mkdir -p "$bare/work/out"
  cp "$linux/czolowki" "$bare/"
  cp -r "$linux/example/in" "$bare/work/"
  printf '2.5\n' | chroot "$bare" /czolowki /work >/dev/null ||
    fail "the Linux program did not run in a root folder of its own"
  diff -r "$linux/example/out" "$bare/work/out" ||
    fail "the Linux program gave other label files in a root folder of its own"
elif [ "${CI:-}" = true ]; then
  fail "not root: the Linux program can't be tried in a root folder of its own (CI=true: nothing may be skipped)"
else
  echo "skipped: the Linux program in a root folder of its own, which needs root"
fi

if [ -n "$zip" ]; then
  (cd "$work" && cmake -E tar xf "$zip")
  windows=$work/czolowki-$version-windows
  texts_are_there "$windows" CRLF windows
  [ -f "$windows/czolowki.exe" ] || fail "the zip has no czolowki-$version-windows/czolowki.exe"
  [ -z "$(x86_64-w64-mingw32-objdump -h "$windows/czolowki.exe" | grep -E '\.debug_')" ] ||
    fail "the .exe is not stripped"
  resource=$(x86_64-w64-mingw32-windres -i "$windows/czolowki.exe" -O rc 2>&1)
  for value in "FileVersion\", \"$version\"" "ProductVersion\", \"$version\"" \
    'ProductName", "czolowki"' 'OriginalFilename", "czolowki.exe"' 'FileDescription' \
    'LegalCopyright' 'RT_GROUP_ICON' \
    'requestedExecutionLevel level=""asInvoker""' 'longPathAware'; do
    grep -qF "$value" <<<"$resource" || fail "the .exe lacks $value"
  done
  # Its Properties in Polish, letters and all (windres spells them so),
  # and in its icon the 256-pixel image of Explorer's large views.
  grep -qF 'FileDescription", L"Czo\x0142\363wki dla EWMAPY z pomierzonych odcink\363w"' <<<"$resource" ||
    fail "the .exe's description is not Czołówki dla EWMAPY z pomierzonych odcinków"
  python3 -c 'import sys; sys.exit(b"\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\1\0\0\0\1\0" not in open(sys.argv[1], "rb").read())' \
    "$windows/czolowki.exe" ||
    fail "the .exe's icon has no 256-pixel image"
  # (Five minutes at most: this runs outside ctest and its time limits.)
  (cd "$windows/example" &&
    printf '2.5\r\n' | timeout 300 "$runner" ../czolowki.exe >/dev/null 2>&1) ||
    fail "the Windows program did not convert its example folder"
  diff -r "$linux/example/out" "$windows/example/out" ||
    fail "the two programs gave other label files for the example folder"
fi

if [ $failed -ne 0 ]; then
  echo "the packages are left unpacked in $work"
  exit 1
fi
rm -rf "$work"
echo "passed: packages${zip:+ (both)}"
