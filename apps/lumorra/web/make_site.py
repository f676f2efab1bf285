#!/usr/bin/env python3
"""Makes the web page's folders from what the web build linked.

    make_site.py BUILD_WEB

BUILD_WEB/site/ is what a host serves and nothing else: index.html, the
game's code and packed assets, the pictures and sounds it fetches later
(deferred/), the manifest, icons, favicon and offline copy (sw.js), and the
pictures' credits and licences (credits/). Every file that compresses is
there a second and third time, brotli (.br) and gzip (.gz), for a server
that sends them as they are. BUILD_WEB/test-page/ holds what only the
browser tests load, served beside site/: lumorra-test.html, the page with
its test hooks, and the scripts it can run (test-scripts.data).

Needs brotli, gzip and sox (Debian packages); Emscripten's file packager
packs the test scripts.
"""
import hashlib
import json
import os
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(HERE)))
# What the first frame needs, in the page's progress bar.
FIRST_DOWNLOAD = ["lumorra.wasm", "lumorra.data", "lumorra.js"]
GAME_FILES = FIRST_DOWNLOAD + ["lumorra-deferred.json"]
STATIC_FILES = ["manifest.webmanifest"]
ICONS = ["icon-192.png", "icon-512.png", "icon-maskable-512.png", "apple-touch-icon.png", "favicon.ico"]
COMPRESSED_ENDINGS = (".html", ".js", ".wasm", ".data", ".json", ".webmanifest", ".md", ".txt", ".wav", ".ico")
FILE_PACKAGER = "/usr/share/emscripten/tools/file_packager.py"


def run(command, **kwargs):
    subprocess.run(command, check=True, **kwargs)


def fill(template, values):
    text = open(os.path.join(HERE, template), encoding="utf-8").read()
    for key, value in values.items():
        text = text.replace("@" + key + "@", value)
    return text


def write(path, text):
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def smaller_sounds(folder):
    """The sounds as IMA ADPCM, a quarter of their PCM size, which SDL reads
    as it reads any WAV (the browser build has no other decoder)."""
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".wav"):
            continue
        path = os.path.join(folder, name)
        packed = path + ".adpcm.wav"
        run(["sox", path, "-e", "ima-adpcm", packed])
        os.replace(packed, path)


def precompress(folder):
    for base, _, names in os.walk(folder):
        for name in names:
            if not name.endswith(COMPRESSED_ENDINGS):
                continue
            path = os.path.join(base, name)
            run(["brotli", "-f", "-q", "11", "-o", path + ".br", path])
            with open(path + ".gz", "wb") as out:
                run(["gzip", "-9", "-n", "-c", path], stdout=out)
            # A compressed copy that is no smaller is left out: the server sends the original.
            for packed in (path + ".br", path + ".gz"):
                if os.path.getsize(packed) >= os.path.getsize(path):
                    os.remove(packed)


def page(first_bytes, hooks):
    return fill("page.html", {"FIRST_BYTES": json.dumps(first_bytes), "TEST_HOOKS": hooks})


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    build = sys.argv[1]
    site = os.path.join(build, "site")
    tests = os.path.join(build, "test-page")
    for folder in (site, tests):
        shutil.rmtree(folder, ignore_errors=True)
        os.makedirs(folder)

    for name in GAME_FILES:
        shutil.copy2(os.path.join(build, name), site)
    shutil.copytree(os.path.join(build, "deferred"), os.path.join(site, "deferred"))
    smaller_sounds(os.path.join(site, "deferred", "sounds"))
    for name in STATIC_FILES:
        shutil.copy2(os.path.join(HERE, name), site)
    for name in ICONS:
        shutil.copy2(os.path.join(HERE, "icons", name), site)
    content = os.path.join(ROOT, "assets", "content")
    credits = os.path.join(site, "credits")
    os.makedirs(credits)
    shutil.copy2(os.path.join(content, "ATTRIBUTION.md"), credits)
    shutil.copytree(os.path.join(content, "LICENSES"), os.path.join(credits, "LICENSES"))

    first_bytes = {name: os.path.getsize(os.path.join(site, name)) for name in FIRST_DOWNLOAD}
    write(os.path.join(site, "index.html"), page(first_bytes, ""))

    # The offline copy's version changes with any of the files it keeps.
    page_files = ["./", "index.html"] + GAME_FILES + STATIC_FILES + ICONS
    digest = hashlib.sha256()
    for name in page_files[1:]:
        with open(os.path.join(site, name), "rb") as f:
            digest.update(name.encode() + b"\0" + f.read())
    write(os.path.join(site, "sw.js"), fill("sw.js", {"VERSION": digest.hexdigest()[:16],
                                                    "PAGE_FILES": json.dumps(page_files)}))
    precompress(site)

    run([sys.executable, FILE_PACKAGER, os.path.join(tests, "test-scripts.data"),
         "--preload", os.path.join(HERE, "scripts") + "@/scripts",
         "--js-output=" + os.path.join(tests, "test-scripts.js")], stdout=subprocess.DEVNULL)
    hooks = open(os.path.join(HERE, "test-hooks.js"), encoding="utf-8").read()
    # The scripts' loader goes inline with the hooks, so it has added its
    # package to the game's start before the game's code can run; loaded by
    # its own address, it could come after the game had looked for a script.
    packer = open(os.path.join(tests, "test-scripts.js"), encoding="utf-8").read()
    os.remove(os.path.join(tests, "test-scripts.js"))
    write(os.path.join(tests, "lumorra-test.html"), page(first_bytes, "<script>\n" + hooks + packer + "\n</script>"))
    print("web page: %s (the browser tests' page: %s)" % (site, tests))
    return 0


if __name__ == "__main__":
    sys.exit(main())
