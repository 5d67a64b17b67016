#!/usr/bin/env python3
"""Fails when the folders of src/ include each other against the layering.

Rules checked (each folder is one directory under src/engine or src/game):
  * the folders of src/engine form a graph without cycles, and so do the
    folders of src/game;
  * src/engine includes nothing of src/game, src/sdk or src/shell;
  * src/game includes nothing of src/shell; src/sdk nothing of game or shell.

  * every include between two folders follows the folder table of
    CMakeLists.txt (`engine_folder(render reflect gfx time)`: render may
    include reflect, gfx, time and what they may include), and every folder
    with sources has its line there.

Run with no arguments from anywhere in the repository, or pass the src folder.
Prints every cycle and forbidden include, and exits 1 if there is one.
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.MULTILINE)
FORBIDDEN = {
    "engine": ("game", "sdk", "shell"),
    "sdk": ("game", "shell"),
    "game": ("shell",),
}


def folder_of(path, subfolders=frozenset()):
    """'engine/core/World.h' -> ('engine', 'core'); top-level files -> (top, '').
    A sub-folder with its own table line is a folder of its own:
    'game/coloring/play/X.h' -> ('game', 'coloring/play')."""
    parts = path.split("/")
    if len(parts) < 2:
        return None
    if len(parts) > 3 and (parts[0], parts[1] + "/" + parts[2]) in subfolders:
        return parts[0], parts[1] + "/" + parts[2]
    return parts[0], parts[1] if len(parts) > 2 else ""


def scan(src, subfolders=frozenset()):
    edges = {}     # (top, folder) -> {(top, folder): example "file -> include"}
    problems = []
    for root, _, files in os.walk(src):
        for name in files:
            if not name.endswith((".h", ".hpp", ".cpp")):
                continue
            full = os.path.join(root, name)
            rel = os.path.relpath(full, src).replace(os.sep, "/")
            here = folder_of(rel, subfolders)
            if here is None:
                continue
            with open(full, encoding="utf-8", errors="replace") as f:
                text = f.read()
            for inc in INCLUDE.findall(text):
                there = folder_of(inc, subfolders)
                if there is None or not os.path.exists(os.path.join(src, inc)):
                    continue  # a sibling include or a system header
                if there[0] in FORBIDDEN.get(here[0], ()):
                    problems.append(f"{rel} includes {inc}: {here[0]} must not include {there[0]}")
                if there[0] == here[0] and there != here:
                    edges.setdefault(here, {}).setdefault(there, f"{rel} -> {inc}")
    return edges, problems


def cycles(edges):
    """Strongly connected components with more than one folder (Tarjan)."""
    index, low, stack, on, out = {}, {}, [], set(), []
    counter = [0]

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on.add(v)
        for w in edges.get(v, {}):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            comp = []
            while True:
                w = stack.pop()
                on.discard(w)
                comp.append(w)
                if w == v:
                    break
            if len(comp) > 1:
                out.append(sorted(comp))

    for v in sorted(set(edges) | {w for ws in edges.values() for w in ws}):
        if v not in index:
            visit(v)
    return out


TABLE_LINE = re.compile(r'^\s*(engine|game)_folder\(([^)]*)\)', re.MULTILINE)


def read_table(cmake_file):
    """{(top, folder): {(top, dep), ...}} from the engine_folder/game_folder lines."""
    table = {}
    with open(cmake_file, encoding="utf-8") as f:
        for top, args in TABLE_LINE.findall(f.read()):
            names = args.split()
            if names:
                table[(top, names[0])] = {(top, d) for d in names[1:]}
    return table


def allowed(table, start):
    seen, todo = set(), [start]
    while todo:
        for dep in table.get(todo.pop(), ()):
            if dep not in seen:
                seen.add(dep)
                todo.append(dep)
    return seen


def check_table(src, edges, table):
    problems = []
    for top in ("engine", "game"):
        base = os.path.join(src, top)
        for folder in sorted(os.listdir(base)) if os.path.isdir(base) else []:
            full = os.path.join(base, folder)
            has_sources = any(n.endswith(".cpp") for _, _, ns in os.walk(full) for n in ns)
            if os.path.isdir(full) and has_sources and (top, folder) not in table:
                problems.append(f"src/{top}/{folder} is not in the folder table of CMakeLists.txt")
    for a, targets in sorted(edges.items()):
        if a not in table:
            continue  # a folder of headers only without a line: nothing to hold it to
        ok = allowed(table, a)
        for b, example in sorted(targets.items()):
            if b not in ok:
                problems.append(f"{a[0]}/{a[1]} includes {b[0]}/{b[1]}, which its line in CMakeLists.txt "
                                f"does not allow: {example}")
    return problems


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    src = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "src")
    sys.setrecursionlimit(10000)
    cmake_file = os.path.join(src, "..", "CMakeLists.txt")
    table = read_table(cmake_file) if os.path.exists(cmake_file) else None
    subfolders = frozenset(k for k in table or {} if "/" in k[1])
    edges, problems = scan(src, subfolders)
    if table is not None:
        problems += check_table(src, edges, table)
    for comp in cycles(edges):
        names = ", ".join(f"{t}/{f}" for t, f in comp)
        problems.append(f"include cycle between folders: {names}")
        members = set(comp)
        for a in comp:
            for b, example in sorted(edges.get(a, {}).items()):
                if b in members:
                    problems.append(f"    {example}")
    for p in problems:
        print(p)
    if problems:
        return 1
    print("folder includes: no cycles, no upward includes")
    return 0


if __name__ == "__main__":
    sys.exit(main())
