#!/usr/bin/env python3
"""Derive the editor's 12 x 16 Thai glyphs from GNU Unifont's 8 x 16 ones.

Writes resources/atlas.txt's format to stdout. That file was made with this tool and then redrawn
by hand (resources/ATLAS-SOURCE.md says which glyphs and why), so run this only to start over or
to compare: `diff <(tools/atlas_from_unifont.py) resources/atlas.txt`. Needs the Debian package
unifont; the program itself never reads the font.

Unifont draws Thai bodies in rows 6..13, ascenders in row 5, tails in 14..15, upper vowels in 3..4
and tones in 0..2, six pixels wide. This editor stacks marks in fixed strips (only rows 0..4 of an
upper mark and rows 10..15 of a lower vowel are drawn), so the glyphs are re-laid: bodies stretched
to rows 2..11 and eight pixels wide, ascenders to rows 0..1, tails to 12..15, upper marks ending in
row 3 (row 4 stays clear of ascenders), lower vowels in rows 10..13.
"""
import argparse
import unicodedata

WIDTH, HEIGHT = 12, 16
BLANK = {0xA0, 0xDB, 0xDC, 0xDD, 0xDE, 0xED, 0xEE, 0xFA, 0xFD, 0xFE, 0xFF}
UPPER = {0xD1, 0xD4, 0xD5, 0xD6, 0xD7} | set(range(0xE7, 0xED))
LOWER = {0xD8, 0xD9}
STAR = [
    "............",
    "............",
    "............",
    "............",
    ".....##.....",
    ".#...##...#.",
    "..##.##.##..",
    "....####....",
    "....####....",
    "..##.##.##..",
    ".#...##...#.",
    ".....##.....",
    "............",
    "............",
    "............",
    "............",
]


def read_unifont(path):
    glyphs = {}
    with open(path) as f:
        for line in f:
            code, bits = line.strip().split(":")
            cp = int(code, 16)
            if 0x0E01 <= cp <= 0x0E5B:
                per_row = len(bits) // 16
                glyphs[cp] = [
                    [int(bits[y * per_row:(y + 1) * per_row], 16) >> (per_row * 4 - 1 - x) & 1
                     for x in range(per_row * 4)]
                    for y in range(16)
                ]
    return glyphs


def columns_used(rows):
    xs = [x for row in rows for x, v in enumerate(row) if v]
    return (min(xs), max(xs)) if xs else None


def doubling_cost(rows, x):
    """What doubling column x spoils: a one-pixel vertical stroke there becomes two thick (worst);
    any other ink there (a head, a bar) grows; an empty column only widens a counter."""
    cost = 0
    for row in rows:
        if row[x]:
            thin = not (x > 0 and row[x - 1]) and not (x + 1 < len(row) and row[x + 1])
            cost += 10 if thin else 1
    return cost


def widen(rows, extra, first, last):
    """Insert `extra` copies of the columns in first..last whose doubling changes the least."""
    rows = [list(r) for r in rows]
    for _ in range(extra):
        mid = (first + last) / 2
        best = min(range(first, last + 1), key=lambda x: (doubling_cost(rows, x), abs(x - mid)))
        for r in rows:
            r.insert(best, r[best])
        last += 1
    return rows


def transpose(rows):
    return [list(col) for col in zip(*rows)]


def stretch_rows(rows, extra, first, last):
    """Insert `extra` copies of rows in first..last whose doubling thickens the fewest horizontal strokes."""
    return transpose(widen(transpose(rows), extra, first, last))


def target_width(w):
    return w + (w + 1) // 3


def place(rows, top, bottom, out):
    """Copy rows (any width), centred horizontally, into out[top..bottom]."""
    used = columns_used(rows)
    if not used:
        return
    first, last = used
    w = last - first + 1
    left = (WIDTH - w + 1) // 2
    for i, y in enumerate(range(top, bottom + 1)):
        for x in range(w):
            if rows[i][first + x]:
                out[y][left + x] = 1


def relay_base(src):
    """A base glyph: ascender rows (3..5) to 0..1, body 6..13 to 2..11, tails 14..15 to 12..15."""
    used = columns_used(src)
    first, last = used
    w = last - first + 1
    rows = widen(src, target_width(w) - w, first, last)
    out = [[0] * WIDTH for _ in range(HEIGHT)]
    body = stretch_rows(rows[6:14], 2, 0, 7)
    above = [rows[4][x] | rows[5][x] for x in range(len(rows[0]))]
    top3 = rows[3]
    tails = [rows[14], rows[14], rows[15], rows[15]]
    laid = [top3, above] + body + tails
    place(laid, 0, 15, out)
    return out


def relay_mark(src, top_src, bottom_src, top, bottom):
    rows = src[top_src:bottom_src + 1]
    used = columns_used(rows)
    first, last = used
    w = last - first + 1
    rows = widen(rows, target_width(w) - w, first, last)
    out = [[0] * WIDTH for _ in range(HEIGHT)]
    n = bottom - top + 1
    while len(rows) < n:
        rows = stretch_rows(rows, 1, 0, len(rows) - 1)
    place(rows[:n], top, bottom, out)
    return out


def glyph(code, unifont):
    if code in BLANK:
        return [[0] * WIDTH for _ in range(HEIGHT)]
    if code == 0xFC:
        return [[int(c == "#") for c in row] for row in STAR]
    src = unifont[code + 0x0D60]
    if len(src[0]) > 8:  # khomut is 16 wide in Unifont: halve it, each column the OR of a pair
        src = [[row[x] | row[x + 1] if x + 1 < len(row) else row[x] for x in range(0, len(row), 2)] for row in src]
    if code in UPPER:
        lowest = max(y for y in range(5) if any(src[y]))
        highest = min(y for y in range(5) if any(src[y]))
        return relay_mark(src, highest, lowest, max(0, 3 - (lowest - highest) - 1), 3)
    if code in LOWER:
        return relay_mark(src, 14, 15, 10, 13)
    return relay_base(src)


def name(code):
    if code in (0xA0, 0xDB, 0xDC, 0xDD, 0xDE, 0xFD, 0xFE, 0xFF):
        return "(no character)"
    if code == 0xFC:
        return "* star"
    ch = chr(code + 0x0D60)
    shown = "\u25cc" + ch if unicodedata.combining(ch) or code in UPPER | LOWER else ch
    return shown + " " + unicodedata.name(ch).removeprefix("THAI CHARACTER ").lower()


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--unifont", default="/usr/share/unifont/unifont.hex")
    args = ap.parse_args()
    unifont = read_unifont(args.unifont)
    print("# The glyph atlas: 96 images of 12 x 16, image i for TIS-620 code 0xA0 + i.")
    print("# Each block: the code in hex and the character's name, then 16 rows of 12 ('#' ink, '.' paper).")
    print("# Derived from GNU Unifont (see ATLAS-SOURCE.md) and redrawn by hand.")
    print("# Layout: letter bodies in rows 2..11, ascenders up to row 0, tails down to 14 (15 where no lower")
    print("# vowel can follow). Upper marks in rows 0..3: only rows 0..4 are drawn, and row 4 stays clear of")
    print("# the ascenders below. Lower vowels in rows 10..13: rows 10..15 are drawn, squeezed into 5.")
    print("# Columns 0 and 11 stay blank so that neighbouring cells never touch.")
    for code in range(0xA0, 0x100):
        print()
        print(f"{code:02X} {name(code)}")
        for row in glyph(code, unifont):
            print("".join("#" if v else "." for v in row))


if __name__ == "__main__":
    main()
