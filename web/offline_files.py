"""Writes a release's service worker into its folder: the list of every file of
the release with the SHA-256 of each, and a version made of them all, so a
changed file makes a new release and a stale copy of one is told apart.

    python3 web/offline_files.py DIST_FOLDER web/service-worker.js
"""
import hashlib
import json
import os
import sys


def release_files(dist):
    """Each file under `dist` but the service worker, by its address relative to the page."""
    found = {}
    for folder, _, names in os.walk(dist):
        for name in names:
            path = os.path.join(folder, name)
            relative = os.path.relpath(path, dist).replace(os.sep, "/")
            if relative == "service-worker.js":
                continue
            with open(path, "rb") as file:
                found[relative] = hashlib.sha256(file.read()).hexdigest()
    # The page's own address answers with index.html.
    if "index.html" in found:
        found["./"] = found["index.html"]
    return dict(sorted(found.items()))


def main():
    dist, template = sys.argv[1], sys.argv[2]
    files = release_files(dist)
    version = hashlib.sha256(json.dumps(files).encode()).hexdigest()[:16]
    with open(template, encoding="utf-8") as file:
        text = file.read()
    text = text.replace("@VERSION@", version).replace("@FILES@", json.dumps(files, indent=0))
    with open(os.path.join(dist, "service-worker.js"), "w", encoding="utf-8") as file:
        file.write(text)


if __name__ == "__main__":
    main()
