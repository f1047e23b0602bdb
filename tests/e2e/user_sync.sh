#!/bin/sh
# A person sets up the sync from the keyboard against a Radicale started here on 127.0.0.1:
# File > Sync Settings... filled in and tested, an appointment made in the window and sent with
# Sync Now (F5), and one made by a second client (python3-caldav) taken into the Diary.
set -eu
program=$(realpath "$1")
make_dataset=$(realpath "$2")
crash_driver=$(realpath "$3")
phone_py=$(realpath "$(dirname "$0")/../sync/phone.py")
artefacts=$(realpath "${QUORVIN_ARTEFACTS:-.}")
person_test=user_sync
. "$(dirname "$0")/xvfb.sh"
. "$(dirname "$0")/person.sh"
mkdir -p "$artefacts"

radicale_pid=""
cleanup_sync() {
    [ -n "$radicale_pid" ] && kill "$radicale_pid" 2>/dev/null || true
    cleanup
}
trap cleanup_sync EXIT INT TERM

port=$(/usr/bin/python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
mkdir -p "$work/radicale" "$work/Home"
printf 'alice:pw one\n' >"$work/radicale/users"
cat >"$work/radicale/config" <<CONFIG
[server]
hosts = 127.0.0.1:$port
[auth]
type = htpasswd
htpasswd_filename = $work/radicale/users
htpasswd_encryption = plain
delay = 0
[storage]
filesystem_folder = $work/radicale/collections
[logging]
level = warning
CONFIG
/usr/bin/radicale --config "$work/radicale/config" >"$work/radicale.log" 2>&1 &
radicale_pid=$!
tries=100
until /usr/bin/python3 -c "import socket; socket.create_connection(('127.0.0.1', $port), 0.2)" 2>/dev/null; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || fail "Radicale does not answer"
    sleep 0.1
done
calendar="http://127.0.0.1:$port/alice/diary/"
phone() { /usr/bin/python3 "$phone_py" "http://127.0.0.1:$port/" alice 'pw one' 2>/dev/null; }
echo "[{\"op\": \"mkcalendar\", \"collection\": \"$calendar\", \"name\": \"Diary\"}]" | phone >/dev/null

"$make_dataset" "$work/Home/" >/dev/null
start_xvfb
export DISPLAY=$display
start_openbox

cd "$work"
# No secret store on this desktop: the program says so and keeps the password for the session.
DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent "$program" "$work/Home" >"$work/app.log" 2>&1 &
app_pid=$!
main=$(wait_window 'Quorvin - Home')
[ -n "$main" ] || fail "the main window did not appear"
xdotool windowactivate --sync "$main"
height=$(xdotool getwindowgeometry "$main" | sed -n 's/.*Geometry: [0-9]*x\([0-9]*\).*/\1/p')
menu=$(( height - $(px 3585) ))

xdotool key alt+f y
settings=$(wait_window 'Sync Settings - Quorvin')
[ -n "$settings" ] || fail "File > Sync Settings... did not open its dialog"
xdotool windowactivate --sync "$settings"
xdotool type --delay 10 "http://127.0.0.1:$port/"
xdotool key Tab
xdotool type --delay 10 alice
xdotool key Tab
xdotool type --delay 10 'pw one'
xdotool key Tab space  # Test
sleep 3                # it finds the calendar meanwhile
xdotool key Return     # OK
wait_closed 'Sync Settings - Quorvin'
told=$(wait_window 'Quorvin')
[ -n "$told" ] || fail "no word that the password is kept for this session only"
xdotool windowactivate --sync "$told" key Return
wait_closed 'Quorvin'

# An appointment made in the window, then Sync Now.
click_in "$main" 780 3300 "$menu"  # New
dialog=$(wait_window 'New Diary Entry')
[ -n "$dialog" ] || fail "the New Diary Entry dialog did not open"
click_in "$dialog" 300 600
xdotool type --delay 20 '23:30'
click_in "$dialog" 2700 1600
xdotool type --delay 20 'Lunch from the window'
xdotool key alt+o
wait_closed 'New Diary Entry'
xdotool windowactivate --sync "$main" key F5
tries=100
until echo "[{\"op\": \"list\", \"collection\": \"$calendar\"}]" | phone | grep -q 'Lunch from the window'; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || fail "the appointment made in the window did not reach the server"
    sleep 0.2
done

# One made by the second client, today, taken in by Sync Now.
today=$(date -u +%Y%m%d)
echo "[{\"op\": \"event\", \"collection\": \"$calendar\", \"uid\": \"phone-1\", \"summary\": \"Call from the phone\",
        \"start\": \"${today}T220000Z\"}]" | phone >/dev/null
xdotool windowactivate --sync "$main" key F5
sleep 3
xwd -root -silent >"$artefacts/user_sync.xwd"
kill -0 "$app_pid" || fail "the program ended"
exit_program

entries=$("$crash_driver" diary "$work/Home/")
echo "$entries" | grep -q '22:00 .*| Call from the phone' || fail "the Diary holds:
$entries
and not the second client's appointment"
echo "$entries" | grep -q '23:30 .*| Lunch from the window' || fail "the Diary lost its own appointment:
$entries"
echo "set up the sync from the keyboard, sent an appointment and took one in; screenshot in $artefacts/user_sync.xwd"
