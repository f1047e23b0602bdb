#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package (scripts/make-deb.sh, which fails on a lintian error) and checks
# that it holds the program and everything installed beside it, and that apt would install it.
# Skipped where dpkg-buildpackage is missing.
# usage: deb.sh OUT [JOBS]
set -eu
out=$(mkdir -p "$1" && cd "$1" && pwd)  # absolute: apt takes a bare path for a package name
jobs=${2:-2}
if ! command -v dpkg-buildpackage >/dev/null 2>&1; then
    echo "dpkg-buildpackage is missing: no package to build here"
    exit 0
fi
"$(dirname "$0")/../../scripts/make-deb.sh" "$out" "$jobs"
deb=$(ls "$out"/quorvin_*.deb)
app_id=org.quorvin.Quorvin
contents=$(dpkg-deb -c "$deb" | awk '{ print $6 }')
failed=0
for file in usr/bin/quorvin usr/share/applications/$app_id.desktop usr/share/metainfo/$app_id.metainfo.xml \
    usr/share/man/man1/quorvin.1.gz usr/share/icons/hicolor/scalable/apps/$app_id.svg usr/share/quorvin/ding.wav \
    usr/share/doc/quorvin/copyright; do
    echo "$contents" | grep -qx "\./$file" || { echo "the package lacks $file" >&2; failed=1; }
done
for module in sync print; do
    echo "$contents" | grep -q "^\./usr/lib/.*/quorvin/$module\.so$" || { echo "the package lacks the $module module" >&2; failed=1; }
done
# Translations, when the project has them, go along.
if ls "$(dirname "$0")"/../../translations/*.ts >/dev/null 2>&1; then
    echo "$contents" | grep -q '\.qm$' || { echo "the package lacks the translations" >&2; failed=1; }
fi
# What apt would do on this system: every dependency can be met.
if [ "$(id -u)" -eq 0 ] && command -v apt-get >/dev/null 2>&1; then
    apt-get install --simulate --no-install-recommends "$deb" >"$out/apt.log" 2>&1 ||
        { cat "$out/apt.log" >&2; echo "apt cannot install the package" >&2; failed=1; }
fi
[ $failed -eq 0 ] || exit 1
echo "the package holds the program, its menu entry, icons, AppStream file and manual page"
