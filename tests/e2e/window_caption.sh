#!/bin/sh
# Starts the real program on a real X server with a new data set and checks that its main
# window appears with the data set's name in the caption.
set -eu
program=$1
make_dataset=$2
. "$(dirname "$0")/xvfb.sh"

# The data set is made beforehand: a first run would ask for a folder.
mkdir -p "$work/My Diary"
"$make_dataset" "$work/My Diary/" >/dev/null

start_xvfb

cd "$work"
DISPLAY=$display "$program" "$work/My Diary" >"$work/app.log" 2>&1 &
app_pid=$!

if ! find_window '^Quorvin - My Diary$' >/dev/null; then
    echo "the main window with the caption 'Quorvin - My Diary' did not appear" >&2
    cat "$work/app.log" >&2
    exit 1
fi
kill -0 "$app_pid"
echo "window 'Quorvin - My Diary' is up"
