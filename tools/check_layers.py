#!/usr/bin/env python3
"""Fails when an include runs upward between the program's layers or between two folders of one level in the
wrong order. The order is read from cmake/layers.txt, the list the build makes its libraries from; a folder not
listed there is refused, so a new folder gets its place before it gets code.

    check_layers.py [--layers FILE] [ROOT]

ROOT is the source tree (the one this script sits in by default); FILE is the layer list (by default the one
beside this script's tree)."""
import argparse
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_LAYERS = os.path.join(HERE, "..", "cmake", "layers.txt")
SKIP = ("tests", "tools", "build", "data", "cmake", ".git", ".ci")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
LEVEL = re.compile(r"^([A-Za-z0-9_]+):(.*)$")


class LayerListError(Exception):
    pass


def read_layers(path):
    """The rank of every folder: (level, place in its level). Folders joined by "+" share a place."""
    rank = {}
    try:
        with open(path, encoding="utf-8") as f:
            lines = f.readlines()
    except OSError as e:
        raise LayerListError(f"{path}: cannot be read ({e.strerror})")
    level = 0
    for lineno, line in enumerate(lines, 1):
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        m = LEVEL.match(line)
        if not m:
            raise LayerListError(f"{path}:{lineno}: \"{line}\" is not \"library: folders\"")
        units = m.group(2).split()
        if not units:
            raise LayerListError(f"{path}:{lineno}: the level of {m.group(1)} names no folder")
        for place, unit in enumerate(units):
            for folder in unit.split("+"):
                if folder in rank:
                    raise LayerListError(f"{path}:{lineno}: the folder {folder} is listed twice")
                rank[folder] = (level, place)
        level += 1
    return rank


def check(root, rank):
    faults = []
    for dirpath, dirnames, filenames in os.walk(root):
        dirnames.sort()
        rel_dir = os.path.relpath(dirpath, root).replace(os.sep, "/")
        if rel_dir == ".":
            dirnames[:] = [d for d in dirnames if d not in SKIP and not d.startswith("build")]
            continue
        for name in sorted(filenames):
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
                    if target_dir == rel_dir:
                        continue
                    if target_dir not in rank:
                        faults.append(f"{rel_dir}/{name}:{lineno}: includes {target}, from a folder with no place")
                    elif rank[target_dir] > rank[rel_dir]:
                        faults.append(f"{rel_dir}/{name}:{lineno}: includes {target}, which lies above it")
    return faults


def main():
    parser = argparse.ArgumentParser(description="Refuses includes that run upward between the layers.")
    parser.add_argument("root", nargs="?", default=os.path.join(HERE, ".."))
    parser.add_argument("--layers", default=DEFAULT_LAYERS)
    args = parser.parse_args()
    try:
        rank = read_layers(os.path.abspath(args.layers))
    except LayerListError as e:
        print(e)
        return 2
    faults = check(os.path.abspath(args.root), rank)
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include(s) against the layer order")
        return 1
    print("layers: no include runs upward")
    return 0


if __name__ == "__main__":
    sys.exit(main())
