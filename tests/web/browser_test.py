#!/usr/bin/env python3
"""The web page in a real browser: headless Chromium plays level 1 through the
page's script runner, reloads the page and finds the progress kept.

    browser_test.py BUILD_WEB LUMORRA_SAVE WORK_DIR

Checks the screenshots of the language list and the board for real content
(many colours, no blank frame), the labels the dumps show, and the save file
the page holds afterwards, read by lumorra-save like any other.
Exits 77 (skipped) when BUILD_WEB holds no web page: scripts/web makes it.
"""
import json
import os
import subprocess
import sys

from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
SKIPPED = 77
MIN_COLOURS = 200  # a photo or text edge alone brings hundreds; a blank or flat frame has a handful


def fail(message):
    print("browser_test: " + message, file=sys.stderr)
    sys.exit(1)


def check_screenshot(path):
    if not os.path.exists(path):
        fail("no screenshot " + path)
    with Image.open(path) as image:
        rgb = image.convert("RGB")
        width, height = rgb.size
        colours = rgb.getcolors(maxcolors=1 << 24)
    if width < 200 or height < 300:
        fail("%s is only %dx%d pixels" % (path, width, height))
    if len(colours) < MIN_COLOURS:
        fail("%s has only %d colours: no real content" % (path, len(colours)))
    top = max(colours)[0]
    if top > 0.9 * width * height:
        fail("%s is one colour over %d%% of it" % (path, 100 * top // (width * height)))
    print("browser_test: %s: %dx%d, %d colours" % (os.path.basename(path), width, height, len(colours)))


def check_lines(path, lines):
    text = open(path, encoding="utf-8").read().splitlines()
    for line in lines:
        if line not in text:
            fail("%s has no line %r" % (path, line))


def main():
    build_web, lumorra_save, work = sys.argv[1:4]
    sys.path.insert(0, HERE)
    import page_runs
    if not page_runs.built(build_web):
        print("browser_test: SKIPPED: no web page in %s; scripts/web builds it (needs the Debian package "
              "emscripten; scripts/test runs it when Emscripten is installed)" % build_web)
        return SKIPPED
    runs = subprocess.run([sys.executable, os.path.join(HERE, "page_runs.py"), build_web, work,
                           "play-level1.txt", "progress-kept.txt"])
    if runs.returncode != 0:
        fail("the scripted runs in the browser failed (see above and %s)" % os.path.join(work, "chromium.log"))

    first, second = os.path.join(work, "0"), os.path.join(work, "1")
    check_screenshot(os.path.join(first, "shot", "languages.png"))
    check_screenshot(os.path.join(first, "shot", "board.png"))
    check_lines(os.path.join(first, "output.txt"), [
        "WindowLang/LangContent/LanguageButton/Label\tEnglish",
        "WindowLang/LangContent/LanguageButton#2/Label\tРусский",
        "TopBar/LevelName\tLEVEL 1",
        "TopBar/Progress\tsolved 0 of 10",
    ])
    # After the reload: the start screen first (the language kept), then the
    # list with level 1 done and level 2 open.
    check_lines(os.path.join(second, "output.txt"), ["Header/Heading\tchoose level"])

    save = os.path.join(second, "save", "lumorra.tessikgame")
    if not os.path.exists(save):
        fail("the page sent no save file")
    dumped = subprocess.run([lumorra_save, "dump", save], capture_output=True, text=True)
    if dumped.returncode != 0:
        fail("lumorra-save cannot read the browser's save: " + dumped.stderr)
    record = json.loads(dumped.stdout)
    if record.get("progress_ended_levels", [None])[0] != 1 or record.get("coins") != 210 \
            or record.get("languageCount") != 0:
        fail("the browser's save holds %s" % dumped.stdout.strip())
    print("browser_test: the save from the browser: level 1 of English done, 210 coins")
    return 0


if __name__ == "__main__":
    sys.exit(main())
