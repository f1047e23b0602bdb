#!/bin/sh
# Under standard window managers, the fixed windows offer what their frames should: the main
# window minimise and close but no maximise or resize; a dialog and a message box neither
# minimise nor maximise. Read from the window manager's _NET_WM_ALLOWED_ACTIONS, the size hints
# the program gives (WM_NORMAL_HINTS: the least size is the largest) and _MOTIF_WM_HINTS, whose
# functions ask for no minimise or maximise.
# openbox lets no Motif hint remove the minimise button (it minimises a dialog with its main
# window), and takes maximise away only with resizing: there the dialogs are checked for no
# maximise and no resize, and for what they ask. IceWM, which honours the Motif functions, must
# then offer neither minimise nor maximise on them.
set -eu
program=$(realpath "$1")
make_dataset=$(realpath "$2")
artefacts=$(realpath "${QUORVIN_ARTEFACTS:-.}")
person_test=window_hints
. "$(dirname "$0")/xvfb.sh"
. "$(dirname "$0")/person.sh"
mkdir -p "$artefacts"
mkdir -p "$work/Home"
"$make_dataset" "$work/Home/" >/dev/null
start_xvfb
export DISPLAY=$display
cd "$work"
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
# A fixed dialog or box: fixed in size, asking for neither minimise nor maximise, and offering
# none of the actions given.
fixed_dialog() { # window name actions
    fixed_size "$1" "$2"
    motif_fixed "$1" "$2"
    for action in $3; do
        lacks "$1" "$2" "$action"
    done
}

# The program's windows under the window manager that runs, and the actions that the main window
# and the fixed dialogs must not offer there.
check_windows() { # window-manager main-lacks dialogs-lack
    "$program" "$work/Home" >"$work/app.log" 2>&1 &
    app_pid=$!
    main=$(wait_window 'Quorvin - Home')
    [ -n "$main" ] || fail "the main window did not appear"
    xdotool windowactivate --sync "$main"
    height=$(xdotool getwindowgeometry "$main" | sed -n 's/.*Geometry: [0-9]*x\([0-9]*\).*/\1/p')
    menu=$(( height - $(px 3585) ))
    fixed_size "$main" "the main window"
    offers "$main" "the main window" MINIMIZE
    offers "$main" "the main window" CLOSE
    for action in $2; do
        lacks "$main" "the main window" "$action"
    done

    click_in "$main" 780 3300 "$menu"  # New
    dialog=$(wait_window 'New Diary Entry')
    [ -n "$dialog" ] || fail "the New Diary Entry dialog did not open"
    fixed_dialog "$dialog" "New Diary Entry" "$3"
    # A message box: OK with no text gives "Please supply text.".
    xdotool key alt+o
    about=$(wait_window 'Quorvin')
    [ -n "$about" ] || fail "the message box did not open"
    fixed_dialog "$about" "the message box" "$3"
    xdotool key Return
    sleep 0.3
    xdotool key Escape
    echo "$1: the main window, a dialog and a message box offer only what their fixed frames allow"
    kill "$app_pid"
    wait "$app_pid" 2>/dev/null || true
    app_pid=""
}

ran=""
if command -v openbox >/dev/null 2>&1; then
    start_openbox
    check_windows openbox "MAXIMIZE_HORZ RESIZE" "MAXIMIZE_HORZ MAXIMIZE_VERT RESIZE"
    kill "$wm_pid"
    wait "$wm_pid" 2>/dev/null || true
    ran="$ran openbox"
fi
if command -v icewm >/dev/null 2>&1; then
    # Once it has announced itself on the root window, in place of any window manager before it.
    before=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null || true)
    icewm >"$work/icewm.log" 2>&1 &
    wm_pid=$!
    i=0
    while now=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null || true); [ "$now" = "$before" ] || ! echo "$now" | grep -q 'window id'; do
        kill -0 "$wm_pid" 2>/dev/null || fail "icewm ended: $(cat "$work/icewm.log")"
        i=$((i + 1))
        [ $i -lt 300 ] || fail "icewm did not announce itself within 30 s: $(cat "$work/icewm.log")"
        sleep 0.1
    done
    check_windows icewm MAXIMIZE_HORZ "MINIMIZE MAXIMIZE_HORZ MAXIMIZE_VERT"
    ran="$ran icewm"
fi
[ -n "$ran" ] || echo "neither openbox nor icewm is installed: no window manager to ask"
