#!/bin/sh
# The data set without a window: --new, --check, --backup, --export on a read-only copy, the
# files' modes under any umask, and the SQLite extension in the sqlite3 shell and in Python.
set -eu
program=$1
extension=$2
work=$(mktemp -d)
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT
unset DISPLAY WAYLAND_DISPLAY
export TZ=UTC
# Debian's own Python: its sqlite3 module can load extensions.
python=/usr/bin/python3

fail() { echo "$1" >&2; exit 1; }
mode() { stat -c %a "$1"; }
# Every folder 700 and every file 600 under $1.
private() {
    bad=$(find "$1" \( -type d ! -perm 700 \) -o \( -type f ! -perm 600 \) -printf '%m %p\n')
    [ -z "$bad" ] || fail "not private under umask $(umask): $bad"
}
sql() { sqlite3 -bail -cmd ".load $extension" "$@"; }

for mask in 022 000; do
    umask $mask
    "$program" --new "$work/set$mask" >/dev/null
    "$program" --import /dev/null "$work/set$mask" >/dev/null 2>&1 || true
    printf 'BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:e1\r\nDTSTART:20261224T143000Z\r\nSUMMARY:Party\r\nDESCRIPTION:a note\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n' >"$work/in$mask.ics"
    "$program" --import "$work/in$mask.ics" "$work/set$mask" >/dev/null
    "$program" --export "$work/out$mask.ics" "$work/set$mask" >/dev/null
    "$program" --backup "$work/set$mask" "$work/set$mask/backups/by-hand" >/dev/null
    private "$work/set$mask"
    [ "$(mode "$work/out$mask.ics")" = 600 ] || fail "the export is $(mode "$work/out$mask.ics") under umask $mask"
done
umask 022
set=$work/set022
[ -n "$(ls "$set"/ap*.ip)" ] || fail "the import made no note file"
[ -f "$set/backups/by-hand/quorvin.mdb" ] && [ -n "$(ls "$set"/backups/by-hand/ap*.ip)" ] || fail "the backup lacks the database or the note"

# The extension: the shell and Python check, count, insert and sort in the program's order, a
# dictionary's (accents second to the letters).
[ "$(sql "$set/quorvin.mdb" 'pragma integrity_check')" = ok ] || fail "the shell's integrity check failed"
sql "$set/quorvin.mdb" "insert into task_cat (name) values ('zeta'), ('Beta'), ('alpha'), ('Émile'), ('éclair')"
order=$(sql "$set/quorvin.mdb" "select group_concat(name, ' ') from (select name from task_cat where name != 'Tasks' order by name)")
[ "$order" = "alpha Beta éclair Émile zeta" ] || fail "the shell sorted: $order"
out=$($python - "$set/quorvin.mdb" "$extension" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.enable_load_extension(True)
db.load_extension(sys.argv[2])
db.execute("insert into contacts (cat_code, surname, file_under) values (1, 'émile', 'E')")
db.commit()
print(db.execute("pragma integrity_check").fetchone()[0],
      db.execute("select count(*) from contacts").fetchone()[0],
      " ".join(r[0] for r in db.execute("select name from task_cat where name != 'Tasks' order by name")))
PY
)
[ "$out" = "ok 1 alpha Beta éclair Émile zeta" ] || fail "Python said: $out"
if sqlite3 "$set/quorvin.mdb" 'pragma integrity_check' >/dev/null 2>&1; then
    fail "the shell checked the file without the extension: the test shows nothing"
fi
"$program" --help | grep -q "libquorvin_sqlite" || fail "--help does not say how to load the extension"

# --check: sound, then a note without its entry, then a truncated file.
"$program" --check "$set" >/dev/null || fail "--check refused a sound data set"
printf 'orphan' >"$set/ta999.ip"
if "$program" --check "$set" 2>"$work/err" >/dev/null; then fail "--check passed a note without its entry"; fi
grep -q "ta999.ip" "$work/err" || fail "--check did not name the orphan note: $(cat "$work/err")"
[ -f "$set/ta999.ip" ] || fail "--check removed a file"
rm "$set/ta999.ip"
cp -a "$set" "$work/cut"
truncate -s 20000 "$work/cut/quorvin.mdb"
if "$program" --check "$work/cut" 2>"$work/err" >/dev/null; then fail "--check passed a truncated file"; fi
grep -q "damaged" "$work/err" || fail "--check on a truncated file said: $(cat "$work/err")"

# A read-only copy: --check and --export work and nothing in it changes (root too).
cp -a "$set" "$work/ro"
rm -rf "$work/ro/backups" "$work/ro/quorvin.lock"
chmod -R a-w "$work/ro"
before=$(cd "$work/ro" && stat -c "%n %s %Y %a" . ./* && md5sum ./*)
"$program" --check "$work/ro" >/dev/null || fail "--check refused a read-only copy"
"$program" --export "$work/ro.ics" "$work/ro" >/dev/null || fail "--export refused a read-only copy"
grep -q '^SUMMARY:Party' "$work/ro.ics" || fail "the export of the read-only copy lost its appointment"
after=$(cd "$work/ro" && stat -c "%n %s %Y %a" . ./* && md5sum ./*)
[ "$before" = "$after" ] || fail "the read-only copy changed"
chmod -R u+w "$work/ro"

# A note planted as a link: the export refuses it, naming it, and copies nothing of its target.
printf 'secret' >"$work/secret"
note=$(ls "$set"/ap*.ip | head -n 1)
rm "$note"
ln -s "$work/secret" "$note"
if "$program" --export "$work/link.ics" "$set" 2>"$work/err" >/dev/null; then fail "the export went through a link"; fi
grep -q "$(basename "$note")" "$work/err" || fail "the export's refusal does not name the link: $(cat "$work/err")"
[ ! -e "$work/link.ics" ] || ! grep -q secret "$work/link.ics" || fail "the link's target was exported"
rm "$note"

# A backup killed at any moment leaves nothing under its final name but a whole backup.
sql "$set/quorvin.mdb" "with recursive n(i) as (select 1 union all select i + 1 from n where i < 60000)
    insert into day_notes (date, text) select '2026-01-01', printf('%0200d', i) from n"
for i in 1 2 3 4 5 6 7 8; do
    dest="$work/kill$i"
    "$program" --backup "$set" "$dest" >/dev/null 2>&1 &
    pid=$!
    sleep "0.0$i"
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    if [ -e "$dest" ]; then
        [ "$(sql "$dest/quorvin.mdb" 'pragma integrity_check')" = ok ] || fail "a killed backup left a damaged copy as $dest"
        [ "$(sql "$dest/quorvin.mdb" 'select count(*) from day_notes')" = 60000 ] || fail "a killed backup left a part as $dest"
    fi
done
echo "modes, extension, --check, read-only copy, links and killed backups as they should be"
