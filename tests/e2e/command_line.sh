#!/bin/sh
# The command line: --help and --version answer without a display; any other text, split by
# the shell at its blanks and holding non-ASCII letters, names the data set folder whole.
set -eu
program=$1
make_dataset=$2
. "$(dirname "$0")/xvfb.sh"

"$program" --help >"$work/help.txt"
grep -q '^Usage: quorvin \[FOLDER' "$work/help.txt" || { echo "--help printed:" >&2; cat "$work/help.txt" >&2; exit 1; }
[ "$("$program" --version)" = "quorvin 1.0" ] || { echo "--version printed: $("$program" --version)" >&2; exit 1; }

# A usage error is said in the desktop's language, and with LANGUAGE=en exactly as written.
said() { # expected line, then the environment and the arguments
    expected=$1
    shift
    got=$(env -u LC_ALL -u LC_MESSAGES -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" 2>&1 >/dev/null) && true
    [ "$got" = "$expected" ] || { echo "$* said: $got (not: $expected)" >&2; exit 1; }
}
said "quorvin: usage: quorvin --sync FOLDER [--password-stdin]" LANGUAGE=en LANG=de_DE.UTF-8 "$program" --sync
said "quorvin: Aufruf: quorvin --sync ORDNER [--password-stdin]" LANGUAGE=de "$program" --sync
said "quorvin: Aufruf: quorvin --check ORDNER" LANGUAGE=de "$program" --check
said "quorvin: Aufruf: quorvin --import DATEI ORDNER" LANGUAGE=de "$program" --import x.ics
said "quorvin: „2027-13-01“ ist kein Datum der Form JJJJ-MM-TT." LANGUAGE=de \
    "$program" --pdf day x.pdf "$work" --date 2027-13-01
said "quorvin : usage : quorvin --backup DOSSIER DEST" LANGUAGE=fr "$program" --backup x
said "quorvin: no display to show its window on (DISPLAY is not set); start it from a desktop session." \
    LANGUAGE=en "$program" --bogus
said "quorvin: Kein Bildschirm, auf dem das Fenster erscheinen kann (DISPLAY ist nicht gesetzt); starten Sie das \
Programm aus einer Desktop-Sitzung." LANGUAGE=de "$program" --bogus

folder="$work/Tagebücher für 2027"
mkdir -p "$folder"
"$make_dataset" "$folder/" >/dev/null

start_xvfb
cd "$work"
# Unquoted on purpose: the program gets three words and joins them again.
# shellcheck disable=SC2086
DISPLAY=$display "$program" $work/Tagebücher für 2027 >"$work/app.log" 2>&1 &
app_pid=$!
if ! find_window '^Quorvin - Tagebücher für 2027$' >/dev/null; then
    echo "the main window 'Quorvin - Tagebücher für 2027' did not appear" >&2
    cat "$work/app.log" >&2
    exit 1
fi
echo "help, version, and the folder of three words opened"
