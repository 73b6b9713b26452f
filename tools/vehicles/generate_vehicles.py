#!/usr/bin/env python3
"""Writes the vehicle catalogue's content from the table below.

For every vehicle it writes, under content/:
  Templates/Vehicles/<Id>_ShowRoom.json  the display model: ShowRoomVehicle, a body pivot
                                         (BrakeShakePivot) holding the body, and four wheels
  Templates/Vehicles/<Id>.json           the drivable car: chassis body with the kit's CarController,
                                         DamageModule and the game's VehicleBehaviour; the body's
                                         panels (hood, trunk lid or tailgate where the body has one,
                                         two or four doors, fenders, bumpers) and the chassis frame
                                         as separate bodies on configurable joints, each a
                                         DetachablePart with its part kind (a part the body lacks is
                                         simply absent); four wheel colliders with their part kinds;
                                         the direction arrow
  Meshes/Vehicles/<Id>/*.json            subdivided boxes sized for the vehicle (readable, so they dent)
  Materials/Vehicles/<Id>/*.json         paint and trim
  UI/Sprites/Vehicles/<Id>.json          the card picture (the car's side view in its paint colour)
  VehicleConfigurations/<Id>.json        the showroom's statistics (a VehicleConfiguration data asset)

The showroom's statistics are computed from the car's real figures, never typed (stats()):
  breakable parts  the body panels the drivable car has plus its chassis frame
  speed            the CarController's top speed, km/h (drawn over the vehicle manager's 300)
  acceleration     100 x 4 s / an estimate of the 0-100 km/h time, at most 100: stepped at 10 ms,
                   the engine torque over the wheel radius, times the kit's torque curve (1 at rest
                   down to 0.45 at the top speed), no more than the driven wheels' grip (friction x
                   their share of the weight: half for two driven wheels, all for four), over the
                   whole mass (body, panels, wheels)
  handling         100 x (grip / 2) x sqrt(steering lock / 40 degrees) x (1200 kg / mass)^0.25, at
                   most 100: more grip and lock turn harder, more mass turns slower

Run it from anywhere: python3 tools/vehicles/generate_vehicles.py
With --catalogue it also writes the VehicleManager's "vehicles" list into the main scene (in place,
one entry a line; the rest of the file stays byte for byte) and sizes the vehicle view's card list
for the catalogue. Prices come from tools/economy/economy.py.
Standard library only; the output is deterministic, so re-running it leaves git clean.
"""

import json
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
CONTENT = ROOT / "content"
SCENE = CONTENT / "Scenes/01_MainMenu.json"
sys.path.insert(0, str(ROOT / "tools/economy"))
from economy import PRICES  # noqa: E402  (the economy table keeps every price)

sys.path.insert(0, str(ROOT / "tools/common"))
from scene_lists import replace_list  # noqa: E402

# One row per catalogue vehicle, in catalogue order. Lengths in metres, body sizes are the lower
# body box; "ride" is the height of the body box's centre above the ground at rest. "hood" and
# "trunk" are the lids' lengths as shares of the body's length ("trunk": None for a car without
# one, "tailgate" for an upright rear panel that stands as the trunk, as a pickup's does). "doors"
# is 2 or 4; "bedWalls" (the height of a pickup bed's side walls) and "roofRack" only shape the
# look. "drive" goes to the CarController, "grip" is the wheels' friction, "steer" the steering lock
# at a standstill in degrees; "panel" and "frame" are the crash strengths of the body panels and
# of the chassis frame. Prices come from the economy table (tools/economy/economy.py).
VEHICLES = [
    {"id": "DustyHatch", "name": "Dusty Hatch", "bought": True,
     "width": 1.7, "height": 0.6, "length": 3.8, "ride": 0.72,
     "cabin": {"length": 1.8, "height": 0.5, "offset": -0.35},
     "hood": 0.275, "trunk": 0.2, "doors": 2,
     "wheelBase": 2.5, "track": 1.5, "wheelRadius": 0.33, "mass": 1100,
     "paint": [0.78, 0.25, 0.18], "trim": [0.18, 0.18, 0.2],
     "drive": {"engineTorque": 1800, "topSpeed": 140}, "grip": 1.6, "steer": 35,
     "panel": 30, "frame": 14},
    {"id": "HaulerVan", "name": "Hauler Van", "bought": False,
     "width": 1.9, "height": 0.9, "length": 4.6, "ride": 0.95,
     "cabin": {"length": 3.4, "height": 0.75, "offset": -0.45},
     "hood": 0.2, "trunk": None, "doors": 4,
     "wheelBase": 3.0, "track": 1.65, "wheelRadius": 0.38, "mass": 1800,
     "paint": [0.91, 0.77, 0.42], "trim": [0.25, 0.22, 0.2],
     "drive": {"engineTorque": 2600, "topSpeed": 120}, "grip": 1.45, "steer": 32,
     "panel": 36, "frame": 18},
    {"id": "RidgePickup", "name": "Ridge Pickup", "bought": False,
     "width": 1.95, "height": 0.7, "length": 4.8, "ride": 0.9,
     "cabin": {"length": 1.5, "height": 0.6, "offset": 0.45},
     "hood": 0.25, "trunk": "tailgate", "bedWalls": 0.3, "doors": 2,
     "wheelBase": 3.1, "track": 1.7, "wheelRadius": 0.42, "mass": 1700,
     "paint": [0.16, 0.62, 0.56], "trim": [0.12, 0.14, 0.14],
     "drive": {"engineTorque": 3000, "topSpeed": 160}, "grip": 1.5, "steer": 33,
     "panel": 34, "frame": 16},
    {"id": "BrutusV8", "name": "Brutus V8", "bought": False,
     "width": 1.9, "height": 0.55, "length": 4.9, "ride": 0.62,
     "cabin": {"length": 1.6, "height": 0.42, "offset": -0.55},
     "hood": 0.36, "trunk": 0.2, "doors": 2,
     "wheelBase": 2.9, "track": 1.62, "wheelRadius": 0.35, "mass": 1500,
     "paint": [0.93, 0.45, 0.08], "trim": [0.08, 0.08, 0.09],
     "drive": {"engineTorque": 3600, "topSpeed": 200}, "grip": 1.5, "steer": 32,
     "panel": 32, "frame": 15},
    {"id": "Boulder4x4", "name": "Boulder 4x4", "bought": False,
     "width": 2.0, "height": 0.8, "length": 4.7, "ride": 1.12,
     "cabin": {"length": 2.7, "height": 0.7, "offset": -0.3},
     "hood": 0.22, "trunk": "tailgate", "roofRack": True, "doors": 4,
     "wheelBase": 2.85, "track": 1.75, "wheelRadius": 0.46, "mass": 2300,
     "paint": [0.36, 0.42, 0.2], "trim": [0.1, 0.1, 0.09],
     "drive": {"engineTorque": 4400, "topSpeed": 150, "wheelDrive": "All"}, "grip": 1.7, "steer": 31,
     "panel": 42, "frame": 22},
    {"id": "CometGT", "name": "Comet GT", "bought": False,
     "width": 1.85, "height": 0.45, "length": 4.3, "ride": 0.6,
     "cabin": {"length": 1.7, "height": 0.4, "offset": -0.3},
     "hood": 0.3, "trunk": 0.2, "doors": 2,
     "wheelBase": 2.7, "track": 1.6, "wheelRadius": 0.33, "mass": 1300,
     "paint": [0.15, 0.3, 0.89], "trim": [0.08, 0.08, 0.1],
     "drive": {"engineTorque": 3200, "topSpeed": 240}, "grip": 1.9, "steer": 36,
     "panel": 28, "frame": 13},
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


def doors(v):
    """The doors: name -> (part kind, z of the door's centre, length). Two doors fill the gap
    between the fenders' inner ends (at most 0.3 of the body's length); four split it."""
    gap = v["wheelBase"] / 2 - 0.225 * v["length"] / 2 - 0.03
    if v["doors"] == 2:
        length = min(0.3 * v["length"], 2 * gap)
        return {"Door_L": ("Door_FL", 0, length), "Door_R": ("Door_FR", 0, length)}
    length = gap - 0.02
    return {"Door_FL": ("Door_FL", gap / 2, length), "Door_FR": ("Door_FR", gap / 2, length),
            "Door_RL": ("Door_RL", -gap / 2, length), "Door_RR": ("Door_RR", -gap / 2, length)}


def layout(v):
    """The positions and sizes of every part of vehicle `v`, shared by both templates."""
    w, h, l, ride = v["width"], v["height"], v["length"], v["ride"]
    top = ride + h / 2
    side = w / 2 + 0.02
    half_base = v["wheelBase"] / 2
    cabin = v["cabin"]
    hood_length = v["hood"] * l
    parts = {
        "Body": ((0, ride, 0), (w, h, l)),
        "Cabin": ((0, top + cabin["height"] / 2, cabin["offset"]), (w - 0.2, cabin["height"], cabin["length"])),
        "Hood": ((0, top + 0.03, l / 2 - hood_length / 2), (w - 0.1, PANEL_THICKNESS, hood_length)),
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
    for name, (_, z, length) in doors(v).items():
        parts[name] = ((side if name.endswith("R") else -side, ride + 0.05, z), (PANEL_THICKNESS, h - 0.1, length))
    if v["trunk"] == "tailgate":
        # Upright above the rear bumper, up to the bed walls' top (or the body's), between the lamps.
        bottom, upper = ride - h / 2 + 0.24, top + v.get("bedWalls", 0) - 0.02
        parts["Tailgate"] = ((0, (bottom + upper) / 2, -(l / 2 + 0.05)), (w - 0.8, upper - bottom, PANEL_THICKNESS))
    elif v["trunk"]:
        trunk_length = v["trunk"] * l
        parts["Trunk"] = ((0, top + 0.03, -(l / 2 - trunk_length / 2)), (w - 0.1, PANEL_THICKNESS, trunk_length))
    if v.get("bedWalls"):
        bed_front = cabin["offset"] - cabin["length"] / 2
        bed_length = bed_front + l / 2
        for name, sx in (("BedWall_L", -1), ("BedWall_R", 1)):
            parts[name] = ((sx * (w / 2 - 0.05), top + v["bedWalls"] / 2, bed_front - bed_length / 2),
                           (0.1, v["bedWalls"], bed_length))
    if v.get("roofRack"):
        parts["RoofRack"] = ((0, top + cabin["height"] + 0.08, cabin["offset"]),
                             (w - 0.35, 0.06, cabin["length"] * 0.8))
    return parts


def panels(v):
    """The body panels of vehicle `v` (each a breakable part of the drivable car), in a fixed order."""
    rear = ["Tailgate"] if v["trunk"] == "tailgate" else (["Trunk"] if v["trunk"] else [])
    return (["Hood"] + rear + list(doors(v)) + ["Fender_FL", "Fender_FR", "Fender_RL", "Fender_RR",
                                                 "FrontBumper", "RearBumper"])


def trim_parts(v):
    """The parts that only shape the look (no crash model), beside body, cabin and roof."""
    return [name for name in ("BedWall_L", "BedWall_R", "RoofRack") if name in layout(v)]


def lamps(v):
    """Head and tail lamps: name -> (position, material)."""
    w, h, l, ride = v["width"], v["height"], v["length"], v["ride"]
    y = ride + h / 2 - 0.13
    result = {}
    for side, sx in (("L", -1), ("R", 1)):
        x = sx * (w / 2 - 0.32)
        result["HeadLamp_" + side] = ((x, y, l / 2 + 0.005), "HeadLamp")
        # A tailgate takes the middle of the back: its lamps sit at the corners.
        tail_x = sx * (w / 2 - 0.2) if v["trunk"] == "tailgate" else x
        result["TailLamp_" + side] = ((tail_x, y, -(l / 2 + 0.005)), "TailLamp")
    return result


WHEELS = [("FL", -1, 1), ("FR", 1, 1), ("RL", -1, -1), ("RR", 1, -1)]

# The crash model of the drivable car: each panel's part kind and how its joint moves once the
# panel is loose (the panel locks it at its first frame). "hinge" is the joint's secondary axis,
# "edge" the side of the panel box the hinge runs along (a unit offset of the anchor), "swing" the
# limit of the angular y motion in degrees. The chassis frame never swings and never comes off.
CRASH_PARTS = {
    "Hood": {"kind": "Hood", "hinge": (1, 0, 0), "edge": (0, 0, -1), "swing": 40},
    "Trunk": {"kind": "Trunk", "hinge": (1, 0, 0), "edge": (0, 0, 1), "swing": 40},
    "Tailgate": {"kind": "Trunk", "hinge": (1, 0, 0), "edge": (0, -1, 0), "swing": 60},
    "Door_L": {"kind": "Door_FL", "hinge": (0, 1, 0), "edge": (0, 0, 1), "swing": 60},
    "Door_R": {"kind": "Door_FR", "hinge": (0, 1, 0), "edge": (0, 0, 1), "swing": 60},
    "Door_FL": {"kind": "Door_FL", "hinge": (0, 1, 0), "edge": (0, 0, 1), "swing": 60},
    "Door_FR": {"kind": "Door_FR", "hinge": (0, 1, 0), "edge": (0, 0, 1), "swing": 60},
    "Door_RL": {"kind": "Door_RL", "hinge": (0, 1, 0), "edge": (0, 0, 1), "swing": 60},
    "Door_RR": {"kind": "Door_RR", "hinge": (0, 1, 0), "edge": (0, 0, 1), "swing": 60},
    "Fender_FL": {"kind": "Fender_FL", "hinge": (0, 1, 0), "edge": (0, 0, 1), "swing": 25},
    "Fender_FR": {"kind": "Fender_FR", "hinge": (0, 1, 0), "edge": (0, 0, 1), "swing": 25},
    "Fender_RL": {"kind": "Fender_RL", "hinge": (0, 1, 0), "edge": (0, 0, -1), "swing": 25},
    "Fender_RR": {"kind": "Fender_RR", "hinge": (0, 1, 0), "edge": (0, 0, -1), "swing": 25},
    "FrontBumper": {"kind": "FrontBumper", "hinge": (0, 0, 1), "edge": (-1, 0, 0), "swing": 30},
    "RearBumper": {"kind": "RearBumper", "hinge": (0, 0, 1), "edge": (1, 0, 0), "swing": 30},
    "ChassisFrame": {"kind": "ChassisFrame", "hinge": None, "impulseFactor": 1, "reach": 3},
}

# Crash strength figures. A body panel starts at the car's "panel" strength, swings loose at half of
# it and takes hits within PANEL_MIN_REACH metres or more (half its longest side plus 0.3 m); with
# the kit's impulse factor 5 a few rams crush the panels facing the hit (the light hatch's 30: three
# rams at about 50 km/h crush five parts). The chassis frame (above) takes a fifth of that per hit
# from anywhere on the car and starts at the car's lower "frame" figure, so the hatch's 14 gives way
# after about five heavy rams. A wheel loses WHEEL_DAMAGE health per unit of impulse near its rim.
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


PART_MATERIALS = {"FrontBumper": "Trim", "RearBumper": "Trim", "ChassisFrame": "Trim", "Cabin": "Glass",
                  "BedWall_L": "Trim", "BedWall_R": "Trim", "RoofRack": "Trim"}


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
    pivot_children = ([part(v, "Body"), part(v, "Cabin"), part(v, "Roof")] + [part(v, p) for p in trim_parts(v)]
                      + [part(v, p) for p in panels(v)] + lamp_objects(v))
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


def panel_fields(v, size, crash):
    """The DetachablePart content: hits reach a panel anywhere over its box (1 to 3 m)."""
    reach = crash.get("reach", min(3.0, max(PANEL_MIN_REACH, max(size) / 2 + 0.3)))
    strength = v["frame"] if crash["kind"] == "ChassisFrame" else v["panel"]
    fields = {"maxContactMagnitude": r(reach), "strength": strength, "loosePoint": v["panel"] // 2}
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


def camera_tuning(v):
    """How the chase camera frames the car: farther back and higher for a longer, taller body, and
    further ahead for a faster one (the hatch keeps the camera rig's own framing)."""
    top = v["ride"] + v["height"] / 2 + v["cabin"]["height"]
    return {"type": "ChaseCameraTuning", "fields": {
        "distance": r(5.8 + 0.45 * v["length"]), "height": r(1.6 + 1.05 * top),
        "lookHeight": r(0.1 + 0.6 * top), "lookForward": r(6 + (v["drive"]["topSpeed"] - 140) / 40)}}


def drivable_template(v):
    vid = v["id"]
    body_pos, body_size = layout(v)["Body"]
    children = ([dict(part(v, "Body", "Vehicle"), name="BodyMesh"), part(v, "Cabin", "Vehicle"),
                 part(v, "Roof", "Vehicle"), dict(part(v, "NavigationPointer", "Vehicle"), id="pointer")]
                + [part(v, p, "Vehicle") for p in trim_parts(v)] + lamp_objects(v, "Vehicle"))
    for name in panels(v) + ["ChassisFrame"]:
        _, size = layout(v)[name]
        crash = CRASH_PARTS[name]
        physics = [{"type": "Rigidbody", "fields": {"mass": PANEL_MASS}},
                   {"type": "BoxCollider", "fields": {"size": vec(*size)}},
                   {"type": "ConfigurableJoint", "fields": panel_joint(size, crash)},
                   {"type": "DetachablePart", "fields": panel_fields(v, size, crash)},
                   {"type": "VehicleComponent", "fields": {"damageablePartType": crash["kind"]}}]
        children.append(part(v, name, "VehiclePanel", physics))
    for tag, sx, sz in WHEELS:
        x, _, z = wheel_position(v, sx, sz)
        children.append({
            "id": f"Wheel{tag}", "name": f"Wheel{tag}", "layer": "Vehicle",
            "transform": {"localPosition": vec(x, body_pos[1] - body_size[1] / 2 + 0.05, z)},
            "components": [{"type": "WheelCollider", "fields": {
                "radius": v["wheelRadius"], "suspensionDistance": 0.3, "friction": v["grip"],
                "wheelModel": {"ref": f"Wheel{tag}Model"}}},
                {"type": "VehicleComponent", "fields": {"damageablePartType": f"Wheel_{tag}"}}],
            "children": [{"id": f"Wheel{tag}Model", "name": "Model", "children": tyre(v)}]})
    wheels = {"frontLeftWheel": "FL", "frontRightWheel": "FR", "rearLeftWheel": "RL", "rearRightWheel": "RR"}
    controller = {key: {"ref": f"Wheel{tag}", "component": "WheelCollider"} for key, tag in wheels.items()}
    controller.update(v["drive"])
    controller["steering"] = {"maxSteerAngle": v["steer"]}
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
                       {"type": "VehicleAutoRecover"}, camera_tuning(v)] + vehicle_sounds(children),
        "children": children,
    }
    return {"format": 1, "kind": "template", "objects": [root]}


# The kit's figures the showroom's estimates need: gravity, the engine torque curve (its share of
# the torque falls linearly from 1 at rest to 0.45 at the top speed) and a grip and steering lock
# that make a handling figure of 100.
GRAVITY = 9.81
TORQUE_AT_TOP_SPEED = 0.45
WHEEL_MASS = 20
REFERENCE_GRIP, REFERENCE_STEER, REFERENCE_MASS = 2.0, 40.0, 1200.0


def total_mass(v):
    """The car as the physics moves it: body, panels (and the frame) and wheels, kg."""
    return v["mass"] + PANEL_MASS * (len(panels(v)) + 1) + 4 * WHEEL_MASS


def zero_to_hundred(v):
    """Seconds from rest to 100 km/h at full throttle, stepped at 10 ms: the engine's push at the
    driven wheels (torque / wheel radius, times the torque curve) limited by the driven wheels'
    grip (friction times their share of the weight), over the whole mass."""
    mass, drive = total_mass(v), v["drive"]
    driven_share = 1.0 if drive.get("wheelDrive") == "All" else 0.5
    grip_limit = v["grip"] * mass * GRAVITY * driven_share
    top = drive["topSpeed"] / 3.6
    speed, seconds = 0.0, 0.0
    while speed < 100 / 3.6:
        curve = 1 - (1 - TORQUE_AT_TOP_SPEED) * min(speed / top, 1)
        push = min(drive["engineTorque"] * curve / v["wheelRadius"], grip_limit)
        speed += push / mass * 0.01
        seconds += 0.01
    return seconds


def stats(v):
    """The showroom's figures, from the car's real ones:
    - maxDamageableParts: the breakable parts the car has (body panels and the chassis frame);
    - speed: the top speed in km/h (the showroom draws it over the vehicle manager's 300);
    - acceleration: 100 x 4 s / the 0-100 km/h estimate (zero_to_hundred), at most 100;
    - handling: 100 x (grip / 2) x sqrt(steering lock / 40 degrees) x (1200 kg / mass)^0.25, at most
      100: more grip and lock turn harder, more mass turns slower."""
    handling = ((v["grip"] / REFERENCE_GRIP) * (v["steer"] / REFERENCE_STEER) ** 0.5
                * (REFERENCE_MASS / total_mass(v)) ** 0.25)
    return {"speed": v["drive"]["topSpeed"],
            "acceleration": min(100, round(100 * 4 / zero_to_hundred(v))),
            "handling": min(100, round(100 * handling)),
            "maxDamageableParts": len(panels(v)) + 1}


# The card picture is the car's side view, every car on one scale: CARD_SPAN metres across the
# picture, the ground at CARD_GROUND of its height.
CARD_SPAN = 5.4
CARD_GROUND = 0.25
SIDE_VIEW_PARTS = ["Body", "Cabin", "FrontBumper", "RearBumper", "Tailgate", "BedWall_L", "RoofRack"]


def card_picture(v):
    """The card's sprite: the side view of the parts that make the outline, and the wheels."""
    def u(z):
        return r(min(1, max(0, z / CARD_SPAN + 0.5)))

    def height(y):
        return r(min(1, max(0, CARD_GROUND + y / CARD_SPAN)))

    boxes = []
    for name in SIDE_VIEW_PARTS:
        if name in layout(v):
            (_, y, z), (_, sy, sz) = layout(v)[name]
            boxes.append([u(z - sz / 2), height(y - sy / 2), u(z + sz / 2), height(y + sy / 2)])
    discs = [[u(sz * v["wheelBase"] / 2), height(v["wheelRadius"]), r(v["wheelRadius"] / CARD_SPAN)]
             for sz in (1, -1)]
    return {"kind": "uiSprite", "shape": "silhouette", "width": 128, "height": 128, "fill": v["paint"],
            "boxes": boxes, "discs": discs}


def catalogue_entry(v):
    vid = v["id"]
    return {"modelObject": {"asset": f"Templates/Vehicles/{vid}_ShowRoom"},
            "configuredObject": {"asset": f"Templates/Vehicles/{vid}"},
            "vehicleProperty": {"name": v["name"], "price": PRICES[vid],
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
        write(f"UI/Sprites/Vehicles/{vid}.json", card_picture(v))
        write(f"VehicleConfigurations/{vid}.json",
              {"format": 1, "kind": "data", "type": "VehicleConfiguration", "fields": stats(v)})
        write(f"Templates/Vehicles/{vid}_ShowRoom.json", display_template(v))
        write(f"Templates/Vehicles/{vid}.json", drivable_template(v))
    if "--catalogue" in sys.argv[1:]:
        write_catalogue()
        write_card_list()


def write_card_list():
    """Sizes the vehicle view's card list for the catalogue: its number bank holds 1 to n (the view
    reads a card's vehicle as its number minus 1) and its width is n cards of 146.66."""
    path = CONTENT / "Templates/Views/VehicleSelectionView.json"
    text = path.read_text()
    view = json.loads(text)

    def visit(node):
        if node.get("name") == "VehicleList":
            node["rectTransform"]["sizeDelta"][0] = r(146.66 * len(VEHICLES))
            for component in node["components"]:
                if component["type"] == "IntListBank":
                    component["fields"]["contents"] = list(range(1, len(VEHICLES) + 1))
        for child in node.get("children", []):
            visit(child)

    for node in view["objects"]:
        visit(node)
    result = json.dumps(view, indent=1, ensure_ascii=False)
    if result != text:
        path.write_text(result)


def write_catalogue():
    """Replaces the VehicleManager's "vehicles" list in the main scene, one entry a line; the rest of
    the file stays byte for byte as it is."""
    replace_list(SCENE, '"vehicles": [', [catalogue_entry(v) for v in VEHICLES], 2)


if __name__ == "__main__":
    main()
