#!/usr/bin/env bash
# A shelf on a network share: an SSH server on 127.0.0.1 with a key made
# for the test, the shelf's folder mounted through sshfs (FUSE), and two
# copies of the program, one on the local path and one through the mount.
# Each adds bookends and moves folders and saves, first in turn and then at
# the same moments; afterwards every bookend and every move is there.
# A second mount whose server refuses the rename that replaces a file
# (sshfs without its rename workaround) must still save, or say it could
# not, and never lose the file that was there.
#
# usage: network_share_test.sh DRIVER WORK_FOLDER
# Exits 77 (skipped) with the reason where FUSE or sshfs cannot be had.
set -u
driver=$1
work=$(realpath -m "$2")
rounds_in_turn=2
rounds_together=2

skip() { echo "SKIP network_share: $*"; exit 77; }
fail() { echo "FAIL network_share: $*"; exit 1; }

for tool in /usr/sbin/sshd sshfs ssh-keygen fusermount3; do
    command -v "$tool" >/dev/null || skip "$tool is not installed"
done
grep -qw fuse /proc/filesystems || modprobe fuse 2>/dev/null || skip "the kernel has no FUSE and modprobe fuse failed"
[ -c /dev/fuse ] || skip "/dev/fuse is missing"

rm -rf "$work"
mkdir -p "$work"/{keys,share,mnt,mnt_norename}
sshd_pid=""
cleanup() {
    fusermount3 -u -z "$work/mnt" 2>/dev/null
    fusermount3 -u -z "$work/mnt_norename" 2>/dev/null
    [ -n "$sshd_pid" ] && kill "$sshd_pid" 2>/dev/null
}
trap cleanup EXIT

# The server: only this test's keys, only on the loopback address.
ssh-keygen -q -t ed25519 -N '' -f "$work/keys/host" || fail "no host key"
ssh-keygen -q -t ed25519 -N '' -f "$work/keys/user" || fail "no user key"
cp "$work/keys/user.pub" "$work/keys/authorized_keys"
chmod 600 "$work/keys/authorized_keys"
mkdir -p /run/sshd
port=""
for try in 1 2 3 4 5 6 7 8; do
    candidate=$((20000 + RANDOM % 20000))
    cat >"$work/sshd_config" <<CONF
ListenAddress 127.0.0.1
Port $candidate
HostKey $work/keys/host
AuthorizedKeysFile $work/keys/authorized_keys
PermitRootLogin prohibit-password
PasswordAuthentication no
KbdInteractiveAuthentication no
UsePAM no
StrictModes no
PidFile $work/sshd.pid
Subsystem sftp internal-sftp
CONF
    /usr/sbin/sshd -D -e -f "$work/sshd_config" 2>"$work/sshd.log" &
    sshd_pid=$!
    for wait in $(seq 50); do
        grep -q 'Server listening' "$work/sshd.log" && break
        kill -0 "$sshd_pid" 2>/dev/null || break
        sleep 0.1
    done
    if grep -q 'Server listening' "$work/sshd.log"; then port=$candidate; break; fi
    kill "$sshd_pid" 2>/dev/null; wait "$sshd_pid" 2>/dev/null; sshd_pid=""
done
[ -n "$port" ] || fail "the SSH server did not start: $(cat "$work/sshd.log")"

ssh_options="-p $port -o IdentityFile=$work/keys/user -o StrictHostKeyChecking=no -o UserKnownHostsFile=/dev/null -o BatchMode=yes -o LogLevel=ERROR"
# shellcheck disable=SC2086
sshfs $ssh_options "$(id -un)@127.0.0.1:$work/share" "$work/mnt" -o cache=no,attr_timeout=0,entry_timeout=0 \
    2>"$work/sshfs.log" || skip "sshfs cannot mount here: $(cat "$work/sshfs.log")"
# The same share through a server that refuses to rename over a file.
# shellcheck disable=SC2086
sshfs $ssh_options "$(id -un)@127.0.0.1:$work/share" "$work/mnt_norename" \
    -o cache=no,attr_timeout=0,entry_timeout=0 \
    -o "sftp_server=/usr/lib/openssh/sftp-server -P posix-rename" \
    2>>"$work/sshfs.log" || fail "the second mount failed: $(cat "$work/sshfs.log")"

# The shelf: folders F00.. on tier 0, an empty tier 1.
folders=$((2 * (rounds_in_turn + rounds_together)))
shown=$work/share/shown
mkdir -p "$shown/quirelta4817"
{
    printf '[m_world_size]\r\nm_disp_dan=2\r\n'
    for ((i = 0; i < folders; i++)); do
        mkdir "$shown/$(printf 'F%02d' $i)"
        printf '[attribute_F%02d_]\r\ndan=0\r\npos_x=%d\r\n' $i $((100 + 80 * i))
    done
} >"$shown/quirelta4817.txt"
printf '[attribute]\r\ndan=1\r\npos_x=0\r\n' >"$shown/quirelta4817/quirelta4817.txt"

# One copy's turn: folder number F dragged from tier 0 up to tier 1, a
# bookend titled TITLE put on tier 0 where the folder stood, then close.
# The folders stand 80 units apart, so all of them are in sight.
# Without F, the bookend goes to the free start of tier 0.
# With WAIT (milliseconds) the copy waits before closing, so that two copies
# started together have both loaded the shelf before either saves: their
# saves then meet, and neither sees the other's items on its screen.
turn() {  # name folder_path title [f [wait]]
    local name=$1 path=$2 title=$3 f=${4:-} wait=${5:-}
    local exe=$work/program-$name
    mkdir -p "$exe"
    local sx=40 move=""
    if [ -n "$f" ]; then
        sx=$(awk -v w=$((100 + 80 * f + 35)) 'BEGIN { printf "%d", 21.6 + w * 0.7205 }')
        move="drag $sx 428 40 260"
    fi
    cat >"$work/script-$name.txt" <<SCRIPT
start $path
$move
rclick $((sx - 10)) 470
choose ブックエンド追加
type $title
key Return
${wait:+sleep $wait}
close
SCRIPT
    (cd "$work" && timeout 120 "$driver" --exe-dir "$exe" "$work/script-$name.txt" \
        >"$work/out-$name-$title.txt" 2>"$work/err-$name-$title.txt") ||
        { echo "copy $name ($title) failed: $(cat "$work/err-$name-$title.txt")"; return 1; }
}

titles=()
moved=()
for ((r = 0; r < rounds_in_turn + rounds_together; r++)); do
    lt=L$r mt=M$r
    lf=$((2 * r)) mf=$((2 * r + 1))
    if [ $r -lt $rounds_in_turn ]; then
        turn local "$shown" $lt $lf || fail "in turn"
        turn mount "$work/mnt/shown" $mt $mf || fail "in turn"
    else
        turn local "$shown" $lt $lf 1500 & a=$!
        turn mount "$work/mnt/shown" $mt $mf 1500 & b=$!
        wait $a || fail "at the same moment"
        wait $b || fail "at the same moment"
    fi
    titles+=($lt $mt)
    moved+=($lf $mf)
done

data=$(tr -d '\r' <"$shown/quirelta4817/quirelta4817.txt")
state=$(tr -d '\r' <"$shown/quirelta4817.txt")
lost=0
lost_record() { echo "$1"; lost=$((lost + 1)); }
for t in "${titles[@]}"; do
    n=$(grep -c "^bookend_sub_[0-9]*=.*,\"$t\"," <<<"$data")
    [ "$n" = 1 ] || lost_record "bookend $t is there $n times"
done
for f in "${moved[@]}"; do
    name=$(printf 'F%02d' "$f")
    dan=$(awk -v s="[attribute_${name}_]" '$0 == s { inside = 1; next } /^\[/ { inside = 0 } inside && /^dan=/ { sub(/^dan=/, ""); print }' <<<"$state")
    [ "$dan" = 1 ] || lost_record "the move of $name is lost (dan=$dan)"
done
for ((i = 0; i < folders; i++)); do
    grep -q "^\[attribute_$(printf 'F%02d' $i)_\]" <<<"$state" || lost_record "the section of F$i is lost"
done
leftovers=$(find "$shown" -maxdepth 2 -name '.quirelta-tmp-*' | wc -l)
[ "$leftovers" = 0 ] || { echo "$leftovers temporary files are left"; lost=$((lost + 1)); }
[ "$lost" = 0 ] || fail "$lost records lost or doubled"
echo "network share: ${#titles[@]} bookends and ${#moved[@]} moves by two copies ($rounds_in_turn rounds in turn, $rounds_together at the same moments), none lost"

# A save through the mount that cannot rename over the old file; first,
# that the mount refuses such a rename indeed.
printf 'old' >"$work/share/probe"; printf 'new' >"$work/share/probe.new"
mv -f "$work/mnt_norename/probe.new" "$work/mnt_norename/probe" 2>/dev/null &&
    fail "the refusing mount renamed over a file"
rm -f "$work/share/probe" "$work/share/probe.new"
cp "$shown/quirelta4817/quirelta4817.txt" "$work/data.before"
turn norename "$work/mnt_norename/shown" N0 || fail "the copy on the refusing mount failed"
data_after=$(tr -d '\r' <"$shown/quirelta4817/quirelta4817.txt")
for t in "${titles[@]}"; do
    grep -q "^bookend_sub_[0-9]*=.*,\"$t\"," <<<"$data_after" || fail "bookend $t was lost by the save on the refusing mount"
done
if grep -q '^bookend_sub_[0-9]*=.*,"N0",' <<<"$data_after"; then
    echo "refused rename: the save fell back and wrote the file in place"
elif grep -q '^box' "$work/out-norename-N0.txt"; then
    echo "refused rename: the save was reported: $(grep '^box' "$work/out-norename-N0.txt" | head -n 1)"
else
    fail "the save on the refusing mount neither wrote the file nor said so"
fi
leftovers=$(find "$shown" -maxdepth 2 -name '.quirelta-tmp-*' | wc -l)
[ "$leftovers" = 0 ] || fail "$leftovers temporary files are left after the refused rename"
echo "1 passed, 0 failed"
