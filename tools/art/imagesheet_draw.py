#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the drawings of the shared exercise and game sheet into assets/art/imagesheet/.

Every frame is drawn here from a few shared shapes, so the balls, crates, animals and timer
frames keep one look:
- balls: the juggling balls, the seal's balls, the four game balls and the shell-game ball;
- animals: the frog, the lion and the rabbit, four poses of one jump each
  (01 sitting, 02 pushing off, 03 stretched in the air, 04 reaching down to land);
- timer1 .. timer6: a stopwatch whose coloured slice shrinks by a fifth per frame;
- the number-line beams, the pedestals, the magic hat in three slices, the panel board,
  the arrow, the star, the reset button, the trampoline, the basket nets, the crates, the
  release-button picture and the rope parts.

The output is committed, so the build needs no Python. Run it again after changing a drawing:
    python3 tools/art/imagesheet_draw.py
"""

import math
import pathlib

OUT = pathlib.Path(__file__).resolve().parents[2] / "assets" / "art" / "imagesheet"
INK = "#3a2a4d"
W = 4  # outline width of the big pictures
# Pictures that other sheets draw too, under the same name: the same art goes into their folders,
# so the score overlay shows the very ball or crate of its game and the title the same ball.
ALSO_ON = {
    "ball_pink": ["titlesheet"],
    "soccer": ["gamesheet"],
    "basketball": ["gamesheet"],
    "hat_ball": ["gamesheet"],
    "crate4": ["gamesheet"],
}


def f(v):
    return f"{v:.2f}".rstrip("0").rstrip(".")


def svg(name, width, height, comment, body):
    text = (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
        f'viewBox="0 0 {width} {height}">\n  <!-- {comment} -->\n{body}\n</svg>\n'
    )
    for path in [OUT / f"{name}.svg"] + [OUT.parent / sheet / f"{name}.svg" for sheet in ALSO_ON.get(name, [])]:
        if not path.exists() or path.read_text() != text:
            path.write_text(text)


def group(body, width=W, extra=""):
    return (
        f'<g stroke="{INK}" stroke-width="{f(width)}" stroke-linejoin="round" '
        f'stroke-linecap="round"{extra}>\n{body}\n</g>'
    )


def shine(cx, cy, rx, ry, angle=-35, opacity=0.7):
    return (
        f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="{f(ry)}" fill="#fff" '
        f'fill-opacity="{opacity}" stroke="none" transform="rotate({angle} {f(cx)} {f(cy)})"/>'
    )


def plain_ball(cx, cy, r, main, shade, stroke=W):
    """A ball in two tones: the shade colour with a lighter disc shifted up and left."""
    return (
        f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}" fill="{shade}" stroke="none"/>'
        f'<circle cx="{f(cx - 0.09 * r)}" cy="{f(cy - 0.1 * r)}" r="{f(0.82 * r)}" fill="{main}" stroke="none"/>'
        + shine(cx - 0.38 * r, cy - 0.42 * r, 0.26 * r, 0.16 * r)
        + f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}" fill="none" stroke="{INK}" stroke-width="{f(stroke)}"/>'
    )


# --- Balls -------------------------------------------------------------------------------------


def juggling_ball(name, main, shade, band, comment):
    cx = cy = 40
    r = 36
    body = plain_ball(cx, cy, r, main, shade, 3.5)
    # A band round the middle, like the stitched balls jugglers use.
    body = body.replace(
        f'<circle cx="40" cy="40" r="36" fill="none"',
        f'<path d="M6 34C20 46 60 46 74 34L75 44C60 56 20 56 5 44Z" fill="{band}" '
        f'stroke="{INK}" stroke-width="2.5" stroke-linejoin="round"/>'
        f'<circle cx="40" cy="40" r="36" fill="none"',
    )
    svg(name, 80, 80, comment, body)


def seal_ball(name, main, shade, ring, comment):
    cx = cy = 75.5
    r = 70
    body = (
        f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{shade}"/>'
        f'<circle cx="{f(cx - 5)}" cy="{f(cy - 6)}" r="{r - 10}" fill="{main}" stroke="none"/>'
        # A light ring round the face where the number stands.
        f'<circle cx="{cx}" cy="{cy}" r="48" fill="none" stroke="{ring}" stroke-width="7" '
        f'stroke-opacity="0.8"/>'
        + shine(cx - 34, cy - 38, 16, 9, -40)
        + f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="none"/>'
    )
    svg(name, 151, 151, comment, group(body))


def soccer():
    c = 61.5
    r = 58
    # Five dark patches round a middle one; the seams join them.
    pent = []
    for k in range(5):
        a = math.radians(-90 + 72 * k)
        pent.append((c + 20 * math.cos(a), c + 20 * math.sin(a)))
    mid = "M" + "L".join(f"{f(x)} {f(y)}" for x, y in pent) + "Z"
    body = f'<circle cx="{c}" cy="{c}" r="{r}" fill="#e6e0f0"/>'
    body += f'<circle cx="{f(c - 5)}" cy="{f(c - 6)}" r="{r - 8}" fill="#ffffff" stroke="none"/>'
    seams = ""
    patches = ""
    for k in range(5):
        a = math.radians(-90 + 72 * k)
        x0, y0 = pent[k]
        x1, y1 = c + 40 * math.cos(a), c + 40 * math.sin(a)
        seams += f"M{f(x0)} {f(y0)}L{f(x1)} {f(y1)}"
        pts = []
        for j in range(5):
            b = a + math.radians(72 * j + 36)
            pts.append((x1 + 17 * math.cos(b) * 0.9 + 9 * math.cos(a), y1 + 17 * math.sin(b) * 0.9 + 9 * math.sin(a)))
        patches += '<path d="M' + "L".join(f"{f(x)} {f(y)}" for x, y in pts) + f'Z" fill="{INK}" stroke="none"/>'
    body += f'<path d="{seams}" fill="none" stroke-width="3"/>'
    body += f'<clipPath id="rim"><circle cx="{c}" cy="{c}" r="{r}"/></clipPath><g clip-path="url(#rim)">{patches}</g>'
    body += f'<path d="{mid}" fill="{INK}" stroke="none"/>'
    body += shine(c - 24, c - 30, 11, 6, -40, 0.8)
    body += f'<circle cx="{c}" cy="{c}" r="{r}" fill="none"/>'
    svg("soccer", 123, 123, "The football: white with dark patches.", group(body))


def basketball():
    c = 61.5
    r = 51  # the ball rolls on a body of radius 52
    body = plain_ball(c, c, r, "#ff8c3c", "#d9601c")
    lines = (
        f"M{c - r} {c}H{c + r}M{c} {c - r}V{c + r}"
        f"M{f(c - 36)} {f(c - 36)}C{f(c - 14)} {f(c - 16)} {f(c - 14)} {f(c + 16)} {f(c - 36)} {f(c + 36)}"
        f"M{f(c + 36)} {f(c - 36)}C{f(c + 14)} {f(c - 16)} {f(c + 14)} {f(c + 16)} {f(c + 36)} {f(c + 36)}"
    )
    body = body.replace(
        f'<circle cx="{f(c)}" cy="{f(c)}" r="{f(r)}" fill="none"',
        f'<path d="{lines}" fill="none" stroke="{INK}" stroke-width="3.5" stroke-linecap="round"/>'
        f'<circle cx="{f(c)}" cy="{f(c)}" r="{f(r)}" fill="none"',
    )
    svg("basketball", 123, 123, "The basketball.", body)


def volleyball():
    c = 61.5
    r = 58
    body = f'<clipPath id="rim"><circle cx="{c}" cy="{c}" r="{r}"/></clipPath><g clip-path="url(#rim)">'
    body += f'<circle cx="{c}" cy="{c}" r="{r}" fill="#ffffff" stroke="none"/>'
    # Three swirling panels of 120 degrees each; the last one is the white ground.
    for colour, turn in (("#ffd23c", 0), ("#52b6f2", 120)):
        a0, a1 = math.radians(-90), math.radians(30)
        x0, y0 = c + 80 * math.cos(a0), c + 80 * math.sin(a0)
        x1, y1 = c + 80 * math.cos(a1), c + 80 * math.sin(a1)
        body += (
            f'<path d="M{c} {c}C{c - 26} {c - 20} {f(x0 - 30)} {f(y0 + 30)} {f(x0)} {f(y0)}'
            f'A80 80 0 0 1 {f(x1)} {f(y1)}C{f(x1 - 20)} {f(y1 - 36)} {c + 30} {c - 8} {c} {c}Z" '
            f'fill="{colour}" transform="rotate({turn} {c} {c})" stroke-width="3.5"/>'
        )
    body += f'<path d="M{c} {c}C{c - 26} {c - 20} {f(c - 30)} {f(c - 50)} {c} {c - 80}" fill="none" stroke-width="3.5" transform="rotate(240 {c} {c})"/>'
    body += f'<path d="M{c + 22} {c + 50}A56 56 0 0 0 {c + 52} {c + 18}" fill="none" stroke="{INK}" stroke-opacity="0.15" stroke-width="10"/>'
    body += "</g>"
    body += shine(c - 26, c - 30, 11, 6, -40, 0.8)
    body += f'<circle cx="{c}" cy="{c}" r="{r}" fill="none"/>'
    svg("volleyball", 123, 123, "The volleyball in yellow, blue and white.", group(body))


def tennis():
    c = 61.5
    r = 58
    body = plain_ball(c, c, r, "#d4f040", "#9cc41c")
    seam = (
        f"M{f(c - 50)} {f(c - 28)}C{f(c - 18)} {f(c - 14)} {f(c - 18)} {f(c + 14)} {f(c - 50)} {f(c + 28)}"
        f"M{f(c + 50)} {f(c - 28)}C{f(c + 18)} {f(c - 14)} {f(c + 18)} {f(c + 14)} {f(c + 50)} {f(c + 28)}"
    )
    body = body.replace(
        f'<circle cx="{f(c)}" cy="{f(c)}" r="{f(r)}" fill="none"',
        f'<path d="{seam}" fill="none" stroke="#ffffff" stroke-width="7" stroke-linecap="round"/>'
        f'<path d="{seam}" fill="none" stroke="{INK}" stroke-width="2" stroke-linecap="round" '
        f'stroke-opacity="0.35"/>'
        f'<circle cx="{f(c)}" cy="{f(c)}" r="{f(r)}" fill="none"',
    )
    svg("tennis", 123, 123, "The tennis ball.", body)


def hat_ball():
    cx, cy, r = 51.5, 52, 48
    body = (
        f'<ellipse cx="{cx}" cy="101" rx="34" ry="5" fill="{INK}" fill-opacity="0.25" stroke="none"/>'
        + plain_ball(cx, cy, r, "#ff6f91", "#e0507a")
    )
    face = f'<circle cx="{cx}" cy="{cy}" r="33" fill="#fff3d6" stroke="{INK}" stroke-width="3"/>'
    body = body.replace(
        f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}" fill="none"',
        face + f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}" fill="none"',
    )
    svg("hat_ball", 103, 107, "The ball hidden under a hat: a light face for its number.", body)


# --- Animals -----------------------------------------------------------------------------------


def eye(cx, cy, r, look=(1, 0)):
    return (
        f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}" fill="#fff"/>'
        f'<circle cx="{f(cx + look[0] * r * 0.3)}" cy="{f(cy + look[1] * r * 0.3)}" r="{f(r * 0.55)}" fill="{INK}" stroke="none"/>'
        f'<circle cx="{f(cx + look[0] * r * 0.3 + r * 0.2)}" cy="{f(cy + look[1] * r * 0.3 - r * 0.25)}" r="{f(r * 0.2)}" fill="#fff" stroke="none"/>'
    )


def limb(d, colour, outer=12, inner=6):
    """A leg or an arm: an outlined stroke."""
    return (
        f'<path d="{d}" fill="none" stroke-width="{outer}"/>'
        f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{inner}"/>'
    )


def frog(n):
    # Seen from the side, facing right. Poses: sit, push off, stretched, reach down to land.
    green, shade, belly = "#7fd448", "#3f9a3a", "#e8f7a0"
    poses = {
        1: dict(rot=0, dy=0, leg="M40 82L20 90H54", thigh=(36, 72, -25), arm="M72 78C74 86 72 90 70 94H82"),
        2: dict(rot=-16, dy=2, leg="M34 78L16 90L4 96", thigh=(36, 70, 25), arm="M72 76C76 84 80 88 84 92H94"),
        3: dict(rot=-8, dy=4, leg="M30 72L14 78L7 82", thigh=(34, 68, 10), arm="M74 74C82 76 90 74 98 68"),
        4: dict(rot=12, dy=-4, leg="M32 70L16 72L6 80", thigh=(34, 68, -5), arm="M74 76C78 84 80 90 80 96H92"),
    }
    p = poses[n]
    outline = "M14 78C10 52 34 34 58 36C80 38 96 50 96 66C96 82 78 90 54 90C34 90 18 88 14 78Z"
    tx, ty, ta = p["thigh"]
    body = (
        limb(p["leg"], shade, 11, 5)
        + f'<path d="{outline}" fill="{green}"/>'
        + f'<path d="M30 86C48 92 80 90 94 72C92 84 78 92 56 92C44 92 36 90 30 86Z" fill="{belly}" stroke="none"/>'
        + f'<path d="M22 62C28 50 38 44 48 42" fill="none" stroke="#b6ec7c" stroke-width="5" stroke-opacity="0.9"/>'
        + f'<path d="{outline}" fill="none"/>'
        + f'<ellipse cx="{tx}" cy="{ty}" rx="21" ry="14" fill="{green}" transform="rotate({ta} {tx} {ty})"/>'
        + f'<ellipse cx="{tx + 2}" cy="{ty + 4}" rx="14" ry="7" fill="{shade}" stroke="none" transform="rotate({ta} {tx} {ty})"/>'
        + f'<circle cx="72" cy="32" r="14" fill="{green}"/>'
        + eye(73, 31, 9)
        + f'<path d="M70 64C78 70 88 70 95 62" fill="none" stroke-width="3"/>'
        + f'<circle cx="84" cy="58" r="4.5" fill="#ff9aa8" stroke="none"/>'
        + f'<circle cx="50" cy="52" r="4" fill="{shade}" stroke="none"/><circle cx="60" cy="46" r="3" fill="{shade}" stroke="none"/>'
        + limb(p["arm"], green, 10, 4)
    )
    body = f'<g transform="translate(0 {p["dy"] - 9}) rotate({p["rot"]} 55 62)">{body}</g>'
    svg(f"frog0{n}", 105, 99, f"The frog, jump pose {n} of 4.", group(body, 3.5))


def lion(n):
    # Seen from the side, facing right; the paws stand on the bottom edge in pose 1.
    fur, fur_shade, mane, mane_shade = "#ffc24a", "#f0a818", "#c8642a", "#9c4a1e"
    poses = {
        1: dict(rot=0, dy=0, front="M190 214V294", back="M104 214V294", tail="M66 186C40 178 30 154 36 126"),
        2: dict(rot=-12, dy=-4, front="M190 214L214 288", back="M104 214L74 290", tail="M66 186C44 192 34 178 32 152"),
        3: dict(rot=-4, dy=-26, front="M194 206L258 200", back="M100 208L44 222", tail="M66 184C46 176 32 176 22 186"),
        4: dict(rot=10, dy=-8, front="M194 212L214 294", back="M100 210L56 244", tail="M66 184C44 168 38 140 48 114"),
    }
    p = poses[n]

    def leg(d, colour, dx=0, dy=0):
        x, y = d.split("L")[-1].split("V")[-1], None
        parts = d.replace("M", "").replace("L", " ").replace("V", " V").split()
        # End point of the leg path.
        if parts[-1].startswith("V"):
            ex, ey = float(parts[0]), float(parts[-1][1:])
        else:
            ex, ey = float(parts[-2]), float(parts[-1])
        moved = f'<g transform="translate({dx} {dy})">'
        return (
            moved
            + limb(d, colour, 38, 30)
            + f'<ellipse cx="{f(ex + 6)}" cy="{f(ey + 2)}" rx="21" ry="12" fill="{colour}"/>'
            + "</g>"
        )

    tail_end = p["tail"].split()[-2:]
    body = (
        limb(p["tail"], fur, 12, 5)
        + f'<circle cx="{tail_end[0]}" cy="{tail_end[1]}" r="13" fill="{mane}"/>'
        + leg(p["back"], fur_shade, 18, -4)
        + leg(p["front"], fur_shade, 18, -4)
        + f'<path d="M62 188C58 150 90 132 140 132C186 132 216 148 220 186C224 226 192 236 146 236C102 236 66 228 62 188Z" fill="{fur}"/>'
        + f'<path d="M78 220C108 236 186 236 216 204C210 228 188 238 146 238C110 238 86 232 78 220Z" fill="{fur_shade}" stroke="none"/>'
        + f'<path d="M88 150C104 142 124 140 142 140" fill="none" stroke="#ffe08a" stroke-width="8"/>'
        + f'<path d="M62 188C58 150 90 132 140 132C186 132 216 148 220 186C224 226 192 236 146 236C102 236 66 228 62 188Z" fill="none"/>'
        + leg(p["back"], fur)
        + leg(p["front"], fur)
    )
    hx, hy = 214, 118
    puffs = ""
    for k in range(12):
        a = math.radians(30 * k + 15)
        puffs += f'<circle cx="{f(hx + 54 * math.cos(a))}" cy="{f(hy + 54 * math.sin(a))}" r="22" fill="{mane}"/>'
    body += puffs + f'<circle cx="{hx}" cy="{hy}" r="58" fill="{mane}" stroke="none"/>'
    body += f'<path d="M{hx - 54} {hy + 18}C{hx - 44} {hy + 54} {hx + 20} {hy + 66} {hx + 50} {hy + 36}C{hx + 26} {hy + 56} {hx - 26} {hy + 54} {hx - 54} {hy + 18}Z" fill="{mane_shade}" stroke="none"/>'
    for ex in (-28, 28):
        body += f'<circle cx="{hx + ex}" cy="{hy - 36}" r="12" fill="{fur}"/><circle cx="{hx + ex}" cy="{hy - 36}" r="5.5" fill="#ff9aa8" stroke="none"/>'
    body += f'<ellipse cx="{hx}" cy="{hy + 4}" rx="40" ry="38" fill="{fur}"/>'
    body += f'<ellipse cx="{hx + 4}" cy="{hy + 24}" rx="22" ry="14" fill="#fff3d6"/>'
    body += eye(hx - 14, hy - 8, 8.5) + eye(hx + 18, hy - 8, 8.5)
    body += f'<path d="M{hx - 2} {hy + 12}H{hx + 10}L{hx + 4} {hy + 19}Z" fill="{mane_shade}"/>'
    if n in (1, 4):
        body += f'<path d="M{hx - 8} {hy + 27}C{hx - 2} {hy + 33} {hx + 4} {hy + 32} {hx + 4} {hy + 20}C{hx + 4} {hy + 32} {hx + 12} {hy + 33} {hx + 16} {hy + 27}" fill="none" stroke-width="3"/>'
    else:
        body += f'<ellipse cx="{hx + 4}" cy="{hy + 30}" rx="8" ry="6" fill="#c22a2e" stroke-width="3"/><path d="M{hx + 4} {hy + 19}V{hy + 24}" fill="none" stroke-width="3"/>'
    body += f'<circle cx="{hx - 28}" cy="{hy + 12}" r="6.5" fill="#ff9aa8" stroke="none"/><circle cx="{hx + 34}" cy="{hy + 12}" r="6.5" fill="#ff9aa8" stroke="none"/>'
    body = f'<g transform="translate(0 {p["dy"] + 4}) rotate({p["rot"]} 150 200)">{body}</g>'
    svg(f"lion0{n}", 311, 316, f"The lion, jump pose {n} of 4.", group(body))


def rabbit(n):
    # Seen from the front, hopping up out of the hat: only the upper half shows above the brim.
    fur, shade, inner = "#ffffff", "#d9d2e8", "#ff9aa8"
    poses = {
        1: dict(dy=0, ears=(-10, 10), arms="down", squash=1.0),
        2: dict(dy=6, ears=(-24, 24), arms="down", squash=0.94),
        3: dict(dy=0, ears=(-4, 4), arms="up", squash=1.01),
        4: dict(dy=0, ears=(-16, 16), arms="out", squash=1.0),
    }
    p = poses[n]
    cx = 74
    ear = lambda x, angle: (
        f'<g transform="rotate({angle} {x} 74)">'
        f'<path d="M{x - 13} 74C{x - 18} 40 {x - 12} 10 {x} 8C{x + 12} 10 {x + 18} 40 {x + 13} 74Z" fill="{fur}"/>'
        f'<path d="M{x - 6} 68C{x - 9} 44 {x - 6} 22 {x} 20C{x + 6} 22 {x + 9} 44 {x + 6} 68Z" fill="{inner}" stroke="none"/>'
        f"</g>"
    )
    arm = {
        "down": f'<path d="M44 140C38 156 40 168 48 176M104 140C110 156 108 168 100 176" fill="none" stroke-width="18"/>'
        f'<path d="M44 140C38 156 40 168 48 176M104 140C110 156 108 168 100 176" fill="none" stroke="{fur}" stroke-width="10"/>',
        "up": f'<path d="M44 136C30 124 24 108 26 92M104 136C118 124 124 108 122 92" fill="none" stroke-width="18"/>'
        f'<path d="M44 136C30 124 24 108 26 92M104 136C118 124 124 108 122 92" fill="none" stroke="{fur}" stroke-width="10"/>',
        "out": f'<path d="M44 140C30 140 18 134 10 124M104 140C118 140 130 134 138 124" fill="none" stroke-width="18"/>'
        f'<path d="M44 140C30 140 18 134 10 124M104 140C118 140 130 134 138 124" fill="none" stroke="{fur}" stroke-width="10"/>',
    }[p["arms"]]
    body = (
        ear(cx - 18, p["ears"][0])
        + ear(cx + 18, p["ears"][1])
        + f'<path d="M36 200C30 160 40 128 74 128C108 128 118 160 112 200Z" fill="{fur}"/>'
        + f'<path d="M94 134C108 146 114 170 112 200H96C100 176 100 150 94 134Z" fill="{shade}" stroke="none"/>'
        + f'<path d="M36 200C30 160 40 128 74 128C108 128 118 160 112 200Z" fill="none"/>'
        + f'<ellipse cx="{cx}" cy="176" rx="22" ry="20" fill="#fff3d6" stroke="none"/>'
        + arm
        + f'<ellipse cx="{cx}" cy="100" rx="42" ry="38" fill="{fur}"/>'
        + f'<path d="M102 76C114 90 114 116 98 130C104 112 104 92 102 76Z" fill="{shade}" stroke="none"/>'
        + f'<ellipse cx="{cx}" cy="100" rx="42" ry="38" fill="none"/>'
        + eye(cx - 15, 94, 8, (0, 0.3))
        + eye(cx + 15, 94, 8, (0, 0.3))
        + f'<path d="M{cx - 6} 108H{cx + 6}L{cx} 115Z" fill="{inner}"/>'
        + f'<path d="M{cx} 115V120M{cx - 10} 120C{cx - 5} 126 {cx} 124 {cx} 120C{cx} 124 {cx + 5} 126 {cx + 10} 120" fill="none" stroke-width="3"/>'
        + f'<path d="M{cx - 14} 112H{cx - 34}M{cx - 14} 116L{cx - 32} 122M{cx + 14} 112H{cx + 34}M{cx + 14} 116L{cx + 32} 122" fill="none" stroke-width="2"/>'
        + f'<circle cx="{cx - 28}" cy="108" r="6" fill="{inner}" stroke="none" fill-opacity="0.7"/>'
        + f'<circle cx="{cx + 28}" cy="108" r="6" fill="{inner}" stroke="none" fill-opacity="0.7"/>'
    )
    s = p["squash"]
    body = f'<g transform="translate(0 {p["dy"]}) translate({cx} 204) scale({2 - s} {s}) translate({-cx} -204)">{body}</g>'
    svg(f"rabbit0{n}", 148, 204, f"The rabbit in the magic hat, jump pose {n} of 4.", group(body, 3.5))


# --- Timer -------------------------------------------------------------------------------------


def timer(n):
    cx, cy, r = 37.5, 41, 29
    left = (5 - (n - 1)) / 5  # share of the time still left
    body = (
        f'<rect x="31" y="2" width="13" height="8" rx="3" fill="#f0473c"/>'
        f'<path d="M58 14L64 8L69 13L63 19Z" fill="#f0473c"/>'
        f'<circle cx="{cx}" cy="{cy}" r="{r + 4}" fill="#f0473c"/>'
        f'<circle cx="{cx}" cy="{cy}" r="{r - 2}" fill="#fff3d6"/>'
    )
    if left >= 1:
        body += f'<circle cx="{cx}" cy="{cy}" r="{r - 6}" fill="#7fd448" stroke="none"/>'
    elif left > 0:
        colour = "#7fd448" if left > 0.5 else ("#ffd23c" if left > 0.25 else "#ffa23c")
        a = math.radians(-90 + 360 * left)
        rr = r - 6
        x, y = cx + rr * math.cos(a), cy + rr * math.sin(a)
        large = 1 if left > 0.5 else 0
        body += (
            f'<path d="M{cx} {cy}V{cy - rr}A{rr} {rr} 0 {large} 1 {f(x)} {f(y)}Z" fill="{colour}" stroke="none"/>'
        )
    for k in range(5):
        a = math.radians(-90 + 72 * k)
        body += (
            f'<path d="M{f(cx + (r - 6) * math.cos(a))} {f(cy + (r - 6) * math.sin(a))}'
            f'L{f(cx + (r - 1) * math.cos(a))} {f(cy + (r - 1) * math.sin(a))}" fill="none" stroke-width="2.5"/>'
        )
    # The hand points at where the slice ends.
    a = math.radians(-90 + 360 * left)
    body += (
        f'<path d="M{cx} {cy}L{f(cx + (r - 9) * math.cos(a))} {f(cy + (r - 9) * math.sin(a))}" fill="none" stroke-width="4"/>'
        f'<circle cx="{cx}" cy="{cy}" r="4" fill="{INK}"/>'
        + shine(cx - 16, cy - 18, 5, 3, -40, 0.6)
    )
    svg(f"timer{n}", 75, 75, f"The game timer, step {n} of 6: the slice shows the time left.", group(body, 3))


# --- Number line, pedestals, hat ---------------------------------------------------------------


def beam(name, width, first, left_cap, right_cap, comment):
    """A striped circus beam 50 high; a notch under each point, every 100 from FIRST."""
    x0 = 3 if left_cap else -12
    x1 = width - 3 if right_cap else width + 12
    body = f'<rect x="{x0}" y="8" width="{x1 - x0}" height="36" rx="18" fill="#52b6f2"/>'
    body += f'<rect x="{x0 + 8}" y="30" width="{x1 - x0 - 16}" height="12" rx="6" fill="#2e7cc4" stroke="none"/>'
    body += f'<rect x="{x0 + 14}" y="13" width="{x1 - x0 - 28}" height="6" rx="3" fill="#ffffff" fill-opacity="0.5" stroke="none"/>'
    body += f'<rect x="{x0}" y="8" width="{x1 - x0}" height="36" rx="18" fill="none"/>'
    x = first
    while x < width - 2:
        body += f'<circle cx="{f(x)}" cy="34" r="5" fill="#ffd23c" stroke-width="2.5"/>'
        x += 100
    svg(name, width, 50, comment, group(body))


def pedestals():
    # Round drum for the fives, cube for the other numbers.
    body = (
        f'<path d="M8 24V80A37 10 0 0 0 82 80V24Z" fill="#f0473c"/>'
        f'<path d="M62 30V88A37 10 0 0 0 82 80V24Z" fill="#c22a2e" stroke="none"/>'
        f'<path d="M8 40L20 72L32 42L45 74L58 42L70 72L82 40" fill="none" stroke="#ffd23c" stroke-width="6"/>'
        f'<path d="M8 40L20 72L32 42L45 74L58 42L70 72L82 40" fill="none" stroke-width="2"/>'
        f'<path d="M8 24V80A37 10 0 0 0 82 80V24Z" fill="none"/>'
        f'<ellipse cx="45" cy="24" rx="37" ry="12" fill="#ffd23c"/>'
        f'<ellipse cx="45" cy="26" rx="28" ry="7" fill="#fff3a0" stroke="none"/>'
        f'<ellipse cx="45" cy="24" rx="37" ry="12" fill="none"/>'
    )
    svg("ball_podestal", 90, 92, "A round drum: the point for 0, 5, 10, 15 and 20.", group(body))
    body = (
        f'<path d="M8 30L26 16H86L86 74L68 90H8Z" fill="#2e7cc4"/>'
        f'<rect x="8" y="30" width="60" height="60" rx="4" fill="#52b6f2"/>'
        f'<path d="M8 30L26 16H86L68 30Z" fill="#8fd0f7"/>'
        f'<path d="M38 44L42 54L53 55L45 62L47 73L38 67L29 73L31 62L23 55L34 54Z" fill="#ffd23c" stroke-width="2.5"/>'
    )
    svg("cube_podestal", 92, 95, "A cube: the point for every number that is not a five.", group(body))


BRIM, BRIM_SHADE, HAT, HAT_SHADE, BAND = "#8f52cc", "#6a3aa0", "#8f52cc", "#6a3aa0", "#ffd23c"


def hat():
    # One hat in three slices at fixed places: the back rim (behind the animal), the front rim and
    # the body (in front of it). The brim's ellipse has its centre at y 39 of the back rim, which is
    # y 1.5 of the front rim; the body lies 53 below the back rim's top and 2 left of the rims.
    back = (
        f'<ellipse cx="104" cy="39" rx="100" ry="18" fill="{BRIM}"/>'
        f'<ellipse cx="104" cy="40" rx="82" ry="12" fill="#2a1d3a"/>'
        f'<path d="M26 38C40 30 70 27 104 27C138 27 168 30 182 38" fill="none" stroke="#b682ea" stroke-width="4" stroke-opacity="0.8"/>'
    )
    svg("cylinder_top1", 208, 58, "The magic hat: the back of its brim and its dark opening.", group(back))
    front = (
        f'<path d="M4 1.5H22A82 12 0 0 0 186 1.5H204V11.5A100 18 0 0 1 4 11.5Z" fill="{BRIM_SHADE}"/>'
        f'<path d="M4 1.5H22A82 12 0 0 0 186 1.5H204A100 18 0 0 1 4 1.5Z" fill="{BRIM}"/>'
    )
    svg("cylinder_top2", 208, 43, "The magic hat: the front of its brim.", group(front))
    # In the body's own frame the brim's centre is at (106, -14).
    crown = (
        f'<path d="M22 4L14 128A92 14 0 0 0 198 128L190 4Z" fill="{HAT}"/>'
        f'<path d="M150 10L162 140A92 14 0 0 0 198 128L190 4Z" fill="{HAT_SHADE}" stroke="none"/>'
        f'<path d="M20 40H192L194 70H18Z" fill="{BAND}"/>'
        f'<path d="M20 40H192L194 70H18Z" fill="none"/>'
        f'<path d="M22 4L14 128A92 14 0 0 0 198 128L190 4Z" fill="none"/>'
        f'<path d="M106 44L110 53L120 54L112 60L115 69L106 64L97 69L100 60L92 54L102 53Z" fill="#f0473c" stroke-width="2.5" transform="translate(0 0)"/>'
        f'<path d="M40 84C38 100 36 112 34 124" fill="none" stroke="#b682ea" stroke-width="6" stroke-opacity="0.8"/>'
        f'<path d="M6 -14H24A82 12 0 0 0 188 -14H206V-4A100 18 0 0 1 6 -4Z" fill="{BRIM_SHADE}"/>'
        f'<path d="M6 -14H24A82 12 0 0 0 188 -14H206A100 18 0 0 1 6 -14Z" fill="{BRIM}"/>'
    )
    svg("cylinder_bottom", 212, 150, "The magic hat: its body below the brim.", group(crown))


# --- Panel, arrow, star, reset -----------------------------------------------------------------


def display():
    body = (
        f'<rect x="4" y="4" width="482" height="328" rx="34" fill="#f0473c"/>'
        f'<rect x="4" y="290" width="482" height="42" rx="20" fill="#c22a2e" stroke="none"/>'
        f'<rect x="4" y="4" width="482" height="328" rx="34" fill="none"/>'
        f'<rect x="30" y="30" width="430" height="276" rx="20" fill="#fff8e6"/>'
        f'<path d="M34 286V52C34 40 40 34 52 34H438" fill="none" stroke="#f5d9a8" stroke-width="8"/>'
        f'<rect x="30" y="30" width="430" height="276" rx="20" fill="none"/>'
    )
    bulbs = ""
    for k in range(9):
        x = 40 + k * 51.25
        bulbs += f'<circle cx="{f(x)}" cy="17" r="6" fill="#ffd23c" stroke-width="2.5"/>'
        bulbs += f'<circle cx="{f(x)}" cy="319" r="6" fill="#ffd23c" stroke-width="2.5"/>'
    for k in range(1, 6):
        y = 17 + k * 50.3
        bulbs += f'<circle cx="17" cy="{f(y)}" r="6" fill="#ffd23c" stroke-width="2.5"/>'
        bulbs += f'<circle cx="473" cy="{f(y)}" r="6" fill="#ffd23c" stroke-width="2.5"/>'
    svg("display", 490, 336, "The board behind the sums: a lit circus sign with a light face.", group(body + bulbs))


def arrow():
    body = f'<path d="M3 7H34V3L51 10.5L34 18V14H3Z" fill="#f0473c" stroke-width="2.5"/>'
    svg("arrow", 54, 21, "A small arrow pointing right; the screens turn it.", group(body, 2.5))


def star():
    pts = []
    cx, cy = 18.5, 23
    for k in range(10):
        a = math.radians(-90 + 36 * k)
        rr = 18 if k % 2 == 0 else 8
        pts.append(f"{f(cx + rr * math.cos(a))},{f(cy + rr * math.sin(a) * 1.08)}")
    body = (
        f'<polygon points="{" ".join(pts)}" fill="#ffd23c"/>'
        f'<path d="M14 16L18.5 8" fill="none" stroke="#fff" stroke-width="2.5" stroke-opacity="0.8"/>'
    )
    svg("star", 37, 43, "A yellow star to count.", group(body, 2.5))


def reset():
    c = 75.5
    body = (
        f'<circle cx="{c}" cy="{c}" r="70" fill="#c22a2e"/>'
        f'<circle cx="{c - 4}" cy="{c - 5}" r="60" fill="#f0473c" stroke="none"/>'
        + shine(c + 30, c - 44, 12, 7, 35, 0.6)
        + f'<circle cx="{c}" cy="{c}" r="70" fill="none"/>'
    )
    # A circular arrow going round anticlockwise: start again.
    r = 36
    a0, a1 = math.radians(-40), math.radians(190)
    x0, y0 = c + r * math.cos(a0), c + r * math.sin(a0)
    x1, y1 = c + r * math.cos(a1), c + r * math.sin(a1)
    arc = f"M{f(x0)} {f(y0)}A{r} {r} 0 1 1 {f(x1)} {f(y1)}"
    body += f'<path d="{arc}" fill="none" stroke-width="22"/><path d="{arc}" fill="none" stroke="#fff" stroke-width="13" stroke-linecap="butt"/>'
    # Arrow head at the end of the arc, pointing on round the circle.
    tx, ty = -math.sin(a1), math.cos(a1)
    nx, ny = math.cos(a1), math.sin(a1)
    tip = (x1 + tx * 32, y1 + ty * 32)
    p1 = (x1 + nx * 17 - tx * 2, y1 + ny * 17 - ty * 2)
    p2 = (x1 - nx * 17 - tx * 2, y1 - ny * 17 - ty * 2)
    body += f'<path d="M{f(tip[0])} {f(tip[1])}L{f(p1[0])} {f(p1[1])}L{f(p2[0])} {f(p2[1])}Z" fill="#fff" stroke-width="3.5"/>'
    svg("reset", 151, 151, "The reset button: a round red button with an arrow going round.", group(body))


# --- Trampoline and nets -----------------------------------------------------------------------


def trampoline():
    # The balls bounce on the mat at y 39 (the floor bar of the game).
    body = (
        f'<path d="M24 48L8 94M226 48L242 94M70 50L62 94M180 50L188 94" fill="none" stroke-width="12"/>'
        f'<path d="M24 48L8 94M226 48L242 94M70 50L62 94M180 50L188 94" fill="none" stroke="#b682ea" stroke-width="5"/>'
        f'<ellipse cx="8" cy="94" rx="8" ry="4" fill="{INK}" stroke="none"/><ellipse cx="242" cy="94" rx="8" ry="4" fill="{INK}" stroke="none"/>'
        f'<ellipse cx="62" cy="94" rx="7" ry="3.5" fill="{INK}" stroke="none"/><ellipse cx="188" cy="94" rx="7" ry="3.5" fill="{INK}" stroke="none"/>'
        f'<rect x="18" y="30" width="214" height="14" rx="6" fill="#52b6f2"/>'
        f'<path d="M26 34H224" fill="none" stroke="#ffffff" stroke-width="3" stroke-opacity="0.6"/>'
        f'<rect x="4" y="38" width="242" height="18" rx="9" fill="#f0473c"/>'
        f'<rect x="10" y="47" width="230" height="7" rx="3.5" fill="#c22a2e" stroke="none"/>'
        f'<rect x="4" y="38" width="242" height="18" rx="9" fill="none"/>'
    )
    for k in range(9):
        x = 30 + k * 23.75
        body += f'<circle cx="{f(x)}" cy="46" r="3.5" fill="#ffd23c" stroke-width="2"/>'
    body += (
        f'<rect x="2" y="10" width="22" height="34" rx="11" fill="#ffd23c"/>'
        f'<rect x="226" y="10" width="22" height="34" rx="11" fill="#ffd23c"/>'
        f'<path d="M8 20V32M232 20V32" fill="none" stroke="#fff" stroke-width="4" stroke-opacity="0.7"/>'
    )
    svg("trampoline", 250, 100, "The trampoline the child moves; the mat's top is at y 39.", group(body))


def net(name, mirror, comment):
    # Rim across the top, the net tapering below it; mostly open so the ball shows through.
    top_l, top_r, bot_l, bot_r = 8, 118, 34, 92
    mesh = ""
    for k in range(7):
        t = k / 6
        xa = top_l + (top_r - top_l) * t
        xb = bot_l + (bot_r - bot_l) * t
        mesh += f"M{f(xa)} 12Q{f((xa + xb) / 2 + (6 if k % 2 else -6))} 60 {f(xb)} 108"
    for y in (36, 60, 84):
        t = (y - 12) / 96
        xl = top_l + (bot_l - top_l) * t
        xr = top_r + (bot_r - top_r) * t
        mesh += f"M{f(xl)} {y}Q63 {y + 8} {f(xr)} {y}"
    mesh += f"M{bot_l} 108Q63 114 {bot_r} 108"
    body = (
        f'<path d="{mesh}" fill="none" stroke-width="6"/>'
        f'<path d="{mesh}" fill="none" stroke="#ffffff" stroke-width="3"/>'
        f'<ellipse cx="63" cy="10" rx="58" ry="7" fill="none" stroke-width="10"/>'
        f'<ellipse cx="63" cy="10" rx="58" ry="7" fill="none" stroke="#ff8c3c" stroke-width="5"/>'
    )
    if mirror:
        body = f'<g transform="translate(126 0) scale(-1 1)">{body}</g>'
    svg(name, 126, 115, comment, group(body, 3))


# --- Crates and rope ---------------------------------------------------------------------------

CRATES = [
    ("crate1", "#ff8c1a", "#d96a00", "orange"),
    ("crate2", "#f0473c", "#c22a2e", "red"),
    ("crate3", "#ffc125", "#e09a00", "golden"),
    ("crate4", "#d4aaff", "#a878e0", "lilac"),
    ("crate5", "#5fd43c", "#2f9a22", "green"),
    ("crate6", "#3c7cf0", "#2450b8", "blue"),
]


def crate(name, main, shade, colour):
    body = (
        f'<rect x="2.5" y="2.5" width="98" height="98" rx="8" fill="{shade}"/>'
        f'<rect x="18" y="18" width="67" height="67" rx="3" fill="{main}"/>'
        f'<path d="M22 22L81 81" fill="none" stroke="{shade}" stroke-width="14" stroke-linecap="butt"/>'
        f'<path d="M22 22L81 81" fill="none" stroke-width="2.5"/>'
        f'<path d="M18 28L75 85M28 18L85 75" fill="none" stroke-width="2.5"/>'
        f'<rect x="18" y="18" width="67" height="67" rx="3" fill="none"/>'
        f'<path d="M10 8H93" fill="none" stroke="#fff" stroke-width="4" stroke-opacity="0.45"/>'
        f'<rect x="2.5" y="2.5" width="98" height="98" rx="8" fill="none"/>'
    )
    for x, y in ((10, 10), (93, 10), (10, 93), (93, 93)):
        body += f'<circle cx="{x}" cy="{y}" r="3" fill="{INK}" stroke="none"/>'
    svg(name, 103, 103, f"A {colour} crate.", group(body, 3.5))


def crate_button():
    body = (
        f'<rect x="9" y="4" width="15" height="58" rx="6" fill="#f0473c"/>'
        f'<path d="M3 58H30L16.5 102Z" fill="#f0473c"/>'
        f'<path d="M19 8V56M21 62L17 90" fill="none" stroke="#fff" stroke-width="3" stroke-opacity="0.6"/>'
        f'<path d="M9 58V10C9 6 11 4 15 4H18C22 4 24 6 24 10V58" fill="none"/>'
    )
    svg("crate_button", 33, 107, "The release button's picture: drop it down.", group(body, 3))


ROPE, ROPE_SHADE = "#e8b86a", "#b9823a"


def rope_strip(x, y0, y1, width):
    body = f'<rect x="{f(x - width / 2)}" y="{f(y0)}" width="{f(width)}" height="{f(y1 - y0)}" rx="{f(width / 2)}" fill="{ROPE}"/>'
    twists = ""
    y = y0 + 4
    while y < y1 - 4:
        twists += f"M{f(x - width / 2 + 1)} {f(y)}L{f(x + width / 2 - 1)} {f(y + 5)}"
        y += 8
    body += f'<path d="{twists}" fill="none" stroke="{ROPE_SHADE}" stroke-width="2"/>'
    body += f'<rect x="{f(x - width / 2)}" y="{f(y0)}" width="{f(width)}" height="{f(y1 - y0)}" rx="{f(width / 2)}" fill="none"/>'
    return body


def rope():
    svg("hang", 13, 151, "The rope's fixed top end.", group(rope_strip(6.5, 0, 149, 9), 2))
    body = (
        f'<ellipse cx="12.5" cy="22.5" rx="9" ry="19" fill="none" stroke-width="8"/>'
        f'<ellipse cx="12.5" cy="22.5" rx="9" ry="19" fill="none" stroke="#c9c3d6" stroke-width="4"/>'
        f'<path d="M7 12C6 16 6 22 7 28" fill="none" stroke="#fff" stroke-width="2"/>'
    )
    svg("hanger", 25, 45, "A metal ring on the rope.", group(body, 2))
    body = (
        rope_strip(14, 34, 61, 9)
        + rope_strip(14, 0, 18, 9)
        + f'<ellipse cx="14" cy="26" rx="12" ry="10" fill="{ROPE}"/>'
        + f'<path d="M5 22C10 26 18 26 23 22M6 30C10 28 18 28 22 30" fill="none" stroke="{ROPE_SHADE}" stroke-width="2"/>'
    )
    svg("knot", 28, 62, "A knot in the rope.", group(body, 2))
    svg("joint", 10, 11, "A short piece of the rope between two pivots.", group(rope_strip(5, 0.5, 10.5, 7), 1.5))


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    juggling_ball("ball_pink", "#ff8cc6", "#e04f9c", "#ffd23c", "A juggling ball, pink: not yet counted.")
    juggling_ball("ball_pink_green", "#7fd448", "#3f9a3a", "#ffd23c", "A juggling ball, green: counted.")
    seal_ball("ball_seal", "#a8e870", "#6cc43c", "#e8ffd0", "The seal's ball, light green.")
    seal_ball("ball_seal_dark", "#4cb747", "#2f8a2f", "#a8e870", "The seal's ball, dark green.")
    for n in range(1, 5):
        frog(n)
        lion(n)
        rabbit(n)
    for n in range(1, 7):
        timer(n)
    beam("number_line", 1209, 100.5, True, True, "The number line's beam; a notch under every point.")
    beam("number_line1", 1100, 101, True, False, "The left part of the long number line; its right end lies under the other part.")
    pedestals()
    hat()
    display()
    arrow()
    star()
    reset()
    soccer()
    basketball()
    volleyball()
    tennis()
    trampoline()
    net("net_right", False, "The net of the basket on the right.")
    net("net_left", True, "The net of the basket on the left.")
    hat_ball()
    for c in CRATES:
        crate(*c)
    crate_button()
    rope()


if __name__ == "__main__":
    main()
