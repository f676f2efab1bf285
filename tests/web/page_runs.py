#!/usr/bin/env python3
"""Runs packed scripts of the web page in headless Chromium, one after another
in the same browser, each a fresh load of the page (the next is a reload, with
the browser's storage kept).

    page_runs.py [--window=WIDTHxHEIGHT] BUILD_WEB OUT_DIR SCRIPT [SCRIPT...]

The page's folder (BUILD_WEB/site) is served on 127.0.0.1 (a free port) as
scripts/web_server.py serves it, with the tests' own page beside it
(BUILD_WEB/test-page). Each run loads the tests' page,
lumorra-test.html?script=SCRIPT&report=1&run=N; the page sends its screenshots,
output, timings and exit status back here, into OUT_DIR/N/. When a run
reports its status the reply names the next run's address, and the page goes
there. Exits 0 when every run reported status 0, 1 otherwise.
"""
import json
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))), "scripts"))
import web_server  # noqa: E402

RUN_SECONDS = 240  # a bound for one run, page load included
REPORT_NAME = re.compile(r"^[A-Za-z0-9][A-Za-z0-9._-]*$")


def chromium_command(url, profile, window):
    command = [shutil.which("chromium") or "chromium",
               "--headless", "--disable-gpu", "--disable-background-networking",
               "--disable-component-update", "--disable-sync", "--no-first-run",
               "--enable-unsafe-swiftshader", "--user-data-dir=" + profile,
               "--enable-logging=stderr", "--log-level=0",
               "--window-size=" + window.replace("x", ",")]
    if os.geteuid() == 0:
        command.append("--no-sandbox")  # Chromium refuses to start as root with its sandbox
    return command + [url]


def stop_chromium(browser):
    """Ends a Chromium started in a session of its own (start_new_session=True), every process of it."""
    os.killpg(browser.pid, signal.SIGTERM)
    try:
        browser.wait(10)
    except subprocess.TimeoutExpired:
        os.killpg(browser.pid, signal.SIGKILL)
        browser.wait()


class Runs:
    def __init__(self, out_dir, scripts):
        self.out_dir = out_dir
        self.scripts = scripts
        self.status = {}
        self.done = threading.Event()
        self.lock = threading.Lock()

    def url(self, port, run):
        query = urllib.parse.urlencode({"script": self.scripts[run], "report": "1", "run": str(run)})
        return "http://127.0.0.1:%d/lumorra-test.html?%s" % (port, query)


def served(build_web):
    """The folders the tests serve: their own page first, then the site."""
    return [os.path.join(build_web, "test-page"), os.path.join(build_web, "site")]


def built(build_web):
    return all(os.path.exists(os.path.join(build_web, *p)) for p in (("site", "index.html"),
                                                                     ("test-page", "lumorra-test.html")))


def handler_for(build_web, runs):
    class Handler(web_server.SiteHandler):
        def do_POST(self):
            # report/NAME or report/shot/NAME, from the page of run N (its Referer).
            path = urllib.parse.urlparse(self.path).path
            parts = path.strip("/").split("/")
            referer = urllib.parse.urlparse(self.headers.get("Referer", ""))
            run_text = urllib.parse.parse_qs(referer.query).get("run", [""])[0]
            if parts[0] != "report" or len(parts) not in (2, 3) or not run_text.isdigit() \
                    or not REPORT_NAME.match(parts[-1]) or int(run_text) >= len(runs.scripts):
                self.send_error(400)
                return
            run = int(run_text)
            body = self.rfile.read(int(self.headers.get("Content-Length", "0")))
            folder = os.path.join(runs.out_dir, str(run), *parts[1:-1])
            os.makedirs(folder, exist_ok=True)
            with open(os.path.join(folder, parts[-1]), "wb") as f:
                f.write(body)
            reply = b""
            if parts[1] == "status":
                with runs.lock:
                    runs.status[run] = body.decode().strip()
                    print("page_runs: %s ended with status %s" % (runs.scripts[run], runs.status[run]), flush=True)
                    if runs.status[run] == "0" and run + 1 < len(runs.scripts):
                        reply = runs.url(self.server.server_port, run + 1).encode()
                    else:
                        runs.done.set()
            self.send_response(200)
            self.send_header("Content-Type", "text/plain")
            self.send_header("Content-Length", str(len(reply)))
            self.end_headers()
            self.wfile.write(reply)

    return web_server.handler_for(served(build_web), Handler)


def main():
    args = sys.argv[1:]
    window = "540x960"
    if args and args[0].startswith("--window="):
        window = args.pop(0).split("=", 1)[1]
    if len(args) < 3 or not re.match(r"^\d+x\d+$", window):
        print(__doc__, file=sys.stderr)
        return 2
    root, out_dir, scripts = args[0], args[1], args[2:]
    shutil.rmtree(out_dir, ignore_errors=True)
    os.makedirs(out_dir)
    runs = Runs(out_dir, scripts)
    server = web_server.Server(("127.0.0.1", 0), handler_for(root, runs))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    profile = tempfile.mkdtemp(prefix="lumorra-chromium-")
    log_path = os.path.join(out_dir, "chromium.log")
    started = time.monotonic()
    with open(log_path, "wb") as log:
        browser = subprocess.Popen(chromium_command(runs.url(server.server_port, 0), profile, window),
                                   stdout=log, stderr=subprocess.STDOUT, start_new_session=True)
        try:
            finished = runs.done.wait(RUN_SECONDS * len(scripts))
        finally:
            stop_chromium(browser)
            server.shutdown()
            shutil.rmtree(profile, ignore_errors=True)
    print("page_runs: %.1f s for %d runs" % (time.monotonic() - started, len(scripts)), flush=True)
    with open(os.path.join(out_dir, "status.json"), "w") as f:
        json.dump({scripts[i]: runs.status.get(i) for i in range(len(scripts))}, f)
    if not finished:
        print("page_runs: no status from %s within the time; Chromium's log: %s"
              % (scripts[len(runs.status)], log_path), file=sys.stderr)
        return 1
    ok = all(runs.status.get(i) == "0" for i in range(len(scripts)))
    if not ok:
        for i in range(len(scripts)):
            output = os.path.join(out_dir, str(i), "output.txt")
            if runs.status.get(i) not in (None, "0") and os.path.exists(output):
                sys.stderr.write(open(output, encoding="utf-8", errors="replace").read()[-4000:])
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
