#!/bin/sh
# SPDX-FileCopyrightText: 2026 Seed 165ac04d
# SPDX-License-Identifier: MIT
# Runs a test's command with SCRATCH naming a new folder in TMPDIR, and removes the folder
# after, however the command ended, so that a test leaves nothing behind:
#   in_scratch.sh COMMAND [ARGUMENT...]
set -u
SCRATCH=$(mktemp -d) || exit 1
export SCRATCH
"$@"
status=$?
rm -rf "$SCRATCH"
exit "$status"
