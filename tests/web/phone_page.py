#!/usr/bin/env python3
"""The page as phones, tablets and desktops get it, in headless Chromium on a
fresh profile each, with no autoplay exemption:

  - the player's page (index.html) carries no test hooks, loads within the
    first download's budget, and its sound runs after the first tap (touch
    on the phone and tablet, the mouse on the desktop); on the touch screens
    that tap also takes the page fullscreen, on the desktop it does not;
  - a word of level 1 played by a finger (or the mouse) on its tiles is
    accepted: the answer clears, the coins and the save count it;
  - the browser's back on the start screen leaves the game running there;
  - on the touch screens, with a notch's safe-area insets, the game's canvas
    keeps inside them, and two fingers spread on the game or on the strip
    beside the notch zoom nothing;
  - on the phone: after one visit, with the server stopped and the browser
    offline, the page starts from its offline copy, a word is played, and
    after another reload the word is kept; and a new version of the page
    replaces the offline copy and keeps the save.

    phone_page.py BUILD_WEB LUMORRA_SAVE WORK_DIR

Exits 77 (skipped) when BUILD_WEB holds no web page.
"""
import json
import os
import shutil
import subprocess
import sys
import threading
import time

from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import board_layout  # noqa: E402
import page_runs  # noqa: E402
from devtools_browser import BYTES_BEFORE_FIRST_FRAME, VIEWPORTS, Browser  # noqa: E402

SKIPPED = 77
FIRST_DOWNLOAD_BUDGET = 1_000_000  # bytes over the wire before the first frame
HOOKS = ("report/", "lumorraScript", "onScriptFinished", "test-scripts")


def fail(message):
    raise AssertionError(message)


class Site:
    """The site and the tests' page, served as scripts/web_server.py serves them."""

    def __init__(self, build_web, work):
        self.runs = page_runs.Runs(work, ["unused"])
        self.server = page_runs.web_server.Server(("127.0.0.1", 0), page_runs.handler_for(build_web, self.runs))
        threading.Thread(target=self.server.serve_forever, daemon=True).start()
        self.base = "http://127.0.0.1:%d/" % self.server.server_port

    def stop(self):
        self.server.shutdown()
        self.server.server_close()


def run_script(browser, url, name, seconds=120):
    """Runs a packed script on the tests' page; returns its output lines."""
    browser.load(url + "lumorra-test.html?script=" + name, seconds)
    status = browser.wait_for("window.lumorraStatus !== undefined ? String(window.lumorraStatus) : ''", seconds,
                              "the end of " + name)
    output = browser.evaluate("window.lumorraOutput.join('\\n')") or ""
    with open(os.path.join(os.path.dirname(browser.log.name), name + ".out"), "w", encoding="utf-8") as f:
        f.write(output)
    if status != "0":
        fail("%s ended with status %s:\n%s" % (name, status, output[-3000:]))
    return output


def check_not_black(path):
    with Image.open(path) as image:
        colours = image.convert("RGB").getcolors(maxcolors=1 << 24)
    if len(colours) < 200:
        fail("%s has only %d colours: the page went blank" % (path, len(colours)))


def player_page(build_web):
    """The player's page: no test hooks in it or in the site."""
    site = os.path.join(build_web, "site")
    page = open(os.path.join(site, "index.html"), encoding="utf-8").read()
    for hook in HOOKS:
        if hook in page:
            fail("the player's page holds the test hook %r" % hook)
    for base, _, names in os.walk(site):
        for name in names:
            if "test" in name or name.endswith(".txt") and "LICENSES" not in base:
                fail("the site holds %s, which only the tests use" % os.path.join(base, name))
    print("phone_page: the player's page and its folder hold no test hooks or scripts")


def first_tap_sound(browser, site, viewport):
    browser.load(site.base)
    bytes_before, files = browser.evaluate(BYTES_BEFORE_FIRST_FRAME)
    if bytes_before > FIRST_DOWNLOAD_BUDGET:
        fail("%s: %d bytes over the wire before the first frame, more than %d"
             % (viewport, bytes_before, FIRST_DOWNLOAD_BUDGET))
    state = "Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'"
    browser.wait_for("(%s) !== 'none'" % state, 30, "a sound device")
    before = browser.evaluate(state)
    if before == "running":
        fail("%s: the sound runs before any tap: the test cannot tell the page's resume" % viewport)
    # A tap on the backdrop, clear of every button (the top-left corner).
    browser.tap(4, 4)
    after = browser.wait_for("(%s) === 'running' ? 'running' : ''" % state, 10, "running sound")
    print("phone_page: %s: %d bytes in %d files before the first frame; sound %s before the first tap, %s after"
          % (viewport, bytes_before, files, before, after))
    fullscreen = "document.fullscreenElement === document.documentElement"
    if browser.touch:
        browser.wait_for(fullscreen, 10, "fullscreen after the first tap")
        print("phone_page: %s: the first tap took the page fullscreen" % viewport)
    else:
        time.sleep(0.5)
        if browser.evaluate("document.fullscreenElement !== null"):
            fail("%s: a mouse click took the page fullscreen" % viewport)


def real_word(browser, site, viewport, lumorra_save, work):
    """CAT played on level 1's tiles by the viewport's own finger or mouse."""
    browser.tools.call("Page.navigate", url=site.base + "lumorra-test.html?script=real-word.txt")
    # The script dumps the board once the level is open, then waits for the word.
    dump = browser.wait_for("(window.lumorraOutput || []).some(l => l.startsWith('Grid/Content/')) ? "
                            "lumorraOutput.join('\\n') : ''", 90, "the board's dump")
    canvas = browser.evaluate("(r => [r.x, r.y, r.width, r.height])(Module.canvas.getBoundingClientRect())")
    centres = board_layout.tile_centres(dump, canvas)
    for piece in ("CA", "T"):
        if piece not in centres:
            fail("%s: no tile reading %s in the board's view: %s" % (viewport, piece, sorted(centres)))
        browser.tap(*centres[piece][0])
        time.sleep(0.3)
    status = browser.wait_for("window.lumorraStatus !== undefined ? String(window.lumorraStatus) : ''", 60,
                              "the end of real-word.txt")
    output = browser.evaluate("window.lumorraOutput.join('\\n')")
    if status != "0":
        fail("%s: the word played on the tiles (CA at %s, T at %s) was not taken:\n%s"
             % (viewport, centres["CA"][0], centres["T"][0], output[-1500:]))
    save = os.path.join(work, "%s-word.tessikgame" % viewport)
    browser.page_file("/data/lumorra.tessikgame", save)
    dumped = subprocess.run([lumorra_save, "dump", save], capture_output=True, text=True)
    if dumped.returncode != 0:
        fail("%s: lumorra-save cannot read the save after the word: %s" % (viewport, dumped.stderr))
    coins = json.loads(dumped.stdout).get("coins")
    if coins != 183:
        fail("%s: the save holds %s coins after the first word, not 183" % (viewport, coins))
    print("phone_page: %s: CAT played by %s on its tiles: solved 1 of 10, 183 coins, in the save too"
          % (viewport, "touch" if browser.touch else "the mouse"))


NOTCH = {"top": 47, "bottom": 34, "left": 0, "right": 0}  # a phone's safe-area insets, in CSS pixels


def spread(browser, x, y):
    """Two fingers put down 90 pixels apart at (x, y) and spread to 290."""
    touch = browser.tools.call
    touch("Input.dispatchTouchEvent", type="touchStart",
          touchPoints=[{"x": x - 45, "y": y, "id": 1}, {"x": x + 45, "y": y, "id": 2}])
    for step in range(1, 11):
        touch("Input.dispatchTouchEvent", type="touchMove",
              touchPoints=[{"x": x - 45 - 10 * step, "y": y, "id": 1}, {"x": x + 45 + 10 * step, "y": y, "id": 2}])
        time.sleep(0.02)
    touch("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
    time.sleep(0.3)


def notch_and_zoom(browser, site, viewport, work):
    browser.tools.call("Emulation.setSafeAreaInsetsOverride", insets=NOTCH)
    browser.load(site.base)
    width, height = browser.size
    ratio = browser.evaluate("devicePixelRatio")
    rect = browser.evaluate("(r => [r.x, r.y, r.width, r.height])(Module.canvas.getBoundingClientRect())")
    inside = [NOTCH["left"], NOTCH["top"], width - NOTCH["left"] - NOTCH["right"],
              height - NOTCH["top"] - NOTCH["bottom"]]
    if rect != inside:
        fail("%s: with the insets %s the canvas lies at %s, not %s" % (viewport, NOTCH, rect, inside))
    # The game draws for the canvas it has, not for the whole screen.
    browser.wait_for("Module.canvas.width === %d && Module.canvas.height === %d"
                     % (round(inside[2] * ratio), round(inside[3] * ratio)), 10, "a canvas of the padded size")
    browser.screenshot(os.path.join(work, "%s-notch.png" % viewport))
    # The strip first: the first touch's end takes the page fullscreen, where no browser zooms.
    for where, (x, y) in (("the strip beside the notch", (width / 2, 20)), ("the game", (width / 2, height / 2))):
        spread(browser, x, y)
        scale = browser.evaluate("visualViewport.scale")
        if scale != 1:
            fail("%s: two fingers spread on %s zoomed the page to %s" % (viewport, where, scale))
    print("phone_page: %s: the canvas keeps inside the safe area %s; a pinch zooms nothing" % (viewport, NOTCH))


def back_at_start(browser, site, viewport, work):
    browser.tools.call("Page.navigate", url=site.base + "lumorra-test.html?script=back-at-start.txt")
    # The script taps English by itself; the back presses come once the start
    # screen shows, within the script's 240 frames there, after which it finds
    # the start screen still up (a game that quit ends the script early).
    browser.wait_for("window.Module && (Module.lumorraFrameMs || []).length >= 60", 60, "the start screen")
    for _ in range(2):
        browser.evaluate("history.back()")
        time.sleep(0.3)
    status = browser.wait_for("window.lumorraStatus !== undefined ? String(window.lumorraStatus) : ''", 60,
                              "the end of back-at-start.txt")
    if status != "0":
        fail("%s: back on the start screen: the script ended with %s:\n%s"
             % (viewport, status, browser.evaluate("window.lumorraOutput.join('\\n')")[-2000:]))
    output = browser.evaluate("window.lumorraOutput.join('\\n')")
    if "the game quit" in output:
        fail("%s: the back key on the start screen quit the game:\n%s" % (viewport, output[-2000:]))
    shot = os.path.join(work, "%s-start-after-back.png" % viewport)
    browser.page_file("/shots/start-after-back.png", shot)
    check_not_black(shot)
    print("phone_page: %s: the back key on the start screen leaves the game running there" % viewport)


def offline(build_web, work):
    site = Site(build_web, work)
    with Browser(work, "phone") as browser:
        try:
            run_script(browser, site.base, "offline-first-word.txt")
            # The offline copy holds the page, its scripts and level 1's pictures (level_0/).
            browser.wait_for("""(async () => {
              if (!navigator.serviceWorker.controller) return false;
              const names = await caches.keys();
              if (names.length !== 1) return false;
              const keys = (await (await caches.open(names[0])).keys()).map(r => new URL(r.url).pathname);
              return ['/lumorra-test.html', '/test-scripts.data', '/lumorra.wasm', '/deferred/sounds/click.wav']
                .every(p => keys.includes(p)) && keys.some(p => p.startsWith('/deferred/content/level_0/'));
            })()""", 60, "an offline copy of the page")
        finally:
            site.stop()
        browser.offline()
        run_script(browser, site.base, "offline-second-word.txt")
        shot = os.path.join(work, "phone-offline-board.png")
        browser.page_file("/shots/offline-board.png", shot)
        check_not_black(shot)
        output = run_script(browser, site.base, "offline-kept.txt")
        offline_player_page(browser, site, work)
    print("phone_page: phone: offline after one visit, a word played and kept across a reload")
    return output


def offline_player_page(browser, site, work):
    """The player's own page offline, as the phone shows it: the start screen, and the level list after a finger
    on PLAY."""
    browser.load(site.base)
    time.sleep(1.5)
    start = os.path.join(work, "phone-offline-start.png")
    browser.screenshot(start)
    check_not_black(start)
    canvas = browser.evaluate("(r => [r.x, r.y, r.width, r.height])(Module.canvas.getBoundingClientRect())")
    browser.tap(*board_layout.root_centre(canvas, board_layout.START_SCENE, "PlayButton"))
    time.sleep(2)
    levels = os.path.join(work, "phone-offline-levels.png")
    browser.screenshot(levels)
    check_not_black(levels)
    print("phone_page: phone: the player's page offline: %s, %s" % (start, levels))


OFFLINE_COPIES = "caches.keys().then(names => names.filter(n => n.startsWith('lumorra-')).join(' '))"


def update(build_web, work):
    """A new version of the page (its offline copy's worker changed) replaces the old copy; the save stays."""
    served = os.path.join(work, "update")
    for folder in ("site", "test-page"):
        shutil.copytree(os.path.join(build_web, folder), os.path.join(served, folder))
    site = Site(served, work)
    try:
        with Browser(work, "phone") as browser:
            run_script(browser, site.base, "offline-first-word.txt")
            old = browser.wait_for("navigator.serviceWorker.controller ? %s : ''" % OFFLINE_COPIES, 60,
                                   "an offline copy")
            worker = os.path.join(served, "site", "sw.js")
            text = open(worker, encoding="utf-8").read()
            version = text.split("const VERSION = '", 1)[1].split("'", 1)[0]
            with open(worker, "w", encoding="utf-8") as f:
                f.write(text.replace(version, version + "-next"))
            for packed in (worker + ".br", worker + ".gz"):
                if os.path.exists(packed):
                    os.remove(packed)
            run_script(browser, site.base, "update-kept.txt")
            new = browser.wait_for("%s.then(n => n === 'lumorra-%s-next' ? n : '')" % (OFFLINE_COPIES, version), 60,
                                   "the new version's offline copy alone")
    finally:
        site.stop()
    print("phone_page: phone: a new version replaced the offline copy (%s -> %s) and kept the save" % (old, new))


def main():
    build_web, lumorra_save, work = sys.argv[1:4]
    if not page_runs.built(build_web):
        print("phone_page: SKIPPED: no web page in %s; scripts/web builds it" % build_web)
        return SKIPPED
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    try:
        player_page(build_web)
        for viewport in ("phone", "tablet", "desktop"):
            site = Site(build_web, work)
            try:
                with Browser(work, viewport) as browser:
                    first_tap_sound(browser, site, viewport)
                with Browser(work, viewport) as browser:
                    real_word(browser, site, viewport, lumorra_save, work)
                with Browser(work, viewport) as browser:
                    back_at_start(browser, site, viewport, work)
                if VIEWPORTS[viewport][3]:
                    with Browser(work, viewport) as browser:
                        notch_and_zoom(browser, site, viewport, work)
            finally:
                site.stop()
        offline(build_web, work)
        update(build_web, work)
    except (AssertionError, RuntimeError) as e:
        print("phone_page: " + str(e), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
