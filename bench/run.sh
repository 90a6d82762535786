#!/usr/bin/env bash
# The throughput benchmark. Prints, in one run:
# - the batch path the program takes on this processor, and under valgrind;
# - instructions per record (callgrind, 100 000 records, less a run on an
#   empty file), which do not drift with the machine's load, in ASCII and
#   the same records saved as UTF-8 with a Polish letter in each line (in
#   a point code between the first two fields);
# - the record path alone, in memory, one by one and on each batch path;
# - wall time and peak memory on 1 000 000 and 10 000 000 records, beside
#   `wc -l`, `cat` and the bare probe (reading the file and writing as many
#   bytes as the program writes) on the same file, as ratios; the same for
#   the 10 000 000 records in UTF-8;
# - the preview page (--podglad) of 200 000 labels: the conversion's time
#   with it and without, runs taking turns (with EARLIER's too), the page's
#   size and bytes a label, and what Chromium takes to show it and to move
#   it (bench/preview_time.py), for that page, a street of 194 labels and
#   a town of 200 000;
# - with EARLIER (another build of the program, an earlier version say):
#   the two programs on the 10 000 000 records, runs taking turns, seven
#   each, every run into an empty out/: both medians and every time;
# - per file, on 5 000 files of 40 lines and on 50 000 files of 4 lines,
#   into an empty out/ and again over the label files already there: the
#   program's time beside that of a bare probe doing only the same open,
#   read, write, close and rename of the same bytes (the file system's own
#   cost), system calls per file (strace) and heap allocations per file
#   after the first (valgrind), and peak memory, which grows with the names.
# Figures only: nothing here passes or fails. Wall times are medians, of
# five runs for the large files and of three for the many small ones.
#
#   bench/run.sh [BUILD_DIR [EARLIER]]  (default build/native, built if needed)
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-missing tools/debian-packages.build bench/debian-packages
build=${1:-build/native}
if [ "$build" = build/native ]; then
  cmake --preset native >/dev/null
  cmake --build --preset native --target czolowki czolowki_generate czolowki_measure \
    czolowki_probe czolowki_paths >/dev/null
fi
build=$(cd "$build" && pwd)
program=$build/czolowki generate=$build/bench/czolowki_generate
measure=$build/bench/czolowki_measure probe=$build/bench/czolowki_probe
paths=$build/bench/czolowki_paths

data=$(pwd)/build/bench-data
mkdir -p "$data"
printf '2.5\n' >"$data/typed"
for records in 100000 1000000 10000000; do
  [ -f "$data/r$records.txt" ] || "$generate" "$records" 1 >"$data/r$records.txt"
done
# The same records in UTF-8, with a letter of two bytes in the columns
# between the first two fields: the same label lines.
for records in 100000 10000000; do
  [ -f "$data/u$records.txt" ] ||
    sed 's/^\(.\{12\}\) /\1\xc5\x82/' "$data/r$records.txt" >"$data/u$records.txt"
done

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
# timed DIR STDIN PROGRAM...: "seconds peak-KiB" of the median of five runs
timed() {
  local dir=$1 in=$2
  shift 2
  for _ in 1 2 3 4 5; do (cd "$dir" && "$measure" "$in" "$@"); done |
    sort -n | awk '{ s[NR] = $1; k[NR] = $2 } END { print s[3], k[3] }'
}
fresh() {  # fresh DIR [FILE]: a working folder whose in/ holds FILE alone
  rm -rf "$1"
  mkdir -p "$1/in" "$1/out"
  [ -z "${2:-}" ] || ln -s "$2" "$1/in/data.txt"
}

echo "machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), $(uname -r)"
echo "batch path: $("$paths" --path)$(command -v valgrind >/dev/null &&
  echo " (under valgrind: $(valgrind -q "$paths" --path))")"

if command -v valgrind >/dev/null; then
  instructions() {  # instructions DIR STDIN PROGRAM...
    local dir=$1 in=$2
    shift 2
    (cd "$dir" && valgrind --tool=callgrind --callgrind-out-file="$data/callgrind.out" \
      "$@" <"$in" >/dev/null 2>"$data/callgrind.log")
    awk '/^(summary|totals):/ { print $2; exit }' "$data/callgrind.out"
  }
  fresh "$data/work"
  : >"$data/work/in/data.txt"
  empty=$(instructions "$data/work" "$data/typed" "$program")
  for kind in r u; do
    fresh "$data/work" "$data/${kind}100000.txt"
    full=$(instructions "$data/work" "$data/typed" "$program")
    what=ASCII
    [ $kind = u ] && what="UTF-8, a letter a line"
    awk -v e="$empty" -v f="$full" -v w="$what" 'BEGIN {
      printf "instructions per record (100 000 records, %s): %.0f\n", w, (f - e) / 100000 }'
  done
fi

echo
echo "the record path alone, 1 000 000 records in memory:"
"$paths" "$data/r1000000.txt" | tail -n +2

echo
printf '%-16s %9s %9s %9s %9s %8s %8s %8s %10s\n' records czolowki 'wc -l' cat probe \
  '/wc -l' '/cat' '/probe' 'peak KiB'
for file in "$data/r1000000.txt" "$data/r10000000.txt" "$data/u10000000.txt"; do
  records=$(basename "$file" .txt)
  case $records in
    r*) records=${records#r} ;;
    u*) records="${records#u} UTF-8" ;;
  esac
  fresh "$data/work" "$file"
  # Each run into an empty out/, as the probe's.
  read -r ours rss < <(for _ in 1 2 3 4 5; do
    rm -f "$data/work/out"/*
    (cd "$data/work" && "$measure" "$data/typed" "$program")
  done | sort -n | awk '{ s[NR] = $1; k[NR] = $2 } END { print s[3], k[3] }')
  read -r wc _ < <(timed "$data" /dev/null wc -l "$file")
  read -r cat _ < <(timed "$data" /dev/null cat "$file")
  # The bare probe: the same file read, the program's label bytes written.
  rm -rf "$data/labels" "$data/probe-out" && mkdir -p "$data/labels" "$data/probe-out"
  mv "$data/work/out/data.txt" "$data/labels/"
  bare=$(for _ in 1 2 3 4 5; do
    rm -f "$data/probe-out"/*
    "$probe" "$data/work/in" "$data/labels" "$data/probe-out"
  done | median)
  rm -rf "$data/labels" "$data/probe-out"
  awk -v r="$records" -v o="$ours" -v w="$wc" -v c="$cat" -v p="$bare" -v k="$rss" 'BEGIN {
    printf "%-16s %9.3f %9.3f %9.3f %9.3f %7.1fx %7.1fx %7.1fx %10d\n", r, o, w, c, p,
      o / w, o / c, o / p, k }'
done

echo
# The times of each NAME in FILE (lines "NAME SECONDS" of runs in turns,
# seven each), sorted, after their median: medians FILE NAME...
medians() {
  local file=$1 who
  shift
  for who in "$@"; do
    awk -v w="$who" '$1 == w { print $2 }' "$file" | sort -n | tr '\n' ' ' |
      awk -v w="$who" '{ printf "%-8s median %.3f: %s\n", w, $4, $0 }'
  done
}

echo "the preview page of 200 000 labels (seconds, seven runs each, taking turns):"
[ -f "$data/p200000.txt" ] || "$generate" 200000 3 >"$data/p200000.txt"
fresh "$data/work" "$data/p200000.txt"
# (With EARLIER, its runs with and without the page take their turns too.)
hows=(without with)
[ -n "${2:-}" ] && hows+=(earlier-without earlier-with)
for _ in 1 2 3 4 5 6 7; do
  for how in "${hows[@]}"; do
    option=() run=$program
    case $how in *with) option=(--podglad) ;; esac
    case $how in earlier-*) run=$(cd "$(dirname "$2")" && pwd)/$(basename "$2") ;; esac
    rm -f "$data/work/out"/* "$data/work/podglad.html"
    echo "$how $(cd "$data/work" && "$measure" "$data/typed" "$run" "${option[@]}" | cut -d' ' -f1)"
  done
done >"$data/preview-turns"
medians "$data/preview-turns" "${hows[@]}"
# (The last run may have been EARLIER's: the page is this program's again.)
(cd "$data/work" && "$program" --podglad <"$data/typed" >/dev/null)
page_bytes=$(stat -c %s "$data/work/podglad.html")
fresh "$data/empty"
: >"$data/empty/in/data.txt"
(cd "$data/empty" && "$program" --podglad <"$data/typed" >/dev/null)
fixed=$(stat -c %s "$data/empty/podglad.html")
rm -rf "$data/empty"
echo "page: $page_bytes bytes, $(( (page_bytes - fixed) / 200000 )) a label beyond its $fixed bytes"
python=/usr/bin/python3
if command -v chromium >/dev/null && "$python" -c 'import selenium' 2>/dev/null; then
  echo "Chromium, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), in software:"
  echo "the page of 200 000 labels spread over the country:"
  "$python" bench/preview_time.py "$data/work/podglad.html" | sed 's/^/  /'
  # A street of 30 buildings in 6 files (194 labels), and a town of 1 031
  # such streets (200 000 labels).
  for place in "street" "town 1031 200000"; do
    read -r name shape <<<"$place"
    # shellcheck disable=SC2086  # (the shape's numbers, as words)
    rm -rf "${data:?}/$name" && "$python" bench/street.py "$data/$name" $shape
    (cd "$data/$name" && "$program" --podglad <"$data/typed" >/dev/null)
    echo "the page of the $name ($(cat "$data/$name"/in/*.txt | wc -l) labels):"
    "$python" bench/preview_time.py "$data/$name/podglad.html" | sed 's/^/  /'
    rm -rf "${data:?}/$name"
  done
fi

if [ -n "${2:-}" ]; then
  earlier=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
  echo
  echo "taking turns with $2 on the 10 000 000 records, seven runs each (seconds):"
  fresh "$data/work" "$data/r10000000.txt"
  for _ in 1 2 3 4 5 6 7; do
    for who in this earlier; do
      run=$program
      [ $who = earlier ] && run=$earlier
      rm -f "$data/work/out"/*
      echo "$who $(cd "$data/work" && "$measure" "$data/typed" "$run" | cut -d' ' -f1)"
    done
  done >"$data/turns"
  medians "$data/turns" this earlier
fi

echo
printf '%-15s %-9s %9s %9s %7s %10s %10s %9s\n' files out czolowki probe ratio 'calls/file' 'allocs/f' 'peak KiB'
for shape in 5000x40 50000x4; do
  files=${shape%x*} lines=${shape#*x}
  set_dir=$data/files-$shape
  if [ ! -d "$set_dir/in" ]; then
    mkdir -p "$set_dir/in"
    "$generate" $((files * lines)) 2 |
      (cd "$set_dir/in" && split -l "$lines" -d -a 5 --additional-suffix=.txt - f)
  fi
  work=$data/work
  rm -rf "$work" && mkdir -p "$work/out" && ln -s "$set_dir/in" "$work/in"
  (cd "$work" && "$program" <"$data/typed" >/dev/null)  # the label files the probe writes
  cp -r "$work/out" "$data/labels"
  for into in empty existing; do
    runs=()
    for _ in 1 2 3; do
      [ $into = empty ] && { rm -rf "$work/out"; mkdir "$work/out"; }
      runs+=("$(cd "$work" && "$measure" "$data/typed" "$program")")
    done
    read -r ours rss _ < <(printf '%s\n' "${runs[@]}" | sort -n | sed -n 2p)
    probes=()
    for _ in 1 2 3; do
      [ $into = empty ] && { rm -rf "$work/out"; mkdir "$work/out"; }
      probes+=("$("$probe" "$work/in" "$data/labels" "$work/out")")
    done
    bare=$(printf '%s\n' "${probes[@]}" | median)
    calls=-
    if command -v strace >/dev/null; then
      [ $into = empty ] && { rm -rf "$work/out"; mkdir "$work/out"; }
      (cd "$work" && strace -f -c -o "$data/strace.txt" "$program" <"$data/typed" >/dev/null)
      calls=$(awk -v n="$files" '$NF == "total" { printf "%.2f", $4 / n }' "$data/strace.txt")
    fi
    allocs=-
    if command -v valgrind >/dev/null && [ "$files" -le 5000 ]; then
      heap() {  # allocations of a run over the first $1 files
        rm -rf "$data/part" && mkdir -p "$data/part/in" "$data/part/out"
        ls "$set_dir/in" | head -n "$1" | sed "s|^|$set_dir/in/|" | xargs ln -s -t "$data/part/in"
        [ $into = existing ] && (cd "$data/part" && "$program" <"$data/typed" >/dev/null)
        (cd "$data/part" && valgrind "$program" <"$data/typed" 2>&1 >/dev/null |
          sed -n 's/.*total heap usage: \([0-9,]*\) allocs.*/\1/p' | tr -d ,)
      }
      one=$(heap 1) all=$(heap "$files")
      allocs=$(awk -v a="$one" -v b="$all" -v n="$files" 'BEGIN { printf "%.2f", (b - a) / (n - 1) }')
    fi
    awk -v f="$shape" -v i="$into" -v o="$ours" -v p="$bare" -v c="$calls" -v a="$allocs" -v k="$rss" 'BEGIN {
      printf "%-15s %-9s %9.3f %9.3f %6.2fx %10s %10s %9d\n", f, i, o, p, o / p, c, a, k }'
  done
  rm -rf "$data/labels" "$data/part"
done
rm -rf "$data/work"
