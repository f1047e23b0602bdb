#!/bin/sh
# run.sh BUILD-FOLDER SECONDS [NAME...]: runs every fuzz target of the build (or the ones
# named: dates, jetsql, ...) for SECONDS each, on a copy
# of its committed corpus grown in BUILD-FOLDER/tests/fuzz/found/, and prints each one's
# executions. Stops at the first target that finds a crash (its input is kept there too).
set -eu
build=$1
seconds=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)
export QT_QPA_PLATFORM=offscreen TZ=UTC LANG=C.UTF-8 LC_ALL=C.UTF-8
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
for program in "$build"/tests/fuzz/fuzz_*; do
    [ -f "$program" ] && [ -x "$program" ] || continue
    name=${program##*/fuzz_}
    if [ $# -gt 0 ] && ! echo " $* " | grep -q " $name "; then continue; fi
    found="$build/tests/fuzz/found/$name"
    mkdir -p "$found"
    log="$build/tests/fuzz/$name.log"
    timeout=10
    if ! "$program" -max_total_time="$seconds" -timeout="$timeout" -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$found-" "$found" "$here/corpus/$name" >"$log" 2>&1; then
        echo "fuzz_$name: crash, see $log" >&2
        grep -A 20 'ERROR' "$log" >&2 || tail -n 30 "$log" >&2
        exit 1
    fi
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "fuzz_$name: $runs executions in $seconds s, no crash; corpus $(ls "$found" | wc -l) inputs"
done
