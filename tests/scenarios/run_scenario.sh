#!/usr/bin/env bash
# Runs one scenario: makes its fixture in a fresh folder, runs the scenario
# driver on its script and checks the output and the disk afterwards.
#
# usage: run_scenario.sh DRIVER SCENARIO WORK_FOLDER
#
# A scenario file has sections, each opened by a line "[name]":
#   [fixture]  shell lines run in $ROOT before the program starts; the
#              program's own folder is $EXE ($ROOT/program, empty)
#   [script]   the driver's script ($ROOT and $EXE are replaced), run in
#              $ROOT
#   [expect]   extended regular expressions; each must match an output line
#   [absent]   extended regular expressions that no output line may match
#   [count]    "N REGEX": exactly N output lines match
#   [fails]    the driver must fail, its messages matching each expression
#   [after]    shell lines run in $ROOT afterwards; each must succeed
# The desktop's trash is $XDG_DATA_HOME/Trash, outside $ROOT.
# Helpers for [fixture] and [after]: crlf FILE LINE... (a text file with
# CR LF line ends), unchanged PATH, changed PATH,
# disk_unchanged_except PATH..., dump_field KIND NAME N (a field of the
# N-th output line of that kind, e.g. "window"), key_value FILE SECTION KEY.
set -u
driver=$1
scenario=$2
work=$3

rm -rf "$work"
mkdir -p "$work/root/program"
ROOT=$work/root
EXE=$ROOT/program
OUT=$work/out.txt
ERR=$work/err.txt
BEFORE=$work/before
# A desktop trash of the scenario's own, beside its fixture (on the same
# file system, so that what the program deletes lands there).
XDG_DATA_HOME=$work/data-home
export ROOT EXE OUT XDG_DATA_HOME

fail() {
    echo "FAIL $(basename "$scenario"): $*"
    echo "--- driver output ($OUT)"; cat "$OUT" 2>/dev/null
    echo "--- driver messages"; cat "$ERR" 2>/dev/null
    exit 1
}

section() {
    awk -v want="[$1]" '/^\[[a-z]+\]$/ { inside = ($0 == want); next } inside' "$scenario"
}
# The lines of a section without blank and comment lines, with $ROOT and
# $EXE replaced.
section_lines() {
    local line
    while IFS= read -r line; do
        [[ -z ${line//[[:space:]]/} || $line == \#* ]] && continue
        line=${line//\$EXE/$EXE}
        line=${line//\$ROOT/$ROOT}
        printf '%s\n' "$line"
    done < <(section "$1")
}

crlf() {
    local file=$1
    shift
    mkdir -p "$(dirname "$file")"
    printf '%s\r\n' "$@" >"$file"
}
unchanged() {
    local now=$ROOT/$1 then=$BEFORE/$1
    if [ ! -e "$now" ] && [ ! -e "$then" ]; then return 0; fi
    [ -e "$now" ] && [ -e "$then" ] && diff -r "$now" "$then" >/dev/null
}
changed() { ! unchanged "$1"; }
# Every path below $ROOT with its content, but those named.
listing() {
    local base=$1
    shift
    (cd "$base" && find . -mindepth 1 | sort | while IFS= read -r p; do
        p=${p#./}
        local skip=""
        for e in "$@"; do [ "$p" = "$e" ] && skip=1; done
        [ -n "$skip" ] && continue
        if [ -f "$p" ]; then echo "$p $(md5sum <"$p" | cut -d' ' -f1)"; else echo "$p"; fi
    done)
}
disk_unchanged_except() {
    diff <(listing "$BEFORE" "$@") <(listing "$ROOT" "$@") >&2
}
dump_field() {
    grep "^$1"$'\t' "$OUT" | sed -n "${3}p" | tr '\t' '\n' | sed -n "s/^$2=//p"
}
key_value() {
    tr -d '\r' <"$1" | awk -v s="[$2]" -v k="$3" '
        /^\[/ { inside = ($0 == s); next }
        inside && index($0, k "=") == 1 { print substr($0, length(k) + 2); exit }'
}

# The fixture, and a copy of it to compare with afterwards.
fixture=$(section_lines fixture)
(cd "$ROOT" && set -e && eval "$fixture") || fail "the fixture could not be made"
cp -a "$ROOT" "$BEFORE"

section_lines script >"$work/script.txt"
# The driver runs in $ROOT, so a relative path in the script names a place
# below it. A guard against a hang, not a measure of speed; below the test's
# own limit (tests/CMakeLists.txt), so that a hang still reports what the
# driver wrote.
(cd "$ROOT" && exec timeout 100 "$driver" --exe-dir "$EXE" "$work/script.txt") >"$OUT" 2>"$ERR"
code=$?

if [ -n "$(section_lines fails)" ]; then
    [ "$code" != 0 ] || fail "the driver should have failed"
    while IFS= read -r re; do
        grep -Eq -e "$re" "$ERR" || fail "no driver message matches: $re"
    done < <(section_lines fails)
else
    [ "$code" = 0 ] || fail "the driver exited with $code"
fi
while IFS= read -r re; do
    grep -Eq -e "$re" "$OUT" || fail "no output line matches: $re"
done < <(section_lines expect)
while IFS= read -r re; do
    grep -Eq -e "$re" "$OUT" && fail "an output line matches: $re"
done < <(section_lines absent)
while IFS= read -r line; do
    n=${line%% *}
    re=${line#* }
    [ "$(grep -Ec -e "$re" "$OUT")" = "$n" ] || fail "not $n output lines match: $re"
done < <(section_lines count)
# One shell for all lines, so that a line may define a function for the next.
mapfile -t after_lines < <(section_lines after)
cd "$ROOT" || fail "no fixture folder"
for line in "${after_lines[@]}"; do
    eval "$line" </dev/null || fail "after: $line"
done
echo "$(basename "$scenario"): passed"
