#!/usr/bin/env python3
"""Draws the program's icons, cursors and toolbar strip as XPM files.

The pictures are simple pixel drawings made here; run this script to
regenerate them after changing a drawing. With --icons DIR it writes the
program's icon for the desktop instead: PNGs in the hicolor sizes and an SVG,
laid out as DIR/<N>x<N>/apps/velmora.png and DIR/scalable/apps/velmora.svg
(the build does this; nothing of it is kept in the source tree).
"""
import argparse
import math
import os
import struct
import zlib

PALETTE = {
    ' ': 'None', '.': '#000000', 'w': '#FFFFFF', 'g': '#808080', 'l': '#C0C0C0',
    'b': '#1F5FBF', 'B': '#9CC3F0', 'r': '#C8202A', 'R': '#F2A0A0', 'y': '#F0C020',
    'Y': '#FFF0A0', 'G': '#2E8B3E', 'L': '#A8DCA8', 'o': '#E07020', 'p': '#7040A0',
    'd': '#404040', 'c': '#20A0A0',
}


class Canvas:
    def __init__(self, w, h, bg=' '):
        self.w, self.h = w, h
        self.px = [[bg] * w for _ in range(h)]

    def set(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def rect(self, x0, y0, x1, y1, fill=None, edge='.'):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                on_edge = x in (x0, x1) or y in (y0, y1)
                if on_edge and edge:
                    self.set(x, y, edge)
                elif fill:
                    self.set(x, y, fill)

    def line(self, x0, y0, x1, y1, c='.'):
        n = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(n + 1):
            self.set(round(x0 + (x1 - x0) * i / n), round(y0 + (y1 - y0) * i / n), c)

    def circle(self, cx, cy, r, c='.', fill=None):
        for y in range(int(cy - r - 1), int(cy + r + 2)):
            for x in range(int(cx - r - 1), int(cx + r + 2)):
                d = math.hypot(x - cx, y - cy)
                if fill and d < r - 0.5:
                    self.set(x, y, fill)
                elif abs(d - r) < 0.6:
                    self.set(x, y, c)

    def blit(self, other, ox, oy):
        for y in range(other.h):
            for x in range(other.w):
                if other.px[y][x] != ' ':
                    self.set(ox + x, oy + y, other.px[y][x])

    def write(self, name):
        used = sorted({c for row in self.px for c in row})
        lines = ['/* XPM */', f'static const char *{name.replace(".", "_")}[] = {{',
                 f'"{self.w} {self.h} {len(used)} 1",']
        lines += [f'"{c} c {PALETTE[c]}",' for c in used]
        rows = [''.join(r) for r in self.px]
        lines += [f'"{r}",' for r in rows[:-1]] + [f'"{rows[-1]}"', '};']
        with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), name), 'w') as f:
            f.write('\n'.join(lines) + '\n')


def magnifier(c, s, sign):
    """A magnifying glass in a square of side s, with + or - in its lens."""
    r = s * 0.3
    cx = cy = s * 0.38
    c.circle(cx, cy, r, '.', 'w')
    k = int(r * 0.55)
    c.line(int(cx - k), int(cy), int(cx + k), int(cy), '.')
    if sign == '+':
        c.line(int(cx), int(cy - k), int(cx), int(cy + k), '.')
    for t in range(max(2, s // 10)):
        c.line(int(cx + r * 0.7) + t, int(cy + r * 0.7), s - 2 + t - max(2, s // 10) + 1, s - 2, 'd')


def toolbar():
    strip = Canvas(16 * 9, 15)
    # Open: a folder.
    c = Canvas(16, 15)
    c.rect(1, 4, 14, 13, 'y', '.')
    c.rect(1, 2, 6, 4, 'y', '.')
    c.line(2, 7, 13, 7, 'o')
    strip.blit(c, 0, 0)
    # Zoom in, zoom out.
    for i, sign in enumerate('+-'):
        c = Canvas(16, 15)
        magnifier(c, 15, sign)
        strip.blit(c, 16 * (1 + i), 0)
    # Restore: a frame with arrows into its corners.
    c = Canvas(16, 15)
    c.rect(3, 3, 12, 11, 'B', 'b')
    for (x, y, dx, dy) in ((0, 0, 1, 1), (15, 0, -1, 1), (0, 14, 1, -1), (15, 14, -1, -1)):
        c.line(x, y, x + 3 * dx, y + 3 * dy, '.')
        c.line(x + 3 * dx, y + 3 * dy, x + 3 * dx, y + 1 * dy, '.')
        c.line(x + 3 * dx, y + 3 * dy, x + 1 * dx, y + 3 * dy, '.')
    strip.blit(c, 48, 0)
    # About: a question mark in a round badge.
    c = Canvas(16, 15)
    c.circle(7.5, 7, 6.5, 'b', 'b')
    for (x, y) in ((6, 4), (7, 3), (8, 3), (9, 4), (9, 5), (8, 6), (7, 7), (7, 8), (7, 10)):
        c.set(x, y, 'w')
    strip.blit(c, 64, 0)
    # Open XML, open ARXML: a page with a coloured band and a letter.
    for i, (band, letters) in enumerate((('G', ['X']), ('p', ['A']))):
        c = Canvas(16, 15)
        c.rect(2, 0, 13, 14, 'w', '.')
        c.rect(3, 8, 12, 13, band, None)
        glyphs = {'X': [(5, 9), (6, 10), (7, 11), (8, 12), (8, 9), (7, 10), (6, 11), (5, 12)],
                  'A': [(7, 9), (6, 10), (8, 10), (5, 11), (6, 11), (7, 11), (8, 11), (9, 11), (5, 12), (9, 12)]}
        for (x, y) in glyphs[letters[0]]:
            c.set(x + 1, y, 'w')
        for y in (2, 4, 6):
            c.line(4, y, 11, y, 'g')
        strip.blit(c, 80 + 16 * i, 0)
    # Back, forward: a green arrow pointing left, then right.
    for i, direction in enumerate((-1, 1)):
        c = Canvas(16, 15)
        for x in range(3, 13):
            for y in range(6, 9):
                c.set(x, y, 'G')
        tip = 1 if direction < 0 else 14
        for k in range(6):
            x = tip - direction * k
            for y in range(7 - k, 8 + k):
                c.set(x, y, 'G')
            c.set(x, 7 - k - 1, '.')
            c.set(x, 7 + k + 1, '.')
        strip.blit(c, 112 + 16 * i, 0)
    strip.write('toolbar.xpm')


def bus_icon(size):
    """The program: a bus bar with three nodes hanging from it."""
    c = Canvas(size, size)
    s = size / 32
    c.rect(int(1 * s), int(7 * s), int(30 * s), int(11 * s), 'b', '.')
    for i in range(3):
        x = int((4 + i * 10) * s)
        c.line(x + int(3 * s), int(12 * s), x + int(3 * s), int(19 * s), '.')
        c.rect(x, int(19 * s), x + int(6 * s), int(27 * s), 'L' if i != 1 else 'Y', '.')
    return c


def node_icon():
    c = Canvas(16, 16)
    c.rect(2, 3, 13, 12, 'L', '.')
    c.rect(4, 5, 11, 10, 'G', None)
    for x in (4, 7, 10):
        c.line(x, 0, x, 2, 'd')
        c.line(x + 1, 13, x + 1, 15, 'd')
    return c


def msg_icon():
    c = Canvas(16, 16)
    c.rect(0, 4, 15, 11, 'Y', '.')
    for x in (4, 8, 12):
        c.line(x, 5, x, 10, 'o')
    return c


def sig_icon():
    c = Canvas(16, 16)
    y = 11
    for x in range(0, 16):
        ny = 4 if (x // 4) % 2 == 1 else 11
        if ny != y:
            c.line(x, y, x, ny, 'b')
            y = ny
        c.set(x, y, 'b')
    return c


def tree_bus_icon():
    c = Canvas(16, 16)
    c.rect(0, 6, 15, 9, 'b', '.')
    c.rect(0, 4, 1, 11, 'r', None)
    c.rect(14, 4, 15, 11, 'r', None)
    return c


def vendor_icon():
    c = Canvas(16, 16)
    c.rect(1, 1, 14, 14, 'r', '.')
    c.line(4, 4, 11, 4, 'w')
    c.line(4, 5, 11, 5, 'w')
    c.line(7, 6, 7, 12, 'w')
    c.line(8, 6, 8, 12, 'w')
    return c


def chip_icon():
    c = Canvas(16, 16)
    c.rect(3, 3, 12, 12, 'd', '.')
    for i in (4, 7, 10):
        for (x0, y0, x1, y1) in ((i + 1, 0, i + 1, 2), (i + 1, 13, i + 1, 15), (0, i + 1, 2, i + 1), (13, i + 1, 15, i + 1)):
            c.line(x0, y0, x1, y1, 'l')
    c.circle(5, 5, 0.8, 'w', 'w')
    return c


def doc_icon(size):
    c = Canvas(size, size)
    s = size / 32
    c.rect(int(5 * s), int(2 * s), int(26 * s), int(29 * s), 'w', '.')
    for k in range(4):
        y = int((8 + k * 5) * s)
        c.line(int(8 * s), y, int(23 * s), y, 'b' if k % 2 else 'g')
    return c


def cursor(sign):
    c = Canvas(32, 32)
    magnifier(c, 24, sign)
    return c


def picture():
    """The picture beside the detail tabs: a small bus with its nodes."""
    c = Canvas(48, 56)
    c.blit(bus_icon(32), 8, 2)
    for i, col in enumerate('rbG'):
        c.rect(6 + i * 13, 40, 15 + i * 13, 49, col, '.')
    c.line(4, 37, 44, 37, 'd')
    return c


# The program's icon for the desktop: the bus of bus_icon as rectangles on a
# 32-unit square, (x0, y0, x1, y1, colour), painted in order. Edges are whole
# units, so the small sizes stay sharp; larger sizes are drawn smoothly.
def desktop_icon_shapes():
    shapes = [(1, 7, 31, 12, '.'), (2, 8, 30, 11, 'b')]
    for i in range(3):
        x = 4 + i * 10
        shapes += [(x + 3, 12, x + 4, 19, '.'), (x, 19, x + 7, 28, '.'),
                   (x + 1, 20, x + 6, 27, 'L' if i != 1 else 'Y')]
    return shapes


def render_rgba(shapes, size):
    """Rows of RGBA bytes: each pixel takes each shape by the part of it covered."""
    k = size / 32
    rows = []
    for py in range(size):
        row = bytearray()
        for px in range(size):
            r = g = b = a = 0.0
            for (x0, y0, x1, y1, col) in shapes:
                cx = min(px + 1, x1 * k) - max(px, x0 * k)
                cy = min(py + 1, y1 * k) - max(py, y0 * k)
                if cx <= 0 or cy <= 0:
                    continue
                cov = min(cx, 1) * min(cy, 1)
                c = PALETTE[col]
                cr, cg, cb = (int(c[i:i + 2], 16) / 255 for i in (1, 3, 5))
                r, g, b = r * (1 - cov) + cr * cov, g * (1 - cov) + cg * cov, b * (1 - cov) + cb * cov
                a = a * (1 - cov) + cov
            # Colours were mixed as if over black; undo that for the alpha.
            if a > 0:
                r, g, b = r / a, g / a, b / a
            row += bytes(round(v * 255) for v in (r, g, b, a))
        rows.append(bytes(row))
    return rows


def write_png(path, rows, size):
    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))
    raw = b''.join(b'\0' + row for row in rows)
    png = (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', size, size, 8, 6, 0, 0, 0)) +
           chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))
    with open(path, 'wb') as f:
        f.write(png)


def write_svg(path, shapes):
    rects = ''.join(f'  <rect x="{x0}" y="{y0}" width="{x1 - x0}" height="{y1 - y0}" fill="{PALETTE[c]}"/>\n'
                    for (x0, y0, x1, y1, c) in shapes)
    with open(path, 'w') as f:
        f.write('<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32">\n'
                + rects + '</svg>\n')


ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)


def desktop_icons(out):
    shapes = desktop_icon_shapes()
    for size in ICON_SIZES:
        folder = os.path.join(out, f'{size}x{size}', 'apps')
        os.makedirs(folder, exist_ok=True)
        write_png(os.path.join(folder, 'velmora.png'), render_rgba(shapes, size), size)
    folder = os.path.join(out, 'scalable', 'apps')
    os.makedirs(folder, exist_ok=True)
    write_svg(os.path.join(folder, 'velmora.svg'), shapes)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('--icons', metavar='DIR', help='write the desktop icons into DIR instead of the XPMs')
    args = parser.parse_args()
    if args.icons:
        desktop_icons(args.icons)
        return
    toolbar()
    big = bus_icon(32)
    big.write('icon128.xpm')
    doc_icon(32).write('icon129.xpm')
    tree_bus_icon().write('icon132.xpm')
    msg_icon().write('icon133.xpm')
    sig_icon().write('icon134.xpm')
    vendor_icon().write('icon135.xpm')
    node_icon().write('icon136.xpm')
    chip_icon().write('icon146.xpm')
    cursor('+').write('cursor130.xpm')
    cursor('-').write('cursor131.xpm')
    picture().write('bitmap141.xpm')


if __name__ == '__main__':
    main()
