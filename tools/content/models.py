"""Procedural weapon models: each weapon is a handful of primitive parts.

Model space, in world units: the grip sits at the origin, +y runs along the weapon away from the
hand, +x is the side an edge or head faces, +z is the flat side. A part is a unit primitive
(box 1 x 1 x 1; sphere, cylinder and capsule of diameter 1 and height 1 along y) scaled by
`size`, turned by `rotation` (Euler degrees, optional) and moved to `position`; `color` is
[r, g, b, a] in 0..1. `Rotating` tells whether the thrown copy spins in flight.
"""

import math

# Materials, [r, g, b, a].
WOOD = [0.55, 0.36, 0.20, 1.0]
DARK_WOOD = [0.36, 0.22, 0.12, 1.0]
LIGHT_WOOD = [0.76, 0.58, 0.36, 1.0]
STEEL = [0.74, 0.76, 0.80, 1.0]
BRIGHT_STEEL = [0.88, 0.90, 0.93, 1.0]
DARK_STEEL = [0.33, 0.35, 0.40, 1.0]
IRON = [0.45, 0.46, 0.48, 1.0]
RUST = [0.62, 0.33, 0.18, 1.0]
BONE = [0.93, 0.90, 0.80, 1.0]
BRICK = [0.70, 0.28, 0.20, 1.0]
MORTAR = [0.80, 0.76, 0.68, 1.0]
STONE = [0.55, 0.55, 0.52, 1.0]
DARK_STONE = [0.40, 0.40, 0.38, 1.0]
LEATHER = [0.40, 0.25, 0.15, 1.0]
CLOTH_RED = [0.75, 0.15, 0.15, 1.0]
CLOTH_BLUE = [0.20, 0.30, 0.70, 1.0]
GOLD = [1.00, 0.80, 0.25, 1.0]
BRONZE = [0.80, 0.50, 0.25, 1.0]
ICE = [0.70, 0.90, 1.00, 0.85]
SNOW = [0.90, 0.96, 1.00, 1.0]
POISON = [0.45, 0.90, 0.25, 1.0]
FIRE = [1.00, 0.45, 0.10, 1.0]
EMBER = [1.00, 0.80, 0.20, 1.0]
CRYSTAL = [0.65, 0.45, 1.00, 0.85]
VOID = [0.18, 0.04, 0.28, 1.0]
VOID_GLOW = [0.70, 0.30, 1.00, 1.0]
ELECTRIC = [0.45, 0.80, 1.00, 1.0]
RED = [0.85, 0.12, 0.12, 1.0]
WHITE = [0.97, 0.97, 0.97, 1.0]
BLACK = [0.10, 0.10, 0.12, 1.0]
GREEN = [0.20, 0.55, 0.25, 1.0]
FEATHER = [0.95, 0.85, 0.55, 1.0]
SEA = [0.15, 0.55, 0.65, 1.0]


def _r(v):
    return [float(round(x, 3)) + 0.0 for x in v]  # + 0.0 turns -0.0 into 0.0


def part(shape, size, position, color, rotation=None):
    p = {"shape": shape, "size": _r(size), "position": _r(position)}
    if rotation and any(rotation):
        p["rotation"] = _r(rotation)
    p["color"] = color
    return p


def box(size, position, color, rotation=None):
    return part("box", size, position, color, rotation)


def cyl(diameter, height, position, color, rotation=None):
    return part("cylinder", [diameter, height, diameter], position, color, rotation)


def sph(size, position, color):
    if not isinstance(size, list):
        size = [size, size, size]
    return part("sphere", size, position, color)


def cap(diameter, height, position, color, rotation=None):
    return part("capsule", [diameter, height, diameter], position, color, rotation)


def arc(center, radius, start_deg, end_deg, segments, thickness, depth, color):
    """A curved band made of boxes, running from start_deg to end_deg around center (x-y plane)."""
    parts = []
    step = (end_deg - start_deg) / segments
    length = abs(math.radians(step)) * radius * 1.15
    for i in range(segments):
        a = math.radians(start_deg + step * (i + 0.5))
        pos = [center[0] + radius * math.cos(a), center[1] + radius * math.sin(a), center[2]]
        parts.append(box([length, thickness, depth], pos, color, [0, 0, math.degrees(a) + 90]))
    return parts


def model(parts, rotating=True):
    return {"Rotating": rotating, "parts": parts}


# ---- archetypes -------------------------------------------------------------------------------


def axe(handle=WOOD, head=STEEL, edge=BRIGHT_STEEL, length=0.55, head_w=0.2, head_h=0.2,
        double=False, extra=()):
    top = length - 0.12
    y = top - head_h / 2
    parts = [cyl(0.05, length, [0, length / 2 - 0.12, 0], handle),
             sph(0.065, [0, -0.12, 0], handle),
             box([head_w, head_h, 0.04], [head_w / 2, y, 0], head),
             box([0.03, head_h * 1.15, 0.045], [head_w, y, 0], edge)]
    if double:
        parts += [box([head_w, head_h, 0.04], [-head_w / 2, y, 0], head),
                  box([0.03, head_h * 1.15, 0.045], [-head_w, y, 0], edge)]
    return parts + list(extra)


def blade(handle=LEATHER, steel=STEEL, guard=DARK_STEEL, handle_len=0.14, blade_len=0.3,
          blade_w=0.055, guard_w=0.11, curve=0.0, pommel=None):
    parts = [cyl(0.04, handle_len, [0, 0, 0], handle)]
    if pommel:
        parts.append(sph(0.05, [0, -handle_len / 2, 0], pommel))
    if guard_w > 0:
        parts.append(box([guard_w, 0.025, 0.045], [0, handle_len / 2, 0], guard))
    base = handle_len / 2
    segments = 3
    seg = blade_len / segments
    x = 0.0
    y = base
    for i in range(segments):
        angle = -curve * (i + 0.5)
        rad = math.radians(angle)
        cx = x - math.sin(rad) * seg / 2
        cy = y + math.cos(rad) * seg / 2
        parts.append(box([blade_w, seg * 1.05, 0.014], [cx, cy, 0], steel, [0, 0, angle]))
        x -= math.sin(rad) * seg
        y += math.cos(rad) * seg
    tip_angle = -curve * segments
    parts.append(box([blade_w * 0.7, blade_w * 0.7, 0.014], [x, y, 0], steel,
                     [0, 0, 45 + tip_angle]))
    return parts


def pan(body=IRON, inner=DARK_STEEL, handle=BLACK):
    return [cyl(0.045, 0.3, [0, 0, 0], handle),
            cyl(0.34, 0.04, [0, 0.3, 0], body, [90, 0, 0]),
            cyl(0.29, 0.045, [0, 0.3, 0.004], inner, [90, 0, 0])]


def boomerang(wood=LIGHT_WOOD, stripe=CLOTH_RED):
    return [box([0.08, 0.36, 0.025], [-0.09, 0.12, 0], wood, [0, 0, 35]),
            box([0.08, 0.36, 0.025], [0.09, 0.12, 0], wood, [0, 0, -35]),
            box([0.085, 0.03, 0.03], [-0.14, 0.19, 0], stripe, [0, 0, 35]),
            box([0.085, 0.03, 0.03], [0.14, 0.19, 0], stripe, [0, 0, -35])]


def wrench(metal=RUST):
    return [box([0.05, 0.4, 0.022], [0, 0.05, 0], metal),
            box([0.15, 0.06, 0.026], [0, 0.27, 0], metal),
            box([0.035, 0.08, 0.026], [-0.055, 0.32, 0], metal),
            box([0.035, 0.08, 0.026], [0.055, 0.32, 0], metal),
            cyl(0.06, 0.03, [0, -0.16, 0], metal, [90, 0, 0])]


def bone(color=BONE):
    return [cap(0.06, 0.42, [0, 0.05, 0], color),
            sph(0.085, [-0.035, 0.26, 0], color), sph(0.085, [0.035, 0.26, 0], color),
            sph(0.085, [-0.035, -0.16, 0], color), sph(0.085, [0.035, -0.16, 0], color)]


def brick():
    return [box([0.23, 0.11, 0.11], [0, 0.03, 0], BRICK),
            box([0.235, 0.015, 0.115], [0, 0.03, 0], MORTAR),
            box([0.015, 0.115, 0.115], [0.03, 0.03, 0], MORTAR)]


def cobblestone():
    return [sph([0.21, 0.16, 0.18], [0, 0.04, 0], STONE),
            sph([0.12, 0.1, 0.12], [0.05, 0.08, 0.03], DARK_STONE)]


def sickle(handle=WOOD, steel=STEEL):
    return [cyl(0.045, 0.24, [0, 0, 0], handle),
            box([0.05, 0.06, 0.02], [0, 0.14, 0], DARK_STEEL)] + \
        arc([0.12, 0.17, 0], 0.13, 180, 20, 5, 0.04, 0.014, steel)


def tomahawk(head=STEEL, feathers=FEATHER, handle=DARK_WOOD):
    extra = [box([0.025, 0.08, 0.01], [-0.03, 0.36, 0], feathers, [0, 0, 20]),
             box([0.025, 0.08, 0.01], [-0.05, 0.33, 0], CLOTH_RED, [0, 0, 30])]
    return axe(handle=handle, head=head, length=0.52, head_w=0.16, head_h=0.13, extra=extra)


def kunai(steel=DARK_STEEL, wrap=CLOTH_BLUE):
    return [cyl(0.035, 0.13, [0, 0, 0], wrap),
            cyl(0.06, 0.015, [0, -0.09, 0], steel, [90, 0, 0]),
            box([0.06, 0.2, 0.014], [0, 0.165, 0], steel),
            box([0.06, 0.06, 0.014], [0, 0.27, 0], steel, [0, 0, 45])]


def cleaver(steel=STEEL, handle=DARK_WOOD):
    return [cyl(0.045, 0.16, [0, 0, 0], handle),
            box([0.17, 0.22, 0.016], [0.05, 0.19, 0], steel),
            box([0.02, 0.22, 0.02], [0.135, 0.19, 0], BRIGHT_STEEL),
            cyl(0.03, 0.02, [0.0, 0.27, 0], DARK_STEEL, [90, 0, 0])]


def star(points=4, radius=0.15, steel=STEEL, hub=DARK_STEEL, center_y=0.1, width=0.055):
    parts = [cyl(0.085, 0.022, [0, center_y, 0], hub, [90, 0, 0])]
    for k in range(points):
        a = 360.0 / points * k
        rad = math.radians(a)
        pos = [-math.sin(rad) * radius / 2, center_y + math.cos(rad) * radius / 2, 0]
        parts.append(box([width, radius, 0.012], pos, steel, [0, 0, a]))
        tip = [-math.sin(rad) * radius, center_y + math.cos(rad) * radius, 0]
        parts.append(box([width * 0.7, width * 0.7, 0.012], tip, steel, [0, 0, a + 45]))
    return parts


def chakram(ring=STEEL, grip=LEATHER, radius=0.15, segments=12, center_y=0.12):
    parts = arc([0, center_y, 0], radius, 0, 360, segments, 0.035, 0.018, ring)
    parts.append(box([radius * 1.6, 0.03, 0.024], [0, center_y, 0], grip))
    return parts


def hammer(handle=WOOD, head=IRON, length=0.5, head_len=0.2, head_d=0.1, bands=None):
    top = length - 0.12
    parts = [cyl(0.05, length, [0, length / 2 - 0.12, 0], handle),
             cyl(head_d, head_len, [0, top, 0], head, [0, 0, 90])]
    if bands:
        parts += [cyl(head_d * 1.08, 0.025, [head_len * 0.3, top, 0], bands, [0, 0, 90]),
                  cyl(head_d * 1.08, 0.025, [-head_len * 0.3, top, 0], bands, [0, 0, 90])]
    return parts


def pickaxe(handle=WOOD, head=IRON):
    top = 0.42
    return [cyl(0.05, 0.56, [0, 0.16, 0], handle),
            box([0.05, 0.06, 0.05], [0, top, 0], head)] + \
        arc([0, top - 0.22, 0], 0.24, 40, 88, 3, 0.045, 0.04, head) + \
        arc([0, top - 0.22, 0], 0.24, 92, 140, 3, 0.045, 0.04, head)


def spear(shaft=WOOD, tip=STEEL, length=0.9, tip_len=0.16, barbs=False, prongs=1, grip=None):
    bottom = -0.3
    top = bottom + length
    parts = [cyl(0.04, length, [0, bottom + length / 2, 0], shaft)]
    if grip:
        parts.append(cyl(0.048, 0.14, [0, 0, 0], grip))
    if prongs == 1:
        parts += [box([0.065, tip_len, 0.016], [0, top + tip_len / 2, 0], tip),
                  box([0.046, 0.046, 0.016], [0, top + tip_len, 0], tip, [0, 0, 45])]
        if barbs:
            parts += [box([0.02, 0.07, 0.016], [-0.045, top + 0.02, 0], tip, [0, 0, -30]),
                      box([0.02, 0.07, 0.016], [0.045, top + 0.02, 0], tip, [0, 0, 30])]
    else:
        parts.append(box([0.22, 0.03, 0.03], [0, top, 0], tip))
        for x in (-0.1, 0.0, 0.1):
            h = tip_len * (1.2 if x == 0 else 1.0)
            parts += [box([0.025, h, 0.02], [x, top + h / 2, 0], tip),
                      box([0.03, 0.03, 0.02], [x, top + h, 0], tip, [0, 0, 45])]
    return parts


def anchor(metal=DARK_STEEL, ring=IRON):
    return [cyl(0.05, 0.5, [0, 0.12, 0], metal),
            box([0.26, 0.04, 0.04], [0, 0.3, 0], metal),
            cyl(0.1, 0.025, [0, 0.41, 0], ring, [90, 0, 0])] + \
        arc([0, -0.02, 0], 0.16, 200, 340, 5, 0.045, 0.04, metal) + \
        [box([0.06, 0.06, 0.04], [-0.15, -0.06, 0], metal, [0, 0, 45]),
         box([0.06, 0.06, 0.04], [0.15, -0.06, 0], metal, [0, 0, 45])]


def ice_shard(ice=ICE, core=SNOW):
    return [cap(0.05, 0.16, [0, 0, 0], core),
            box([0.07, 0.34, 0.05], [0, 0.22, 0], ice, [0, 0, 4]),
            box([0.045, 0.2, 0.04], [0.05, 0.15, 0], ice, [0, 0, -22]),
            box([0.045, 0.18, 0.04], [-0.05, 0.13, 0], ice, [0, 0, 25]),
            box([0.05, 0.05, 0.05], [0.01, 0.4, 0], ice, [0, 0, 45])]


def morning_star(handle=DARK_WOOD, head=IRON, spikes=BRIGHT_STEEL):
    c = [0, 0.38, 0]
    parts = [cyl(0.05, 0.5, [0, 0.13, 0], handle),
             cyl(0.06, 0.05, [0, 0.3, 0], DARK_STEEL),
             sph(0.18, c, head)]
    for rot, off in (([0, 0, 0], [0, 0.1, 0]), ([0, 0, 90], [0.1, 0, 0]),
                     ([0, 0, 90], [-0.1, 0, 0]), ([90, 0, 0], [0, 0, 0.1]),
                     ([90, 0, 0], [0, 0, -0.1]), ([0, 0, 45], [0.07, 0.07, 0]),
                     ([0, 0, -45], [-0.07, 0.07, 0])):
        parts.append(box([0.035, 0.07, 0.035], [c[0] + off[0], c[1] + off[1], c[2] + off[2]],
                         spikes, rot))
    return parts


def glaive(shaft=DARK_STEEL, edge=BRIGHT_STEEL, glow=ELECTRIC):
    parts = [cyl(0.045, 0.5, [0, 0.1, 0], shaft),
             cyl(0.055, 0.12, [0, 0, 0], LEATHER)]
    parts += arc([-0.1, 0.36, 0], 0.16, -60, 80, 5, 0.07, 0.016, edge)
    parts += arc([-0.1, 0.36, 0], 0.2, -50, 70, 4, 0.02, 0.02, glow)
    return parts


def scythe(shaft=BLACK, steel=DARK_STEEL, edge=FIRE, length=0.95):
    top = length - 0.35
    return [cyl(0.045, length, [0, top - length / 2, 0], shaft),
            cyl(0.06, 0.05, [0, top, 0], GOLD)] + \
        arc([-0.24, top - 0.02, 0], 0.24, 10, 95, 5, 0.07, 0.016, steel) + \
        arc([-0.24, top - 0.02, 0], 0.2, 15, 90, 4, 0.02, 0.02, edge)


def candy_cane():
    parts = []
    for i in range(6):
        parts.append(cyl(0.06, 0.08, [0, -0.12 + i * 0.08, 0], RED if i % 2 == 0 else WHITE))
    parts += arc([-0.09, 0.32, 0], 0.09, 0, 180, 5, 0.06, 0.06, RED)
    parts.append(box([0.065, 0.02, 0.065], [-0.09, 0.41, 0], WHITE))
    return parts


def snowflake():
    c = [0, 0.12, 0]
    parts = [cyl(0.07, 0.025, c, SNOW, [90, 0, 0])]
    for k in range(6):
        a = 60.0 * k
        rad = math.radians(a)
        d = [-math.sin(rad), math.cos(rad)]
        parts.append(box([0.03, 0.17, 0.014], [c[0] + d[0] * 0.085, c[1] + d[1] * 0.085, 0],
                         ICE, [0, 0, a]))
        end = [c[0] + d[0] * 0.12, c[1] + d[1] * 0.12, 0]
        parts.append(box([0.018, 0.06, 0.012], end, SNOW, [0, 0, a + 45]))
        parts.append(box([0.018, 0.06, 0.012], end, SNOW, [0, 0, a - 45]))
    return parts
