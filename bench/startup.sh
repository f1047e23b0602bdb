#!/bin/sh
# Start-up to the first painted main window, against a bare Qt window with a table, each
# timed as a whole process (the median of RUNS starts, after one start to warm the file cache).
#
#   bench/startup.sh BUILD_DIR DATASET_FOLDER [RUNS]
set -eu
build=$1
folder=$2
runs=${3:-21}
program="$build/bench/quorvin_startup"
export QT_QPA_PLATFORM=offscreen

# The median of the wall times of runs starts of "$@", in milliseconds.
median_ms() {
    "$@" >/dev/null 2>&1
    i=0
    while [ "$i" -lt "$runs" ]; do
        start=$(date +%s%N)
        "$@" >/dev/null 2>&1
        end=$(date +%s%N)
        echo $(( (end - start) / 1000 ))
        i=$((i + 1))
    done | sort -n | awk '{ t[NR] = $1 } END { printf "%.1f\n", t[int((NR + 1) / 2)] / 1000 }'
}

bare=$(median_ms "$program" --bare)
main=$(median_ms "$program" "$folder")
echo "start-up to the first painted window, median of $runs: bare Qt window with a table $bare ms, main window $main ms"
echo "$main $bare" | awk '{ r = $1 / $2; printf "Targets\n  start-up within 1.2x of a bare Qt window with a table: %.2fx  %s\n", r, (r <= 1.2 ? "met" : "MISSED") }'
