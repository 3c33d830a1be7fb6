#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Prints the include arrows between the subsystems of src/platform and fails (exit 1) on any
# that runs upward, or on a platform file that includes the game (core, frontend, ...).
#   bash tests/system/platform_layers.sh SOURCE_DIR [ORDER...]
# ORDER, lowest first; "app" is src/platform itself (the App and what sits beside it).
set -euo pipefail
cd "${1:?usage: platform_layers.sh SOURCE_DIR [ORDER...]}"
shift
order=("$@")
[ ${#order[@]} -gt 0 ] ||
    order=(storage stage draw sound physics window app levels widgets desktop)
[ -d src/platform ] || { echo "run at the root of a checkout" >&2; exit 2; }

rank_of() {
    local i
    for i in "${!order[@]}"; do [ "${order[$i]}" = "$1" ] && { echo "$i"; return; }; done
    echo -1
}
# src/platform/draw/render.cpp -> draw; src/platform/app.h -> app.
subsystem_of() {
    local rel=${1#platform/}
    case $rel in */*) echo "${rel%%/*}" ;; *) echo app ;; esac
}

arrows=$(mktemp)
trap 'rm -f "$arrows"' EXIT
bad=0
while IFS= read -r file; do
    from=$(subsystem_of "${file#src/}")
    while IFS= read -r target; do
        case $target in
            platform/*) to=$(subsystem_of "$target") ;;
            *) echo "UPWARD: $file includes the game: $target"; bad=1; continue ;;
        esac
        [ "$from" = "$to" ] && continue
        echo "$from $to $file $target" >>"$arrows"
    done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(find src/platform -type f \( -name '*.h' -o -name '*.cpp' \) | LC_ALL=C sort)

for s in $(find src/platform -mindepth 1 -maxdepth 1 -type d -printf '%f\n' | LC_ALL=C sort); do
    [ "$(rank_of "$s")" -ge 0 ] || { echo "UNRANKED subsystem: $s (give it a place in ORDER)"; bad=1; }
done

echo "order, lowest first: ${order[*]}"
echo "arrows (from -> to: includes):"
while read -r from to count; do
    rf=$(rank_of "$from") rt=$(rank_of "$to")
    mark=""
    if [ "$rf" -lt 0 ] || [ "$rt" -lt 0 ]; then
        mark="  <- UNRANKED"; bad=1
    elif [ "$rt" -gt "$rf" ]; then
        mark="  <- UPWARD"; bad=1
    fi
    echo "  $from -> $to: $count$mark"
    if [ -n "$mark" ]; then
        awk -v f="$from" -v t="$to" '$1 == f && $2 == t { print "      " $3 " includes " $4 }' "$arrows"
    fi
done < <(awk '{ print $1, $2 }' "$arrows" | LC_ALL=C sort | uniq -c | awk '{ print $2, $3, $1 }')

if [ "$bad" -ne 0 ]; then
    echo "FAILED: an include runs upward" >&2
    exit 1
fi
echo "ok: every include runs down or within its subsystem"
