#!/bin/sh
# The command line: --help and --version answer without a display; any other text, split by
# the shell at its blanks and holding non-ASCII letters, names the data set folder whole.
set -eu
program=$1
make_dataset=$2
. "$(dirname "$0")/xvfb.sh"

"$program" --help >"$work/help.txt"
grep -q '^Usage: quorvin \[FOLDER' "$work/help.txt" || { echo "--help printed:" >&2; cat "$work/help.txt" >&2; exit 1; }
[ "$("$program" --version)" = "quorvin 1.0" ] || { echo "--version printed: $("$program" --version)" >&2; exit 1; }

folder="$work/Tagebücher für 2027"
mkdir -p "$folder"
"$make_dataset" "$folder/" >/dev/null

start_xvfb
cd "$work"
# Unquoted on purpose: the program gets three words and joins them again.
# shellcheck disable=SC2086
DISPLAY=$display "$program" $work/Tagebücher für 2027 >"$work/app.log" 2>&1 &
app_pid=$!
if ! find_window '^Quorvin - Tagebücher für 2027$' >/dev/null; then
    echo "the main window 'Quorvin - Tagebücher für 2027' did not appear" >&2
    cat "$work/app.log" >&2
    exit 1
fi
echo "help, version, and the folder of three words opened"
