#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws the own-file pictures of the levels into assets/art/images/*.svg.

Run from anywhere: python3 tools/art/images_draw.py
Every picture is plain SVG in the house style: dark outline #3a2a4d of width 4,
flat fills with one darker shade, rounded forms, warm circus colours.
"""
import math
import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.normpath(os.path.join(HERE, '..', '..', 'assets', 'art', 'images'))
ART = os.path.normpath(os.path.join(HERE, '..', '..', 'assets', 'art'))

OL = '#3a2a4d'
RED, RED_D = '#f0473c', '#c22a2e'
YEL, YEL_D = '#ffc93c', '#f0a818'
BLUE, BLUE_D = '#52b6f2', '#2e86d0'
GREEN, GREEN_D = '#7fd448', '#4fa62a'
PINK, PINK_D = '#ff8cc6', '#e04f9c'
PURP, PURP_D = '#8f52cc', '#6a38a4'
LILAC = '#b07ae0'
CREAM, CREAM_D = '#fff3d6', '#f5d9a8'
SKIN, SKIN_D = '#ffd9b8', '#f2b894'
WOOD, WOOD_D = '#e8a35a', '#c27a36'

LINE = f'stroke="{OL}" stroke-width="4" stroke-linejoin="round" stroke-linecap="round"'


def svg(name, w, h, comment, body):
    text = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            f'  <!-- {comment} -->\n{body}\n</svg>\n')
    with open(os.path.join(OUT, name + '.svg'), 'w') as f:
        f.write(text)


def g(content, extra=''):
    return f'<g {LINE} {extra}>\n{content}\n</g>'


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for k in range(2 * n):
        r = r_out if k % 2 == 0 else r_in
        a = math.radians(rot + k * 180 / n)
        pts.append(f'{cx + r * math.cos(a):.1f},{cy + r * math.sin(a):.1f}')
    return ' '.join(pts)


def star(cx, cy, r, fill, sw=3):
    return (f'<polygon points="{star_points(cx, cy, r, r * 0.45)}" fill="{fill}" '
            f'stroke="{OL}" stroke-width="{sw}" stroke-linejoin="round"/>')


def read(path):
    with open(os.path.join(ART, path)) as f:
        return f.read()


# --- small pieces ---------------------------------------------------------------------------------

def spark():
    svg('spark', 8, 32, 'One spark of a burst: white, so that the game can tint it.',
        '<ellipse cx="4" cy="16" rx="3.8" ry="15.5" fill="#ffffff" fill-opacity="0.55"/>\n'
        '<ellipse cx="4" cy="15" rx="2.4" ry="12" fill="#ffffff"/>\n'
        '<ellipse cx="4" cy="12" rx="1.2" ry="7" fill="#fffdf4"/>')


def hat_shadow():
    svg('hat_shadow', 242, 63, 'The soft shadow under a hat of the shell game.',
        f'<ellipse cx="121" cy="32" rx="119" ry="29" fill="{OL}" fill-opacity="0.18"/>\n'
        f'<ellipse cx="121" cy="32" rx="100" ry="22" fill="{OL}" fill-opacity="0.2"/>\n'
        f'<ellipse cx="121" cy="32" rx="78" ry="15" fill="{OL}" fill-opacity="0.2"/>')


def benches():
    src = read('globalsheet/bank.svg')
    body = src.split('\n', 2)[2].rsplit('</svg>', 1)[0].strip()
    body = re.sub(r'\s*<!--.*?-->', '', body)
    svg('bank', 1426, 188, 'The red bench along the ring.', body)
    blue = (body.replace('#52b6f2', '@STAR@').replace('#f0473c', BLUE).replace('#c22a2e', BLUE_D)
            .replace('@STAR@', RED))
    svg('bank1', 1426, 188, 'The blue bench along the ring.', blue)


def rings():
    src = read('globalsheet/manege2.svg')
    body = src.split('\n', 2)[2].rsplit('</svg>', 1)[0].strip()
    # Tent stripes fan out from the top of the tent down to every edge of the picture.
    def stripes(col):
        out = ''
        for k in range(-1, 24):
            a0, a1 = math.radians(-4 + 8 * k), math.radians(4 + 8 * k)
            x0, y0 = 713 + 2400 * math.cos(a0), -60 + 2400 * math.sin(a0)
            x1, y1 = 713 + 2400 * math.cos(a1), -60 + 2400 * math.sin(a1)
            fill = col if k % 2 == 0 else CREAM
            out += f'<path d="M713 -60L{x0:.0f} {y0:.0f}L{x1:.0f} {y1:.0f}Z" fill="{fill}"/>'
        return out
    lines = body.split('\n')
    lines[0] = stripes(RED)
    svg('manege2', 1425, 530, 'The circus ring inside the red tent, seen from the front.', '\n'.join(lines))
    lines[0] = stripes(BLUE)
    blue = '\n'.join(lines).replace('#c22a2e', BLUE_D)
    svg('manege1', 1425, 568, 'The circus ring inside the blue tent, seen from the front.',
        f'<g transform="scale(1 {568 / 530:.5f})">\n{blue}\n</g>')


def titles():
    src = read('globalsheet/title_de.svg')
    m = re.search(r'<g transform="translate\([^)]*\) scale\([^)]*\)">(.*)</g>\s*</svg>', src, re.S)
    letters = m.group(1)
    for name, w in (('title_Numbolo', 755), ('title_Numbolo_en', 699)):
        s = 0.66
        lw = 485 * s
        lx = (w - lw) / 2 + 6 * s
        band = (f'<path d="M4 30H70V96H4L26 63Z" fill="{RED_D}"/>'
                f'<path d="M{w - 4} 30H{w - 70}V96H{w - 4}L{w - 26} 63Z" fill="{RED_D}"/>'
                f'<path d="M52 18H{w - 52}V84H52Z" fill="{RED}"/>'
                f'<path d="M52 70H{w - 52}V84H52Z" fill="{RED_D}" stroke="none"/>'
                f'<path d="M52 18H{w - 52}V84H52Z" fill="none"/>'
                f'<path d="M52 84L70 96V84Z" fill="{OL}"/><path d="M{w - 52} 84L{w - 70} 96V84Z" fill="{OL}"/>')
        deco = ''
        for k, col in enumerate((YEL, BLUE, GREEN)):
            x = 90 + k * ((lx - 130) / 2.6)
            deco += star(x + 10, 50, 17 - 2 * k, col)
            deco += star(w - x - 10, 50, 17 - 2 * k, col)
        ty = 50 - 57 * s
        svg(name, w, 100, "The game's name in circus letters on a ribbon.",
            g(band) + '\n' + deco + f'\n<g transform="translate({lx:.1f} {ty:.1f}) scale({s})">{letters}</g>')


def curtain():
    # Right stage curtain, gathered by a rope; its inner (left) edge bows out to the tie.
    w, h = 299, 896
    tie = 560

    def inner(y):
        if y <= tie:
            t = y / tie
            return 8 + 150 * math.sin(t * math.pi / 2) ** 1.6
        t = (y - tie) / (h - tie)
        return 158 - 120 * math.sin(t * math.pi / 2)

    n = 6
    ys = list(range(0, h + 1, 16))
    folds = ''
    for k in range(n):
        left = [(inner(y) + (w - inner(y)) * k / n + 6 * math.sin(y / 60 + k), y) for y in ys]
        right = [(inner(y) + (w - inner(y)) * (k + 1) / n + 6 * math.sin(y / 60 + k + 1), y) for y in ys]
        if k == n - 1:
            right = [(w + 2, y) for y in ys]
        pts = left + right[::-1]
        d = 'M' + 'L'.join(f'{x:.1f} {y}' for x, y in pts) + 'Z'
        folds += f'<path d="{d}" fill="{RED if k % 2 == 0 else RED_D}"/>'
        # a soft light streak down each bright fold
        if k % 2 == 0:
            mid = [((a[0] * 0.7 + b[0] * 0.3), a[1]) for a, b in zip(left, right)]
            d = 'M' + 'L'.join(f'{x:.1f} {y}' for x, y in mid)
            folds += f'<path d="{d}" fill="none" stroke="#ff7a6a" stroke-width="7" stroke-linecap="round"/>'
    edge = 'M' + 'L'.join(f'{inner(y):.1f} {y}' for y in ys)
    out = folds + f'\n<path d="{edge}" fill="none" {LINE}/>'
    # valance with scallops at the top
    sc = ''.join(f'<circle cx="{x}" cy="112" r="26" fill="{YEL}"/>' for x in range(12, 310, 48))
    out += '\n' + g(f'<g stroke-width="3">{sc}</g>'
                    f'<rect x="-6" y="40" width="{w + 12}" height="76" fill="{YEL}"/>'
                    f'<rect x="-6" y="92" width="{w + 12}" height="24" fill="{YEL_D}" stroke="none"/>'
                    f'<rect x="-6" y="40" width="{w + 12}" height="76" fill="none"/>')
    for k, x in enumerate(range(40, 300, 80)):
        out += star(x, 72, 16, (PINK, BLUE, GREEN, PURP)[k % 4])
    # the tie-back rope and tassel
    ix = inner(tie)
    out += '\n' + g(f'<path d="M{ix - 6:.0f} {tie - 20}C{ix + 60:.0f} {tie - 40} {w - 30} {tie - 20} {w + 4} {tie - 6}'
                    f'L{w + 4} {tie + 22}C{w - 30} {tie + 10} {ix + 60:.0f} {tie - 6} {ix - 4:.0f} {tie + 12}Z" fill="{YEL}"/>'
                    f'<circle cx="{ix:.0f}" cy="{tie - 4}" r="17" fill="{YEL}"/>'
                    f'<path d="M{ix - 14:.0f} {tie + 8}L{ix - 24:.0f} {tie + 70}H{ix + 24:.0f}L{ix + 14:.0f} {tie + 8}Z" fill="{YEL_D}"/>'
                    f'<path d="M{ix - 10:.0f} {tie + 30}V{tie + 64}M{ix:.0f} {tie + 30}V{tie + 66}M{ix + 10:.0f} {tie + 30}V{tie + 64}" stroke-width="3" fill="none"/>')
    svg('curtain_right', w, h, 'The red stage curtain at the right edge; the left one is this one mirrored.', out)


def podium(name, w, h, top, top_d, side, side_d, trim, deco, comment):
    rx, ry, cy = w / 2 - 4, 30, 36
    bottom = h - 30
    side_path = f'M4 {cy}V{bottom}A{rx} 24 0 0 0 {w - 4} {bottom}V{cy}Z'
    out = g(f'<path d="{side_path}" fill="{side}"/>'
            f'<path d="M{w * 0.72:.0f} {cy + 20}V{bottom + 20}A{rx} 24 0 0 0 {w - 4} {bottom}V{cy}Z" fill="{side_d}" stroke="none"/>'
            f'<path d="M4 {bottom - 14}A{rx} 24 0 0 0 {w - 4} {bottom - 14}V{bottom}A{rx} 24 0 0 1 4 {bottom}Z" fill="{trim}"/>'
            f'<path d="{side_path}" fill="none"/>'
            f'<ellipse cx="{w / 2}" cy="{cy}" rx="{rx}" ry="{ry}" fill="{top}"/>'
            f'<ellipse cx="{w / 2}" cy="{cy + 4}" rx="{rx - 22}" ry="{ry - 10}" fill="{top_d}" stroke="none"/>'
            f'<ellipse cx="{w / 2}" cy="{cy}" rx="{rx}" ry="{ry}" fill="none"/>')
    out += '\n' + deco
    svg(name, w, h, comment, out)


def podiums():
    dots = ''.join(star(x, 92, 11, YEL, 2.5) for x in (40, 255))
    podium('podestal', 295, 125, YEL, '#ffdc70', RED, RED_D, YEL, dots,
           'A round circus podium for a seal to sit on.')
    dots = ''.join(star(x, 90, 12, YEL, 2.5) for x in (50, 147, 245))
    podium('podestal1', 295, 125, '#ffe07a', YEL, PURP, PURP_D, YEL, dots,
           'The purple podium where the lion waits.')
    dots = ''.join(f'<circle cx="{x}" cy="88" r="6" fill="{GREEN}" stroke="{OL}" stroke-width="2.5"/>' for x in (28, 268))
    podium('podestal2', 296, 126, CREAM, '#fff8e6', '#fff0b8', '#f7dc8a', GREEN, dots,
           'A light podium that carries a number for the lion to land on.')


def crate(name, w, h, frame, frame_d, comment):
    t = round(w * 0.11)
    r = round(w * 0.05)
    inner_w, inner_h = w - 8 - 2 * t, h - 8 - 2 * t
    planks = ''.join(f'<path d="M{4 + t} {4 + t + inner_h * k / 4:.0f}H{w - 4 - t}" stroke="#e8c48a" stroke-width="3"/>'
                     for k in (1, 2, 3))
    bolts = ''.join(f'<circle cx="{x}" cy="{y}" r="{t * 0.18:.1f}" fill="{YEL}" stroke="{OL}" stroke-width="2.5"/>'
                    for x in (4 + t / 2, w - 4 - t / 2) for y in (4 + t / 2, h - 4 - t / 2))
    out = g(f'<rect x="4" y="4" width="{w - 8}" height="{h - 8}" rx="{r}" fill="{frame}"/>'
            f'<path d="M{w - 4 - t} {4 + t}H{w - 4}V{h - 4 - r}Q{w - 4} {h - 4} {w - 4 - r} {h - 4}H{4 + t}V{h - 4 - t}H{w - 4 - t}Z" fill="{frame_d}" stroke="none"/>'
            f'<rect x="4" y="4" width="{w - 8}" height="{h - 8}" rx="{r}" fill="none"/>'
            f'<rect x="{4 + t}" y="{4 + t}" width="{inner_w}" height="{inner_h}" rx="{r / 2}" fill="#ffe9c2"/>'
            + planks +
            f'<rect x="{4 + t}" y="{4 + t}" width="{inner_w}" height="{inner_h}" rx="{r / 2}" fill="none"/>') + bolts
    svg(name, w, h, comment, out)


def crates():
    crate('crate_left', 210, 194, RED, RED_D, 'The small red crate the clown holds on the left.')
    crate('crate_left_big', 310, 286, RED, RED_D, 'The big red crate the clown holds on the left.')
    crate('crate_right', 210, 195, BLUE, BLUE_D, 'The small blue crate the clown holds on the right.')
    crate('crate_right_big', 310, 288, BLUE, BLUE_D, 'The big blue crate the clown holds on the right.')


def table():
    w, h = 936, 315
    # top surface seen from slightly above, then a cloth with scallops hanging down the front
    top = f'M40 20H{w - 40}Q{w - 6} 20 {w - 8} 60L{w - 4} 176H4L8 60Q6 20 40 20Z'
    cloth = f'M4 170H{w - 4}V250'
    for k in range(12, -1, -1):
        x1 = 4 + (w - 8) * k / 12
        cloth += f'L{x1:.1f} 250' if k == 12 else f'Q{x1 + (w - 8) / 24:.1f} 306 {x1:.1f} 250'
    cloth += 'Z'
    out = g(f'<path d="{cloth}" fill="{RED}"/>'
            f'<path d="M4 204H{w - 4}V232H4Z" fill="{RED_D}" stroke="none"/>'
            f'<path d="{cloth}" fill="none"/>'
            f'<path d="{top}" fill="{YEL}"/>'
            f'<path d="M60 34H{w - 60}Q{w - 30} 34 {w - 30} 64L{w - 26} 150H26L30 64Q30 34 60 34Z" fill="#ffdc70" stroke="none"/>'
            f'<path d="M4 150H{w - 4}L{w - 4} 176H4Z" fill="{YEL_D}" stroke="none"/>'
            f'<path d="{top}" fill="none"/>')
    out += ''.join(star(4 + (w - 8) * (k + 0.5) / 12, 268, 12, YEL, 2.5) for k in range(12))
    out += ''.join(f'<circle cx="{x}" cy="163" r="6" fill="#fff6a0" stroke="{OL}" stroke-width="2.5"/>'
                   for x in range(40, w - 30, 62))
    out += (f'<path d="M70 52Q{w / 2} 40 {w - 70} 52" fill="none" stroke="#ffffff" stroke-opacity="0.45" '
            f'stroke-width="10" stroke-linecap="round"/>')
    svg('table', w, h, 'The magic table of the shell game with its red cloth.', out)


def top_hat(name, w, h, crown, crown_d, band, comment, light=False):
    cx = w / 2
    brim_y, brim_rx, brim_ry = h * 0.86, w / 2 - 4, h * 0.1
    top_y = h * 0.06
    cw_top, cw_bot = w * 0.30, w * 0.34
    crown_path = (f'M{cx - cw_bot:.1f} {brim_y:.1f}L{cx - cw_top:.1f} {top_y + 12:.1f}'
                  f'Q{cx - cw_top:.1f} {top_y:.1f} {cx:.1f} {top_y:.1f}Q{cx + cw_top:.1f} {top_y:.1f} {cx + cw_top:.1f} {top_y + 12:.1f}'
                  f'L{cx + cw_bot:.1f} {brim_y:.1f}Z')
    band_top, band_bot = brim_y - h * 0.24, brim_y - h * 0.08
    shade = (f'M{cx + cw_top * 0.45:.1f} {top_y + 4:.1f}Q{cx + cw_top:.1f} {top_y + 2:.1f} {cx + cw_top:.1f} {top_y + 12:.1f}'
             f'L{cx + cw_bot:.1f} {brim_y:.1f}H{cx + cw_bot * 0.55:.1f}Z')
    out = g(f'<ellipse cx="{cx}" cy="{brim_y:.1f}" rx="{brim_rx}" ry="{brim_ry:.1f}" fill="{crown_d}"/>'
            f'<path d="{crown_path}" fill="{crown}"/>'
            f'<path d="{shade}" fill="{crown_d}" stroke="none" fill-opacity="0.55"/>'
            f'<path d="M{cx - cw_bot * 0.98:.1f} {band_top:.1f}H{cx + cw_bot * 0.98:.1f}L{cx + cw_bot:.1f} {band_bot:.1f}H{cx - cw_bot:.1f}Z" fill="{band}"/>'
            f'<path d="{crown_path}" fill="none"/>'
            f'<path d="M{cx - brim_rx:.1f} {brim_y:.1f}A{brim_rx} {brim_ry:.1f} 0 0 0 {cx + brim_rx:.1f} {brim_y:.1f}" fill="{crown_d}"/>'
            f'<path d="M{cx - cw_top * 0.55:.1f} {top_y + 14:.1f}Q{cx - cw_top * 0.62:.1f} {h * 0.35:.1f} {cx - cw_bot * 0.72:.1f} {band_top - 8:.1f}" '
            f'fill="none" stroke="#ffffff" stroke-opacity="0.5" stroke-width="{w * 0.035:.1f}"/>')
    out += star(cx, (band_top + band_bot) / 2, (band_bot - band_top) * 0.55, YEL, 3)
    svg(name, w, h, comment, out)


def hats():
    top_hat('hat', 170, 169, CREAM, CREAM_D, RED, 'A light top hat with a sign on it, for the clown.')
    top_hat('hat_shell', 244, 277, PURP, PURP_D, YEL, 'A purple top hat of the shell game; it hides a ball.')


def box_pictures():
    w, h = 502, 349
    outer = f'<rect x="6" y="6" width="{w - 12}" height="{h - 12}" rx="26" '
    studs = ''.join(f'<circle cx="{x}" cy="{y}" r="11" fill="{YEL}" stroke="{OL}" stroke-width="3"/>'
                    for x in (30, w - 30) for y in (30, h - 30))
    # the open box: a deep inside where the stars shine, split into a left and a right half
    inside = (f'<rect x="52" y="52" width="{w - 104}" height="{h - 104}" rx="14" fill="#2c2150"/>'
              f'<rect x="52" y="52" width="{w - 104}" height="40" rx="14" fill="#1d1538" stroke="none"/>'
              f'<path d="M{w / 2} 60V{h - 60}" stroke="{LILAC}" stroke-width="4" stroke-dasharray="10 12" fill="none"/>'
              f'<rect x="52" y="52" width="{w - 104}" height="{h - 104}" rx="14" fill="none"/>')
    body = g(outer + f'fill="{PURP}"/>'
             f'<path d="M6 {h - 70}H{w - 6}V{h - 32}Q{w - 6} {h - 6} {w - 32} {h - 6}H32Q6 {h - 6} 6 {h - 32}Z" fill="{PURP_D}" stroke="none"/>'
             + outer + 'fill="none"/>' + inside) + studs
    sparkle = ''.join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#fff6c0" fill-opacity="0.5"/>'
                      for x, y, r in ((100, 250, 3), (380, 120, 3), (420, 260, 2.5), (150, 110, 2.5), (300, 270, 2)))
    svg('box', w, h, 'The open magic box; stars appear in its left and right halves.', body + sparkle)
    # the lid: covers the whole box; the equation plate lies on its lower right
    deco = ''.join(star(x, y, r, c) for x, y, r, c in
                   ((52, 60, 20, RED), (120, 40, 11, PINK), (w - 60, 56, 16, BLUE), (60, h - 60, 14, GREEN),
                    (w - 48, h - 46, 12, RED), (250, 34, 12, BLUE), (380, 44, 9, GREEN), (36, 160, 10, PINK)))
    lid = g(outer + f'fill="{YEL}"/>'
            f'<path d="M6 {h - 70}H{w - 6}V{h - 32}Q{w - 6} {h - 6} {w - 32} {h - 6}H32Q6 {h - 6} 6 {h - 32}Z" fill="{YEL_D}" stroke="none"/>'
            f'<rect x="22" y="22" width="{w - 44}" height="{h - 44}" rx="18" fill="none" stroke="{RED}" stroke-width="8"/>'
            + outer + 'fill="none"/>') + deco
    svg('box_dark', w, h, 'The lid of the magic box, drawn exactly over the box.', lid)


def hoop():
    # the hoop the lion jumps through, seen at an angle: an upright ellipse in two halves
    w, h = 93, 402
    rx, ry, t = 88, 196, 20
    for name, left, colour, stripe, comment in (
            ('ring1', True, RED_D, '#e9d3bd', 'The back (left) half of the hoop.'),
            ('ring2', False, RED, CREAM, 'The front (right) half of the hoop.')):
        cx = w - 2 if left else 2
        sweep = 0 if left else 1
        outer_arc = f'M{cx} {h / 2 - ry}A{rx} {ry} 0 0 {sweep} {cx} {h / 2 + ry}'
        d = (outer_arc + f'V{h / 2 + ry - t}A{rx - t} {ry - t} 0 0 {1 - sweep} {cx} {h / 2 - ry + t}Z')
        n = 14
        stripes = ''
        for k in range(n):
            if k % 2:
                continue
            a0 = -math.pi / 2 + math.pi * k / n
            a1 = -math.pi / 2 + math.pi * (k + 1) / n
            sx = -1 if left else 1

            def pt(a, r_x, r_y):
                return f'{cx + sx * r_x * math.cos(a):.1f} {h / 2 + r_y * math.sin(a):.1f}'
            stripes += (f'<path d="M{pt(a0, rx + 2, ry + 2)}L{pt(a1, rx + 2, ry + 2)}L{pt(a1, rx - t - 2, ry - t - 2)}'
                        f'L{pt(a0, rx - t - 2, ry - t - 2)}Z" fill="{stripe}"/>')
        out = (f'<clipPath id="c"><path d="{d}"/></clipPath>'
               f'<path d="{d}" fill="{colour}"/><g clip-path="url(#c)">{stripes}</g>'
               f'<path d="{d}" fill="none" {LINE}/>')
        svg(name, w, h, comment, out)


def stand():
    w, h = 111, 261
    out = g(f'<path d="M44 6H67V200H44Z" fill="{YEL}"/>'
            f'<path d="M58 6H67V200H58Z" fill="{YEL_D}" stroke="none"/>'
            f'<path d="M44 6H67V200H44Z" fill="none"/>'
            f'<path d="M36 4H75V20H36Z" fill="{RED}"/>'
            f'<path d="M30 186H81L95 228H16Z" fill="{RED}"/>'
            f'<path d="M60 186H81L95 228H66Z" fill="{RED_D}" stroke="none"/>'
            f'<path d="M30 186H81L95 228H16Z" fill="none"/>'
            f'<rect x="6" y="226" width="99" height="30" rx="12" fill="{BLUE}"/>'
            f'<rect x="6" y="242" width="99" height="14" rx="7" fill="{BLUE_D}" stroke="none"/>'
            f'<rect x="6" y="226" width="99" height="30" rx="12" fill="none"/>') + star(55, 208, 11, YEL, 2.5)
    out += ''.join(f'<path d="M44 {y}L67 {y - 14}" stroke="{RED}" stroke-width="5" fill="none"/>' for y in range(40, 200, 30))
    svg('stand', w, h, 'The stand that holds the hoop up.', out)


# --- the two jugglers -----------------------------------------------------------------------------

def face(hx, hy, f, r=1.0, nose=RED):
    """Eyes, cheeks, a round nose and a smile, looking to side f (-1 left, +1 right, 0 front)."""
    ex = 14 * r
    out = ''
    for sx in (-1, 1):
        x = hx + f * 8 * r + sx * ex
        out += (f'<ellipse cx="{x:.1f}" cy="{hy - 6 * r:.1f}" rx="{5.5 * r:.1f}" ry="{7.5 * r:.1f}" fill="{OL}"/>'
                f'<circle cx="{x + 2 * r:.1f}" cy="{hy - 9 * r:.1f}" r="{2.2 * r:.1f}" fill="#fff"/>'
                f'<circle cx="{x + sx * 6 * r:.1f}" cy="{hy + 10 * r:.1f}" r="{6 * r:.1f}" fill="#ff9aa8"/>')
    nx = hx + f * 16 * r
    out += (f'<path d="M{nx - 13 * r:.1f} {hy + 14 * r:.1f}Q{nx:.1f} {hy + 28 * r:.1f} {nx + 13 * r:.1f} {hy + 14 * r:.1f}" '
            f'fill="none" stroke="{OL}" stroke-width="3.5" stroke-linecap="round"/>'
            f'<circle cx="{nx:.1f}" cy="{hy + 4 * r:.1f}" r="{8 * r:.1f}" fill="{nose}" stroke="{OL}" stroke-width="3"/>')
    return out


def harlequin(clip_id, path, x0, y0, x1, y1, a, b, size=30):
    tiles = ''
    for j, y in enumerate(range(int(y0), int(y1) + size, size)):
        for i, x in enumerate(range(int(x0) - size, int(x1) + size, size)):
            c = a if (i + j) % 2 == 0 else b
            tiles += (f'<path d="M{x} {y - size / 2:.0f}L{x + size / 2:.0f} {y}L{x} {y + size / 2:.0f}'
                      f'L{x - size / 2:.0f} {y}Z" fill="{c}"/>')
    return (f'<clipPath id="{clip_id}"><path d="{path}"/></clipPath>'
            f'<g clip-path="url(#{clip_id})"><path d="{path}" fill="{a}"/>{tiles}</g>'
            f'<path d="{path}" fill="none" {LINE}/>')


def juggler(name, w, h, sx, sy, f, main, second, trousers, trousers_d, hat, comment):
    hx, hy = w / 2 + f * 2, 104
    torso = (f'M{hx - 36} {sy - 12}Q{hx} {sy - 26} {hx + 36} {sy - 12}Q{hx + 46} {sy + 40} {hx + 44} {sy + 170}'
             f'Q{hx} {sy + 184} {hx - 44} {sy + 170}Q{hx - 46} {sy + 40} {hx - 36} {sy - 12}Z')
    leg_top, foot = sy + 160, h - 22
    legs = ''
    for k, (lx, col) in enumerate(((hx - 18 * f, trousers_d), (hx + 14 * f, trousers))):
        legs += (f'<path d="M{lx - 20} {leg_top}L{lx - 15} {foot}H{lx + 15}L{lx + 20} {leg_top}Z" fill="{col}"/>')
    shoes = ''.join(f'<path d="M{lx - 14 * f} {h - 4}Q{lx - 16 * f} {foot - 14} {lx} {foot - 12}Q{lx + 22 * f} {foot - 12} {lx + 34 * f} {h - 14}'
                    f'Q{lx + 36 * f} {h - 4} {lx + 20 * f} {h - 4}Z" fill="{RED_D if k == 0 else RED}"/>'
                    f'<path d="M{lx - 14 * f} {h - 4}H{lx + 20 * f}" fill="none"/>'
                    for k, lx in enumerate((hx - 18 * f, hx + 14 * f)))
    hat_path = (f'M{hx - 38} {hy - 30}Q{hx} {hy - 44} {hx + 38} {hy - 30}L{hx + 26} {hy - 52}'
                f'V{hy - 98}Q{hx} {hy - 106} {hx - 26} {hy - 98}V{hy - 52}Z')
    out = g(legs + shoes +
            f'<path d="M{hx - 40} {leg_top - 6}H{hx + 40}L{hx + 36} {leg_top + 40}H{hx - 36}Z" fill="{trousers}"/>')
    out += harlequin(name + 'c', torso, hx - 50, sy - 30, hx + 50, sy + 190, main, second)
    out += g(f'<path d="M{hx - 45} {sy + 120}Q{hx} {sy + 132} {hx + 45} {sy + 120}V{sy + 140}Q{hx} {sy + 152} {hx - 45} {sy + 140}Z" fill="{OL}"/>'
             f'<rect x="{hx - 10}" y="{sy + 122}" width="20" height="22" rx="4" fill="{YEL}" stroke-width="3"/>'
             # ruff collar
             + ''.join(f'<circle cx="{hx + dx}" cy="{sy - 16 + abs(dx) * 0.12:.1f}" r="13" fill="#ffffff" stroke-width="3"/>'
                       for dx in (-32, 32, -16, 16, 0))
             + f'<path d="M{hx - 12} {hy + 34}V{sy - 20}H{hx + 12}V{hy + 34}Z" fill="{SKIN}"/>'
             f'<ellipse cx="{hx}" cy="{hy}" rx="44" ry="47" fill="{SKIN}"/>'
             f'<ellipse cx="{hx - f * 40}" cy="{hy + 4}" rx="9" ry="13" fill="{SKIN_D}"/>'
             f'<path d="M{hx - 46} {hy - 2}Q{hx - 58} {hy - 30} {hx - 34} {hy - 34}Q{hx - 40} {hy - 16} {hx - 42} {hy + 4}Z" fill="#f07a28"/>'
             f'<path d="M{hx + 46} {hy - 2}Q{hx + 58} {hy - 30} {hx + 34} {hy - 34}Q{hx + 40} {hy - 16} {hx + 42} {hy + 4}Z" fill="#f07a28"/>'
             f'<path d="{hat_path}" fill="{hat}"/>'
             f'<path d="M{hx - 27} {hy - 64}Q{hx} {hy - 70} {hx + 27} {hy - 64}V{hy - 52}Q{hx} {hy - 58} {hx - 27} {hy - 52}Z" fill="{YEL}" stroke-width="3"/>'
             f'<ellipse cx="{hx}" cy="{hy - 31}" rx="42" ry="9" fill="{hat}"/>')
    out += face(hx, hy + 4, f)
    svg(name, w, h, comment, out)


def arm(name, w, h, shoulder, elbow, hand, sleeve, sleeve_d, comment, thick=26, glove=SKIN):
    (ax, ay), (ex, ey), (hx, hy) = shoulder, elbow, hand
    path = f'M{ax} {ay}L{ex} {ey}L{hx} {hy}'
    # the hand opens a little past the wrist, away from the elbow
    dx, dy = hx - ex, hy - ey
    n = math.hypot(dx, dy)
    ux, uy = dx / n, dy / n
    px, py = hx - ux * 14, hy - uy * 14
    out = (f'<path d="{path}" fill="none" stroke="{OL}" stroke-width="{thick + 8}" stroke-linecap="round" stroke-linejoin="round"/>'
           f'<path d="{path}" fill="none" stroke="{sleeve}" stroke-width="{thick}" stroke-linecap="round" stroke-linejoin="round"/>'
           f'<path d="M{ax} {ay}L{ex} {ey}" fill="none" stroke="{sleeve_d}" stroke-width="{thick * 0.35:.1f}" '
           f'stroke-linecap="round" transform="translate({-uy * thick * 0.25:.1f} {ux * thick * 0.25:.1f})"/>'
           f'<circle cx="{px:.1f}" cy="{py:.1f}" r="{thick * 0.62:.1f}" fill="#ffffff" {LINE}/>'
           f'<circle cx="{hx:.1f}" cy="{hy:.1f}" r="{thick * 0.55:.1f}" fill="{glove}" {LINE}/>'
           f'<ellipse cx="{hx - uy * thick * 0.5:.1f}" cy="{hy + ux * thick * 0.5:.1f}" rx="{thick * 0.22:.1f}" ry="{thick * 0.3:.1f}" fill="{glove}" stroke="{OL}" stroke-width="3"/>')
    svg(name, w, h, comment, out)


def jugglers():
    juggler('juggler_left', 136, 548, 61, 167, 1, GREEN, YEL, BLUE, BLUE_D, RED,
            'The juggler on the left, facing right; his arms are pictures of their own.')
    juggler('juggler_right', 126, 557, 66, 166, -1, PINK, LILAC, PURP, PURP_D, BLUE,
            'The juggler on the right, facing left; his arms are pictures of their own.')
    arm('arm_up_left', 173, 139, (17, 83), (78, 104), (140, 32), GREEN_D, '#3e8a1f',
        "The left juggler's far arm, raised; it turns about its shoulder.")
    arm('arm_down_left', 172, 130, (17, 13), (62, 104), (146, 86), GREEN, GREEN_D,
        "The left juggler's near arm; it turns about its shoulder.")
    arm('arm_up_right', 203, 104, (183, 21), (118, 76), (36, 52), PINK_D, '#b83a7c',
        "The right juggler's far arm; it turns about its shoulder.")
    arm('arm_down_right', 173, 174, (156, 17), (122, 132), (30, 138), PINK, PINK_D,
        "The right juggler's near arm.")


# --- the clown who holds the crates ---------------------------------------------------------------

def clown():
    w, h = 424, 541
    hx, hy = 178, 126
    bx = 196
    belly = f'M{bx - 96} 214Q{bx - 160} 250 {bx - 150} 360Q{bx - 140} 470 {bx} 478Q{bx + 140} 470 {bx + 150} 360Q{bx + 160} 250 {bx + 96} 214Z'
    dots = ''.join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="{c}"/>' for x, y, r, c in
                   ((bx - 100, 300, 18, RED), (bx - 60, 420, 16, BLUE), (bx + 90, 290, 17, GREEN),
                    (bx + 110, 410, 18, PINK), (bx - 118, 380, 12, GREEN), (bx + 40, 450, 12, RED),
                    (bx + 130, 340, 10, BLUE), (bx - 30, 250, 10, PINK)))
    out = g(f'<path d="M{bx - 110} 440L{bx - 120} 541H{bx - 10}L{bx - 6} 450Z" fill="{BLUE}"/>'
            f'<path d="M{bx + 110} 440L{bx + 120} 541H{bx + 10}L{bx + 6} 450Z" fill="{BLUE_D}"/>'
            f'<path d="{belly}" fill="{YEL}"/>')
    out += f'<clipPath id="belly"><path d="{belly}"/></clipPath><g clip-path="url(#belly)">{dots}' \
           f'<path d="M{bx + 60} 200Q{bx + 190} 300 {bx + 110} 490H{bx + 200}V200Z" fill="{YEL_D}" fill-opacity="0.6"/></g>'
    out += g(f'<path d="{belly}" fill="none"/>'
             + ''.join(f'<circle cx="{bx - 4}" cy="{y}" r="14" fill="{RED}"/>' for y in (270, 330, 390))
             # ruff collar in two colours
             + ''.join(f'<ellipse cx="{hx + dx}" cy="{214 + abs(dx) * 0.08:.1f}" rx="30" ry="22" fill="{c}" stroke-width="3"/>'
                       for dx, c in ((-90, BLUE), (90, BLUE), (-60, "#ffffff"), (60, "#ffffff"), (-30, PINK), (30, PINK), (0, "#ffffff")))
             # hair tufts, head and ears
             + f'<circle cx="{hx - 82}" cy="{hy + 6}" r="30" fill="#f07a28"/><circle cx="{hx - 70}" cy="{hy - 28}" r="24" fill="#f07a28"/>'
             f'<circle cx="{hx + 82}" cy="{hy + 6}" r="30" fill="#f07a28"/><circle cx="{hx + 70}" cy="{hy - 28}" r="24" fill="#f07a28"/>'
             f'<ellipse cx="{hx}" cy="{hy}" rx="76" ry="76" fill="{SKIN}"/>'
             f'<path d="M{hx + 30} {hy - 66}Q{hx + 80} {hy - 30} {hx + 62} {hy + 40}Q{hx + 70} {hy - 10} {hx + 30} {hy - 66}Z" fill="{SKIN_D}" stroke="none"/>'
             f'<ellipse cx="{hx}" cy="{hy + 36}" rx="44" ry="28" fill="#ffffff"/>'
             f'<path d="M{hx - 28} {hy + 30}Q{hx} {hy + 56} {hx + 28} {hy + 30}Q{hx} {hy + 44} {hx - 28} {hy + 30}Z" fill="{RED_D}"/>'
             + ''.join(f'<path d="M{hx + sx * 24} {hy - 40}L{hx + sx * 30} {hy - 24}L{hx + sx * 24} {hy - 6}L{hx + sx * 18} {hy - 24}Z" fill="{BLUE}" stroke-width="2.5"/>'
                       for sx in (-1, 1)))
    for sx in (-1, 1):
        x = hx + sx * 24
        out += (f'<ellipse cx="{x}" cy="{hy - 22}" rx="8" ry="11" fill="{OL}"/>'
                f'<circle cx="{x + 3}" cy="{hy - 26}" r="3.2" fill="#fff"/>'
                f'<circle cx="{hx + sx * 50}" cy="{hy + 14}" r="10" fill="#ff9aa8"/>')
    out += f'<circle cx="{hx}" cy="{hy + 6}" r="19" fill="{RED}" {LINE}/><circle cx="{hx - 6}" cy="{hy}" r="5" fill="#fff" fill-opacity="0.7"/>'
    svg('clown_body', w, h, 'The clown who holds the two crates; the hats land on his head.', out)
    arm('arm_left', 376, 155, (350, 40), (176, 110), (46, 96), YEL, YEL_D,
        "The clown's left arm, held out to carry a crate.", thick=44, glove='#ffffff')
    arm('arm_right', 365, 135, (28, 44), (200, 104), (322, 92), YEL, YEL_D,
        "The clown's right arm, held out to carry a crate.", thick=44, glove='#ffffff')


# --- the four seals -------------------------------------------------------------------------------

SEAL, SEAL_D, SEAL_L = '#7d8db4', '#5b6a94', '#cdd6ee'


def seal_head(name, w, h, base, nose, comment):
    (bx, by), (nx, ny) = base, nose
    length = math.hypot(nx - bx, ny - by)
    angle = math.degrees(math.atan2(nx - bx, -(ny - by)))
    rx = min(34, (w - 14) / 2)
    L = length
    hy = -L * 0.68
    ry = L * 0.24
    neck = (f'M{-rx:.1f} 6Q{-rx * 1.1:.1f} {-L * 0.35:.1f} {-rx:.1f} {hy:.1f}'
            f'L{rx:.1f} {hy:.1f}Q{rx * 1.1:.1f} {-L * 0.35:.1f} {rx:.1f} 6Z')
    snout_y = -L * 0.86
    parts = g(f'<path d="{neck}" fill="{SEAL}"/>'
              f'<path d="M{rx * 0.35:.1f} 6Q{rx * 0.8:.1f} {-L * 0.35:.1f} {rx * 0.7:.1f} {hy:.1f}L{rx:.1f} {hy:.1f}Q{rx * 1.05:.1f} {-L * 0.35:.1f} {rx * 0.9:.1f} 6Z" fill="{SEAL_D}" stroke="none"/>'
              f'<path d="{neck}" fill="none"/>'
              f'<ellipse cx="0" cy="{hy:.1f}" rx="{rx:.1f}" ry="{ry:.1f}" fill="{SEAL}"/>'
              f'<ellipse cx="0" cy="{snout_y:.1f}" rx="{rx * 0.62:.1f}" ry="{L * 0.12:.1f}" fill="{SEAL_L}"/>'
              f'<ellipse cx="0" cy="{-L + 9:.1f}" rx="{rx * 0.32:.1f}" ry="7" fill="{OL}"/>'
              f'<path d="M{-rx * 0.5:.1f} {-L * 0.3:.1f}Q0 {-L * 0.24:.1f} {rx * 0.5:.1f} {-L * 0.3:.1f}" fill="none" stroke-width="3"/>')
    eyes = ''
    for sx in (-1, 1):
        ex = sx * rx * 0.5
        eyes += (f'<ellipse cx="{ex:.1f}" cy="{hy - rx * 0.2:.1f}" rx="{rx * 0.16:.1f}" ry="{rx * 0.22:.1f}" fill="{OL}"/>'
                 f'<circle cx="{ex + rx * 0.05:.1f}" cy="{hy - rx * 0.28:.1f}" r="{rx * 0.07:.1f}" fill="#fff"/>'
                 f'<circle cx="{sx * rx * 0.75:.1f}" cy="{hy + rx * 0.28:.1f}" r="{rx * 0.14:.1f}" fill="#ff9aa8" fill-opacity="0.8"/>')
        for k in range(3):
            eyes += (f'<circle cx="{sx * rx * (0.22 + 0.14 * k):.1f}" cy="{snout_y + 3 + (k % 2) * 5:.1f}" r="2" fill="{OL}"/>')
    out = f'<g transform="translate({bx} {by}) rotate({angle:.1f})">\n{parts}{eyes}\n</g>'
    svg(name, w, h, comment, out)


def seal_body(name, w, h, nx, ny, comment):
    left = max(8, nx - 56)
    body = (f'M{nx - 34} {ny - 6}Q{left - 6} {h * 0.45:.0f} {left} {h * 0.78:.0f}Q{left + 6} {h - 6} {nx + 30} {h - 6}'
            f'H{w - 80}Q{w - 40} {h - 8} {w - 30} {h - 36}'
            f'Q{w - 70} {h * 0.48:.0f} {nx + 70} {ny + 4}Q{nx + 30} {ny - 24} {nx - 34} {ny - 6}Z')
    tail = (f'M{w - 44} {h - 30}Q{w - 30} {h - 70} {w - 6} {h - 74}Q{w - 14} {h - 52} {w - 18} {h - 34}'
            f'Q{w - 4} {h - 26} {w - 6} {h - 8}Q{w - 30} {h - 12} {w - 48} {h - 22}Z')
    flipper = (f'M{nx + 10} {h * 0.62:.0f}Q{nx + 40} {h - 30} {nx + 64} {h - 10}Q{nx + 30} {h - 4} {nx - 4} {h * 0.76:.0f}Z')
    out = g(f'<path d="{tail}" fill="{SEAL_D}"/>'
            f'<path d="{body}" fill="{SEAL}"/>'
            f'<path d="M{w * 0.55:.0f} {h - 6}H{w - 80}Q{w - 40} {h - 8} {w - 30} {h - 36}Q{w - 60} {h * 0.55:.0f} {w * 0.6:.0f} {h * 0.4:.0f}Q{w * 0.7:.0f} {h * 0.7:.0f} {w * 0.55:.0f} {h - 6}Z" fill="{SEAL_D}" stroke="none"/>'
            f'<path d="M{nx - 20} {ny + 6}Q{left + 8} {h * 0.5:.0f} {left + 14} {h * 0.78:.0f}Q{left + 20} {h - 12} {nx + 30} {h - 12}'
            f'Q{nx + 10} {h * 0.5:.0f} {nx + 14} {ny + 10}Z" fill="{SEAL_L}" stroke="none"/>'
            f'<path d="{body}" fill="none"/>'
            f'<path d="{flipper}" fill="{SEAL_D}"/>')
    svg(name, w, h, comment, out)


def seals():
    seal_body('seal_body1', 294, 193, 58, 64, 'A seal lying on its podium; its head is a picture of its own.')
    seal_body('seal_body2', 288, 203, 58, 70, 'A seal lying on its podium; its head is a picture of its own.')
    seal_body('seal_body3', 280, 239, 129, 54, 'A seal sitting up on its podium; its head is a picture of its own.')
    seal_head('seal_head1', 115, 184, (60, 180), (18, 6), 'A seal head looking up, a ball on its nose.')
    seal_head('seal_head2', 96, 192, (46, 188), (80, 6), 'A seal head looking up, a ball on its nose.')
    seal_head('seal_head3', 80, 154, (40, 150), (39, 4), 'A seal head looking up, a ball on its nose.')
    seal_head('seal_head4', 114, 176, (55, 172), (96, 5), 'A seal head looking up, a ball on its nose.')


# --- the wizard beside the magic box --------------------------------------------------------------

ROBE, ROBE_D = '#4a62d4', '#3546a8'


def wizard():
    # body: the robe from the neck down to the shoes, with the lower end of the beard
    w, h = 269, 549
    robe = f'M70 16Q103 4 140 16L236 520Q130 548 32 520Z'
    stars = ''.join(star(x, y, r, YEL) for x, y, r in ((70, 300, 14), (180, 250, 12), (120, 420, 16),
                                                        (200, 470, 12), (60, 470, 11), (150, 330, 10)))
    moons = (f'<path d="M196 380A22 22 0 1 0 212 412A17 17 0 1 1 196 380Z" fill="{YEL}" stroke="{OL}" stroke-width="3" stroke-linejoin="round"/>'
             f'<path d="M96 200A18 18 0 1 0 110 226A14 14 0 1 1 96 200Z" fill="{YEL}" stroke="{OL}" stroke-width="3" stroke-linejoin="round"/>')
    out = g(f'<ellipse cx="80" cy="530" rx="34" ry="14" fill="{PURP_D}"/><ellipse cx="190" cy="530" rx="34" ry="14" fill="{PURP_D}"/>'
            f'<path d="{robe}" fill="{ROBE}"/>'
            f'<path d="M120 12L236 520Q190 534 150 538Q160 300 120 12Z" fill="{ROBE_D}" stroke="none"/>'
            f'<path d="{robe}" fill="none"/>'
            f'<path d="M40 480Q130 506 228 480L236 520Q130 548 32 520Z" fill="{YEL}"/>') + stars + moons
    out += g(f'<path d="M52 0H156Q160 90 106 170Q54 90 52 0Z" fill="#ffffff"/>'
             f'<path d="M80 30Q92 90 106 140M128 30Q120 80 112 120" fill="none" stroke="#d9d4e8" stroke-width="4"/>')
    svg('wizard_body', w, h, "The wizard's robe and beard; head and arm are pictures of their own.", out)

    # arm: raised, holding the wand toward the box
    w, h = 151, 394
    out = (f'<path d="M28 52L88 180" fill="none" stroke="{OL}" stroke-width="14" stroke-linecap="round"/>'
           f'<path d="M28 52L88 180" fill="none" stroke="#8a5a2e" stroke-width="7" stroke-linecap="round"/>'
           f'<path d="M28 52L40 78" fill="none" stroke="#ffffff" stroke-width="7" stroke-linecap="round"/>')
    out += star(24, 40, 26, YEL)
    out += ''.join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#fff6c0" stroke="{OL}" stroke-width="2"/>'
                   for x, y, r in ((60, 18, 5), (8, 90, 4), (66, 60, 3.5)))
    path = 'M64 226L116 318L86 186'
    out += (f'<path d="M96 300Q92 380 136 386Q150 344 138 296Z" fill="{ROBE_D}" {LINE}/>'
            f'<path d="{path}" fill="none" stroke="{OL}" stroke-width="52" stroke-linecap="round" stroke-linejoin="round"/>'
            f'<path d="{path}" fill="none" stroke="{ROBE}" stroke-width="44" stroke-linecap="round" stroke-linejoin="round"/>'
            f'<path d="M70 240L110 310" fill="none" stroke="{ROBE_D}" stroke-width="12" stroke-linecap="round"/>'
            f'<path d="M66 196L106 178" fill="none" stroke="{YEL}" stroke-width="10"/>'
            f'<circle cx="84" cy="172" r="19" fill="{SKIN}" {LINE}/>'
            f'<ellipse cx="68" cy="178" rx="7" ry="10" fill="{SKIN}" stroke="{OL}" stroke-width="3"/>')
    svg('wizard_arm', w, h, "The wizard's arm with the magic wand.", out)

    # head: the pointed hat, the face looking toward the box, the top of the beard
    w, h = 182, 174
    fx, fy = 92, 118
    out = g(f'<path d="M{fx - 44} {fy + 10}Q{fx - 50} {h + 20} {fx + 10} {h - 2}Q{fx + 60} {h + 10} {fx + 46} {fy + 10}Z" fill="#ffffff"/>'
            f'<ellipse cx="{fx}" cy="{fy}" rx="44" ry="42" fill="{SKIN}"/>'
            f'<ellipse cx="{fx + 40}" cy="{fy + 2}" rx="9" ry="13" fill="{SKIN_D}"/>'
            f'<path d="M{fx - 46} {fy + 12}Q{fx - 40} {fy + 44} {fx} {fy + 46}Q{fx + 40} {fy + 44} {fx + 46} {fy + 12}'
            f'Q{fx + 30} {fy + 26} {fx} {fy + 24}Q{fx - 30} {fy + 26} {fx - 46} {fy + 12}Z" fill="#ffffff"/>'
            f'<path d="M{fx - 30} {fy + 24}Q{fx - 16} {fy + 14} {fx - 6} {fy + 22}Q{fx + 4} {fy + 14} {fx + 18} {fy + 22}" fill="#ffffff"/>'
            f'<path d="M4 {fy - 36}Q{fx} {fy - 56} 178 {fy - 36}Q170 {fy - 20} {fx} {fy - 26}Q14 {fy - 20} 4 {fy - 36}Z" fill="{ROBE}"/>'
            f'<path d="M{fx - 50} {fy - 40}Q{fx - 10} 10 {fx + 46} 4Q{fx + 30} 30 {fx + 50} {fy - 42}Z" fill="{ROBE}"/>'
            f'<path d="M{fx + 10} {fy - 48}Q{fx + 20} 40 {fx + 46} 4Q{fx + 30} 30 {fx + 50} {fy - 42}Z" fill="{ROBE_D}" stroke="none"/>'
            f'<path d="M{fx - 50} {fy - 40}Q{fx - 10} 10 {fx + 46} 4Q{fx + 30} 30 {fx + 50} {fy - 42}Z" fill="none"/>'
            f'<path d="M{fx - 50} {fy - 42}Q{fx} {fy - 56} {fx + 50} {fy - 44}L{fx + 48} {fy - 30}Q{fx} {fy - 42} {fx - 50} {fy - 28}Z" fill="{YEL}" stroke-width="3"/>')
    out += star(fx - 4, fy - 74, 11, YEL) + star(fx + 26, 30, 7, YEL, 2.5)
    for sx in (-1, 1):
        x = fx - 10 + sx * 15
        out += (f'<ellipse cx="{x}" cy="{fy - 6}" rx="6" ry="8" fill="{OL}"/><circle cx="{x - 2}" cy="{fy - 9}" r="2.4" fill="#fff"/>'
                f'<path d="M{x - 9} {fy - 20}Q{x} {fy - 26} {x + 9} {fy - 20}" fill="none" stroke="#ffffff" stroke-width="6" stroke-linecap="round"/>'
                f'<path d="M{x - 9} {fy - 20}Q{x} {fy - 26} {x + 9} {fy - 20}" fill="none" stroke="{OL}" stroke-width="2"/>')
    out += (f'<circle cx="{fx - 36}" cy="{fy + 8}" r="7" fill="#ff9aa8"/><circle cx="{fx + 14}" cy="{fy + 8}" r="7" fill="#ff9aa8"/>'
            f'<ellipse cx="{fx - 16}" cy="{fy + 8}" rx="9" ry="8" fill="{SKIN_D}" stroke="{OL}" stroke-width="3"/>')
    svg('wizard_head', w, h, "The wizard's head under his pointed hat.", out)


# --- the pictures of the information screen --------------------------------------------------------

def digit_strokes(d, colour, dx, dy, s=1.0):
    paths = {'1': 'M8 14L22 4V64', '2': 'M4 18C6 2 38 2 38 20C38 36 10 48 4 64H40',
             '3': 'M6 10C16 0 38 4 36 20C34 32 20 32 16 32C24 32 40 34 38 50C36 66 12 68 4 56'}
    p = paths[d]
    t = f'translate({dx} {dy}) scale({s})'
    return (f'<g transform="{t}" fill="none" stroke-linecap="round" stroke-linejoin="round">'
            f'<path d="{p}" stroke="{OL}" stroke-width="{16 / s:.1f}"/><path d="{p}" stroke="{colour}" stroke-width="{9 / s:.1f}"/></g>')


def info_pictures():
    # the makers: an easel with a painted board of numbers, a palette and a brush
    w, h = 298, 285
    out = g(f'<path d="M70 270L112 40M228 270L186 40M149 30V270" fill="none" stroke="{OL}" stroke-width="16"/>'
            f'<path d="M70 270L112 40M228 270L186 40M149 30V270" fill="none" stroke="{WOOD}" stroke-width="8"/>'
            f'<rect x="40" y="24" width="218" height="160" rx="14" fill="#ffffff"/>'
            f'<rect x="40" y="150" width="218" height="34" rx="10" fill="#f1ece0" stroke="none"/>'
            f'<rect x="40" y="24" width="218" height="160" rx="14" fill="none"/>'
            f'<rect x="30" y="180" width="238" height="18" rx="8" fill="{WOOD_D}"/>')
    out += digit_strokes('1', RED, 64, 60, 1.2) + digit_strokes('2', YEL, 118, 60, 1.2) + digit_strokes('3', BLUE, 186, 60, 1.2)
    out += g(f'<path d="M184 238C184 208 240 200 270 214C296 226 290 256 262 258C246 259 250 272 232 274C204 276 184 262 184 238Z" fill="{CREAM}"/>'
             f'<circle cx="266" cy="236" r="9" fill="{OL}" fill-opacity="0.15" stroke="none"/>'
             + ''.join(f'<circle cx="{x}" cy="{y}" r="10" fill="{c}" stroke-width="3"/>'
                       for x, y, c in ((206, 232, RED), (228, 220, YEL), (252, 220, BLUE), (212, 256, GREEN))))
    out += g(f'<path d="M24 272L82 204" fill="none" stroke="{OL}" stroke-width="14"/>'
             f'<path d="M24 272L82 204" fill="none" stroke="{RED}" stroke-width="7"/>'
             f'<path d="M78 208L92 192Q100 182 94 200L86 214Z" fill="{PINK}" stroke-width="3"/>')
    svg('info_pic', w, h, 'The makers of the game: a painted board of numbers on an easel.', out)

    # the helpers: a stack of books with an apple and a pencil
    w, h = 298, 274
    books = ''
    for k, (x, y, bw, col, dark) in enumerate(((30, 214, 238, RED, RED_D), (46, 168, 206, BLUE, BLUE_D),
                                               (22, 122, 232, GREEN, GREEN_D), (56, 80, 190, PURP, PURP_D))):
        books += (f'<rect x="{x}" y="{y}" width="{bw}" height="46" rx="10" fill="{col}"/>'
                  f'<rect x="{x + bw - 30}" y="{y + 6}" width="24" height="34" rx="4" fill="#fffaf0" stroke-width="3"/>'
                  f'<rect x="{x}" y="{y + 30}" width="{bw - 34}" height="16" rx="6" fill="{dark}" stroke="none"/>'
                  f'<rect x="{x}" y="{y}" width="{bw}" height="46" rx="10" fill="none"/>'
                  f'<path d="M{x + 30} {y + 14}H{x + 30 + bw * 0.35:.0f}" fill="none" stroke="{YEL}" stroke-width="6"/>')
    out = g(books +
            f'<path d="M150 76C120 40 90 60 96 80C100 96 130 102 150 90C170 102 200 96 204 80C210 60 180 40 150 76Z" fill="{RED}"/>'
            f'<path d="M150 66Q148 42 160 26" fill="none" stroke="{WOOD_D}" stroke-width="6"/>'
            f'<path d="M158 36Q182 16 196 32Q176 48 158 36Z" fill="{GREEN}" stroke-width="3"/>'
            f'<path d="M110 70Q114 60 124 58" fill="none" stroke="#ffffff" stroke-width="6" stroke-opacity="0.7"/>'
            f'<path d="M232 14L280 62L266 76L218 28Z" fill="{YEL}"/>'
            f'<path d="M218 28L232 14L224 8Q214 8 212 18Z" fill="{PINK}"/>'
            f'<path d="M280 62L290 92L266 76Z" fill="{SKIN}"/>')
    svg('info_pic1', w, h, 'The helpers of the game: a stack of books with an apple.', out)


ALL = (spark, hat_shadow, benches, rings, titles, curtain, podiums, crates, table, hats, box_pictures, hoop,
       stand, jugglers, clown, seals, wizard, info_pictures)

if __name__ == '__main__':
    for draw in ALL:
        draw()
