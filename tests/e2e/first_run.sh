#!/bin/sh
# A first start in a folder without def_dir.dat, with real keystrokes: the folder dialog asks for
# a new folder, "1my diary" is typed (the digit and the blank are refused), Enter creates the
# data set, and the main window opens on it. Also: without a display, one clear line.
set -eu
program=$1
. "$(dirname "$0")/xvfb.sh"
cd "$work"

if env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" >out.txt 2>err.txt; then
    echo "started without a display" >&2
    exit 1
fi
if [ "$(wc -l <err.txt)" -ne 1 ] || ! grep -q "no display" err.txt; then
    echo "without a display, expected one line saying so; got:" >&2
    cat err.txt >&2
    exit 1
fi

start_xvfb

DISPLAY=$display "$program" >app.log 2>&1 &
app_pid=$!
export DISPLAY=$display
if ! dialog=$(find_window '^New Data - Quorvin$'); then
    echo "the folder dialog 'New Data - Quorvin' did not appear" >&2
    cat app.log >&2
    exit 1
fi
xdotool windowfocus --sync "$dialog"
# The keystrokes must reach the dialog: wait until it holds the focus. The folder box has Qt's
# focus from the dialog's first showing, and X hands the keys over after the focus change.
i=0
while [ "$(xdotool getwindowfocus 2>/dev/null)" != "$dialog" ] && [ $i -lt 50 ]; do
    sleep 0.1
    xdotool windowfocus "$dialog" 2>/dev/null || true
    i=$((i + 1))
done
xdotool type --delay 30 '1my diary'
xdotool key Return

if ! find_window '^Quorvin - mydiary$' >/dev/null; then
    echo "the main window 'Quorvin - mydiary' did not appear" >&2
    cat app.log >&2
    exit 1
fi
test -f "$work/mydiary/quorvin.mdb"
printf '%s/mydiary/\r\n' "$work" | cmp -s - def_dir.dat || { echo "def_dir.dat is wrong:" >&2; od -c def_dir.dat >&2; exit 1; }
echo "first run created $work/mydiary and opened it"
