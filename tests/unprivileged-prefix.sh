#!/usr/bin/env bash
# Makes the wine prefix in which user 65534 runs the permission cases, when
# the tests run as root (wine refuses a prefix that is not the user's own).
# Skips (exit 77; in CI fails) when wine is not installed.
#
#   unprivileged-prefix.sh PREFIX
set -u
. "$(dirname "$0")/common.sh"
prefix=$1
need wine
[ "$(id -u)" = 0 ] || { echo "not root: the permission cases run as this user"; exit 0; }
as_65534() {
  setpriv --reuid=65534 --regid=65534 --clear-groups \
    env HOME="${TMPDIR:-/tmp}" WINEPREFIX="$prefix" "$@"
}
[ -d "$prefix" ] && as_65534 bash "$(dirname "$0")/wine-server.sh" stop  # what an interrupted run left
rm -rf "$prefix"
mkdir -p "$prefix"
chown 65534:65534 "$prefix"
as_65534 bash "$(dirname "$0")/wine-server.sh" start
