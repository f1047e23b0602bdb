#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package from the project's files in OUT/src (so nothing is written beside
# the project's folder) and checks it with lintian: OUT/quorvin_*.deb.
# usage: make-deb.sh [OUT [JOBS]]
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
out=$(mkdir -p "${1:-$top/build-deb}" && cd "${1:-$top/build-deb}" && pwd)
jobs=${2:-$(nproc)}
for tool in dpkg-buildpackage dh lintian; do
    command -v "$tool" >/dev/null 2>&1 || { echo "$tool is missing: run scripts/install-deps.sh" >&2; exit 1; }
done
rm -rf "$out/src" "$out"/quorvin_*
mkdir -p "$out/src"
# The files the project holds, as a clean clone has them (the working copy's changes included).
if git -C "$top" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    (cd "$top" && git ls-files -z --cached --others --exclude-standard | xargs -0 tar -cf - --) | tar -xf - -C "$out/src"
else
    (cd "$top" && tar -cf - --exclude=./build --exclude=./build-asan --exclude=./build-fuzz --exclude=./build-deb .) |
        tar -xf - -C "$out/src"
fi
cd "$out/src"
DEB_BUILD_OPTIONS="parallel=$jobs nocheck" dpkg-buildpackage -us -uc -b >"$out/build.log" 2>&1 ||
    { tail -n 40 "$out/build.log" >&2; exit 1; }
deb=$(ls "$out"/quorvin_*.deb)
# Errors fail; warnings and notes are shown.
lintian --fail-on error --tag-display-limit 0 "$deb"
echo "built $deb"
