#!/usr/bin/env python3
"""Writes the vehicle catalogue's content from the table below.

For every vehicle it writes, under content/:
  Templates/Vehicles/<Id>_ShowRoom.json  the display model: ShowRoomVehicle, a body pivot
                                         (BrakeShakePivot) holding the body, and four wheels
  Templates/Vehicles/<Id>.json           the drivable car: chassis body with the kit's CarController,
                                         DamageModule and the game's VehicleBehaviour; hood, trunk,
                                         doors, fenders, bumpers and the chassis frame as separate
                                         bodies on configurable joints, each a DetachablePart with its
                                         part kind; four wheel colliders with their part kinds; the
                                         direction arrow
  Meshes/Vehicles/<Id>/*.json            subdivided boxes sized for the vehicle (readable, so they dent)
  Materials/Vehicles/<Id>/*.json         paint and trim
  UI/Sprites/Vehicles/<Id>.json          the card picture (a car icon in the paint colour)
  VehicleConfigurations/<Id>.json        the display statistics (a VehicleConfiguration data asset)

Run it from anywhere: python3 tools/vehicles/generate_vehicles.py
With --catalogue it also prints the VehicleManager "vehicles" list for the main scene.
Standard library only; the output is deterministic, so re-running it leaves git clean.
"""

import json
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
CONTENT = ROOT / "content"

# One row per catalogue vehicle, in catalogue order. Lengths in metres, body sizes are the lower
# body box; "ride" is the height of the body box's centre above the ground at rest.
VEHICLES = [
    {"id": "DustyHatch", "name": "Dusty Hatch", "price": 0, "bought": True,
     "width": 1.7, "height": 0.6, "length": 3.8, "ride": 0.72,
     "cabin": {"length": 1.8, "height": 0.5, "offset": -0.35},
     "wheelBase": 2.5, "track": 1.5, "wheelRadius": 0.33, "mass": 1100,
     "paint": [0.78, 0.25, 0.18], "trim": [0.18, 0.18, 0.2],
     "stats": {"speed": 140, "acceleration": 45, "handling": 55, "maxDamageableParts": 13},
     "drive": {"engineTorque": 1800, "topSpeed": 140}},
    {"id": "HaulerVan", "name": "Hauler Van", "price": 1500, "bought": False,
     "width": 1.9, "height": 0.9, "length": 4.6, "ride": 0.95,
     "cabin": {"length": 3.0, "height": 0.6, "offset": -0.5},
     "wheelBase": 3.0, "track": 1.65, "wheelRadius": 0.38, "mass": 1800,
     "paint": [0.91, 0.77, 0.42], "trim": [0.25, 0.22, 0.2],
     "stats": {"speed": 120, "acceleration": 35, "handling": 40, "maxDamageableParts": 13},
     "drive": {"engineTorque": 2600, "topSpeed": 120}},
    {"id": "RidgePickup", "name": "Ridge Pickup", "price": 3500, "bought": False,
     "width": 1.95, "height": 0.7, "length": 4.8, "ride": 0.9,
     "cabin": {"length": 1.6, "height": 0.55, "offset": 0.3},
     "wheelBase": 3.1, "track": 1.7, "wheelRadius": 0.42, "mass": 1700,
     "paint": [0.16, 0.62, 0.56], "trim": [0.12, 0.14, 0.14],
     "stats": {"speed": 160, "acceleration": 60, "handling": 50, "maxDamageableParts": 13},
     "drive": {"engineTorque": 3000, "topSpeed": 160}},
    {"id": "CometGT", "name": "Comet GT", "price": 8000, "bought": False,
     "width": 1.85, "height": 0.45, "length": 4.3, "ride": 0.6,
     "cabin": {"length": 1.7, "height": 0.4, "offset": -0.3},
     "wheelBase": 2.7, "track": 1.6, "wheelRadius": 0.33, "mass": 1300,
     "paint": [0.15, 0.3, 0.89], "trim": [0.08, 0.08, 0.1],
     "stats": {"speed": 240, "acceleration": 85, "handling": 80, "maxDamageableParts": 13},
     "drive": {"engineTorque": 3200, "topSpeed": 240}},
]

PANEL_THICKNESS = 0.08
PANEL_MASS = 15
# Panels are rounded grids this dense (a few hundred vertices each), so a dent reads.
SEGMENTS_PER_METRE = 14

# How each part's mesh is rounded: edge radius in metres, and how much the top narrows (the cabin's
# windows lean in towards the roof). Parts not listed get PANEL_ROUNDING.
ROUNDING = {"Body": (0.12, 0), "Cabin": (0.12, 0.22), "Roof": (0.02, 0), "FrontBumper": (0.05, 0),
            "RearBumper": (0.05, 0), "ChassisFrame": (0.02, 0), "NavigationPointer": (0, 0)}
PANEL_ROUNDING = (0.035, 0)
# Lamps: small unlit rounded boxes on the front and the back of the body.
LAMP_SIZE = (0.34, 0.12, 0.05)


def r(value):
    """Rounds lengths so that the files stay short and stable."""
    return round(value, 3)


def vec(*values):
    return [r(v) for v in values]


def write(relative, document):
    path = CONTENT / relative
    path.parent.mkdir(parents=True, exist_ok=True)
    text = json.dumps(document, indent=1) + "\n"
    if not path.exists() or path.read_text() != text:
        path.write_text(text)


def box_mesh(name, size, readable=True):
    segments = [max(2, round(s * SEGMENTS_PER_METRE)) for s in size]
    radius, taper = ROUNDING.get(name, PANEL_ROUNDING)
    mesh = {"kind": "mesh", "generator": "roundedBox", "size": vec(*size), "segments": segments,
            "radius": radius, "readable": readable}
    if taper:
        mesh["taper"] = taper
    return mesh


def mesh_ref(vid, part):
    return {"asset": f"Meshes/Vehicles/{vid}/{part}"}


def material_ref(vid, material):
    return {"asset": f"Materials/Vehicles/{vid}/{material}"}


def renderer(mesh, material):
    return [{"type": "MeshFilter", "fields": {"mesh": mesh}},
            {"type": "MeshRenderer", "fields": {"material": material}}]


def layout(v):
    """The positions and sizes of every part of vehicle `v`, shared by both templates."""
    w, h, l, ride = v["width"], v["height"], v["length"], v["ride"]
    top = ride + h / 2
    side = w / 2 + 0.02
    half_base = v["wheelBase"] / 2
    cabin = v["cabin"]
    hood_length, trunk_length = 0.275 * l, 0.2 * l
    return {
        "Body": ((0, ride, 0), (w, h, l)),
        "Cabin": ((0, top + cabin["height"] / 2, cabin["offset"]), (w - 0.2, cabin["height"], cabin["length"])),
        "Hood": ((0, top + 0.03, l / 2 - hood_length / 2), (w - 0.1, PANEL_THICKNESS, hood_length)),
        "Trunk": ((0, top + 0.03, -(l / 2 - trunk_length / 2)), (w - 0.1, PANEL_THICKNESS, trunk_length)),
        "Door_L": ((-side, ride + 0.05, 0), (PANEL_THICKNESS, h - 0.1, 0.3 * l)),
        "Door_R": ((side, ride + 0.05, 0), (PANEL_THICKNESS, h - 0.1, 0.3 * l)),
        "Fender_FL": ((-side, ride + 0.05, half_base), (PANEL_THICKNESS, h - 0.15, 0.225 * l)),
        "Fender_FR": ((side, ride + 0.05, half_base), (PANEL_THICKNESS, h - 0.15, 0.225 * l)),
        "Fender_RL": ((-side, ride + 0.05, -half_base), (PANEL_THICKNESS, h - 0.15, 0.225 * l)),
        "Fender_RR": ((side, ride + 0.05, -half_base), (PANEL_THICKNESS, h - 0.15, 0.225 * l)),
        "FrontBumper": ((0, ride - h / 2 + 0.1, l / 2 + 0.05), (w, 0.25, 0.12)),
        "RearBumper": ((0, ride - h / 2 + 0.1, -(l / 2 + 0.05)), (w, 0.25, 0.12)),
        "ChassisFrame": ((0, ride - h / 2 + 0.06, 0), (w - 0.3, 0.08, 0.8 * l)),
        "NavigationPointer": ((0, top + cabin["height"] + 0.6, 0), (0.15, 0.05, 0.6)),
        "Roof": ((0, top + cabin["height"] + 0.01, cabin["offset"]),
                 ((w - 0.2) * 0.72, 0.05, cabin["length"] * 0.72)),
    }


def lamps(v):
    """Head and tail lamps: name -> (position, material)."""
    w, h, l, ride = v["width"], v["height"], v["length"], v["ride"]
    y = ride + h / 2 - 0.13
    result = {}
    for side, sx in (("L", -1), ("R", 1)):
        x = sx * (w / 2 - 0.32)
        result["HeadLamp_" + side] = ((x, y, l / 2 + 0.005), "HeadLamp")
        result["TailLamp_" + side] = ((x, y, -(l / 2 + 0.005)), "TailLamp")
    return result


PANELS = ["Hood", "Trunk", "Door_L", "Door_R", "Fender_FL", "Fender_FR", "Fender_RL", "Fender_RR",
          "FrontBumper", "RearBumper"]
WHEELS = [("FL", -1, 1), ("FR", 1, 1), ("RL", -1, -1), ("RR", 1, -1)]

# The crash model of the drivable car: each panel's part kind and how its joint moves once the
# panel is loose (the panel locks it at its first frame). "hinge" is the joint's secondary axis,
# "edge" the side of the panel box the hinge runs along (a unit offset of the anchor), "swing" the
# limit of the angular y motion in degrees. The chassis frame never swings and never comes off.
CRASH_PARTS = {
    "Hood": {"kind": "Hood", "hinge": (1, 0, 0), "edge": (0, 0, -1), "swing": 40},
    "Trunk": {"kind": "Trunk", "hinge": (1, 0, 0), "edge": (0, 0, 1), "swing": 40},
    "Door_L": {"kind": "Door_FL", "hinge": (0, 1, 0), "edge": (0, 0, 1), "swing": 60},
    "Door_R": {"kind": "Door_FR", "hinge": (0, 1, 0), "edge": (0, 0, 1), "swing": 60},
    "Fender_FL": {"kind": "Fender_FL", "hinge": (0, 1, 0), "edge": (0, 0, 1), "swing": 25},
    "Fender_FR": {"kind": "Fender_FR", "hinge": (0, 1, 0), "edge": (0, 0, 1), "swing": 25},
    "Fender_RL": {"kind": "Fender_RL", "hinge": (0, 1, 0), "edge": (0, 0, -1), "swing": 25},
    "Fender_RR": {"kind": "Fender_RR", "hinge": (0, 1, 0), "edge": (0, 0, -1), "swing": 25},
    "FrontBumper": {"kind": "FrontBumper", "hinge": (0, 0, 1), "edge": (-1, 0, 0), "swing": 30},
    "RearBumper": {"kind": "RearBumper", "hinge": (0, 0, 1), "edge": (1, 0, 0), "swing": 30},
    "ChassisFrame": {"kind": "ChassisFrame", "hinge": None, "impulseFactor": 1, "reach": 3, "strength": 14},
}

# Crash strength figures. A body panel starts at PANEL_STRENGTH, swings loose at PANEL_LOOSE_POINT
# and takes hits within PANEL_MIN_REACH metres or more (half its longest side plus 0.3 m); with the
# kit's impulse factor 5 a few rams crush the panels facing the hit. The chassis frame (above)
# takes a fifth of that per hit from anywhere on the car and starts lower, so it gives way after
# about five heavy rams. A wheel loses WHEEL_DAMAGE health per unit of impulse near its rim.
PANEL_STRENGTH = 30
PANEL_LOOSE_POINT = 15
PANEL_MIN_REACH = 2.4
WHEEL_DAMAGE = 4


# Materials every vehicle shares: rubber, rim metal, tinted glass and the lamps (unlit, so they glow).
SHARED_MATERIALS = {
    "Tyre": {"color": [0.08, 0.08, 0.08], "smoothness": 0.1, "specular": 0.05},
    "Rim": {"color": [0.72, 0.74, 0.77], "smoothness": 0.85, "specular": 0.8},
    "Glass": {"color": [0.1, 0.14, 0.2], "smoothness": 0.95, "specular": 1.0},
    "HeadLamp": {"shader": "Unlit", "color": [1.0, 0.97, 0.86]},
    "TailLamp": {"shader": "Unlit", "color": [0.85, 0.06, 0.05]},
}


def wheel_position(v, sx, sz):
    return vec(sx * v["track"] / 2, v["wheelRadius"], sz * v["wheelBase"] / 2)


def tyre(v):
    """The wheel's look: a tyre with a metal rim showing on both sides and a darker hub."""
    d = 2 * v["wheelRadius"]
    pieces = [("Tyre", d, 0.13, "Tyre"), ("Rim", d * 0.62, 0.135, "Rim"), ("Hub", d * 0.22, 0.14, "Tyre")]
    return [{"name": name, "transform": {"localRotation": [0, 0, 90], "localScale": vec(across, width, across)},
             "components": renderer({"asset": "Meshes/Vehicles/Wheel"}, {"asset": f"Materials/Vehicles/{material}"})}
            for name, across, width, material in pieces]


PART_MATERIALS = {"FrontBumper": "Trim", "RearBumper": "Trim", "ChassisFrame": "Trim", "Cabin": "Glass"}


def part(v, name, layer=None, extra=None):
    position, _ = layout(v)[name]
    material = PART_MATERIALS.get(name, "Paint")
    entry = {"name": name, "transform": {"localPosition": vec(*position)},
             "components": (extra or []) + renderer(mesh_ref(v["id"], name),
                                                    {"asset": f"Materials/Vehicles/{material}"} if material == "Glass"
                                                    else material_ref(v["id"], material))}
    if layer:
        entry["layer"] = layer
    return entry


def lamp_objects(v, layer=None):
    result = []
    for name, (position, material) in lamps(v).items():
        entry = {"name": name, "transform": {"localPosition": vec(*position)},
                 "components": renderer({"asset": "Meshes/Vehicles/Lamp"}, {"asset": f"Materials/Vehicles/{material}"})}
        if layer:
            entry["layer"] = layer
        result.append(entry)
    return result


def display_template(v):
    vid = v["id"]
    pivot_children = ([part(v, "Body"), part(v, "Cabin"), part(v, "Roof")] + [part(v, p) for p in PANELS]
                      + lamp_objects(v))
    wheels = [{"name": f"Wheel_{tag}", "transform": {"localPosition": wheel_position(v, sx, sz)},
               "children": tyre(v)} for tag, sx, sz in WHEELS]
    fields = {"audioSource": {"ref": "model", "component": "AudioSource"},
              "movingClip": {"asset": "Audio/EngineLoop"},
              "BrakeShakePivot": {"ref": "pivot"}}
    for tag, _, _ in WHEELS:
        fields[f"wheel_{tag}"] = {"ref": f"wheel{tag}"}
    for wheel, (tag, _, _) in zip(wheels, WHEELS):
        wheel["id"] = f"wheel{tag}"
    root = {
        "id": "model", "name": f"{vid}_ShowRoom", "active": False,
        "comment": "Display model; the vehicle manager places one copy in the showroom and shows it when selected.",
        "components": [{"type": "AudioSource", "fields": {"loop": True, "playOnAwake": False, "volume": 0.4}},
                       {"type": "ShowRoomVehicle", "fields": fields}],
        "children": [{"id": "pivot", "name": "BrakeShakePivot", "children": pivot_children}] + wheels,
    }
    return {"format": 1, "kind": "template", "objects": [root]}


def panel_joint(size, crash):
    """The configurable joint of a panel: locked to the car body, its loose motion a limited swing."""
    joint = {"connectedBody": {"ref": "car", "component": "Rigidbody"}, "connectedMassScale": 0,
             "xMotion": "Locked", "yMotion": "Locked", "zMotion": "Locked",
             "angularXMotion": "Locked", "angularYMotion": "Locked", "angularZMotion": "Locked"}
    if crash["hinge"]:
        joint.update({"anchor": vec(*(e * d / 2 for e, d in zip(crash["edge"], size))),
                      "secondaryAxis": vec(*crash["hinge"]), "angularYMotion": "Limited",
                      "angularYLimit": {"limit": crash["swing"]}})
    return joint


def panel_fields(size, crash):
    """The DetachablePart content: hits reach a panel anywhere over its box (1 to 3 m)."""
    reach = crash.get("reach", min(3.0, max(PANEL_MIN_REACH, max(size) / 2 + 0.3)))
    fields = {"maxContactMagnitude": r(reach), "strength": crash.get("strength", PANEL_STRENGTH),
              "loosePoint": PANEL_LOOSE_POINT}
    if "impulseFactor" in crash:
        fields["impulseFactor"] = crash["impulseFactor"]
    if crash["kind"] == "ChassisFrame":
        fields["isBreakable"] = False
    return fields


def vehicle_sounds(children):
    """The engine loop and crash sounds of a drivable car; its cabin and lamps among `children` are the glass."""
    glass = []
    for child in children:
        if child["name"] == "Cabin" or "Lamp" in child["name"]:
            child.setdefault("id", child["name"])
            glass.append({"ref": child["id"]})
    clips = {"knockClip": "ImpactKnock", "crunchClip": "ImpactCrunch", "scrapeClip": "Scrape",
             "squealClip": "TyreSqueal", "glassClip": "GlassBreak", "clatterClip": "Clatter"}
    crash = {field: {"asset": f"Audio/{clip}"} for field, clip in clips.items()}
    crash["glassParts"] = glass
    return [{"type": "EngineSound", "fields": {"clip": {"asset": "Audio/EngineLoop"}}},
            {"type": "CrashSounds", "fields": crash}]


def drivable_template(v):
    vid = v["id"]
    body_pos, body_size = layout(v)["Body"]
    children = ([dict(part(v, "Body", "Vehicle"), name="BodyMesh"), part(v, "Cabin", "Vehicle"),
                 part(v, "Roof", "Vehicle"), dict(part(v, "NavigationPointer", "Vehicle"), id="pointer")]
                + lamp_objects(v, "Vehicle"))
    for name in PANELS + ["ChassisFrame"]:
        _, size = layout(v)[name]
        crash = CRASH_PARTS[name]
        physics = [{"type": "Rigidbody", "fields": {"mass": PANEL_MASS}},
                   {"type": "BoxCollider", "fields": {"size": vec(*size)}},
                   {"type": "ConfigurableJoint", "fields": panel_joint(size, crash)},
                   {"type": "DetachablePart", "fields": panel_fields(size, crash)},
                   {"type": "VehicleComponent", "fields": {"damageablePartType": crash["kind"]}}]
        children.append(part(v, name, "VehiclePanel", physics))
    for tag, sx, sz in WHEELS:
        x, _, z = wheel_position(v, sx, sz)
        children.append({
            "id": f"Wheel{tag}", "name": f"Wheel{tag}", "layer": "Vehicle",
            "transform": {"localPosition": vec(x, body_pos[1] - body_size[1] / 2 + 0.05, z)},
            "components": [{"type": "WheelCollider", "fields": {
                "radius": v["wheelRadius"], "suspensionDistance": 0.3, "wheelModel": {"ref": f"Wheel{tag}Model"}}},
                {"type": "VehicleComponent", "fields": {"damageablePartType": f"Wheel_{tag}"}}],
            "children": [{"id": f"Wheel{tag}Model", "name": "Model", "children": tyre(v)}]})
    wheels = {"frontLeftWheel": "FL", "frontRightWheel": "FR", "rearLeftWheel": "RL", "rearRightWheel": "RR"}
    controller = {key: {"ref": f"Wheel{tag}", "component": "WheelCollider"} for key, tag in wheels.items()}
    controller.update(v["drive"])
    root = {
        "id": "car", "name": vid, "layer": "Vehicle",
        "comment": "Drivable car placed at the start of a track for each run.",
        "components": [{"type": "Rigidbody", "fields": {"mass": v["mass"], "interpolation": "Interpolate"}},
                       {"type": "BoxCollider", "fields": {"size": vec(body_size[0] + 0.1, body_size[1] + 0.1,
                                                                      body_size[2] + 0.2),
                                                          "center": vec(*body_pos)}},
                       {"type": "CarController", "fields": controller},
                       {"type": "DamageModule", "fields": {"damageRadius": 0.5, "damageMultiplier": 0.2,
                                                           "maxDamage": 0.25,
                                                           "wheelDamageMultiplier": WHEEL_DAMAGE}},
                       {"type": "CrashEffects"},
                       {"type": "VehicleBehaviour", "fields": {
                           "shockImpulseFactor": 1, "NavigationPointerHolder": {"ref": "pointer"},
                           "isNavigationPointer": True, "isAutoRespawn": True, "maxResetSpawnTime": 5}},
                       {"type": "VehicleAutoRecover"}] + vehicle_sounds(children),
        "children": children,
    }
    return {"format": 1, "kind": "template", "objects": [root]}


def catalogue_entry(v):
    vid = v["id"]
    return {"modelObject": {"asset": f"Templates/Vehicles/{vid}_ShowRoom"},
            "configuredObject": {"asset": f"Templates/Vehicles/{vid}"},
            "vehicleProperty": {"name": v["name"], "price": v["price"],
                                "configuration": {"asset": f"VehicleConfigurations/{vid}"},
                                "IsBought": v["bought"]},
            "renderGraphics": {"asset": f"UI/Sprites/Vehicles/{vid}"}}


def main():
    write("Meshes/Vehicles/Wheel.json", {"kind": "mesh", "primitive": "Cylinder"})
    write("Meshes/Vehicles/Lamp.json", box_mesh("Lamp", LAMP_SIZE, readable=False))
    for name, fields in SHARED_MATERIALS.items():
        write(f"Materials/Vehicles/{name}.json", dict({"kind": "material"}, **fields))
    for v in VEHICLES:
        vid = v["id"]
        for name, (_, size) in layout(v).items():
            write(f"Meshes/Vehicles/{vid}/{name}.json", box_mesh(name, size))
        write(f"Materials/Vehicles/{vid}/Paint.json",
              {"kind": "material", "color": v["paint"], "smoothness": 0.75, "specular": 0.55})
        write(f"Materials/Vehicles/{vid}/Trim.json",
              {"kind": "material", "color": v["trim"], "smoothness": 0.3, "specular": 0.15})
        write(f"UI/Sprites/Vehicles/{vid}.json",
              {"kind": "uiSprite", "shape": "icon", "icon": "car", "width": 128, "height": 128,
               "fill": v["paint"]})
        write(f"VehicleConfigurations/{vid}.json",
              {"format": 1, "kind": "data", "type": "VehicleConfiguration", "fields": v["stats"]})
        write(f"Templates/Vehicles/{vid}_ShowRoom.json", display_template(v))
        write(f"Templates/Vehicles/{vid}.json", drivable_template(v))
    if "--catalogue" in sys.argv[1:]:
        print(json.dumps([catalogue_entry(v) for v in VEHICLES], indent=1))


if __name__ == "__main__":
    main()
