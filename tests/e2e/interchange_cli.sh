#!/bin/sh
# quorvin --import and --export without any display: the counts on standard output, the
# reason of a failure on standard error with a non-zero exit code.
set -eu
program=$1
make_dataset=$2
zone=${QUORVIN_TEST_TZ:-UTC}  # the system's time zone for the run
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset DISPLAY WAYLAND_DISPLAY
export TZ="$zone"

fail() { echo "$1" >&2; exit 1; }

mkdir "$work/set"
"$make_dataset" "$work/set/" >/dev/null
printf 'BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:e1\r\nDTSTART:20261224T143000Z\r\nSUMMARY:Party\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n' >"$work/in.ics"
printf 'BEGIN:VCARD\r\nVERSION:3.0\r\nN:Doe;Jane\r\nTEL;TYPE=CELL:123\r\nEND:VCARD\r\n' >"$work/in.vcf"

out=$("$program" --import "$work/in.ics" "$work/set")
[ "$out" = "1 appointment added." ] || fail "import said: $out"
out=$("$program" --import "$work/in.vcf" "$work/set")
[ "$out" = "1 contact added." ] || fail "import said: $out"
out=$("$program" --export "$work/out.ics" "$work/set")
[ "$out" = "1 appointment exported." ] || fail "export said: $out"
case $zone in
    UTC) start='DTSTART:20261224T143000Z' ;;
    Europe/Berlin) start='DTSTART;TZID=Europe/Berlin:20261224T153000' ;;
    America/New_York) start='DTSTART;TZID=America/New_York:20261224T093000' ;;
    *) fail "no expected time for the zone $zone" ;;
esac
grep -q "^$start" "$work/out.ics" || fail "the exported appointment is not at its time: $(grep DTSTART "$work/out.ics")"
"$program" --export "$work/out.vcf" "$work/set" >/dev/null
grep -q '^TEL;TYPE=CELL:123' "$work/out.vcf" || fail "the exported contact has lost its telephone"

# A property that cannot be read is left out and named; the rest is taken in.
printf 'BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:e2\r\nDTSTART:20261225T100000Z\r\nDESCRIPTION:\r\nSUMMARY:Lunch\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n' >"$work/warn.ics"
out=$("$program" --import "$work/warn.ics" "$work/set")
[ "$out" = "1 appointment added. 1 property could not be read and was left out: line 6 DESCRIPTION." ] || fail "import said: $out"

printf 'BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\n' >"$work/bad.ics"
if "$program" --import "$work/bad.ics" "$work/set" 2>"$work/err"; then fail "a broken file was taken in"; fi
grep -q "Line 2: BEGIN:VEVENT is never ended." "$work/err" || fail "stderr: $(cat "$work/err")"
if "$program" --export "$work/out.txt" "$work/set" 2>"$work/err"; then fail "an unknown extension was accepted"; fi
grep -q "neither an iCalendar file" "$work/err" || fail "stderr: $(cat "$work/err")"
if "$program" --import "$work/in.ics" "$work/nowhere" 2>"$work/err"; then fail "a missing data set was accepted"; fi
[ -s "$work/err" ] || fail "no reason given for a missing data set"
echo "command line import and export work"
