#!/usr/bin/env bash
# The program runs on any x86-64 processor: no code it may run there holds a
# VEX- or EVEX-encoded instruction (AVX, AVX2, AVX-512, BMI) but the batch
# paths' own, which start-up takes only where the processor has them.
# - The objects of the batch paths (PATH_OBJECT...) define nothing outside
#   them but their path, and none of their shared sections (the inline and
#   template functions the linker keeps one copy of for the whole program)
#   holds such an instruction;
# - no other object (OBJECT...) holds one.
#
#   wide-instructions.sh OBJDUMP NM PATH_OBJECT... -- OBJECT...
set -u
. "$(dirname "$0")/common.sh"
objdump=$1 nm=$2
shift 2
need "$objdump" "$nm"
path_objects=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do
  path_objects+=("$1")
  shift
done
shift
failed=0

# The functions of OBJECT, in sections other than its own .text when
# SHARED_ONLY is 1, that hold VEX or EVEX instructions: prefixes that change
# no encoding skipped, such an instruction begins with c4, c5 or 62.
wide_functions() {  # OBJECT SHARED_ONLY
  "$objdump" -d "$1" | awk -v shared_only="$2" '
    /^Disassembly of section / { section = $4; sub(/:$/, "", section) }
    /^[0-9a-f]+ <.*>:$/ { name = $2; gsub(/^<|>:$/, "", name); next }
    /^ *[0-9a-f]+:\t/ {
      if (shared_only && section == ".text") next
      n = split($0, part, "\t")
      if (n < 3) next  # the rest of a long instruction
      split(part[2], bytes, " ")
      i = 1
      while (bytes[i] ~ /^(26|2e|36|3e|64|65|67)$/) i++
      if (bytes[i] ~ /^(c4|c5|62)$/ && !(name in told)) {
        told[name] = 1
        print section " " name ": " part[3]
      }
    }'
}

for object in "${path_objects[@]}"; do
  shared=$(wide_functions "$object" 1)
  [ -z "$shared" ] || fail "$(basename "$object") shares wide code with the rest: $shared"
  # Defined and seen from outside: its path, and nothing else.
  exported=$("$nm" -g --defined-only "$object" | awk '{ print $NF }' | grep -v 'Path$')
  [ -z "$exported" ] || fail "$(basename "$object") defines more than its path: $exported"
done
for object in "$@"; do
  wide=$(wide_functions "$object" 0)
  [ -z "$wide" ] || fail "$(basename "$object") holds wide instructions: $(head -n 3 <<<"$wide")"
done
[ $failed = 0 ] || exit 1
echo "passed: ${#path_objects[@]} path objects, $# other objects"
