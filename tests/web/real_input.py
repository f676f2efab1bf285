#!/usr/bin/env python3
"""Real input in the browser: Chromium, driven over its DevTools pipe, taps
the page by touch, clicks it with the mouse and presses the browser's back
button while the packed script real-input.txt checks what each did.

    real_input.py BUILD_WEB WORK_DIR

Exits 77 (skipped) when BUILD_WEB holds no web page.
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import page_runs  # noqa: E402

SKIPPED = 77
VIEWPORT = (540, 817)  # what --window-size=540,960 leaves headless Chromium for the page
# The viewport is wider than 9:16, so it shows the 9:16 column, 1920 units
# high at 817/1920 pixels a unit, centred: the first language button's middle
# lies at 504 units, the start screen's play button's at 850.
ENGLISH = (270, 214)   # the first language button in that viewport
PLAY = (270, 362)      # the start screen's play button


class DevTools:
    """Chromium's DevTools protocol over --remote-debugging-pipe (fd 3 in, fd 4 out)."""

    def __init__(self, write_fd, read_fd):
        self.write_fd, self.read_fd = write_fd, read_fd
        self.next_id = 0
        self.buffer = b""
        self.session = None

    def call(self, method, **params):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params}
        if self.session:
            message["sessionId"] = self.session
        os.write(self.write_fd, json.dumps(message).encode() + b"\0")
        while True:
            while b"\0" not in self.buffer:
                chunk = os.read(self.read_fd, 1 << 16)
                if not chunk:
                    raise RuntimeError("Chromium closed its DevTools pipe")
                self.buffer += chunk
            raw, self.buffer = self.buffer.split(b"\0", 1)
            reply = json.loads(raw)
            if reply.get("id") == self.next_id:
                if "error" in reply:
                    raise RuntimeError("%s: %s" % (method, reply["error"]))
                return reply.get("result", {})

    def evaluate(self, expression):
        return self.call("Runtime.evaluate", expression=expression, returnByValue=True)["result"].get("value")


def wait_for_frames(tools, count, seconds=60):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if (tools.evaluate("(window.Module && Module.lumorraFrameMs || []).length") or 0) >= count:
            return
        time.sleep(0.05)
    raise RuntimeError("the page did not reach frame %d" % count)


def main():
    build_web, work = sys.argv[1:3]
    if not page_runs.built(build_web):
        print("real_input: SKIPPED: no web page in %s; scripts/web builds it" % build_web)
        return SKIPPED
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    runs = page_runs.Runs(work, ["real-input.txt"])
    server = page_runs.web_server.Server(("127.0.0.1", 0), page_runs.handler_for(build_web, runs))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    profile = tempfile.mkdtemp(prefix="lumorra-chromium-")
    to_chromium, from_us = os.pipe()
    to_us, from_chromium = os.pipe()

    def pipes():
        os.dup2(to_chromium, 3)
        os.dup2(from_chromium, 4)

    command = page_runs.chromium_command("about:blank", profile, "540x960")
    command.insert(-1, "--remote-debugging-pipe")
    log = open(os.path.join(work, "chromium.log"), "wb")
    browser = subprocess.Popen(command, stdout=log, stderr=subprocess.STDOUT, preexec_fn=pipes,
                               close_fds=False, start_new_session=True)
    os.close(to_chromium)
    os.close(from_chromium)
    try:
        tools = DevTools(from_us, to_us)
        page = next(t for t in tools.call("Target.getTargets")["targetInfos"] if t["type"] == "page")
        tools.session = tools.call("Target.attachToTarget", targetId=page["targetId"], flatten=True)["sessionId"]
        tools.call("Page.navigate", url=runs.url(server.server_port, 0))
        wait_for_frames(tools, 10)
        viewport = (tools.evaluate("innerWidth"), tools.evaluate("innerHeight"))
        if viewport != VIEWPORT:
            print("real_input: the page got a %dx%d viewport, the taps are placed for %dx%d" % (viewport + VIEWPORT))
            return 1
        # A finger on English.
        tools.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": ENGLISH[0], "y": ENGLISH[1]}])
        tools.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
        wait_for_frames(tools, 5 + 120 + 20)
        # The mouse on PLAY.
        for kind in ("mousePressed", "mouseReleased"):
            tools.call("Input.dispatchMouseEvent", type=kind, x=PLAY[0], y=PLAY[1], button="left", clickCount=1)
        wait_for_frames(tools, 5 + 240 + 20)
        # The browser's back button: the level list goes back to the start screen.
        tools.evaluate("history.back()")
        if not runs.done.wait(60):
            print("real_input: the script reported no end")
            return 1
    finally:
        page_runs.stop_chromium(browser)
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)
    status = runs.status.get(0)
    if status != "0":
        output = os.path.join(work, "0", "output.txt")
        if os.path.exists(output):
            sys.stderr.write(open(output, encoding="utf-8").read()[-3000:])
        print("real_input: the script ended with status %s" % status)
        return 1
    print("real_input: a touch, a mouse click and the browser's back button each did their part")
    return 0


if __name__ == "__main__":
    sys.exit(main())
