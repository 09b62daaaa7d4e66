#!/usr/bin/env python3
"""Kill soak: SIGKILL the self-playing game again and again on one data folder and check that no
kill ever costs the record, or more progress than the time since the last save point.

    python3 tools/kill_soak.py [--kills 300] [--bin build/play/app/tapforge] [--data-dir DIR]

Each round starts `tapforge --headless --autoplay --save-log` on the folder (resuming the record
the previous round left), kills it after a random moment, and then reads the stored record back
with `tapforge save raw` / `save export`. A round counts as
  - record lost:   the stored record is missing or cannot be read,
  - progress lost: the stored record is an older save point than the last one the run reported
                   as committed (a commit was undone),
and the game time since the last committed save point is what that kill cost (at most the save
interval is expected). Exit status 0 when no record and no progress was lost.
"""
import argparse
import os
import random
import re
import signal
import statistics
import subprocess
import sys
import tempfile
import time


def fnv1a(text: bytes) -> int:
    h = 14695981039346656037
    for c in text:
        h ^= c
        h = (h * 1099511628211) & 0xFFFFFFFFFFFFFFFF
    return h


SAVED = re.compile(r"^saved (\d+) at ([0-9.]+) s: level (-?\d+), record ([0-9a-f]{16})$")
BEAT = re.compile(r"^at ([0-9.]+) s$")


def main() -> int:
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--kills", type=int, default=300)
    ap.add_argument("--bin", default=os.path.join(here, "..", "build", "play", "app", "tapforge"))
    ap.add_argument("--data-dir", help="folder to play in (default: a new temporary one)")
    ap.add_argument("--min-delay", type=float, default=0.3, help="earliest kill, real seconds after the start")
    ap.add_argument("--max-delay", type=float, default=2.5, help="latest kill, real seconds after the start")
    ap.add_argument("--seed", type=int, default=1)
    args = ap.parse_args()

    rng = random.Random(args.seed)
    data = args.data_dir or tempfile.mkdtemp(prefix="tapforge-soak-")
    os.makedirs(data, exist_ok=True)
    log_path = os.path.join(data, "soak-run.log")
    records_lost = progress_lost = unreported = 0
    windows = []  # game seconds since the last committed save point, per kill
    levels = []

    for kill in range(1, args.kills + 1):
        with open(log_path, "wb") as log:
            proc = subprocess.Popen(
                [args.bin, "--data-dir", data, "--headless", "--autoplay", "--save-log",
                 "--seconds", "100000000", "--seed", str(args.seed + kill)],
                stdout=log, stderr=subprocess.DEVNULL)
            time.sleep(rng.uniform(args.min_delay, args.max_delay))
            proc.send_signal(signal.SIGKILL)
            proc.wait()

        saves, last_beat = [], 0.0
        with open(log_path, "rb") as log:
            for raw in log:
                line = raw.decode("utf-8", "replace").rstrip("\n")
                if m := SAVED.match(line):
                    saves.append((float(m.group(2)), int(m.group(3)), m.group(4)))
                elif m := BEAT.match(line):
                    last_beat = float(m.group(1))

        raw = subprocess.run([args.bin, "--data-dir", data, "save", "raw"], capture_output=True)
        export = subprocess.run([args.bin, "--data-dir", data, "save", "export"], capture_output=True)
        stored = raw.stdout.rstrip(b"\n")
        if raw.returncode != 0 or export.returncode != 0 or not stored:
            if saves:  # before its first save a run has nothing to lose
                records_lost += 1
                print(f"kill {kill}: record lost: {export.stderr.decode(errors='replace').strip()}")
            continue
        stored_hash = f"{fnv1a(stored):016x}"
        hashes = [h for _, _, h in saves]
        if saves:
            if stored_hash == hashes[-1]:
                windows.append(max(0.0, last_beat - saves[-1][0]))
            elif stored_hash in hashes:
                progress_lost += 1
                at = hashes.index(stored_hash)
                print(f"kill {kill}: progress lost: the record of save {at + 1} is stored, "
                      f"the run had committed save {len(saves)}")
            else:
                # Committed after the last line the run printed: newer than every reported save.
                unreported += 1
                windows.append(0.0)
            levels.append(saves[-1][1])
        for name in os.listdir(data):
            if name.startswith("unreadable-"):
                records_lost += 1
                print(f"kill {kill}: the game found an unreadable record ({name})")
                os.remove(os.path.join(data, name))

    def figure(values, f):
        return f"{f(values):.1f}" if values else "-"

    print(f"kills: {args.kills}")
    print(f"records lost (missing, corrupt or unreadable): {records_lost}")
    print(f"progress lost (beyond the last save point): {progress_lost}")
    print(f"game time since the last save point at the kill: median {figure(windows, statistics.median)} s, "
          f"max {figure(windows, max)} s over {len(windows)} kills after a save "
          f"({unreported} killed between a commit and its report)")
    print(f"level reached: {levels[-1] if levels else 0}; data folder: {data}")
    return 0 if records_lost == 0 and progress_lost == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
