#!/usr/bin/env bash
# Prints the name of the release being built: the date of the commit and its
# short id ("2027.01.03-3f2a1c9"), "+" when the tree has changes not committed.
# Outside a git checkout: "unknown".
cd "$(dirname "${BASH_SOURCE[0]}")/.." || exit 0
name="$(git log -1 --format='%cd-%h' --date='format:%Y.%m.%d' 2>/dev/null)" || name=""
[[ -n "$name" ]] || { echo unknown; exit 0; }
git diff --quiet HEAD 2>/dev/null || name+="+"
echo "$name"
