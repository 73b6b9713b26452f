"""Rewrites one list of a scene file in place, one entry a line, leaving the rest of the file byte
for byte as it is: the generators keep the catalogues of the main scene this way."""

import json
import pathlib


def replace_list(scene, opening, entries, indent_step):
    """Replaces the entries of the list that opens on the first line of `scene` containing
    `opening` and closes on the next line starting with "]", with `entries` (JSON values), each on
    its own line `indent_step` spaces deeper than the opening line. The file is written only when
    that changes it."""
    path = pathlib.Path(scene)
    text = path.read_text(encoding="utf-8")
    lines = text.split("\n")
    start = next(i for i, line in enumerate(lines) if opening in line)
    end = next(i for i in range(start + 1, len(lines)) if lines[i].strip().startswith("]"))
    indent = lines[start][:len(lines[start]) - len(lines[start].lstrip())] + " " * indent_step
    written = [indent + json.dumps(entry, ensure_ascii=False) for entry in entries]
    lines[start + 1:end] = [line + "," for line in written[:-1]] + written[-1:]
    result = "\n".join(lines)
    if result != text:
        path.write_text(result, encoding="utf-8")
