#!/usr/bin/env bash
# Runs COMMAND ARGS..., or skips (exit 77; in CI fails) when COMMAND is not
# installed.
set -u
. "$(dirname "$0")/common.sh"
need "$1"
exec "$@"
