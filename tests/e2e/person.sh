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
click_in() { # window left-twips top-twips [y offset in pixels]
    xdotool windowactivate --sync "$1" 2>/dev/null || true
    sleep 0.2
    xdotool mousemove --window "$1" "$(px "$2")" $(( $(px "$3") + ${4:-0} )) click 1
    sleep 0.3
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
