#!/usr/bin/env bash
# Runs every fuzz harness of a fuzz build for a bounded time, all at once,
# and fails when any of them reports a finding (a sanitizer report, a broken
# promise, a crash, a time-out or running out of memory).
#
# usage: run-fuzzers.sh BUILD_FOLDER SECONDS_EACH
#
# Each harness starts from its seed inputs in tests/fuzz/corpus/NAME and
# keeps what it finds in BUILD_FOLDER/fuzz/corpus/NAME, so a later run goes
# on from there. A finding's input lands in BUILD_FOLDER/fuzz/findings; copy
# it into the seed folder once the fault is mended, so it stays tested.
set -u
build=$1
seconds=$2
here=$(cd "$(dirname "$0")/.." && pwd)
work=$build/fuzz
mkdir -p "$work/findings" "$work/logs"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$here/tests/sanitizers/lsan.supp:print_suppressions=0}

fuzzers=("$build"/tests/fuzz/*_fuzzer)
if [ ! -x "${fuzzers[0]}" ]; then
    echo "run-fuzzers: no fuzz harnesses in $build/tests/fuzz" >&2
    exit 1
fi

pids=()
names=()
for fuzzer in "${fuzzers[@]}"; do
    name=$(basename "$fuzzer" _fuzzer)
    corpus=$work/corpus/$name
    mkdir -p "$corpus"
    "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$work/findings/$name-" "$corpus" "$here/tests/fuzz/corpus/$name" \
        >"$work/logs/$name.log" 2>&1 &
    pids+=($!)
    names+=("$name")
done

failed=0
total=0
for i in "${!pids[@]}"; do
    name=${names[$i]}
    log=$work/logs/$name.log
    if wait "${pids[$i]}"; then status=passed; else status=FAILED; failed=$((failed + 1)); fi
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    total=$((total + ${runs:-0}))
    printf 'fuzz %-14s %s, %s cases\n' "$name" "$status" "${runs:-?}"
    if [ "$status" = FAILED ]; then
        echo "--- $log (last lines)"
        tail -n 60 "$log"
    fi
done
echo "fuzz: ${#pids[@]} harnesses, $total cases in ${seconds}s each"
echo "fuzz: $(( ${#pids[@]} - failed )) passed, $failed failed"
[ "$failed" -eq 0 ]
