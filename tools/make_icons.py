#!/usr/bin/env python3
"""Draws the program's icon sprite sheets and writes them as PNG files.

Usage: make_icons.py OUTPUT_DIR [--contact-sheet FILE]

Every icon is drawn with a few anti-aliased shapes (8 x 8 samples per
pixel) in its own cell and the cells are put together into the sheets the
art provider cuts them from. Only the standard library is used.
"""
import math
import struct
import sys
import zlib
from pathlib import Path

SS = 8  # samples per pixel along each axis


# ----------------------------------------------------------------- canvas

class Canvas:
    """Premultiplied RGBA samples, SS x SS per pixel."""

    def __init__(self, width, height):
        self.w, self.h = width, height
        self.sw, self.sh = width * SS, height * SS
        self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(self.sw * self.sh)]

    def _paint(self, bbox, inside, color):
        x0, y0, x1, y1 = bbox
        sx0 = max(0, int(math.floor(x0 * SS)))
        sy0 = max(0, int(math.floor(y0 * SS)))
        sx1 = min(self.sw, int(math.ceil(x1 * SS)) + 1)
        sy1 = min(self.sh, int(math.ceil(y1 * SS)) + 1)
        for sy in range(sy0, sy1):
            y = (sy + 0.5) / SS
            row = sy * self.sw
            for sx in range(sx0, sx1):
                x = (sx + 0.5) / SS
                if not inside(x, y):
                    continue
                c = color(x, y) if callable(color) else color
                p = self.px[row + sx]
                if c is None:  # erase
                    p[0] = p[1] = p[2] = p[3] = 0.0
                    continue
                r, g, b = c[0] / 255.0, c[1] / 255.0, c[2] / 255.0
                a = (c[3] / 255.0) if len(c) > 3 else 1.0
                k = 1.0 - a
                p[0] = r * a + p[0] * k
                p[1] = g * a + p[1] * k
                p[2] = b * a + p[2] * k
                p[3] = a + p[3] * k

    # shapes ------------------------------------------------------------
    def poly(self, pts, color):
        xs = [p[0] for p in pts]
        ys = [p[1] for p in pts]
        n = len(pts)

        def inside(x, y):
            c = False
            j = n - 1
            for i in range(n):
                xi, yi = pts[i]
                xj, yj = pts[j]
                if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                    c = not c
                j = i
            return c
        self._paint((min(xs), min(ys), max(xs), max(ys)), inside, color)

    def rect(self, x0, y0, x1, y1, color):
        self._paint((x0, y0, x1, y1), lambda x, y: x0 <= x < x1 and y0 <= y < y1, color)

    def rrect(self, x0, y0, x1, y1, r, color):
        def inside(x, y):
            if not (x0 <= x < x1 and y0 <= y < y1):
                return False
            cx = min(max(x, x0 + r), x1 - r)
            cy = min(max(y, y0 + r), y1 - r)
            return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
        self._paint((x0, y0, x1, y1), inside, color)

    def circle(self, cx, cy, r, color):
        self._paint((cx - r, cy - r, cx + r, cy + r),
                    lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r, color)

    def ellipse(self, cx, cy, rx, ry, color):
        self._paint((cx - rx, cy - ry, cx + rx, cy + ry),
                    lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0, color)

    def ring(self, cx, cy, r, width, color):
        ri, ro = r - width / 2.0, r + width / 2.0

        def inside(x, y):
            d = (x - cx) ** 2 + (y - cy) ** 2
            return ri * ri <= d <= ro * ro
        self._paint((cx - ro, cy - ro, cx + ro, cy + ro), inside, color)

    def polyline(self, pts, width, color, closed=False, cap=True):
        segs = list(zip(pts, pts[1:]))
        if closed:
            segs.append((pts[-1], pts[0]))
        hw = width / 2.0
        xs = [p[0] for p in pts]
        ys = [p[1] for p in pts]

        def inside(x, y):
            for (ax, ay), (bx, by) in segs:
                dx, dy = bx - ax, by - ay
                ll = dx * dx + dy * dy
                t = 0.0 if ll == 0 else ((x - ax) * dx + (y - ay) * dy) / ll
                if not cap and (t < 0.0 or t > 1.0):
                    continue
                t = min(1.0, max(0.0, t))
                px, py = ax + t * dx - x, ay + t * dy - y
                if px * px + py * py <= hw * hw:
                    return True
            return False
        self._paint((min(xs) - hw, min(ys) - hw, max(xs) + hw, max(ys) + hw), inside, color)

    def line(self, x0, y0, x1, y1, width, color, cap=True):
        self.polyline([(x0, y0), (x1, y1)], width, color, cap=cap)

    # output ------------------------------------------------------------
    def pixels(self):
        """Straight RGBA bytes per pixel, rows top to bottom."""
        out = []
        n = SS * SS
        for y in range(self.h):
            row = []
            for x in range(self.w):
                r = g = b = a = 0.0
                for sy in range(y * SS, (y + 1) * SS):
                    base = sy * self.sw
                    for sx in range(x * SS, (x + 1) * SS):
                        p = self.px[base + sx]
                        r += p[0]
                        g += p[1]
                        b += p[2]
                        a += p[3]
                if a <= 0.0:
                    row.append([0, 0, 0, 0])
                else:
                    row.append([round(255 * r / a), round(255 * g / a), round(255 * b / a),
                                round(255 * a / n)])
            out.append(row)
        bleed(out)
        return out


def bleed(img, passes=3):
    """Gives fully transparent pixels the colour of their visible
    neighbours, so that scaling does not pull dark fringes into edges."""
    h, w = len(img), len(img[0])
    known = [[img[y][x][3] > 0 for x in range(w)] for y in range(h)]
    for _ in range(passes):
        fresh = []
        for y in range(h):
            for x in range(w):
                if known[y][x]:
                    continue
                acc = [0, 0, 0]
                cnt = 0
                for dy in (-1, 0, 1):
                    for dx in (-1, 0, 1):
                        yy, xx = y + dy, x + dx
                        if 0 <= yy < h and 0 <= xx < w and known[yy][xx]:
                            for k in range(3):
                                acc[k] += img[yy][xx][k]
                            cnt += 1
                if cnt:
                    fresh.append((y, x, [acc[k] // cnt for k in range(3)]))
        for y, x, c in fresh:
            img[y][x][0:3] = c
            known[y][x] = True
    for y in range(h):
        for x in range(w):
            if not known[y][x]:
                img[y][x][0:3] = [128, 128, 128]


def write_png(path, img):
    h, w = len(img), len(img[0])
    raw = bytearray()
    for row in img:
        raw.append(0)
        for p in row:
            raw.extend(bytes(p))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    Path(path).write_bytes(png)


# ----------------------------------------------------------------- colours

def darker(c, f=0.55):
    return tuple(int(v * f) for v in c[:3]) + tuple(c[3:])


OUTLINE = (40, 44, 52)
MEDIA = (52, 88, 150)
PLAY = (40, 150, 60)
BLUE = (40, 110, 200)
PAPER = (252, 252, 252)
GREY = (120, 124, 130)


def filled(c, pts, color, outline=None, width=1.0):
    c.poly(pts, color)
    c.polyline(pts, width, outline or darker(color), closed=True)


# ----------------------------------------------------------------- icons

def tri_left(c, x_tip, x_base, y_mid, half, color):
    filled(c, [(x_base, y_mid - half), (x_tip, y_mid), (x_base, y_mid + half)], color)


def tri_right(c, x_base, x_tip, y_mid, half, color):
    filled(c, [(x_base, y_mid - half), (x_tip, y_mid), (x_base, y_mid + half)], color)


def bar(c, x0, x1, y0, y1, color):
    c.rect(x0, y0, x1, y1, darker(color))
    c.rect(x0 + 0.6, y0 + 0.6, x1 - 0.6, y1 - 0.6, color)


def icon_start(c):          # |<<
    bar(c, 1.5, 4.0, 3.5, 12.5, MEDIA)
    tri_left(c, 4.5, 9.5, 8, 4.5, MEDIA)
    tri_left(c, 9.5, 14.5, 8, 4.5, MEDIA)


def icon_play_back(c):      # <
    tri_left(c, 2.5, 13.0, 8, 6.0, PLAY)


def icon_step_back(c):      # |<
    bar(c, 2.5, 5.0, 3.0, 13.0, MEDIA)
    tri_left(c, 5.5, 13.5, 8, 5.0, MEDIA)


def icon_step_fwd(c):       # >|
    tri_right(c, 2.5, 10.5, 8, 5.0, MEDIA)
    bar(c, 11.0, 13.5, 3.0, 13.0, MEDIA)


def icon_play(c):           # >
    tri_right(c, 3.0, 13.5, 8, 6.0, PLAY)


def icon_end(c):            # >>|
    tri_right(c, 1.5, 6.5, 8, 4.5, MEDIA)
    tri_right(c, 6.5, 11.5, 8, 4.5, MEDIA)
    bar(c, 12.0, 14.5, 3.5, 12.5, MEDIA)


def stadium_point(cx, cy, half, r, s):
    """Point at arc length s (clockwise, starting at the top middle) on a
    stadium with straight half-length `half` and end radius r."""
    top = half
    per = 4 * half + 2 * math.pi * r
    s %= per
    if s < top:
        return (cx + s, cy - r), (1, 0)
    s -= top
    if s < math.pi * r:
        a = -math.pi / 2 + s / r
        return (cx + half + r * math.cos(a), cy + r * math.sin(a)), (-math.sin(a), math.cos(a))
    s -= math.pi * r
    if s < 2 * half:
        return (cx + half - s, cy + r), (-1, 0)
    s -= 2 * half
    if s < math.pi * r:
        a = math.pi / 2 + s / r
        return (cx - half + r * math.cos(a), cy + r * math.sin(a)), (-math.sin(a), math.cos(a))
    s -= math.pi * r
    return (cx - half + s, cy - r), (1, 0)


def arrow_along(c, cx, cy, half, r, s0, s1, width, head, color):
    pts = [stadium_point(cx, cy, half, r, s0 + (s1 - s0) * k / 40.0)[0] for k in range(41)]
    c.polyline(pts, width, color)
    (ex, ey), (tx, ty) = stadium_point(cx, cy, half, r, s1)
    nx, ny = -ty, tx
    tip = (ex + tx * head, ey + ty * head)
    c.poly([tip, (ex + nx * head, ey + ny * head), (ex - nx * head, ey - ny * head)], color)


def icon_repeat(c):         # loop of two arrows chasing each other, 24 x 16
    cx, cy, half, r = 12.0, 8.0, 5.0, 4.5
    per = 4 * half + 2 * math.pi * r
    for shift in (0.0, per / 2):
        start = shift - half - math.pi * r + 1.5
        end = shift + half - 2.0
        arrow_along(c, cx, cy, half, r, start, end, 2.0, 3.0, BLUE)


def icon_arrow_left(color):
    def draw(c):
        filled(c, [(9.0, 1.5), (2.5, 6.0), (9.0, 10.5)], color)
    return draw


def icon_arrow_right(color):
    def draw(c):
        filled(c, [(3.0, 1.5), (9.5, 6.0), (3.0, 10.5)], color)
    return draw


def curved_arrow(c, mirror):
    def m(p):
        return (16 - p[0], p[1]) if mirror else p
    cx, cy, r = 8.0, 10.0, 5.0
    pts = []
    for k in range(31):
        a = math.pi + (math.pi * 0.95) * k / 30.0   # from the left, over the top
        pts.append(m((cx + r * math.cos(a), cy + r * math.sin(a))))
    c.polyline(pts, 3.2, darker(BLUE, 0.6))
    c.polyline(pts, 1.8, BLUE)
    head = [m((9.5, 9.5)), m((15.5, 9.0)), m((13.0, 14.5))]
    filled(c, head, BLUE, outline=darker(BLUE, 0.6))


def icon_redo(c):
    curved_arrow(c, False)


def icon_undo(c):
    curved_arrow(c, True)


def page(c, x0, y0, x1, y1):
    c.rect(x0, y0, x1, y1, (90, 94, 100))
    c.rect(x0 + 1, y0 + 1, x1 - 1, y1 - 1, PAPER)


def icon_copy_text(c):
    page(c, 1, 1, 10, 11)
    page(c, 5, 5, 15, 15.5)
    for y in (7.5, 9.5, 11.5, 13.5):
        c.rect(6.5, y - 0.5, 13.5 if y < 13 else 11, y + 0.5, (60, 64, 72))


def icon_copy_image(c):
    page(c, 1, 1, 10, 11)
    page(c, 5, 5, 15, 15.5)
    c.rect(6, 6, 14, 14.5, (150, 200, 245))
    c.circle(11.5, 8.5, 1.4, (250, 200, 30))
    c.poly([(6, 14.5), (6, 11.5), (8.5, 9.0), (11.5, 12.0), (12.5, 11.0), (14, 12.5), (14, 14.5)],
           (60, 150, 60))


def icon_open(c):
    back = (200, 150, 40)
    front = (250, 205, 80)
    filled(c, [(1, 3), (6, 3), (7.5, 4.5), (13, 4.5), (13, 13.5), (1, 13.5)], back)
    filled(c, [(3.5, 7), (15.5, 7), (13, 13.5), (1, 13.5)], front, outline=darker(back))


def icon_quit(c):
    c.rect(2, 1.5, 10, 14.5, (80, 80, 86))
    c.rect(3, 2.5, 9, 14.5, (150, 100, 60))
    c.circle(7.5, 8.5, 0.8, (240, 210, 120))
    red = (210, 40, 40)
    c.line(7.5, 8.5, 12.0, 8.5, 2.6, darker(red), cap=False)
    filled(c, [(11.5, 4.5), (15.5, 8.5), (11.5, 12.5)], red, outline=darker(red))
    c.line(7.0, 8.5, 12.0, 8.5, 1.4, red, cap=False)


def icon_volume(c):
    top = (150, 195, 245)
    left = (70, 130, 210)
    right = (40, 85, 160)
    t = [(8, 1.5), (14.5, 4.5), (8, 7.5), (1.5, 4.5)]
    lf = [(1.5, 4.5), (8, 7.5), (8, 14.5), (1.5, 11.5)]
    rt = [(8, 7.5), (14.5, 4.5), (14.5, 11.5), (8, 14.5)]
    c.poly(t, top)
    c.poly(lf, left)
    c.poly(rt, right)
    grid = (30, 50, 90, 150)
    c.line(4.75, 3.0, 11.25, 6.0, 0.7, grid)
    c.line(11.25, 3.0, 4.75, 6.0, 0.7, grid)
    c.line(4.75, 6.0, 4.75, 13.0, 0.7, grid)
    c.line(1.5, 8.0, 8, 11.0, 0.7, grid)
    c.line(11.25, 6.0, 11.25, 13.0, 0.7, grid)
    c.line(8, 11.0, 14.5, 8.0, 0.7, grid)
    for f in (t, lf, rt):
        c.polyline(f, 1.0, (25, 40, 80), closed=True)


def icon_preference(c):
    teeth = 8
    pts = []
    for k in range(teeth * 4):
        a = 2 * math.pi * k / (teeth * 4) + math.pi / (teeth * 4)
        r = 7.3 if (k % 4) in (1, 2) else 5.2
        pts.append((8 + r * math.cos(a), 8 + r * math.sin(a)))
    filled(c, pts, (150, 155, 165), outline=(60, 64, 72))
    c.ring(8, 8, 3.6, 0.9, (100, 104, 112))
    c.circle(8, 8, 2.2, None)
    c.ring(8, 8, 2.2, 1.0, (60, 64, 72))


def icon_scene(c):
    c.rect(0.5, 2, 15.5, 14, (70, 60, 50))
    c.rect(1.5, 3, 14.5, 13, lambda x, y: (110 + int(8 * y), 170 + int(5 * y), 240))
    c.circle(11.5, 6, 1.8, (255, 210, 40))
    c.poly([(1.5, 13), (1.5, 9.5), (5.5, 5.5), (9.5, 10), (11, 8.5), (14.5, 12), (14.5, 13)],
           (60, 150, 60))
    c.poly([(4.1, 6.9), (5.5, 5.5), (6.9, 7.0), (5.5, 7.6)], (245, 245, 250))


def icon_camera(c):
    body = (70, 74, 82)
    c.rrect(4.5, 2.5, 10.5, 6, 1.0, darker(body, 0.7))
    c.rrect(0.5, 4.5, 15.5, 14, 2.0, darker(body, 0.7))
    c.rrect(1.5, 5.5, 14.5, 13, 1.5, body)
    c.rect(11.5, 6.5, 13.5, 7.5, (230, 230, 200))
    c.circle(8, 9.3, 3.9, (200, 205, 215))
    c.circle(8, 9.3, 2.8, (30, 50, 110))
    c.circle(7.0, 8.3, 0.9, (200, 220, 255))


def sphere_color(cx, cy, r, base):
    lx, ly, lz = -0.5, -0.6, 0.62

    def f(x, y):
        nx, ny = (x - cx) / r, (y - cy) / r
        nz = math.sqrt(max(0.0, 1 - nx * nx - ny * ny))
        d = max(0.0, nx * lx + ny * ly + nz * lz)
        shine = max(0.0, d) ** 24
        k = 0.25 + 0.75 * d
        return tuple(min(255, int(v * k + 255 * shine)) for v in base)
    return f


def icon_pov(c):
    c.ellipse(9, 14, 6.5, 1.7, (0, 0, 0, 90))
    c.circle(8, 7.5, 6.3, (60, 10, 10))
    c.circle(8, 7.5, 5.8, sphere_color(8, 7.5, 5.8, (235, 50, 40)))


def icon_gl(c):
    a, b, d = (8, 1.0), (0.8, 14.5), (15.2, 14.5)

    def col(x, y):
        den = (b[1] - d[1]) * (a[0] - d[0]) + (d[0] - b[0]) * (a[1] - d[1])
        wa = ((b[1] - d[1]) * (x - d[0]) + (d[0] - b[0]) * (y - d[1])) / den
        wb = ((d[1] - a[1]) * (x - d[0]) + (a[0] - d[0]) * (y - d[1])) / den
        wc = 1 - wa - wb
        return (min(255, int(255 * (wa + 0.1))), min(255, int(255 * (wb + 0.1))),
                min(255, int(255 * (wc + 0.1))))
    c.poly([a, b, d], col)
    c.polyline([a, b, d], 1.0, (40, 40, 40), closed=True)


def icon_stereogram(c):
    frame = (30, 30, 36)
    c.line(0.8, 5.5, 0.8, 9, 1.2, frame)
    c.line(15.2, 5.5, 15.2, 9, 1.2, frame)
    c.rrect(0.5, 5, 7.5, 12, 1.5, frame)
    c.rrect(8.5, 5, 15.5, 12, 1.5, frame)
    c.rrect(1.5, 6, 6.5, 11, 1.0, (235, 40, 40))
    c.rrect(9.5, 6, 14.5, 11, 1.0, (20, 200, 230))
    c.line(7, 6.8, 9, 6.8, 1.3, frame)
    c.line(2.5, 7.0, 4.0, 7.0, 0.8, (255, 255, 255, 150))
    c.line(10.5, 7.0, 12.0, 7.0, 0.8, (255, 255, 255, 150))


def icon_texture(c):
    c.rect(1, 1, 15, 15, (70, 60, 50))
    for i in range(4):
        for j in range(4):
            col = (205, 120, 50) if (i + j) % 2 == 0 else (250, 230, 190)
            c.rect(2 + 3 * i, 2 + 3 * j, 5 + 3 * i, 5 + 3 * j, col)


def icon_color(c):
    c.circle(5.5, 5.8, 4.6, (230, 40, 40, 230))
    c.circle(10.5, 5.8, 4.6, (40, 190, 50, 200))
    c.circle(8, 10.2, 4.6, (40, 90, 235, 190))


def icon_light(c):
    glass = (255, 225, 60)
    c.circle(8, 6.2, 5.3, (150, 110, 20))
    c.circle(8, 6.2, 4.4, glass)
    c.poly([(5.5, 9.5), (10.5, 9.5), (9.8, 11.2), (6.2, 11.2)], glass)
    c.circle(6.5, 4.7, 1.2, (255, 255, 220))
    c.rect(5.8, 11, 10.2, 14.5, (110, 114, 122))
    c.line(5.8, 12.2, 10.2, 12.2, 0.6, (60, 62, 70), cap=False)
    c.line(5.8, 13.4, 10.2, 13.4, 0.6, (60, 62, 70), cap=False)
    c.rect(7, 14.5, 9, 15.5, (60, 62, 70))


def icon_tree(c):
    line = (70, 74, 82)
    c.line(8, 5, 8, 8, 1.2, line, cap=False)
    c.line(3, 8, 13, 8, 1.2, line)
    for x in (3, 8, 13):
        c.line(x, 8, x, 10.5, 1.2, line, cap=False)
    c.rect(5, 0.5, 11, 5.5, darker(BLUE))
    c.rect(6, 1.5, 10, 4.5, BLUE)
    for x in (3, 8, 13):
        c.rect(x - 2.5, 10, x + 2.5, 15, (40, 110, 50))
        c.rect(x - 1.5, 11, x + 1.5, 14, (90, 190, 90))


def icon_hotspot(c):
    red = (220, 30, 30)
    c.ring(8, 8, 6.0, 1.6, red)
    c.ring(8, 8, 3.0, 1.3, red)
    for (x0, y0, x1, y1) in ((8, 0.3, 8, 3.2), (8, 12.8, 8, 15.7), (0.3, 8, 3.2, 8), (12.8, 8, 15.7, 8)):
        c.line(x0, y0, x1, y1, 1.2, (40, 40, 46), cap=False)
    c.circle(8, 8, 1.3, red)


def icon_import(c):          # an arrow down into a tray
    tray = (90, 94, 100)
    c.rect(2.2, 10.5, 13.8, 14.0, (215, 220, 228))
    c.polyline([(1.5, 8.5), (1.5, 14.5), (14.5, 14.5), (14.5, 8.5)], 1.6, tray)
    c.line(8, 1.0, 8, 8.0, 3.0, darker(BLUE))
    c.line(8, 1.4, 8, 8.0, 1.6, BLUE)
    filled(c, [(3.8, 7.0), (12.2, 7.0), (8, 12.0)], BLUE)


def icon_img_seq(c):
    film = (45, 45, 50)
    c.rect(0.5, 2, 15.5, 14, film)
    for x in range(1, 15, 3):
        c.rect(x + 0.5, 2.8, x + 2.0, 4.0, (235, 235, 235))
        c.rect(x + 0.5, 12.0, x + 2.0, 13.2, (235, 235, 235))
    for x0 in (1.5, 8.5):
        c.rect(x0, 5, x0 + 6, 11, (150, 200, 245))
        c.poly([(x0, 11), (x0, 9), (x0 + 2, 7), (x0 + 4, 9.5), (x0 + 6, 8), (x0 + 6, 11)], (60, 150, 60))


def split_frame(c):
    c.rect(0.5, 0.5, 13.5, 13.5, (60, 64, 72))
    c.rect(1.5, 1.5, 12.5, 12.5, (235, 240, 250))


def icon_split_h(c):
    split_frame(c)
    c.rect(1.5, 6.5, 12.5, 7.5, (60, 64, 72))


def icon_split_v(c):
    split_frame(c)
    c.rect(6.5, 1.5, 7.5, 12.5, (60, 64, 72))


def icon_split_4(c):
    split_frame(c)
    c.rect(1.5, 6.5, 12.5, 7.5, (60, 64, 72))
    c.rect(6.5, 1.5, 7.5, 12.5, (60, 64, 72))


def icon_search(c):
    c.line(9.8, 9.8, 14.2, 14.2, 3.0, (60, 50, 40))
    c.circle(6.5, 6.5, 4.2, (200, 230, 255, 170))
    c.ring(6.5, 6.5, 4.6, 1.8, (60, 64, 72))
    c.circle(5.2, 5.0, 1.0, (255, 255, 255, 220))


# ----------------------------------------------------------------- sheets

# file name -> (sheet width, sheet height, [(x, y, w, h, draw)])
SHEETS = {
    "PlayCtrls.png": (120, 16, [
        (0, 0, 16, 16, icon_start), (16, 0, 16, 16, icon_play_back),
        (32, 0, 16, 16, icon_step_back), (48, 0, 16, 16, icon_step_fwd),
        (64, 0, 16, 16, icon_play), (80, 0, 16, 16, icon_end),
        (96, 0, 24, 16, icon_repeat)]),
    "leftCombined.png": (36, 12, [
        (0, 0, 12, 12, icon_arrow_left((70, 74, 82))),
        (12, 0, 12, 12, icon_arrow_left((185, 188, 192))),
        (24, 0, 12, 12, icon_arrow_left((30, 130, 235)))]),
    "rightCombined.png": (36, 12, [
        (0, 0, 12, 12, icon_arrow_right((70, 74, 82))),
        (12, 0, 12, 12, icon_arrow_right((185, 188, 192))),
        (24, 0, 12, 12, icon_arrow_right((30, 130, 235)))]),
    "UndoRedo.png": (32, 16, [(0, 0, 16, 16, icon_redo), (16, 0, 16, 16, icon_undo)]),
    "Copy.png": (32, 16, [(0, 0, 16, 16, icon_copy_text), (16, 0, 16, 16, icon_copy_image)]),
    "FileIcons.png": (32, 16, [(0, 0, 16, 16, icon_open), (16, 0, 16, 16, icon_quit)]),
    "Volume.png": (16, 16, [(0, 0, 16, 16, icon_volume)]),
    # The main window's icon.
    "QuorvaneS.png": (16, 16, [(0, 0, 16, 16, icon_volume)]),
    "Preference.png": (16, 16, [(0, 0, 16, 16, icon_preference)]),
    "Scene.png": (16, 16, [(0, 0, 16, 16, icon_scene)]),
    "Camera.png": (16, 16, [(0, 0, 16, 16, icon_camera)]),
    "Pov.png": (16, 16, [(0, 0, 16, 16, icon_pov)]),
    "GL.png": (16, 16, [(0, 0, 16, 16, icon_gl)]),
    "StereoGram.png": (16, 16, [(0, 0, 16, 16, icon_stereogram)]),
    "Texture.png": (16, 16, [(0, 0, 16, 16, icon_texture)]),
    "Color.png": (16, 16, [(0, 0, 16, 16, icon_color)]),
    "LightSource.png": (16, 16, [(0, 0, 16, 16, icon_light)]),
    "Tree.png": (16, 16, [(0, 0, 16, 16, icon_tree)]),
    "HSpot.png": (16, 16, [(0, 0, 16, 16, icon_hotspot)]),
    "ImgSequence.png": (16, 16, [(0, 0, 16, 16, icon_img_seq)]),
    "Import.png": (16, 16, [(0, 0, 16, 16, icon_import)]),
    "split.png": (42, 14, [(0, 0, 14, 14, icon_split_h), (14, 0, 14, 14, icon_split_v),
                           (28, 0, 14, 14, icon_split_4)]),
    "Search.png": (16, 16, [(0, 0, 16, 16, icon_search)]),
}


def render_sheet(width, height, cells):
    img = [[[0, 0, 0, 0] for _ in range(width)] for _ in range(height)]
    for x0, y0, w, h, draw in cells:
        c = Canvas(w, h)
        draw(c)
        for y, row in enumerate(c.pixels()):
            for x, p in enumerate(row):
                img[y0 + y][x0 + x] = p
    return img


def contact_sheet(sheets, path, zoom=6):
    """All sheets at 1:1 on three backgrounds, and enlarged on grey."""
    bgs = [(255, 255, 255), (216, 216, 216), (60, 60, 60)]
    names = list(sheets)
    pad = 4
    colw = max(len(sheets[n][0]) for n in names)
    rows_h = [len(sheets[n]) for n in names]
    small_w = (colw + pad) * len(bgs) + pad
    big_w = colw * zoom + 2 * pad
    width = small_w + big_w
    height = sum(max(h, h * zoom) + pad for h in rows_h) + pad
    out = [[[255, 255, 255, 255] for _ in range(width)] for _ in range(height)]

    def put(x, y, p, bg):
        a = p[3] / 255.0
        out[y][x] = [int(p[k] * a + bg[k] * (1 - a)) for k in range(3)] + [255]
    y = pad
    for n in names:
        img = sheets[n]
        h, w = len(img), len(img[0])
        for b, bg in enumerate(bgs):
            x0 = pad + b * (colw + pad)
            for yy in range(h):
                for xx in range(w):
                    put(x0 + xx, y + yy, img[yy][xx], bg)
        x0 = small_w + pad
        for yy in range(h * zoom):
            for xx in range(w * zoom):
                put(x0 + xx, y + yy, img[yy // zoom][xx // zoom], bgs[1])
        y += h * zoom + pad
    write_png(path, out)


def main(argv):
    if len(argv) < 2:
        print(__doc__)
        return 2
    outdir = Path(argv[1])
    outdir.mkdir(parents=True, exist_ok=True)
    sheets = {}
    for name, (w, h, cells) in SHEETS.items():
        sheets[name] = render_sheet(w, h, cells)
        write_png(outdir / name, sheets[name])
    if len(argv) >= 4 and argv[2] == "--contact-sheet":
        contact_sheet(sheets, argv[3])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
