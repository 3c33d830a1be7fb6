#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the animated drawings of the title: the waving flag, the seal, the lion, the frog and
Varod on her wand (with her mouth and blinking eyes). Every frame comes from one template with a
changing pose, so an animation stays one consistent figure.

Run from anywhere: python3 tools/art/title_animals.py (the SVGs are committed)."""

import math
import sys

sys.dont_write_bytecode = True  # keep the source tree free of caches

from title_common import (  # noqa: E402
    BLUE, BLUE_D, CREAM, GREEN, GREEN_D, INK, ORANGE, PINK, PINK_D, PURPLE,
    RED, RED_D, SKIN, WHITE, YELLOW, YELLOW_D, outlined, pts, smooth_path,
    star_points, svg, write)

ANIM = "animations"
TITLE = "titlesheet"


def flag(frame, count=12):
    """A pennant on the mast at the left edge; the wave travels to its tip."""
    phase = 2 * math.pi * frame / count
    length = 166.0
    top, bottom, shade = [], [], []
    steps = 24
    for k in range(steps + 1):
        x = 3 + length * k / steps
        u = k / steps
        amp = 13 * u
        centre = 44 + amp * math.sin(2 * math.pi * u * 1.3 - phase)
        half = 34 * (1 - 0.9 * u)
        top.append((x, centre - half))
        bottom.append((x, centre + half))
        slope = math.cos(2 * math.pi * u * 1.3 - phase)
        shade.append(slope)
    outline = top + list(reversed(bottom))
    strips = ""
    for k in range(steps):
        if shade[k] + shade[k + 1] < 0:
            quad = [top[k], top[k + 1], bottom[k + 1], bottom[k]]
            strips += f'<polygon points="{pts(quad)}" fill="{INK}" opacity="0.18" stroke="none"/>'
    band_t = [(x, y + (b - y) * 0.38) for (x, y), (_, b) in zip(top, bottom)]
    band_b = [(x, y + (b - y) * 0.62) for (x, y), (_, b) in zip(top, bottom)]
    band = f'<polygon points="{pts(band_t + list(reversed(band_b)))}" fill="{YELLOW}" stroke="none"/>'
    body = outlined(
        f'<polygon points="{pts(outline)}" fill="{RED}"/>' + band + strips +
        f'<polygon points="{pts(outline)}" fill="none"/>')
    return svg(172, 106, body, f"The circus flag waving, step {frame + 1} of {count}.")


def circus_ball(cx, cy, r, turn):
    wedges = ""
    colours = [RED, YELLOW, BLUE, RED, YELLOW, BLUE]
    for k in range(6):
        a0 = math.radians(turn + k * 60)
        a1 = math.radians(turn + (k + 1) * 60)
        p0 = (cx + r * math.cos(a0), cy + r * math.sin(a0))
        p1 = (cx + r * math.cos(a1), cy + r * math.sin(a1))
        wedges += f'<path d="M{cx} {cy}L{p0[0]:.1f} {p0[1]:.1f}A{r} {r} 0 0 1 {p1[0]:.1f} {p1[1]:.1f}Z" fill="{colours[k]}" stroke="none"/>'
    return (f'<circle cx="{cx}" cy="{cy:.1f}" r="{r}" fill="{WHITE}"/>' + wedges +
            f'<path d="M{cx + r * 0.7:.1f} {cy - r * 0.7:.1f}A{r} {r} 0 0 1 {cx - r * 0.7:.1f} {cy + r * 0.7:.1f}C{cx + r * 0.3:.1f} {cy + r * 0.5:.1f} {cx + r * 0.6:.1f} {cy:.1f} {cx + r * 0.7:.1f} {cy - r * 0.7:.1f}Z" fill="{INK}" opacity="0.18" stroke="none"/>'
            f'<circle cx="{cx}" cy="{cy:.1f}" r="{r * 0.3:.1f}" fill="{WHITE}"/>'
            f'<circle cx="{cx}" cy="{cy:.1f}" r="{r}" fill="none"/>'
            f'<path d="M{cx - r * 0.7:.1f} {cy - r * 0.35:.1f}C{cx - r * 0.6:.1f} {cy - r * 0.6:.1f} {cx - r * 0.4:.1f} {cy - r * 0.75:.1f} {cx - r * 0.15:.1f} {cy - r * 0.8:.1f}" fill="none" stroke="{WHITE}" stroke-width="5" opacity="0.8"/>')


SEAL, SEAL_D, SEAL_L = "#7a93c8", "#5a72a8", "#c8d8f2"


def seal(frame, count=10):
    """The seal keeps a ball bouncing on its nose; its head dips as the ball lands."""
    t = frame / count
    lift = 55 * 4 * t * (1 - t)
    dip = {0: 5, 1: 2, count - 1: 2}.get(frame, 0)
    fin = 14 * math.sin(2 * math.pi * t)
    body_pts = [(112, 196), (140, 246), (150, 292), (130, 334), (76, 336), (44, 300), (48, 240), (70, 196)]
    body = (f'<path d="M46 322C26 318 10 326 6 336C20 340 40 338 58 332Z" fill="{SEAL_D}"/>'
            f'<path d="M56 330C40 334 30 338 26 338" fill="none"/>'
            f'<path d="{smooth_path(body_pts)}" fill="{SEAL}"/>'
            f'<path d="M132 230C150 270 150 312 128 334C140 300 140 264 120 232Z" fill="{SEAL_D}" stroke="none"/>'
            f'<path d="M104 214C126 236 136 274 126 312C110 326 92 326 84 312C78 280 84 240 104 214Z" fill="{SEAL_L}" stroke="none"/>'
            f'<path d="{smooth_path(body_pts)}" fill="none"/>'
            f'<g transform="rotate({fin:.1f} 124 262)"><path d="M118 256C140 262 166 276 178 296C160 300 136 290 116 276Z" fill="{SEAL_D}"/></g>'
            f'<g transform="rotate({-fin:.1f} 62 262)"><path d="M64 254C50 268 36 286 28 300C44 302 60 290 72 276Z" fill="{SEAL_D}"/></g>')
    head = (f'<g transform="translate(0 {dip})">'
            f'<path d="M70 204C60 176 70 146 98 138C120 132 138 142 142 160C144 180 130 200 112 206Z" fill="{SEAL}"/>'
            f'<g transform="rotate(-38 130 142)"><ellipse cx="134" cy="146" rx="24" ry="16" fill="{SEAL_L}"/>'
            f'<circle cx="126" cy="148" r="2.2" fill="{INK}" stroke="none"/><circle cx="134" cy="152" r="2.2" fill="{INK}" stroke="none"/><circle cx="142" cy="148" r="2.2" fill="{INK}" stroke="none"/></g>'
            f'<ellipse cx="143" cy="128" rx="9" ry="7" fill="{INK}" transform="rotate(-38 143 128)"/>'
            f'<ellipse cx="104" cy="158" rx="7" ry="9" fill="{INK}" stroke="none"/>'
            f'<circle cx="106.5" cy="154.5" r="2.8" fill="{WHITE}" stroke="none"/>'
            f'<circle cx="90" cy="178" r="7" fill="#ff9aa8" stroke="none"/>'
            f'<path d="M118 170C124 174 130 172 134 168" fill="none" stroke-width="3"/>'
            f'</g>')
    ball = circus_ball(146, 94 - lift + dip, 28, frame * 36)
    return svg(192, 342, outlined(body + head + ball), f"The seal with its ball, step {frame + 1} of {count}.")


LION, LION_D, MANE, MANE_D, MUZZLE = "#ffc24a", "#e89a2e", "#e0762a", "#b85a1e", "#fff0c8"


def lion(frame, count=6):
    """The lion lies in front of the tent, swishes its tail and nods off for a moment."""
    p = frame / (count - 1)
    tilt = -5 + 10 * p
    tail = -12 + 24 * p
    sleepy = max(0.0, (p - 0.6) / 0.4)  # 0 eyes open .. 1 closed
    out = []
    # Tail, curling up behind the haunch.
    out.append(f'<g transform="rotate({tail:.1f} 280 224)">'
               f'<path d="M282 224C304 214 304 178 290 152" fill="none" stroke-width="14"/>'
               f'<path d="M282 224C304 214 304 178 290 152" fill="none" stroke="{LION}" stroke-width="7"/>'
               f'<path d="M290 152C274 142 276 118 290 110C304 118 308 140 290 152Z" fill="{MANE}"/></g>')
    body = [(120, 150), (200, 136), (262, 146), (300, 196), (292, 262), (150, 266), (110, 230)]
    out.append(f'<path d="{smooth_path(body)}" fill="{LION}"/>'
               f'<path d="M140 250C200 256 260 254 292 244C296 256 294 262 288 264C240 266 180 266 140 262Z" fill="{LION_D}" stroke="none"/>'
               f'<path d="{smooth_path(body)}" fill="none"/>'
               f'<path d="M230 192C250 176 280 184 284 212C286 236 270 258 240 262" fill="none"/>'
               f'<ellipse cx="262" cy="262" rx="26" ry="10" fill="{LION}"/>')
    # Front legs and paws reaching forward.
    out.append(f'<path d="M106 220C96 240 90 252 64 254" fill="none" stroke-width="30"/>'
               f'<path d="M150 230C140 246 136 256 120 258" fill="none" stroke-width="30"/>'
               f'<path d="M106 220C96 240 90 252 64 254" fill="none" stroke="{LION}" stroke-width="22"/>'
               f'<path d="M150 230C140 246 136 256 120 258" fill="none" stroke="{LION}" stroke-width="22"/>'
               f'<ellipse cx="56" cy="256" rx="24" ry="13" fill="{LION}"/>'
               f'<ellipse cx="114" cy="259" rx="24" ry="13" fill="{LION}"/>'
               f'<path d="M46 252V262M56 250V262M66 252V262M104 255V265M114 253V265M124 255V265" fill="none" stroke-width="3"/>')
    # The head: mane, ears, face.
    cx, cy = 94, 124
    mane = ""
    for k in range(14):
        a = math.radians(k * 360 / 14)
        mane += f'<circle cx="{cx + 70 * math.cos(a):.1f}" cy="{cy + 70 * math.sin(a):.1f}" r="26"/>'
    mane_g = (f'<g fill="{MANE}" stroke="{INK}" stroke-width="8">{mane}</g>'
              f'<circle cx="{cx}" cy="{cy}" r="80" fill="{MANE}" stroke="none"/>'
              f'<g fill="{MANE}" stroke="none">{mane}</g>'
              f'<path d="M{cx + 60} {cy + 46}C{cx + 30} {cy + 80} {cx - 30} {cy + 86} {cx - 64} {cy + 52}C{cx - 30} {cy + 90} {cx + 40} {cy + 90} {cx + 60} {cy + 46}Z" fill="{MANE_D}" stroke="none"/>')
    ears = (f'<circle cx="{cx - 40}" cy="{cy - 44}" r="16" fill="{LION}"/><circle cx="{cx - 40}" cy="{cy - 44}" r="8" fill="{LION_D}" stroke="none"/>'
            f'<circle cx="{cx + 40}" cy="{cy - 44}" r="16" fill="{LION}"/><circle cx="{cx + 40}" cy="{cy - 44}" r="8" fill="{LION_D}" stroke="none"/>')
    face = (f'<ellipse cx="{cx}" cy="{cy}" rx="54" ry="52" fill="{LION}"/>'
            f'<path d="M{cx + 40} {cy - 30}C{cx + 60} {cy} {cx + 50} {cy + 40} {cx + 10} {cy + 52}C{cx + 40} {cy + 30} {cx + 46} {cy} {cx + 40} {cy - 30}Z" fill="{LION_D}" stroke="none"/>'
            f'<ellipse cx="{cx}" cy="{cy}" rx="54" ry="52" fill="none"/>'
            f'<ellipse cx="{cx - 15}" cy="{cy + 26}" rx="19" ry="15" fill="{MUZZLE}"/>'
            f'<ellipse cx="{cx + 15}" cy="{cy + 26}" rx="19" ry="15" fill="{MUZZLE}"/>'
            f'<path d="M{cx - 12} {cy + 10}H{cx + 12}L{cx} {cy + 22}Z" fill="#8a4a3a"/>'
            f'<path d="M{cx} {cy + 22}V{cy + 30}M{cx - 10} {cy + 36}C{cx - 4} {cy + 40} {cx + 4} {cy + 40} {cx + 10} {cy + 36}" fill="none" stroke-width="3"/>'
            f'<circle cx="{cx - 38}" cy="{cy + 14}" r="8" fill="#ff9a7a" stroke="none"/>'
            f'<circle cx="{cx + 38}" cy="{cy + 14}" r="8" fill="#ff9a7a" stroke="none"/>')
    for ex in (cx - 20, cx + 20):
        ey = cy - 8
        if sleepy >= 1:
            face += f'<path d="M{ex - 9} {ey}C{ex - 4} {ey + 6} {ex + 4} {ey + 6} {ex + 9} {ey}" fill="none" stroke-width="4"/>'
        else:
            ry = 10 * (1 - 0.7 * sleepy)
            face += f'<ellipse cx="{ex}" cy="{ey}" rx="7.5" ry="{ry:.1f}" fill="{INK}" stroke="none"/>'
            if sleepy < 0.5:
                face += f'<circle cx="{ex + 2.5}" cy="{ey - 3.5}" r="2.8" fill="{WHITE}" stroke="none"/>'
        face += f'<path d="M{ex - 9} {ey - 16}C{ex - 4} {ey - 19} {ex + 4} {ey - 19} {ex + 9} {ey - 16}" fill="none" stroke-width="3"/>'
    out.append(f'<g transform="rotate({tilt:.1f} {cx} {cy + 40})">{mane_g}{ears}{face}</g>')
    return svg(318, 274, outlined("".join(out)), f"The lion resting, step {frame + 1} of {count}.")


FROG_POSES = [  # (lift, squash, legs out, throat)
    (0, 1.0, False, 0), (0, 0.98, False, 0), (0, 1.0, False, 0),
    (0, 1.0, False, 8), (0, 1.0, False, 14), (0, 1.0, False, 8),
    (0, 0.84, False, 0), (16, 1.1, True, 0), (30, 1.06, True, 0), (32, 1.0, True, 0),
    (18, 1.04, True, 0), (0, 0.86, False, 0), (0, 0.96, False, 0), (0, 1.0, False, 0),
]


def frog(frame):
    """The frog on its podium: it croaks with a puffed throat, then hops and lands."""
    lift, squash, legs, throat = FROG_POSES[frame]
    widen = 1 + (1 - squash) * 0.8
    base = 98
    out = []
    if legs:
        out.append(f'<path d="M34 {base - 16 - lift}C26 {base - 6 - lift * 0.4} 24 {base - lift * 0.2} 22 {base - 2 - lift * 0.1}" fill="none" stroke-width="14"/>'
                   f'<path d="M73 {base - 16 - lift}C81 {base - 6 - lift * 0.4} 83 {base - lift * 0.2} 85 {base - 2 - lift * 0.1}" fill="none" stroke-width="14"/>'
                   f'<path d="M34 {base - 16 - lift}C26 {base - 6 - lift * 0.4} 24 {base - lift * 0.2} 22 {base - 2 - lift * 0.1}" fill="none" stroke="{GREEN_D}" stroke-width="7"/>'
                   f'<path d="M73 {base - 16 - lift}C81 {base - 6 - lift * 0.4} 83 {base - lift * 0.2} 85 {base - 2 - lift * 0.1}" fill="none" stroke="{GREEN_D}" stroke-width="7"/>')
        feet_y = base - 2 - lift * 0.1
        out.append(f'<ellipse cx="18" cy="{feet_y:.1f}" rx="12" ry="5" fill="{GREEN_D}"/><ellipse cx="89" cy="{feet_y:.1f}" rx="12" ry="5" fill="{GREEN_D}"/>')
    else:
        out.append(f'<ellipse cx="{53 - 30 * widen:.1f}" cy="{base - 8}" rx="16" ry="10" fill="{GREEN_D}"/>'
                   f'<ellipse cx="{53 + 30 * widen:.1f}" cy="{base - 8}" rx="16" ry="10" fill="{GREEN_D}"/>'
                   f'<ellipse cx="{53 - 34 * widen:.1f}" cy="{base - 1}" rx="14" ry="4" fill="{GREEN_D}"/>'
                   f'<ellipse cx="{53 + 34 * widen:.1f}" cy="{base - 1}" rx="14" ry="4" fill="{GREEN_D}"/>')
    fig = (f'<ellipse cx="53" cy="-24" rx="36" ry="24" fill="{GREEN}"/>'
           f'<path d="M24 -12C40 2 70 2 84 -14C82 -2 70 0 53 0C36 0 26 -4 24 -12Z" fill="{GREEN_D}" stroke="none"/>'
           f'<ellipse cx="53" cy="-16" rx="20" ry="12" fill="#d8f5a0" stroke="none"/>'
           f'<ellipse cx="53" cy="-24" rx="36" ry="24" fill="none"/>'
           f'<path d="M40 -2V-12M66 -2V-12" fill="none" stroke-width="3"/>')
    head = (f'<circle cx="35" cy="-46" r="13" fill="{GREEN}"/><circle cx="71" cy="-46" r="13" fill="{GREEN}"/>'
            f'<circle cx="35" cy="-47" r="8" fill="{WHITE}"/><circle cx="71" cy="-47" r="8" fill="{WHITE}"/>'
            f'<circle cx="37" cy="-46" r="4" fill="{INK}" stroke="none"/><circle cx="73" cy="-46" r="4" fill="{INK}" stroke="none"/>'
            f'<circle cx="28" cy="-30" r="5" fill="#ff9aa8" stroke="none"/><circle cx="78" cy="-30" r="5" fill="#ff9aa8" stroke="none"/>')
    if throat:
        head += f'<ellipse cx="53" cy="-22" rx="{throat * 1.2:.1f}" ry="{throat * 0.8:.1f}" fill="#fff3b0"/>'
    head += f'<path d="M38 -32C46 -26 60 -26 68 -32" fill="none" stroke-width="3"/>'
    sy = squash
    sx = widen
    out.append(f'<g transform="translate(53 {base - lift}) scale({sx:.3f} {sy:.3f}) translate(-53 0)">'
               f'{fig}{head}<path d="M46 -52L53 -58L60 -52Z" fill="{RED}"/></g>')
    return svg(107, 102, outlined("".join(out)), f"The frog, step {frame + 1} of 14.")


def butterfly(frame):
    """Varod holding her star wand; the frames make her blink. Her wings and mouth are drawn
    separately and lie under and over this picture."""
    lid = [0.0, 0.45, 0.8, 1.0][frame]
    eyes = ""
    for ex, ey in ((55, 84), (85, 83)):
        if lid >= 1:
            eyes += f'<path d="M{ex - 8} {ey}C{ex - 4} {ey + 5} {ex + 4} {ey + 5} {ex + 8} {ey}" fill="none" stroke-width="3"/>'
        else:
            eyes += f'<ellipse cx="{ex}" cy="{ey + 3 * lid:.1f}" rx="7" ry="{9.5 * (1 - lid) + 0.8:.1f}" fill="{INK}" stroke="none"/>'
            if lid < 0.5:
                eyes += f'<circle cx="{ex + 2.5}" cy="{ey - 3.5 + 3 * lid:.1f}" r="{2.8 * (1 - lid):.1f}" fill="#fff" stroke="none"/>'
    her = f'''
  <path d="M60 44C54 30 44 24 30 24" fill="none"/>
  <path d="M84 42C92 30 104 24 120 24" fill="none"/>
  <circle cx="28" cy="24" r="9" fill="#ff8cc6"/>
  <circle cx="122" cy="24" r="9" fill="#ff8cc6"/>
  <path d="M74 226L70 256M98 226L102 256" fill="none"/>
  <ellipse cx="64" cy="260" rx="13" ry="8" fill="#8f52cc"/>
  <ellipse cx="108" cy="260" rx="13" ry="8" fill="#8f52cc"/>
  <path d="M70 134L44 176" fill="none" stroke-width="13"/>
  <path d="M104 134L128 164" fill="none" stroke-width="13"/>
  <path d="M70 134L44 176" fill="none" stroke="#ffd9b8" stroke-width="6"/>
  <path d="M104 134L128 164" fill="none" stroke="#ffd9b8" stroke-width="6"/>
  <circle cx="43" cy="179" r="8" fill="#ffd9b8"/>
  <path d="M68 126C60 160 46 198 40 228C70 240 104 240 134 228C128 198 114 160 106 126Z" fill="#ff6f91"/>
  <path d="M96 128C104 164 116 200 120 233C125 232 130 230 134 228C128 198 114 160 106 126Z" fill="#e0507a" stroke="none"/>
  <path d="M68 126C60 160 46 198 40 228C70 240 104 240 134 228C128 198 114 160 106 126Z" fill="none"/>
  <path d="M56 184C76 190 98 190 118 184" fill="none" stroke-width="3"/>
  <circle cx="70" cy="206" r="5" fill="#ffd23c" stroke-width="2.5"/>
  <circle cx="100" cy="210" r="5" fill="#ffd23c" stroke-width="2.5"/>
  <circle cx="86" cy="150" r="6" fill="#ffd23c" stroke-width="2.5"/>
  <path d="M78 112V126H94V112" fill="#ffd9b8"/>
  <circle cx="74" cy="78" r="52" fill="#8f52cc"/>
  <path d="M120 96C122 112 118 124 110 130C104 118 106 104 110 94Z" fill="#8f52cc"/>
  <ellipse cx="72" cy="88" rx="40" ry="37" fill="#ffd9b8"/>
  <path d="M32 82C28 54 48 38 74 38C100 38 116 54 114 82C106 68 94 60 80 58C76 64 68 68 58 70C62 64 63 60 62 55C50 62 40 70 32 82Z" fill="#8f52cc"/>
  <path d="M44 40C56 30 74 28 88 32" fill="none" stroke="#b682ea" stroke-width="5"/>
  {eyes}
  <path d="M46 72C50 69 56 69 60 71M80 70C84 68 90 68 94 71" fill="none" stroke-width="3"/>
  <circle cx="42" cy="99" r="6.5" fill="#ff9aa8" stroke="none"/>
  <circle cx="95" cy="98" r="6.5" fill="#ff9aa8" stroke="none"/>
  <path d="M70 88C68 92 70 95 73 95" fill="none" stroke-width="2.5"/>
  <ellipse cx="72" cy="88" rx="40" ry="37" fill="none"/>'''
    scale = 1.35
    tx, ty = 176 - 72 * scale, 103 - 88 * scale
    # The wand: from her right hand up to a star, drawn in the frame's own units.
    hx, hy = tx + 128 * scale, ty + 166 * scale
    sx, sy = 282, 84
    wand = (f'<path d="M{hx - 6:.1f} {hy + 14:.1f}L{sx} {sy}" fill="none" stroke-width="12"/>'
            f'<path d="M{hx - 6:.1f} {hy + 14:.1f}L{sx} {sy}" fill="none" stroke="{YELLOW_D}" stroke-width="5"/>'
            f'<polygon points="{pts(star_points(sx, sy, 27, 12, turn=-80))}" fill="{YELLOW}"/>'
            f'<circle cx="{sx - 30}" cy="{sy - 26}" r="4" fill="{WHITE}"/><circle cx="{sx + 18}" cy="{sy - 40}" r="3" fill="{WHITE}"/>'
            f'<circle cx="{sx - 4}" cy="{sy + 40}" r="3" fill="{WHITE}"/>')
    hand = f'<circle cx="{hx:.1f}" cy="{hy:.1f}" r="{8 * scale:.1f}" fill="{SKIN}"/>'
    body = (f'<g stroke="{INK}" stroke-width="4" stroke-linejoin="round" stroke-linecap="round">'
            f'<g transform="translate({tx:.1f} {ty:.1f}) scale({scale})" stroke-width="{4 / scale:.2f}">{her}</g>'
            f'{wand}{hand}</g>')
    return svg(312, 361, body, f"Varod with her star wand, blinking: step {frame + 1} of 4.")


def mouth():
    body = (f'<g transform="scale(1.35 1.11)">'
            f'<path d="M3 4C14 7 26 7 37 4C36 12 29 16 20 16C11 16 4 12 3 4Z" fill="#c2304a" stroke="{INK}" stroke-width="2.2" stroke-linejoin="round"/>'
            f'<path d="M12 13C15 10 25 10 28 13C25 15.5 15 15.5 12 13Z" fill="#ff8c9e"/></g>')
    return svg(54, 20, body, "Varod's talking mouth on the title.")


def main():
    for k in range(12):
        write(ANIM, f"flag{k + 1:02d}", flag(k))
    for k in range(6):
        write(ANIM, f"lion_start{k + 1:02d}", lion(k))
    for k in range(4):
        write(ANIM, f"butterfly_stick{k + 1:02d}", butterfly(k))
    for k in range(14):
        write(ANIM, f"frog_start{k + 1:02d}", frog(k))
    write(ANIM, "butterfly_mouth", mouth())
    for k in range(10):
        write(TITLE, f"seal_start{k + 1:02d}", seal(k))


if __name__ == "__main__":
    main()
