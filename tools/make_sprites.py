#!/usr/bin/env python3
"""Draws the interface sprites of the game into one atlas image and its frame table.

    python3 tools/make_sprites.py [--data FILE]

Writes assets/sprites/atlas.png and assets/sprites/atlas.json: the image's size and a list
of sprites, each with its name, x, y, w, h (pixels from the top-left corner) and the
nine-slice border of panels and buttons. The shop list, the products per shop
and the research icons follow the balance data (assets/data/GameData.json unless --data
names another file); every other sprite is listed below. Python's standard library only:
the shapes are signed-distance functions filled with a one-pixel soft edge, so the icons
stay smooth without supersampling, and the PNG is written with zlib and struct. Running
the tool twice gives the same bytes.
"""

import argparse
import json
import math
import os
import struct
import zlib

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ASSETS = os.path.join(REPO, "assets")
DEFAULT_DATA = os.path.join(ASSETS, "data", "GameData.json")
OUT_FOLDER = os.path.join(ASSETS, "sprites")

ICON = 96  # icons are drawn on a 96 x 96 grid
PANEL = 64  # nine-slice panels and buttons
PANEL_BORDER = 24
ATLAS_WIDTH = 1024
PADDING = 2  # keeps neighbouring sprites from bleeding into each other when filtered
OUTLINE = 3.5

INK = (52, 38, 56)
WHITE = (255, 255, 255)


# --- shapes -----------------------------------------------------------------------------

class Shape:
    """A signed distance (negative inside) over a bounding box, in pixels."""

    def __init__(self, sd, box):
        self.sd = sd
        self.box = box

    def grow(self, amount):
        sd = self.sd
        x0, y0, x1, y1 = self.box
        return Shape(lambda x, y: sd(x, y) - amount, (x0 - amount, y0 - amount, x1 + amount, y1 + amount))

    def __or__(self, other):
        a, b = self.sd, other.sd
        return Shape(lambda x, y: min(a(x, y), b(x, y)),
                     (min(self.box[0], other.box[0]), min(self.box[1], other.box[1]),
                      max(self.box[2], other.box[2]), max(self.box[3], other.box[3])))

    def __sub__(self, other):
        a, b = self.sd, other.sd
        return Shape(lambda x, y: max(a(x, y), -b(x, y)), self.box)

    def __and__(self, other):
        a, b = self.sd, other.sd
        return Shape(lambda x, y: max(a(x, y), b(x, y)),
                     (max(self.box[0], other.box[0]), max(self.box[1], other.box[1]),
                      min(self.box[2], other.box[2]), min(self.box[3], other.box[3])))


# Drawings are written on the 96-unit icon grid; the transform places them (a shop icon
# draws its product small in a corner, for instance).
_transform = [(0.0, 0.0, 1.0)]


def _map(x, y):
    ox, oy, s = _transform[-1]
    return ox + x * s, oy + y * s


def _scale(v):
    return v * _transform[-1][2]


class Placed:
    def __init__(self, ox, oy, scale):
        self.value = (ox, oy, scale)

    def __enter__(self):
        ox, oy, s = _transform[-1]
        nx, ny, ns = self.value
        _transform.append((ox + nx * s, oy + ny * s, s * ns))

    def __exit__(self, *args):
        _transform.pop()


def circle(cx, cy, r):
    cx, cy = _map(cx, cy)
    r = _scale(r)
    return Shape(lambda x, y: math.hypot(x - cx, y - cy) - r, (cx - r, cy - r, cx + r, cy + r))


def ellipse(cx, cy, rx, ry):
    cx, cy = _map(cx, cy)
    rx, ry = _scale(rx), _scale(ry)
    k = min(rx, ry)
    return Shape(lambda x, y: (math.hypot((x - cx) / rx, (y - cy) / ry) - 1.0) * k,
                 (cx - rx, cy - ry, cx + rx, cy + ry))


def rect(x0, y0, x1, y1, r=0.0):
    x0, y0 = _map(x0, y0)
    x1, y1 = _map(x1, y1)
    r = _scale(r)
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hx, hy = (x1 - x0) / 2 - r, (y1 - y0) / 2 - r

    def sd(x, y):
        qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
        return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - r

    return Shape(sd, (x0, y0, x1, y1))


def _segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    length = dx * dx + dy * dy
    t = 0.0 if length == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / length))
    return math.hypot(px - ax - dx * t, py - ay - dy * t)


def line(ax, ay, bx, by, width):
    ax, ay = _map(ax, ay)
    bx, by = _map(bx, by)
    r = _scale(width) / 2
    return Shape(lambda x, y: _segment_distance(x, y, ax, ay, bx, by) - r,
                 (min(ax, bx) - r, min(ay, by) - r, max(ax, bx) + r, max(ay, by) + r))


def polyline(points, width):
    shape = line(*points[0], *points[1], width)
    for a, b in zip(points[1:], points[2:]):
        shape = shape | line(*a, *b, width)
    return shape


def polygon(points, r=0.0):
    pts = [_map(x, y) for x, y in points]
    r = _scale(r)

    def sd(x, y):
        inside = False
        best = float("inf")
        n = len(pts)
        for i in range(n):
            ax, ay = pts[i]
            bx, by = pts[(i + 1) % n]
            best = min(best, _segment_distance(x, y, ax, ay, bx, by))
            if (ay > y) != (by > y) and x < (bx - ax) * (y - ay) / (by - ay) + ax:
                inside = not inside
        return (-best if inside else best) - r

    xs = [p[0] for p in pts]
    ys = [p[1] for p in pts]
    return Shape(sd, (min(xs) - r, min(ys) - r, max(xs) + r, max(ys) + r))


def ring(cx, cy, r, width):
    cx, cy = _map(cx, cy)
    r, half = _scale(r), _scale(width) / 2
    return Shape(lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - half,
                 (cx - r - half, cy - r - half, cx + r + half, cy + r + half))


def star_points(cx, cy, outer, inner, points=5, turn=-90.0):
    result = []
    for i in range(points * 2):
        radius = outer if i % 2 == 0 else inner
        angle = math.radians(turn + i * 180.0 / points)
        result.append((cx + radius * math.cos(angle), cy + radius * math.sin(angle)))
    return result


# --- painting ---------------------------------------------------------------------------

class Canvas:
    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.pixels = [0.0] * (width * height * 4)

    def fill(self, shape, color, alpha=1.0):
        r, g, b = color
        x0, y0, x1, y1 = shape.box
        sd = shape.sd
        px = self.pixels
        for y in range(max(0, int(y0) - 1), min(self.height, int(math.ceil(y1)) + 1)):
            for x in range(max(0, int(x0) - 1), min(self.width, int(math.ceil(x1)) + 1)):
                coverage = 0.5 - sd(x + 0.5, y + 0.5)
                if coverage <= 0.0:
                    continue
                a = alpha * min(coverage, 1.0)
                i = (y * self.width + x) * 4
                da = px[i + 3]
                out = a + da * (1.0 - a)
                keep = da * (1.0 - a)
                px[i] = (r * a + px[i] * keep) / out
                px[i + 1] = (g * a + px[i + 1] * keep) / out
                px[i + 2] = (b * a + px[i + 2] * keep) / out
                px[i + 3] = out

    def shape(self, shape, color, outline=OUTLINE):
        """Filled with an ink outline, the way every icon of the game is drawn."""
        if outline > 0:
            self.fill(shape.grow(_scale(outline)), INK)
        self.fill(shape, color)

    def shine(self, shape, highlight, alpha=0.45):
        """A soft light spot in the upper left, kept inside `shape`."""
        x0, y0, x1, y1 = shape.box
        w, h = x1 - x0, y1 - y0
        cx, cy = x0 + w * 0.36, y0 + h * 0.3
        rx, ry = w * 0.22, h * 0.16
        spot = Shape(lambda x, y: (math.hypot((x - cx) / rx, (y - cy) / ry) - 1.0) * min(rx, ry),
                     (cx - rx, cy - ry, cx + rx, cy + ry))
        self.fill(spot & shape.grow(-_scale(3)), highlight, alpha)


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def lighter(color, t=0.45):
    return mix(color, WHITE, t)


def darker(color, t=0.3):
    return mix(color, (0, 0, 0), t)


# --- common pieces ----------------------------------------------------------------------

GOLD = (255, 198, 41)
GEM = (64, 200, 255)
GREEN = (94, 196, 84)
RED = (232, 72, 72)
BLUE = (66, 133, 230)
GRAY = (160, 160, 172)
BROWN = (150, 96, 56)
SKIN = (250, 204, 160)


def coin(c, cx=48, cy=48, r=34):
    body = circle(cx, cy, r)
    c.shape(body, GOLD)
    c.fill(ring(cx, cy, r * 0.72, r * 0.1), darker(GOLD, 0.2))
    # A raised "$": two bowls and the bar through them.
    s = r / 34.0
    c.fill(polyline([(cx + 9 * s, cy - 9 * s), (cx, cy - 12 * s), (cx - 9 * s, cy - 7 * s),
                     (cx, cy), (cx + 9 * s, cy + 7 * s), (cx, cy + 12 * s), (cx - 9 * s, cy + 9 * s)],
                    5 * s), darker(GOLD, 0.3))
    c.fill(line(cx, cy - 18 * s, cx, cy + 18 * s, 4 * s), darker(GOLD, 0.3))
    c.shine(body, WHITE)


def gem(c, cx=48, cy=50, r=34, color=GEM):
    top = cy - r * 0.55
    middle = cy - r * 0.15
    outline = [(cx - r * 0.55, top), (cx + r * 0.55, top), (cx + r, middle), (cx, cy + r * 0.85),
               (cx - r, middle)]
    c.shape(polygon(outline), color)
    c.fill(polygon([(cx - r * 0.55, top), (cx + r * 0.55, top), (cx + r * 0.3, middle),
                    (cx - r * 0.3, middle)]), lighter(color, 0.5))
    c.fill(polygon([(cx - r * 0.3, middle), (cx + r * 0.3, middle), (cx, cy + r * 0.85)]), lighter(color, 0.2))
    c.fill(polygon([(cx + r * 0.3, middle), (cx + r, middle), (cx, cy + r * 0.85)]), darker(color, 0.2))


def car(c, color=RED, cx=48, cy=52):
    body = rect(cx - 38, cy - 10, cx + 38, cy + 16, 9)
    cabin = polygon([(cx - 22, cy - 10), (cx - 14, cy - 28), (cx + 16, cy - 28), (cx + 26, cy - 10)], 3)
    c.shape(cabin | body, color)
    c.fill(polygon([(cx - 16, cy - 12), (cx - 10, cy - 24), (cx - 1, cy - 24), (cx - 1, cy - 12)], 1),
           (190, 230, 250))
    c.fill(polygon([(cx + 3, cy - 12), (cx + 3, cy - 24), (cx + 13, cy - 24), (cx + 19, cy - 12)], 1),
           (190, 230, 250))
    c.fill(rect(cx + 30, cy - 4, cx + 36, cy + 2, 2), (255, 240, 150))
    for wx in (cx - 22, cx + 22):
        c.shape(circle(wx, cy + 16, 10), (60, 60, 70))
        c.fill(circle(wx, cy + 16, 4), (200, 200, 210))


def person(c, shirt, cx=48, top=14):
    c.shape(ellipse(cx, top + 66, 28, 24) & rect(cx - 30, top + 34, cx + 30, top + 82), shirt)
    c.shape(circle(cx, top + 22, 17), SKIN)
    c.fill(ellipse(cx, top + 8, 16, 8) & circle(cx, top + 22, 17), (96, 64, 40))
    c.fill(circle(cx - 6, top + 24, 2.2), INK)
    c.fill(circle(cx + 6, top + 24, 2.2), INK)


def plus_badge(c, cx=72, cy=72):
    c.shape(circle(cx, cy, 16), GREEN)
    c.fill(rect(cx - 9, cy - 3, cx + 9, cy + 3, 1.5), WHITE)
    c.fill(rect(cx - 3, cy - 9, cx + 3, cy + 9, 1.5), WHITE)


def up_arrow(c, cx=48, cy=48, color=GREEN, down=False):
    f = -1 if down else 1
    c.shape(polygon([(cx, cy - 34 * f), (cx + 28, cy - 4 * f), (cx + 12, cy - 4 * f), (cx + 12, cy + 30 * f),
                     (cx - 12, cy + 30 * f), (cx - 12, cy - 4 * f), (cx - 28, cy - 4 * f)], 2), color)


def check_mark(c, cx=48, cy=50, s=1.0, color=WHITE):
    c.fill(polyline([(cx - 18 * s, cy), (cx - 5 * s, cy + 13 * s), (cx + 20 * s, cy - 14 * s)], 10 * s), color)


def letter_p(c, cx=48, cy=48, s=1.0, color=WHITE):
    stem = rect(cx - 16 * s, cy - 24 * s, cx - 5 * s, cy + 26 * s, 2 * s)
    bowl = ring(cx + 1 * s, cy - 8 * s, 12 * s, 10 * s) & rect(cx - 5 * s, cy - 30 * s, cx + 30 * s, cy + 10 * s)
    top = rect(cx - 16 * s, cy - 25 * s, cx + 1 * s, cy - 15 * s)
    bottom = rect(cx - 16 * s, cy - 1 * s, cx + 1 * s, cy + 9 * s)
    c.fill(stem | bowl | top | bottom, color)


def stopwatch(c, color, cx=48, cy=52):
    c.shape(rect(cx - 6, cy - 42, cx + 6, cy - 30, 2), GRAY)
    face = circle(cx, cy, 32)
    c.shape(face, WHITE)
    c.fill(ring(cx, cy, 27, 6), color)
    c.fill(line(cx, cy, cx, cy - 18, 5), INK)
    c.fill(line(cx, cy, cx + 13, cy + 6, 5), INK)
    c.fill(circle(cx, cy, 4), INK)


def flask(c, liquid):
    neck = rect(38, 12, 58, 40)
    body = polygon([(38, 38), (58, 38), (82, 80), (14, 80)], 6)
    c.shape(neck | body, (225, 240, 250))
    c.fill(polygon([(26, 58), (70, 58), (80, 78), (16, 78)], 4), liquid)
    c.fill(circle(40, 68, 4), lighter(liquid))
    c.fill(circle(54, 62, 3), lighter(liquid))
    c.fill(rect(34, 8, 62, 15, 3), GRAY)


# --- products ---------------------------------------------------------------------------

def apple(c, color=(224, 52, 52), stem=BROWN):
    body = circle(36, 56, 26) | circle(60, 56, 26) | circle(48, 70, 22)
    c.shape(body, color)
    c.fill(line(48, 34, 52, 16, 6), stem)
    c.shape(ellipse(64, 22, 12, 6), GREEN, 2.5)
    c.shine(body, WHITE)


def banana(c):
    shape = (circle(44, 36, 44) - circle(54, 22, 40)) & rect(4, 30, 92, 92)
    c.shape(shape, (255, 222, 72))
    c.fill(line(86, 44, 90, 38, 7), BROWN)


def orange(c):
    body = circle(48, 54, 34)
    c.shape(body, (255, 150, 40))
    for x, y in ((36, 44), (56, 40), (62, 60), (42, 66), (50, 54)):
        c.fill(circle(x, y, 1.8), darker((255, 150, 40), 0.15))
    c.shape(ellipse(58, 18, 12, 6), GREEN, 2.5)
    c.shine(body, WHITE)


def grapes(c):
    c.fill(line(48, 22, 54, 8, 5), BROWN)
    for x, y in ((32, 30), (48, 30), (64, 30), (40, 46), (56, 46), (32, 60), (48, 62), (64, 60), (40, 76),
                 (56, 76), (48, 88)):
        ball = circle(x, y - 4, 10)
        c.shape(ball, (140, 70, 180), 2.5)
        c.fill(circle(x - 3, y - 7, 3), lighter((140, 70, 180), 0.5))
    c.shape(ellipse(36, 16, 12, 6), GREEN, 2.5)


def watermelon(c):
    half = circle(48, 34, 42) & rect(0, 34, 96, 96)
    c.shape(half, (80, 170, 70))
    c.fill(circle(48, 34, 35) & rect(0, 34, 96, 96), (245, 250, 220))
    c.fill(circle(48, 34, 31) & rect(0, 34, 96, 96), (240, 70, 80))
    for x, y in ((34, 44), (48, 52), (62, 44), (42, 40), (56, 40)):
        c.fill(ellipse(x, y, 2.5, 4), INK)


def sausage(c):
    body = line(20, 70, 76, 26, 24)
    c.shape(body, (196, 92, 70))
    c.fill(line(28, 58, 60, 34, 4), lighter((196, 92, 70), 0.35))
    c.fill(line(10, 80, 16, 74, 5), (240, 220, 190))
    c.fill(line(80, 22, 86, 16, 5), (240, 220, 190))


def drumstick(c):
    c.shape(line(56, 58, 78, 80, 10), (245, 235, 215))
    c.shape(circle(80, 76, 7) | circle(74, 84, 7), (245, 235, 215))
    meat = ellipse(40, 40, 30, 24)
    c.shape(meat, (200, 120, 60))
    c.shine(meat, (255, 220, 160))


def steak(c):
    body = polygon([(14, 40), (30, 18), (64, 16), (84, 34), (80, 66), (54, 82), (24, 74)], 8)
    c.shape(body, (206, 60, 64))
    c.fill(polyline([(24, 36), (40, 30), (56, 40), (72, 36)], 5), (250, 220, 220))
    c.fill(polyline([(26, 58), (46, 52), (62, 62)], 4), (250, 220, 220))


def ham(c):
    body = ellipse(44, 52, 34, 28)
    c.shape(body, (240, 140, 150))
    c.fill(ellipse(44, 52, 22, 17), (250, 190, 196))
    c.shape(line(74, 38, 88, 24, 9), (245, 235, 215))
    c.shape(circle(90, 20, 6), (245, 235, 215))
    c.shine(body, WHITE)


def tbone(c):
    body = ellipse(48, 50, 38, 30)
    c.shape(body, (190, 50, 56))
    c.fill(ring(48, 50, 33, 5), (250, 225, 215))
    c.fill(line(48, 24, 48, 76, 7) | line(28, 50, 48, 50, 7), (250, 245, 235))


def bread(c):
    body = circle(48, 48, 28) | circle(24, 50, 16) | circle(72, 50, 16)
    loaf = body | rect(10, 50, 86, 78, 8)
    c.shape(loaf, (224, 164, 90))
    for x in (34, 48, 62):
        c.fill(line(x - 4, 40, x + 4, 30, 4), darker((224, 164, 90), 0.2))
    c.shine(loaf, WHITE, 0.35)


def baguette(c):
    body = line(14, 78, 82, 18, 22)
    c.shape(body, (226, 170, 96))
    for t in (0.25, 0.45, 0.65):
        x, y = 14 + 68 * t, 78 - 60 * t
        c.fill(line(x - 7, y - 2, x + 5, y + 8, 4), darker((226, 170, 96), 0.25))


def croissant(c):
    color = (236, 170, 80)
    segments = [ellipse(48, 38, 12, 18), ellipse(32, 48, 11, 15), ellipse(64, 48, 11, 15),
                ellipse(20, 62, 9, 12), ellipse(76, 62, 9, 12)]
    for piece in segments[3:] + segments[1:3] + segments[:1]:
        c.shape(piece, color)
        c.shine(piece, WHITE, 0.3)


def donut(c):
    body = circle(48, 50, 36) - circle(48, 50, 11)
    c.shape(body, (214, 150, 80))
    icing = (circle(48, 48, 30) - circle(48, 48, 15))
    c.fill(icing, (250, 130, 180))
    for x, y, colour in ((36, 34, WHITE), (62, 38, (120, 220, 255)), (66, 58, (255, 230, 90)),
                         (32, 58, (120, 220, 255)), (48, 70, WHITE)):
        c.fill(line(x - 3, y - 1, x + 3, y + 1, 3), colour)


def cake(c):
    c.shape(rect(14, 46, 82, 84, 6), (250, 220, 180))
    c.fill(rect(14, 60, 82, 66), (240, 110, 140))
    c.shape(rect(14, 40, 82, 52, 6), (255, 245, 250))
    c.shape(circle(48, 30, 9), RED)
    c.fill(line(48, 22, 54, 12, 3), GREEN)


def milk_carton(c):
    body = polygon([(24, 34), (72, 34), (72, 88), (24, 88)], 2)
    roof = polygon([(24, 34), (36, 14), (60, 14), (72, 34)], 2)
    c.shape(body | roof, WHITE)
    c.fill(rect(24, 50, 72, 72), BLUE)
    c.fill(polygon([(36, 14), (60, 14), (60, 8), (36, 8)]), (230, 230, 240))
    c.fill(ellipse(48, 61, 10, 7), WHITE)


def milk_bottle(c):
    body = rect(28, 34, 68, 88, 10) | polygon([(36, 16), (60, 16), (68, 38), (28, 38)], 3)
    c.shape(body, (245, 248, 255))
    c.fill(rect(34, 10, 62, 18, 3), BLUE)
    c.fill(rect(28, 52, 68, 70), lighter(BLUE, 0.4))
    c.shine(body, (200, 220, 255), 0.5)


def cheese(c):
    wedge = polygon([(12, 74), (84, 74), (84, 40), (12, 56)], 3)
    top = polygon([(12, 56), (84, 40), (64, 22)], 3)
    c.shape(wedge | top, (255, 206, 64))
    c.fill(top, lighter((255, 206, 64), 0.35))
    for x, y, r in ((30, 66, 5), (52, 58, 6), (72, 64, 4), (66, 50, 3)):
        c.fill(circle(x, y, r), darker((255, 206, 64), 0.18))


def yogurt(c):
    cup = polygon([(20, 34), (76, 34), (68, 86), (28, 86)], 3)
    c.shape(cup, WHITE)
    c.fill(polygon([(22, 50), (74, 50), (71, 68), (25, 68)]), (250, 140, 170))
    c.shape(rect(16, 24, 80, 36, 4), (200, 200, 220))
    c.fill(circle(48, 59, 5), RED)


def ice_cream(c):
    c.shape(polygon([(28, 46), (68, 46), (48, 92)], 2), (220, 160, 90))
    c.fill(line(36, 58, 56, 74, 2.5) | line(60, 58, 42, 78, 2.5), darker((220, 160, 90), 0.2))
    scoop = circle(48, 36, 22) | circle(34, 44, 10) | circle(62, 44, 10)
    c.shape(scoop, (255, 220, 230))
    c.shape(circle(48, 14, 6), RED, 2.5)
    c.shine(scoop, WHITE)


def fish_shape(c, body_color, belly):
    tail = polygon([(70, 48), (90, 30), (88, 68)], 3)
    body = ellipse(44, 48, 34, 22)
    c.shape(tail | body, body_color)
    c.fill(ellipse(44, 58, 26, 9) & body, belly)
    c.fill(circle(24, 44, 5), WHITE)
    c.fill(circle(24, 44, 2.5), INK)
    c.fill(line(34, 36, 34, 60, 3), darker(body_color, 0.2))


def fish(c):
    fish_shape(c, (80, 150, 220), (190, 225, 250))


def salmon(c):
    body = polygon([(10, 60), (30, 28), (70, 22), (88, 40), (80, 70), (40, 78)], 8)
    c.shape(body, (250, 140, 100))
    for x in (32, 48, 64):
        c.fill(polyline([(x - 6, 30), (x + 4, 48), (x - 6, 70)], 3.5), (255, 210, 190))


def shrimp(c):
    color = (250, 120, 90)
    for x, y, r in ((30, 30, 13), (50, 24, 13), (68, 36, 12), (70, 56, 11), (58, 72, 10)):
        c.shape(circle(x, y, r), color, 3)
    c.shape(polygon([(44, 74), (30, 66), (30, 88)], 2), color, 3)
    c.fill(circle(26, 26, 3), INK)
    c.fill(polyline([(20, 24), (10, 12), (4, 14)], 2), INK)


def crab(c):
    color = (230, 70, 60)
    for side in (-1, 1):
        for i in range(3):
            c.fill(line(48 + side * 20, 60 + i * 6, 48 + side * 38, 68 + i * 9, 5), darker(color, 0.15))
        c.shape(circle(48 + side * 32, 26, 10) - circle(48 + side * 28, 18, 6), color, 3)
        c.fill(line(48 + side * 24, 40, 48 + side * 30, 32, 5), color)
    body = ellipse(48, 56, 30, 20)
    c.shape(body, color)
    for side in (-1, 1):
        c.fill(circle(48 + side * 9, 40, 5), WHITE)
        c.fill(circle(48 + side * 9, 40, 2.5), INK)
    c.shine(body, WHITE, 0.3)


def sushi(c):
    roll = circle(48, 50, 36)
    c.shape(roll, (40, 60, 50))
    c.fill(circle(48, 50, 28), (250, 250, 245))
    c.fill(circle(48, 50, 13), (250, 120, 80))
    c.fill(circle(44, 46, 5), (130, 200, 90))


def water(c):
    body = rect(30, 32, 66, 90, 10) | polygon([(40, 16), (56, 16), (66, 36), (30, 36)], 3)
    c.shape(body, (170, 220, 250))
    c.fill(rect(38, 8, 58, 18, 2), BLUE)
    c.fill(rect(30, 50, 66, 70), WHITE)
    c.fill(polygon([(48, 52), (54, 62), (48, 68), (42, 62)], 1), BLUE)
    c.shine(body, WHITE, 0.6)


def soda_can(c):
    body = rect(24, 18, 72, 88, 8)
    c.shape(body, (225, 50, 60))
    c.fill(rect(24, 18, 72, 28, 6), (210, 210, 220))
    c.fill(rect(24, 80, 72, 88, 4), (210, 210, 220))
    c.fill(polyline([(30, 60), (42, 48), (54, 60), (66, 48)], 5), WHITE)
    c.shine(body, WHITE)


def juice_box(c):
    body = rect(24, 30, 70, 88, 4)
    c.shape(body, (255, 170, 40))
    c.fill(polygon([(70, 30), (80, 22), (80, 80), (70, 88)]), darker((255, 170, 40), 0.2))
    c.fill(polygon([(24, 30), (34, 22), (80, 22), (70, 30)]), lighter((255, 170, 40), 0.3))
    c.shape(line(56, 24, 66, 4, 4), (120, 220, 255), 2)
    orange_slice = circle(47, 60, 14)
    c.shape(orange_slice, (255, 220, 120), 2.5)
    for k in range(4):
        a = math.radians(45 * k)
        c.fill(line(47 - 12 * math.cos(a), 60 - 12 * math.sin(a), 47 + 12 * math.cos(a), 60 + 12 * math.sin(a),
                    2), (255, 170, 40))


def cola_bottle(c):
    body = (ellipse(48, 70, 18, 22) | rect(38, 16, 58, 60, 4) | ellipse(48, 46, 14, 14))
    c.shape(body, (120, 60, 40))
    c.fill(rect(38, 10, 58, 18, 3), RED)
    c.fill(rect(31, 60, 65, 74), RED)
    c.fill(line(38, 67, 58, 67, 3), WHITE)
    c.shine(body, WHITE, 0.4)


def wine(c):
    body = rect(32, 42, 64, 90, 10) | rect(42, 10, 54, 46, 3)
    c.shape(body, (50, 110, 60))
    c.fill(rect(42, 8, 54, 20, 2), (160, 40, 60))
    c.fill(rect(32, 56, 64, 76, 2), (250, 236, 200))
    c.fill(star_and_points(48, 66, 7), GOLD)
    c.shine(body, WHITE, 0.35)


def star_and_points(cx, cy, r):
    return polygon(star_points(cx, cy, r, r * 0.45))


# Five products per shop, from the first one to the last before the stellar ones.
PRODUCTS = {
    "fruit": [apple, banana, orange, grapes, watermelon],
    "meat": [sausage, drumstick, steak, ham, tbone],
    "bakery": [bread, baguette, croissant, donut, cake],
    "dairy": [milk_carton, milk_bottle, cheese, yogurt, ice_cream],
    "fish": [fish, salmon, shrimp, crab, sushi],
    "drinks": [water, soda_can, juice_box, cola_bottle, wine],
}
SHOP_COLORS = {
    "fruit": (110, 190, 70), "meat": (220, 80, 80), "bakery": (225, 160, 80),
    "dairy": (90, 150, 230), "fish": (60, 180, 200), "drinks": (170, 90, 200),
}


def small(c, drawing, ox, oy, scale):
    with Placed(ox, oy, scale):
        drawing(c)


# --- icons that are not products --------------------------------------------------------

def shop_icon(shop):
    color = SHOP_COLORS[shop]

    def draw(c):
        c.shape(rect(10, 40, 86, 88, 6), (250, 244, 230))
        awning = polygon([(6, 18), (90, 18), (90, 40), (6, 40)], 3)
        c.shape(awning, color)
        for k in range(4):
            x0 = 6 + 21 * k + 10.5
            c.fill(rect(x0, 18, x0 + 10.5, 40), WHITE)
        for k in range(4):
            c.fill(circle(16.5 + 21 * k, 42, 10.5) & rect(6, 40, 90, 54), color if k % 2 == 0 else WHITE)
        small(c, PRODUCTS[shop][0], 26, 48, 0.46)
    return draw


def clerk_icon(shop):
    def draw(c):
        person(c, SHOP_COLORS[shop])
        c.fill(rect(38, 58, 58, 90, 3), WHITE)
        plus_badge(c)
    return draw


def research_icon(liquid, badge):
    def draw(c):
        flask(c, liquid)
        badge(c)
    return draw


def research_bonus_icon(color):
    def draw(c):
        stopwatch(c, color)
        with Placed(44, 44, 0.5):
            up_arrow(c)
    return draw


def product_badge(shop):
    return lambda c: small(c, PRODUCTS[shop][0], 50, 50, 0.46)


def parking_badge(c):
    with Placed(50, 50, 0.46):
        parking(c)


def parking(c):
    sign = rect(10, 10, 86, 86, 16)
    c.shape(sign, BLUE)
    c.fill(rect(18, 18, 78, 78, 10) - rect(22, 22, 74, 74, 8), lighter(BLUE, 0.35))
    letter_p(c, 50, 48, 1.15)


def quality(c):
    star = star_and_points(48, 52, 42)
    c.shape(star, GOLD)
    c.shine(star, WHITE, 0.5)


def quality_base(c):
    c.shape(star_and_points(48, 52, 42), (120, 110, 130))
    c.fill(star_and_points(48, 52, 30), (150, 140, 160))


def control(on):
    def draw(c):
        pill = rect(6, 26, 90, 70, 22)
        c.shape(pill, GREEN if on else GRAY)
        knob = circle(68 if on else 28, 48, 17)
        c.shape(knob, WHITE, 2.5)
        if on:
            check_mark(c, 30, 48, 0.5)
    return draw


def money(c):
    bill = rect(6, 22, 78, 62, 6)
    c.shape(bill, (110, 190, 110))
    c.fill(rect(12, 28, 72, 56, 4), (150, 215, 140))
    c.fill(circle(42, 42, 9), (110, 190, 110))
    coin(c, 62, 62, 26)


def gems_icon(c):
    gem(c, 48, 50, 38)


def gem_pack(count):
    def draw(c):
        if count <= 3:
            spots = [[(48, 50, 36)], [(34, 56, 28), (62, 44, 28)], [(28, 60, 24), (68, 60, 24), (48, 38, 26)]]
            for x, y, r in spots[count - 1]:
                gem(c, x, y, r)
            return
        if count == 4:
            bag = circle(48, 60, 30) | polygon([(36, 24), (60, 24), (66, 40), (30, 40)], 3)
            c.shape(bag, (170, 110, 70))
            c.fill(line(34, 32, 62, 32, 5), GOLD)
            gem(c, 48, 62, 18)
            return
        c.shape(rect(10, 44, 86, 88, 6), (170, 100, 50))
        c.fill(rect(10, 58, 86, 64), darker((170, 100, 50), 0.25))
        for x, y in ((30, 38), (48, 30), (66, 38)) if count == 5 else ((24, 40), (40, 28), (56, 28), (72, 40),
                                                                        (48, 44)):
            gem(c, x, y, 16)
        c.shape(rect(40, 52, 56, 68, 3), GOLD, 2.5)
    return draw


def video(c):
    body = rect(8, 18, 88, 78, 12)
    c.shape(body, (240, 80, 100))
    c.fill(polygon([(38, 32), (38, 64), (64, 48)], 2), WHITE)


def bus(c):
    body = rect(8, 16, 88, 76, 10)
    c.shape(body, (255, 196, 50))
    for x in (16, 38, 60):
        c.fill(rect(x, 26, x + 18, 44, 3), (190, 230, 250))
    c.fill(rect(8, 52, 88, 58), darker((255, 196, 50), 0.2))
    for x in (26, 70):
        c.shape(circle(x, 78, 9), (60, 60, 70))
        c.fill(circle(x, 78, 3.5), (200, 200, 210))


def vip(c):
    car(c, (40, 40, 60), 48, 58)
    crown = polygon([(28, 30), (28, 12), (38, 22), (48, 6), (58, 22), (68, 12), (68, 30)], 2)
    c.shape(crown, GOLD)


def vending(c, broken=False):
    body = rect(20, 8, 76, 90, 6)
    c.shape(body, (70, 140, 220))
    c.fill(rect(26, 14, 58, 70, 3), (200, 235, 255))
    for row in range(3):
        for col in range(2):
            c.fill(rect(30 + col * 14, 20 + row * 16, 40 + col * 14, 30 + row * 16, 2),
                   (RED, GOLD, GREEN)[row])
    c.fill(rect(62, 20, 70, 44, 2), (40, 40, 60))
    c.fill(rect(26, 76, 58, 84, 2), (40, 40, 60))
    if broken:
        c.shape(line(56, 52, 86, 82, 9), GRAY, 2.5)
        c.shape(circle(56, 52, 9) - circle(52, 48, 5), GRAY, 2.5)


def cleaner(c):
    c.shape(line(70, 8, 40, 62, 7), BROWN)
    head = polygon([(22, 58), (52, 58), (62, 88), (12, 88)], 3)
    c.shape(head, GOLD)
    for x in (22, 32, 42, 52):
        c.fill(line(x, 66, x - 2 + (x - 37) * 0.3, 86, 2.5), darker(GOLD, 0.25))


def manager(c):
    person(c, (70, 80, 110))
    c.fill(polygon([(44, 50), (52, 50), (54, 76), (48, 82), (42, 76)], 1), RED)


def office(c):
    c.shape(rect(18, 10, 78, 90, 4), (150, 170, 200))
    for row in range(4):
        for col in range(3):
            c.fill(rect(26 + col * 16, 18 + row * 15, 36 + col * 16, 28 + row * 15, 2), (220, 240, 255))
    c.fill(rect(40, 76, 56, 90), (100, 80, 70))


def build(c):
    c.shape(line(24, 80, 60, 38, 9), BROWN)
    head = polygon([(44, 30), (64, 10), (86, 32), (76, 42), (64, 32), (56, 42)], 3)
    c.shape(head, GRAY)
    with Placed(52, 50, 0.45):
        plus_badge(c, 48, 48)


def free_gems(c):
    box = rect(14, 44, 82, 88, 4)
    c.shape(box, (230, 80, 120))
    c.shape(rect(8, 34, 88, 48, 4), (240, 110, 150))
    c.fill(rect(42, 34, 54, 88), GOLD)
    gem(c, 48, 22, 16)


def close(c):
    c.shape(circle(48, 48, 38), RED)
    c.fill(line(32, 32, 64, 64, 10) | line(64, 32, 32, 64, 10), WHITE)


def check(c):
    c.shape(circle(48, 48, 38), GREEN)
    check_mark(c)


def lock(c):
    c.shape(ring(48, 38, 18, 9) & rect(20, 10, 76, 44), GRAY)
    c.shape(rect(18, 40, 78, 88, 8), GOLD)
    c.fill(circle(48, 58, 7) | rect(45, 58, 51, 74, 2), darker(GOLD, 0.4))


def clock(c):
    face = circle(48, 48, 38)
    c.shape(face, WHITE)
    c.fill(ring(48, 48, 33, 6), BLUE)
    c.fill(line(48, 48, 48, 26, 6) | line(48, 48, 64, 56, 6), INK)
    c.fill(circle(48, 48, 5), INK)


def gear(c):
    teeth = None
    for k in range(8):
        a = math.radians(45 * k)
        tooth = line(48 + 26 * math.cos(a), 48 + 26 * math.sin(a), 48 + 38 * math.cos(a),
                     48 + 38 * math.sin(a), 14)
        teeth = tooth if teeth is None else teeth | tooth
    body = (circle(48, 48, 30) | teeth) - circle(48, 48, 11)
    c.shape(body, GRAY)


def cart(c):
    basket = polygon([(14, 24), (84, 24), (74, 60), (24, 60)], 3)
    c.shape(polyline([(4, 14), (14, 14), (26, 70), (78, 70)], 6), GRAY)
    c.shape(basket, BLUE)
    for x in (34, 48, 62):
        c.fill(line(x, 30, x - 2, 54, 3), lighter(BLUE, 0.4))
    for x in (32, 72):
        c.shape(circle(x, 82, 8), (60, 60, 70))


def register(c):
    c.shape(rect(10, 50, 86, 88, 6), (110, 120, 140))
    c.shape(polygon([(20, 20), (70, 20), (80, 52), (16, 52)], 4), (150, 160, 180))
    c.fill(rect(30, 26, 64, 40, 3), (120, 230, 140))
    c.fill(rect(24, 62, 72, 70, 2), (70, 75, 90))
    coin(c, 76, 28, 14)


def speed(c):
    bolt = polygon([(54, 6), (22, 54), (44, 54), (36, 90), (74, 38), (52, 38), (62, 6)], 2)
    c.shape(bolt, GOLD)


def customers(c):
    with Placed(-12, 4, 0.8):
        person(c, (100, 170, 230))
    with Placed(30, 12, 0.8):
        person(c, (240, 120, 120))


def mission(c):
    c.shape(rect(16, 14, 80, 90, 6), (250, 244, 230))
    c.shape(rect(32, 6, 64, 20, 4), BROWN)
    for y in (36, 54, 72):
        c.fill(rect(40, y - 3, 70, y + 3, 2), GRAY)
        c.fill(polyline([(24, y), (28, y + 4), (35, y - 4)], 3.5), GREEN)


def trophy(c):
    cup = (circle(48, 30, 26) & rect(22, 14, 74, 60)) | rect(22, 10, 74, 32)
    c.shape(ring(24, 32, 11, 6) | ring(72, 32, 11, 6), GOLD)
    c.shape(cup, GOLD)
    c.shape(rect(42, 54, 54, 72), darker(GOLD, 0.1))
    c.shape(rect(28, 72, 68, 86, 3), BROWN)
    c.fill(star_and_points(48, 32, 11), lighter(GOLD, 0.6))
    c.shine(cup, WHITE)


def red_badge(c):
    c.shape(circle(48, 48, 36), RED)
    c.fill(rect(43, 24, 53, 56, 4) | circle(48, 68, 6), WHITE)


def accident(c):
    car(c, BLUE, 44, 58)
    burst = polygon(star_points(70, 24, 22, 10, 8))
    c.shape(burst, (255, 150, 40))
    c.fill(polygon(star_points(70, 24, 12, 6, 8)), GOLD)


def rain(c):
    cloud = circle(34, 36, 18) | circle(54, 28, 22) | circle(70, 40, 16) | rect(20, 36, 84, 56, 10)
    c.shape(cloud, (200, 210, 225))
    for x, y in ((30, 70), (50, 78), (70, 70), (40, 88)):
        c.shape(circle(x, y, 5) | polygon([(x - 5, y), (x, y - 12), (x + 5, y)]), (80, 150, 230), 2)


def mouse(c):
    c.fill(polyline([(74, 60), (86, 50), (90, 64)], 3), (230, 150, 160))
    body = ellipse(52, 60, 30, 20)
    c.shape(body, (150, 150, 160))
    c.shape(circle(30, 40, 11), (150, 150, 160))
    c.fill(circle(30, 40, 6), (240, 170, 180))
    c.shape(ellipse(26, 62, 16, 14), (150, 150, 160), 0)
    c.fill(circle(18, 62, 3), INK)
    c.fill(circle(12, 66, 3), (240, 130, 150))


def grumble(c):
    face = circle(48, 50, 38)
    c.shape(face, (250, 120, 80))
    c.fill(line(26, 34, 42, 42, 5) | line(70, 34, 54, 42, 5), INK)
    c.fill(circle(36, 50, 4) | circle(60, 50, 4), INK)
    c.fill(ring(48, 80, 14, 5) & rect(30, 60, 66, 74), INK)


def rotten(c):
    apple(c, (150, 140, 60), (90, 70, 40))
    c.fill(circle(38, 60, 7) | circle(58, 70, 5), (100, 90, 40))
    c.fill(ellipse(76, 20, 6, 4) | ellipse(84, 14, 5, 3), (80, 80, 90))


# Bubbles over employees while they grumble (angry) and once the player has cheered them up
# (happy): a round speech bubble with its tail at the bottom, a face or a sign inside.
def bubble(c, color=WHITE):
    c.shape(circle(48, 42, 34) | polygon([(36, 66), (48, 90), (58, 66)]), color)


def emoji_angry(c):
    bubble(c)
    c.shape(circle(48, 42, 24), (250, 110, 70), 2.5)
    c.fill(line(34, 31, 44, 36, 4) | line(62, 31, 52, 36, 4), INK)
    c.fill(circle(40, 42, 3.5) | circle(56, 42, 3.5), INK)
    c.fill(ring(48, 60, 9, 4) & rect(36, 48, 60, 56), INK)


def emoji_steam(c):
    bubble(c)
    c.fill(polyline([(30, 30), (38, 24), (34, 16)], 4) | polyline([(66, 30), (58, 24), (62, 16)], 4), GRAY)
    c.shape(circle(48, 46, 20), RED, 2.5)
    c.fill(line(38, 40, 46, 44, 3.5) | line(58, 40, 50, 44, 3.5), INK)
    c.fill(line(40, 55, 56, 55, 3.5), INK)


def emoji_happy(c):
    bubble(c)
    c.shape(circle(48, 42, 24), GOLD, 2.5)
    c.fill(circle(40, 37, 3.5) | circle(56, 37, 3.5), INK)
    c.fill(ring(48, 42, 13, 4) & rect(33, 46, 63, 60), INK)


def emoji_heart(c):
    bubble(c)
    heart = circle(39, 36, 11) | circle(57, 36, 11) | polygon([(29, 40), (48, 62), (67, 40)])
    c.shape(heart, (240, 80, 110), 2.5)
    c.shine(heart, WHITE)


EMOJI_ICONS = {
    "emoji_angry": emoji_angry,
    "emoji_steam": emoji_steam,
    "emoji_happy": emoji_happy,
    "emoji_heart": emoji_heart,
}


# Premium researches, one icon each, named "premium_" + the research id in lower case.
def broom_badge(c):
    cleaner(c)


def running(c):
    person(c, (90, 200, 120))
    for y in (44, 58, 72):
        c.fill(line(4, y, 18, y, 4), GRAY)


def police(c):
    shield = polygon([(48, 8), (84, 20), (78, 60), (48, 90), (18, 60), (12, 20)], 4)
    c.shape(shield, (60, 90, 170))
    c.fill(star_and_points(48, 46, 22), GOLD)


def usher(c):
    person(c, (200, 60, 60))
    c.shape(line(80, 12, 80, 80, 4), GRAY, 2)
    c.shape(polygon([(80, 12), (94, 18), (80, 26)], 1), GOLD, 2)


def subsidy(c):
    coin(c, 40, 52, 30)
    with Placed(48, 40, 0.5):
        up_arrow(c, color=BLUE, down=True)


def megaphone(c):
    horn = polygon([(20, 38), (66, 14), (66, 82), (20, 58)], 4)
    c.shape(horn, RED)
    c.shape(rect(10, 36, 24, 60, 3), GRAY)
    c.shape(rect(30, 58, 40, 82, 3), GRAY)
    c.fill(line(76, 36, 88, 28, 4) | line(78, 48, 92, 48, 4) | line(76, 60, 88, 68, 4), GOLD)


def school(c):
    c.shape(polygon([(48, 6), (94, 28), (48, 50), (2, 28)], 2), (50, 50, 70))
    c.shape(rect(26, 38, 70, 66, 6), (50, 50, 70))
    c.fill(polyline([(48, 28), (82, 40), (82, 68)], 3), GOLD)
    c.shape(circle(82, 72, 5), GOLD, 2)


def tax(c):
    c.shape(rect(16, 8, 80, 88, 6), WHITE)
    for y in (22, 32):
        c.fill(rect(26, y, 70, y + 5, 2), GRAY)
    c.fill(line(32, 78, 64, 44, 6), RED)
    c.fill(ring(34, 50, 6, 4) | ring(62, 72, 6, 4), RED)


def television(c):
    c.shape(rect(8, 22, 88, 78, 8), (70, 70, 90))
    c.fill(rect(16, 30, 80, 70, 4), (120, 200, 255))
    c.fill(star_and_points(48, 50, 14), GOLD)
    c.fill(line(36, 8, 48, 22, 4) | line(60, 8, 48, 22, 4), INK)


def agreement(c):
    c.shape(rect(16, 8, 80, 88, 6), WHITE)
    for y in (22, 34, 46):
        c.fill(rect(26, y, 70, y + 5, 2), GRAY)
    with Placed(40, 46, 0.45):
        check(c)


def robot(c):
    c.shape(line(48, 6, 48, 20, 4), GRAY, 2)
    c.shape(circle(48, 8, 5), RED, 2)
    head = rect(16, 20, 80, 76, 12)
    c.shape(head, (170, 190, 210))
    c.fill(circle(34, 44, 8) | circle(62, 44, 8), (80, 220, 255))
    c.fill(rect(32, 60, 64, 66, 3), INK)
    c.shape(rect(6, 38, 16, 58, 3) | rect(80, 38, 90, 58, 3), GRAY)


PREMIUM_ICONS = {
    "premium_sanitationworker": broom_badge,
    "premium_compulsive_clients": running,
    "premium_police_station": police,
    "premium_usher": usher,
    "premium_labour_subsidy": subsidy,
    "premium_marketing_vip": megaphone,
    "premium_school": school,
    "premium_tax_reductions": tax,
    "premium_prime_time": television,
    "premium_provider_agreement": agreement,
    "premium_robotic_assistance": robot,
}

# The random events by kind: accident, rain, mice, vending machine, grumbling, rotten fruit.
EVENT_ICONS = {
    "icon_event_accident": accident,
    "icon_event_rain": rain,
    "icon_event_mouse": mouse,
    "icon_event_vending": lambda c: vending(c, True),
    "icon_event_grumble": grumble,
    "icon_event_rotten": rotten,
}

OTHER_ICONS = {
    "icon_parking": parking,
    "icon_quality": quality,
    "icon_quality_base": quality_base,
    "icon_control_on": control(True),
    "icon_control_off": control(False),
    "img_money": money,
    "img_gems": gems_icon,
    "icon_money": money,
    "icon_gems": gems_icon,
    "icon_coin": coin,
    "icon_video": video,
    "icon_bus": bus,
    "icon_vip": vip,
    "icon_vending": vending,
    "icon_cleaner": cleaner,
    "icon_manager": manager,
    "icon_office": office,
    "icon_build": build,
    "icon_free_gems": free_gems,
    "icon_upgrade": up_arrow,
    "icon_close": close,
    "icon_check": check,
    "icon_lock": lock,
    "icon_clock": clock,
    "icon_settings": gear,
    "icon_shop": cart,
    "icon_checkout": register,
    "icon_speed": speed,
    "icon_customers": customers,
    "icon_car": car,
    "icon_mission": mission,
    "icon_achievement": trophy,
    "icon_red_point": red_badge,
}


# --- the tutorial's guide ---------------------------------------------------------------

# The guide is drawn on a 96 x 144 grid at twice the size; she faces left, towards a bubble on her left.
GUIDE_WIDTH = 192
GUIDE_HEIGHT = 288
APRON = (42, 157, 143)
HAIR = (122, 70, 40)
SHIRT = (255, 248, 231)


def shopkeeper(c):
    with Placed(0, 0, 2.0):
        # Legs and shoes under the apron.
        c.shape(rect(34, 112, 46, 136, 4) | rect(52, 112, 64, 136, 4), (70, 64, 96))
        c.shape(rect(28, 132, 47, 140, 4) | rect(51, 132, 70, 140, 4), INK)
        # Shirt, the right arm down and the left one raised in a wave.
        c.shape(rect(26, 62, 72, 116, 14), SHIRT)
        c.shape(line(70, 70, 80, 100, 10), SHIRT)
        c.shape(circle(81, 103, 6), SKIN)
        c.shape(line(28, 70, 14, 48, 10), SHIRT)
        c.shape(circle(12, 42, 7), SKIN)
        # The apron with its pocket and the shop's coin badge.
        c.shape(polygon([(32, 70), (66, 70), (70, 118), (28, 118)], 3), APRON)
        c.fill(rect(38, 96, 60, 108, 3), darker(APRON, 0.2))
        c.fill(line(36, 70, 44, 62, 3) | line(62, 70, 54, 62, 3), darker(APRON, 0.2))
        c.shape(circle(49, 82, 6), GOLD, 2)
        # Head: hair behind, face, a bun on top, eyes looking left, rosy cheeks and a smile.
        c.shape(circle(49, 34, 25), HAIR)
        c.shape(circle(50, 14, 11), HAIR)
        c.shape(ellipse(47, 38, 19, 21), SKIN)
        c.fill(polygon([(28, 30), (40, 18), (62, 20), (68, 32), (52, 26), (36, 32)]), HAIR)
        c.fill(circle(38, 38, 3.2) | circle(54, 38, 3.2), INK)
        c.fill(circle(37, 37, 1.1) | circle(53, 37, 1.1), WHITE)
        c.fill(circle(33, 46, 4) | circle(59, 46, 4), (240, 140, 130), 0.6)
        c.fill(polyline([(39, 49), (45, 53), (51, 49)], 2.6), INK)
        c.shine(ellipse(47, 38, 19, 21), WHITE, 0.25)


def mirrored(drawing):
    """The drawing flipped left to right: the guide facing a bubble on her right."""
    def draw(c):
        drawing(c)
        rows = [c.pixels[y * c.width * 4:(y + 1) * c.width * 4] for y in range(c.height)]
        flipped = []
        for row in rows:
            pixels = [row[x * 4:x * 4 + 4] for x in range(c.width)]
            for pixel in reversed(pixels):
                flipped.extend(pixel)
        c.pixels = flipped
    return draw


def tutorial_hand(c):
    """A pointing hand, finger down, that bobs over what the player taps next."""
    c.shape(rect(34, 6, 66, 40, 8), BLUE)
    c.shape(rect(30, 36, 70, 70, 14), SKIN)
    c.shape(rect(42, 56, 56, 92, 7), SKIN)
    for x in (34, 46, 58):
        c.fill(line(x, 40, x, 50, 2), darker(SKIN, 0.2))


def tutorial_next(c):
    """The bubble's "tap to go on" arrow."""
    c.shape(polygon([(20, 30), (76, 30), (48, 70)], 4), GOLD)


def tutorial_ring(c):
    """The bright frame around the lit hole of the dimmed screen."""
    c.fill(rect(1, 1, 63, 63, 20), GOLD)
    inner = rect(7, 7, 57, 57, 14)
    for y in range(64):
        for x in range(64):
            if inner.sd(x + 0.5, y + 0.5) < -0.5:
                c.pixels[(y * 64 + x) * 4 + 3] = 0.0


def speech_bubble(c):
    c.fill(rect(1, 3, 63, 63, 20), (200, 180, 160))
    c.fill(rect(3, 1, 61, 59, 18), WHITE)


# --- panels, buttons and bars (nine-slice) ----------------------------------------------

def button(color):
    def draw(c):
        c.fill(rect(2, 6, 62, 62, 18), darker(color, 0.35))
        c.fill(rect(2, 2, 62, 56, 18), color)
        c.fill(rect(8, 6, 56, 24, 10), lighter(color, 0.35), 0.7)
    return draw


def panel(color, edge):
    def draw(c):
        c.fill(rect(1, 1, 63, 63, 20), edge)
        c.fill(rect(5, 5, 59, 59, 16), color)
    return draw


def tab(color, rounded_bottom):
    """Header (rounded below) and footer (rounded above) backgrounds of the menus."""
    def draw(c):
        if rounded_bottom:
            shape = rect(0, -30, 64, 64, 22)
            stripe = rect(0, 52, 64, 58) & shape
        else:
            shape = rect(0, 0, 64, 94, 22)
            stripe = rect(0, 6, 64, 12) & shape
        c.fill(shape, color)
        c.fill(stripe, lighter(color, 0.25))
    return draw


def bar(color, edge):
    def draw(c):
        c.fill(rect(0, 16, 64, 48, 16), edge)
        c.fill(rect(3, 19, 61, 45, 13), color)
        c.fill(rect(8, 22, 56, 30, 4), lighter(color, 0.4), 0.6)
    return draw


def checkbox(c):
    c.fill(rect(2, 2, 62, 62, 14), INK)
    c.fill(rect(6, 6, 58, 58, 11), WHITE)


PANELS = {
    "button_green": (button(GREEN), PANEL_BORDER),
    "button_blue": (button(BLUE), PANEL_BORDER),
    "button_yellow": (button(GOLD), PANEL_BORDER),
    "button_red": (button(RED), PANEL_BORDER),
    "button_gray": (button(GRAY), PANEL_BORDER),
    "button_purple": (button((150, 90, 210)), PANEL_BORDER),
    "panel": (panel((255, 250, 240), (200, 180, 160)), PANEL_BORDER),
    "panel_dark": (panel((60, 56, 80), (30, 26, 44)), PANEL_BORDER),
    "panel_row": (panel((245, 238, 225), (220, 205, 185)), PANEL_BORDER),
    "panel_locked": (panel((210, 210, 215), (160, 160, 170)), PANEL_BORDER),
    "tab_main_menu_light": (tab((255, 150, 60), True), PANEL_BORDER),
    "tab_main_menu_dark": (tab((70, 64, 96), True), PANEL_BORDER),
    "tab_main_menu_inverse_light": (tab((255, 150, 60), False), PANEL_BORDER),
    "tab_main_menu_inverse_dark": (tab((70, 64, 96), False), PANEL_BORDER),
    "bar_background": (bar((70, 64, 90), INK), PANEL_BORDER),
    "bar_fill": (bar(GREEN, darker(GREEN, 0.4)), PANEL_BORDER),
    "bar_fill_stellar": (bar(GOLD, darker(GOLD, 0.4)), PANEL_BORDER),
    "queue_short": (bar(GREEN, darker(GREEN, 0.4)), PANEL_BORDER),
    "queue_medium": (bar(GOLD, darker(GOLD, 0.4)), PANEL_BORDER),
    "queue_long": (bar(RED, darker(RED, 0.4)), PANEL_BORDER),
    "checkbox": (checkbox, PANEL_BORDER),
    "tutorial_ring": (tutorial_ring, PANEL_BORDER),
    "speech_bubble": (speech_bubble, PANEL_BORDER),
}


# --- the atlas --------------------------------------------------------------------------

def max_normal_level(model):
    levels = model["_bonus_level"]
    for index, level in enumerate(levels):
        if level >= model["_bonus_stellar"]:
            return index
    return len(levels)


def sprite_list(data_path):
    """(name, width, height, border, drawing) in atlas order."""
    with open(data_path, encoding="utf-8") as file:
        data = json.load(file)
    icons = []
    for record in data.values():
        model = record.get("GeneratorModelType", record)
        shop = model["_id"].lower()
        if model.get("_is_shop"):
            if shop not in PRODUCTS:
                raise SystemExit(f"make_sprites: no drawings for the shop {model['_id']}")
            drawings = PRODUCTS[shop]
            for index in range(max_normal_level(model) + 1):
                icons.append((f"{shop}_{index}", drawings[min(index, len(drawings) - 1)]))
            icons.append((f"icon_shop_{shop}", shop_icon(shop)))
            icons.append((f"icon_add_{shop}_clerk", clerk_icon(shop)))
            icons.append((f"{shop}_research", research_icon(SHOP_COLORS[shop], product_badge(shop))))
            icons.append((f"{shop}_research_bonus", research_bonus_icon(SHOP_COLORS[shop])))
        elif shop == "parking":
            icons.append(("parking_research", research_icon(BLUE, parking_badge)))
            icons.append(("parking_research_bonus", research_bonus_icon(BLUE)))
    for table in (OTHER_ICONS, EVENT_ICONS, PREMIUM_ICONS, EMOJI_ICONS):
        icons.extend(table.items())
    for count in range(1, 7):
        icons.append((f"icon_gem_pack_{count - 1}", gem_pack(count)))
    icons.extend([("tutorial_hand", tutorial_hand), ("tutorial_next", tutorial_next)])
    sprites = [(name, ICON, ICON, 0, drawing) for name, drawing in icons]
    sprites.append(("tutorial_guide", GUIDE_WIDTH, GUIDE_HEIGHT, 0, shopkeeper))
    sprites.append(("tutorial_guide_mirrored", GUIDE_WIDTH, GUIDE_HEIGHT, 0, mirrored(shopkeeper)))
    sprites.extend((name, PANEL, PANEL, border, drawing) for name, (drawing, border) in PANELS.items())
    names = [entry[0] for entry in sprites]
    if len(names) != len(set(names)):
        raise SystemExit("make_sprites: a sprite name is listed twice")
    return sprites


def pack(sprites):
    """Rows left to right, top to bottom; returns positions and the atlas height."""
    x = y = row = 0
    places = []
    for name, width, height, border, drawing in sprites:
        if x + width + PADDING > ATLAS_WIDTH:
            x, y, row = 0, y + row + PADDING, 0
        places.append((x + PADDING, y + PADDING))
        x += width + PADDING
        row = max(row, height)
    height = y + row + 2 * PADDING
    return places, height


def write_png(path, width, height, rgba):
    raw = bytearray()
    stride = width * 4
    for y in range(height):
        raw.append(0)
        raw.extend(rgba[y * stride:(y + 1) * stride])

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as file:
        file.write(png)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--data", default=DEFAULT_DATA, help="the balance data naming the shops")
    arguments = parser.parse_args()

    sprites = sprite_list(arguments.data)
    places, height = pack(sprites)
    atlas = bytearray(ATLAS_WIDTH * height * 4)
    frames = []
    for (name, width, tall, border, drawing), (x, y) in zip(sprites, places):
        canvas = Canvas(width, tall)
        drawing(canvas)
        px = canvas.pixels
        for row in range(tall):
            for column in range(width):
                i = (row * width + column) * 4
                o = ((y + row) * ATLAS_WIDTH + x + column) * 4
                alpha = px[i + 3]
                atlas[o:o + 4] = bytes((min(255, int(px[i] + 0.5)), min(255, int(px[i + 1] + 0.5)),
                                        min(255, int(px[i + 2] + 0.5)), min(255, int(alpha * 255 + 0.5))))
        frames.append({"name": name, "x": x, "y": y, "w": width, "h": tall,
                       "border": {"left": border, "right": border, "top": border, "bottom": border}})

    os.makedirs(OUT_FOLDER, exist_ok=True)
    write_png(os.path.join(OUT_FOLDER, "atlas.png"), ATLAS_WIDTH, height, atlas)
    with open(os.path.join(OUT_FOLDER, "atlas.json"), "w", encoding="utf-8") as file:
        # One sprite a line keeps the committed table readable and its diffs small.
        file.write('{"image": "atlas.png", "width": %d, "height": %d, "sprites": [\n' % (ATLAS_WIDTH, height))
        file.write(",\n".join("  " + json.dumps(frame) for frame in frames))
        file.write("\n]}\n")
    print(f"make_sprites: {len(frames)} sprites in a {ATLAS_WIDTH} x {height} atlas")


if __name__ == "__main__":
    main()
