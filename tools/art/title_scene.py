#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the still drawings of the title sheet: sky, tent, plates, plant, stones and labels.

Run from anywhere: python3 tools/art/title_scene.py (the SVGs are committed)."""

import math
import sys

sys.dont_write_bytecode = True  # keep the source tree free of caches

from title_common import (  # noqa: E402
    BLUE, BLUE_D, CREAM, CREAM_D, GREEN, GREEN_D, INK, LILAC, ORANGE,
    ORANGE_D, PINK, PINK_D, PURPLE, PURPLE_D, RED, RED_D, WHITE, YELLOW,
    YELLOW_D, lettering, outlined, pts, smooth_path, star_points, svg, write)

SHEET = "titlesheet"


def sun():
    cx, cy = 124.5, 125.5
    rays = []
    for k in range(12):
        a = math.radians(k * 30 - 90)
        w = math.radians(11)
        r0, r1 = 80, 118 if k % 2 == 0 else 104
        p = [(cx + r0 * math.cos(a - w), cy + r0 * math.sin(a - w)),
             (cx + r1 * math.cos(a), cy + r1 * math.sin(a)),
             (cx + r0 * math.cos(a + w), cy + r0 * math.sin(a + w))]
        rays.append(f'<polygon points="{pts(p)}" fill="{ORANGE if k % 2 else YELLOW}"/>')
    face = (
        f'<circle cx="{cx}" cy="{cy}" r="82" fill="{YELLOW}"/>'
        f'<path d="M{cx + 70} {cy - 42}A82 82 0 0 1 {cx - 40} {cy + 72}C{cx + 20} {cy + 60} {cx + 64} {cy + 20} {cx + 70} {cy - 42}Z" fill="{YELLOW_D}" stroke="none"/>'
        f'<circle cx="{cx}" cy="{cy}" r="82" fill="none"/>'
        f'<path d="M{cx - 50} {cy - 40}C{cx - 40} {cy - 58} {cx - 16} {cy - 66} {cx} {cy - 66}" fill="none" stroke="#fff6d0" stroke-width="7"/>'
        f'<path d="M{cx - 40} {cy - 10}C{cx - 34} {cy - 20} {cx - 22} {cy - 20} {cx - 16} {cy - 10}M{cx + 16} {cy - 10}C{cx + 22} {cy - 20} {cx + 34} {cy - 20} {cx + 40} {cy - 10}" fill="none" stroke-width="6"/>'
        f'<circle cx="{cx - 46}" cy="{cy + 14}" r="11" fill="#ff9a7a" stroke="none"/>'
        f'<circle cx="{cx + 46}" cy="{cy + 14}" r="11" fill="#ff9a7a" stroke="none"/>'
        f'<path d="M{cx - 28} {cy + 16}C{cx - 18} {cy + 40} {cx + 18} {cy + 40} {cx + 28} {cy + 16}Z" fill="#c2304a"/>'
    )
    return svg(249, 251, outlined("".join(rays) + face), "The smiling sun over the circus.")


def cloud(width, height, puffs, comment):
    """PUFFS: circles (cx, cy, r); their union is the cloud, shaded along its bottom."""
    rings = "".join(f'<circle cx="{x}" cy="{y}" r="{r}"/>' for x, y, r in puffs)
    clip = f'<clipPath id="c">{rings}</clipPath>'
    body = (
        f'<defs>{clip}</defs>'
        f'<g fill="{INK}" stroke="{INK}" stroke-width="8">{rings}</g>'
        f'<g fill="{WHITE}">{rings}</g>'
        f'<g clip-path="url(#c)"><rect width="{width}" height="{height}" fill="#d2eefa"/>'
        + "".join(f'<circle cx="{x - r * 0.08:.1f}" cy="{y - r * 0.24:.1f}" r="{r * 0.9:.1f}" fill="{WHITE}"/>' for x, y, r in puffs)
        + '</g>'
    )
    return svg(width, height, body, comment)


def ground():
    w, h = 1425, 285
    path_x = 713  # where the tent's entrance stands
    hills = smooth_path([(-20, 40), (120, 14), (300, 34), (470, 10), (640, 30), (820, 8),
                         (1000, 32), (1180, 12), (1320, 30), (1450, 16), (1450, 300), (-20, 300)])
    front = smooth_path([(-20, 84), (200, 64), (420, 80), (713, 62), (1000, 78), (1240, 62),
                         (1450, 80), (1450, 300), (-20, 300)])
    sand = (f'<path d="M{path_x - 70} 70C{path_x - 120} 150 {path_x - 190} 220 {path_x - 230} 300'
            f'H{path_x + 230}C{path_x + 190} 220 {path_x + 120} 150 {path_x + 70} 70Z" fill="#f6d68c"/>'
            f'<path d="M{path_x + 40} 70C{path_x + 80} 150 {path_x + 130} 220 {path_x + 160} 300'
            f'H{path_x + 230}C{path_x + 190} 220 {path_x + 120} 150 {path_x + 70} 70Z" fill="#e6b866" stroke="none"/>')
    tufts = []
    for k, (x, y) in enumerate([(60, 150), (180, 220), (330, 130), (420, 240), (520, 170), (930, 160),
                                (1030, 230), (1130, 140), (1250, 210), (1370, 150), (260, 270), (1300, 270)]):
        tufts.append(f'<path d="M{x - 16} {y}C{x - 14} {y - 14} {x - 10} {y - 20} {x - 6} {y - 24}'
                     f'C{x - 4} {y - 14} {x - 2} {y - 8} {x} {y - 4}C{x + 2} {y - 16} {x + 6} {y - 26} {x + 12} {y - 30}'
                     f'C{x + 12} {y - 16} {x + 14} {y - 8} {x + 16} {y}" fill="none" stroke="{GREEN_D}" stroke-width="4"/>')
    flowers = []
    for k, (x, y) in enumerate([(110, 110), (380, 190), (470, 120), (980, 120), (1090, 200), (1330, 110), (220, 170), (1200, 250)]):
        c = [PINK, YELLOW, WHITE, BLUE][k % 4]
        petals = "".join(f'<circle cx="{x + 9 * math.cos(math.radians(a)):.1f}" cy="{y + 9 * math.sin(math.radians(a)):.1f}" r="7" fill="{c}"/>'
                         for a in range(0, 360, 72))
        flowers.append(outlined(petals + f'<circle cx="{x}" cy="{y}" r="6" fill="{ORANGE}"/>', 3))
    body = outlined(
        f'<path d="{hills}" fill="#a8e06c"/>'
        f'<path d="{front}" fill="{GREEN}"/>'
        f'<path d="M-20 210C300 190 700 200 1450 196V300H-20Z" fill="{GREEN_D}" stroke="none" opacity="0.55"/>'
        + sand) + "".join(tufts) + "".join(flowers)
    return svg(w, h, body, "The meadow in front of the tent, with the sandy way to its entrance.")


def stripes_cone(peak, left, right, bottom_sag, count, colours, shade=True):
    """A striped cone roof from PEAK down to the edge LEFT..RIGHT, which sags by BOTTOM_SAG."""
    (px, py), (lx, ly), (rx, ry) = peak, left, right
    parts = []
    for k in range(count):
        t0, t1 = k / count, (k + 1) / count
        def edge(t):
            return (lx + (rx - lx) * t, ly + (ry - ly) * t + bottom_sag * 4 * t * (1 - t))
        a, b = edge(t0), edge(t1)
        m = edge((t0 + t1) / 2)
        parts.append(f'<path d="M{px} {py}L{a[0]:.1f} {a[1]:.1f}Q{2 * m[0] - (a[0] + b[0]) / 2:.1f} {2 * m[1] - (a[1] + b[1]) / 2:.1f} {b[0]:.1f} {b[1]:.1f}Z" fill="{colours[k % 2]}" stroke="none"/>')
    outline_d = (f'M{px} {py}L{lx} {ly}Q{(lx + rx) / 2} {(ly + ry) / 2 + 2 * bottom_sag} {rx} {ry}Z')
    body = "".join(parts)
    if shade:
        sx = lx + (rx - lx) * 0.68
        sy = ly + (ry - ly) * 0.68 + bottom_sag * 4 * 0.68 * 0.32
        body += (f'<path d="M{px} {py}L{sx:.1f} {sy:.1f}Q{(sx + rx) / 2:.1f} {(sy + ry) / 2 + bottom_sag * 0.7:.1f} {rx} {ry}Z" '
                 f'fill="{INK}" opacity="0.16" stroke="none"/>')
    body += f'<path d="{outline_d}" fill="none"/>'
    return body


def stripes_wall(x0, x1, y0, y1, count, colours):
    w = (x1 - x0) / count
    body = "".join(f'<rect x="{x0 + k * w:.1f}" y="{y0}" width="{w + 0.5:.1f}" height="{y1 - y0}" fill="{colours[k % 2]}" stroke="none"/>'
                   for k in range(count))
    body += f'<rect x="{x0 + (x1 - x0) * 0.7:.1f}" y="{y0}" width="{(x1 - x0) * 0.3:.1f}" height="{y1 - y0}" fill="{INK}" opacity="0.16" stroke="none"/>'
    body += f'<rect x="{x0}" y="{y0}" width="{x1 - x0}" height="{y1 - y0}" fill="none"/>'
    return body


def scallops(x0, x1, y, count, depth, colours):
    w = (x1 - x0) / count
    body = ""
    for k in range(count):
        a = x0 + k * w
        body += f'<path d="M{a:.1f} {y}Q{a + w / 2:.1f} {y + depth * 2} {a + w:.1f} {y}Z" fill="{colours[k % 2]}"/>'
    return body


def tent():
    stripes = (RED, CREAM)
    body = []
    # The two towers at the back, each with a mast on its peak.
    for peak, half, base_y in (((361, 57), 100, 232), ((803, 34), 104, 214)):
        px, py = peak
        body.append(stripes_wall(px - half + 10, px + half - 10, base_y, 420, 6, stripes))
        body.append(stripes_cone(peak, (px - half, base_y), (px + half, base_y), 12, 8, stripes))
        body.append(scallops(px - half, px + half, base_y + 4, 6, 12, (YELLOW, BLUE)))
    # The front roof with the front mast on its peak, and the wall with the entrance.
    body.append(stripes_wall(44, 1094, 430, 624, 14, (CREAM, RED)))
    door = (f'<path d="M500 624V520C500 476 530 452 570 452C610 452 640 476 640 520V624Z" fill="#5a2d5e"/>'
            f'<path d="M504 624V524C504 492 520 470 544 462C548 520 540 580 526 624Z" fill="{PURPLE}"/>'
            f'<path d="M636 624V524C636 492 620 470 596 462C592 520 600 580 614 624Z" fill="{PURPLE}"/>'
            f'<path d="M636 624V524C636 500 628 484 616 472C616 540 620 590 626 624Z" fill="{PURPLE_D}" stroke="none"/>'
            f'<circle cx="530" cy="560" r="8" fill="{YELLOW}"/><circle cx="610" cy="560" r="8" fill="{YELLOW}"/>'
            f'<path d="M500 624V520C500 476 530 452 570 452C610 452 640 476 640 520V624" fill="none"/>')
    body.append(door)
    body.append(stripes_cone((570, 237), (24, 440), (1116, 440), 8, 16, stripes))
    body.append(scallops(24, 1116, 442, 20, 14, (YELLOW, BLUE)))
    body.append(f'<polygon points="{pts(star_points(570, 372, 30, 13))}" fill="{YELLOW}"/>')
    # A podium at the right for the frog to sit on.
    podium = (f'<path d="M1040 372V600C1040 612 1118 612 1118 600V372Z" fill="{BLUE}"/>'
              f'<path d="M1096 378V606C1108 604 1118 602 1118 600V372Z" fill="{BLUE_D}" stroke="none"/>'
              f'<path d="M1040 372V600C1040 612 1118 612 1118 600V372" fill="none"/>'
              f'<path d="M1040 420C1040 430 1118 430 1118 420M1040 560C1040 570 1118 570 1118 560" fill="none" stroke="{YELLOW}" stroke-width="8"/>'
              f'<polygon points="{pts(star_points(1079, 492, 24, 10))}" fill="{YELLOW}"/>'
              f'<ellipse cx="1079" cy="372" rx="39" ry="10" fill="{RED}"/>')
    body.append(podium)
    return svg(1138, 620, outlined("".join(body)), "The circus tent: two towers at the back, the big roof and the entrance.")


def tent_text(word, comment):
    colours = [RED, YELLOW, BLUE, GREEN, PINK, ORANGE, LILAC]
    ribbon = (f'<path d="M14 70C120 30 520 30 629 70L611 100L633 132C520 96 120 96 10 132L32 100Z" fill="{CREAM}"/>'
              f'<path d="M12 128C120 94 520 94 631 128L633 132C520 100 120 100 10 132Z" fill="{CREAM_D}" stroke="none"/>')
    letters = lettering(word, (36, 6, 571, 136), colours, arc=18)
    return svg(643, 148, outlined(ribbon) + letters, comment)


def stick(width, height, bottom, top, comment):
    (bx, by), (tx, ty) = bottom, top
    length = math.hypot(tx - bx, ty - by)
    angle = math.degrees(math.atan2(ty - by, tx - bx))
    bands = "".join(f'<rect x="{x}" y="-7" width="18" height="14" fill="{RED}" stroke="none" transform="skewX(-30)"/>'
                    for x in range(10, int(length), 36))
    body = (f'<g transform="translate({bx} {by}) rotate({angle:.2f})">'
            f'<defs><clipPath id="s"><rect x="0" y="-7" width="{length:.1f}" height="14" rx="7"/></clipPath></defs>'
            f'<rect x="0" y="-7" width="{length:.1f}" height="14" rx="7" fill="{WHITE}"/>'
            f'<g clip-path="url(#s)">{bands}<rect x="0" y="2" width="{length:.1f}" height="6" fill="{INK}" opacity="0.16"/></g>'
            f'<rect x="0" y="-7" width="{length:.1f}" height="14" rx="7" fill="none"/>'
            f'<circle cx="{length - 8:.1f}" cy="0" r="9" fill="{YELLOW}"/></g>')
    return svg(width, height, outlined(body), comment)


def plate(width, height, rim, rim_d, icon, word, comment):
    cx, cy = width / 2, height / 2
    rx, ry = cx - 4, cy - 4
    dots = ""
    for k in range(16):
        a = math.radians(k * 360 / 16)
        dots += f'<circle cx="{cx + (rx - 11) * math.cos(a):.1f}" cy="{cy + (ry - 11) * math.sin(a):.1f}" r="4.5" fill="{WHITE}" stroke="none"/>'
    body = outlined(
        f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="{rim}"/>'
        f'<path d="M{cx + rx * 0.5:.1f} {cy + ry * 0.87:.1f}A{rx} {ry} 0 0 0 {cx + rx:.1f} {cy}H{cx + rx - 22:.1f}A{rx - 22} {ry - 22} 0 0 1 {cx + (rx - 22) * 0.5:.1f} {cy + (ry - 22) * 0.87:.1f}Z" fill="{rim_d}" stroke="none"/>'
        + dots +
        f'<ellipse cx="{cx}" cy="{cy}" rx="{rx - 22}" ry="{ry - 22}" fill="{CREAM}"/>'
        f'<path d="M{cx - rx + 40:.1f} {cy + 20}C{cx - rx + 60:.1f} {cy + ry - 30:.1f} {cx + rx - 80:.1f} {cy + ry - 20:.1f} {cx + rx - 30:.1f} {cy + 10}'
        f'A{rx - 22} {ry - 22} 0 0 1 {cx - rx + 30:.1f} {cy + 10}Z" fill="{CREAM_D}" stroke="none"/>'
        f'<ellipse cx="{cx}" cy="{cy}" rx="{rx - 22}" ry="{ry - 22}" fill="none"/>'
        f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="none"/>')
    return svg(width, height, body + icon + word, comment)


DIGIT = {
    "1": "M14 26L36 8V94",
    "2": "M8 28C10 12 20 6 31 6C45 6 53 15 53 28C53 45 36 60 8 94H56",
}


def calc_icon(cx, cy):
    size = 0.42
    out = ""
    parts = [("1", RED), ("+", None), ("2", BLUE)]
    for k, (ch, colour) in enumerate(parts):
        x = cx + (k - 1) * 30 - 12
        t = f'translate({x:.1f} {cy - 21}) scale({size})'
        d = DIGIT.get(ch, "M10 50H50M30 30V70")
        c = colour or GREEN
        out += (f'<path transform="{t}" d="{d}" fill="none" stroke="{INK}" stroke-width="30" stroke-linecap="round" stroke-linejoin="round"/>'
                f'<path transform="{t}" d="{d}" fill="none" stroke="{c}" stroke-width="16" stroke-linecap="round" stroke-linejoin="round"/>')
    return out


def game_icon(cx, cy):
    """A die and a star: playing."""
    dx, dy = cx - 20, cy
    pips = "".join(f'<circle cx="{dx + px}" cy="{dy + py}" r="3.6" fill="{INK}" stroke="none"/>'
                   for px, py in ((-9, -9), (9, 9), (0, 0), (9, -9), (-9, 9)))
    die = (f'<g transform="rotate(-12 {dx} {dy})"><rect x="{dx - 19}" y="{dy - 19}" width="38" height="38" rx="9" fill="{WHITE}"/>'
           f'<path d="M{dx + 19} {dy - 6}V{dy + 10}C{dx + 19} {dy + 16} {dx + 16} {dy + 19} {dx + 10} {dy + 19}H{dx - 8}C{dx + 8} {dy + 12} {dx + 16} {dy + 4} {dx + 19} {dy - 6}Z" fill="{CREAM_D}" stroke="none"/>'
           f'<rect x="{dx - 19}" y="{dy - 19}" width="38" height="38" rx="9" fill="none"/>{pips}</g>')
    star = f'<polygon points="{pts(star_points(cx + 24, cy, 22, 10))}" fill="{YELLOW}"/>'
    return outlined(die + star, 3.5)


def plant():
    stems = outlined(
        f'<path d="M150 362C140 300 80 260 48 184" fill="none" stroke-width="16"/>'
        f'<path d="M168 362C178 290 230 220 258 144" fill="none" stroke-width="16"/>'
        f'<path d="M150 362C140 300 80 260 48 184" fill="none" stroke="{GREEN}" stroke-width="8"/>'
        f'<path d="M168 362C178 290 230 220 258 144" fill="none" stroke="{GREEN}" stroke-width="8"/>')
    leaves = ""
    for (x, y, a, s) in ((118, 300, -150, 1.0), (196, 300, -30, 1.0), (96, 250, -20, 0.8), (228, 232, -160, 0.8), (160, 340, -95, 0.9)):
        leaves += (f'<g transform="translate({x} {y}) rotate({a}) scale({s})">'
                   f'<path d="M0 0C20 -26 60 -26 82 0C60 26 20 26 0 0Z" fill="{GREEN}"/>'
                   f'<path d="M0 0C24 14 58 16 82 0C60 26 20 26 0 0Z" fill="{GREEN_D}" stroke="none"/>'
                   f'<path d="M6 0H64" fill="none" stroke-width="3"/></g>')
    pot = (f'<path d="M40 384L62 474C64 478 254 478 256 474L278 384Z" fill="{ORANGE}"/>'
           f'<path d="M230 384L214 476C236 476 254 476 256 474L278 384Z" fill="{ORANGE_D}" stroke="none"/>'
           f'<path d="M40 384L62 474C64 478 254 478 256 474L278 384Z" fill="none"/>'
           f'<rect x="26" y="352" width="266" height="34" rx="12" fill="{RED}"/>'
           f'<rect x="26" y="372" width="266" height="14" rx="7" fill="{RED_D}" stroke="none"/>'
           f'<rect x="26" y="352" width="266" height="34" rx="12" fill="none"/>'
           f'<rect x="26" y="382" width="266" height="46" rx="14" fill="{CREAM}"/>'
           f'<circle cx="110" cy="452" r="7" fill="{YELLOW}"/><circle cx="159" cy="456" r="7" fill="{YELLOW}"/><circle cx="208" cy="452" r="7" fill="{YELLOW}"/>')
    return svg(317, 480, stems + outlined(leaves + pot), "The plant whose two flowers choose the number range; the label sits on its pot.")


def flower(width, height, scale, comment):
    cx, cy = width / 2, height / 2
    petals, shades = "", ""
    for k in range(8):
        a = k * 45
        petals += (f'<g transform="translate({cx} {cy}) rotate({a})">'
                   f'<path d="M0 {-38 * scale:.1f}C{-40 * scale:.1f} {-60 * scale:.1f} {-34 * scale:.1f} {-100 * scale:.1f} 0 {-100 * scale:.1f}'
                   f'C{34 * scale:.1f} {-100 * scale:.1f} {40 * scale:.1f} {-60 * scale:.1f} 0 {-38 * scale:.1f}Z" fill="{PINK if k % 2 == 0 else "#ff6f91"}"/>'
                   f'<path d="M0 {-42 * scale:.1f}C{24 * scale:.1f} {-62 * scale:.1f} {24 * scale:.1f} {-88 * scale:.1f} {6 * scale:.1f} {-96 * scale:.1f}'
                   f'C{30 * scale:.1f} {-92 * scale:.1f} {38 * scale:.1f} {-60 * scale:.1f} 0 {-38 * scale:.1f}Z" fill="{PINK_D}" stroke="none" opacity="0.7"/></g>')
    centre = (f'<circle cx="{cx}" cy="{cy}" r="{50 * scale:.1f}" fill="{YELLOW}"/>'
              f'<circle cx="{cx}" cy="{cy}" r="{41 * scale:.1f}" fill="#fff3b0" stroke="none"/>')
    return svg(width, height, outlined(petals + shades + centre), comment)


def stone(width, height, icon, comment):
    cx, cy = width / 2, height / 2
    shape = smooth_path([(6, cy + 6), (14, 14), (cx, 5), (width - 12, 12), (width - 5, cy + 4),
                         (width - 10, height - 8), (cx, height - 5), (12, height - 9)])
    body = outlined(
        f'<path d="{shape}" fill="#c4bcd4"/>'
        f'<path d="M{width - 10} {cy - 8}C{width - 4} {cy + 20} {width - 20} {height - 6} {cx} {height - 6}C{cx + 18} {height - 20} {width - 18} {cy + 14} {width - 10} {cy - 8}Z" fill="#9a90ae" stroke="none"/>'
        f'<path d="M18 22C26 14 36 11 46 11" fill="none" stroke="#e8e2f0" stroke-width="5"/>'
        f'<path d="{shape}" fill="none"/>') + icon
    return svg(width, height, body, comment)


def gear(cx, cy, r):
    teeth = []
    for k in range(8):
        a = k * 45
        teeth.append(f'<rect x="{cx - r * 0.22:.1f}" y="{cy - r * 1.25:.1f}" width="{r * 0.44:.1f}" height="{r * 0.6:.1f}" rx="2" transform="rotate({a} {cx} {cy})"/>')
    return outlined(
        f'<g fill="{YELLOW}">{"".join(teeth)}</g>'
        f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{YELLOW}"/>'
        f'<g fill="{YELLOW}" stroke="none">{"".join(teeth)}</g>'
        f'<circle cx="{cx}" cy="{cy}" r="{r * 0.4:.1f}" fill="#c4bcd4"/>', 3)


def info_icon(cx, cy):
    return (f'<g stroke-linecap="round" fill="none"><path d="M{cx} {cy - 4}V{cy + 18}" stroke="{INK}" stroke-width="17"/>'
            f'<circle cx="{cx}" cy="{cy - 20}" r="8.5" fill="{INK}"/>'
            f'<path d="M{cx} {cy - 4}V{cy + 18}" stroke="{BLUE}" stroke-width="9"/>'
            f'<circle cx="{cx}" cy="{cy - 20}" r="4.5" fill="{BLUE}"/></g>')


def ok():
    body = outlined(
        f'<circle cx="52" cy="50" r="46" fill="{GREEN}"/>'
        f'<path d="M92 32A46 46 0 0 1 30 90C70 84 92 60 92 32Z" fill="{GREEN_D}" stroke="none"/>'
        f'<path d="M22 30C30 16 44 9 56 9" fill="none" stroke="#c8f0a0" stroke-width="6"/>'
        f'<circle cx="52" cy="50" r="46" fill="none"/>'
        f'<path d="M28 52L45 69L77 33" fill="none" stroke-width="20"/>'
        f'<path d="M28 52L45 69L77 33" fill="none" stroke="{WHITE}" stroke-width="11"/>')
    return svg(104, 100, body, "The check button that confirms the chosen player.")



def wing(width, height, mirrored, comment):
    sx, sy = width / 130, height / 190
    inner = (f'<path d="M128 92C110 60 84 18 50 8C20 0 4 20 8 44C12 72 44 90 126 96Z" fill="{BLUE}"/>'
             f'<path d="M126 92C108 66 86 36 62 26C78 44 92 66 104 90Z" fill="{BLUE_D}" stroke="none"/>'
             f'<path d="M126 100C90 104 46 114 30 140C18 162 34 186 58 182C86 178 112 142 128 104Z" fill="{PINK}"/>'
             f'<path d="M124 106C104 126 88 150 70 170C92 160 110 134 124 106Z" fill="{PINK_D}" stroke="none"/>'
             f'<circle cx="42" cy="38" r="13" fill="{YELLOW}" stroke-width="3"/>'
             f'<circle cx="76" cy="50" r="7" fill="#fff6d0" stroke-width="3"/>'
             f'<circle cx="52" cy="154" r="10" fill="{YELLOW}" stroke-width="3"/>')
    flip = f"translate({width} 0) scale(-1 1) " if mirrored else ""
    body = (f'<g transform="{flip}translate(1 2) scale({(width - 2) / 130:.4f} {(height - 4) / 190:.4f})">'
            f'<g stroke="{INK}" stroke-width="{LINE_W / ((sx + sy) / 2):.2f}" stroke-linejoin="round">{inner}</g></g>')
    return svg(width, height, body, comment)


LINE_W = 4


def main():
    # The flying game's sky draws the same sun and clouds (its sheet carries a copy).
    for sheet in (SHEET, "gamesheet"):
        write(sheet, "sun", sun())
    clouds = {
        "cloud1": cloud(314, 140, [(60, 92, 42), (118, 66, 56), (190, 58, 52), (250, 86, 44), (156, 98, 36), (96, 100, 34), (220, 102, 32)],
                        "A wide cloud."),
        "cloud2": cloud(279, 161, [(58, 108, 46), (120, 70, 62), (190, 84, 54), (232, 114, 38), (150, 118, 36)],
                        "A tall cloud."),
        "cloud3": cloud(240, 151, [(52, 102, 42), (108, 66, 56), (172, 84, 48), (200, 112, 34), (120, 112, 32)],
                        "A small cloud."),
    }
    for name, drawing in clouds.items():
        for sheet in (SHEET, "gamesheet"):
            write(sheet, name, drawing)
    write(SHEET, "background_start", ground())
    write(SHEET, "tent", tent())
    write(SHEET, "tent_text", tent_text("ZIRKUS NUMBOLO", "The tent's lettering in German."))
    write(SHEET, "tent_text_en", tent_text("CIRCUS NUMBOLO", "The tent's lettering in English."))
    write(SHEET, "stick_calc", stick(65, 349, (48, 340), (14, 8), "The pole that carries the arithmetic plate."))
    write(SHEET, "stick_game", stick(121, 261, (14, 252), (112, 8), "The pole that carries the games plate."))
    calc = calc_icon(182, 62)
    write(SHEET, "plate_calc", plate(364, 240, BLUE, BLUE_D, calc,
                                     lettering("RECHNEN", (70, 92, 224, 84), [RED, ORANGE, YELLOW, GREEN, BLUE, PURPLE, PINK]),
                                     "The spinning plate that opens the arithmetic exercises (German)."))
    write(SHEET, "plate_calc_en", plate(364, 240, BLUE, BLUE_D, calc,
                                        lettering("MATHS", (80, 92, 204, 84), [RED, ORANGE, YELLOW, GREEN, PINK]),
                                        "The spinning plate that opens the arithmetic exercises (English)."))
    game = game_icon(152, 70)
    write(SHEET, "plate_game", plate(305, 252, PINK, PINK_D, game,
                                     lettering("SPIELE", (62, 100, 181, 80), [BLUE, GREEN, ORANGE, RED, PURPLE, YELLOW]),
                                     "The spinning plate that opens the games (German)."))
    write(SHEET, "plate_game_en", plate(305, 252, PINK, PINK_D, game,
                                        lettering("GAMES", (62, 100, 181, 80), [BLUE, GREEN, ORANGE, RED, PURPLE]),
                                        "The spinning plate that opens the games (English)."))
    write(SHEET, "plant_range", plant())
    write(SHEET, "flower_big", flower(221, 215, 1.06, "The big flower: the number range that is chosen."))
    write(SHEET, "flower_small", flower(142, 138, 0.68, "The small flower: a touch chooses its number range."))
    write(SHEET, "stone_config", stone(105, 78, gear(52, 41, 19), "The stone that leads to the settings."))
    write(SHEET, "stone_info", stone(73, 78, info_icon(36, 42), "The stone that leads to the information."))
    write(SHEET, "number_range", svg(246, 43, lettering("ZAHLENRAUM", (2, 1, 242, 41), [RED], 30, 16, shine=False),
                                     "The label under the flowers (German)."))
    write(SHEET, "number_range_en", svg(245, 37, lettering("NUMBER RANGE", (2, 1, 241, 35), [RED], 30, 16, shine=False),
                                        "The label under the flowers (English)."))
    write(SHEET, "ok", ok())
    write(SHEET, "wing_left", wing(145, 247, False, "Varod's left wing, fixed to her back at the middle of its right edge."))
    write(SHEET, "wing_right", wing(171, 248, True, "Varod's right wing, fixed to her back at the middle of its left edge."))


if __name__ == "__main__":
    main()
