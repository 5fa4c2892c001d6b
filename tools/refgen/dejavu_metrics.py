#!/usr/bin/env python3
"""Prints the font-file metrics that the math layout tests derive their expected sizes from.

For each DejaVu face: the hhea ascent and descent (font units) and the advance width of each
character asked for. A font baked at P pixels scales every unit by P / (ascent - descent), so a
run of text at size s is s * (sum of advances) / (ascent - descent) wide, and its first glyph's
baseline sits floor(ascent * P / (ascent - descent) + 1) * s / P below the run's top.

Usage: dejavu_metrics.py [characters]   (standard library only)
"""
import struct
import sys

FONT_DIR = "/usr/share/fonts/truetype/dejavu/"
FACES = ["DejaVuSerif.ttf", "DejaVuSerif-Italic.ttf", "DejaVuSerif-Bold.ttf", "DejaVuSans.ttf"]


def tables(data):
    count = struct.unpack(">H", data[4:6])[0]
    out = {}
    for i in range(count):
        tag, _, offset, length = struct.unpack(">4sIII", data[12 + 16 * i: 28 + 16 * i])
        out[tag.decode()] = (offset, length)
    return out


def cmap_lookup(data, cmap_off, code):
    n = struct.unpack(">H", data[cmap_off + 2: cmap_off + 4])[0]
    for i in range(n):
        pid, eid, off = struct.unpack(">HHI", data[cmap_off + 4 + 8 * i: cmap_off + 12 + 8 * i])
        sub = cmap_off + off
        fmt = struct.unpack(">H", data[sub: sub + 2])[0]
        if pid == 3 and eid == 1 and fmt == 4:
            segx2 = struct.unpack(">H", data[sub + 6: sub + 8])[0]
            ends = sub + 14
            starts = ends + segx2 + 2
            deltas = starts + segx2
            ranges = deltas + segx2
            for s in range(segx2 // 2):
                end = struct.unpack(">H", data[ends + 2 * s: ends + 2 * s + 2])[0]
                start = struct.unpack(">H", data[starts + 2 * s: starts + 2 * s + 2])[0]
                if start <= code <= end:
                    delta = struct.unpack(">h", data[deltas + 2 * s: deltas + 2 * s + 2])[0]
                    roff = struct.unpack(">H", data[ranges + 2 * s: ranges + 2 * s + 2])[0]
                    if roff == 0:
                        return (code + delta) & 0xFFFF
                    at = ranges + 2 * s + roff + 2 * (code - start)
                    g = struct.unpack(">H", data[at: at + 2])[0]
                    return (g + delta) & 0xFFFF if g else 0
            return 0
    return 0


def main():
    chars = sys.argv[1] if len(sys.argv) > 1 else "x2yRsdΩα+=()∑∫′"
    for face in FACES:
        data = open(FONT_DIR + face, "rb").read()
        t = tables(data)
        hhea = t["hhea"][0]
        ascent, descent = struct.unpack(">hh", data[hhea + 4: hhea + 8])
        n_metrics = struct.unpack(">H", data[hhea + 34: hhea + 36])[0]
        upem = struct.unpack(">H", data[t["head"][0] + 18: t["head"][0] + 20])[0]
        print(f"{face}: unitsPerEm {upem} ascent {ascent} descent {descent}")
        for ch in chars:
            g = cmap_lookup(data, t["cmap"][0], ord(ch))
            if g == 0:
                print(f"  U+{ord(ch):04X} {ch}: missing")
                continue
            i = min(g, n_metrics - 1)
            adv = struct.unpack(">H", data[t["hmtx"][0] + 4 * i: t["hmtx"][0] + 4 * i + 2])[0]
            print(f"  U+{ord(ch):04X} {ch}: advance {adv}")


if __name__ == "__main__":
    main()
