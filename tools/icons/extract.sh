#!/usr/bin/env bash
# Fetches the game-icons set into a temporary folder and writes the icons listed in icons.txt
# into assets/icons/. Deterministic: the same package version gives the same files.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
repo="$(cd "$here/../.." && pwd)"
version="${GAME_ICONS_VERSION:-1.2.4}"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
(cd "$tmp" && npm install --silent --no-audit --no-fund --no-save "@iconify-json/game-icons@$version" >/dev/null)
node "$here/extract.js" "$tmp/node_modules/@iconify-json/game-icons/icons.json" "$repo/assets/icons" "$here/icons.txt"
