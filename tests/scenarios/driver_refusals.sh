#!/usr/bin/env bash
# The scenario driver refuses what it cannot carry out: it exits non-zero
# with a message naming the line, and a box left waiting is not answered.
#
# usage: driver_refusals.sh DRIVER WORK_FOLDER
set -u
driver=$1
work=$2
rm -rf "$work"
mkdir -p "$work/shown/Alpha"

# name | script lines (separated by ";") | expected message (extended regex)
cases=(
    "unknown command|start;frobnicate 1 2|:2: frobnicate: unknown command"
    "bad number|start;click ten 20|:2: click: expects X Y"
    "bad modifier|start;click 10 20 super|:2: click: expects X Y and optionally ctrl"
    "bad key|start;key Hyper|:2: key: expects one key name"
    "no such date|clock 2024-02-30T10:00:00|:1: clock: expects a local time"
    "no such request|refuse print no printer|:1: refuse: expects open, explore, select, launch or new-instance"
    "size too late|start;size 100 100|:2: size: the screen size is set before start"
    "before start|dump|:1: dump: no program is running"
    "nothing shown|start;choose ＯＫ|:2: choose: no menu or box is shown"
    "no such row|start;resize 300 300;close;choose ＯＫ|:4: choose: \"ＯＫ\" is no row of \"PERMISSION \(exe\)\" \(rows .*10130:作成する, 10132:キャンセル\)"
    "busy without a row|start;busy|:2: busy: expects the text of a row"
    "busy without a box|start;busy 中止;click 200 470|:2: busy: \"中止\" is no row of the box on top while the program is busy \(none is shown\)"
    "ended in a box|start;resize 300 300;close|the script ended while the program waits in \"PERMISSION \(exe\)\""
)

failures=0
for entry in "${cases[@]}"; do
    IFS='|' read -r name lines expected <<<"$entry"
    folder="$work/${name// /_}"
    mkdir -p "$folder/program"
    tr ';' '\n' <<<"${lines//start/start $work/shown}" >"$folder/script.txt"
    timeout 100 "$driver" --exe-dir "$folder/program" "$folder/script.txt" >"$folder/out.txt" 2>"$folder/err.txt"
    code=$?
    if [ "$code" = 0 ]; then
        echo "FAIL $name: the driver succeeded"
        failures=1
    elif ! grep -Eq -e "$expected" "$folder/err.txt"; then
        echo "FAIL $name: expected a message matching: $expected"
        cat "$folder/err.txt"
        failures=1
    fi
    # Whatever stopped the script, a waiting box was not agreed to.
    if [ -e "$folder/program/quirelta4817.txt" ]; then
        echo "FAIL $name: the settings file was written"
        failures=1
    fi
done

# A script that cannot be read.
if "$driver" "$work/missing.txt" 2>"$work/missing.err"; then
    echo "FAIL missing script: the driver succeeded"
    failures=1
elif ! grep -q "cannot read the script" "$work/missing.err"; then
    echo "FAIL missing script: $(cat "$work/missing.err")"
    failures=1
fi

[ "$failures" = 0 ] && echo "driver refusals: all cases passed"
exit "$failures"
