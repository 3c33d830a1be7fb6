# SPDX-License-Identifier: GPL-3.0-or-later
"""Shared helpers for the title scene's drawings: outline style, palette and circus lettering."""

import math
import os

INK = "#3a2a4d"  # the outline colour of all our art
LINE = 4  # the outline width

RED, RED_D = "#f0473c", "#c22a2e"
YELLOW, YELLOW_D = "#ffd23c", "#f0a81e"
ORANGE, ORANGE_D = "#ffa23c", "#e07a1e"
BLUE, BLUE_D = "#4ab8f0", "#2e86d0"
GREEN, GREEN_D = "#7fd448", "#58ae2c"
PINK, PINK_D = "#ff8cc6", "#e04f9c"
PURPLE, PURPLE_D = "#8f52cc", "#6c3aa6"
LILAC = "#b07ae0"
CREAM, CREAM_D = "#fff6e0", "#f0dcb8"
SKIN = "#ffd9b8"
WHITE = "#ffffff"

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", "..", "assets", "art"))


def svg(width, height, body, comment):
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
        f'viewBox="0 0 {width} {height}">\n  <!-- {comment} -->\n{body}\n</svg>\n'
    )


def write(folder, name, text):
    path = os.path.join(ROOT, folder, name + ".svg")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as out:
        out.write(text)


def outlined(inner, width=LINE):
    return (
        f'<g stroke="{INK}" stroke-width="{width}" stroke-linejoin="round" '
        f'stroke-linecap="round">{inner}</g>'
    )


def pts(points):
    return " ".join(f"{x:.1f},{y:.1f}" for x, y in points)


def smooth_path(points, closed=True):
    """A path through POINTS with rounded corners (Catmull-Rom turned into cubic curves)."""
    n = len(points)
    if n < 3:
        return "M" + "L".join(f"{x:.1f} {y:.1f}" for x, y in points)
    out = [f"M{points[0][0]:.1f} {points[0][1]:.1f}"]
    last = n if closed else n - 1
    for i in range(last):
        p0 = points[(i - 1) % n] if (closed or i > 0) else points[0]
        p1 = points[i]
        p2 = points[(i + 1) % n]
        p3 = points[(i + 2) % n] if (closed or i + 2 < n) else points[-1]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        out.append(f"C{c1[0]:.1f} {c1[1]:.1f} {c2[0]:.1f} {c2[1]:.1f} {p2[0]:.1f} {p2[1]:.1f}")
    if closed:
        out.append("Z")
    return "".join(out)


def star_points(cx, cy, r_out, r_in, count=5, turn=-90.0):
    points = []
    for k in range(count * 2):
        r = r_out if k % 2 == 0 else r_in
        a = math.radians(turn + k * 180.0 / count)
        points.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return points


# Capital letters as single strokes in a box 100 high; the number is the box width.
LETTERS = {
    "A": (70, "M8 92L35 10L62 92M18 64H52"),
    "B": (62, "M10 92V10H32C46 10 52 19 52 30C52 42 44 50 30 50H10M30 50H34C48 50 56 59 56 71C56 84 48 92 34 92H10"),
    "C": (60, "M54 22C48 13 40 10 32 10C16 10 8 28 8 51C8 74 16 92 32 92C40 92 48 88 54 80"),
    "E": (54, "M48 10H10V92H48M10 51H42"),
    "G": (64, "M55 20C49 13 41 10 33 10C17 10 8 28 8 51C8 74 17 92 33 92C47 92 56 82 56 66V56H38"),
    "H": (62, "M10 10V92M52 10V92M10 51H52"),
    "I": (22, "M11 10V92"),
    "K": (60, "M10 10V92M52 10L12 60M28 42L54 92"),
    "L": (52, "M10 10V92H46"),
    "M": (80, "M10 92V10L40 60L70 10V92"),
    "N": (64, "M10 92V10L54 92V10"),
    "O": (70, "M35 10C56 10 62 30 62 51C62 72 56 92 35 92C14 92 8 72 8 51C8 30 14 10 35 10Z"),
    "P": (58, "M10 92V10H32C46 10 54 19 54 31C54 44 46 52 32 52H10"),
    "R": (62, "M10 92V10H32C46 10 54 19 54 31C54 43 46 52 30 52H10M30 52L54 92"),
    "S": (58, "M50 20C45 13 38 10 30 10C18 10 10 17 10 29C10 54 52 44 52 70C52 84 42 92 29 92C20 92 12 88 7 80"),
    "T": (60, "M6 10H54M30 10V92"),
    "U": (62, "M10 10V64C10 82 18 92 31 92C44 92 52 82 52 64V10"),
    "Z": (58, "M8 10H50L8 92H50"),
    " ": (30, ""),
}
GAP = 12


def word_width(text):
    return sum(LETTERS[c][0] + GAP for c in text) - GAP


def lettering(text, box, colours, ink_width=30, colour_width=18, shine=True, arc=0.0):
    """TEXT in chunky circus letters fitted into BOX (x, y, w, h), each letter in the next colour.

    ARC bends the line upwards in the middle by that many pixels of the box."""
    bx, by, bw, bh = box
    total = word_width(text) + ink_width
    high = 100 + ink_width
    scale = min(bw / total, bh / high)
    x0 = bx + (bw - total * scale) / 2 + ink_width / 2 * scale
    y0 = by + (bh - high * scale) / 2 + ink_width / 2 * scale
    ink, colour, light = [], [], []
    offset = 0.0
    k = 0
    for c in text:
        w, d = LETTERS[c]
        if d:
            mid = (offset + w / 2) / (total - ink_width)  # 0..1 along the line
            lift = arc * 4 * mid * (1 - mid)
            tilt = -arc * 0.35 * (1 - 2 * mid)
            tx = x0 + offset * scale
            ty = y0 - lift * scale
            t = f'translate({tx:.1f} {ty:.1f}) scale({scale:.4f}) rotate({tilt:.1f} {w / 2} 50)'
            ink.append(f'<path transform="{t}" d="{d}"/>')
            colour.append(f'<path transform="{t}" d="{d}" stroke="{colours[k % len(colours)]}"/>')
            if shine:
                light.append(f'<path transform="{t} translate(-3 -3)" d="{d}"/>')
            k += 1
        offset += w + GAP
    sw = lambda v: f"{v:.2f}"  # noqa: E731  (widths are in letter units)
    out = [
        f'<g fill="none" stroke-linecap="round" stroke-linejoin="round">',
        f'<g stroke="{INK}" stroke-width="{sw(ink_width)}">{"".join(ink)}</g>',
        f'<g stroke-width="{sw(colour_width)}">{"".join(colour)}</g>',
    ]
    if shine:
        out.append(
            f'<g stroke="#fff" stroke-opacity="0.45" stroke-width="{sw(colour_width / 3.5)}">{"".join(light)}</g>'
        )
    out.append("</g>")
    return "".join(out)
