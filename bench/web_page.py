#!/usr/bin/env python3
"""The web page's figures: what a browser downloads before the first frame
(compressed as a server would send it), the level pictures fetched later,
and in headless Chromium the time from page load to the first frame of the
language list, the main-thread time of steady board frames and the time a
save takes to reach the browser's storage.

    bench/web_page.py [BUILD_WEB] [RUNS]

Build the page first (scripts/web). Prints figures and asserts nothing.
"""
import gzip
import json
import os
import statistics
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def compressed(path):
    with open(path, "rb") as f:
        return len(gzip.compress(f.read(), 9))


def sizes(build_web):
    print("download before the first frame (gzip -9, as served compressed):")
    total_raw = total_gz = 0
    for name in ("lumorra.html", "lumorra.js", "lumorra.wasm", "lumorra.data", "lumorra-deferred.json"):
        path = os.path.join(build_web, name)
        raw, gz = os.path.getsize(path), compressed(path)
        total_raw += raw
        total_gz += gz
        print("  %-22s %9.1f KB  %9.1f KB compressed" % (name, raw / 1024, gz / 1024))
    print("  %-22s %9.2f MB  %9.2f MB compressed" % ("total", total_raw / 2**20, total_gz / 2**20))
    levels = {}
    deferred = os.path.join(build_web, "deferred", "content")
    for level in os.listdir(deferred):
        folder = os.path.join(deferred, level, "image")
        files = [os.path.join(folder, n) for n in os.listdir(folder)]
        levels[level] = (sum(os.path.getsize(f) for f in files), sum(compressed(f) for f in files))
    raw = sum(r for r, _ in levels.values())
    gz = sum(g for _, g in levels.values())
    one = levels.get("level_1", (0, 0))
    print("level pictures, fetched when a level opens: %d levels, %.2f MB (%.2f MB compressed); "
          "level 1: %.0f KB" % (len(levels), raw / 2**20, gz / 2**20, one[0] / 1024))


def runs(build_web, count):
    first, frames, persists = [], [], []
    for _ in range(count):
        with tempfile.TemporaryDirectory() as out:
            result = subprocess.run([sys.executable, os.path.join(ROOT, "tests", "web", "page_runs.py"),
                                     build_web, out, "bench-board.txt"], capture_output=True, text=True)
            if result.returncode != 0:
                print("the page run failed:\n" + result.stdout + result.stderr)
                continue
            timings = json.load(open(os.path.join(out, "0", "timings.json")))
        first.append(timings["firstFrameMs"])
        # The last 38 frames solve a word; before them come four seconds on
        # the board, of which the first 40 frames close the rules window.
        steady = timings["frameMs"][-(38 + 200):-38]
        frames.extend(steady)
        persists.extend(timings["persistMs"])
    if not first:
        return
    frames.sort()
    print("headless Chromium, %d page loads (software WebGL):" % len(first))
    print("  page load to the first frame of the language list: median %.0f ms (min %.0f, max %.0f)"
          % (statistics.median(first), min(first), max(first)))
    print("  steady board frame, main-thread time: median %.2f ms, 95th percentile %.2f ms, max %.2f ms (%d frames)"
          % (statistics.median(frames), frames[int(0.95 * (len(frames) - 1))], frames[-1], len(frames)))
    if persists:
        print("  a save reaching IndexedDB (syncfs to transaction complete): median %.1f ms, max %.1f ms (%d saves)"
              % (statistics.median(persists), max(persists), len(persists)))


def main():
    build_web = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build-web")
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    sizes(build_web)
    runs(build_web, count)
    return 0


if __name__ == "__main__":
    sys.exit(main())
