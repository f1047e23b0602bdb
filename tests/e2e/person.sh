# Sourced after xvfb.sh by the tests of a person at the keyboard and mouse: their hands and
# eyes on the program's windows. $artefacts is where a failure's screenshot goes, named after
# $person_test.

fail() {
    echo "$*" >&2
    DISPLAY=$display xwd -root -silent >"$artefacts/${person_test}_failed.xwd" 2>/dev/null || true
    cat "$work/app.log" >&2 2>/dev/null || true
    exit 1
}
# Twips of the design to pixels of the window (15 to a pixel, as the program places them).
px() { echo $(( ($1 + 7) / 15 )); }
# X delivers a client's events in the order they were sent, so a click is handled before the
# keys typed after it: no pause is needed between them, only waits for windows to come and go.
click_in() { # window left-twips top-twips [y offset in pixels]
    xdotool windowactivate --sync "$1" 2>/dev/null || true
    xdotool mousemove --sync --window "$1" "$(px "$2")" $(( $(px "$3") + ${4:-0} )) click 1
}
wait_window() { # caption
    find_window "^$1\$" 20 || true
}
# A dialog's twips grow with the desktop's font: scaled by its size against the design's.
click_in_dialog() { # window width|height design-twips left-twips top-twips
    geometry=$(xdotool getwindowgeometry "$1" | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p')
    if [ "$2" = width ]; then size=${geometry% *}; else size=${geometry#* }; fi
    design=$(px "$3")
    xdotool windowactivate --sync "$1" 2>/dev/null || true
    sleep 0.2
    xdotool mousemove --window "$1" $(( $(px "$4") * size / design )) $(( $(px "$5") * size / design )) click 1
    sleep 0.3
}
# Until no visible window has the caption (within 20 s); a failure if one stays.
wait_closed() { # caption
    wc_tries=200
    while DISPLAY=$display xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; do
        wc_tries=$((wc_tries - 1))
        [ "$wc_tries" -gt 0 ] || fail "the window '$1' did not close"
        sleep 0.1
    done
}
# Until the program's visible windows number count (a popup list open or closed).
wait_windows() { # count
    ww_tries=200
    while [ "$(DISPLAY=$display xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | wc -l)" -ne "$1" ]; do
        ww_tries=$((ww_tries - 1))
        [ "$ww_tries" -gt 0 ] || fail "the program does not show $1 windows"
        sleep 0.1
    done
}
# Until the desktop's clipboard holds text (within 10 s); what it holds goes to stdout.
wait_clipboard() { # text
    wcb_tries=100
    while :; do
        wcb_got=$(timeout 5 xclip -o -selection clipboard 2>/dev/null) || wcb_got=""
        [ "$wcb_got" = "$1" ] && break
        wcb_tries=$((wcb_tries - 1))
        [ "$wcb_tries" -gt 0 ] || break
        sleep 0.1
    done
    printf '%s' "$wcb_got"
}
# File > Exit from the keyboard: handled after everything sent before it, so whatever those
# clicks and keys did is in the data set once the program has ended.
exit_program() {
    xdotool windowactivate --sync "$main" 2>/dev/null || true
    xdotool key alt+f x
    ep_tries=200
    while kill -0 "$app_pid" 2>/dev/null; do
        ep_tries=$((ep_tries - 1))
        [ "$ep_tries" -gt 0 ] || fail "the program did not end on File > Exit"
        sleep 0.1
    done
    wait "$app_pid" 2>/dev/null || true
    app_pid=""
}
