#!/usr/bin/env python3
"""Draws the game's application icon, the one desktops show in their menus.

    python3 tools/make_icon.py

Writes dist/icons/aisles-<size>.png for every size a desktop asks of an application
(48 to 512 pixels). The drawing is one 96-unit picture in the style of the interface
sprites (tools/make_sprites.py, whose shapes and PNG writer it uses): a teal tile, the
market's front under a brick-red awning, an apple in its window and a gold coin. Running the
tool twice gives the same bytes.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_sprites as art  # noqa: E402  (the sprite tool is a sibling script, not a package)

SIZES = (48, 64, 128, 256, 512)
OUT_FOLDER = os.path.join(art.REPO, "dist", "icons")

TEAL = (40, 158, 150)
BRICK = (196, 72, 56)
CREAM = (250, 244, 230)
GRASS = (110, 190, 70)


def app_icon(c):
    tile = art.rect(4, 4, 92, 92, 20)
    c.fill(tile, art.darker(TEAL, 0.35))
    c.fill(art.rect(4, 4, 92, 88, 20), TEAL)
    c.fill(art.rect(4, 66, 92, 88, 0) & art.rect(4, 4, 92, 88, 20), GRASS)
    # The market: a cream front, a striped awning and one window with the first product.
    c.shape(art.rect(16, 34, 80, 74, 4), CREAM)
    c.shape(art.polygon([(12, 18), (84, 18), (84, 36), (12, 36)], 3), BRICK)
    for k in range(4):
        x0 = 12 + 18 * k + 9
        c.fill(art.rect(x0, 18, x0 + 9, 36), art.WHITE)
    for k in range(4):
        c.fill(art.circle(21 + 18 * k, 37, 9) & art.rect(12, 36, 84, 48), BRICK if k % 2 == 0 else art.WHITE)
    c.shape(art.rect(24, 50, 50, 74, 3), (120, 190, 220))
    art.small(c, art.apple, 24, 50, 0.27)
    c.shape(art.rect(56, 50, 72, 74, 2), art.darker(BRICK, 0.1))
    art.coin(c, 70, 70, 17)


def main():
    os.makedirs(OUT_FOLDER, exist_ok=True)
    for size in SIZES:
        canvas = art.Canvas(size, size)
        with art.Placed(0.0, 0.0, size / art.ICON):
            app_icon(canvas)
        px = canvas.pixels
        rgba = bytearray(size * size * 4)
        for i in range(0, len(rgba), 4):
            rgba[i:i + 4] = bytes((min(255, int(px[i] + 0.5)), min(255, int(px[i + 1] + 0.5)),
                                   min(255, int(px[i + 2] + 0.5)), min(255, int(px[i + 3] * 255 + 0.5))))
        art.write_png(os.path.join(OUT_FOLDER, f"aisles-{size}.png"), size, size, rgba)


if __name__ == "__main__":
    main()
