#!/usr/bin/env bash
# Kills the whole program with SIGKILL while it saves a big shelf, at moments
# spread over the save, and checks that the state file and the data folder's
# key file always read back as the old or the new complete file, and that
# the next save leaves no temporary file behind.
#
# usage: kill_during_save_test.sh DRIVER WORK_FOLDER [KILLS] [LANES]
#
# The shelf: 5,000 subfolders and 19 bookends on tier 0, one more bookend on
# tier 1. Each run sorts tier 0 right of the parent bookend by title or by
# reverse title (the order not stored now), drags the bookend of tier 1 to
# the place it does not stand at now, and closes, which saves the state
# file and the data folder's key file. The two orders and the two places
# give two known versions of each file, so every file found after a kill
# must be one of them.
set -u
driver=$1
work=$2
kills=${3:-200}
lanes=${4:-4}
folders=5000
bookends=20

fail() { echo "FAIL kill_during_save: $*"; exit 1; }
now_ms() { date +%s%3N; }

rm -rf "$work"
mkdir -p "$work"
# A killed run cannot remove its work folder: they all stay in here.
export TMPDIR=$work/tmp
mkdir -p "$TMPDIR"
template=$work/template

# The fixture: folders f0000... with their stored places, and the bookends.
make_fixture() {
    local shown=$1/shown
    mkdir -p "$1/program" "$shown/quirelta4817"
    (cd "$shown" && seq -f 'f%04g' 0 $((folders - 1)) | xargs mkdir)
    {
        printf '[m_world_size]\r\nm_disp_dan=2\r\n'
        for ((i = 0; i < folders; i++)); do
            printf '[attribute_f%04d_]\r\ndan=0\r\npos_x=%d\r\n' "$i" $((100 + 60 * i))
        done
    } >"$shown/quirelta4817.txt"
    {
        printf '[attribute]\r\ndan=0\r\npos_x=0\r\n'
        printf 'bookend_sub_000=1, 200, 50,200,"","b00",,,,-1,"","","00000000-0000-4000-8000-000000000000",0,"","",0,"","",""\r\n'
        for ((j = 1; j < bookends; j++)); do
            printf 'bookend_sub_%03d=0, %d, 50,200,"","b%02d",,,,-1,"","","00000000-0000-4000-8000-0000000000%02d",0,"","",0,"","",""\r\n' \
                "$j" $((100 + 60 * folders + 100 * j)) "$j" "$j"
        done
        printf 'bookend_sub_max=%d\r\nbookend_sub_version=2\r\n' "$bookends"
    } >"$shown/quirelta4817/quirelta4817.txt"
}

state_of() { echo "$1/shown/quirelta4817.txt"; }
data_of() { echo "$1/shown/quirelta4817/quirelta4817.txt"; }

# Writes the script of one run: sort in ORDER (title or reverse), drag the
# bookend of tier 1 to SPOT (a: world x 200, b: world x 400), then close
# (with "shift" the program closes without saving).
script_for() {
    local root=$1 order=$2 spot=$3 close=${4:-}
    local row=右側をタイトル順に並べる drag="170 260 314 260"
    [ "$order" = reverse ] && row=右側をタイトル逆順に並べる
    [ "$spot" = a ] && drag="314 260 170 260"
    local script=$root/script-$order-$spot$close.txt
    printf 'clock 2024-05-01T10:00:00\nstart %s\nrclick 39 470\nchoose %s\ndrag %s\nclose %s\n' "$root/shown" "$row" "$drag" "$close" >"$script"
    echo "$script"
}

run_once() {  # root order spot [shift]
    local root=$1
    (cd "$root" && timeout 120 "$driver" --exe-dir "$root/program" "$(script_for "$@")" >"$root/out.txt" 2>"$root/err.txt") ||
        fail "an uninterrupted run ($2 $3 ${4:-}) failed: $(cat "$root/err.txt")"
}

# What the next run does: the order and the spot the files do not hold now.
next_order() { if cmp -s "$(state_of "$1")" "$work/state.title"; then echo reverse; else echo title; fi; }
next_spot() { if cmp -s "$(data_of "$1")" "$work/data.b"; then echo a; else echo b; fi; }

temp_files() { find "$1/shown" -maxdepth 2 -name '.quirelta-tmp-*' | wc -l; }

make_fixture "$template"

# Both versions of both files, and that each run from either one gives
# the same bytes again.
# The first saves fill in every folder's section; from the third run on,
# each run gives the same bytes as the run two before it.
cal=$work/calibrate
cp -a "$template" "$cal"
run_once "$cal" title b
run_once "$cal" reverse a
run_once "$cal" title b
cp "$(state_of "$cal")" "$work/state.title"; cp "$(data_of "$cal")" "$work/data.b"
run_once "$cal" reverse a
cp "$(state_of "$cal")" "$work/state.reverse"; cp "$(data_of "$cal")" "$work/data.a"
cmp -s "$work/state.title" "$work/state.reverse" && fail "the two orders give the same state file"
cmp -s "$work/data.a" "$work/data.b" && fail "the two places give the same data folder file"
[ "$(grep -c '^\[attribute_f' "$work/state.title")" = "$folders" ] || fail "the state file lacks folder sections"
[ "$(grep -c '^bookend_sub_[0-9]*=' "$work/data.a")" = "$bookends" ] || fail "the data folder file lacks bookends"
for spot in b a; do
    order=title; [ $spot = a ] && order=reverse
    run_once "$cal" $order $spot
    cmp -s "$(state_of "$cal")" "$work/state.$order" && cmp -s "$(data_of "$cal")" "$work/data.$spot" ||
        fail "the same run twice gave different files ($order $spot)"
done

# How long a run takes with and without its save: the kills fall from a
# little before the save starts to a little after it ends.
timed() {  # root order [shift] -> milliseconds
    local start end
    start=$(now_ms)
    run_once "$@"
    end=$(now_ms)
    echo $((end - start))
}
without_save=0
with_save=0
for round in 1 2 3; do
    without_save=$((without_save + $(timed "$cal" "$(next_order "$cal")" "$(next_spot "$cal")" shift)))
    with_save=$((with_save + $(timed "$cal" "$(next_order "$cal")" "$(next_spot "$cal")")))
done
without_save=$((without_save / 3))
with_save=$((with_save / 3))
save=$((with_save - without_save))
[ "$save" -lt 20 ] && save=20
first=$((without_save - save / 2))
[ "$first" -lt 0 ] && first=0
span=$((save * 2))
echo "run without saving ${without_save} ms, with saving ${with_save} ms: kills from ${first} ms over ${span} ms"

# One lane: its own copy of the shelf, kills at every LANES-th moment.
lane() {
    local n=$1 root=$work/lane$n
    cp -a "$cal" "$root"
    local order spot i delay pid
    local killed_old=0 killed_new=0 killed_mixed=0 temps=0
    for ((i = n; i < kills; i += lanes)); do
        # The versions of the files before and after this run.
        order=$(next_order "$root")
        spot=$(next_spot "$root")
        cp "$(state_of "$root")" "$root/state.before"
        cp "$(data_of "$root")" "$root/data.before"
        delay=$((first + span * i / kills))
        local script
        script=$(script_for "$root" "$order" "$spot")
        (cd "$root" && exec "$driver" --exe-dir "$root/program" "$script" >/dev/null 2>&1) &
        pid=$!
        sleep "$(printf '%d.%03d' $((delay / 1000)) $((delay % 1000)))"
        kill -KILL "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null

        local s d
        s=$(state_of "$root"); d=$(data_of "$root")
        local s_old=0 s_new=0 d_old=0 d_new=0
        cmp -s "$s" "$root/state.before" && s_old=1
        cmp -s "$s" "$work/state.$order" && s_new=1
        cmp -s "$d" "$root/data.before" && d_old=1
        cmp -s "$d" "$work/data.$spot" && d_new=1
        [ $s_old = 1 ] || [ $s_new = 1 ] || { cp "$s" "$work/broken-state-$i"; echo "lane $n kill $i at ${delay} ms: the state file is neither old nor new"; return 1; }
        [ $d_old = 1 ] || [ $d_new = 1 ] || { cp "$d" "$work/broken-data-$i"; echo "lane $n kill $i at ${delay} ms: the data folder file is neither old nor new"; return 1; }
        if [ $s_new = 1 ] && [ $d_new = 1 ]; then killed_new=$((killed_new + 1))
        elif [ $s_old = 1 ] && [ $d_old = 1 ]; then killed_old=$((killed_old + 1))
        else killed_mixed=$((killed_mixed + 1)); fi
        [ "$(temp_files "$root")" -gt 0 ] && temps=$((temps + 1))

        # The next save, uninterrupted: both files new, and no leftovers.
        order=$(next_order "$root")
        spot=$(next_spot "$root")
        run_once "$root" "$order" "$spot"
        cmp -s "$s" "$work/state.$order" || { echo "lane $n: the save after kill $i did not write the state file"; return 1; }
        cmp -s "$d" "$work/data.$spot" || { echo "lane $n: the save after kill $i did not write the data folder file"; return 1; }
        [ "$(temp_files "$root")" = 0 ] || { echo "lane $n: a temporary file is left after the save that followed kill $i"; return 1; }
    done
    echo "$killed_old $killed_new $killed_mixed $temps" >"$work/lane$n.result"
}

pids=()
for ((n = 0; n < lanes; n++)); do
    lane $n &
    pids+=($!)
done
status=0
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
[ $status = 0 ] || fail "see above"

read -r total_old total_new total_mixed total_temps < <(cat "$work"/lane*.result |
    awk '{o += $1; n += $2; m += $3; t += $4} END {print o, n, m, t}')
echo "kills: $kills; files found old: $total_old, new: $total_new, one old and one new: $total_mixed;" \
     "kills that left a temporary file: $total_temps; records lost: 0"
echo "1 passed, 0 failed"
