#!/bin/sh
# Pictures of the main window in each mode and of every dialog, at 100% and at 200%, under a
# real window manager when there is one; the pictures stay in OUTDIR/100 and OUTDIR/200.
# OUTDIR/144dpi has them on a screen of 144 logical dots per inch without Qt's scaling, where
# the twips of the forms are converted by that resolution.
# With LANGUAGES (as "de fr"), the pictures at 100% and 200% in each of those languages, in
# OUTDIR/<language>/100 and OUTDIR/<language>/200.
# usage: screenshots.sh SCREENSHOTS_PROGRAM OUTDIR [LANGUAGES]
set -eu
program=$1
out=$2
languages=${3:-}
. "$(dirname "$0")/xvfb.sh"
start_xvfb
export DISPLAY=$display
if command -v openbox >/dev/null 2>&1; then
    # New windows open in the middle of the screen, where the pointer is: a dialog placed from
    # a main window that was not placed yet shows at the corner, away from it.
    cat >"$work/rc.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <placement><policy>UnderMouse</policy><center>yes</center></placement>
</openbox_config>
XML
    xdotool mousemove 512 384
    start_openbox "$work/rc.xml"
else
    echo "openbox is missing: pictures without window frames"
fi
failed=0
if [ -n "$languages" ]; then
    for language in $languages; do
        for scale in 1 2; do
            rm -rf "$out/$language/${scale}00"
            mkdir -p "$out/$language/${scale}00"
            echo "== $language ${scale}00%"
            LANGUAGE=$language QT_SCALE_FACTOR=$scale "$program" "$out/$language/${scale}00" || failed=1
        done
    done
    exit $failed
fi
for scale in 1 2; do
    rm -rf "$out/${scale}00"
    mkdir -p "$out/${scale}00"
    echo "== ${scale}00%"
    LANGUAGE=en QT_SCALE_FACTOR=$scale "$program" "$out/${scale}00" || failed=1
done
rm -rf "$out/144dpi"
mkdir -p "$out/144dpi"
echo "== 144 dots per inch"
LANGUAGE=en QT_ENABLE_HIGHDPI_SCALING=0 QT_FONT_DPI=144 "$program" "$out/144dpi" || failed=1
exit $failed
