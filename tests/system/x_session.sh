# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the checks that run the real game on an X server of their own; sourced, not run.

# require_tools WHAT TOOL...: ends the check as skipped (77), naming what is missing, unless
# every TOOL is on the PATH.
require_tools() {
    what=$1
    shift
    missing=""
    for tool in "$@"; do
        command -v "$tool" > /dev/null || missing="$missing $tool"
    done
    [ -z "$missing" ] && return 0
    echo "$what cannot run: missing$missing (tools/setup.sh installs them)"
    exit 77
}

# ignore_desktop_leaks DIR: what the desktop libraries keep for the life of the process is not
# the game's leak.
ignore_desktop_leaks() {
    printf 'leak:libdbus-1.so\nleak:libfontconfig.so\nleak:libX11.so\n' > "$1/lsan.supp"
    export LSAN_OPTIONS="suppressions=$1/lsan.supp"
}
