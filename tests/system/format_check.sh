#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a tracked C++ source is not as clang-format writes it (the repository's
# .clang-format), naming each place. Skipped (77) outside a git checkout.
# Usage: format_check.sh SOURCE_DIR
set -eu
cd "$1"
if ! command -v git >/dev/null 2>&1 || ! git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    echo "not a git checkout: nothing to check"
    exit 77
fi
if ! command -v clang-format >/dev/null 2>&1; then
    echo "clang-format is missing (tools/setup.sh installs it)" >&2
    exit 1
fi
git ls-files -z -- '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
echo "every tracked C++ source is formatted"
