#!/usr/bin/env python3
"""Lists the includes of an area's libraries that climb its topic layers.

    python3 scripts/upward_includes.py gameplay            # allow lines, grouped
    python3 scripts/upward_includes.py gameplay --matrix   # includes folder to folder
    python3 scripts/upward_includes.py gameplay --types    # climbs only for a type or constant

Reads <area>/layers.txt as cmake/KzIncludeCheck.cmake does (topics bottom to
top, peers on one line, "allow" lines) and prints every include of a later
topic as an allow line, grouped by the two topics, each with the names the
including folder takes from the header. A name is a function (Module_Verb or
a call of it), a data row (extern), a type, a constant or an enum; an include
whose names are all types and constants ("types") marks a declaration that
could move down, one whose names were not found is marked "unused?". The
names are found by their spelling, so the list is a guide: read the header
before moving anything.
"""
import collections
import os
import re
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
SOURCES = (".h", ".hpp", ".inl", ".cpp", ".c")
INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*"([^"]+)"')
IDENT = re.compile(r"\b[A-Za-z_][A-Za-z0-9_]*\b")
TYPE_DECL = re.compile(r"^\s*(?:struct|class|union|enum(?:\s+class)?)\s+([A-Za-z_]\w*)\s*(?::[^;{]*)?\{", re.M)
ALIAS_DECL = re.compile(r"^\s*using\s+([A-Za-z_]\w*)\s*=", re.M)
TYPEDEF_DECL = re.compile(r"^\s*typedef\b[^;]*?\b([A-Za-z_]\w*)\s*(?:\[[^\]]*\])?\s*;", re.M)
CONST_DECL = re.compile(r"^\s*(?:inline\s+)?(?:static\s+)?constexpr\s+[\w:<>, ]+?\b([A-Za-z_]\w*)\s*(?:\[[^\]]*\])?\s*[={]", re.M)
DEFINE_DECL = re.compile(r"^\s*#\s*define\s+([A-Za-z_]\w*)", re.M)
ENUM_BODY = re.compile(r"\benum(?:\s+class)?\s+\w*\s*(?::\s*\w+\s*)?\{([^}]*)\}", re.S)
EXTERN_DECL = re.compile(r"^\s*extern\s+[^;(]*?\b([A-Za-z_]\w*)\s*(?:\[[^\]]*\])?\s*;", re.M)
FUNC_DECL = re.compile(r"^[A-Za-z_][\w:<>,\*& ]*?[\s\*&]([A-Za-z_]\w*)\s*\(", re.M)
KEYWORDS = {"if", "for", "while", "switch", "return", "sizeof", "static_assert", "operator", "void", "int", "float",
            "bool", "char", "double", "size_t", "int8_t", "uint8_t", "int16_t", "uint16_t", "int32_t", "uint32_t",
            "int64_t", "uint64_t"}


def strip_comments(text):
    text = re.sub(r"/\*.*?\*/", " ", text, flags=re.S)
    return re.sub(r"//[^\n]*", " ", text)


def own_names(path):
    """The names a header declares at file level: {name: 'type'|'constant'|'data'|'function'},
    and the headers it includes."""
    names = {}
    try:
        raw = open(os.path.join(ROOT, path), errors="replace").read()
    except OSError:
        return names, []
    text = strip_comments(raw)
    for match in FUNC_DECL.finditer(text):
        if match.group(1) not in KEYWORDS:
            names[match.group(1)] = "function"
    for regex in (TYPE_DECL, ALIAS_DECL, TYPEDEF_DECL):
        for match in regex.finditer(text):
            names[match.group(1)] = "type"
    for match in EXTERN_DECL.finditer(text):
        names[match.group(1)] = "data"
    for regex in (CONST_DECL, DEFINE_DECL):
        for match in regex.finditer(text):
            names.setdefault(match.group(1), "constant")
    for keyword in KEYWORDS:
        names.pop(keyword, None)
    for body in ENUM_BODY.finditer(text):
        for entry in body.group(1).split(","):
            entry = entry.split("=")[0].strip()
            if re.fullmatch(r"[A-Za-z_]\w*", entry):
                names[entry] = "constant"
    return names, [m.group(1) for m in map(INCLUDE.match, raw.splitlines()) if m]


def declared_names(path, cache={}):
    """The header's names and those of the headers it includes directly: a
    header split into a record header and its operations passes the
    records on."""
    if path not in cache:
        names, included = own_names(path)
        for other in included:
            for name, kind in own_names(other)[0].items():
                names.setdefault(name, kind)
        cache[path] = names
    return cache[path]


def read_layers(area):
    levels, allows = {}, set()
    level = 0
    for line in open(os.path.join(ROOT, area, "layers.txt")):
        line = line.split("#")[0].strip()
        if not line:
            continue
        words = line.split()
        if words[0] == "allow":
            allows.add((words[1], words[3]))
            continue
        for topic in words:
            levels[topic] = level
        level += 1
    return levels, allows


def topic_of(area, path):
    match = re.match(re.escape(area) + r"/([^/]+)/", path)
    return match.group(1) if match else ""


def main():
    area = sys.argv[1].rstrip("/")
    mode = sys.argv[2] if len(sys.argv) > 2 else ""
    levels, _ = read_layers(area)
    order = sorted(levels, key=lambda t: levels[t])
    matrix = collections.Counter()
    climbs = collections.defaultdict(lambda: collections.defaultdict(set))  # (from, header) -> file -> names
    for folder, _, files in os.walk(os.path.join(ROOT, area)):
        for name in sorted(files):
            if not name.endswith(SOURCES):
                continue
            rel = os.path.relpath(os.path.join(folder, name), ROOT)
            topic = topic_of(area, rel)
            if topic not in levels:
                continue
            text = open(os.path.join(ROOT, rel), errors="replace").read()
            used = None
            for line in text.splitlines():
                match = INCLUDE.match(line)
                if not match:
                    continue
                header = match.group(1)
                target = topic_of(area, header)
                if target not in levels or target == topic:
                    continue
                matrix[(topic, target)] += 1
                if levels[target] <= levels[topic]:
                    continue
                if used is None:
                    used = set(IDENT.findall(strip_comments(text)))
                declared = declared_names(header)
                climbs[(topic, header)][rel] = {n for n in used if n in declared}
    if mode == "--matrix":
        print("from\\to    " + " ".join(t[:5].rjust(5) for t in order))
        for a in order:
            print(a[:10].ljust(10) + " " + " ".join(str(matrix[(a, b)]).rjust(5) for b in order))
        return
    groups = collections.defaultdict(list)
    for (topic, header), files in climbs.items():
        names = set().union(*files.values())
        kinds = {declared_names(header)[n] for n in names}
        groups[(topic, topic_of(area, header))].append((header, names, kinds, len(files)))
    lines = sum(n for entries in groups.values() for *_, n in entries)
    print(f"# {lines} upward include lines, {sum(len(e) for e in groups.values())} allow lines")
    for (topic, target) in sorted(groups, key=lambda g: (levels[g[0]], levels[g[1]])):
        entries = sorted(groups[(topic, target)])
        if mode == "--types":
            entries = [e for e in entries if e[2] and e[2] <= {"type", "constant"}]
            if not entries:
                continue
        print(f"\n# {topic} -> {target}")
        for header, names, kinds, count in entries:
            shown = sorted(names, key=lambda n: (declared_names(header)[n] != "function", n))
            tail = ", ".join(shown[:4]) + (", ..." if len(shown) > 4 else "") if shown else "no name of it"
            tag = "calls" if "function" in kinds else "data" if "data" in kinds else "types" if kinds else "unused?"
            print(f"allow {area}/{topic} -> {header}  # {tag} ({count}): {tail}")


if __name__ == "__main__":
    main()
