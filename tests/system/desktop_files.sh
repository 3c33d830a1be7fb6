#!/bin/sh
# The menu entry and the software-centre entry pass the desktop's own validators, where they
# are installed (tools/setup.sh installs both).
# usage: desktop_files.sh ASSETS_DESKTOP_DIR BUILT_DESKTOP_DIR
set -u
dir=$1
built=$2
ran=0
if command -v desktop-file-validate > /dev/null; then
    desktop-file-validate "$dir/org.numbolo.Numbolo.desktop" || exit 1
    ran=1
else
    echo "desktop-file-validate is not installed (package desktop-file-utils): not checked"
fi
if command -v appstreamcli > /dev/null; then
    # --no-net: the screenshot URLs are checked for form, not fetched.
    for entry in "$built/org.numbolo.Numbolo.metainfo.xml" \
                 "$built/with-screenshots/org.numbolo.Numbolo.metainfo.xml"; do
        appstreamcli validate --no-net "$entry" || exit 1
    done
    ran=1
else
    echo "appstreamcli is not installed (package appstream): not checked"
fi
[ "$ran" -eq 1 ] || exit 77
