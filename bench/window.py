#!/usr/bin/env python3
"""The window's start-up, frame time and memory, measured under a virtual X server.

Runs the game several times for a few seconds each and prints the median of what the
window reports at exit (first frame after start, frame time and its parts) and the resident
memory near the end of each run, split into the software GL driver's share (its libraries
and what it allocates is not told apart from ours in the heap, so the heap is shown whole)
and everything else.

Usage: bench/window.py path/to/aisles [--runs N] [--seconds S] [-- game options...]
Needs xvfb-run; a machine with a GPU measures the same through its own X server when
DISPLAY is set and --own-display is given.
"""
import argparse
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

FRAME_LINE = re.compile(
    r"first frame ([\d.]+) ms after start; (\d+) frames of ([\d.]+) ms on average "
    r"\(update ([\d.]+), draw calls ([\d.]+), swap ([\d.]+)\), 95th percentile ([\d.]+) ms")
DRIVER_FILES = ("libLLVM", "swrast_dri", "dri/", "libgallium", "libglapi")


def resident_memory(pid):
    """Kilobytes resident by mapping kind: driver libraries, heap, other."""
    totals = {"driver": 0, "heap": 0, "other": 0}
    current = "other"
    with open(f"/proc/{pid}/smaps") as smaps:
        for line in smaps:
            fields = line.split()
            if re.match(r"^[0-9a-f]+-[0-9a-f]+$", fields[0]):
                name = fields[5] if len(fields) > 5 else ""
                if any(part in name for part in DRIVER_FILES):
                    current = "driver"
                elif name == "[heap]":
                    current = "heap"
                else:
                    current = "other"
            elif fields[0] == "Rss:":
                totals[current] += int(fields[1])
    return totals


def find_game(data):
    """The process of the game that keeps its data in `data`, or None."""
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/cmdline", "rb") as cmdline:
                arguments = cmdline.read().split(b"\0")
        except OSError:
            continue
        if data.encode() in arguments and not arguments[0].endswith(b"xvfb-run") and b"Xvfb" not in arguments[0]:
            if arguments[0].endswith(b"aisles"):
                return entry
    return None


def run_once(binary, seconds, extra, display_wrapper):
    with tempfile.TemporaryDirectory(prefix="aisles-bench-") as data:
        command = display_wrapper + [binary, "--data-dir", data, "--seconds", str(seconds)] + extra
        process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        game_pid = None
        memory = None
        deadline = time.time() + seconds * 0.7
        while process.poll() is None and time.time() < deadline:
            time.sleep(0.1)
            if game_pid is None:
                game_pid = find_game(data)
        if game_pid and process.poll() is None:
            try:
                memory = resident_memory(game_pid)
            except OSError:
                memory = None
        _, errors = process.communicate()
    match = FRAME_LINE.search(errors)
    if not match:
        sys.exit("the game reported no frame statistics:\n" + errors)
    return [float(value) for value in match.groups()], memory


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("binary")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--seconds", type=float, default=5.0)
    parser.add_argument("--own-display", action="store_true")
    parser.add_argument("extra", nargs="*")
    options = parser.parse_args()
    wrapper = [] if options.own_display else ["xvfb-run", "-a", "-s", "-screen 0 540x960x24"]
    figures, memories = [], []
    for _ in range(options.runs):
        values, memory = run_once(options.binary, options.seconds, options.extra, wrapper)
        figures.append(values)
        if memory:
            memories.append(memory)
    median = [statistics.median(column) for column in zip(*figures)]
    print(f"runs: {options.runs} of {options.seconds} s")
    print(f"first frame: {median[0]:.0f} ms (median; {min(f[0] for f in figures):.0f} to "
          f"{max(f[0] for f in figures):.0f})")
    print(f"frame: {median[2]:.2f} ms average, 95th percentile {median[6]:.2f} ms; "
          f"update {median[3]:.3f} ms, draw calls {median[4]:.2f} ms, swap {median[5]:.2f} ms")
    if memories:
        total = statistics.median(sum(m.values()) for m in memories)
        driver = statistics.median(m["driver"] for m in memories)
        heap = statistics.median(m["heap"] for m in memories)
        print(f"resident: {total / 1024:.0f} MB; GL driver libraries {driver / 1024:.0f} MB, "
              f"heap {heap / 1024:.0f} MB, the rest {(total - driver - heap) / 1024:.0f} MB")


if __name__ == "__main__":
    main()
