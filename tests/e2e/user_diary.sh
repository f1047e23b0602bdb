#!/bin/sh
# A person at the keyboard and mouse, on a real X server with a window manager: in the Diary, a
# day-note and an appointment with an alarm are made with New, the appointment is edited and
# the day-note deleted. Then the data set is checked, and a screenshot kept in
# QUORVIN_ARTEFACTS (or the current folder).
set -eu
program=$(realpath "$1")
make_dataset=$(realpath "$2")
crash_driver=$(realpath "$3")
artefacts=$(realpath "${QUORVIN_ARTEFACTS:-.}")
person_test=user_diary
. "$(dirname "$0")/xvfb.sh"
. "$(dirname "$0")/person.sh"
mkdir -p "$artefacts"

mkdir -p "$work/Home"
"$make_dataset" "$work/Home/" >/dev/null
# Two hours from now, so no alarm falls due while the test runs.
at=$(printf '%02d:30' $(( ($(date -u +%H | sed 's/^0//') + 2) % 24 )))

start_xvfb
export DISPLAY=$display
start_openbox

cd "$work"
"$program" "$work/Home" >"$work/app.log" 2>&1 &
app_pid=$!
main=$(wait_window 'Quorvin - Home')
[ -n "$main" ] || fail "the main window did not appear"
xdotool windowactivate --sync "$main"
height=$(xdotool getwindowgeometry "$main" | sed -n 's/.*Geometry: [0-9]*x\([0-9]*\).*/\1/p')
menu=$(( height - $(px 3585) ))

new_entry() { # text [time]
    click_in "$main" 780 3300 "$menu"  # New
    dialog=$(wait_window 'New Diary Entry')
    [ -n "$dialog" ] || fail "the New Diary Entry dialog did not open"
    if [ $# -gt 1 ]; then
        click_in_dialog "$dialog" height 3735 300 600       # Time:
        xdotool type --delay 20 "$2"
        click_in_dialog "$dialog" height 3735 2700 600      # Alarm:, its lead of 10 minutes kept
    fi
    click_in_dialog "$dialog" height 3735 2700 1600         # the text box
    xdotool type --delay 20 "$1"
    xdotool key alt+o
    wait_closed 'New Diary Entry'
}
new_entry 'Pay the rent'
new_entry 'Dentist' "$at"

# Day-notes first, then appointments: row 1 is the appointment.
click_in "$main" 2000 960 "$menu"
click_in "$main" 2100 3300 "$menu"  # Edit
edit=$(wait_window 'Edit Diary Entry')
[ -n "$edit" ] || fail "the Edit Diary Entry dialog did not open"
click_in_dialog "$edit" height 3135 2700 1600
xdotool key ctrl+a
xdotool type --delay 20 'Dentist, bring the card'
xdotool key alt+o
wait_closed 'Edit Diary Entry'

click_in "$main" 2000 720 "$menu"
click_in "$main" 3420 3300 "$menu"  # Delete
question=$(wait_window 'Quorvin')
[ -n "$question" ] || fail "no question before the deletion"
xdotool windowactivate --sync "$question" key Return
wait_closed 'Quorvin'

xwd -root -silent >"$artefacts/user_diary.xwd"
kill -0 "$app_pid" || fail "the program ended"
exit_program

entries=$("$crash_driver" diary "$work/Home/")
hour=${at%%:*}
hour=${hour#0}  # with its leading zero, "08" is a bad octal number to the shell
ampm=am; [ "$hour" -ge 12 ] && ampm=pm
h12=$(( hour % 12 )); [ $h12 -eq 0 ] && h12=12
expected="appointment $at alarm $(printf '%02d' $h12):20 $ampm | Dentist, bring the card"
[ "$entries" = "$expected" ] || fail "the data set holds:
$entries
expected:
$expected"
echo "made a day-note and an appointment with an alarm, edited one and deleted the other; screenshot in $artefacts/user_diary.xwd"
