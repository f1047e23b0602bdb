#!/bin/sh
# quorvin --pdf without any display: the pages written, the text read back from the file, and
# a refusal of a wrong view, date or folder with its reason and a non-zero exit code.
set -eu
program=$1
make_dataset=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
export TZ=UTC LANG=C.UTF-8 LC_ALL=C.UTF-8

fail() { echo "$1" >&2; exit 1; }

mkdir "$work/Küche"
"$make_dataset" "$work/Küche/" >/dev/null
printf 'BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:e1\r\nDTSTART:20261224T143000Z\r\nSUMMARY:Bescherung für alle\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n' >"$work/in.ics"
printf 'BEGIN:VCARD\r\nVERSION:3.0\r\nN:Øster;Åse\r\nTEL;TYPE=CELL:0123\r\nEMAIL:ase@example.org\r\nEND:VCARD\r\n' >"$work/in.vcf"
"$program" --import "$work/in.ics" "$work/Küche" >/dev/null
"$program" --import "$work/in.vcf" "$work/Küche" >/dev/null

for view in day week month; do
    out=$("$program" --pdf $view "$work/$view.pdf" "$work/Küche" --date 2026-12-24 2>"$work/err") ||
        fail "--pdf $view failed: $(cat "$work/err")"
    [ "$out" = "1 page written." ] || fail "--pdf $view said: $out"
    # The month's cells cut long texts short.
    pdftotext -layout "$work/$view.pdf" - | grep -q '02:30 pm Bescherung' || fail "the $view lacks the appointment"
    pdftotext -layout "$work/$view.pdf" - | grep -q 'Küche' || fail "the $view lacks the data set's name"
done
"$program" --pdf contacts "$work/book.pdf" "$work/Küche" >/dev/null
text=$(pdftotext -layout "$work/book.pdf" -)
for want in 'Åse Øster' 'Mobile: 0123' 'Email: ase@example.org' 'All letters' 'Page 1 of 1'; do
    echo "$text" | grep -q "$want" || fail "the address book lacks '$want'"
done

if "$program" --pdf year "$work/x.pdf" "$work/Küche" 2>"$work/err"; then fail "an unknown view was accepted"; fi
grep -q 'usage: quorvin --pdf VIEW' "$work/err" || fail "stderr: $(cat "$work/err")"
if "$program" --pdf day "$work/x.pdf" "$work/Küche" --date 2026-13-01 2>"$work/err"; then fail "a wrong date was accepted"; fi
grep -q 'no date' "$work/err" || fail "stderr: $(cat "$work/err")"
if "$program" --pdf day "$work/x.pdf" "$work/nowhere" 2>"$work/err"; then fail "a missing data set was accepted"; fi
grep -q 'does not exist' "$work/err" || fail "stderr: $(cat "$work/err")"
if "$program" --pdf day "$work/no/such/folder/x.pdf" "$work/Küche" 2>"$work/err"; then fail "an unwritable file was accepted"; fi
grep -q 'cannot be written' "$work/err" || fail "stderr: $(cat "$work/err")"
[ ! -e "$work/x.pdf" ] || fail "a refused command left a file"
cp "$work/Küche/quorvin.mdb" "$work/before.mdb"
if "$program" --pdf day "$work/Küche/quorvin.mdb" "$work/Küche" 2>"$work/err"; then fail "the database was written over"; fi
grep -q "the data set's database" "$work/err" || fail "stderr: $(cat "$work/err")"
cmp -s "$work/Küche/quorvin.mdb" "$work/before.mdb" || fail "the database changed"
"$program" --help | grep -q -- '--pdf VIEW FILE FOLDER' || fail "--help does not tell of --pdf"
echo "quorvin --pdf writes every view without a display"
