# Sourced by the tests here: a temporary folder $work, a private X server on $display (Xvfb
# writes its number once it accepts connections), a window manager on it when asked, and a
# clean-up of them all and of the program started as $app_pid, however the test ends. The display
# platform, the locale and the time zone are set here, whatever the caller's environment says:
# these tests need a real X server, and an offscreen platform inherited from the caller would
# show nothing.
export QT_QPA_PLATFORM=xcb
# The zone is UTC unless the test runs in a zone of its own (QUORVIN_TEST_TZ).
export LANG=C.UTF-8 LC_ALL=C.UTF-8 TZ="${QUORVIN_TEST_TZ:-UTC}"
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

# Each test takes a display number of its own, from its process id: given the lowest free number,
# a test could get that of a server another test was just closing, whose socket its first
# clients could still reach. A number in use is passed over.
start_xvfb() {
    xvfb_number=$(( 100 + $$ % 30000 ))
    xvfb_tries=0
    while :; do
        : >"$work/display"
        Xvfb ":$xvfb_number" -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
        xvfb_pid=$!
        i=0
        while [ ! -s "$work/display" ] && kill -0 "$xvfb_pid" 2>/dev/null && [ $i -lt 300 ]; do
            sleep 0.1
            i=$((i + 1))
        done
        [ -s "$work/display" ] && break
        kill "$xvfb_pid" 2>/dev/null || true
        xvfb_tries=$((xvfb_tries + 1))
        if [ $xvfb_tries -ge 20 ]; then
            echo "Xvfb did not start:" >&2
            cat "$work/xvfb.log" >&2
            exit 1
        fi
        xvfb_number=$((xvfb_number + 1))
    done
    display=":$(cat "$work/display")"
}

# openbox on $display, with the given rc.xml if any. Windows mapped before a window manager runs
# are never framed, so this returns once it has announced itself on the root window; a loaded
# machine may take seconds. There openbox has also been seen to end at once, saying it could not
# open the display that other clients had just used: it is then started again, twice at most.
start_openbox() {
    wm_tries=0
    while :; do
        if [ -n "${1:-}" ]; then
            DISPLAY=$display openbox --sm-disable --config-file "$1" >"$work/openbox.log" 2>&1 &
        else
            DISPLAY=$display openbox --sm-disable >"$work/openbox.log" 2>&1 &
        fi
        wm_pid=$!
        i=0
        until DISPLAY=$display xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
            kill -0 "$wm_pid" 2>/dev/null || break
            i=$((i + 1))
            if [ $i -gt 300 ]; then
                echo "openbox did not announce itself within 30 s:" >&2
                cat "$work/openbox.log" >&2
                exit 1
            fi
            sleep 0.1
        done
        kill -0 "$wm_pid" 2>/dev/null && return 0
        wm_tries=$((wm_tries + 1))
        if [ $wm_tries -ge 3 ]; then
            echo "openbox ended before it announced itself, three times:" >&2
            cat "$work/openbox.log" >&2
            kill -0 "$xvfb_pid" 2>/dev/null || echo "Xvfb on $display has ended too:" >&2
            cat "$work/xvfb.log" >&2
            exit 1
        fi
        sleep 0.5
    done
}

# The id of the first visible window on $display whose name matches the pattern, as soon as there
# is one (within SECONDS, default 30); nothing and a failure if none comes. Searched afresh every
# tenth of a second: a search that meets a window closing meanwhile ends in an X error, which must
# not end the wait.
find_window() { # pattern [seconds]
    fw_tries=$(( ${2:-30} * 10 ))
    while [ "$fw_tries" -gt 0 ]; do
        fw_id=$(DISPLAY=$display xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
        if [ -n "$fw_id" ]; then
            echo "$fw_id"
            return 0
        fi
        sleep 0.1
        fw_tries=$((fw_tries - 1))
    done
    return 1
}
