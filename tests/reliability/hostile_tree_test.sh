#!/usr/bin/env bash
# A shelf whose folder holds what a hostile or careless tree holds: links
# that loop, links out of the tree (to a canary folder whose files and
# times must stay as they are), an unreadable folder, names with line
# breaks, tabs, backslashes, invalid UTF-8 and characters CP932 lacks, a
# name of 250 bytes and a path near the length limit, and 50,000 entries.
# The whole program loads it, surveys the folders, saves, and loads it
# again: every name is listed again, and nothing outside the tree changes.
#
# usage: hostile_tree_test.sh DRIVER WORK_FOLDER
set -u
driver=$1
work=$(realpath -m "$2")
fail() { echo "FAIL hostile_tree: $*"; exit 1; }

rm -rf "$work"
root=$work/root
shown=$root/shown
mkdir -p "$root/program" "$shown" "$root/canary/sub"
echo keep >"$root/canary/a.txt"
echo keep >"$root/canary/sub/b.txt"
touch -d '2001-02-03 04:05:06' "$root/canary/a.txt" "$root/canary/sub/b.txt" "$root/canary/sub" "$root/canary"

cd "$shown" || fail "no shown folder"
long=$(printf 'L%.0s' $(seq 250))
names=("tab	name" $'line\nbreak' 'back\slash' $'bad\xff\xfeutf8' 'café' '😀emoji' "$long" hostile many)
for n in "${names[@]}"; do mkdir -- "$n" || fail "cannot make $n"; done
ln -s . hostile/loop
ln -s ../hostile hostile/back_up
ln -s ../../canary hostile/outside
ln -s ../../canary/a.txt hostile/outside_file
mkdir hostile/locked && echo x >hostile/locked/f && chmod 000 hostile/locked
# A path of about 4,000 bytes below hostile/deep.
deep=hostile/deep
for i in $(seq 16); do deep=$deep/$(printf 'd%.0s' $(seq 240)); done
mkdir -p "$deep" && echo x >"$deep/end.txt" || fail "no deep path"
python3 -c "
import os
for i in range(50000):
    open('many/e%05d' % i, 'w').close()
" || fail "no entries"
cd "$root" || fail "no root"

snapshot() {  # what lies outside the shown folder and the backup: paths, sizes, times, contents
    (cd "$root" && find . -mindepth 1 -path ./shown -prune -o -path ./program -prune -o -path ./store -prune -o -printf '%p %s %T@ %m\n' | sort
     find canary -type f -exec md5sum {} + | sort)
}
snapshot >"$work/outside.before"

run() {  # name script-lines...
    local name=$1
    shift
    printf '%s\n' "$@" >"$work/$name.script"
    (cd "$root" && timeout 300 "$driver" --exe-dir "$root/program" "$work/$name.script" \
        >"$work/$name.out" 2>"$work/$name.err") || fail "run $name failed: $(cat "$work/$name.err")"
}
listed() { grep -a '^item' "$1" | LC_ALL=C sed -n 's/.*\tname=\([^\t]*\)\t.*/\1/p' | LC_ALL=C sort; }

# First look: where the folders stand on the screen.
run look "start $shown" dump "close shift"
listed "$work/look.out" >"$work/names.first"
[ "$(wc -l <"$work/names.first")" = "${#names[@]}" ] ||
    fail "listed $(wc -l <"$work/names.first") folders, not ${#names[@]}: $(tr '\n' ' ' <"$work/names.first")"
centre() {  # the screen centre of the item of that dump name
    grep -a "^item" "$work/look.out" | LC_ALL=C awk -F'\t' -v want="name=$1" '
        { for (i = 1; i <= NF; i++) if ($i == want) found = 1 }
        found { for (i = 1; i <= NF; i++) if ($i ~ /^screen=/) { split(substr($i, 8), s, ","); printf "%d %d\n", s[1] + s[3] / 2, s[2] + s[4] / 2; exit } }'
}
hostile_at=$(centre hostile)
many_at=$(centre many)
[ -n "$hostile_at" ] && [ -n "$many_at" ] || fail "the folders hostile and many are not in sight"

# The survey of both folders, then a save (asked first: the folder has no
# state file yet).
start=$(date +%s%3N)
run survey "start $shown" "rclick $hostile_at" "choose 表層ｻｲｽﾞの情報を更新する" \
    "rclick $many_at" "choose 表層ｻｲｽﾞの情報を更新する" dump close "choose ＯＫ"
took=$(( $(date +%s%3N) - start ))
[ -s "$shown/quirelta4817.txt" ] || fail "the state file was not written"
grep -a '^box' "$work/survey.out" | grep -av 'PERMISSION (tana)' && fail "a box other than the permission came up"
# The survey counts the 50,000 files, and counts links as links: the loop
# and the links out of the tree are never walked into.
grep -aq $'^item\t.*\tname=many\t.*\tsurface=50000,0,0\t' "$work/survey.out" || fail "many was not surveyed as 50,000 files"
grep -aq $'^item\t.*\tname=hostile\t.*\tsurface=4,41,2\t' "$work/survey.out" ||
    fail "hostile was surveyed through its links: $(grep -a $'name=hostile\t' "$work/survey.out" | grep -ao 'surface=[^\t]*')"
[ "$(tr -d '\r' <"$shown/quirelta4817.txt" | grep -ac '^\[attribute_.*_\]$')" = "${#names[@]}" ] ||
    fail "not every folder has its section in the state file"

# Loaded again: every name is listed again, the survey results stayed.
run again "start $shown" dump "close shift"
listed "$work/again.out" >"$work/names.again"
diff "$work/names.first" "$work/names.again" >/dev/null || fail "the names changed: $(diff "$work/names.first" "$work/names.again")"
grep -a '^box' "$work/again.out" && fail "a box came up on loading again"

# A backup of the whole tree from the shelf menu (administrator grade) into
# a storage place beside it: every name arrives, links arrive as links and
# are never walked into, the 50,000 entries and the deep path are copied.
printf '[etc]\r\nm_grade=3\r\n' >"$root/program/quirelta4817.txt"
# The free place right of the last folder on the lowest tier.
free_at=$(grep -a '^item' "$work/look.out" | awk -F'\t' '
    { for (i = 1; i <= NF; i++) if ($i ~ /^screen=/) { split(substr($i, 8), r, ","); if (r[1] + r[3] > right) right = r[1] + r[3]; y = r[2] + r[4] * 0.7 } }
    END { printf "%d %d\n", right + 15, y }')
start=$(date +%s%3N)
run backup "start $shown" "rclick $free_at" "choose 差分でバックアップ" "folder $root/store" "choose 転送先参照" \
    "choose 開始" "choose 閉じる" "close shift"
backup_took=$(( $(date +%s%3N) - start ))
grep -aq '^box 差分でバックアップ' "$work/backup.out" || fail "the backup did not end with its result box"
for n in "${names[@]}"; do [ -d "$root/store/$n" ] || fail "the backup lacks $n"; done
[ -L "$root/store/hostile/loop" ] && [ -L "$root/store/hostile/outside" ] && [ -L "$root/store/hostile/outside_file" ] ||
    fail "links were not copied as links"
[ "$(readlink "$root/store/hostile/outside")" = ../../canary ] || fail "a link was copied with another target"
[ -e "$root/store/$deep/end.txt" ] || fail "the deep path was not copied"
[ "$(find "$root/store/many" -type f | wc -l)" = 50000 ] || fail "the 50,000 entries were not all copied"

snapshot >"$work/outside.after"
diff "$work/outside.before" "$work/outside.after" >/dev/null ||
    fail "something outside the tree changed: $(diff "$work/outside.before" "$work/outside.after" | head -n 5)"
[ -e "$shown/hostile/locked/f" ] && [ -L "$shown/hostile/loop" ] && [ -L "$shown/hostile/outside" ] ||
    fail "the tree itself lost an entry"
chmod 700 "$shown/hostile/locked"
echo "hostile tree: ${#names[@]} folders, 50,000 entries, loaded, surveyed and saved in ${took} ms, backed up in ${backup_took} ms; outside unchanged"
echo "1 passed, 0 failed"
