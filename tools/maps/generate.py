#!/usr/bin/env python3
"""Builds the match arenas (assets/Scenes/Level*.json, World*_Arena*.json) and checks every
layout before writing it: floor, walls, cover, spawn points and waypoints, the bonus rectangle,
power-up stands, traps, the ring with its scales and candidate centres, the camera rig, the blood
emitter, the match registry's object (with the match states, the bot roster and the bonus
spawner) and, in the campaign's arenas, the fenced rest island beside the arena.

Usage: generate.py [--check] [--scenes DIR]
  --check   write nothing; fail when a scene file differs from what would be generated.

Everything here is deterministic: the same script always writes the same bytes. Layouts are laid
out by hand-written recipes (one per arena style); the marker points are then placed by a
farthest-point search over the open floor, so they stay spread out whatever the recipe puts down.

Units are metres, the arena is centred on the origin and the ground is y = 0. Fighters are
upright capsules of radius 0.5, so every passage is kept wider than PASSAGE metres.
"""

import json
import math
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_SCENES = os.path.normpath(os.path.join(HERE, "..", "..", "assets", "Scenes"))

AGENT_RADIUS = 0.5
PASSAGE_MARGIN = 0.35      # extra clearance on each side when judging whether floor is connected
SPAWN_CLEARANCE = 1.5      # metres from any obstacle
SPAWN_SPACING = 3.0        # metres between spawn points
WAY_CLEARANCE = 1.0        # metres from any obstacle
TUTORIAL_SPACING = 2.0     # a tutorial point counts as taken within 1.5 of a fighter
GRID = 0.2                 # metres per cell of the checking grid
WALL_HEIGHT = 2.0
WALL_THICK = 1.0
STAND_CLEARANCE = 1.6      # a power-up stand (trigger radius 0.8) stands on open ground
STAND_KEEP_OFF = 4.0       # metres from the other stands and the tutorial points
TRAP_SIZE = 1.6            # metres on a side
TRAP_CLEARANCE = 1.2       # a trap lies on the floor of a passage, not against its walls
TRAP_KEEP_OFF = 3.5        # metres from spawn points and power-up stands
TRAP_SPACING = 6.0         # metres between traps


class LayoutError(Exception):
    pass


# --- obstacles ------------------------------------------------------------------------------------
# An obstacle is a dict: kind "box" (x, z, w, d, h, yaw) or "cyl" (x, z, r, h, collider).

def box(name, x, z, w, d, h=1.2, yaw=0.0):
    return {"kind": "box", "name": name, "x": x, "z": z, "w": w, "d": d, "h": h, "yaw": yaw}


def pillar(name, x, z, r=0.7, h=2.5):
    return {"kind": "cyl", "name": name, "x": x, "z": z, "r": r, "h": h, "collider": "CapsuleCollider"}


def boulder(name, x, z, r=1.0):
    return {"kind": "cyl", "name": name, "x": x, "z": z, "r": r, "h": 2 * r, "collider": "SphereCollider"}


def ell(name, x, z, arm_a, arm_b, turn, thick=0.8, h=1.4):
    """An L-shaped wall with its corner at (x, z): one arm along x, one along z. `turn` 0..3 picks
    the quadrant the arms run into (0: +x/+z, 1: -x/+z, 2: -x/-z, 3: +x/-z)."""
    sx = 1 if turn in (0, 3) else -1
    sz = 1 if turn in (0, 1) else -1
    a = box(name + "A", x + sx * arm_a / 2, z + sz * thick / 2, arm_a, thick, h)
    b = box(name + "B", x + sx * thick / 2, z + sz * arm_b / 2, thick, arm_b, h)
    return {"kind": "group", "name": name, "parts": [a, b]}


def moved(o, x, z, yaw_add=0.0, suffix=""):
    c = dict(o)
    c["x"], c["z"] = x, z
    c["name"] = o["name"] + suffix
    if c["kind"] == "box":
        c["yaw"] = (o["yaw"] + yaw_add) % 180.0
    return c


def rotate_point(x, z, quarter):
    for _ in range(quarter % 4):
        x, z = -z, x
    return x, z


def around(obstacles, turns):
    """Copies of the obstacles turned about the origin: turns 2 gives point symmetry, 4 gives
    four-fold symmetry. Groups are turned part by part."""
    out = []
    for k in range(turns):
        quarter = k * (4 // turns)
        for o in obstacles:
            out.append(turned(o, quarter, str(k)))
    return out


def turned(o, quarter, suffix):
    if o["kind"] == "group":
        return {"kind": "group", "name": o["name"] + suffix,
                "parts": [turned(p, quarter, "") for p in o["parts"]]}
    x, z = rotate_point(o["x"], o["z"], quarter)
    c = moved(o, x, z, 0.0, suffix)
    if c["kind"] == "box" and quarter % 2 == 1:
        c["w"], c["d"] = o["d"], o["w"]
    return c


def flat(obstacles):
    for o in obstacles:
        if o["kind"] == "group":
            yield from o["parts"]
        else:
            yield o


def distance_to(o, px, pz):
    """Planar distance from the point to the obstacle's outline (0 inside)."""
    dx, dz = px - o["x"], pz - o["z"]
    if o["kind"] == "cyl":
        return max(0.0, math.hypot(dx, dz) - o["r"])
    # A yaw of a about +y turns the box's x axis to (cos a, 0, -sin a).
    a = math.radians(o["yaw"])
    lx = dx * math.cos(a) - dz * math.sin(a)
    lz = dx * math.sin(a) + dz * math.cos(a)
    qx = max(abs(lx) - o["w"] / 2, 0.0)
    qz = max(abs(lz) - o["d"] / 2, 0.0)
    return math.hypot(qx, qz)


def outer_walls(size):
    half = size / 2
    mid = half - WALL_THICK / 2
    return [
        box("WallNorth", 0, mid, size, WALL_THICK, WALL_HEIGHT),
        box("WallSouth", 0, -mid, size, WALL_THICK, WALL_HEIGHT),
        box("WallEast", mid, 0, WALL_THICK, size, WALL_HEIGHT),
        box("WallWest", -mid, 0, WALL_THICK, size, WALL_HEIGHT),
    ]


# --- layout recipes -------------------------------------------------------------------------------
# Each returns the interior obstacles of an arena of `size` (the walls are added later). `v` is the
# arena's variant number, used to shift and resize things so that arenas of a style differ.

def open_field(size, v):
    """World 1: wide open floor with a little scattered cover."""
    h = size / 2
    q = h * 0.5
    cover = [
        box("Crate", q + v, q * 0.6, 2.0, 2.0, 1.2, 15 * v),
        pillar("Pillar", -q * 0.4, q * 1.2 - v, 0.8),
        box("LowWall", q * 0.3, -q * 0.25, 4.0 + v, 0.6, 1.0, 90 if v % 2 else 0),
    ]
    cover.append(boulder("Rock", -q * 1.3, q * 0.2 + v, 1.1 - 0.2 * v))
    return around(cover, 2) + ([box("Centre", 0, 0, 2.5, 2.5, 1.4, 45)] if v != 2 else [])


def symmetric_cover(size, v):
    """World 2: a mirrored arena of low walls and crates round a central block."""
    h = size / 2
    s = h * 0.55
    quarter = [
        box("LowWall", s, s * 0.35, 0.7, 4.5 + v * 0.5, 1.0),
        box("Crate", s * 0.45, s * 1.15, 1.8, 1.8, 1.2, 30 + 10 * v),
    ]
    if v % 2 == 0:
        quarter.append(pillar("Post", s * 1.3, s * 1.3, 0.6))
    centre = [box("Centre", 0, 0, 3.0, 3.0, 1.5)] if v != 3 else [pillar("Centre", 0, 0, 1.6, 3.0)]
    return around(quarter, 4) + centre


def pillar_ring(size, v):
    """World 3: a ring of pillars round the middle, crates outside it."""
    h = size / 2
    count = 8 + 2 * (v % 2)
    radius = h * (0.42 + 0.04 * v)
    obs = []
    for i in range(count):
        a = 2 * math.pi * (i + 0.5 * (v % 2)) / count
        obs.append(pillar("RingPillar%d" % i, radius * math.cos(a), radius * math.sin(a), 0.75, 3.0))
    obs += around([box("Crate", h * 0.72, h * 0.72, 2.0, 2.0, 1.2, 45 if v < 2 else 0)], 4)
    if v >= 2:
        obs.append(boulder("Rock", 0, 0, 1.4))
    return obs


def corners(size, v):
    """World 4: L-shaped walls in the corners, low walls splitting the lanes, a few pillars."""
    h = size / 2
    c = h * 0.62
    arm = 4.0 + 0.5 * (v % 3)
    quarter = [ell("Corner", c, c, arm, arm, 2)]
    if v % 2 == 0:
        quarter.append(box("LowWall", 0, h * 0.55, 5.0, 0.7, 1.0))
    else:
        quarter.append(pillar("Post", h * 0.05, h * 0.5, 0.7))
    obs = around(quarter, 4)
    if v >= 2:
        obs.append(box("Centre", 0, 0, 2.2, 2.2, 1.2, 45))
    if v == 4:
        obs += around([boulder("Rock", h * 0.32, h * 0.32, 0.9)], 2)
    return obs


def maze(size, v):
    """World 5: tight, maze-ish; walls on a grid leave corridors of 3 to 4 metres."""
    h = size / 2
    step = (size - 2 * WALL_THICK) / 4  # a 4 × 4 grid of cells, walls on the inner lines
    wall_len = step - 4.0 + 0.2 * (v % 2)
    obs = []
    n = 0
    # Segments on the inner grid lines; which ones stand depends on the variant.
    for gx in range(1, 4):
        for gz in range(4):
            if (gx * 7 + gz * 3 + v) % 3 == 0:
                continue
            x = -h + WALL_THICK + gx * step
            z = -h + WALL_THICK + (gz + 0.5) * step
            obs.append(box("MazeWall%d" % n, x, z, 0.8, wall_len, 1.6))
            n += 1
    for gz in range(1, 4):
        for gx in range(4):
            if (gz * 5 + gx * 11 + v) % 3 != 0:
                continue
            x = -h + WALL_THICK + (gx + 0.5) * step
            z = -h + WALL_THICK + gz * step
            obs.append(box("MazeWall%d" % n, x, z, wall_len, 0.8, 1.6))
            n += 1
    # Pillars stand in the middle of some cells, never at the crossings (the gaps are there).
    for gx in (0, 3):
        for gz in (0, 3):
            if (gx + gz + v) % 2 == 0:
                x = -h + WALL_THICK + (gx + 0.5) * step
                z = -h + WALL_THICK + (gz + 0.5) * step
                obs.append(pillar("MazePillar%d" % n, x, z, 0.6, 2.5))
                n += 1
    return obs


def tutorial(size, v):
    """Level 1: a gentle first arena; the centre-south stays clear for the first game's spawns."""
    h = size / 2
    return [
        box("Crate0", -h * 0.5, h * 0.45, 2.0, 2.0, 1.2, 20),
        box("Crate1", h * 0.55, h * 0.5, 2.0, 2.0, 1.2, -15 % 180),
        pillar("Pillar0", 0, h * 0.3, 0.9),
        box("LowWall0", -h * 0.55, -h * 0.1, 0.7, 4.0, 1.0),
        box("LowWall1", h * 0.55, -h * 0.1, 0.7, 4.0, 1.0),
        boulder("Rock0", -h * 0.6, -h * 0.7, 1.0),
        boulder("Rock1", h * 0.6, -h * 0.7, 1.0),
        pillar("Pillar1", 0, h * 0.75, 0.7),
    ]


def training(size, v):
    """Levels 2 and 3: small symmetric arenas, a step up from the first one."""
    h = size / 2
    if v == 0:
        return around([box("Crate", h * 0.5, h * 0.5, 2.0, 2.0, 1.2, 45),
                       box("LowWall", 0, h * 0.5, 4.0, 0.7, 1.0)], 4)
    return around([pillar("Pillar", h * 0.45, h * 0.45, 0.8),
                   ell("Corner", h * 0.2, h * 0.2, 3.0, 3.0, 0)], 4) + [boulder("Rock", 0, 0, 1.0)]


# name: (size, recipe, variant, tutorial points)
ARENAS = {
    "Level1": (44, tutorial, 0, True),
    "Level2": (46, training, 0, False),
    "Level3": (34, training, 1, False),
}
WORLD_STYLES = {
    1: (open_field, [44, 42, 40]),
    2: (symmetric_cover, [40, 38, 40, 38]),
    3: (pillar_ring, [40, 38, 38, 36, 36]),
    4: (corners, [38, 36, 38, 36, 34]),
    5: (maze, [34, 32, 32, 30, 30]),
}
ARENA_COUNT = {1: 3, 2: 4, 3: 4, 4: 5, 5: 5}
# Traps per map: none in the guided first game, more where the map has real corridors.
STYLE_TRAPS = {tutorial: 0, training: 1, open_field: 1, symmetric_cover: 2, pillar_ring: 2, corners: 2, maze: 3}
TRAPS = {"Level1": 0}
for _w, (_recipe, _sizes) in WORLD_STYLES.items():
    for _i in range(ARENA_COUNT[_w]):
        ARENAS["World%d_Arena%d" % (_w, _i)] = (_sizes[_i], _recipe, _i, False)


# --- checking and marker points -------------------------------------------------------------------

class Field:
    """Distance to the nearest obstacle at the centre of every cell of the checking grid."""

    def __init__(self, size, obstacles):
        self.size = size
        self.obstacles = list(obstacles)
        self.n = int(round(size / GRID))
        self.clear = []
        for j in range(self.n):
            z = self.coord(j)
            row = []
            for i in range(self.n):
                x = self.coord(i)
                row.append(min(distance_to(o, x, z) for o in self.obstacles))
            self.clear.append(row)

    def coord(self, i):
        return -self.size / 2 + (i + 0.5) * GRID

    def clearance(self, x, z):
        return min(distance_to(o, x, z) for o in self.obstacles)

    def components(self, need):
        """Groups of 4-connected cells with at least `need` clearance; biggest first."""
        seen = [[False] * self.n for _ in range(self.n)]
        groups = []
        for j in range(self.n):
            for i in range(self.n):
                if seen[j][i] or self.clear[j][i] < need:
                    continue
                seen[j][i] = True
                stack, cells = [(i, j)], []
                while stack:
                    ci, cj = stack.pop()
                    cells.append((ci, cj))
                    for ni, nj in ((ci + 1, cj), (ci - 1, cj), (ci, cj + 1), (ci, cj - 1)):
                        if 0 <= ni < self.n and 0 <= nj < self.n and not seen[nj][ni] \
                                and self.clear[nj][ni] >= need:
                            seen[nj][ni] = True
                            stack.append((ni, nj))
                groups.append(cells)
        groups.sort(key=len, reverse=True)
        return groups


def spread_points(field, main, clearance, spacing, count, first, taken=()):
    """Farthest-point search over the cells of `main` with enough clearance: starts at the cell
    nearest `first`, then keeps taking the cell farthest from the points so far."""
    cells = [(field.coord(i), field.coord(j)) for i, j in sorted(main, key=lambda c: (c[1], c[0]))
             if field.clear[j][i] >= clearance + 0.05]
    if not cells:
        raise LayoutError("no open floor for points")
    start = min(cells, key=lambda p: (p[0] - first[0]) ** 2 + (p[1] - first[1]) ** 2)
    points = [start]
    nearest = [min([math.hypot(p[0] - start[0], p[1] - start[1])] +
                   [math.hypot(p[0] - t[0], p[1] - t[1]) for t in taken]) for p in cells]
    while len(points) < count:
        k = max(range(len(cells)), key=lambda c: (nearest[c], -c))
        if nearest[k] < spacing:
            raise LayoutError("only %d points fit %.1f apart" % (len(points), spacing))
        p = cells[k]
        points.append(p)
        for c, q in enumerate(cells):
            d = math.hypot(q[0] - p[0], q[1] - p[1])
            if d < nearest[c]:
                nearest[c] = d
    return [(round(x, 2), round(z, 2)) for x, z in points]


def in_main(field, main_set, x, z):
    i = int((x + field.size / 2) / GRID)
    j = int((z + field.size / 2) / GRID)
    return (i, j) in main_set


def snap(field, main_set, target, clearance, avoid=(), keep=0.0):
    """The open cell nearest `target` with at least `clearance` to every obstacle and at least
    `keep` metres from every point of `avoid`; None when there is none."""
    best, best_d = None, None
    for j in range(field.n):
        z = field.coord(j)
        for i in range(field.n):
            if field.clear[j][i] < clearance or (i, j) not in main_set:
                continue
            x = field.coord(i)
            d = (x - target[0]) ** 2 + (z - target[1]) ** 2
            if best_d is not None and d >= best_d - 1e-9:
                continue
            if any(math.hypot(x - a[0], z - a[1]) < keep for a in avoid):
                continue
            best, best_d = (x, z), d
    if best is None:
        return None
    return (round(best[0], 2), round(best[1], 2))


def tutorial_walls(name, h):
    """Walls that stand only in the first game of a new profile. In Level1 they pen the guided
    game's row of spawn points on three sides, open toward the middle, so the first bots stand
    right in front of the player; in the campaign's first arena they make a short line of cover
    ahead of the southern spawns, a first lesson in ducking behind something."""
    if name == "Level1":
        z = -h * 0.45
        return [
            box("PenBack", 0, z - 2.6, 11.0, 0.6, 1.0),
            box("PenWest", -5.8, z - 0.8, 0.6, 3.0, 1.0),
            box("PenEast", 5.8, z - 0.8, 0.6, 3.0, 1.0),
        ]
    if name == "World1_Arena0":
        z = -h * 0.5
        return [box("CoverWest", -6.0, z, 3.0, 0.6, 1.0), box("CoverMiddle", 0.0, z + 1.5, 3.0, 0.6, 1.0),
                box("CoverEast", 6.0, z, 3.0, 0.6, 1.0)]
    return []


def corridor_cells(field, main_set, clearance, widest):
    """Open cells between two obstacles: looking both ways along x, or both ways along z, an
    obstacle is met within `widest` metres on each side. Each comes with the gap's width."""
    out = []
    reach = int(widest / GRID)
    step = max(1, int(0.6 / GRID))
    for j in range(0, field.n, step):
        for i in range(0, field.n, step):
            if field.clear[j][i] < clearance or (i, j) not in main_set:
                continue
            widths = []
            for di, dj in ((1, 0), (0, 1)):
                sides = []
                for s in (1, -1):
                    hit = None
                    for k in range(1, reach + 1):
                        ni, nj = i + s * di * k, j + s * dj * k
                        if not (0 <= ni < field.n and 0 <= nj < field.n) or field.clear[nj][ni] < 0.05:
                            hit = k * GRID
                            break
                    sides.append(hit)
                if sides[0] is not None and sides[1] is not None:
                    widths.append(sides[0] + sides[1])
            if widths:
                out.append((field.coord(i), field.coord(j), min(widths)))
    return out


def place_traps(field, main_set, count, keep_off):
    """Up to `count` traps in corridors, narrowest first, spread apart and never on a spawn
    point or a power-up stand. Fewer when the map has fewer such places."""
    if count == 0:
        return []
    candidates = [c for c in corridor_cells(field, main_set, TRAP_CLEARANCE, 6.0)
                  if all(math.hypot(c[0] - p[0], c[1] - p[1]) >= TRAP_KEEP_OFF for p in keep_off)]
    candidates.sort(key=lambda c: (round(c[2], 1), abs(c[0]) + abs(c[1]), c[0], c[1]))
    traps = []
    for x, z, _ in candidates:
        if all(math.hypot(x - t[0], z - t[1]) >= TRAP_SPACING for t in traps):
            traps.append((round(x, 2), round(z, 2)))
            if len(traps) == count:
                break
    return traps


def plan(name):
    size, recipe, variant, has_tutorial = ARENAS[name]
    interior = recipe(size, variant)
    pieces = list(flat(interior))
    if not 8 <= len(pieces) <= 25:
        raise LayoutError("%d interior obstacles (8 to 25 wanted)" % len(pieces))
    half_inside = size / 2 - WALL_THICK
    for o in pieces:
        reach = o["r"] if o["kind"] == "cyl" else math.hypot(o["w"], o["d"]) / 2
        if abs(o["x"]) + reach > half_inside - 2 * AGENT_RADIUS or abs(o["z"]) + reach > half_inside - 2 * AGENT_RADIUS:
            # Too near the wall leaves a gap no one walks through: a pocket of dead floor.
            if abs(o["x"]) + reach > half_inside - 0.01 or abs(o["z"]) + reach > half_inside - 0.01:
                raise LayoutError("%s pokes into the outer wall" % o["name"])
    h = half_inside
    first_walls = tutorial_walls(name, h)
    # Marker points keep clear of the first game's walls too, as those walls may stand.
    solid = outer_walls(size) + pieces + first_walls
    field = Field(size, solid)

    need = AGENT_RADIUS + PASSAGE_MARGIN
    groups = field.components(need)
    if not groups:
        raise LayoutError("no walkable floor")
    stray = [g for g in groups[1:] if len(g) * GRID * GRID >= 0.5]
    if stray:
        i, j = stray[0][0]
        raise LayoutError("walkable floor is split: a pocket of %.1f m² near (%.1f, %.1f)"
                          % (len(stray[0]) * GRID * GRID, field.coord(i), field.coord(j)))
    main = set(groups[0])

    tutorial_points = []
    if has_tutorial:
        z = -h * 0.45
        tutorial_points = [(x, round(z, 2)) for x in (-3.0, -1.0, 1.0, 3.0)]
        for x, zz in tutorial_points:
            if field.clearance(x, zz) < SPAWN_CLEARANCE or not in_main(field, main, x, zz):
                raise LayoutError("tutorial point (%.1f, %.1f) is not on open floor" % (x, zz))
    # Power-up stands: evenly round the middle, about 40 % of the way out, so every stand is a
    # run from the spawns and worth a fight; each is moved to the nearest open ground.
    stands = []
    count = stand_count(name, size)
    offset = {2: math.pi / 4, 3: math.pi / 2, 4: math.pi / 4}[count]
    for k in range(count):
        a = offset + 2 * math.pi * k / count
        target = (0.42 * h * math.cos(a), 0.42 * h * math.sin(a))
        p = snap(field, main, target, STAND_CLEARANCE, tutorial_points + stands, STAND_KEEP_OFF)
        if p is None:
            raise LayoutError("no open ground for power-up stand %d" % k)
        stands.append(p)

    # Spawn points keep off the stands: a fighter should walk to a power-up, not appear on it.
    spawns = spread_points(field, groups[0], SPAWN_CLEARANCE, SPAWN_SPACING, 14, (0.0, -h * 0.8),
                           stands)
    ways = spread_points(field, groups[0], WAY_CLEARANCE + 0.2, 2.5, 22, (0.0, 0.0))
    for x, z in spawns:
        if field.clearance(x, z) < SPAWN_CLEARANCE:
            raise LayoutError("spawn (%.2f, %.2f) too near an obstacle" % (x, z))
    for x, z in ways:
        if field.clearance(x, z) < WAY_CLEARANCE:
            raise LayoutError("waypoint (%.2f, %.2f) too near an obstacle" % (x, z))

    traps = place_traps(field, main, TRAPS.get(name, STYLE_TRAPS[recipe]),
                        list(spawns) + tutorial_points + stands)

    # Ring centres: the middle and four points round it, on open ground, so the ring closes
    # somewhere in the thick of the map.
    centres = []
    for tx, tz in ((0, 0), (0.22 * h, 0.22 * h), (-0.22 * h, 0.22 * h), (-0.22 * h, -0.22 * h), (0.22 * h, -0.22 * h)):
        p = snap(field, main, (tx, tz), WAY_CLEARANCE, centres, 2.0)
        if p is None:
            raise LayoutError("no open ground for a ring centre near (%.1f, %.1f)" % (tx, tz))
        centres.append(p)

    # Bottles may fill the whole floor inside the walls; the corners sit just off the walls.
    inset = h - 1.2
    left_bottom = snap(field, main, (-inset, -inset), AGENT_RADIUS + 0.3)
    right_top = snap(field, main, (inset, inset), AGENT_RADIUS + 0.3)
    if left_bottom is None or right_top is None:
        raise LayoutError("no open floor for the bonus corners")

    return {"size": size, "interior": interior, "spawns": spawns, "ways": ways,
            "tutorial": tutorial_points, "stands": stands, "traps": traps, "centres": centres,
            "corners": (left_bottom, right_top), "first_walls": first_walls,
            "arena": name.startswith("World")}


def stand_count(name, size):
    if not name.startswith("World"):
        return 2
    if size >= 40:
        return 4
    if size >= 36:
        return 3
    return 2


# --- scene text -----------------------------------------------------------------------------------

def num(v):
    v = round(float(v), 3)
    if v == int(v):
        return int(v)
    return v


def vec(*xs):
    return [num(x) for x in xs]


def obstacle_object(o):
    if o["kind"] == "group":
        return {"name": o["name"], "position": [0, 0, 0],
                "children": [obstacle_object(p) for p in o["parts"]]}
    if o["kind"] == "box":
        return {"name": o["name"], "layer": "Obstacles", "position": vec(o["x"], o["h"] / 2, o["z"]),
                "rotation": vec(0, o["yaw"], 0), "scale": vec(o["w"], o["h"], o["d"]),
                "components": [{"type": "BoxCollider"}]}
    d = 2 * o["r"]
    if o["collider"] == "SphereCollider":
        return {"name": o["name"], "layer": "Obstacles", "position": vec(o["x"], o["r"], o["z"]),
                "scale": vec(d, d, d), "components": [{"type": "SphereCollider", "radius": 0.5}]}
    return {"name": o["name"], "layer": "Obstacles", "position": vec(o["x"], o["h"] / 2, o["z"]),
            "scale": vec(d, o["h"], d),
            "components": [{"type": "CapsuleCollider", "radius": 0.5, "height": 1}]}


def markers(name, prefix, points, components=None):
    o = {"name": name, "position": [0, 0, 0]}
    if components:
        o["components"] = components
    o["children"] = [{"name": "%s%d" % (prefix, k), "position": vec(x, 0, z)} for k, (x, z) in enumerate(points)]
    return o


def part(shape, size, position, color):
    return {"shape": shape, "size": vec(*size), "position": vec(*position), "color": vec(*color)}


def mesh(*parts):
    return {"type": "MeshRenderer", "parts": list(parts)}


POWER_UP_LOOKS = {
    "QuadDamage": part("box", (0.6, 0.6, 0.6), (0, 1.1, 0), (0.85, 0.2, 0.9)),
    "Regenerate": part("sphere", (0.7, 0.7, 0.7), (0, 1.1, 0), (0.25, 0.9, 0.35)),
    "Haste": part("cylinder", (0.35, 0.8, 0.35), (0, 1.1, 0), (1.0, 0.8, 0.15)),
}


def power_up_stand(k, x, z):
    configs = [{"type": t, "weight": 1, "duration": 20, "graphics": g}
               for t, g in ((1, "QuadDamage"), (2, "Regenerate"), (3, "Haste"))]
    children = [{"name": g, "components": [mesh(POWER_UP_LOOKS[g])]} for g in POWER_UP_LOOKS]
    children.append({"name": "RestoreTimer", "position": [0, 2, 0], "components": [{"type": "Text"}]})
    return {"name": "PowerUp%d" % k, "tag": "PowerUp", "layer": "Triggers", "position": vec(x, 0, z),
            "components": [{"type": "SphereCollider", "isTrigger": True, "radius": 0.8},
                           {"type": "PowerUp", "restoreTime": 20, "restoreTimerField": "RestoreTimer",
                            "configs": configs},
                           mesh(part("cylinder", (1.6, 0.2, 1.6), (0, 0.1, 0), (0.55, 0.55, 0.6)))],
            "children": children}


def trap(k, x, z):
    return {"name": "Trap%d" % k, "tag": "Trap", "layer": "Triggers", "position": vec(x, 0, z),
            "scale": [TRAP_SIZE, 1, TRAP_SIZE],
            "components": [{"type": "BoxCollider", "isTrigger": True}, {"type": "Trap", "damage": 10},
                           mesh(part("box", (1, 0.06, 1), (0, 0.03, 0), (0.7, 0.15, 0.1)),
                                part("box", (0.7, 0.1, 0.7), (0, 0.08, 0), (0.35, 0.35, 0.35)))]}


# The rest island: a fenced platform east of the arena, beyond the arena's east wall, that no
# one walks onto; the winner of an arena is moved to its arrival point. Its inner floor is
# ISLAND_LENGTH × ISLAND_WIDTH metres, measured from the arena's outer edge.
ISLAND_LENGTH = 11.0
ISLAND_WIDTH = 12.0

ISLAND_BONUSES = [
    # marker, offset from the island's west edge (x, z), figure, label, label tag
    ("HealPoint", (4.0, 3.5), "HealFigure", "HealLabel", "HealForAdLabel", (0.95, 0.3, 0.35)),
    ("PerkPoint", (7.5, 3.5), "TrainerFigure", "PerkLabel", "PerkForAdLabel", (0.35, 0.55, 0.95)),
    ("DamagePoint", (4.0, -3.5), "DamageFigure", "DamageLabel", "DamageForAdLabel", (0.95, 0.55, 0.2)),
    ("MaxHealthPoint", (7.5, -3.5), "MaxHealthFigure", "MaxHealthLabel", "MaxHealthForAdLabel", (0.3, 0.85, 0.4)),
]


def trigger_marker(name, x, z, radius, component, looks):
    return {"name": name, "layer": "Triggers", "position": vec(x, 0, z),
            "components": [{"type": "SphereCollider", "isTrigger": True, "radius": radius},
                           {"type": component}, mesh(looks)]}


def rest_island(size):
    edge = size / 2
    full = ISLAND_LENGTH + WALL_THICK
    mid_z = (ISLAND_WIDTH + WALL_THICK) / 2
    children = [
        {"name": "IslandFloor", "layer": "Ground", "position": vec(edge + full / 2, 0, 0),
         "scale": vec(full, 1, ISLAND_WIDTH + 2 * WALL_THICK),
         "components": [{"type": "NavMeshSurface"}, {"type": "BoxCollider"}]},
        {"name": "FenceNorth", "layer": "Obstacles", "position": vec(edge + full / 2, WALL_HEIGHT / 2, mid_z),
         "scale": vec(full, WALL_HEIGHT, WALL_THICK), "components": [{"type": "BoxCollider"}]},
        {"name": "FenceSouth", "layer": "Obstacles", "position": vec(edge + full / 2, WALL_HEIGHT / 2, -mid_z),
         "scale": vec(full, WALL_HEIGHT, WALL_THICK), "components": [{"type": "BoxCollider"}]},
        {"name": "FenceEast", "layer": "Obstacles", "position": vec(edge + full - WALL_THICK / 2, WALL_HEIGHT / 2, 0),
         "scale": vec(WALL_THICK, WALL_HEIGHT, ISLAND_WIDTH), "components": [{"type": "BoxCollider"}]},
    ]
    settings = {"type": "PlayerTeleportPoint"}
    keys = {"HealPoint": ("healChar", "healthLabel"), "PerkPoint": ("trainerChar", "trainerLabel"),
            "DamagePoint": ("damageChar", "damageLabel"), "MaxHealthPoint": ("maxHealthChar", "maxHealthLabel")}
    for marker, (ox, oz), figure, label, tag, color in ISLAND_BONUSES:
        x, z = edge + ox, oz
        children.append(trigger_marker(marker, x, z, 0.8, marker,
                                       part("cylinder", (1.6, 0.1, 1.6), (0, 0.05, 0), color)))
        side = 1 if oz > 0 else -1
        children.append({"name": figure, "position": vec(x, 0, z + side * 1.5),
                         "components": [mesh(part("capsule", (0.8, 1.8, 0.8), (0, 0.9, 0), color),
                                             part("sphere", (0.6, 0.6, 0.6), (0, 2.0, 0), color))]})
        children.append({"name": label, "tag": tag, "position": vec(x, 2.6, z), "components": [{"type": "Text"}]})
        settings[keys[marker][0]] = figure
        settings[keys[marker][1]] = label
    children.append(trigger_marker("NextArenaTeleport", edge + 9.0, 0, 1.0, "NextArenaTeleport",
                                   part("cylinder", (2.0, 0.15, 2.0), (0, 0.08, 0), (0.3, 0.9, 1.0))))
    children.append({"name": "ArrivalPoint", "position": vec(edge + 2.0, 0, 0), "components": [settings]})
    return {"name": "RestIsland", "position": [0, 0, 0], "children": children}


def scene(name):
    p = plan(name)
    size = p["size"]
    h = size / 2 - WALL_THICK
    floor = {"name": "Floor", "layer": "Ground", "position": [0, 0, 0], "scale": [size, 1, size],
             "components": [{"type": "NavMeshSurface"}, {"type": "BoxCollider"},
                            {"type": "MapColor", "textures": ["ground_a", "ground_b"]}]}
    objects = [
        floor,
        {"name": "NavMesh", "components": [{"type": "NavMeshBuilder"}]},
        {"name": "Walls", "position": [0, 0, 0],
         "children": [obstacle_object(o) for o in outer_walls(size)]},
        {"name": "Obstacles", "position": [0, 0, 0],
         "children": [obstacle_object(o) for o in p["interior"]]},
        markers("SpawnPoints", "Spawn", p["spawns"],
                [{"type": "SpawnPoints", "tutorialPoints": "TutorialSpawnPoints"} if p["tutorial"]
                 else {"type": "SpawnPoints"}]),
    ]
    if p["tutorial"]:
        objects.append(markers("TutorialSpawnPoints", "TutorialSpawn", p["tutorial"]))
    objects.append(markers("WayPoints", "Way", p["ways"], [{"type": "WayPoints"}]))
    (lx, lz), (rx, rz) = p["corners"]
    objects.append({"name": "BonusArea", "components": [{"type": "Corners"}],
                    "children": [{"name": "LeftBottom", "position": vec(lx, 0, lz)},
                                 {"name": "RightTop", "position": vec(rx, 0, rz)}]})
    objects.append({"name": "PowerUps", "position": [0, 0, 0],
                    "children": [power_up_stand(k, x, z) for k, (x, z) in enumerate(p["stands"])]})
    objects.append({"name": "Traps", "position": [0, 0, 0],
                    "children": [trap(k, x, z) for k, (x, z) in enumerate(p["traps"])]})
    objects.append(markers("BattleRoyaleRing", "Center", p["centres"], [ring_settings(size)]))
    if p["arena"]:
        objects.append(rest_island(size))
    if p["first_walls"]:
        objects.append({"name": "TutorialWalls", "position": [0, 0, 0], "components": [{"type": "TutorialWalls"}],
                        "children": [obstacle_object(o) for o in p["first_walls"]]})
    objects.append({"name": "ForwardDirection", "tag": "ForwardDirection", "rotation": [0, 0, 0]})
    objects.append({"name": "CameraRig", "components": [{"type": "CharCamera", "defailtCamSize": 9}],
                    "children": [{"name": "Pivot", "rotation": [60, 0, 0], "children": [
                        {"name": "Camera", "position": [0, 0, -30],
                         "components": [{"type": "Camera", "orthographic": True, "orthographicSize": 9,
                                         "aspect": 1.7778}]}]}]})
    objects.append({"name": "Blood", "components": [{"type": "BloodEffect"}],
                    "children": [{"name": "Blood%d" % k, "components": [{"type": "ParticleSystem"}]}
                                 for k in range(3)]})
    # Braziers in the four corners, puffing smoke now and then.
    torches = []
    for k, (sx, sz) in enumerate(((-1, -1), (1, -1), (1, 1), (-1, 1))):
        torches.append({"name": "Brazier%d" % k, "position": vec(sx * (h - 0.6), 0, sz * (h - 0.6)),
                        "components": [{"type": "ParticleSystem"}, {"type": "RunParticle", "period": 2},
                                       mesh(part("cylinder", (0.6, 0.9, 0.6), (0, 0.45, 0), (0.4, 0.3, 0.25)))]})
    objects.append({"name": "Decor", "position": [0, 0, 0], "children": torches})
    objects.append({"name": "GameCore", "components": [{"type": "GameCore"}, {"type": "GameStates"},
                                                       {"type": "BotsManager"},
                                                       {"type": "BonusesSpawner",
                                                        "MaxBonuses": max_bonuses(p["corners"])}]})
    objects.append({"name": "CoreChecker", "components": [{"type": "CoreChecker"}]})
    return render(objects)


RING_BASE_RADIUS = 0.13   # metres of ring radius per unit of ring scale
# The ring closes quickly to a little under half its starting radius and stays there: at full
# scale it reaches past the far corners, so its end still covers most of the floor. The early
# squeeze brings the fighters together; the fights, not the poison, decide the end.
RING_END_SHARE = 0.48
RING_CLOSE_SECONDS = 65   # a Battle Royale ring takes this long from full to its end


def ring_settings(size):
    """At full scale the ring reaches past the far corner of the floor from any candidate centre
    (at most 0.22 of the half-width off the middle), so nobody starts outside it."""
    h = size / 2 - WALL_THICK
    start = math.ceil(1.8 * h / RING_BASE_RADIUS)
    end = round(start * RING_END_SHARE)
    speed = round((start - end) / RING_CLOSE_SECONDS, 2)
    return {"type": "BattleRoyaleRing", "startScale": start, "scaleSpeed": speed, "minScale": end,
            "baseRadius": RING_BASE_RADIUS}


def max_bonuses(corners):
    """Bottles lie on the even cells of the bonus rectangle; a map keeps a little over half of
    them filled, so there is always something to collect and always a gap to refill."""
    (lx, lz), (rx, rz) = corners

    def evens(a, b):
        lo, hi = int(a), int(b)  # truncated toward zero, as the spawner does
        return sum(1 for v in range(lo, hi + 1) if v % 2 == 0)

    return int(evens(lx, rx) * evens(lz, rz) * 0.55)


def render(objects, indent="    "):
    """One object per line, an object's children on lines of their own below it, so diffs stay
    readable."""
    lines = ['{', '  "objects": [']
    lines += render_list(objects, indent)
    lines += ['  ]', '}', '']
    return "\n".join(lines)


def render_list(objects, indent):
    lines = []
    for k, o in enumerate(objects):
        end = "," if k + 1 < len(objects) else ""
        children = o.get("children")
        if not children:
            lines.append(indent + json.dumps(o, ensure_ascii=False) + end)
            continue
        head = {key: val for key, val in o.items() if key != "children"}
        lines.append(indent + json.dumps(head, ensure_ascii=False)[:-1] + ', "children": [')
        lines += render_list(children, indent + "  ")
        lines.append(indent + "]}" + end)
    return lines


def main(argv):
    check = "--check" in argv
    scenes_dir = DEFAULT_SCENES
    if "--scenes" in argv:
        scenes_dir = argv[argv.index("--scenes") + 1]
    failed = False
    changed = False
    for name in ARENAS:
        try:
            text = scene(name)
        except LayoutError as e:
            print("%s: %s" % (name, e), file=sys.stderr)
            failed = True
            continue
        path = os.path.join(scenes_dir, name + ".json")
        if check:
            old = open(path, encoding="utf-8").read() if os.path.exists(path) else None
            if old != text:
                print("%s: out of date" % name, file=sys.stderr)
                failed = True
        else:
            old = open(path, encoding="utf-8").read() if os.path.exists(path) else None
            changed = changed or old != text
            with open(path, "w", encoding="utf-8", newline="\n") as f:
                f.write(text)
    if changed and not failed and scenes_dir == DEFAULT_SCENES:
        failed = not bake_navmeshes()
    return 1 if failed else 0


def bake_navmeshes():
    """The navigation meshes baked from the scenes (assets/NavMeshes) are made by the game's own
    build code, so the game binary bakes them; CI checks them with `volley bake-navmesh --check`."""
    root = os.path.normpath(os.path.join(HERE, "..", ".."))
    for config in ("release", "test", "bench"):
        binary = os.path.join(root, "build", config, "volley")
        if os.access(binary, os.X_OK):
            return subprocess.call([binary, "bake-navmesh"]) == 0
    print("the scenes changed: build the game and run `volley bake-navmesh` to bake their navigation meshes",
          file=sys.stderr)
    return True


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
