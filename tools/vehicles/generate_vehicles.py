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
SEGMENTS_PER_METRE = 10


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


def box_mesh(size):
    segments = [max(1, round(s * SEGMENTS_PER_METRE)) for s in size]
    return {"kind": "mesh", "generator": "subdividedBox", "size": vec(*size), "segments": segments,
            "readable": True}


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
    }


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
    "ChassisFrame": {"kind": "ChassisFrame", "hinge": None, "impulseFactor": 1, "reach": 3},
}


def wheel_position(v, sx, sz):
    return vec(sx * v["track"] / 2, v["wheelRadius"], sz * v["wheelBase"] / 2)


def tyre(v):
    d = 2 * v["wheelRadius"]
    return {"name": "Tyre", "transform": {"localRotation": [0, 0, 90], "localScale": vec(d, 0.13, d)},
            "components": renderer({"asset": "Meshes/Vehicles/Wheel"}, {"asset": "Materials/Vehicles/Tyre"})}


def part(v, name, layer=None, extra=None):
    position, _ = layout(v)[name]
    entry = {"name": name, "transform": {"localPosition": vec(*position)},
             "components": (extra or []) + renderer(mesh_ref(v["id"], name),
                                                    material_ref(v["id"], "Trim" if "Bumper" in name else "Paint"))}
    if layer:
        entry["layer"] = layer
    return entry


def display_template(v):
    vid = v["id"]
    pivot_children = [part(v, "Body"), part(v, "Cabin")] + [part(v, p) for p in PANELS]
    wheels = [{"name": f"Wheel_{tag}", "transform": {"localPosition": wheel_position(v, sx, sz)},
               "children": [tyre(v)]} for tag, sx, sz in WHEELS]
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
    reach = crash.get("reach", min(3.0, max(1.0, max(size) / 2 + 0.3)))
    fields = {"maxContactMagnitude": r(reach)}
    if "impulseFactor" in crash:
        fields["impulseFactor"] = crash["impulseFactor"]
    if crash["kind"] == "ChassisFrame":
        fields["isBreakable"] = False
    return fields


def drivable_template(v):
    vid = v["id"]
    body_pos, body_size = layout(v)["Body"]
    children = [dict(part(v, "Body", "Vehicle"), name="BodyMesh"), part(v, "Cabin", "Vehicle"),
                dict(part(v, "NavigationPointer", "Vehicle"), id="pointer")]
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
            "children": [{"id": f"Wheel{tag}Model", "name": "Model", "children": [tyre(v)]}]})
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
                                                           "maxDamage": 0.25}},
                       {"type": "VehicleBehaviour", "fields": {
                           "shockImpulseFactor": 1, "NavigationPointerHolder": {"ref": "pointer"},
                           "isNavigationPointer": True, "isAutoRespawn": True, "maxResetSpawnTime": 5}},
                       {"type": "VehicleAutoRecover"}],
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
    write("Materials/Vehicles/Tyre.json", {"kind": "material", "color": [0.08, 0.08, 0.08]})
    for v in VEHICLES:
        vid = v["id"]
        for name, (_, size) in layout(v).items():
            write(f"Meshes/Vehicles/{vid}/{name}.json", box_mesh(size))
        write(f"Materials/Vehicles/{vid}/Paint.json", {"kind": "material", "color": v["paint"]})
        write(f"Materials/Vehicles/{vid}/Trim.json", {"kind": "material", "color": v["trim"]})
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
