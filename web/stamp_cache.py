#!/usr/bin/env python3
"""Stamps the service worker of a web build with a hash of the files it caches, so that a new
build replaces the installed copy (the browser compares the worker's bytes)."""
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
text = worker.read_text()
marker = "const BUILD = "
start = text.index(marker) + len(marker)
end = text.index(";", start)
worker.write_text(text[:start] + '"' + digest.hexdigest()[:16] + '"' + text[end:])
