#!/bin/sh
# Starts the real program on a real X server with a data set holding one anniversary today,
# selects it with the mouse, copies it with Edit > Copy from the keyboard, and reads the
# clipboard back with xclip while the program runs: the text stays there for other programs.
set -eu
program=$1
make_dataset=$2
if ! command -v sqlite3 >/dev/null || ! command -v xclip >/dev/null; then
    echo "sqlite3 and xclip are needed to fill the data set and read the clipboard" >&2
    exit 77
fi
. "$(dirname "$0")/xvfb.sh"

mkdir -p "$work/Copy Test"
"$make_dataset" "$work/Copy Test/" >/dev/null
# Anniversaries are stored in 1996; the diary of today lists this one in its first row.
today=$(date -u +%m-%d)
sqlite3 "$work/Copy Test/quorvin.mdb" \
    "insert into anniversaries (date, first_year, text) values ('1996-$today', 1990, 'Wedding day')"
expected=$(printf '%s\r\nWedding day' "$(date -u +'%d %b')" | od -An -c)

start_xvfb
cd "$work"
DISPLAY=$display "$program" "$work/Copy Test" >"$work/app.log" 2>&1 &
app_pid=$!

export DISPLAY=$display
if ! window=$(find_window '^Quorvin - Copy Test$'); then
    echo "the main window did not appear" >&2
    cat "$work/app.log" >&2
    exit 1
fi

# The window is the menu bar over a client area of 239 pixels (3585 twips); the grid starts
# 24 pixels (360 twips) from the left and 40 (600 twips) from the top, with rows of 16 pixels.
eval "$(xdotool getwindowgeometry --shell "$window")"
menu_bar=$((HEIGHT - 239))
# X hands the program these events in the order they are sent: the click before the keys.
xdotool mousemove --sync --window "$window" 80 $((menu_bar + 48)) click 1
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key --window "$window" alt+e
xdotool key --window "$window" c
# Until the program has answered the keys (10 s at most).
tries=100
while [ "$(timeout 5 xclip -o -selection clipboard 2>/dev/null | od -An -c)" != "$expected" ] && [ $tries -gt 0 ]; do
    sleep 0.1
    tries=$((tries - 1))
done

# Read twice, a moment apart: the program keeps offering the text while it runs.
for attempt in 1 2; do
    got=$(timeout 10 xclip -o -selection clipboard | od -An -c) || got="(nothing)"
    if [ "$got" != "$expected" ]; then
        echo "clipboard (read $attempt) holds:" >&2
        echo "$got" >&2
        echo "expected:" >&2
        echo "$expected" >&2
        cat "$work/app.log" >&2
        exit 1
    fi
    sleep 1
done
kill -0 "$app_pid"
echo "Edit > Copy left the anniversary on the clipboard"
