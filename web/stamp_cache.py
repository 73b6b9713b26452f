#!/usr/bin/env python3
"""Stamps the service worker and the page script of a web build with a hash of the files the
worker caches: a new build replaces the installed copy (the browser compares the worker's bytes),
and the game keeps what it generates at start-up in a folder of that build's own."""
import hashlib
import pathlib
import sys

build = pathlib.Path(sys.argv[1])
worker = build / "sw.js"
files = ["index.html", "dentwork.js", "dentwork.wasm", "dentwork.data", "page.js", "manifest.webmanifest", "icon.svg"]
digest = hashlib.sha256()
for name in files:
    path = build / name
    if path.exists():
        digest.update(path.read_bytes())
stamp = digest.hexdigest()[:16]
marker = "const BUILD = "
for path in (worker, build / "page.js"):
    text = path.read_text()
    start = text.index(marker) + len(marker)
    end = text.index(";", start)
    path.write_text(text[:start] + '"' + stamp + '"' + text[end:])
