#!/usr/bin/env python3
"""Writes the track segment templates of the level catalogue into content/Templates/Levels/.

Each segment is a straight road along +z from a table of parameters: length, width, side walls,
required damage share, hurdle rows and an optional free-fall catch below the road. Run it from the
repository root after changing the table, and commit the files it writes.
"""

import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")
BLOCK = {"asset": "Meshes/Levels/Block"}

# name, length (m), road width (m), walls, damagePercentage, hurdle rows, free-fall catch,
# bonus groups (each hurdle row under its own BonusHurdleHolders entry)
# A hurdle row: (z, kind, count, spacing) with kind "crate" (light, 1 m) or "barrier" (the deformable
# barrier template: dents where it is hit, breaks loose from a hard crash).
SEGMENTS = [
    ("Level01", 120, 10, True, 30, [(40, "crate", 3, 2.2), (62, "crate", 4, 2.0), (84, "barrier", 2, 4.0)], False, False),
    ("Level02", 140, 10, True, 40,
     [(38, "crate", 4, 2.0), (40, "crate", 3, 2.0), (70, "barrier", 2, 4.5), (96, "crate", 5, 1.8)], False, False),
    ("Level03", 150, 8, False, 50, [(45, "barrier", 1, 0.0), (75, "crate", 3, 2.0), (105, "barrier", 2, 3.6)], True, False),
    ("Level04", 120, 12, True, 60,
     [(36, "crate", 6, 1.8), (38, "crate", 6, 1.8), (60, "crate", 6, 1.8), (62, "crate", 6, 1.8)], False, True),
    ("Level05", 160, 10, True, 80,
     [(40, "barrier", 2, 4.0), (64, "crate", 5, 1.9), (88, "barrier", 3, 3.0), (118, "crate", 4, 2.2)], False, False),
]

HURDLE_KINDS = {
    "crate": {"size": [1.0, 1.0, 1.0], "mass": 40, "material": "Materials/Levels/Crate"},
    "barrier": {"template": "Templates/Hurdles/DeformableBarrier"},
}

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
}

# Hurdle zones placed whole from their templates, by segment: (z, template). Each brings its own
# trigger volume marked as a hurdle zone, which starts its presses or cannons.
ZONES = {
    "Level02": [(120, "Templates/Hurdles/SmileyCannonBattery")],
    "Level05": [(140, "Templates/Hurdles/HydraulicPressZone")],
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


def hurdles(rows, groups):
    """The hurdle objects (in row order) and their ids; a bonus segment groups each row."""
    objects, ids = [], []
    for r, (z, kind, count, spacing) in enumerate(rows):
        spec = HURDLE_KINDS[kind]
        row = []
        for i in range(count):
            x = round((i - (count - 1) / 2.0) * spacing, 2)
            hid = "hurdle%d_%d" % (r, i)
            name = "%s%d_%d" % (kind.capitalize(), r, i)
            if "template" in spec:
                row.append({"template": spec["template"], "id": hid, "name": name,
                            "transform": {"localPosition": [x, 0, z]}})
                ids.append(hid)
                continue
            row.append({
                "id": hid,
                "name": name,
                "transform": {"localPosition": [x, spec["size"][1] / 2.0, z], "localScale": spec["size"]},
                "components": [{"type": "Rigidbody", "fields": {"mass": spec["mass"]}}, {"type": "BoxCollider"}]
                + mesh_components(spec["material"]),
            })
            ids.append(hid)
        if groups:
            objects.append({"id": "bonusRow%d" % r, "name": "BonusRow%d" % r, "children": row})
        else:
            objects.extend(row)
    return objects, ids


def segment(name, length, width, walls, damage, rows, free_fall, bonus):
    mid = length / 2.0
    hurdle_objects, hurdle_ids = hurdles(rows, bonus)
    first_z = min(r[0] for r in rows) - 6
    last_z = max(r[0] for r in rows) + 6
    children = [
        solid("Road", [0, -0.25, mid], [width, 0.5, length], "Materials/Levels/Road"),
        {"id": "startPoint", "name": "StartPoint", "transform": {"localPosition": [0, 0.6, 6]}},
        trigger("StartLine", "StartLine", [0, 1.5, 10], [width, 3, 1], [
            {"name": "Stripe", "transform": {"localPosition": [0, -1.49, 0], "localScale": [width, 0.02, 0.6]},
             "components": mesh_components("Materials/Levels/Line")}]),
        {"id": "hurdlesHolder", "name": "Hurdles", "children": hurdle_objects},
        trigger("HurdleZone", "Hurdles", [0, 2, (first_z + last_z) / 2.0], [width, 4, last_z - first_z]),
        trigger("FinishLine", "FinishLine", [0, 1.5, length - 12], [width, 3, 1], [
            {"name": "Stripe", "transform": {"localPosition": [0, -1.49, 0], "localScale": [width, 0.02, 1.5]},
             "components": mesh_components("Materials/Levels/Line")},
            {"name": "Banner", "transform": {"localPosition": [0, 3.5, 0], "localScale": [width + 1, 0.8, 0.2]},
             "components": mesh_components("Materials/Levels/Finish")}]
            + [{"name": "Post" + side, "transform": {"localPosition": [sign * (width / 2.0 + 0.8), 0.6, 0],
                                                     "localScale": [0.3, 4.2, 0.3]},
                "components": mesh_components("Materials/Levels/Finish")}
               for side, sign in (("Left", -1), ("Right", 1))]),
        {"id": "endPoint", "name": "EndPoint", "transform": {"localPosition": [0, 0.6, length - 6]}},
    ]
    for z, template in ZONES.get(name, []):
        children.append({"template": template, "transform": {"localPosition": [0, 0, z]}})
    if walls:
        for side, sign in (("Left", -1), ("Right", 1)):
            children.append(solid("Wall" + side, [sign * (width / 2.0 + 0.25), 0.5, mid], [0.5, 1.0, length],
                                  "Materials/Levels/Wall",
                                  [{"type": "InteractableComponent", "fields": {"_interactableType": "BoundaryWall"}}]))
    else:
        for side, sign in (("Left", -1), ("Right", 1)):
            children.append(solid("Kerb" + side, [sign * (width / 2.0 - 0.2), 0.05, mid], [0.4, 0.1, length],
                                  "Materials/Levels/Wall",
                                  [{"type": "InteractableComponent", "fields": {"_interactableType": "TrackFence"}}]))
    if free_fall:
        # Below the whole road: a vehicle that drops off is caught here and put back above the middle.
        children.append(trigger("FreeFallTrigger", "FreeFallTrigger", [0, -6, mid], [80, 2, length + 40]))
    patch = {
        "startPoint": {"ref": "startPoint"},
        "endPoint": {"ref": "endPoint"},
        "hurdlesHolder": {"ref": "hurdlesHolder"},
        "hurdlesObj": [{"ref": h} for h in hurdle_ids],
        "BonusHurdleHolders": [{"ref": "bonusRow%d" % r} for r in range(len(rows))] if bonus else [],
        "damagePercentage": damage,
    }
    return {
        "format": 1,
        "kind": "template",
        "objects": [{"name": name, "components": [{"type": "LevelPatchComponent", "fields": patch}],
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
    for name, length, width, walls, damage, rows, free_fall, bonus in SEGMENTS:
        write("Templates/Levels/%s.json" % name, segment(name, length, width, walls, damage, rows, free_fall, bonus))


if __name__ == "__main__":
    main()
