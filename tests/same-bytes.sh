#!/usr/bin/env bash
# Runs the native and the Windows program side by side on every case folder
# and on a generated file of realistic records, and demands the same label
# files and the same messages from both.
#
#   same-bytes.sh NATIVE_PROGRAM GENERATOR WINDOWS_PROGRAM RUNNER
set -u
native=$1 generator=$2 windows=$3 runner=$4
here=$(cd "$(dirname "$0")" && pwd)
. "$here/common.sh"
for need in "$native" "$generator"; do
  if [ ! -x "$need" ]; then
    echo "FAILED: no native build to compare with ($need)"
    exit 1
  fi
done
need "$runner"

work=$(mktemp -d "${TMPDIR:-/tmp}/czolowki-same.XXXXXX")
mkdir -p "$work/generated/in"
"$generator" 5000 7 >"$work/generated/in/generated.txt"
"$generator" 300 8 | tr -d '\r' >"$work/generated/in/lf.txt"
printf '2.5\n' >"$work/generated/stdin"

failed=0
run() {  # run FOLDER NAME PROGRAM...: one build in FOLDER/NAME
  local source=$1 name=$2
  shift 2
  local dir=$work/runs/$(basename "$source")/$name
  mkdir -p "$dir/out"
  [ -d "$source/in" ] && cp -a "$source/in" "$dir/in"
  [ -f "$source/setup" ] && (cd "$dir" && bash "$source/setup")
  local stdin=/dev/null
  [ -f "$source/stdin" ] && stdin=$source/stdin
  (cd "$dir" && "$@" <"$stdin" >stdout 2>stderr)
  local status=$?
  [ -f "$source/teardown" ] && (cd "$dir" && bash "$source/teardown")
  if [ "$name" = windows ] && ended_unheard "$dir/stdout" "$dir/stderr" &&
    [ -z "${again:-}" ]; then
    echo "$(basename "$source"): wine ended the run with $status before its first line: once more"
    chmod -R u+w "$dir" 2>/dev/null; rm -rf "$dir"
    again=1 run "$source" "$name" "$@"
    return
  fi
  echo "status $status" >>"$dir/stdout"
  sed -i 's/\r$//' "$dir/stdout"
}
for source in "$here"/cases/* "$work/generated"; do
  [ -d "$source" ] || continue
  [ -f "$source/native-only" ] && continue
  # Cases for one build, of command lines, or that name the working folder
  # (which each build spells its own way) each hold both builds to the same
  # expected output of their own.
  [ -f "$source/windows-only" ] || [ -f "$source/arguments" ] && continue
  grep -qs '@WORK@' "$source/expected/stdout" && continue
  # Nor do those where Windows gives another reason.
  [ -f "$source/expected/stdout-windows" ] && continue
  run "$source" native "$native"
  run "$source" windows "$runner" "$windows"
  name=$(basename "$source")
  runs=$work/runs/$name
  if ! { diff "$runs/native/stdout" "$runs/windows/stdout" &&
    { [ ! -e "$runs/native/out" ] && [ ! -e "$runs/windows/out" ] ||
      diff -r --no-dereference "$runs/native/out" "$runs/windows/out"; }; } >"$work/$name.diff" 2>&1; then
    echo "FAILED: the builds differ on $name:"
    head -n 20 "$work/$name.diff" | cat -A
    # The program writes nothing there; wine does, where it fails itself.
    for build in native windows; do
      [ -s "$runs/$build/stderr" ] && echo "$build standard error:" &&
        head -n 10 "$runs/$build/stderr"
    done
    failed=1
  fi
done
# The preview page of the same folder, byte for byte: the example, the
# generated records, files saved by every editor and names beyond ASCII.
mkdir -p "$work/example"
cp -a "$here/../example/in" "$work/example/in"
printf '2.5\n' >"$work/example/stdin"
pages=0
for source in "$work/example" "$work/generated" "$here/cases/saved-by-editors" \
  "$here/cases/non-ascii-names" "$here/cases/incomplete-lines"; do
  name=$(basename "$source")
  run "$source" native-page "$native" --podglad
  run "$source" windows-page "$runner" "$windows" /podglad
  runs=$work/runs/$name
  if ! cmp "$runs/native-page/podglad.html" "$runs/windows-page/podglad.html"; then
    echo "FAILED: the builds' preview pages of $name differ"
    failed=1
  fi
  pages=$((pages + 1))
done
if [ $failed -ne 0 ]; then
  echo "the runs are left in $work"
  exit 1
fi
echo "passed: $(ls "$work/runs" | wc -l) folders, $(wc -l <"$work/runs/generated/native/out/generated.txt") generated label lines alike, $pages preview pages alike"
rm -rf "$work"
