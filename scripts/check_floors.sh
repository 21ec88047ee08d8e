#!/usr/bin/env bash
# Checks the floors of every folder that has a floors.txt (one per game, see
# docs/ARCHITECTURE.md): every module of the folder is listed and every listed
# module exists; a module includes (in either form, `<x.h>` or `"x.h"`) only
# modules of lower floors, the "calls up" headers (floor `up`), and modules of
# its own floor when its line is marked `same`; no header includes itself
# through the headers it includes. An `up` header includes only floor 1.
set -uo pipefail
cd "$(dirname "$0")/.."
exec python3 - "$@" <<'PY'
import os, re, sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
status = 0

def fail(text):
    global status
    print(text)
    status = 1

def read_floors(path):
    table = {}
    for n, raw in enumerate(open(path, encoding="utf-8"), 1):
        line = raw.split("#", 1)[0].split()
        if not line:
            continue
        ok = len(line) in (2, 3) and (line[1] in ("1", "2", "3", "4", "up"))
        ok = ok and (len(line) == 2 or line[2] == "same")
        if not ok:
            fail(f"{path}:{n}: not `module floor [same]`: {raw.strip()}")
            continue
        if line[0] in table:
            fail(f"{path}:{n}: {line[0]} listed twice")
        table[line[0]] = (line[1], len(line) == 3)
    return table

def modules_in(folder):
    files = {}
    for root, dirs, names in os.walk(folder):
        dirs[:] = sorted(d for d in dirs if d != "build")
        for name in sorted(names):
            if name.endswith((".cpp", ".h")):
                files.setdefault(name.rsplit(".", 1)[0], []).append(os.path.join(root, name))
    return files

def included_modules(path, folder, files):
    """The modules of folder that path includes, with the line of each include."""
    by_path = {os.path.realpath(p): m for m, ps in files.items() for p in ps}
    top = os.path.realpath(folder) + os.sep
    for n, line in enumerate(open(path, encoding="utf-8", errors="replace"), 1):
        m = INCLUDE.match(line)
        if not m:
            continue
        form, target = m.groups()
        if form == '"':
            near = os.path.realpath(os.path.join(os.path.dirname(path), target))
            if os.path.exists(near):
                if near in by_path:
                    yield by_path[near], n
                elif not near.startswith(top):
                    pass  # a header outside this folder
                continue
        # Found on the include path: a bare name is this folder's module, a
        # name with a folder (<platform/files.h>) one whose path ends so.
        if "/" not in target and target.endswith(".h"):
            mod = target[:-2]
            if mod in files:
                yield mod, n
        elif target.endswith(".h"):
            for p, mod in by_path.items():
                if p.endswith(os.sep + target):
                    yield mod, n
                    break

rank = {"up": 0, "1": 1, "2": 2, "3": 3, "4": 4}
for listing in sorted(p for p in (os.path.join(d, "floors.txt") for d in os.listdir(".")) if os.path.isfile(p)):
    folder = os.path.dirname(listing)
    table = read_floors(listing)
    files = modules_in(folder)
    for mod in files:
        if mod not in table:
            fail(f"{folder}: module {mod} ({', '.join(files[mod])}) is not listed in {listing}")
    for mod in table:
        if mod not in files:
            fail(f"{listing}: {mod} is listed but has no file in {folder}")
    for mod, paths in files.items():
        if mod not in table:
            continue
        floor, same = table[mod]
        for path in paths:
            for other, n in included_modules(path, folder, files):
                if other == mod or other not in table:
                    continue
                theirs = table[other][0]
                if floor == "up":
                    if theirs not in ("1", "up"):
                        fail(f"{path}:{n}: {mod} (calls up) includes {other}.h (floor {theirs})")
                    continue
                if theirs == "up" or rank[theirs] < rank[floor]:
                    continue
                if rank[theirs] > rank[floor]:
                    fail(f"{path}:{n}: {mod} (floor {floor}) includes {other}.h (floor {theirs})")
                elif not same:
                    fail(f"{path}:{n}: {mod} includes {other}.h of its own floor {floor} but is not marked `same`")
    # Circles: a header that, through the headers it includes, includes itself.
    header_edges = {}
    for mod, paths in files.items():
        for path in paths:
            if path.endswith(".h"):
                header_edges[mod] = {o for o, _ in included_modules(path, folder, files)
                                     if o != mod and any(q.endswith(".h") for q in files[o])}
    index, low, stack, on, count = {}, {}, [], set(), [0]
    def visit(v):
        index[v] = low[v] = count[0]; count[0] += 1
        stack.append(v); on.add(v)
        for w in sorted(header_edges.get(v, ())):
            if w not in index:
                visit(w); low[v] = min(low[v], low[w])
            elif w in on:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            ring = []
            while True:
                w = stack.pop(); on.discard(w); ring.append(w)
                if w == v:
                    break
            if len(ring) > 1:
                fail(f"{folder}: headers include each other in a circle: {' '.join(sorted(ring))}")
    sys.setrecursionlimit(10000)
    for v in sorted(header_edges):
        if v not in index:
            visit(v)

if status == 0:
    print("every module includes only lower floors, and its own floor where listed; no header circle")
sys.exit(status)
PY
