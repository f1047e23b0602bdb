#!/bin/sh
# The program while its window is closed, on a real X server with an XEmbed tray (trayer), a
# session bus of its own and a notification service that records what it is sent (dbusmock):
# closing hides the window and the program rings its alarm (on a clock run ahead and ten times
# as fast by libfaketime) in the alert window and in one notification, whose action shows the
# window again; a second start shows the first's window and ends 0, and gets the "in use"
# message when the first does not answer; --background shows no window; without a tray, closing
# ends the program; File > Start with the Desktop writes and removes a valid autostart entry.
set -eu
program=$(realpath "$1")
make_dataset=$(realpath "$2")
crash_driver=$(realpath "$3")
# Everything below on a session bus that ends with the test.
if [ "${TRAY_TEST_BUS:-}" != own ]; then
    exec dbus-run-session -- env TRAY_TEST_BUS=own sh "$0" "$@"
fi
. "$(dirname "$0")/xvfb.sh"
export TZ=Europe/Berlin
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/run"
mkdir -p "$HOME" "$XDG_CONFIG_HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"
faketime_lib=$(ls /usr/lib/*/faketime/libfaketime.so.1 2>/dev/null | head -n 1)
[ -n "$faketime_lib" ] || { echo "libfaketime is not installed" >&2; exit 1; }

tray_pid=""
mock_pid=""
second_pid=""
end_all() {
    [ -n "$second_pid" ] && kill "$second_pid" 2>/dev/null || true
    [ -n "$app_pid" ] && { kill -CONT "$app_pid" 2>/dev/null; kill "$app_pid" 2>/dev/null; } || true
    [ -n "$tray_pid" ] && kill "$tray_pid" 2>/dev/null || true
    [ -n "$mock_pid" ] && kill "$mock_pid" 2>/dev/null || true
    cleanup
}
trap end_all EXIT INT TERM

fail() {
    echo "$1" >&2
    for f in app.log second.log notify.log trayer.log; do
        [ -s "$work/$f" ] && { echo "--- $f" >&2; cat "$work/$f" >&2; }
    done
    exit 1
}

# Waits up to 30 s for a shell condition to hold.
wait_for() { # description condition
    wf_tries=300
    until eval "$2"; do
        wf_tries=$((wf_tries - 1))
        [ "$wf_tries" -gt 0 ] || fail "waited 30 s in vain for $1"
        sleep 0.1
    done
}

start_xvfb
start_openbox

/usr/bin/python3 -m dbusmock --session --template notification_daemon -l "$work/notify.log" >"$work/mock.log" 2>&1 &
mock_pid=$!
wait_for "the notification service" "dbus-send --session --print-reply --dest=org.freedesktop.DBus / \
    org.freedesktop.DBus.NameHasOwner string:org.freedesktop.Notifications 2>/dev/null | grep -q 'boolean true'"

start_tray() {
    DISPLAY=$display trayer --edge top --align right --widthtype request --height 24 >"$work/trayer.log" 2>&1 &
    tray_pid=$!
    wait_for "trayer's panel" "DISPLAY=$display xdotool search --name '^panel$' >/dev/null 2>&1"
}
stop_tray() {
    kill "$tray_pid"
    wait "$tray_pid" 2>/dev/null || true
    tray_pid=""
}

# The program on a data set; FAKE (a libfaketime FAKETIME value) runs it on a clock of its own.
start_program() { # folder [fake] [--background]
    if [ -n "${2:-}" ]; then
        DISPLAY=$display LD_PRELOAD="$faketime_lib" FAKETIME="$2" ASAN_OPTIONS=verify_asan_link_order=0 \
            "$program" ${3:-} "$1" >"$work/app.log" 2>&1 &
    else
        DISPLAY=$display "$program" ${3:-} "$1" >"$work/app.log" 2>&1 &
    fi
    app_pid=$!
}
stop_program() {
    kill "$app_pid" 2>/dev/null || true
    wait "$app_pid" 2>/dev/null || true
    app_pid=""
    rm -f "$XDG_RUNTIME_DIR"/quorvin-*  # a killed program leaves its socket behind
}
# The socket is made once the window has painted (or at once in the background), just before
# the tray's icon is shown.
wait_until_held() {
    wait_for "the program to hold its data set" "ls '$XDG_RUNTIME_DIR' | grep -q '^quorvin-'"
}
visible_window() { DISPLAY=$display xdotool search --all --onlyvisible --pid "$app_pid" --name "$1" 2>/dev/null | head -n 1; }
close_window() { # id
    DISPLAY=$display xdotool windowactivate --sync "$1" key --clearmodifiers alt+F4
}
notices() { grep -c ' Notify ' "$work/notify.log" 2>/dev/null || true; }

mkdir "$work/data"
"$make_dataset" "$work/data/" >/dev/null
"$crash_driver" appointment "$work/data/" 2026-12-25 15:00 0 Dentist at three >/dev/null

# ---- closed into the tray, the alarm rings: alert and one notification
start_tray
# Ten times as fast from 14:58:25: the scan's third tick (at 120 s, 12 s of real time) scans 15:00,
# long after the window was closed.
start_program "$work/data/" "@2026-12-25 14:58:25 x10"
main=$(find_window '^Quorvin - data$') || fail "the main window did not appear"
wait_until_held
close_window "$main"
wait_for "the window to hide" "[ -z \"\$(visible_window '^Quorvin - data$')\" ]"
kill -0 "$app_pid" || fail "closing the window ended the program although a tray holds its icon"
# The user has gone on to another desktop meanwhile: the alert comes there.
DISPLAY=$display xdotool set_desktop 1
alert=$(find_window '^Quorvin$' 30) || fail "the alert window did not appear"
[ "$(DISPLAY=$display xdotool getactivewindow)" = "$alert" ] || fail "the alert window is not the active one"
[ "$(DISPLAY=$display xdotool get_desktop_for_window "$alert")" = 1 ] || fail "the alert is not on the current desktop"
main_hex=$(printf '0x%x' "$main")
DISPLAY=$display xprop -id "$alert" WM_TRANSIENT_FOR | grep -qv "$main_hex\$" \
    || fail "the alert stays transient for the hidden main window"
wait_for "the alarm's notification" "grep -q 'Sorry to interrupt' '$work/notify.log'"
grep ' Notify ' "$work/notify.log" | grep -q 'Quorvin keeps running' || fail "no notice that Quorvin keeps running"
[ "$(grep ' Notify ' "$work/notify.log" | grep -c 'Sorry to interrupt')" = 1 ] || fail "not one notification of the alarm"
# The log writes the body's line break as it is.
notice=$(grep -A1 'Sorry to interrupt' "$work/notify.log" | tr '\n' ' ')
case $notice in
*'"org.quorvin.Quorvin" "Sorry to interrupt..." "At 03:00 pm: Dentist at three"'*'"urgency": 2'*) ;;
*) fail "the notification is not the alarm's, with the program's icon and critical: $notice" ;;
esac
# The service numbers its notices from 1: the alarm's is the second.
/usr/bin/python3 -c "
import dbus
bus = dbus.SessionBus()
mock = bus.get_object('org.freedesktop.Notifications', '/org/freedesktop/Notifications')
mock.EmitSignal('org.freedesktop.Notifications', 'ActionInvoked', 'us', [dbus.UInt32(2), 'default'],
                dbus_interface='org.freedesktop.DBus.Mock')"
shown=$(find_window '^Quorvin - data$' 10) || fail "the notification's action did not show the main window"
echo "closed into the tray, the alarm rang in the alert and one notification, whose action showed the window"

# ---- a second start on the same data set shows the first's window and ends 0
DISPLAY=$display xdotool key --window "$alert" Return
wait_for "the alert to close" "[ -z \"\$(visible_window '^Quorvin$')\" ]"
close_window "$shown"
wait_for "the window to hide again" "[ -z \"\$(visible_window '^Quorvin - data$')\" ]"
[ "$(notices)" = 2 ] || fail "closing again notified again"
DISPLAY=$display "$program" "$work/data/" >"$work/second.log" 2>&1 &
second_pid=$!
wait "$second_pid" && code=0 || code=$?
second_pid=""
[ "$code" = 0 ] || fail "the second start ended with $code"
again=$(find_window '^Quorvin - data$' 10) || fail "the second start did not show the first's window"
wait_for "the shown window to be active" "[ \"\$(DISPLAY=$display xdotool getactivewindow)\" = '$again' ]"
echo "a second start showed the first's window and ended 0"

# ---- a first program that does not answer: the second gets the message
kill -STOP "$app_pid"
DISPLAY=$display "$program" "$work/data/" >"$work/second.log" 2>&1 &
second_pid=$!
# Its main window and, above it, the message: both called "Quorvin".
wait_for "the in-use message" "[ \"\$(DISPLAY=$display xdotool search --all --onlyvisible --pid $second_pid --name '^Quorvin\$' 2>/dev/null | wc -l)\" -ge 2 ]"
kill "$second_pid"
wait "$second_pid" 2>/dev/null || true
second_pid=""
kill -CONT "$app_pid"
echo "a first program that did not answer left the second its message"

stop_program

# ---- File > Start with the Desktop writes, then removes, a valid autostart entry. On the real
# clock: the menus take no keys on one ten times as fast. Keys sent before the menu has drawn
# itself can be lost, so the menu is opened again until the entry is as it should be.
start_program "$work/data/"
main=$(find_window '^Quorvin - data$') || fail "the main window did not appear"
wait_until_held
entry="$XDG_CONFIG_HOME/autostart/quorvin.desktop"
toggle_autostart() { # the condition the entry then meets
    for attempt in 1 2 3; do
        before=$(DISPLAY=$display xdotool search --all --onlyvisible --pid "$app_pid" --class quorvin | wc -l)
        DISPLAY=$display xdotool windowactivate --sync "$main" key --clearmodifiers alt+f
        wait_for "the File menu" "[ \"\$(DISPLAY=$display xdotool search --all --onlyvisible --pid $app_pid --class quorvin | wc -l)\" -gt $before ]"
        # From the end of the menu: Exit, About, Start with the Desktop.
        DISPLAY=$display xdotool key Up Up Up Return
        i=0
        while [ $i -lt 30 ]; do
            eval "$1" && return 0
            sleep 0.1
            i=$((i + 1))
        done
        kill -0 "$app_pid" || fail "the program ended"
        DISPLAY=$display xdotool key Escape
    done
    fail "File > Start with the Desktop did not take effect"
}
toggle_autostart "[ -s '$entry' ]"
desktop-file-validate "$entry" || fail "desktop-file-validate refused the entry: $(cat "$entry")"
grep -q "^Exec=.* --background $work/data/\$" "$entry" || fail "the entry's Exec line: $(grep Exec "$entry")"
toggle_autostart "[ ! -e '$entry' ]"
stop_program
echo "File > Start with the Desktop wrote a valid autostart entry, and removed it"

# ---- --background with a tray: no window, the second start shows it
start_program "$work/data/" "" --background
wait_until_held
[ -z "$(visible_window 'Quorvin')" ] || fail "--background showed a window"
DISPLAY=$display "$program" "$work/data/" >"$work/second.log" 2>&1 || fail "the second start failed"
find_window '^Quorvin - data$' 10 >/dev/null || fail "the window of the --background start could not be shown"
stop_program
echo "--background showed no window until asked"

# ---- without a tray: --background minimises, closing ends the program
stop_tray
start_program "$work/data/" "" --background
wait_until_held
minimised=$(DISPLAY=$display xdotool search --all --pid "$app_pid" --name '^Quorvin - data$' | head -n 1)
wait_for "the window to be minimised" "DISPLAY=$display xprop -id $minimised WM_STATE | grep -q Iconic"
stop_program
start_program "$work/data/"
main=$(find_window '^Quorvin - data$') || fail "the main window did not appear without a tray"
wait_until_held
close_window "$main"
wait "$app_pid" && code=0 || code=$?
app_pid=""
[ "$code" = 0 ] || fail "closing without a tray ended with $code"
echo "without a tray, --background minimised the window and closing ended the program"
