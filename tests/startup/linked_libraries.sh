#!/bin/sh
# The program links none of the libraries that only some commands need: libical (export and
# import) and libsndfile and ALSA (the alarm sound) are loaded on first use, so a start does
# not load them and what they bring along. A call added without its lazy declaration links the
# library again, and this says which. Qt's print support, the keychain and Qt Network come with
# the print and sync modules (platform/Modules.h), so a call to them from the program links them
# again.
#
#   linked_libraries.sh PROGRAM
set -eu
program=$1
needed=$(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
[ -n "$needed" ] || { echo "no NEEDED entries read from $program" >&2; exit 1; }
status=0
for library in libical libsndfile libasound; do
    if echo "$needed" | grep -q "^$library\.so"; then
        echo "$program links $library: it should be loaded when first used (base/LazyLibrary.h)" >&2
        status=1
    fi
done
for library in libQt6PrintSupport libqt6keychain libQt6Network; do
    if echo "$needed" | grep -q "^$library\.so"; then
        echo "$program links $library: it belongs to a module loaded when first used (platform/Modules.h)" >&2
        status=1
    fi
done
exit $status
