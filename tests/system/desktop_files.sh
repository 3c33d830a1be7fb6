#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The menu entry and the software-centre entry pass the desktop's own validators, where they
# are installed (tools/setup.sh installs both).
# The manual page reads without warnings and names every option the program takes.
# usage: desktop_files.sh ASSETS_DESKTOP_DIR BUILT_DESKTOP_DIR GAME
set -u
dir=$1
built=$2
game=$3
ran=0
if command -v man > /dev/null; then
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$dir/numbolo.6" 2>&1 > /dev/null)
    [ -z "$warnings" ] || { echo "numbolo.6: $warnings"; exit 1; }
    page=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -E UTF-8 -l "$dir/numbolo.6" 2> /dev/null)
    for option in $("$game" --help | grep -o -- '--[a-z]*' | sort -u); do
        echo "$page" | grep -q -- "$option" || { echo "numbolo.6 lacks $option"; exit 1; }
    done
    ran=1
else
    echo "man is not installed: the manual page is not checked"
fi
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
        grep -q '<project_license>GPL-3.0-or-later AND CC-BY-SA-4.0</project_license>' "$entry" ||
            { echo "$entry: no project licence"; exit 1; }
    done
    ran=1
else
    echo "appstreamcli is not installed (package appstream): not checked"
fi
[ "$ran" -eq 1 ] || exit 77
