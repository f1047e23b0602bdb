# Sourced by the tests here: a temporary folder $work, a private X server on $display (Xvfb
# picks a free number and writes it once it accepts connections), and a clean-up of both and of
# the program started as $app_pid, however the test ends. The display platform, the locale and
# the time zone are set here, whatever the caller's environment says: these tests need a real X
# server, and an offscreen platform inherited from the caller would show nothing.
export QT_QPA_PLATFORM=xcb
export LANG=C.UTF-8 LC_ALL=C.UTF-8 TZ=UTC
unset DISPLAY WAYLAND_DISPLAY
work=$(mktemp -d)
xvfb_pid=""
app_pid=""
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT INT TERM

start_xvfb() {
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    i=0
    while [ ! -s "$work/display" ] && [ $i -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
    display=":$(cat "$work/display")"
}
