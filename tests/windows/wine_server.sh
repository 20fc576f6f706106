#!/bin/sh
# SPDX-FileCopyrightText: 2026 Seed 165ac04d
# SPDX-License-Identifier: MIT
# Starts (a fresh prefix, then a persistent server) or stops the wine server the tests share,
# and then removes the prefix, so that the build's folder keeps only what the build made:
#   wine_server.sh start|stop WINESERVER WINE_SH WINEPREFIX LOCALE SETARCH WINE
# WINE_SH and what follows it are the tests' launcher, which sets the prefix itself.
set -u
action=$1 wineserver=$2 prefix=$4
shift 2
# Where wineserver keeps its socket, as wine.sh says.
TMPDIR=$prefix.tmp
export TMPDIR

# Stops the prefix's server, and with it the services wineboot started. A server whose
# prefix is removed under it would run on, and so would a service that was still starting
# when its server went: it waits for that server for ever. Each repeat of the suite would
# leave more of them behind.
stop_server() {
  [ -d "$prefix" ] || return 0
  WINEPREFIX=$prefix "$wineserver" -k 2>/dev/null
  WINEPREFIX=$prefix "$wineserver" -w 2>/dev/null
  for process in /proc/[0-9]*; do
    if tr '\0' '\n' <"$process/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$prefix"; then
      kill -KILL "${process#/proc/}" 2>/dev/null
    fi
  done
  rm -rf "$TMPDIR"
  return 0
}

log=$prefix.log
stop_server
rm -rf "$prefix" "$log" || exit 1
[ "$action" = start ] || exit 0

mkdir -p "$prefix" "$TMPDIR" || exit 1
# The server and the services wineboot leaves running inherit the log file, not CTest's
# output, which they would otherwise hold open after this test ends.
if ! { WINEPREFIX=$prefix "$wineserver" -p && "$@" wineboot --init; } </dev/null >"$log" 2>&1; then
  echo "starting wine failed:" >&2
  cat "$log" >&2
  exit 1
fi
