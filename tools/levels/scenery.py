"""Stage themes and the scenery beside the road, used by generate_levels.py.

A level belongs to one of the map's three stages; its stage decides the look of the run: the light,
the sky and fog, the colours of road, walls and ground, and what stands beside the road.

- theme_component(stage): the component put on a level segment's root that applies the stage's
  light, sky and fog while the segment is placed (a StageTheme).
- theme_materials(stage): the material assets a segment of that stage uses, by role ("road",
  "wall", "kerb").
- assets(): every texture and material document the themes use, by content path (without .json);
  the generator writes them.
- decorate(stage, path, seed): the scenery objects of one segment. path is the road's centre line
  sampled every couple of metres, each sample a dict {"pos": [x, y, z], "heading": yaw in radians
  (0 = along +z), "width": road width, "edge": "walls" | "kerbs" | "none"}. Scenery stands outside
  the road's edges and never on the drivable lane.

Scenery has no colliders: it stands at least CLEARANCE metres beyond the road's outer edge (the
walls' outside where there are walls), so it never narrows the drivable lane. Every segment's
scenery of one material is merged into one mesh (a MeshBatch of built-in shapes coloured per
shape), so a segment adds a handful of draw calls however many posts and stacks it has.
"""

import math
import random

STAGES = ["yard", "city", "quarry"]

CLEARANCE = 1.5  # metres between the road's outer edge and the nearest scenery
WALL_THICKNESS = 0.5  # the generator's walls stand this thick outside the road's edge
GROUND_MARGIN = 260.0  # the ground reaches this far beyond the road on every side (fog hides its end)
DROP_UNDER_OPEN_ROAD = 9.0  # land this far below a road without walls (below its free-fall catch)

BLOCK = {"asset": "Meshes/Levels/Block"}

# Light, sky and fog of each stage (StageTheme fields).
THEMES = {
    "yard": {"lightColor": [1.0, 0.83, 0.62], "lightIntensity": 1.2, "lightRotation": [26, -40, 0],
             "shadowStrength": 0.75, "ambientColor": [0.52, 0.45, 0.38], "groundAmbientColor": [0.42, 0.32, 0.2],
             "skyTopColor": [0.36, 0.5, 0.72], "skyHorizonColor": [0.93, 0.79, 0.6],
             "skyGroundColor": [0.62, 0.48, 0.3], "fogStart": 40, "fogEnd": 170},
    "city": {"lightColor": [0.86, 0.92, 1.0], "lightIntensity": 1.0, "lightRotation": [58, 150, 0],
             "shadowStrength": 0.6, "ambientColor": [0.46, 0.52, 0.62], "groundAmbientColor": [0.3, 0.31, 0.33],
             "skyTopColor": [0.3, 0.42, 0.62], "skyHorizonColor": [0.72, 0.77, 0.84],
             "skyGroundColor": [0.4, 0.42, 0.45], "fogStart": 35, "fogEnd": 150},
    "quarry": {"lightColor": [1.0, 0.98, 0.93], "lightIntensity": 1.3, "lightRotation": [62, 60, 0],
               "shadowStrength": 0.7, "ambientColor": [0.5, 0.6, 0.72], "groundAmbientColor": [0.4, 0.37, 0.32],
               "skyTopColor": [0.08, 0.4, 0.78], "skyHorizonColor": [0.66, 0.85, 0.96],
               "skyGroundColor": [0.18, 0.42, 0.6], "fogStart": 60, "fogEnd": 240},
}

# Generated textures: each stage's own, and a grey grit that materials tint (noise is the dearest
# texture to make at start, so the stages share one).
SHARED_TEXTURES = {
    "DustyAsphalt": {"generator": "asphalt", "width": 128, "height": 128, "seed": 11,
                     "colorA": [0.36, 0.35, 0.33], "colorB": [0.56, 0.54, 0.5], "colorMark": [1, 0.97, 0.88]},
    "Grit": {"generator": "noise", "width": 128, "height": 128, "scale": 6, "octaves": 3, "seed": 17,
             "colorA": [1, 1, 1], "colorB": [0.7, 0.7, 0.7]},
}
TEXTURES = {
    "yard": {
        "Wall": {"generator": "paintedMetal", "width": 128, "height": 128, "seed": 13,
                 "colorA": [0.64, 0.42, 0.27], "colorB": [0.38, 0.25, 0.17]},
        "Kerb": {"generator": "checker", "width": 64, "height": 64, "cells": 2,
                 "colorA": [0.9, 0.88, 0.84], "colorB": [0.75, 0.16, 0.12]},
    },
    "city": {
        "Ground": {"generator": "checker", "width": 128, "height": 128, "cells": 8,
                   "colorA": [0.5, 0.5, 0.52], "colorB": [0.44, 0.44, 0.46]},
    },
    "quarry": {
        "Kerb": {"generator": "checker", "width": 64, "height": 64, "cells": 2,
                 "colorA": [0.95, 0.95, 0.95], "colorB": [0.2, 0.36, 0.7]},
    },
}
GRIT = {"asset": "Textures/Levels/Grit"}
DUSTY_ASPHALT = {"asset": "Textures/Levels/DustyAsphalt"}
CITY_ASPHALT = {"asset": "Textures/Levels/Asphalt"}  # the generator's own grey road

# Each stage's surfaces by role: (texture, tint, repeats per metre; the road's lane marks fix its own).
SURFACES = {
    "yard": {"Road": (DUSTY_ASPHALT, [0.86, 0.76, 0.62], 0), "Wall": ("Wall", [1, 1, 1], 0.5),
             "Kerb": ("Kerb", [1, 1, 1], 0.5), "Ground": (GRIT, [0.82, 0.62, 0.36], 0.05)},
    "city": {"Road": (CITY_ASPHALT, [1, 1, 1], 0), "Wall": (GRIT, [0.76, 0.76, 0.74], 0.5),
             "Kerb": (GRIT, [0.84, 0.84, 0.82], 0.5), "Ground": ("Ground", [1, 1, 1], 0.05)},
    "quarry": {"Road": (DUSTY_ASPHALT, [0.74, 0.74, 0.73], 0), "Wall": (GRIT, [0.7, 0.64, 0.56], 0.25),
               "Kerb": ("Kerb", [1, 1, 1], 0.5), "Ground": (GRIT, [0.6, 0.54, 0.44], 0.05)},
}


def _texture(stage, name):
    if isinstance(name, dict):
        return name
    return {"asset": "Textures/Levels/%s/%s" % (stage.capitalize(), name)}


def _materials(stage):
    """The material documents of one stage, by file name."""
    texture, tint, _ = SURFACES[stage]["Road"]
    documents = {
        # One repeat of the asphalt is 10 m across, 8 m along, with the centre line at x = 0.
        "Road": {"color": tint, "mainTexture": _texture(stage, texture), "textureMapping": "ObjectMetres",
                 "mainTextureScale": [0.1, 0.125], "mainTextureOffset": [0.5, 0], "smoothness": 0.15,
                 "specular": 0.08},
        # Scenery shapes carry their own vertex colours; the material only shades them.
        "Scenery": {"color": [1, 1, 1], "smoothness": 0.3, "specular": 0.12},
        # Wire mesh of fences: see-through.
        "Wire": {"color": [1, 1, 1, 0.45], "smoothness": 0.5, "specular": 0.3},
    }
    for role, (texture, tint, repeats) in SURFACES[stage].items():
        if role == "Road":
            continue
        metal = stage == "yard" and role == "Wall"
        documents[role] = {"color": tint, "mainTexture": _texture(stage, texture),
                           "textureMapping": "ObjectMetres",
                           "mainTextureScale": [repeats, repeats], "smoothness": 0.45 if metal else 0.1,
                           "specular": 0.25 if metal else 0.04}
    return documents


SEA = {"color": [0.12, 0.38, 0.62], "smoothness": 0.9, "specular": 0.8}


def assets():
    """Every texture and material document of the themes, by content path."""
    documents = {"Textures/Levels/%s" % name: dict({"kind": "texture"}, **description)
                 for name, description in SHARED_TEXTURES.items()}
    for stage in STAGES:
        folder = stage.capitalize()
        for name, description in TEXTURES[stage].items():
            documents["Textures/Levels/%s/%s" % (folder, name)] = dict({"kind": "texture"}, **description)
        for name, fields in _materials(stage).items():
            documents["Materials/Levels/%s/%s" % (folder, name)] = dict({"kind": "material"}, **fields)
    documents["Materials/Levels/Quarry/Sea"] = dict({"kind": "material"}, **SEA)
    return documents


def theme_component(stage):
    """The segment root's theme component for a stage."""
    return {"type": "StageTheme", "fields": dict(THEMES[stage])}


def theme_materials(stage):
    """Material assets by role for a stage's segments."""
    folder = "Materials/Levels/%s/" % stage.capitalize()
    return {"road": folder + "Road", "wall": folder + "Wall", "kerb": folder + "Kerb"}


# --- scenery --------------------------------------------------------------------------------------


def _r(value):
    return round(value, 2)


class _Batch:
    """Shapes of one material, merged by the engine into one mesh; kept as one entry per shape and
    colour with its places flat (nine numbers each: position, rotation in degrees, scale)."""

    def __init__(self):
        self.groups = {}

    @property
    def parts(self):
        return [{"shape": shape, "color": color, "places": places}
                for (shape, color), places in self.groups.items()]

    def add(self, shape, position, scale, color, yaw=0.0, tilt=(0.0, 0.0)):
        """A shape at position; yaw in radians about +y, tilt (x, z) in degrees."""
        key = (shape, "#%02X%02X%02X" % tuple(round(max(0.0, min(1.0, c)) * 255) for c in color))
        rotation = [tilt[0], math.degrees(yaw), tilt[1]]
        self.groups.setdefault(key, []).extend(_r(v) for v in list(position) + rotation + list(scale))

    def box(self, position, scale, color, yaw=0.0, tilt=(0.0, 0.0)):
        self.add("Cube", position, scale, color, yaw, tilt)

    def cylinder(self, position, diameter, height, color, yaw=0.0, tilt=(0.0, 0.0)):
        # The built-in cylinder is 2 m tall.
        self.add("Cylinder", position, [diameter, height / 2.0, diameter], color, yaw, tilt)


def _forward(heading):
    return (math.sin(heading), math.cos(heading))


def _right(heading):
    return (math.cos(heading), -math.sin(heading))


class _Road:
    """The sampled centre line and the room it takes."""

    def __init__(self, path):
        self.samples = path
        # A road without walls lets a car drop off it: the land lies far below, and only tall things
        # rise from it; with walls the land is just under the road's surface.
        self.open = not all(s["edge"] == "walls" for s in path)
        lowest = min(s["pos"][1] for s in path)
        self.ground = lowest - (DROP_UNDER_OPEN_ROAD if self.open else 0.05)

    def outer(self, sample):
        """Half the road's width plus its walls: the road's outer edge from the centre line."""
        return sample["width"] / 2.0 + (WALL_THICKNESS if sample["edge"] == "walls" else 0.0)

    def clear(self, x, z, radius):
        """True when a thing of radius at (x, z) keeps CLEARANCE from every part of the road."""
        for s in self.samples:
            px, _, pz = s["pos"]
            if math.hypot(x - px, z - pz) < self.outer(s) + CLEARANCE + radius:
                return False
        # Past either end of the road: also keep off the stretch just beyond the end samples.
        for end, sign in ((self.samples[0], -1), (self.samples[-1], 1)):
            fx, fz = _forward(end["heading"])
            ex, ez = end["pos"][0] + sign * fx * 2.0, end["pos"][2] + sign * fz * 2.0
            if math.hypot(x - ex, z - ez) < self.outer(end) + CLEARANCE + radius:
                return False
        return True

    def beside(self, index, side, offset):
        """The point `offset` metres beyond the outer edge of sample index on side -1 / +1 (on the
        ground), and the road's heading there."""
        s = self.samples[index]
        rx, rz = _right(s["heading"])
        d = side * (self.outer(s) + offset)
        return s["pos"][0] + rx * d, self.ground, s["pos"][2] + rz * d, s["heading"]

    def drop(self):
        """How far the land lies below the lowest point of the road."""
        return min(s["pos"][1] for s in self.samples) - self.ground

    def bounds(self):
        xs = [s["pos"][0] for s in self.samples]
        zs = [s["pos"][2] for s in self.samples]
        ys = [s["pos"][1] for s in self.samples]
        return min(xs), max(xs), min(ys), max(ys), min(zs), max(zs)


def _place(road, batch, rng, index, side, offset, radius, build, reach=None):
    """Puts one thing of `radius` beside the road, `offset` metres beyond the clearance from the road's
    outer edge, when nothing of it within `reach` of its centre (its radius when not given; a box's
    corners reach further on a bend) comes nearer the road; returns True when placed."""
    x, y, z, heading = road.beside(index, side, CLEARANCE + offset + radius)
    if not road.clear(x, z, radius if reach is None else reach):
        return False
    build(batch, rng, x, y, z, heading, side)
    return True


# Things of the stages. Each build(batch, rng, x, y, z, heading, side) adds the shapes of one thing
# standing on the ground at (x, y, z); side says which side of the road it is on (-1 left).

def _tyre_stack(batch, rng, x, y, z, heading, side):
    count = rng.randint(2, 4)
    for i in range(count):
        jitter = rng.uniform(-0.06, 0.06)
        batch.cylinder([x + jitter, y + 0.14 + i * 0.27, z - jitter], 0.75, 0.26, [0.09, 0.09, 0.1])


def _oil_drums(batch, rng, x, y, z, heading, side):
    colours = [[0.16, 0.34, 0.6], [0.7, 0.18, 0.12], [0.86, 0.62, 0.12], [0.25, 0.45, 0.28]]
    fx, fz = _forward(heading)
    for i in range(rng.randint(1, 3)):
        colour = rng.choice(colours)
        batch.cylinder([x + fx * i * 0.65, y + 0.45, z + fz * i * 0.65], 0.58, 0.9, colour)
        batch.cylinder([x + fx * i * 0.65, y + 0.9, z + fz * i * 0.65], 0.6, 0.04, [0.3, 0.3, 0.3])


def _chain_fence(road, batch, wire, side, offset):
    """A fence along the whole road: posts every 4 m, a top rail and a wire panel between them."""
    step = max(1, int(round(4.0 / _sample_step(road))))
    post, rail, mesh = [0.45, 0.46, 0.48], [0.55, 0.56, 0.58], [0.5, 0.52, 0.54]
    previous = None
    for index in range(0, len(road.samples), step):
        x, y, z, _ = road.beside(index, side, offset)
        if not road.clear(x, z, 0.1):
            previous = None
            continue
        batch.box([x, y + 1.0, z], [0.08, 2.0, 0.08], post)
        if previous:
            px, py, pz = previous
            length = math.hypot(x - px, z - pz)
            yaw = math.atan2(x - px, z - pz)
            mx, my, mz = (x + px) / 2.0, (y + py) / 2.0, (z + pz) / 2.0
            batch.box([mx, my + 1.95, mz], [0.05, 0.05, length], rail, yaw)
            wire.box([mx, my + 1.03, mz], [0.015, 1.8, length], mesh, yaw)
        previous = (x, y, z)


def _lamp_post(batch, rng, x, y, z, heading, side):
    rx, rz = _right(heading)
    pole = [0.3, 0.32, 0.35]
    batch.cylinder([x, y + 3.0, z], 0.16, 6.0, pole)
    # The arm reaches out over the pavement towards the road.
    ax, az = x - side * rx * 0.7, z - side * rz * 0.7
    batch.box([ax, y + 5.95, az], [0.1, 0.1, 1.5], pole, heading + math.pi / 2.0)
    lx, lz = x - side * rx * 1.35, z - side * rz * 1.35
    batch.box([lx, y + 5.85, lz], [0.5, 0.12, 0.28], [1.0, 0.95, 0.75], heading + math.pi / 2.0)


def _sign(batch, rng, x, y, z, heading, side):
    faces = [[0.12, 0.34, 0.72], [0.12, 0.5, 0.25], [0.85, 0.7, 0.1], [0.8, 0.15, 0.12]]
    # The coloured face stands just in front of its white rim, towards the oncoming cars.
    fx, fz = _forward(heading)
    batch.cylinder([x, y + 1.3, z], 0.08, 2.6, [0.6, 0.62, 0.64])
    batch.box([x - fx * 0.04, y + 2.6, z - fz * 0.04], [1.3, 0.8, 0.04], rng.choice(faces), heading)
    batch.box([x, y + 2.6, z], [1.4, 0.9, 0.04], [0.95, 0.95, 0.95], heading)


def _building(batch, rng, x, y, z, heading, side, size):
    w, h, d = size
    body = rng.choice([[0.62, 0.58, 0.54], [0.5, 0.54, 0.6], [0.7, 0.64, 0.55], [0.45, 0.46, 0.48],
                       [0.66, 0.5, 0.42]])
    batch.box([x, y + h / 2.0, z], [w, h, d], body, heading)
    # Window bands on the face turned to the road.
    rx, rz = _right(heading)
    fx, fz = x - side * rx * (w / 2.0 + 0.03), z - side * rz * (w / 2.0 + 0.03)
    floors = int(h // 3.5)
    for f in range(floors):
        batch.box([fx, y + 2.2 + f * 3.5, fz], [0.06, 1.3, d * 0.84], [0.22, 0.3, 0.4], heading)
    batch.box([x, y + h + 0.3, z], [w * 0.3, 0.6, d * 0.25], [0.4, 0.4, 0.42], heading)


def _boulder(batch, rng, x, y, z, heading, side):
    colour = rng.choice([[0.6, 0.56, 0.5], [0.52, 0.48, 0.44], [0.68, 0.63, 0.55]])
    size = rng.uniform(0.9, 2.2)
    batch.add("Sphere", [x, y + size * 0.3, z], [size * rng.uniform(1.0, 1.4), size * 0.75,
                                                size * rng.uniform(0.9, 1.3)],
              colour, rng.uniform(0, math.pi), (rng.uniform(-12, 12), rng.uniform(-12, 12)))


def _rock_face(batch, rng, x, y, z, heading, side, drop):
    """A slab of the quarry's cut wall: leaning blocks of layered rock, rising `drop` metres more
    where the land lies below the road."""
    colours = [[0.64, 0.56, 0.46], [0.56, 0.5, 0.43], [0.7, 0.62, 0.52]]
    h = rng.uniform(7, 14) + drop
    for layer in range(3):
        hh = h * (1.0 - layer * 0.28)
        batch.box([x + rng.uniform(-0.8, 0.8), y + hh / 2.0, z + rng.uniform(-0.8, 0.8)],
                  [rng.uniform(5, 8), hh, rng.uniform(7, 11)], rng.choice(colours),
                  heading + rng.uniform(-0.25, 0.25), (rng.uniform(-4, 4), side * rng.uniform(2, 7)))


def _sample_step(road):
    if len(road.samples) < 2:
        return 2.0
    a, b = road.samples[0]["pos"], road.samples[1]["pos"]
    return max(0.5, math.hypot(b[0] - a[0], b[2] - a[2]))


def _every(road, metres, start=0.0):
    """Sample indices about `metres` apart along the road."""
    step = max(1, int(round(metres / _sample_step(road))))
    first = int(round(start / _sample_step(road)))
    return range(first, len(road.samples), step)


def _yard(road, batches, rng):
    batch = batches["Scenery"]
    for side in (-1, 1):
        if road.open:
            break
        _chain_fence(road, batch, batches["Wire"], side, 6.0)
        for index in _every(road, 14, start=rng.uniform(2, 10)):
            build = _tyre_stack if rng.random() < 0.55 else _oil_drums
            _place(road, batch, rng, index, side, rng.uniform(0.0, 2.5), 0.9, build)
    # Sheds of the yard further out.
    for index in _every(road, 45, start=rng.uniform(5, 25)):
        side = rng.choice((-1, 1))
        size = (rng.uniform(6, 10), rng.uniform(3.5, 5) + road.drop(), rng.uniform(8, 14))
        _place(road, batch, rng, index, side, 12.0, size[0] / 2.0,
               lambda b, r, x, y, z, h, s, size=size: _building(b, r, x, y, z, h, s, size),
               math.hypot(size[0], size[2]) / 2.0)


def _city(road, batches, rng):
    batch = batches["Scenery"]
    for side in (-1, 1):
        # Blocks of the city behind the pavement.
        for index in _every(road, 20, start=rng.uniform(0, 10)):
            size = (rng.uniform(10, 16), rng.uniform(10, 34) + road.drop(), rng.uniform(12, 18))
            _place(road, batch, rng, index, side, 9.0 + rng.uniform(0, 8), size[0] / 2.0,
                   lambda b, r, x, y, z, h, s, size=size: _building(b, r, x, y, z, h, s, size),
                   math.hypot(size[0], size[2]) / 2.0)
        if road.open:
            continue
        # A pavement strip along each side, a step up from the ground.
        for index in _every(road, 10, start=5):
            x, y, z, heading = road.beside(index, side, CLEARANCE + 1.3)
            if road.clear(x, z, 1.25):
                batch.box([x, y + 0.07, z], [2.5, 0.15, 10.2], [0.62, 0.62, 0.6], heading)
        lamp_start = 4 if side < 0 else 12
        for index in _every(road, 16, start=lamp_start):
            _place(road, batch, rng, index, side, 0.0, 0.3, _lamp_post)
        for index in _every(road, 32, start=rng.uniform(8, 24)):
            _place(road, batch, rng, index, side, 1.4, 0.7, _sign)


def _quarry(road, batches, rng):
    batch = batches["Scenery"]
    # The cut rock rises on the left; the sea lies off to the right.
    for index in _every(road, 9, start=rng.uniform(0, 6)):
        _place(road, batch, rng, index, -1, 10.0 + rng.uniform(0, 6), 4.5,
               lambda b, r, x, y, z, h, s: _rock_face(b, r, x, y, z, h, s, road.drop()), 7.5)
    for side in (-1, 1):
        if road.open:
            # Boulders lie on the land below; nothing small stands at the road's height.
            for index in _every(road, 7, start=rng.uniform(0, 5)):
                _place(road, batch, rng, index, side, rng.uniform(0.5, 14.0), 1.2, _boulder)
            continue
        for index in _every(road, 11, start=rng.uniform(2, 9)):
            _place(road, batch, rng, index, side, rng.uniform(0.3, 5.0), 1.2, _boulder)
        for index in _every(road, 20, start=8 if side > 0 else 18):
            x, y, z, heading = road.beside(index, side, CLEARANCE + 0.2)
            if road.clear(x, z, 0.1):
                # Marker posts with a red reflector band.
                batch.box([x, y + 0.5, z], [0.14, 1.0, 0.14], [0.95, 0.95, 0.92], heading)
                batch.box([x, y + 0.85, z], [0.15, 0.12, 0.15], [0.85, 0.12, 0.1], heading)


DECORATORS = {"yard": _yard, "city": _city, "quarry": _quarry}


def _supports(road, batch, ground_y):
    """Piers under the road wherever it runs above the ground (an open road, a slope, a ramp), from
    the ground up to the road's underside."""
    for index in _every(road, 12, start=6):
        s = road.samples[index]
        top = s["pos"][1] - 0.5
        height = top - ground_y
        if height <= 0.5:
            continue
        for side in (-1, 1):
            x, _, z, heading = road.beside(index, side, -1.2)
            batch.box([x, ground_y + height / 2.0, z], [0.8, height, 0.8], [0.55, 0.54, 0.52], heading)


def decorate(stage, path, seed):
    """Scenery objects beside the road of one segment: the ground, the merged scenery, the sea."""
    if not path:
        return []
    road = _Road(path)
    rng = random.Random(seed)
    batches = {"Scenery": _Batch(), "Wire": _Batch()}
    batch = batches["Scenery"]
    DECORATORS[stage](road, batches, rng)
    min_x, max_x, _, _, min_z, max_z = road.bounds()
    ground_y = road.ground
    _supports(road, batch, ground_y)
    folder = "Materials/Levels/%s/" % stage.capitalize()
    objects = []
    ground_size = [max_x - min_x + 2 * GROUND_MARGIN, 1.0, max_z - min_z + 2 * GROUND_MARGIN]
    centre = [_r((min_x + max_x) / 2.0), _r(ground_y - 0.5), _r((min_z + max_z) / 2.0)]
    ground = {"name": "Ground",
              "transform": {"localPosition": centre, "localScale": [_r(v) for v in ground_size]},
              "components": [{"type": "MeshFilter", "fields": {"mesh": BLOCK}},
                             {"type": "MeshRenderer", "fields": {"material": {"asset": folder + "Ground"}}}]}
    if stage == "quarry":
        # Where the land stops on the right, the sea begins a few metres below it.
        land_edge = max_x + 40.0
        ground["transform"]["localScale"][0] = _r(land_edge - (min_x - GROUND_MARGIN))
        ground["transform"]["localPosition"][0] = _r((land_edge + min_x - GROUND_MARGIN) / 2.0)
        objects.append({"name": "Sea",
                        "transform": {"localPosition": [_r(land_edge + 400.0), _r(ground_y - 4.0),
                                                        _r((min_z + max_z) / 2.0)],
                                      "localScale": [800.0, 1.0, _r(ground_size[2] + 400.0)]},
                        "components": [{"type": "MeshFilter", "fields": {"mesh": BLOCK}},
                                       {"type": "MeshRenderer",
                                        "fields": {"material": {"asset": "Materials/Levels/Quarry/Sea"}}}]})
        # The cliff down to the sea.
        batch.box([land_edge - 1.5, ground_y - 2.5, (min_z + max_z) / 2.0], [3.0, 5.0, ground_size[2]],
                  [0.6, 0.55, 0.48])
    objects.insert(0, ground)
    for name, shapes in batches.items():
        if not shapes.parts:
            continue
        renderer = {"material": {"asset": folder + name}}
        if name == "Wire":
            renderer["castShadows"] = False
        objects.append({"name": name,
                        "components": [{"type": "MeshFilter"}, {"type": "MeshRenderer", "fields": renderer},
                                       {"type": "MeshBatch", "fields": {"parts": shapes.parts}}]})
    return objects
