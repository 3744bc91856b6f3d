#!/usr/bin/env bash
# Whole processes on the large folder of bench_shelf (10,000 subfolders with
# a state section each, a parent bookend with 1,000 child records), each
# against a plain single-threaded readdir + lstat walk of the same folder
# run as a process in the same round:
#   quirelta4817-inspect FOLDER             (goal: at most 3x the walk)
#   the program's first frame on FOLDER     (goal: at most 1.5x inspect)
#   peak memory of inspect                  (goal: at most 80 MB)
# Rounds interleave the programs, so that a load on the machine falls on all
# of them alike; the figures are medians over the rounds.
#
# usage: bench/whole_process.sh [BUILD_DIR [ROUNDS [FOLDERS]]]
#   BUILD_DIR  the build with the tools and benchmarks (default: build)
#   ROUNDS     measured rounds after one warm-up round (default: 15)
#   FOLDERS    subfolders of the folder (default: 10,000; the goal of
#              inspect's peak memory at 100,000 is at most 120 MB)
# The first frame needs Xvfb; without it that row is left out.
set -u
build=${1:-build}
rounds=${2:-15}
folders=${3:-10000}
inspect=$build/tools/quirelta4817-inspect
program=$build/app/quirelta4817
writer=$build/bench/bench_shelf
walk=$build/bench/bench_list_and_stat_walk
for f in "$inspect" "$program" "$writer" "$walk"; do
    [ -x "$f" ] || { echo "missing $f: build with -DQUIRELTA_TESTS=ON first" >&2; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/quirelta-whole-XXXXXX")
xvfb_pid=""
app_pid=""
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

folder=$work/big
"$writer" --write-fixture "$folder" "$folders" || { echo "the fixture could not be written" >&2; exit 1; }

# Milliseconds a command takes as a process (output discarded).
time_ms() {
    local start=$EPOCHREALTIME
    "$@" >/dev/null 2>&1
    local end=$EPOCHREALTIME
    awk -v a="$start" -v b="$end" 'BEGIN { printf "%.2f\n", (b - a) * 1000 }'
}

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else printf "%.2f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# The program's own folder is a copy of it with a settings file, so it reads
# no settings of the build and asks nothing.
have_x=0
if command -v Xvfb >/dev/null; then
    mkdir -p "$work/bin" "$work/tmp" "$work/config"
    cp "$program" "$work/bin/quirelta4817"
    printf '[layout]\r\nm_side_bar_sw=1\r\n' >"$work/bin/quirelta4817.txt"
    Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
    if [ -s "$work/display" ]; then
        have_x=1
    else
        echo "Xvfb did not start; the first frame is left out" >&2
    fi
fi

# One start of the program on the folder: the program's own figure (from
# the process start, in steps of 10 ms) and the time from just before the
# start to the wall clock it reports.
first_frame() {
    local err=$work/err.txt start line wall
    : >"$err"
    start=$EPOCHREALTIME
    DISPLAY=":$(head -n1 "$work/display")" TMPDIR=$work/tmp XDG_CONFIG_HOME=$work/config HOME=$work \
        NO_AT_BRIDGE=1 GDK_BACKEND=x11 QUIRELTA4817_FIRST_FRAME=1 \
        "$work/bin/quirelta4817" "$folder" >/dev/null 2>"$err" &
    app_pid=$!
    for _ in $(seq 1500); do grep -q '^first frame: ' "$err" && break; sleep 0.02; done
    kill "$app_pid" 2>/dev/null
    wait "$app_pid" 2>/dev/null
    app_pid=""
    line=$(grep '^first frame: ' "$err")
    [ -n "$line" ] || { echo "- -"; return; }
    wall=${line##*wall clock }
    echo "$line" | awk -v a="$start" -v w="$wall" '{ printf "%s %.2f\n", $3, (w - a) * 1000 }'
}

: >"$work/walk.txt"
: >"$work/inspect.txt"
: >"$work/frame.txt"
: >"$work/frame_outside.txt"
for round in $(seq 0 "$rounds"); do
    w=$(time_ms "$walk" "$folder")
    i=$(time_ms "$inspect" "$folder")
    f="- -"
    [ "$have_x" = 1 ] && f=$(first_frame)
    [ "$round" = 0 ] && continue  # warm-up
    echo "$w" >>"$work/walk.txt"
    echo "$i" >>"$work/inspect.txt"
    set -- $f
    [ "$1" != - ] && echo "$1" >>"$work/frame.txt" && echo "$2" >>"$work/frame_outside.txt"
done

peak_kb=$(/usr/bin/time -f '%M' "$inspect" "$folder" 2>&1 >/dev/null | tail -n1)

walk_ms=$(median <"$work/walk.txt")
inspect_ms=$(median <"$work/inspect.txt")
printf 'rounds: %d (medians), load average: %s\n' "$rounds" "$(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-52s %9.2f ms\n' "readdir + lstat walk (baseline)" "$walk_ms"
printf '%-52s %9.2f ms\n' "quirelta4817-inspect" "$inspect_ms"
if [ -s "$work/frame.txt" ]; then
    frame_ms=$(median <"$work/frame.txt")
    outside_ms=$(median <"$work/frame_outside.txt")
    printf '%-52s %9.2f ms\n' "first frame, the program's figure" "$frame_ms"
    printf '%-52s %9.2f ms\n' "first frame, from the start of the process" "$outside_ms"
fi
printf '%-52s %9.1f MB\n' "peak memory of inspect (maximum resident set)" "$(awk -v k="$peak_kb" 'BEGIN { print k / 1024 }')"
awk -v i="$inspect_ms" -v w="$walk_ms" 'BEGIN { printf "%-52s %9.2f\n", "inspect / walk (goal <= 3, moonshot 2)", i / w }'
if [ -s "$work/frame.txt" ]; then
    awk -v f="$outside_ms" -v i="$inspect_ms" 'BEGIN { printf "%-52s %9.2f\n", "first frame / inspect (goal <= 1.5)", f / i }'
fi
