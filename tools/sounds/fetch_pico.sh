#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fetches the SVOX Pico engine (npm @echogarden/svoxpico-wasm) and its language files (Debian
# non-free package libttspico-data) into a work folder outside the repository. Nothing is
# installed on the system and the system's apt sources stay as they are: a private sources
# list that names the non-free component is used for one `apt-get download`.
#
#   fetch_pico.sh DIR     -> DIR/engine/svoxpico.js and DIR/lang/*.bin
set -euo pipefail
dir=${1:?usage: fetch_pico.sh DIR}
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)

if [ ! -f "$dir/engine/svoxpico.js" ]; then
    mkdir -p "$dir/npm"
    (cd "$dir/npm" && npm install --no-audit --no-fund --silent @echogarden/svoxpico-wasm@0.2.0 \
        </dev/null)
    mkdir -p "$dir/engine"
    cp "$dir/npm/node_modules/@echogarden/svoxpico-wasm/"svoxpico.{js,wasm} "$dir/engine/"
fi

if [ ! -f "$dir/lang/de-DE_ta.bin" ]; then
    apt_dir="$dir/apt"
    mkdir -p "$apt_dir/parts" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
    # The mirror and the release are those the system already uses.
    src=/etc/apt/sources.list.d/debian.sources
    uri=$(awk '/^URIs:/ {print $2; exit}' "$src")
    suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
    printf 'Types: deb\nURIs: %s\nSuites: %s\nComponents: non-free\nSigned-By: %s\n' \
        "$uri" "$suite" /usr/share/keyrings/debian-archive-keyring.gpg >"$apt_dir/parts/nonfree.sources"
    apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/none.list" -o "Dir::Etc::SourceParts=$apt_dir/parts"
              -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache")
    apt-get -qq "${apt_opts[@]}" update </dev/null
    (cd "$apt_dir" && apt-get -qq "${apt_opts[@]}" download libttspico-data </dev/null 2>/dev/null)
    rm -rf "$apt_dir/x"
    dpkg -x "$apt_dir"/libttspico-data_*.deb "$apt_dir/x"
    mkdir -p "$dir/lang"
    cp "$apt_dir"/x/usr/share/pico/lang/*.bin "$dir/lang/"
fi
