#!/usr/bin/env python3
"""Checks that the libraries only use libraries below them, and declare them.

The order is read from cmake/Layers.txt (bottom to top), the declarations from
the talvem_library(<name> USES ...) calls of src/CMakeLists.txt. Without
arguments, every #include "..." in src/ is checked: a source may include
headers of its own library and of the libraries listed above it in the file
(a logic library no header of a window library), and only of libraries its
library declares. Each offending include is reported as file:line and the
check fails.

With --link <build folder>, the built static libraries are checked too: every
symbol a library leaves undefined and another library defines must come from
a declared library below it (nm).
With --counts, the includes and link edges that go up are counted per pair
instead of failing.
"""
import collections
import os
import re
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
INCLUDE = re.compile(r'\s*#\s*include\s*"([^"]+)"')


def read_layers(root=ROOT):
    layers = []
    with open(os.path.join(root, "cmake", "Layers.txt"), encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].split()
            if not line:
                continue
            name, folder = line[0], line[1]
            layers.append((name, folder.rstrip("/"), len(line) > 2 and line[2] == "ui"))
    return layers


class Layers:
    def __init__(self, root=ROOT):
        self.list = read_layers(root)
        self.rank = {name: i for i, (name, _, _) in enumerate(self.list)}
        self.ui = {name for name, _, ui in self.list if ui}
        # Longest folder first, so src/core/ui wins over src/core.
        self.folders = sorted(((folder, name) for name, folder, _ in self.list),
                              key=lambda p: -len(p[0]))

    def of_path(self, rel):
        """The library that a path under the root belongs to (None outside)."""
        rel = rel.replace("\\", "/")
        d = os.path.dirname(rel)
        for folder, name in self.folders:
            if d == folder:
                return name
        return None

    def allowed(self, user, used):
        if user == used:
            return True
        if user in self.ui or used not in self.ui:
            return self.rank[used] < self.rank[user]
        return False  # a logic library using a window library


def upward_includes(layers, root=ROOT):
    return [i for i in all_includes(layers, root) if not layers.allowed(i[3], i[4])]


def all_includes(layers, root=ROOT):
    found = []
    for d, _, files in os.walk(os.path.join(root, "src")):
        for f in sorted(files):
            if not f.endswith((".cpp", ".h")):
                continue
            full = os.path.join(d, f)
            rel = os.path.relpath(full, root).replace(os.sep, "/")
            user = layers.of_path(rel)
            if user is None:
                continue
            with open(full, encoding="utf-8", errors="replace") as src:
                for n, line in enumerate(src, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    used = layers.of_path("src/" + m.group(1))
                    if used and used != user:
                        found.append((rel, n, m.group(1), user, used))
    return sorted(found)


def declared_uses(root=ROOT):
    """The USES lists of the talvem_library calls in src/CMakeLists.txt."""
    with open(os.path.join(root, "src", "CMakeLists.txt"), encoding="utf-8") as f:
        text = re.sub(r"#[^\n]*", "", f.read())
    declared = {}
    for m in re.finditer(r"talvem_library\(\s*(\w+)([^)]*)\)", text):
        words = m.group(2).split()
        declared[m.group(1)] = set(words[words.index("USES") + 1:]) if "USES" in words else set()
    return declared


def undeclared_includes(layers, root=ROOT):
    """Includes of another library that its CMake declaration does not name."""
    declared = declared_uses(root)
    found = []
    for rel, n, header, user, used in all_includes(layers, root):
        if used != user and user in declared and used not in declared[user]:
            found.append((rel, n, header, user, used))
    return found


def nm_symbols(lib):
    out = subprocess.run(["nm", "-g", "--defined-only", "-P", lib], capture_output=True,
                         text=True, check=True).stdout
    defined = {l.split()[0] for l in out.splitlines() if l.strip() and not l.endswith(":")
               and len(l.split()) > 1 and l.split()[1] not in ("U", "w", "v")}
    out = subprocess.run(["nm", "-g", "--undefined-only", "-P", lib], capture_output=True,
                         text=True, check=True).stdout
    undefined = {l.split()[0] for l in out.splitlines() if l.strip() and not l.endswith(":")}
    return defined, undefined


def built_libraries(build):
    found = {}
    for d, _, files in os.walk(build):
        for f in files:
            if f.startswith("libtalvem_") and f.endswith(".a"):
                found.setdefault(f[len("libtalvem_"):-2], os.path.join(d, f))
    return found


def upward_links(layers, build):
    built = built_libraries(build)
    libs = {}
    for name, _, _ in layers.list:
        if name in built:
            libs[name] = nm_symbols(built[name])
    owner = {}
    for name, (defined, _) in libs.items():
        for s in defined:
            owner.setdefault(s, name)
    edges = collections.defaultdict(set)
    undeclared = collections.defaultdict(set)
    declared = declared_uses()
    for name, (defined, undefined) in libs.items():
        for s in undefined - defined:
            used = owner.get(s)
            if not used or used == name:
                continue
            if not layers.allowed(name, used):
                edges[(name, used)].add(s)
            elif name in declared and used not in declared[name]:
                undeclared[(name, used)].add(s)
    return libs, edges, undeclared


def demangle(symbols):
    out = subprocess.run(["c++filt"], input="\n".join(symbols), capture_output=True, text=True)
    return out.stdout.splitlines() if out.returncode == 0 else list(symbols)


def main(argv):
    layers = Layers()
    counts = "--counts" in argv
    build = argv[argv.index("--link") + 1] if "--link" in argv else None
    failed = False
    includes = upward_includes(layers)
    if counts:
        pairs = collections.Counter((u, v) for _, _, _, u, v in includes)
        print(f"upward includes: {len(includes)} in {len(pairs)} pairs")
        for (u, v), n in sorted(pairs.items()):
            print(f"  {u} -> {v}: {n}")
    else:
        for rel, n, header, user, used in includes:
            print(f"{rel}:{n}: includes {header} of {used}, which is not below {user} "
                  f"(order in cmake/Layers.txt)")
        failed = failed or bool(includes)
        undeclared = undeclared_includes(layers)
        for rel, n, header, user, used in undeclared:
            print(f"{rel}:{n}: includes {header} of {used}, which talvem_{user} does not declare "
                  f"in src/CMakeLists.txt")
        failed = failed or bool(undeclared)
    if build:
        libs, edges, undeclared = upward_links(layers, build)
        if not libs:
            print(f"no libraries found under {build}")
            return 1
        if counts:
            total = sum(len(s) for s in edges.values())
            print(f"upward link edges: {len(edges)} carrying {total} symbols")
        for (u, v), syms in sorted(edges.items()):
            names = sorted(demangle(sorted(syms)))
            print(f"{'  ' if counts else ''}libtalvem_{u} uses {len(syms)} symbol(s) of libtalvem_{v}, "
                  f"which is not below it: " + "; ".join(names[:6]) + (" ..." if len(names) > 6 else ""))
        failed = failed or (bool(edges) and not counts)
        if not counts:
            for (u, v), syms in sorted(undeclared.items()):
                print(f"libtalvem_{u} uses {len(syms)} symbol(s) of libtalvem_{v}, which it does not declare "
                      f"in src/CMakeLists.txt: " + "; ".join(sorted(demangle(sorted(syms)))[:6]))
            failed = failed or bool(undeclared)
    return 1 if failed and not counts else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
