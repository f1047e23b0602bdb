#!/bin/sh
# Brings translations/quorvin_*.ts up to date with the texts of src/: a new text comes in as
# unfinished (to be translated with linguist or by hand), a text gone from the code is dropped.
# usage: update-translations.sh [FOLDER]   with FOLDER, copies are updated there instead.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
lupdate=${LUPDATE:-/usr/lib/qt6/bin/lupdate}
[ -x "$lupdate" ] || lupdate=lupdate
out=${1:-$root/translations}
mkdir -p "$out"
ts=""
for language in de fr; do
    if [ "$out" != "$root/translations" ]; then
        cp "$root/translations/quorvin_$language.ts" "$out/"
    fi
    ts="$ts $out/quorvin_$language.ts"
done
cd "$root"
# No line numbers: the files then change only when a text does.
# shellcheck disable=SC2086
"$lupdate" -silent -locations none -no-obsolete -extensions cpp,h src -ts $ts
