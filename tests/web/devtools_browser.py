"""Headless Chromium driven over its DevTools pipe, on a fresh profile, for
the web tests and the web page's bench: a phone, tablet or desktop viewport,
page loads timed to the game's first frame, and what went over the wire."""
import json
import os
import shutil
import subprocess
import tempfile
import time

import page_runs
from real_input import DevTools

# name: (width, height, device pixel ratio, touch)
VIEWPORTS = {
    "phone": (390, 844, 3, True),
    "tablet": (820, 1180, 2, True),
    "desktop": (1280, 800, 1, False),
}

# Lighthouse's mobile throttling: 150 ms round trip, 1.6 Mbit/s down, 750 kbit/s up, CPU 4x slower.
MOBILE_NETWORK = {"offline": False, "latency": 150, "downloadThroughput": 1.6e6 * 0.9 / 8,
                  "uploadThroughput": 750e3 * 0.9 / 8}
MOBILE_CPU = 4

# The bytes the page took over the wire (headers and encoded bodies) for the
# page and every file that finished before the game's first frame.
BYTES_BEFORE_FIRST_FRAME = """(() => {
  const first = Module.lumorraFirstFrameMs;
  const page = performance.getEntriesByType('navigation')[0];
  let bytes = page.transferSize, files = 1;
  for (const e of performance.getEntriesByType('resource'))
    if (e.responseEnd <= first) { bytes += e.transferSize; ++files; }
  return [bytes, files];
})()"""


class Browser:
    def __init__(self, work, viewport="phone"):
        self.profile = tempfile.mkdtemp(prefix="lumorra-chromium-")
        to_chromium, from_us = os.pipe()
        to_us, from_chromium = os.pipe()

        def pipes():
            # Through fresh copies: dup2 onto the same number would keep a
            # pipe that already is fd 3 or 4 closed on exec.
            into, out_of = os.dup(to_chromium), os.dup(from_chromium)
            os.dup2(into, 3)
            os.dup2(out_of, 4)

        command = page_runs.chromium_command("about:blank", self.profile, "1280x1200")
        command.insert(-1, "--remote-debugging-pipe")
        self.log = open(os.path.join(work, "chromium-%s.log" % viewport), "wb")
        self.process = subprocess.Popen(command, stdout=self.log, stderr=subprocess.STDOUT, preexec_fn=pipes,
                                        close_fds=False, start_new_session=True)
        os.close(to_chromium)
        os.close(from_chromium)
        self.tools = DevTools(from_us, to_us)
        page = next(t for t in self.tools.call("Target.getTargets")["targetInfos"] if t["type"] == "page")
        self.tools.session = self.tools.call("Target.attachToTarget", targetId=page["targetId"],
                                             flatten=True)["sessionId"]
        width, height, ratio, touch = VIEWPORTS[viewport]
        self.touch = touch
        self.size = (width, height)
        self.tools.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                        deviceScaleFactor=ratio, mobile=touch)
        if touch:
            self.tools.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        self.tools.call("Network.enable")

    def close(self):
        page_runs.stop_chromium(self.process)
        self.log.close()
        shutil.rmtree(self.profile, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def evaluate(self, expression, wait=False):
        result = self.tools.call("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=wait)
        return result["result"].get("value")

    def wait_for(self, expression, seconds=60, what=None):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            value = self.evaluate(expression, wait=True)
            if value:
                return value
            time.sleep(0.05)
        raise RuntimeError("the page did not reach: " + (what or expression))

    def load(self, url, seconds=120):
        """Loads `url` and returns the milliseconds from navigation to the game's first frame."""
        self.tools.call("Page.navigate", url=url)
        return self.wait_for("window.Module && Module.lumorraFirstFrameMs", seconds, "its first frame")

    def frames(self):
        return self.evaluate("(window.Module && Module.lumorraFrameMs || []).length") or 0

    def tap(self, x, y):
        """A finger where the viewport is touch, else the mouse's left button."""
        if self.touch:
            self.tools.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y}])
            self.tools.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
        else:
            # A mouse comes to a place before it clicks there (SDL takes a
            # button's place from the last move).
            self.tools.call("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=y)
            for kind in ("mousePressed", "mouseReleased"):
                self.tools.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left", clickCount=1)

    def throttle(self, network=None, cpu=1):
        self.tools.call("Network.setCacheDisabled", cacheDisabled=True)
        self.tools.call("Network.emulateNetworkConditions",
                        **(network or {"offline": False, "latency": 0, "downloadThroughput": -1,
                                       "uploadThroughput": -1}))
        self.tools.call("Emulation.setCPUThrottlingRate", rate=cpu)

    def offline(self):
        self.tools.call("Network.emulateNetworkConditions", offline=True, latency=0, downloadThroughput=-1,
                        uploadThroughput=-1)

    def page_file(self, name, path):
        """Copies a file of the page's own file system (a script's screenshot) to `path`."""
        import base64
        data = self.evaluate("""(() => {
          const bytes = Module.FS.readFile(%s);
          let text = '';
          for (let i = 0; i < bytes.length; i += 8192) text += String.fromCharCode(...bytes.subarray(i, i + 8192));
          return btoa(text);
        })()""" % json.dumps(name))
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))

    def screenshot(self, path):
        import base64
        data = self.tools.call("Page.captureScreenshot", format="png")["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))
