#!/usr/bin/env bash
# Runs COMMAND ARGS..., or skips (exit 77) when COMMAND is not installed.
set -u
if ! command -v "$1" >/dev/null; then
  echo "skipped: $1 is not installed"
  exit 77
fi
exec "$@"
