#!/bin/sh
# The program on a German desktop (LANG=de_DE.UTF-8): the first start's folder dialog, the
# categories dialog with its input box, and Qt's file dialog of Export show German captions,
# reached by the German accelerators. LANGUAGE=fr gives the French caption, LANGUAGE=en the
# English one as written, whatever LANG says.
set -eu
program=$(realpath "$1")
artefacts=$(realpath "${QUORVIN_ARTEFACTS:-.}")
person_test=translated_titles
. "$(dirname "$0")/xvfb.sh"
. "$(dirname "$0")/person.sh"
mkdir -p "$artefacts"

start_xvfb
export DISPLAY=$display
start_openbox

# The German and French locales in the work folder, so the machine needs none installed.
mkdir -p "$work/locale"
for locale in de_DE fr_FR; do
    localedef -i $locale -f UTF-8 "$work/locale/$locale.UTF-8" 2>/dev/null || true
done
export LOCPATH="$work/locale"

# A first start in a folder of its own, with only the given language settings.
first_start() { # folder, then the environment's settings
    mkdir -p "$work/$1"
    folder=$1
    shift
    (cd "$work/$folder" && exec env -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG "$@" "$program") >"$work/app.log" 2>&1 &
    app_pid=$!
}

stop() {
    kill "$app_pid" 2>/dev/null || true
    wait "$app_pid" 2>/dev/null || true
}

focus() { # window
    i=0
    while [ "$(xdotool getwindowfocus 2>/dev/null)" != "$1" ] && [ $i -lt 50 ]; do
        xdotool windowactivate "$1" 2>/dev/null || xdotool windowfocus "$1" 2>/dev/null || true
        sleep 0.1
        i=$((i + 1))
    done
    sleep 0.5
}

# xdotool matches captions byte by byte: ".*" stands for the accented letter's two bytes.
first_start fr LANG=de_DE.UTF-8 LANGUAGE=fr
[ -n "$(wait_window 'Nouvelles donn.*es - Quorvin')" ] || fail "LANGUAGE=fr: no French folder dialog"
stop
first_start en LANG=de_DE.UTF-8 LANGUAGE=en
[ -n "$(wait_window 'New Data - Quorvin')" ] || fail "LANGUAGE=en: no English folder dialog"
stop

first_start de LANG=de_DE.UTF-8
dialog=$(wait_window 'Neue Daten - Quorvin')
[ -n "$dialog" ] || fail "LANG=de_DE.UTF-8: the folder dialog 'Neue Daten - Quorvin' did not appear"
focus "$dialog"
xdotool type --delay 30 'tagebuch'
xdotool key Return
main=$(wait_window 'Quorvin - tagebuch')
[ -n "$main" ] || fail "the main window 'Quorvin - tagebuch' did not appear"
focus "$main"

# Started from the build folder, the program finds its translations beside it.
LANGUAGE=de "$program" --help | grep -q '^Aufruf: quorvin' || fail "LANGUAGE=de: quorvin --help is not German"

# Bearbeiten > Kategorien..., then Neu: the input box of a new task category.
xdotool key alt+b
sleep 0.5
xdotool key k
categories=$(wait_window 'Kategorien')
[ -n "$categories" ] || fail "Bearbeiten > Kategorien... showed no 'Kategorien' dialog"
focus "$categories"
xdotool key alt+n
box=$(wait_window 'Neue Aufgabenkategorie')
[ -n "$box" ] || fail "Neu showed no input box 'Neue Aufgabenkategorie'"
focus "$box"
xdotool key Escape
sleep 0.5
focus "$categories"
xdotool key alt+s
sleep 0.5

# Datei > Exportieren...: Qt's own file dialog, under the program's German caption.
focus "$main"
xdotool key alt+d
sleep 0.5
xdotool key e
files=$(wait_window 'Exportieren - Quorvin')
[ -n "$files" ] || fail "Datei > Exportieren... showed no file dialog 'Exportieren - Quorvin'"
focus "$files"
xdotool key Escape
stop
echo "German, French and English captions as the language settings ask"
