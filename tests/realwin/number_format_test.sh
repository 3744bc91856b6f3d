#!/usr/bin/env bash
# The GTK backend takes the user's locale for texts but keeps numbers in the
# C format: under a decimal-comma locale the C library still writes "0.5",
# so the program's files stay readable by every copy of it. Skipped (77)
# when no such locale is installed (make test installs de_DE.UTF-8).
#
# usage: number_format_test.sh PROBE WORK_FOLDER
set -u
probe=$1
work=$2
source "$(dirname "$0")/x_session.sh"
session_begin "$work" probe

if ! locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; then
    echo "SKIP: the locale de_DE.UTF-8 is not installed"
    exit 77
fi
start_xvfb
LC_ALL=de_DE.UTF-8 timeout 60 "$probe" --number-format >"$out" 2>"$err" || fail "the probe failed"
grep -qxF "number 0.5" "$out" || fail "numbers follow the user's locale"
echo "number format: passed"
