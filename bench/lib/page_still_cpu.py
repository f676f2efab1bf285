#!/usr/bin/env python3
"""CPU a still web page takes in headless Chromium: the player's page
(BUILD_WEB/site/index.html) left on its first screen, beside a page that
drew its canvas once and does nothing more (the yardstick). Each is loaded,
left to settle, then the CPU of all of Chromium's processes is read over a
span.

    bench/lib/page_still_cpu.py BUILD_WEB [SETTLE [SECONDS]]

Prints two lines, "game <% of a core>" and "drew-once <% of a core>".
"""
import http.server
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tests", "web"))
from page_runs import chromium_command, stop_chromium  # noqa: E402  (the page tests' one way to start and stop Chromium)

DREW_ONCE = """<!doctype html><html><body style="margin:0;background:#000">
<canvas id="c" width="540" height="960"></canvas>
<script>
const g = document.getElementById('c').getContext('2d');
g.fillStyle = '#3a6'; g.fillRect(0, 0, 540, 960);
g.fillStyle = '#fff'; g.font = '40px sans-serif'; g.fillText('drawn once', 60, 480);
</script></body></html>
"""


def session_ticks(session):
    """utime + stime of every process in the session, in clock ticks."""
    total = 0
    for pid in os.listdir("/proc"):
        if not pid.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % pid) as f:
                fields = f.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        # After the name: state, ppid, pgrp, session, ... utime is the 12th, stime the 13th.
        if int(fields[3]) == session:
            total += int(fields[11]) + int(fields[12])
    return total


def still_cpu(folder, page, settle, seconds):
    class Handler(http.server.SimpleHTTPRequestHandler):
        extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                          ".wasm": "application/wasm", ".js": "text/javascript"}

        def __init__(self, *args, **kwargs):
            super().__init__(*args, directory=folder, **kwargs)

        def log_message(self, *args):
            pass

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    profile = tempfile.mkdtemp(prefix="lumorra-still-page-")
    url = "http://127.0.0.1:%d/%s" % (server.server_port, page)
    browser = subprocess.Popen(chromium_command(url, profile, "540x960"), stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL, start_new_session=True)
    try:
        time.sleep(settle)
        hz = os.sysconf("SC_CLK_TCK")
        t0, w0 = session_ticks(browser.pid), time.monotonic()
        time.sleep(seconds)
        t1, w1 = session_ticks(browser.pid), time.monotonic()
        return 100.0 * (t1 - t0) / hz / (w1 - w0)
    finally:
        stop_chromium(browser)
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)


def main():
    if len(sys.argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    build_web = sys.argv[1]
    settle = float(sys.argv[2]) if len(sys.argv) > 2 else 8
    seconds = float(sys.argv[3]) if len(sys.argv) > 3 else 10
    print("game %.2f" % still_cpu(os.path.join(build_web, "site"), "index.html", settle, seconds), flush=True)
    with tempfile.TemporaryDirectory() as folder:
        with open(os.path.join(folder, "index.html"), "w") as f:
            f.write(DREW_ONCE)
        print("drew-once %.2f" % still_cpu(folder, "index.html", settle, seconds), flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
