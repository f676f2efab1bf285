#!/usr/bin/env python3
"""Serves the web page's folder (build-web/site/, made by scripts/web) as a
host should: only the files in it, each with its MIME type; the brotli or
gzip copy beside a file when the browser accepts that encoding; no folder
listings; the page itself for the folder's address; every file revalidated
on each load (no-cache with an ETag, so an unchanged file costs a 304 and a
new version of the page is never mixed with an old one).

    web_server.py [--port PORT] [--address ADDRESS] FOLDER [FOLDER...]

With several folders, a file is looked up in each in turn (the browser
tests serve their own page beside the site). scripts/play-web runs it.
"""
import argparse
import email.utils
import hashlib
import http.server
import os
import posixpath
import sys
import urllib.parse

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".json": "application/json",
    ".webmanifest": "application/manifest+json",
    ".png": "image/png",
    ".jpg": "image/jpeg",
    ".jpeg": "image/jpeg",
    ".webp": "image/webp",
    ".ico": "image/x-icon",
    ".wav": "audio/wav",
    ".ogg": "audio/ogg",
    ".md": "text/markdown; charset=utf-8",
    ".txt": "text/plain; charset=utf-8",
}
ENCODINGS = [("br", ".br"), ("gzip", ".gz")]  # preferred first


class SiteHandler(http.server.BaseHTTPRequestHandler):
    roots = []  # set by handler_for
    protocol_version = "HTTP/1.1"  # keep-alive, as hosts serve
    server_version = "lumorra-web"
    sys_version = ""

    def log_message(self, *args):
        pass

    def resolve(self):
        """The file the request's path names in one of the roots, or None."""
        path = urllib.parse.unquote(urllib.parse.urlparse(self.path).path)
        clean = posixpath.normpath(path)
        if path.endswith("/"):
            clean = posixpath.join(clean, "index.html")
        parts = [p for p in clean.split("/") if p]
        if any(p.startswith(".") for p in parts):
            return None
        for root in self.roots:
            candidate = os.path.join(root, *parts)
            real_root = os.path.realpath(root)
            if os.path.realpath(candidate).startswith(real_root + os.sep) and os.path.isfile(candidate):
                return candidate
        return None

    def accepted(self):
        header = self.headers.get("Accept-Encoding", "")
        names = set()
        for item in header.split(","):
            name, _, quality = item.strip().partition(";")
            if quality.strip().replace(" ", "") in ("q=0", "q=0.0", "q=0.00", "q=0.000"):
                continue
            names.add(name.strip().lower())
        return names

    def do_GET(self):
        self.send_file(body=True)

    def do_HEAD(self):
        self.send_file(body=False)

    def send_file(self, body):
        path = self.resolve()
        if path is None or path.endswith((".br", ".gz")):
            self.send_error(404)
            return
        ending = os.path.splitext(path)[1].lower()
        sent, encoding = path, None
        accepted = self.accepted()
        for name, suffix in ENCODINGS:
            if name in accepted and os.path.isfile(path + suffix):
                sent, encoding = path + suffix, name
                break
        stat = os.stat(sent)
        tag = '"%s"' % hashlib.sha1(("%s:%d:%d" % (sent, stat.st_size, stat.st_mtime_ns)).encode()).hexdigest()[:20]
        self.send_response(304 if self.headers.get("If-None-Match") == tag else 200)
        self.send_header("Content-Type", TYPES.get(ending, "application/octet-stream"))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("ETag", tag)
        self.send_header("Last-Modified", email.utils.formatdate(stat.st_mtime, usegmt=True))
        self.send_header("Cache-Control", "no-cache")
        self.send_header("X-Content-Type-Options", "nosniff")
        if self.headers.get("If-None-Match") == tag:
            self.end_headers()
            return
        self.send_header("Content-Length", str(stat.st_size))
        self.end_headers()
        if body:
            with open(sent, "rb") as f:
                while chunk := f.read(1 << 16):
                    self.wfile.write(chunk)


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        # A browser that closes a kept-alive connection, or goes away mid-file.
        if not isinstance(sys.exc_info()[1], (ConnectionError, TimeoutError)):
            super().handle_error(request, client_address)


def handler_for(roots, base=SiteHandler):
    return type("Handler", (base,), {"roots": [os.path.abspath(r) for r in roots]})


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--address", default="127.0.0.1")
    parser.add_argument("folders", nargs="+")
    args = parser.parse_args()
    server = Server((args.address, args.port), handler_for(args.folders))
    print("play at http://%s:%d/ (Ctrl-C stops the server)" % (args.address, server.server_port), flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    raise SystemExit(main())
