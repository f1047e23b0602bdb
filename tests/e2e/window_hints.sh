#!/bin/sh
# Under a standard window manager (openbox), the fixed windows offer what their frames should:
# the main window minimise and close but no maximise or resize; a dialog and a message box
# neither maximise nor resize, and their Motif hints ask for no minimise or maximise. Read from
# the window manager's _NET_WM_ALLOWED_ACTIONS, the size hints the program gives
# (WM_NORMAL_HINTS: the least size is the largest) and _MOTIF_WM_HINTS. Openbox keeps
# minimising a dialog allowed whatever its hints say (it lets no Motif hint remove that
# button); a dialog is minimised with its main window there.
set -eu
program=$(realpath "$1")
make_dataset=$(realpath "$2")
artefacts=$(realpath "${QUORVIN_ARTEFACTS:-.}")
person_test=window_hints
. "$(dirname "$0")/xvfb.sh"
. "$(dirname "$0")/person.sh"
mkdir -p "$artefacts"
if ! command -v openbox >/dev/null 2>&1; then
    echo "openbox is missing: no window manager to ask"
    exit 0
fi

mkdir -p "$work/Home"
"$make_dataset" "$work/Home/" >/dev/null
start_xvfb
export DISPLAY=$display
start_openbox

cd "$work"
"$program" "$work/Home" >"$work/app.log" 2>&1 &
main=$(wait_window 'Quorvin - Home')
[ -n "$main" ] || fail "the main window did not appear"
xdotool windowactivate --sync "$main"
height=$(xdotool getwindowgeometry "$main" | sed -n 's/.*Geometry: [0-9]*x\([0-9]*\).*/\1/p')
menu=$(( height - $(px 3585) ))

actions() { xprop -id "$1" _NET_WM_ALLOWED_ACTIONS; }
# The window may not grow or shrink: its least and largest sizes are the same.
fixed_size() { # window name
    hints=$(xprop -id "$1" WM_NORMAL_HINTS)
    least=$(echo "$hints" | sed -n 's/.*minimum size: \([0-9]* by [0-9]*\).*/\1/p')
    most=$(echo "$hints" | sed -n 's/.*maximum size: \([0-9]* by [0-9]*\).*/\1/p')
    [ -n "$least" ] && [ "$least" = "$most" ] || fail "$2 may change its size: $hints"
}
offers() { # window name action
    actions "$1" | grep -q "_NET_WM_ACTION_$3" || fail "$2 does not offer $3: $(actions "$1")"
}
lacks() { # window name action
    if actions "$1" | grep -q "_NET_WM_ACTION_$3"; then fail "$2 offers $3: $(actions "$1")"; fi
}
# The functions of the Motif hints, when given, hold neither minimise (8) nor maximise (16).
motif_fixed() { # window name
    motif=$(xprop -id "$1" _MOTIF_WM_HINTS)
    flags=$(echo "$motif" | sed -n 's/.*= \(0x[0-9a-f]*\), \(0x[0-9a-f]*\).*/\1/p')
    functions=$(echo "$motif" | sed -n 's/.*= \(0x[0-9a-f]*\), \(0x[0-9a-f]*\).*/\2/p')
    [ -n "$flags" ] && [ $(( flags & 1 )) -eq 1 ] || fail "$2 gives no Motif functions: $motif"
    [ $(( functions & 1 )) -eq 0 ] && [ $(( functions & 24 )) -eq 0 ] || fail "$2 asks for minimise or maximise: $motif"
}

fixed_size "$main" "the main window"
offers "$main" "the main window" MINIMIZE
offers "$main" "the main window" CLOSE
lacks "$main" "the main window" MAXIMIZE_HORZ
lacks "$main" "the main window" RESIZE

click_in "$main" 780 3300 "$menu"  # New
dialog=$(wait_window 'New Diary Entry')
[ -n "$dialog" ] || fail "the New Diary Entry dialog did not open"
fixed_size "$dialog" "New Diary Entry"
motif_fixed "$dialog" "New Diary Entry"
for action in MAXIMIZE_HORZ MAXIMIZE_VERT RESIZE; do
    lacks "$dialog" "New Diary Entry" "$action"
done
# A message box: OK with no text gives "Please supply text.".
xdotool key alt+o
about=$(wait_window 'Quorvin')
[ -n "$about" ] || fail "the message box did not open"
fixed_size "$about" "the message box"
motif_fixed "$about" "the message box"
for action in MAXIMIZE_HORZ MAXIMIZE_VERT RESIZE; do
    lacks "$about" "the message box" "$action"
done
xdotool key Return
sleep 0.3
xdotool key Escape
echo "the main window, a dialog and a message box offer only what their fixed frames allow"
