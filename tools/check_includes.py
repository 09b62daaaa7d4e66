#!/usr/bin/env python3
"""Checks every #include "..." of the game's sources against the layer order.

A file may include files of its own folder and of the layers below it, never above. Usage:
    check_includes.py [ROOT]
prints FILE:LINE: the forbidden include and the rule, and exits 1 when there is one."""

import os
import re
import sys

# The layer order, top first. A folder may include itself and every folder after it in this list;
# folders on one row are peers and may not include each other.
LAYERS = [
    ["app"],
    ["scenes"],
    ["frontend"],
    ["services"],
    ["world"],
    ["idle"],
    ["magic"],
    ["items"],
    ["timers"],
    ["progression"],
    ["combat"],
    ["core"],
    ["platform/web"],
    ["platform/sdl", "platform/headless"],
    ["platform/media", "platform/ui"],
    ["platform/engine"],
    ["platform/serial", "platform/services"],
]
# Folders outside the game that may use all of it: they are not included by game code.
TOP = ["bench", "fuzz", "tools"]

RANK = {folder: i for i, row in enumerate(LAYERS) for folder in row}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def layer_of(path):
    """The layer folder a repository path belongs to, or None."""
    parts = path.split("/")
    if parts[0] == "platform" and len(parts) > 1:
        key = "platform/" + parts[1]
        return key if key in RANK else None
    return parts[0] if parts[0] in RANK else None


def allowed(src, dst):
    # Peers on one row share a rank, so only strictly lower rows (later in LAYERS) are open.
    return src == dst or RANK[dst] > RANK[src]


def check(root):
    problems = []
    for folder in sorted(set(f.split("/")[0] for row in LAYERS for f in row) | {"tests"}):
        base = os.path.join(root, folder)
        for dirpath, dirnames, filenames in os.walk(base):
            dirnames.sort()
            for name in sorted(filenames):
                if not name.endswith((".cpp", ".hpp", ".h")):
                    continue
                full = os.path.join(dirpath, name)
                rel = os.path.relpath(full, root).replace(os.sep, "/")
                tested = rel[len("tests/"):] if rel.startswith("tests/") else None
                src = layer_of(tested if tested is not None else rel)
                if src is None:
                    continue
                with open(full, encoding="utf-8", errors="replace") as f:
                    for number, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if not m:
                            continue
                        target = m.group(1)
                        if target.startswith("tests/"):
                            if tested is None:
                                problems.append(f"{rel}:{number}: game code includes the tests: \"{target}\"")
                                continue
                            target = target[len("tests/"):]
                        dst = layer_of(target)
                        if dst is None:
                            if target.split("/")[0] in TOP and tested is None:
                                problems.append(f"{rel}:{number}: {src} includes \"{target}\" of {target.split('/')[0]}/")
                            continue
                        # Tests run on the headless backend whatever they test.
                        if tested is not None and dst == "platform/headless":
                            continue
                        if not allowed(src, dst):
                            problems.append(
                                f"{rel}:{number}: {src} may not include \"{target}\" ({dst} is not below {src})")
    return problems


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    problems = check(root)
    for p in problems:
        print(p)
    if problems:
        print(f"{len(problems)} include(s) point up the layers", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
