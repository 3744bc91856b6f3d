#!/usr/bin/env bash
# Fails when a test program lists a parameterised case by its index
# ("Limits/Fit.Cuts/0") or prints its parameter as raw memory
# ("GetParam() = 32-byte object <...>").
#
# usage: check_test_names.sh TEST_PROGRAM...
set -u
status=0
for program in "$@"; do
    listing=$("$program" --gtest_list_tests) || { echo "FAIL: $program cannot list its tests"; status=1; continue; }
    bad=$(printf '%s\n' "$listing" | grep -E '^  [^ ]*/[0-9]+( |$)|GetParam\(\) = [0-9]+-byte object')
    if [ -n "$bad" ]; then
        echo "FAIL: $(basename "$program") has unreadable parameterised tests:"
        printf '%s\n' "$bad" | cut -c1-160
        status=1
    fi
done
[ "$status" = 0 ] && echo "every parameterised test has a readable name"
exit "$status"
