#!/usr/bin/env python3
"""The web page's figures, in headless Chromium on a fresh profile per load:

  - what goes over the wire before the game's first frame, file by file, as
    the files are (no compression), gzip and brotli, from the folder's
    precompressed copies, and the later downloads (sounds, level pictures);
  - page load to the first frame, cold (nothing cached), served as
    scripts/web_server.py serves it (brotli), without throttling and under
    Lighthouse's mobile throttling (150 ms round trip, 1.6 Mbit/s down, CPU
    4x slower), median and range of RUNS loads each;
  - the main-thread time of steady board frames and the time a save takes
    to reach the browser's storage (a scripted run of the tests' page);
  - the CPU a still page takes in each scene, over 5 s: the browser's main
    thread (its task time) and every Chromium process together, on the
    player's page led from screen to screen by touch (a script would run
    frames of its own).

    bench/web_page.py [BUILD_WEB] [RUNS]

Build the page first (scripts/web). Prints figures and asserts nothing.
"""
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "web"))
import board_layout  # noqa: E402
import page_runs  # noqa: E402
from devtools_browser import BYTES_BEFORE_FIRST_FRAME, MOBILE_CPU, MOBILE_NETWORK, Browser  # noqa: E402

FIRST_DOWNLOAD = ["index.html", "lumorra.js", "lumorra.wasm", "lumorra.data", "lumorra-deferred.json"]
STILL_SECONDS = 5


def encoded(path, suffix):
    if os.path.exists(path + suffix):
        return os.path.getsize(path + suffix)
    return os.path.getsize(path)


def folder_sizes(folder):
    raw = gz = br = 0
    for base, _, names in os.walk(folder):
        for name in names:
            if name.endswith((".br", ".gz")):
                continue
            path = os.path.join(base, name)
            raw += os.path.getsize(path)
            gz += encoded(path, ".gz")
            br += encoded(path, ".br")
    return raw, gz, br


def sizes(site):
    print("download before the first frame (as the files are / gzip -9 / brotli -q 11):")
    totals = [0, 0, 0]
    for name in FIRST_DOWNLOAD:
        path = os.path.join(site, name)
        row = (os.path.getsize(path), encoded(path, ".gz"), encoded(path, ".br"))
        totals = [a + b for a, b in zip(totals, row)]
        print("  %-22s %9.1f KB %9.1f KB %9.1f KB" % ((name,) + tuple(v / 1024 for v in row)))
    print("  %-22s %9.3f MB %9.3f MB %9.3f MB  (MB = 10^6 bytes)" % (("total",) + tuple(v / 1e6 for v in totals)))
    if not os.path.isdir(os.path.join(site, "deferred", "sounds")):
        return
    sounds = folder_sizes(os.path.join(site, "deferred", "sounds"))
    print("sounds, fetched after the first frame: %.0f KB (%.0f KB brotli)" % (sounds[0] / 1024, sounds[2] / 1024))
    content = os.path.join(site, "deferred", "content")
    levels = [n for n in os.listdir(content) if n.startswith("level_")]
    pictures = [folder_sizes(os.path.join(content, n)) for n in levels]
    listing = folder_sizes(os.path.join(content, "list"))
    print("level pictures, fetched when a level opens: %d levels, %.2f MB; the level list's: %.0f KB"
          % (len(levels), sum(p[0] for p in pictures) / 1e6, listing[0] / 1024))


def cold_loads(build_web, runs, throttled):
    """Milliseconds to the first frame and bytes over the wire, one fresh browser per load."""
    times, wire = [], []
    with tempfile.TemporaryDirectory() as work:
        site = ServedSite(build_web, work)
        try:
            for _ in range(runs):
                with Browser(work, "phone") as browser:
                    if throttled:
                        browser.throttle(MOBILE_NETWORK, MOBILE_CPU)
                    else:
                        browser.throttle()
                    times.append(browser.load(site.base, 180))
                    wire.append(browser.evaluate(BYTES_BEFORE_FIRST_FRAME)[0])
        finally:
            site.stop()
    return times, wire


class ServedSite:
    def __init__(self, build_web, work):
        import threading
        self.server = page_runs.web_server.Server(("127.0.0.1", 0),
                                                  page_runs.handler_for(build_web, page_runs.Runs(work, ["-"])))
        threading.Thread(target=self.server.serve_forever, daemon=True).start()
        self.base = "http://127.0.0.1:%d/" % self.server.server_port

    def stop(self):
        self.server.shutdown()
        self.server.server_close()


def first_frames(build_web, runs):
    print("page load to the first frame, cold, phone viewport (390x844, DPR 3), brotli as served, %d loads each:"
          % runs)
    for throttled, label in ((False, "no throttling"), (True, "mobile throttling")):
        times, wire = cold_loads(build_web, runs, throttled)
        print("  %-18s median %6.0f ms (min %.0f, max %.0f); %.3f MB over the wire before it"
              % (label, statistics.median(times), min(times), max(times), statistics.median(wire) / 1e6))


def board_frames(build_web, count):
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
        frames.extend(timings["frameMs"][-(38 + 200):-38])
        persists.extend(timings["persistMs"])
    if not first:
        return
    frames.sort()
    print("the tests' page, %d scripted runs (software WebGL, 540x960 window):" % len(first))
    print("  steady board frame, main-thread time: median %.2f ms, 95th percentile %.2f ms, max %.2f ms (%d frames)"
          % (statistics.median(frames), frames[int(0.95 * (len(frames) - 1))], frames[-1], len(frames)))
    if persists:
        print("  a save reaching IndexedDB (syncfs to transaction complete): median %.1f ms, max %.1f ms (%d saves)"
              % (statistics.median(persists), max(persists), len(persists)))


def process_cpu_seconds(root_pid):
    """User and system CPU of a process and all its descendants, from /proc."""
    total, ticks = 0.0, os.sysconf("SC_CLK_TCK")
    for pid in os.listdir("/proc"):
        if not pid.isdigit():
            continue
        try:
            stat = open("/proc/%s/stat" % pid).read()
            fields = stat[stat.rindex(")") + 2:].split()
            if int(pid) != root_pid and os.getsid(int(pid)) != os.getsid(root_pid):
                continue
            total += (int(fields[11]) + int(fields[12])) / ticks
        except (OSError, ValueError):
            continue
    return total


def still_scene(browser, label):
    metrics = lambda: {m["name"]: m["value"] for m in browser.tools.call("Performance.getMetrics")["metrics"]}
    before, cpu_before, wall = metrics(), process_cpu_seconds(browser.process.pid), time.monotonic()
    time.sleep(STILL_SECONDS)
    after, cpu_after, wall = metrics(), process_cpu_seconds(browser.process.pid), time.monotonic() - wall
    main = (after["TaskDuration"] - before["TaskDuration"]) / wall
    print("  %-26s main thread %5.1f%% of a core, all of Chromium %5.1f%%"
          % (label, 100 * main, 100 * (cpu_after - cpu_before) / wall))


# Where the first language button's middle lies, in reference units (its
# list is laid out from the column's top); the start screen's play button
# and the first level's button are placed from their scenes.
ENGLISH = (540, 504)
SETTLE_SECONDS = 3  # for a screen's entrance animations to end


def still_cpu(build_web):
    """The player's page (no script runs frames there), led from screen to screen by touch."""
    print("a still page's CPU over %d s, per scene, the player's page led by touch (phone viewport, software "
          "WebGL):" % STILL_SECONDS)
    with tempfile.TemporaryDirectory() as work:
        site = ServedSite(build_web, work)
        try:
            with Browser(work, "phone") as browser:
                browser.tools.call("Performance.enable")
                browser.load(site.base)
                canvas = browser.evaluate("(r => [r.x, r.y, r.width, r.height])(Module.canvas.getBoundingClientRect())")
                # The list fills its first row (levels enough for that), which sets its centring.
                _, cells, place = board_layout.grid_cells(canvas, 3, board_layout.LEVELS_SCENE, "List")
                first_level = (cells[0][0] + cells[0][2] / 2, cells[0][1] + cells[0][3] / 2)
                play = board_layout.root_centre(canvas, board_layout.START_SCENE, "PlayButton")
                english = board_layout.on_page(canvas, place, *ENGLISH)
                level = board_layout.on_page(canvas, place, *first_level)
                for label, tap in (("language list", None), ("start screen", english), ("level list", play),
                                   ("board, rules window up", level)):
                    if tap:
                        browser.tap(*tap)
                    time.sleep(SETTLE_SECONDS)
                    still_scene(browser, label)
                shot = os.path.join(build_web, "bench-still-last.png")
                browser.screenshot(shot)
                print("  (the last scene measured: %s)" % shot)
        finally:
            site.stop()


def main():
    build_web = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build-web")
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    site = os.path.join(build_web, "site")
    if not page_runs.built(build_web):
        print("no web page in %s: scripts/web builds it" % build_web)
        return 0
    sizes(site)
    first_frames(build_web, count)
    board_frames(build_web, min(count, 3))
    still_cpu(build_web)
    return 0


if __name__ == "__main__":
    sys.exit(main())
