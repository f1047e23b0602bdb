#!/bin/sh
# Starts the real program on a real X server with a new data set and checks that its main
# window appears with the data set's name in the caption.
set -eu
program=$1
make_dataset=$2
work=$(mktemp -d)
xvfb_pid=""
app_pid=""
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT INT TERM

# The data set is made beforehand: a first run would ask for a folder.
mkdir -p "$work/My Diary"
"$make_dataset" "$work/My Diary/" >/dev/null

# Xvfb picks a free display number itself and writes it once it accepts connections.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
i=0
while [ ! -s "$work/display" ] && [ $i -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
display=":$(cat "$work/display")"

cd "$work"
DISPLAY=$display "$program" "$work/My Diary" >"$work/app.log" 2>&1 &
app_pid=$!

if ! DISPLAY=$display timeout 30 xdotool search --sync --onlyvisible --name '^Quorvin - My Diary$' >/dev/null; then
    echo "the main window with the caption 'Quorvin - My Diary' did not appear" >&2
    cat "$work/app.log" >&2
    exit 1
fi
kill -0 "$app_pid"
echo "window 'Quorvin - My Diary' is up"
