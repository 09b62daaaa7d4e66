#!/usr/bin/env bash
# The include check on a small tree: a clean tree passes; a core file that includes the upgrade
# screen fails, naming the file and the line.
set -euo pipefail
check=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/core" "$tree/progression" "$tree/platform/engine" "$tree/tests/core"
printf '#pragma once\n' > "$tree/platform/engine/Component.hpp"
printf '#pragma once\n#include "core/Wallet.hpp"\n' > "$tree/progression/UpgradeManager.hpp"
printf '#pragma once\n#include "platform/engine/Component.hpp"\n' > "$tree/core/Wallet.hpp"
printf '#include "core/Wallet.hpp"\n#include "platform/engine/Component.hpp"\n' > "$tree/tests/core/WalletTest.cpp"
python3 "$check" "$tree" || { echo "a clean tree was refused"; exit 1; }

printf '#include "core/Wallet.hpp"\n\n#include "progression/UpgradeManager.hpp"\n' > "$tree/core/Wallet.cpp"
if out=$(python3 "$check" "$tree" 2>&1); then
    echo "an include of progression from core passed"
    exit 1
fi
echo "$out"
grep -q '^core/Wallet.cpp:3: ' <<<"$out" || { echo "the file and line are not named"; exit 1; }
rm "$tree/core/Wallet.cpp"

# Tests of a layer may not reach above it either.
printf '#include "progression/UpgradeManager.hpp"\n' >> "$tree/tests/core/WalletTest.cpp"
if python3 "$check" "$tree" >/dev/null 2>&1; then
    echo "a core test that includes progression passed"
    exit 1
fi
echo "ok"
