#!/bin/sh
# SPDX-FileCopyrightText: 2026 Seed 165ac04d
# SPDX-License-Identifier: MIT
# Starts a Windows program under wine in the tests' prefix, with wine's own messages, which
# would land in the program's stderr, silenced:
#   wine.sh WINEPREFIX LOCALE SETARCH WINE PROGRAM [ARGUMENT...]
# LOCALE and SETARCH are the paths of those tools, WINE that of the wine loader.
set -u
WINEPREFIX=$1 locale=$2 setarch=$3 wine=$4
shift 4
# wineserver keeps its socket in a folder it makes in TMPDIR and leaves there: the prefix's
# own, beside it, which the last test removes.
TMPDIR=$WINEPREFIX.tmp
WINEDEBUG=-all
export WINEPREFIX TMPDIR WINEDEBUG
# wine reads the paths it is given, its prefix's and the program's, in the character set of
# the locale: where that is ASCII (no locale set, or one not installed, as some tests give),
# a folder named in Polish letters does not open. Only the character set is made UTF-8
# then; every other part of the locale stays as given.
if [ "$("$locale" charmap 2>/dev/null)" != UTF-8 ]; then
  if [ -n "${LC_ALL-}" ]; then
    LC_COLLATE=$LC_ALL LC_MONETARY=$LC_ALL LC_NUMERIC=$LC_ALL LC_TIME=$LC_ALL
    LC_MESSAGES=$LC_ALL
    export LC_COLLATE LC_MONETARY LC_NUMERIC LC_TIME LC_MESSAGES
    unset LC_ALL
  fi
  LC_CTYPE=C.UTF-8
  export LC_CTYPE
fi
# Debian 12's wine64 has no preloader, so the kernel may put its heap, at random, on the
# address where wine must map its shared user data; it then exits 1 before the program
# runs, about once in 9000 starts. Without address randomisation the heap never gets there.
exec "$setarch" -R "$wine" "$@"
