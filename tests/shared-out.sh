#!/usr/bin/env bash
# Two surveyors convert into one out/ in turns, as an office shares a
# folder: where out/ has a default ACL that gives both of them read and
# write and the others nothing, each new label file has the ACL of a file
# made there by touch, and the colleague's run after the first replaces
# every label file (exit status 0) and leaves them so. Without a default
# ACL, a new label file has the mode of a file made by touch, under the
# umasks 022 and 027.
#
# A default ACL that grants the others everything gives a new label file
# what it gives a touched one, which is made with 0666.
#
# Run as root, the two are users 65533 and 65534; otherwise the test can't
# be made (exit 77, in CI a failure).
#
#   shared-out.sh PROGRAM
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/common.sh"
program=$(absolute "$1")
need setpriv setfacl getfacl
[ "$(id -u)" = 0 ] || cannot_run "two users take turns only where root runs the test"
make_work shared-out
chmod 755 "$work"

# as USER UMASK COMMAND...: the command as that user, with that umask.
as() {
  local user=$1 mask=$2
  shift 2
  setpriv --reuid="$user" --regid="$user" --clear-groups \
    env HOME="${TMPDIR:-/tmp}" bash -c 'umask "$0" && exec "$@"' "$mask" "$@"
}
# convert USER UMASK FOLDER: a run in FOLDER, which must end with 0.
convert() {
  local status
  (cd "$3" && echo 2.5 | as "$1" "$2" "$program" >"$3/stdout" 2>&1)
  status=$?
  [ $status = 0 ] || fail "user $1's run in $(basename "$3") ended with $status: $(tail -n 3 "$3/stdout")"
}
# permissions FILE: its mode and ACL, without its owner and group.
permissions() { echo "$(stat -c %a "$1") $(getfacl -cp "$1" 2>/dev/null | grep -v '^$' | tr '\n' ' ')"; }
# like_touched FOLDER USER UMASK: every label file in FOLDER/out has the
# permissions of a file USER makes there by touch under UMASK.
like_touched() {
  local touched=$1/out/touched expected file
  as "$2" "$3" touch "$touched"
  expected=$(permissions "$touched")
  rm -f "$touched"
  for file in "$1"/out/*.txt; do
    [ "$(permissions "$file")" = "$expected" ] ||
      fail "$(basename "$1")/out/$(basename "$file") has \"$(permissions "$file")\", a touched file \"$expected\""
  done
}
folder() {  # folder NAME: a working folder with two measurement files
  mkdir -p "$work/$1/in" "$work/$1/out"
  for name in a b; do printf '%s\r\n' "$record" >"$work/$1/in/$name.txt"; done
  chmod 755 "$work/$1" "$work/$1/in"
  echo "$work/$1"
}

shared=$(folder shared)
setfacl -m u:65533:rwx,u:65534:rwx,o::- "$shared/out" &&
  setfacl -d -m u::rwx,u:65533:rw,u:65534:rw,g::r-x,m::rwx,o::- "$shared/out" ||
  cannot_run "this file system takes no ACLs"
convert 65533 022 "$shared"
like_touched "$shared" 65533 022
convert 65534 027 "$shared"
like_touched "$shared" 65534 027
[ "$(stat -c %u "$shared/out/a.txt")" = 65534 ] || fail "user 65534 did not replace out/a.txt"

# A default ACL that grants the others everything: a new file is made with
# 0666, which takes execution from them, as from everyone.
open=$(folder open)
chown 65533 "$open/out"
setfacl -d -m u::rwx,g::rwx,o::rwx "$open/out" ||
  cannot_run "this file system takes no ACLs"
convert 65533 022 "$open"
like_touched "$open" 65533 022

# The page is the working folder's, not out's: it has what a file touched
# there has, whether out has a default ACL (under the umask 077) or the
# working folder has one (that gives the others nothing) and out none.
page_like_touched() {  # FOLDER USER UMASK
  local touched=$1/touched expected
  as "$2" "$3" touch "$touched"
  expected=$(permissions "$touched")
  rm -f "$touched"
  [ "$(permissions "$1/podglad.html")" = "$expected" ] ||
    fail "$(basename "$1")/podglad.html has \"$(permissions "$1/podglad.html")\", a touched file \"$expected\""
}
for arrangement in out-acl folder-acl; do
  paged=$(folder "paged-$arrangement")
  chown 65533 "$paged" "$paged/out"
  if [ $arrangement = out-acl ]; then
    setfacl -d -m u::rwx,g::rwx,g:staff:rwx,o::r-x "$paged/out" || cannot_run "this file system takes no ACLs"
    mask=077
  else
    setfacl -d -m u::rwx,g::r-x,o::- "$paged" || cannot_run "this file system takes no ACLs"
    mask=022
  fi
  (cd "$paged" && echo 2.5 | as 65533 $mask "$program" --podglad >"$paged/stdout" 2>&1) ||
    fail "the run with a page in $(basename "$paged") failed: $(tail -n 3 "$paged/stdout")"
  page_like_touched "$paged" 65533 $mask
done

for mask in 022 027; do
  plain=$(folder "plain-$mask")
  chown 65533 "$plain/out"
  convert 65533 $mask "$plain"
  like_touched "$plain" 65533 $mask
done
end_script "shared out/, with a default ACL and without; the page's"
