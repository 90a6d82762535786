#!/usr/bin/env bash
# The wine session that the Windows tests share, in the prefix WINEPREFIX:
# `start` makes the prefix and starts its server and the session's own
# programs before any test runs; `stop` ends them after the last, together
# with anything a test left running.
#
# A wine program that finds no server running starts one, and the server
# and the session's programs keep that program's standard error open as
# long as they run: the test that happened to start them would not end, in
# CTest's eyes, before every other test had, and a session started on a
# test's terminal would end with that terminal. Here they get neither.
#
#   wine-server.sh start | stop
set -u
. "$(dirname "$0")/common.sh"
need wine wineserver
# Ends the session, if one runs, and waits until its server is gone: a
# server still on its way out would refuse a new one, or serve it. The
# folder it kept its socket in (server-DEVICE-INODE of the prefix, in a
# folder of wine's own in /tmp) goes with it.
end_session() {
  wineserver -k 2>/dev/null
  wineserver -w 2>/dev/null
  [ -d "${WINEPREFIX:-}" ] || return 0
  local id folder
  id=server-$(stat -c %D "$WINEPREFIX")-$(printf '%x' "$(stat -c %i "$WINEPREFIX")")
  for folder in /tmp/wine-*/"$id" "/tmp/.wine-$(id -u)/$id"; do
    [ -d "$folder" ] && [ -O "$folder" ] || continue
    rm -rf "$folder"
    rmdir "$(dirname "$folder")" 2>/dev/null
  done
  return 0
}
case $1 in
  start)
    end_session  # what an interrupted run left
    # (The server wants its prefix's folder; wineboot fills it.)
    mkdir -p "${WINEPREFIX:?}"
    # Five minutes after its last program, so that no pause between tests
    # ends it.
    wineserver -p300 </dev/null >/dev/null 2>&1 || { echo "FAILED: the wine server did not start"; exit 1; }
    log=$(mktemp "${TMPDIR:-/tmp}/czolowki-wineboot.XXXXXX")
    wineboot --init </dev/null >"$log" 2>&1
    status=$?
    cat "$log"
    rm -f "$log"
    exit $status
    ;;
  stop)
    end_session
    exit 0
    ;;
esac
echo "usage: wine-server.sh start | stop"
exit 2
