#!/bin/sh
# Installs the build into a temporary staging folder, as a package build does (DESTDIR), and
# checks that every file is in its place and that the menu entry and the software-centre
# description pass the freedesktop validators.
# usage: install.sh BUILD_DIR ICON_PNGS(ON|OFF)
set -eu
build=$1
pngs=$2
prefix=/opt/quorvin
app_id=org.quorvin.Quorvin
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT INT TERM

for tool in desktop-file-validate appstreamcli; do
    command -v "$tool" >/dev/null 2>&1 || { echo "$tool is missing: run scripts/install-deps.sh" >&2; exit 1; }
done

# Stripped, as make install and the package install it.
DESTDIR=$stage cmake --install "$build" --prefix "$prefix" --strip >"$stage/install.log"
root=$stage$prefix
failed=0
expect() {
    if [ ! -s "$root/$1" ]; then
        echo "not installed: $1" >&2
        failed=1
    fi
}

# "W x H" from a PNG's header: the signature, then the IHDR chunk with width and height.
png_size() {
    od -An -tu1 -N24 "$1" | tr -s ' \n' ' ' | awk '{
        if ($2 != 80 || $3 != 78 || $4 != 71) { print "no PNG"; exit }
        printf "%d x %d\n", (($17 * 256 + $18) * 256 + $19) * 256 + $20, (($21 * 256 + $22) * 256 + $23) * 256 + $24 }'
}

expect bin/quorvin
expect share/applications/$app_id.desktop
expect share/metainfo/$app_id.metainfo.xml
expect share/man/man1/quorvin.1
for language in de fr; do
    expect share/man/$language/man1/quorvin.1
    expect share/quorvin/translations/quorvin_$language.qm
done
expect share/icons/hicolor/scalable/apps/$app_id.svg
if [ "$pngs" = ON ]; then
    for size in 16 24 32 48 64 128 256; do
        png=share/icons/hicolor/${size}x${size}/apps/$app_id.png
        expect "$png"
        if [ -s "$root/$png" ] && [ "$(png_size "$root/$png")" != "$size x $size" ]; then
            echo "$png is not a $size x $size PNG: $(png_size "$root/$png")" >&2
            failed=1
        fi
    done
fi
expect share/quorvin/ding.wav
# The modules loaded on first use, in the library folder's own quorvin folder.
for module in sync print; do
    [ -n "$(find "$root" -path "*/quorvin/$module.so" -size +0)" ] || { echo "not installed: the $module module" >&2; failed=1; }
done
# The sound is the one made in the build folder, a RIFF WAVE file.
if [ -s "$root/share/quorvin/ding.wav" ]; then
    cmp -s "$build/ding.wav" "$root/share/quorvin/ding.wav" || { echo "the installed ding.wav is not the one built" >&2; failed=1; }
    [ "$(head -c 4 "$root/share/quorvin/ding.wav")" = RIFF ] || { echo "ding.wav is no WAV file" >&2; failed=1; }
fi

[ -x "$root/bin/quorvin" ] || { echo "bin/quorvin is not executable" >&2; failed=1; }
version=$(env -u DISPLAY -u WAYLAND_DISPLAY "$root/bin/quorvin" --version) || failed=1
[ "$version" = "quorvin 1.0" ] || { echo "installed quorvin --version said: $version" >&2; failed=1; }
for page in man1 de/man1 fr/man1; do
    head -n 1 "$root/share/man/$page/quorvin.1" | grep -q '^\.TH QUORVIN 1 ' || { echo "$page/quorvin.1 is no manual page" >&2; failed=1; }
done

# man -L de and man -L fr find the translated pages. The locales are made in the staging folder
# (LOCPATH), so none needs to be installed on the machine.
if command -v man >/dev/null 2>&1 && command -v localedef >/dev/null 2>&1; then
    for pair in de:de_DE fr:fr_FR; do
        language=${pair%%:*}
        mkdir -p "$stage/locale"
        localedef -i "${pair#*:}" -f UTF-8 "$stage/locale/${pair#*:}.UTF-8" 2>/dev/null || true
        page=$(env -u LC_ALL -u LANGUAGE -u LC_MESSAGES LOCPATH="$stage/locale" LANG=C.UTF-8 MANPATH="$root/share/man" \
            man -w -L "$language" quorvin 2>/dev/null) || true
        [ "$page" = "$root/share/man/$language/man1/quorvin.1" ] || { echo "man -L $language quorvin finds '$page'" >&2; failed=1; }
    done
else
    echo "man or localedef is missing: the translated manual pages are not looked up"
fi
# Every option the program's usage names is in the manual page.
for option in $(env -u DISPLAY -u WAYLAND_DISPLAY "$root/bin/quorvin" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
    escaped=$(echo "$option" | sed 's/-/\\\\-/g')
    grep -q -- "$escaped" "$root/share/man/man1/quorvin.1" || { echo "the manual page lacks $option" >&2; failed=1; }
done
if readelf -S "$root/bin/quorvin" | grep -q '\.debug_info'; then
    echo "bin/quorvin is not stripped" >&2
    failed=1
fi

desktop-file-validate "$root/share/applications/$app_id.desktop" || failed=1
# The menu entry names the installed program and icon.
grep -qx "Exec=quorvin %F" "$root/share/applications/$app_id.desktop" || { echo "Exec is not quorvin %F" >&2; failed=1; }
grep -qx "MimeType=text/calendar;text/vcard;" "$root/share/applications/$app_id.desktop" || { echo "the file types are not registered" >&2; failed=1; }
grep -qx "Icon=$app_id" "$root/share/applications/$app_id.desktop" || { echo "Icon is not $app_id" >&2; failed=1; }
appstreamcli validate --no-net "$root/share/metainfo/$app_id.metainfo.xml" || failed=1

[ $failed -eq 0 ] || exit 1
echo "installed and valid: $(cd "$root" && find . -type f | sort | tr '\n' ' ')"
