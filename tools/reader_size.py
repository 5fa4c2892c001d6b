#!/usr/bin/env python3
"""Prints the question reader's size: the lines of zu-engine/src/ask (every file), its function
count and its longest functions, and exits 1 when a function is over 80 lines or the folder is over
the line bound given as the first argument.  It also checks every source file of the repository
(git ls-files: .cpp, .h, .hpp, .c, .py, .sh): each one over 1,500 lines is printed, and makes it
exit 1.  The folder's size is measured, not capped, unless a bound is given.  A constant named at
namespace level in two files of one library (zu-engine/src, astronomy/src) is printed and makes it
exit 1 too: the unity build joins files into one unit, where one file's constant in an anonymous
namespace of another namespace hides the other's without a word from the compiler.

A function is counted from the line where its definition starts (at the left margin) to its
closing brace at the left margin, as the sources are formatted.
Usage: tools/reader_size.py [MAX_LINES]
"""
import os
import re
import subprocess
import sys

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ROOT = os.path.join(REPO, "zu-engine", "src", "ask")
LIMIT = 80
FILE_LIMIT = 1500
SOURCE_ENDINGS = (".cpp", ".h", ".hpp", ".c", ".py", ".sh")


def blank(m):
    t = m.group(0)
    return "\n" * t.count("\n") if t.startswith("/") else '""'


def functions(path):
    """(name, lines) of every function body at namespace level, lambdas and local classes inside it
    counted with it."""
    text = open(path, encoding="utf-8").read()
    # Comments, strings and characters out, line breaks kept.
    text = re.sub(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'',
                  blank, text, flags=re.S)
    stack = []          # per open brace: "ns", "fn" or "in"
    header_start = 0    # where the text before the next brace begins
    line = 1
    fn_start = fn_name = None
    for i, c in enumerate(text):
        if c == "\n":
            line += 1
        elif c in ";":
            if "fn" not in stack:
                header_start = i + 1
        elif c == "{":
            header = text[header_start:i]
            if "fn" in stack:
                stack.append("in")
            elif re.match(r"\s*(inline\s+)?namespace\b", header) or re.search(r"\b(struct|class|enum|union)\b[^(]*$", header):
                stack.append("ns")
            elif "(" in header:
                stack.append("fn")
                # the definition starts at the header's first line that is not blank
                tail = re.split(r"\n\s*\n", header.rstrip())[-1]
                fn_start = line - tail.lstrip().count("\n")
                name = re.findall(r"([\w:~]+)\s*\(", header)
                fn_name = name[0] if name else "?"
            else:
                stack.append("in")
            header_start = i + 1
        elif c == "}":
            kind = stack.pop() if stack else "ns"
            if kind == "fn":
                yield fn_name, line - fn_start + 1
            if "fn" not in stack:
                header_start = i + 1


def long_files():
    """(path, lines) of every source file git tracks that is over FILE_LIMIT lines, or None when git
    cannot list the files."""
    try:
        listed = subprocess.run(["git", "ls-files", "-z"], cwd=REPO, capture_output=True, check=True).stdout
    except (OSError, subprocess.CalledProcessError):
        return None
    found = []
    for name in sorted(os.fsdecode(n) for n in listed.split(b"\0") if n):
        path = os.path.join(REPO, name)
        # A file deleted but not yet staged is still listed.
        if name.endswith(SOURCE_ENDINGS) and os.path.isfile(path):
            with open(path, "rb") as f:
                n = sum(1 for _ in f)
            if n > FILE_LIMIT:
                found.append((name, n))
    return found


LIBRARIES = ("zu-engine/src", "astronomy/src")
CONSTANT = re.compile(r"^(?:static\s+)?(?:constinit\s+)?(?:constexpr|const)\b[^=;(]*?\b(k[A-Z]\w*)\s*(?:=|\{)",
                      re.M)


def constants_named_twice():
    """(library, name, files) of every namespace-level constant kName defined in two files of one library."""
    found = []
    for library in LIBRARIES:
        where = {}
        for folder, _, names in os.walk(os.path.join(REPO, library)):
            for name in sorted(names):
                if name.endswith(".cpp"):
                    path = os.path.join(folder, name)
                    for constant in set(CONSTANT.findall(open(path, encoding="utf-8").read())):
                        where.setdefault(constant, []).append(os.path.relpath(path, REPO))
        found += [(library, c, sorted(f)) for c, f in sorted(where.items()) if len(f) > 1]
    return found


def main():
    bound = int(sys.argv[1]) if len(sys.argv) > 1 else None
    total = 0
    found = []
    for name in sorted(os.listdir(ROOT)):
        path = os.path.join(ROOT, name)
        total += sum(1 for _ in open(path, encoding="utf-8"))
        if name.endswith((".cpp", ".h")):
            found += [(n, fn, name) for fn, n in functions(path)]
    found.sort(reverse=True)
    over = [f for f in found if f[0] > LIMIT]
    print(f"zu-engine/src/ask: {total} lines, {len(found)} functions")
    for n, fn, name in found[:5]:
        print(f"  {n:4d} {fn} ({name})")
    for n, fn, name in over:
        print(f"over {LIMIT} lines: {fn} ({name}), {n}")
    files = long_files()
    if files is None:
        print("git cannot list the repository's files")
    for name, n in files or []:
        print(f"file over {FILE_LIMIT} lines: {name}, {n}")
    twice = constants_named_twice()
    for library, constant, paths in twice:
        print(f"constant named in two files of {library}: {constant} ({', '.join(paths)})")
    if over or (bound is not None and total > bound) or files != [] or twice:
        if bound is not None and total > bound:
            print(f"over the bound of {bound} lines by {total - bound}")
        sys.exit(1)


if __name__ == "__main__":
    main()
