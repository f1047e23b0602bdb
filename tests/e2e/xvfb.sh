# Sourced by the tests here: a temporary folder $work, a private X server on $display (Xvfb
# picks a free number and writes it once it accepts connections), a window manager on it when
# asked, and a clean-up of them all and of the program started as $app_pid, however the test ends. The display platform, the locale and
# the time zone are set here, whatever the caller's environment says: these tests need a real X
# server, and an offscreen platform inherited from the caller would show nothing.
export QT_QPA_PLATFORM=xcb
export LANG=C.UTF-8 LC_ALL=C.UTF-8 TZ=UTC
unset DISPLAY WAYLAND_DISPLAY
work=$(mktemp -d)
xvfb_pid=""
wm_pid=""
app_pid=""
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT INT TERM

start_xvfb() {
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    i=0
    while [ ! -s "$work/display" ] && [ $i -lt 300 ]; do sleep 0.1; i=$((i + 1)); done
    if [ ! -s "$work/display" ]; then
        echo "Xvfb did not start:" >&2
        cat "$work/xvfb.log" >&2
        exit 1
    fi
    display=":$(cat "$work/display")"
}

# openbox on $display, with the given rc.xml if any. Windows mapped before a window manager runs
# are never framed, so this returns once it has announced itself on the root window; a loaded
# machine may take seconds.
start_openbox() {
    if [ -n "${1:-}" ]; then
        DISPLAY=$display openbox --sm-disable --config-file "$1" >"$work/openbox.log" 2>&1 &
    else
        DISPLAY=$display openbox --sm-disable >"$work/openbox.log" 2>&1 &
    fi
    wm_pid=$!
    i=0
    until DISPLAY=$display xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
        if ! kill -0 "$wm_pid" 2>/dev/null; then
            echo "openbox ended before it announced itself:" >&2
            cat "$work/openbox.log" >&2
            exit 1
        fi
        i=$((i + 1))
        if [ $i -gt 300 ]; then
            echo "openbox did not announce itself within 30 s:" >&2
            cat "$work/openbox.log" >&2
            exit 1
        fi
        sleep 0.1
    done
}
