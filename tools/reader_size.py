#!/usr/bin/env python3
"""Prints the question reader's size: the lines of zu-engine/src/ask (every file), its function
count and its longest functions, and exits 1 when a function is over 80 lines or the folder is over
the line bound given as the first argument.

A function is counted from the line where its definition starts (at the left margin) to its
closing brace at the left margin, as the sources are formatted.
Usage: tools/reader_size.py [MAX_LINES]
"""
import os
import re
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "zu-engine", "src", "ask")
LIMIT = 80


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
    if over or (bound is not None and total > bound):
        if bound is not None and total > bound:
            print(f"over the bound of {bound} lines by {total - bound}")
        sys.exit(1)


if __name__ == "__main__":
    main()
