#!/usr/bin/env python3
"""Fails when an include runs upward between the program's layers or between two folders of one layer in the
wrong order. The order is the one drawn at the top of CMakeLists.txt; a folder not listed here is refused, so a
new folder gets its place before it gets code."""
import os
import re
import sys

# Bottom up. Folders on one line are one level: they may include each other only in the order listed.
ORDER = [
    ["platform"],
    ["BASEDLL"],
    ["state"],
    ["shell/rtf", "shell"],
    ["tables", "drawing", "drawing/fonts"],
    ["quantities", "structure"],
    ["beams", "columns", "foundations"],
    ["sheets", "sheets/locate", "plot", "details"],
    ["beams/report", "columns/report", "foundations/report", "quantities/report"],
    ["app"],
    ["platform/ui"],
    ["FORMSDLL", "FORMSDLL/forms"],
    ["shell/forms"],
    ["tables/forms", "drawing/forms", "structure/forms", "beams/forms", "columns/forms", "foundations/forms",
     "quantities/forms", "sheets/locate/forms", "sheets/forms", "plot/forms", "details/forms"],
    ["app/forms"],
]
# Folders that are one unit although they sit in two (a library and its own dialogs).
SAME = {("FORMSDLL", "FORMSDLL/forms"), ("FORMSDLL/forms", "FORMSDLL")}
SKIP = ("tests", "tools", "build", "data", "cmake", ".git", ".ci")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def rank_table():
    rank = {}
    for level, folders in enumerate(ORDER):
        for pos, folder in enumerate(folders):
            rank[folder] = (level, pos)
    return rank


def check(root):
    rank = rank_table()
    faults = []
    for dirpath, dirnames, filenames in os.walk(root):
        rel_dir = os.path.relpath(dirpath, root).replace(os.sep, "/")
        if rel_dir == ".":
            dirnames[:] = [d for d in dirnames if d not in SKIP and not d.startswith("build")]
            continue
        for name in filenames:
            if not name.endswith((".h", ".cpp")):
                continue
            if rel_dir not in rank:
                faults.append(f"{rel_dir}/{name}: the folder {rel_dir} has no place in the layer order")
                continue
            path = os.path.join(dirpath, name)
            with open(path, encoding="latin-1") as f:
                for lineno, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    target = m.group(1)
                    if not os.path.exists(os.path.join(root, target)):
                        continue  # a file of the same folder or a generated one
                    target_dir = os.path.dirname(target)
                    if target_dir == rel_dir or (rel_dir, target_dir) in SAME:
                        continue
                    if target_dir not in rank:
                        faults.append(f"{rel_dir}/{name}:{lineno}: includes {target}, from a folder with no place")
                    elif rank[target_dir] > rank[rel_dir]:
                        faults.append(f"{rel_dir}/{name}:{lineno}: includes {target}, which lies above it")
    return faults


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    faults = check(os.path.abspath(root))
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include(s) against the layer order")
        return 1
    print("layers: no include runs upward")
    return 0


if __name__ == "__main__":
    sys.exit(main())
