#!/bin/sh
# A person at the keyboard and mouse, on a real X server with a window manager: in Tasks mode,
# two tasks are made with New, one gets an Info Plus note whose text is copied and read back
# from the desktop's clipboard while the program runs, one is edited and the other deleted.
# Then the data set is checked, and a screenshot kept in QUORVIN_ARTEFACTS (or the current folder).
set -eu
program=$(realpath "$1")
make_dataset=$(realpath "$2")
crash_driver=$(realpath "$3")
artefacts=$(realpath "${QUORVIN_ARTEFACTS:-.}")
person_test=user_tasks
. "$(dirname "$0")/xvfb.sh"
. "$(dirname "$0")/person.sh"
mkdir -p "$artefacts"

mkdir -p "$work/Office"
"$make_dataset" "$work/Office/" >/dev/null

start_xvfb
export DISPLAY=$display
start_openbox

cd "$work"
"$program" "$work/Office" >"$work/app.log" 2>&1 &
app_pid=$!
main=$(wait_window 'Quorvin - Office')
[ -n "$main" ] || fail "the main window did not appear"
xdotool windowactivate --sync "$main"
# The menu bar sits above the controls' area; its height is what the window has beyond it.
height=$(xdotool getwindowgeometry "$main" | sed -n 's/.*Geometry: [0-9]*x\([0-9]*\).*/\1/p')
menu=$(( height - $(px 3585) ))

# Tasks mode: the mode list, two steps down.
click_in "$main" 700 270 "$menu"
wait_windows 2
xdotool key Down Down Return
wait_windows 1

new_task() { # priority text
    click_in "$main" 780 3300 "$menu"  # New
    dialog=$(wait_window 'New Task')
    [ -n "$dialog" ] || fail "the New Task dialog did not open"
    xdotool type --delay 20 "$1"
    click_in_dialog "$dialog" height 3135 2700 1600        # the text box
    xdotool type --delay 20 "$2"
    xdotool key alt+o
    wait_closed 'New Task'
}
new_task 2 'Call the plumber'
new_task 7 'Buy stamps'

# The first row (priority 2 first): its note, copied from the note's text box.
click_in "$main" 2000 720 "$menu"
click_in "$main" 4860 3300 "$menu"  # Info Plus
note=$(wait_window 'Info Plus')
[ -n "$note" ] || fail "the Info Plus dialog did not open"
click_in_dialog "$note" width 5415 1500 800
xdotool type --delay 20 'Ask about the boiler too'
xdotool key ctrl+a ctrl+c
copied=$(wait_clipboard 'Ask about the boiler too')
[ "$copied" = 'Ask about the boiler too' ] || fail "the clipboard holds '$copied'"
xdotool key alt+o
wait_closed 'Info Plus'

# Edit the first task: its text replaced.
click_in "$main" 2000 720 "$menu"
click_in "$main" 2100 3300 "$menu"  # Edit
edit=$(wait_window 'Edit Task')
[ -n "$edit" ] || fail "the Edit Task dialog did not open"
click_in_dialog "$edit" height 3135 2700 1600
xdotool key ctrl+a
xdotool type --delay 20 'Call the plumber at nine'
xdotool key alt+o
wait_closed 'Edit Task'

# Delete the second, after the question.
click_in "$main" 2000 960 "$menu"
click_in "$main" 3420 3300 "$menu"  # Delete
question=$(wait_window 'Quorvin')
[ -n "$question" ] || fail "no question before the deletion"
xdotool windowactivate --sync "$question" key Return
wait_closed 'Quorvin'

xwd -root -silent >"$artefacts/user_tasks.xwd"
kill -0 "$app_pid" || fail "the program ended"
exit_program

tasks=$("$crash_driver" tasks "$work/Office/")
expected='task 2 Call the plumber at nine | Not empty | Ask about the boiler too'
[ "$tasks" = "$expected" ] || fail "the data set holds:
$tasks
expected:
$expected"
echo "made two tasks, noted, copied, edited and deleted through the window; screenshot in $artefacts/user_tasks.xwd"
