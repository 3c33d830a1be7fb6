#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the generated drawings of the flying game's sheet into assets/art/gamesheet/.

- butty01.svg .. butty32.svg: Varod flying to the right, one wing beat over 32 frames
  (wings up, a quick push down, and back up; the body bobs a little against the beat).
- balloon_<colour>.svg: the six number balloons, one template in six colours.
- bubble_<colour>.svg: the four number bubbles, one template in four colours.
- grass.svg: the meadow strip along the ground; its two ends match, so it tiles.

The output is committed, so the build needs no Python. Run it again after changing a template:
    python3 tools/art/gamesheet_generate.py
"""

import math
import pathlib

OUT = pathlib.Path(__file__).resolve().parents[2] / "assets" / "art" / "gamesheet"
INK = "#3a2a4d"
FRAMES = 32


def write(name, text):
    path = OUT / name
    if not path.exists() or path.read_text() != text:
        path.write_text(text)


def f(v):
    return f"{v:.2f}".rstrip("0").rstrip(".")


# --- Varod in flight --------------------------------------------------------------------------

# Wing shapes drawn pointing up from the wing root (0, 0); the flap squashes them in y.
FOREWING = "M0 0C-6 -14 -12 -36 -4 -46C4 -56 22 -56 24 -40C26 -24 12 -8 0 0Z"
FOREWING_SHADE = "M0 0C-2 -14 0 -32 8 -42C14 -28 10 -12 0 0Z"
HINDWING = "M0 0C-8 -10 -24 -30 -38 -28C-50 -26 -50 -10 -38 -4C-26 2 -12 2 0 0Z"
HINDWING_SHADE = "M0 0C-10 -6 -22 -14 -34 -16C-24 -8 -12 -2 0 0Z"
WING_ROOT = (58, 54)
WING_SIZE = 0.88


def wing_lift(t):
    """Wing opening from 1 (up) to about -0.6 (down) over one beat; the down stroke is quicker."""
    # Down stroke in the first 40 % of the beat, up stroke in the rest.
    if t < 0.4:
        u = t / 0.4
        c = math.cos(math.pi * u)  # 1 -> -1
    else:
        u = (t - 0.4) / 0.6
        c = -math.cos(math.pi * u)  # -1 -> 1
    return 0.2 + 0.8 * c


def wing_group(lift, far):
    """One wing pair (fore and hind wing) at the given lift; the far one is darker and offset."""
    x, y = WING_ROOT
    if far:
        x, y = x + 6, y - 2
    fore, fore_shade = ("#2e86d0", "#1f64a8") if far else ("#4ab8f0", "#2e86d0")
    hind, hind_shade = ("#e04f9c", "#b83a7e") if far else ("#ff8cc6", "#e04f9c")
    spot = "#e0b020" if far else "#ffd23c"
    # A wing seen edge-on still shows a sliver, so it never vanishes.
    sy = lift if abs(lift) > 0.08 else math.copysign(0.08, lift if lift != 0 else 1)
    spots = ""
    if abs(sy) > 0.3:
        spots = (f'<ellipse cx="8" cy="-36" rx="7" ry="7" fill="{spot}" stroke-width="2.5"/>'
                 f'<ellipse cx="-32" cy="-16" rx="5" ry="5" fill="{spot}" stroke-width="2.5"/>')
    return (f'<g transform="translate({f(x)} {f(y)}) scale({WING_SIZE} {f(WING_SIZE * sy)})">'
            f'<path d="{HINDWING}" fill="{hind}"/><path d="{HINDWING_SHADE}" fill="{hind_shade}" stroke="none"/>'
            f'<path d="{FOREWING}" fill="{fore}"/><path d="{FOREWING_SHADE}" fill="{fore_shade}" stroke="none"/>'
            f'{spots}</g>')


def butty(k):
    t = k / FRAMES
    lift = wing_lift(t)
    far_lift = wing_lift((t - 0.05) % 1.0)
    # The body rises while the wings push down and sinks a little as they come up.
    bob = -2.5 * math.sin(2 * math.pi * t)
    # Legs swing gently with the beat.
    kick = 3 * math.sin(2 * math.pi * t + 1.0)
    body = f'''<g transform="translate(0 {f(bob)})">
{wing_group(far_lift, True)}
<path d="M36 60L15 {f(57 + kick)}M36 70L17 {f(73 - kick)}" fill="none" stroke-width="9"/>
<path d="M36 60L15 {f(57 + kick)}M36 70L17 {f(73 - kick)}" fill="none" stroke="#ffd9b8" stroke-width="3.5"/>
<ellipse cx="12" cy="{f(57 + kick)}" rx="7" ry="5" fill="#8f52cc"/>
<ellipse cx="14" cy="{f(73 - kick)}" rx="7" ry="5" fill="#8f52cc"/>
<path d="M82 54C68 52 52 46 34 44C29 56 29 72 34 84C52 78 68 72 82 70Z" fill="#ff6f91"/>
<path d="M82 64C68 68 52 74 34 78L34 84C52 78 68 72 82 70Z" fill="#e0507a" stroke="none"/>
<path d="M82 54C68 52 52 46 34 44C29 56 29 72 34 84C52 78 68 72 82 70Z" fill="none"/>
<circle cx="48" cy="64" r="3.5" fill="#ffd23c" stroke-width="2"/>
<circle cx="62" cy="58" r="3.5" fill="#ffd23c" stroke-width="2"/>
<circle cx="64" cy="70" r="3.5" fill="#ffd23c" stroke-width="2"/>
<path d="M80 64L108 72" fill="none" stroke-width="10"/>
<path d="M80 64L108 72" fill="none" stroke="#ffd9b8" stroke-width="4"/>
<circle cx="110" cy="72" r="5.5" fill="#ffd9b8"/>
<path d="M90 22C86 12 80 6 72 5M102 22C108 12 114 8 122 8" fill="none" stroke-width="3"/>
<circle cx="71" cy="5" r="4.5" fill="#ff8cc6" stroke-width="2.5"/>
<circle cx="123" cy="8" r="4.5" fill="#ff8cc6" stroke-width="2.5"/>
<circle cx="94" cy="44" r="25" fill="#8f52cc"/>
<path d="M72 54C64 62 62 72 66 78C74 72 78 64 78 56Z" fill="#8f52cc"/>
<ellipse cx="101" cy="49" rx="20" ry="19" fill="#ffd9b8"/>
<path d="M80 46C80 30 92 22 104 22C114 22 122 30 121 44C116 36 110 32 104 32C102 36 96 38 90 38C92 35 92 33 92 31C86 36 82 40 80 46Z" fill="#8f52cc"/>
<path d="M82 30C88 24 96 22 104 23" fill="none" stroke="#b682ea" stroke-width="3.5"/>
<ellipse cx="98" cy="48" rx="3.6" ry="4.8" fill="{INK}" stroke="none"/>
<ellipse cx="111" cy="47" rx="3.4" ry="4.6" fill="{INK}" stroke="none"/>
<circle cx="99.3" cy="46.2" r="1.5" fill="#fff" stroke="none"/>
<circle cx="112.2" cy="45.2" r="1.4" fill="#fff" stroke="none"/>
<circle cx="90" cy="56" r="4" fill="#ff9aa8" stroke="none"/>
<circle cx="116" cy="55" r="3.5" fill="#ff9aa8" stroke="none"/>
<path d="M100 59C104 62 108 62 112 58" fill="none" stroke-width="2.5"/>
<ellipse cx="101" cy="49" rx="20" ry="19" fill="none"/>
{wing_group(lift, False)}
</g>'''
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="140" height="100" viewBox="0 0 140 100">\n'
            f'  <!-- Varod flying, frame {k + 1} of {FRAMES} of one wing beat '
            f'(made by tools/art/gamesheet_generate.py). -->\n'
            f'<g stroke="{INK}" stroke-width="3" stroke-linejoin="round" stroke-linecap="round">\n'
            f'{body}\n</g>\n</svg>\n')


# --- Balloons and bubbles ---------------------------------------------------------------------

# name: (main colour, shade colour)
BALLOONS = {
    "red": ("#f0473c", "#c22a2e"),
    "green": ("#7fd448", "#4fa82a"),
    "orange": ("#ff9a2e", "#e0701a"),
    "purple": ("#c08cf0", "#9a5bd0"),
    "yellow": ("#ffd23c", "#f0a818"),
    "blue": ("#52b6f2", "#2e7cc4"),
}

BALLOON_BODY = ("M50 4C78 4 96 27 96 54C96 80 74 100 55 106H45C26 100 4 80 4 54C4 27 22 4 50 4Z")
BALLOON_SHADE = ("M84 24C92 34 96 44 96 54C96 80 74 100 55 106H45C38 104 30 100 24 94"
                 "C52 100 82 80 88 52C90 42 88 32 84 24Z")


def balloon(name, main, shade):
    return f'''<svg xmlns="http://www.w3.org/2000/svg" width="100" height="152" viewBox="0 0 100 152">
  <!-- Number balloon, {name} (made by tools/art/gamesheet_generate.py); its number sits on the middle of the body. -->
<g stroke="{INK}" stroke-width="3.5" stroke-linejoin="round" stroke-linecap="round">
<path d="M50 113C42 122 58 132 50 141C46 145 48 148 50 150" fill="none" stroke-width="3"/>
<path d="M42 114L50 104L58 114Z" fill="{shade}"/>
<path d="{BALLOON_BODY}" fill="{main}"/>
<path d="{BALLOON_SHADE}" fill="{shade}" stroke="none"/>
<path d="M22 40C22 28 30 18 40 14" fill="none" stroke="#fff" stroke-width="7" stroke-opacity="0.75"/>
<circle cx="20" cy="52" r="3.5" fill="#fff" fill-opacity="0.75" stroke="none"/>
<path d="{BALLOON_BODY}" fill="none"/>
</g>
</svg>
'''


# name: (tint, rim colour)
BUBBLES = {
    "red": ("#ffc4bc", "#da4615"),
    "purple": ("#eedcff", "#b07ae0"),
    "green": ("#dcf8c0", "#6cc43a"),
    "orange": ("#ffe0a8", "#ff7f00"),
}


def bubble(name, tint, rim):
    return f'''<svg xmlns="http://www.w3.org/2000/svg" width="110" height="110" viewBox="0 0 110 110">
  <!-- Number bubble, {name} (made by tools/art/gamesheet_generate.py): light in the middle, so its number reads. -->
<circle cx="55" cy="55" r="51" fill="{tint}" fill-opacity="0.8"/>
<path d="M96 34C104 52 100 76 84 90C68 104 42 106 24 92C46 98 70 92 84 76C94 64 98 48 96 34Z" fill="{rim}" fill-opacity="0.85"/>
<path d="M12 40C16 30 24 20 34 15" fill="none" stroke="{rim}" stroke-width="5" stroke-linecap="round" stroke-opacity="0.6"/>
<path d="M22 34C28 24 36 18 46 14" fill="none" stroke="#fff" stroke-width="7" stroke-linecap="round"/>
<circle cx="18" cy="50" r="4" fill="#fff"/>
<circle cx="80" cy="24" r="3" fill="#fff" fill-opacity="0.8"/>
<circle cx="55" cy="55" r="51" fill="none" stroke="{INK}" stroke-width="3.5"/>
</svg>
'''


# --- Grass strip ------------------------------------------------------------------------------

GRASS_W, GRASS_H = 1425, 202


def grass_edge(phase, height, base, period):
    """A row of rounded grass tips across the strip; whole periods, so the strip tiles."""
    count = GRASS_W // period
    step = GRASS_W / count
    d = f"M-10 {GRASS_H + 10}V{f(base)}H0"
    for i in range(count):
        x0 = i * step
        # Tip heights vary in a fixed pattern that repeats exactly across the strip.
        tip = height * (0.7 + 0.3 * math.sin(2 * math.pi * (i * 3 + phase) / count * 7))
        lean = step * 0.18 * math.sin(i * 1.7 + phase)
        d += (f"C{f(x0 + step * 0.25)} {f(base)} {f(x0 + step * 0.4 + lean)} {f(base - tip)} "
              f"{f(x0 + step * 0.5 + lean)} {f(base - tip)}"
              f"C{f(x0 + step * 0.6 + lean)} {f(base - tip)} {f(x0 + step * 0.75)} {f(base)} "
              f"{f(x0 + step)} {f(base)}")
    return d + f"H{GRASS_W + 10}V{GRASS_H + 10}Z"


def flower(x, y, petal, centre):
    petals = "".join(
        f'<circle cx="{f(x + 9 * math.cos(a))}" cy="{f(y + 9 * math.sin(a))}" r="7" fill="{petal}"/>'
        for a in (2 * math.pi * k / 5 - math.pi / 2 for k in range(5)))
    return (f'<path d="M{f(x)} {f(y + 8)}V{f(y + 40)}" fill="none" stroke="#4fa82a" stroke-width="5"/>'
            f'{petals}<circle cx="{f(x)}" cy="{f(y)}" r="6" fill="{centre}"/>')


def grass():
    back = grass_edge(2.0, 40, 52, 38)
    front = grass_edge(0.0, 44, 72, 30)
    flowers = "".join(
        flower(x, y, petal, "#ffd23c" if petal != "#ffd23c" else "#ff8c3c")
        for x, y, petal in ((120, 92, "#fff"), (330, 118, "#ff8cc6"), (540, 96, "#ffd23c"),
                            (760, 124, "#fff"), (960, 100, "#ff8cc6"), (1180, 120, "#ffd23c"),
                            (1330, 96, "#fff")))
    return f'''<svg xmlns="http://www.w3.org/2000/svg" width="{GRASS_W}" height="{GRASS_H}" viewBox="0 0 {GRASS_W} {GRASS_H}">
  <!-- Meadow along the ground of the flying game (made by tools/art/gamesheet_generate.py); its ends meet, so two strips scroll as one. -->
<g stroke="{INK}" stroke-width="4" stroke-linejoin="round" stroke-linecap="round">
<path d="{back}" fill="#4fa82a"/>
<path d="{front}" fill="#7fd448"/>
<rect x="-10" y="150" width="{GRASS_W + 20}" height="60" fill="#5cb834" stroke="none"/>
<path d="M-10 150H{GRASS_W + 10}" fill="none" stroke="#4fa82a" stroke-width="6"/>
<g stroke-width="3">{flowers}</g>
</g>
</svg>
'''


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    for k in range(FRAMES):
        write(f"butty{k + 1:02d}.svg", butty(k))
    for name, (main_colour, shade) in BALLOONS.items():
        write(f"balloon_{name}.svg", balloon(name, main_colour, shade))
    for name, (tint, rim) in BUBBLES.items():
        write(f"bubble_{name}.svg", bubble(name, tint, rim))
    write("grass.svg", grass())


if __name__ == "__main__":
    main()
