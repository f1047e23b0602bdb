#!/bin/sh
# Fails when an include runs against the layers: forms -> common -> platform / storage -> base,
# each folder a library that sees only what lies below it. The libraries inside common
# (interchange, sync, print) sit above the rest of common. Across the folders of common, only
# headers are included, and no folder's private headers (*Internal.h, *Impl.h).
set -eu
cd "$(dirname "$0")/../src"
# refuse runs at the end of pipelines, in a subshell: it marks a failure in a file.
failed=$(mktemp)
trap 'rm -f "$failed"' EXIT

# The includes of the files under $1 that match the pattern $2, each as file:line:text.
includes() {
    [ -d "$1" ] || return 0
    grep -rnE --include='*.h' --include='*.cpp' "^[[:space:]]*#[[:space:]]*include[[:space:]]*\"($2)" "$1" || true
}
refuse() { # what, then the offending lines on stdin
    found=$(cat)
    if [ -n "$found" ]; then
        echo "$1:" >&2
        echo "$found" | sed 's/^/  /' >&2
        echo x >>"$failed"
    fi
}

includes base 'storage/|platform/|common/|forms/|app/' | refuse "base includes a layer above it"
includes storage 'platform/|common/|forms/|app/' | refuse "storage includes a layer above it or beside it"
includes platform 'storage/|common/|forms/|app/' | refuse "platform includes a layer above it or beside it"
includes common 'forms/|app/' | refuse "common includes the forms or the program"
includes forms 'app/' | refuse "forms include the program"
includes . '\.\./' | refuse "an include climbs out of its folder by a relative path"

# The rest of common does not reach up into the libraries that are built on it.
for lib in interchange sync print; do
    for dir in common/*/; do
        dir=${dir%/}
        case "$dir" in common/interchange|common/sync|common/print) continue ;; esac
        includes "$dir" "common/$lib/" | refuse "$dir includes common/$lib, a library built on it"
    done
    includes "common/ModCommon.h" "common/$lib/" | refuse "ModCommon.h includes common/$lib"
done

# Across the folders of common: headers only, and none of another folder's private ones.
for dir in common/*/; do
    dir=${dir%/}
    name=${dir#common/}
    includes "$dir" 'common/' | grep -v "\"common/$name/" | grep -vE '"common/[A-Za-z]+\.h"' |
        grep -E '"common/[^"]*(\.cpp|\.inc|Internal\.h|Impl\.h)"' |
        refuse "$dir includes another folder's sources or private headers"
done

if [ -s "$failed" ]; then
    exit 1
fi
echo "includes follow the layers"
