#!/usr/bin/env bash
# Makes the wine prefix in which user 65534 runs the permission cases, when
# the tests run as root (wine refuses a prefix that is not the user's own).
# Skips (exit 77; in CI fails) when wine is not installed. With `stop`, it
# ends that prefix's wine session instead.
#
#   unprivileged-prefix.sh PREFIX [stop]
set -u
. "$(dirname "$0")/common.sh"
prefix=$1
need wine
[ "$(id -u)" = 0 ] || { echo "not root: the permission cases run as this user"; exit 0; }
session() {  # start | stop, as user 65534
  setpriv --reuid=65534 --regid=65534 --clear-groups \
    env HOME="${TMPDIR:-/tmp}" WINEPREFIX="$prefix" bash "$(dirname "$0")/wine-server.sh" "$1"
}
[ -d "$prefix" ] && session stop  # at the end, or what an interrupted run left
[ "${2:-}" = stop ] && exit 0
rm -rf "$prefix"
mkdir -p "$prefix"
chown 65534:65534 "$prefix"
session start
