#!/bin/sh
# A person at the keyboard, on a real X server with a window manager: File > Export as PDF...
# reached with the keys only, the week chosen, a file name typed into the file dialog; then the
# file is read back. A screenshot of a failure goes to QUORVIN_ARTEFACTS (or the current folder).
set -eu
program=$(realpath "$1")
make_dataset=$(realpath "$2")
artefacts=$(realpath "${QUORVIN_ARTEFACTS:-.}")
person_test=user_print
. "$(dirname "$0")/xvfb.sh"
. "$(dirname "$0")/person.sh"
mkdir -p "$artefacts"
# Until window has the keyboard: keys sent before the window manager gave it the focus would go
# to the window behind.
wait_active() { # window
    wa_tries=100
    while [ "$(xdotool getactivewindow 2>/dev/null)" != "$1" ]; do
        xdotool windowactivate "$1" 2>/dev/null || true
        wa_tries=$((wa_tries - 1))
        [ "$wa_tries" -gt 0 ] || fail "the window $1 never had the keyboard"
        sleep 0.1
    done
}

mkdir -p "$work/Kitchen"
"$make_dataset" "$work/Kitchen/" >/dev/null
# Today's and the coming days' entries, taken in as day-notes and an appointment.
today=$(date +%Y%m%d)
in3=$(date -d '+3 days' +%Y%m%d)
in9=$(date -d '+9 days' +%Y%m%d)
printf 'BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:a\r\nDTSTART;VALUE=DATE:%s\r\nSUMMARY:Bins out – grün\r\nEND:VEVENT\r\nBEGIN:VEVENT\r\nUID:b\r\nDTSTART:%sT070000\r\nSUMMARY:Swimming with Zoë\r\nEND:VEVENT\r\nBEGIN:VEVENT\r\nUID:c\r\nDTSTART;VALUE=DATE:%s\r\nSUMMARY:Not this week\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n' \
    "$today" "$in3" "$in9" >"$work/week.ics"
QT_QPA_PLATFORM=offscreen "$program" --import "$work/week.ics" "$work/Kitchen" >/dev/null

start_xvfb
export DISPLAY=$display
start_openbox

cd "$work"
"$program" "$work/Kitchen" >"$work/app.log" 2>&1 &
app_pid=$!
main=$(wait_window 'Quorvin - Kitchen')
[ -n "$main" ] || fail "the main window did not appear"
wait_active "$main"

# File menu, then the mnemonic of Export as PDF: its D is Default's too, so the second press
# reaches it, and Return chooses it.
xdotool key alt+f
wait_windows 2
xdotool key --delay 300 d d Return
choice=$(wait_window 'Print - Quorvin')
[ -n "$choice" ] || fail "the choice of what to print did not open"
wait_active "$choice"
# A button's mnemonic clicks it 100 ms later (Qt animates the press): keys at a person's pace.
xdotool key --delay 300 alt+w Return
wait_closed 'Print - Quorvin'
chooser=$(wait_window 'Export as PDF - Quorvin')
[ -n "$chooser" ] || fail "the file dialog did not open"
wait_active "$chooser"
xdotool type --delay 20 "$work/fridge"
xdotool key Return
wait_closed 'Export as PDF - Quorvin'
# The print preview: Qt's print support comes with the print module, loaded now.
xdotool key alt+f
wait_windows 2
xdotool key --delay 300 v
choice=$(wait_window 'Print - Quorvin')
[ -n "$choice" ] || fail "the choice of what to print did not open for the preview"
wait_active "$choice"
xdotool key Return
wait_closed 'Print - Quorvin'
preview=$(wait_window 'Print Preview')
[ -n "$preview" ] || fail "the print preview did not open: $(cat "$work/app.log")"
wait_active "$preview"
xdotool key Escape
wait_closed 'Print Preview'
exit_program

pdf="$work/fridge.pdf"
[ -s "$pdf" ] || fail "no PDF was written"
text=$(pdftotext -layout "$pdf" -) || fail "the PDF cannot be read"
for want in 'Bins out – grün' '07:00 am Swimming with Zoë' 'Kitchen' 'Page 1 of 1'; do
    echo "$text" | grep -q "$want" || fail "the PDF lacks '$want':
$text"
done
if echo "$text" | grep -q 'Not this week'; then fail "the PDF holds a day beyond the week"; fi
echo "File > Export as PDF... with the keyboard wrote the week; its text read back; the print preview opened"
