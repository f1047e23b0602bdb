#!/bin/sh
# Installs the Debian packages that building, running and testing need.
# Only packages that are missing are installed; apt-get update runs once, and only then.
set -eu

# libclang-rt-dev: the sanitizer and libFuzzer runtimes, which clang only recommends.
PACKAGES="build-essential cmake pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev \
libsqlite3-dev libsndfile1-dev libasound2-dev libical-dev libbenchmark-dev \
xvfb xauth x11-utils x11-apps xdotool xclip openbox sqlite3 clang libclang-rt-dev \
desktop-file-utils appstream librsvg2-bin"
PACKAGES="$PACKAGES qt6-l10n-tools qt6-tools-dev qt6-translations-l10n python3"  # translations and their checks
PACKAGES="$PACKAGES libicu-dev"  # the collation of the database's texts
PACKAGES="$PACKAGES libfontconfig-dev"  # the font configuration read ahead at start
PACKAGES="$PACKAGES debhelper dpkg-dev"  # make deb
PACKAGES="$PACKAGES lintian"  # the package's check
PACKAGES="$PACKAGES qtkeychain-qt6-dev radicale xandikos python3-caldav python3-icalendar python3-vobject"  # sync and its tests
PACKAGES="$PACKAGES python3-dulwich"  # sync tests: bytes committed straight into the store of Xandikos
PACKAGES="$PACKAGES poppler-utils"  # print tests: the PDF's text read back (pdftotext, pdfinfo)
PACKAGES="$PACKAGES fonts-dejavu-core"  # print tests: a font with Greek and Cyrillic in the PDFs
PACKAGES="$PACKAGES trayer python3-dbusmock python3-dbus dbus-daemon libfaketime faketime"  # tray and notification tests
PACKAGES="$PACKAGES openssl"  # sync tests: a throwaway certificate for the https server
PACKAGES="$PACKAGES icewm"  # window hints test: a window manager that honours the Motif functions

missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done

[ -z "$missing" ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
    SUDO=""
elif command -v sudo >/dev/null 2>&1; then
    SUDO="sudo"
else
    echo "These packages are missing:$missing" >&2
    echo "Run this script as root, or install sudo, to install them." >&2
    exit 1
fi

echo "Installing:$missing"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update
# shellcheck disable=SC2086
$SUDO apt-get install -y --no-install-recommends $missing
