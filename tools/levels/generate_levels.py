#!/usr/bin/env python3
"""Writes the track segment templates of the level catalogue into content/Templates/Levels/.

Each level is a row of the LEVELS table: the road as pieces laid end to end along +z, the things
placed on it, and the drivable line a car follows from the start to the finish. Run it from the
repository root after changing the table, and commit the files it writes.

Placed things are either fixed hurdles (in the segment's hurdlesObj: the run holds them still, so
they are the hard obstacles to ram), or knock-away things (loose bodies, joint props, soft bodies)
that a car pushes aside, or whole hurdle zones (presses, cannons) with their own trigger.
The drivable line must pass every fixed obstacle and every static collider with room for the
widest car of the catalogue; tests/game/levels/DrivingLineClearanceTest.cpp proves it for each
placed segment.
"""

import json
import os

import scenery

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")
BLOCK = {"asset": "Meshes/Levels/Block"}

START_Z = 6  # the start point; the start line is 4 m further on
FINISH_BEFORE_END = 12  # the finish line lies this far before the end of the road

# What can be placed, by kind. "fixed" things go into hurdlesObj; "box" things are made here as a
# lit box with a body, the others come from a template.
THINGS = {
    "barrier": {"template": "Templates/Hurdles/DeformableBarrier", "fixed": True},
    "block": {"box": [1.2, 1.0, 1.2], "mass": 900, "material": "Materials/Levels/Block", "fixed": True},
    "crate": {"box": [1.0, 1.0, 1.0], "mass": 40, "material": "Materials/Levels/Crate"},
    "cone": {"box": [0.45, 0.7, 0.45], "mass": 4, "material": "Materials/Levels/Cone"},
    "gate": {"template": "Templates/Props/BreakawayGate"},
    "swing": {"template": "Templates/Props/SwingingBarrier"},
    "turnstile": {"template": "Templates/Props/TurningBarrier"},
    "softcube": {"template": "Templates/Props/SoftCube"},
    "softstar": {"template": "Templates/Props/SoftStar"},
    "cannons": {"template": "Templates/Hurdles/SmileyCannonBattery", "zone": True},
    "presses": {"template": "Templates/Hurdles/HydraulicPressZone", "zone": True},
}


def row(z, *things):
    """Things across the road at one z: each (kind, x)."""
    return [(kind, x, z) for kind, x in things]


def crates(z, x0, count, spacing=1.1):
    """A wall of loose crates from x0 to the right."""
    return [("crate", round(x0 + i * spacing, 2), z) for i in range(count)]


# name: the template; damage: the segment's damagePercentage; edge: "walls" or "kerbs"; pieces:
# (kind, length, width) laid end to end ("straight" is the only kind so far); fallCatch: a
# free-fall trigger under the road; bonusRows: the bonus groups as lists of indices into things;
# things: what is placed as (kind, x, z); line: the drivable line's (x, z) waypoints between the
# start point and the finish line, each hurdle row passed straight (5 m before and after it).
LEVELS = [
    {"name": "Level01", "damage": 30, "edge": "walls", "pieces": [("straight", 140, 12)],
     "things": row(40, ("barrier", -3.5), ("barrier", 3.5)) + row(34, ("crate", -3.5), ("crate", 3.5))
     + row(62, ("block", -5.2), ("barrier", -1.5)) + row(22, ("cone", -4.6), ("cone", 4.6)) + row(57, ("cone", -3.2), ("cone", -2.6))
     + row(84, ("barrier", -4.5), ("barrier", 2.5)) + row(104, ("gate", 3.7)) + row(112, ("crate", -4.4)),
     "line": [(0, 35), (0, 45), (3, 57), (3, 67), (-1, 79), (-1, 89), (-1.5, 100), (-1.5, 110), (0, 120)]},
    {"name": "Level02", "damage": 40, "edge": "walls", "pieces": [("straight", 150, 12)],
     "things": row(38, ("barrier", -4.5), ("barrier", 4.5)) + crates(38, -1.1, 3)
     + row(70, ("barrier", -3.0), ("block", 5.0)) + row(82, ("swing", 1.5))
     + row(96, ("barrier", -4.5), ("barrier", 4.5)) + crates(96, -1.1, 3)
     + [("cannons", 0, 120)],
     "line": [(0, 30), (0, 44), (1.5, 63), (1.5, 88), (0, 90), (0, 102), (1.5, 114), (1.5, 126), (0, 138)]},
    {"name": "Level03", "stage": "quarry", "damage": 50, "edge": "kerbs", "pieces": [("straight", 150, 9)], "fallCatch": True,
     "things": row(45, ("barrier", -2.0)) + crates(75, 1.0, 3) + row(105, ("barrier", 2.2))
     + row(90, ("cone", 2.5), ("cone", -3.8)),
     "line": [(1.8, 40), (1.8, 50), (-2, 70), (-2, 80), (-1.9, 100), (-1.9, 110), (0, 130)]},
    {"name": "Level04", "stage": "city", "damage": 60, "edge": "walls", "pieces": [("straight", 130, 12)],
     "bonusRows": [list(range(0, 8)), list(range(8, 16))],
     "things": row(36, ("crate", -4.4), ("crate", -3.3), ("crate", 3.3), ("crate", 4.4))
     + row(38, ("crate", -4.4), ("crate", -3.3), ("crate", 3.3), ("crate", 4.4))
     + row(66, ("crate", -4.4), ("crate", -3.3), ("crate", 3.3), ("crate", 4.4))
     + row(68, ("crate", -4.4), ("crate", -3.3), ("crate", 3.3), ("crate", 4.4))
     + row(52, ("barrier", -4.5), ("barrier", 4.5)) + row(94, ("barrier", 0))
     + row(80, ("softcube", 4.2)) + row(108, ("softstar", 3.8)),
     "line": [(0, 30), (0, 76), (-3.5, 88), (-3.5, 100), (0, 112)]},
    {"name": "Level05", "damage": 80, "edge": "walls", "pieces": [("straight", 170, 12)],
     "things": row(40, ("barrier", -4.5), ("barrier", 0.5)) + crates(64, -4.4, 5)
     + row(88, ("barrier", -3.5), ("barrier", 4.5)) + row(100, ("turnstile", -5.0))
     + row(118, ("softcube", -3.5), ("crate", 5.2)) + row(120, ("crate", 5.2)) + [("presses", -2.5, 145)],
     "line": [(4, 35), (4, 45), (3, 59), (3, 69), (0.5, 83), (0.5, 93), (2, 110), (3.7, 133), (3.7, 150)]},
]

# The look of every segment: generated textures and the materials that use them. Road and walls
# map their textures in metres of the object's surface, so every road length shows the same lane
# marks (the road's centre line is at x = 0: one repeat is 10 m across, 8 m along).
TEXTURES = {
    "Asphalt": {"generator": "asphalt", "width": 256, "height": 256, "seed": 7,
                "colorA": [0.16, 0.16, 0.17], "colorB": [0.3, 0.3, 0.31], "colorMark": [0.95, 0.92, 0.8]},
    "CrateWood": {"generator": "planks", "width": 128, "height": 128, "planks": 4, "seed": 3,
                  "colorA": [0.86, 0.66, 0.4], "colorB": [0.5, 0.33, 0.16]},
    "PaintedMetal": {"generator": "paintedMetal", "width": 128, "height": 128, "seed": 5,
                     "colorA": [1, 1, 1], "colorB": [0.62, 0.6, 0.58]},
}
MATERIALS = {
    "Road": {"color": [1, 1, 1], "mainTexture": {"asset": "Textures/Levels/Asphalt"},
             "textureMapping": "ObjectMetres", "mainTextureScale": [0.1, 0.125], "mainTextureOffset": [0.5, 0],
             "smoothness": 0.15, "specular": 0.08},
    "Wall": {"color": [0.62, 0.67, 0.74], "mainTexture": {"asset": "Textures/Levels/PaintedMetal"},
             "textureMapping": "ObjectMetres", "mainTextureScale": [0.5, 0.5], "smoothness": 0.55, "specular": 0.35},
    "Line": {"color": [0.95, 0.95, 0.95]},
    "Finish": {"color": [0.1, 0.7, 0.3], "smoothness": 0.5, "specular": 0.3},
    "Crate": {"color": [1, 1, 1], "mainTexture": {"asset": "Textures/Levels/CrateWood"}, "smoothness": 0.1,
              "specular": 0.05},
    "Block": {"color": [0.62, 0.62, 0.6], "mainTexture": {"asset": "Textures/Levels/PaintedMetal"},
              "smoothness": 0.2, "specular": 0.1},
    "Cone": {"color": [0.98, 0.45, 0.08], "smoothness": 0.4, "specular": 0.2},
}


def mesh_components(material):
    return [
        {"type": "MeshFilter", "fields": {"mesh": BLOCK}},
        {"type": "MeshRenderer", "fields": {"material": {"asset": material}}},
    ]


def solid(name, position, scale, material, extra=None):
    """A static box: collider and lit mesh."""
    return {
        "name": name,
        "transform": {"localPosition": position, "localScale": scale},
        "components": [{"type": "BoxCollider"}] + mesh_components(material) + (extra or []),
    }


def trigger(name, kind, position, size, children=None):
    """A trigger volume marked with an InteractableType."""
    entry = {
        "id": name,
        "name": name,
        "transform": {"localPosition": position},
        "components": [
            {"type": "BoxCollider", "fields": {"isTrigger": True, "size": size}},
            {"type": "InteractableComponent", "fields": {"_interactableType": kind}},
        ],
    }
    if children:
        entry["children"] = children
    return entry


def stage_of(level):
    """The stage whose look a level has: its own "stage", else by its place on the map."""
    return level.get("stage") or scenery.STAGES[min(LEVELS.index(level) // 5, len(scenery.STAGES) - 1)]


def centre_line(level, step=2.0):
    """The road's centre line sampled every `step` metres, as the scenery wants it."""
    samples, z = [], 0.0
    for _, length, width in level["pieces"]:
        count = max(1, int(round(length / step)))
        for i in range(count):
            samples.append({"pos": [0.0, 0.0, z + i * length / count], "heading": 0.0, "width": width,
                            "edge": level["edge"]})
        z += length
    last = level["pieces"][-1]
    samples.append({"pos": [0.0, 0.0, z], "heading": 0.0, "width": last[2], "edge": level["edge"]})
    return samples


def road(level):
    """The road pieces with their edges; returns the objects and the road's length."""
    materials = scenery.theme_materials(stage_of(level))
    objects, z = [], 0.0
    for index, (kind, length, width) in enumerate(level["pieces"]):
        assert kind == "straight", kind
        mid = z + length / 2.0
        suffix = "" if len(level["pieces"]) == 1 else str(index)
        objects.append(solid("Road" + suffix, [0, -0.25, mid], [width, 0.5, length], materials["road"]))
        for side, sign in (("Left", -1), ("Right", 1)):
            if level["edge"] == "walls":
                objects.append(solid("Wall" + side + suffix, [sign * (width / 2.0 + 0.25), 0.5, mid],
                                     [0.5, 1.0, length], materials["wall"],
                                     [{"type": "InteractableComponent",
                                       "fields": {"_interactableType": "BoundaryWall"}}]))
            else:
                objects.append(solid("Kerb" + side + suffix, [sign * (width / 2.0 - 0.2), 0.05, mid],
                                     [0.4, 0.1, length], materials["kerb"],
                                     [{"type": "InteractableComponent",
                                       "fields": {"_interactableType": "TrackFence"}}]))
        z += length
    # Walls across both ends, so that a car backing up from the start cannot drop off the road.
    width = level["pieces"][0][2]
    objects.append(solid("WallStart", [0, 0.5, -0.25], [width + 1.0, 1.0, 0.5], materials["wall"]))
    width = level["pieces"][-1][2]
    objects.append(solid("WallEnd", [0, 0.5, z + 0.25], [width + 1.0, 1.0, 0.5], materials["wall"]))
    return objects, z


def placed(index, kind, x, z):
    """One placed thing, named by kind and order."""
    spec = THINGS[kind]
    entry = {"id": "thing%d" % index, "name": "%s%d" % (kind.capitalize(), index)}
    if "template" in spec:
        entry.update({"template": spec["template"], "transform": {"localPosition": [x, 0, z]}})
        return entry
    size = spec["box"]
    entry.update({
        "transform": {"localPosition": [x, size[1] / 2.0, z], "localScale": size},
        "components": [{"type": "Rigidbody", "fields": {"mass": spec["mass"]}}, {"type": "BoxCollider"}]
        + mesh_components(spec["material"]),
    })
    return entry


def segment(level):
    name = level["name"]
    road_objects, length = road(level)
    width = max(piece[2] for piece in level["pieces"])
    finish_z = length - FINISH_BEFORE_END
    things = level["things"]
    hurdles, zones, fixed_ids = [], [], []
    for index, (kind, x, z) in enumerate(things):
        entry = placed(index, kind, x, z)
        if THINGS[kind].get("zone"):
            zones.append(entry)
            continue
        if THINGS[kind].get("fixed"):
            fixed_ids.append(entry["id"])
        hurdles.append(entry)
    groups = level.get("bonusRows", [])
    if groups:
        # Each bonus group gets its own holder; everything else stays directly under the hurdles.
        grouped = {i for g in groups for i in g}
        by_id = {h["id"]: h for h in hurdles}
        holders = [{"id": "bonusRow%d" % r, "name": "BonusRow%d" % r,
                    "children": [by_id["thing%d" % i] for i in g]} for r, g in enumerate(groups)]
        hurdles = holders + [h for h in hurdles if int(h["id"][5:]) not in grouped]
    zs = [z for kind, _, z in things if not THINGS[kind].get("zone")]
    first_z, last_z = min(zs) - 6, max(zs) + 6
    line = [[0, 0, START_Z]] + [[x, 0, z] for x, z in level["line"]]
    if line[-1][2] != finish_z:
        line.append([line[-1][0], 0, finish_z])
    children = road_objects + [
        {"id": "startPoint", "name": "StartPoint", "transform": {"localPosition": [0, 0.6, START_Z]}},
        trigger("StartLine", "StartLine", [0, 1.5, START_Z + 4], [width, 3, 1], [
            {"name": "Stripe", "transform": {"localPosition": [0, -1.49, 0], "localScale": [width, 0.02, 0.6]},
             "components": mesh_components("Materials/Levels/Line")}]),
        {"id": "hurdlesHolder", "name": "Hurdles", "children": hurdles},
        trigger("HurdleZone", "Hurdles", [0, 2, (first_z + last_z) / 2.0], [width, 4, last_z - first_z]),
        trigger("FinishLine", "FinishLine", [0, 1.5, finish_z], [width, 3, 1], [
            {"name": "Stripe", "transform": {"localPosition": [0, -1.49, 0], "localScale": [width, 0.02, 1.5]},
             "components": mesh_components("Materials/Levels/Line")},
            {"name": "Banner", "transform": {"localPosition": [0, 3.5, 0], "localScale": [width + 1, 0.8, 0.2]},
             "components": mesh_components("Materials/Levels/Finish")}]
            + [{"name": "Post" + side, "transform": {"localPosition": [sign * (width / 2.0 + 0.8), 0.6, 0],
                                                     "localScale": [0.3, 4.2, 0.3]},
                "components": mesh_components("Materials/Levels/Finish")}
               for side, sign in (("Left", -1), ("Right", 1))]),
        {"id": "endPoint", "name": "EndPoint", "transform": {"localPosition": [0, 0.6, length - 6]}},
    ] + zones + scenery.decorate(stage_of(level), centre_line(level), LEVELS.index(level) + 1)
    if level.get("fallCatch"):
        # Below the whole road: a vehicle that drops off is caught here and put back above the middle.
        children.append(trigger("FreeFallTrigger", "FreeFallTrigger", [0, -6, length / 2.0], [80, 2, length + 40]))
    patch = {
        "startPoint": {"ref": "startPoint"},
        "endPoint": {"ref": "endPoint"},
        "hurdlesHolder": {"ref": "hurdlesHolder"},
        "hurdlesObj": [{"ref": h} for h in fixed_ids],
        "BonusHurdleHolders": [{"ref": "bonusRow%d" % r} for r in range(len(groups))],
        "damagePercentage": level["damage"],
    }
    theme = scenery.theme_component(stage_of(level))
    return {
        "format": 1,
        "kind": "template",
        "objects": [{"name": name,
                     "components": [{"type": "LevelPatchComponent", "fields": patch},
                                    {"type": "DrivingLine", "fields": {"points": line}}] + ([theme] if theme else []),
                     "children": children}],
    }


def write(path, document):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as out:
        json.dump(document, out, indent=1)
        out.write("\n")


def main():
    write("Meshes/Levels/Block.json", {"kind": "mesh", "primitive": "Cube"})
    for texture, description in TEXTURES.items():
        write("Textures/Levels/%s.json" % texture, dict({"kind": "texture"}, **description))
    for material, fields in MATERIALS.items():
        write("Materials/Levels/%s.json" % material, dict({"kind": "material"}, **fields))
    for path, document in scenery.assets().items():
        write(path + ".json", document)
    for level in LEVELS:
        write("Templates/Levels/%s.json" % level["name"], segment(level))


if __name__ == "__main__":
    main()
