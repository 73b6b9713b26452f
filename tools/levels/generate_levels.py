#!/usr/bin/env python3
"""Writes the track segment templates of the level catalogue into content/Templates/Levels/, and the
catalogue itself into the LevelManager of the main scene.

Each level is a row of the LEVELS table: the road as pieces laid end to end (tools/levels/track.py
lists the kinds), the things placed on it, and the drivable line a car follows from the start to
the finish. Things and line waypoints are given in a piece's own frame: (piece index, metres along
it, metres across it to the right), so that they follow bends and slopes. Run it from the
repository root after changing a table, and commit the files it writes.

Placed things are either fixed hurdles (in the segment's hurdlesObj: the run holds them still, so
they are the hard obstacles to ram), or knock-away things (loose bodies, joint props, soft bodies)
that a car pushes aside, or whole hurdle zones (presses, cannons) with their own trigger.
The drivable line must pass every fixed obstacle and every static collider with room for the
widest car of the catalogue, and where it leaves the road (a jump, a ledge) the car must land on
road again; tests/game/levels/DrivingLineClearanceTest.cpp proves both for each placed segment.
The line's waypoints are the level's own; the generator adds one at every slab joint between them.
"""

import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import scenery  # noqa: E402
import track  # noqa: E402

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "economy"))
import economy  # noqa: E402

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
from scene_lists import replace_list  # noqa: E402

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
    "spring": {"box": [0.35, 1.2, 0.35], "mass": 25, "material": "Materials/Levels/SpringPost", "spring": 900,
               "damper": 20},
    "gate": {"template": "Templates/Props/BreakawayGate"},
    "swing": {"template": "Templates/Props/SwingingBarrier"},
    "turnstile": {"template": "Templates/Props/TurningBarrier"},
    "softcube": {"template": "Templates/Props/SoftCube"},
    "softstar": {"template": "Templates/Props/SoftStar"},
    "cannons": {"template": "Templates/Hurdles/SmileyCannonBattery", "zone": True},
    "presses": {"template": "Templates/Hurdles/HydraulicPressZone", "zone": True},
}


def at(piece, along, *things):
    """Things across one piece at one distance along it: each (kind, across)."""
    return [(kind, piece, along, across) for kind, across in things]


def crates(piece, along, across, count, spacing=1.1):
    """A wall of loose crates from `across` to the right."""
    return [("crate", piece, along, round(across + i * spacing, 2)) for i in range(count)]


def springs(piece, along, across, count, spacing=1.0):
    """A line of sprung posts from `across` to the right: knocked down, they stand up again."""
    return [("spring", piece, along, round(across + i * spacing, 2)) for i in range(count)]


# The map's three stages of five levels each, in catalogue order.
STAGE_OF = {"Level%02d" % (i + 1): scenery.STAGES[i // 5] for i in range(15)}

# name: the template; mode: its trailsMode; damage: the segment's damagePercentage; edge: "walls"
# or "kerbs" (bridges, jumps and arenas choose their own); pieces: see track.py; bonusRows: the
# bonus groups as lists of indices into things; things: (kind, piece, along, across[, yaw]);
# line: the drivable line's (piece, along, across) waypoints between the start point and the
# finish line, each hurdle row passed straight.
LEVELS = [
    {"name": "Level01", "mode": "TrailTrack", "damage": 30, "edge": "walls", "pieces": [("straight", 140, 12)],
     "things": at(0, 40, ("barrier", -3.5), ("barrier", 3.5)) + at(0, 34, ("crate", -3.5), ("crate", 3.5))
     + at(0, 62, ("block", -5.2), ("barrier", -1.5)) + at(0, 22, ("cone", -4.6), ("cone", 4.6))
     + at(0, 57, ("cone", -3.2), ("cone", -2.6)) + at(0, 84, ("barrier", -4.5), ("barrier", 2.5))
     + at(0, 104, ("gate", 3.7)) + at(0, 112, ("crate", -4.4)),
     "line": [(0, 35, 0), (0, 45, 0), (0, 57, 3), (0, 67, 3), (0, 79, -1), (0, 89, -1), (0, 100, -1.5),
              (0, 110, -1.5), (0, 120, 0)]},
    {"name": "Level02", "mode": "TrailTrack", "damage": 40, "edge": "walls",
     "pieces": [("straight", 50, 12), ("bend", 40, 30, 12), ("straight", 45, 12), ("bend", -40, 30, 12),
                ("straight", 40, 12)],
     "things": at(0, 38, ("barrier", -4.5), ("barrier", 4.5)) + crates(0, 38, -1.1, 3)
     + at(2, 10, ("swing", -3.0)) + at(2, 25, ("barrier", -3.0), ("block", 4.0)) + [("cannons", 2, 36, 0)]
     + at(4, 14, ("barrier", -4.5), ("barrier", 4.5)) + crates(4, 14, -1.1, 3),
     "line": [(0, 30, 0), (0, 45, 0), (2, 4, 1.5), (2, 19, 1.0), (2, 31, 1.0), (2, 42, 0), (4, 8, 0), (4, 20, 0)]},
    {"name": "Level03", "mode": "Challenge", "damage": 50, "edge": "kerbs",
     "pieces": [("straight", 70, 9), ("drop", 30, 2.0, 9), ("straight", 25, 9), ("bridge", 30, 5.5),
                ("straight", 40, 9)],
     "things": at(0, 45, ("barrier", -2.0)) + at(0, 60, ("cone", 2.5), ("cone", -3.8)) + crates(1, 15, 1.0, 3)
     + at(2, 12, ("barrier", 2.2)) + at(4, 18, ("barrier", -2.0)) + at(4, 8, ("cone", 3.0)),
     "line": [(0, 38, 1.8), (0, 52, 1.8), (1, 8, -1), (1, 22, -1), (2, 6, -1.2), (2, 18, -1.2), (3, 0, 0),
              (3, 30, 0), (4, 12, 1.2), (4, 24, 1.2)]},
    {"name": "Level04", "mode": "Bonus", "damage": 55, "edge": "walls",
     "pieces": [("straight", 75, 12), ("slope", 30, 3, 12), ("straight", 25, 12), ("slope", 30, -3, 12),
                ("straight", 30, 12)],
     "bonusRows": [list(range(0, 8)), list(range(8, 16))],
     "things": at(0, 36, ("crate", -4.4), ("crate", -3.3), ("crate", 3.3), ("crate", 4.4))
     + at(0, 38, ("crate", -4.4), ("crate", -3.3), ("crate", 3.3), ("crate", 4.4))
     + at(0, 64, ("crate", -4.4), ("crate", -3.3), ("crate", 3.3), ("crate", 4.4))
     + at(0, 66, ("crate", -4.4), ("crate", -3.3), ("crate", 3.3), ("crate", 4.4))
     + at(0, 52, ("barrier", -4.5), ("barrier", 4.5)) + at(2, 14, ("barrier", 0))
     + at(2, 6, ("softcube", 4.0)) + at(4, 8, ("softstar", 3.8)),
     "line": [(0, 30, 0), (0, 70, 0), (2, 6, -3.5), (2, 22, -3.5), (3, 6, 0)]},
    {"name": "Level05", "mode": "TrailTrack", "damage": 60, "edge": "walls",
     "pieces": [("straight", 50, 12), ("bend", -30, 40, 12), ("straight", 50, 12), ("arena", 36, 28),
                ("straight", 30, 12)],
     "things": at(0, 40, ("barrier", -4.5), ("barrier", 0.5)) + crates(0, 24, -4.4, 5)
     + at(2, 10, ("barrier", -3.5), ("barrier", 4.5)) + [("presses", 2, 35, -2.5)]
     + at(3, 10, ("turnstile", -5.0)) + at(3, 18, ("softcube", -4.0), ("crate", 6.0)) + at(3, 20, ("crate", 6.0))
     + at(3, 14, ("barrier", 8.0)) + at(3, 24, ("block", -8.0)),
     "line": [(0, 34, 4), (0, 46, 4), (1, 10, 2), (2, 3, 0.5), (2, 16, 0.5), (2, 26, 3.7), (2, 45, 3.7),
              (3, 8, 2), (3, 30, 0)]},
    {"name": "Level06", "mode": "TrailTrack", "damage": 62, "edge": "walls",
     "pieces": [("straight", 40, 12), ("chicane", 20, 25, 12), ("straight", 30, 12), ("bend", 60, 30, 12),
                ("straight", 40, 12), ("bend", -60, 30, 12), ("straight", 35, 12)],
     "things": at(0, 30, ("barrier", -4.5), ("barrier", 4.5)) + crates(0, 30, -1.1, 3)
     + at(2, 10, ("swing", -3.0)) + at(2, 22, ("barrier", 3.5)) + at(4, 15, ("gate", 0))
     + at(4, 28, ("block", -3.5)) + at(6, 12, ("barrier", -4.5), ("barrier", 2.5)),
     "line": [(0, 24, 0), (0, 36, 0), (2, 4, 1.5), (2, 15, 1.5), (2, 19, -1), (2, 26, -1), (4, 8, 0), (4, 22, 0),
              (4, 26, 1), (6, 5, -1), (6, 18, -1)]},
    {"name": "Level07", "mode": "Bonus", "damage": 65, "edge": "walls",
     "pieces": [("straight", 50, 12), ("chicane", 25, 20, 12), ("straight", 40, 12), ("slope", 25, 2.5, 12),
                ("straight", 30, 12), ("slope", 25, -2.5, 12), ("straight", 35, 12)],
     "bonusRows": [list(range(0, 8)), list(range(8, 16))],
     "things": at(0, 30, ("crate", -4.4), ("crate", -3.3), ("crate", 3.3), ("crate", 4.4))
     + at(0, 32, ("crate", -4.4), ("crate", -3.3), ("crate", 3.3), ("crate", 4.4))
     + at(4, 10, ("crate", -4.4), ("crate", -3.3), ("crate", 3.3), ("crate", 4.4))
     + at(4, 12, ("crate", -4.4), ("crate", -3.3), ("crate", 3.3), ("crate", 4.4))
     + at(2, 10, ("gate", 2.5)) + springs(2, 25, -1.5, 4) + at(2, 32, ("barrier", 4.5)) + at(4, 22, ("softstar", 0))
     + at(4, 18, ("block", -4.5))
     + at(6, 15, ("gate", -2.0), ("cone", 3.0), ("cone", 4.0)),
     "line": [(0, 25, 0), (0, 45, 0), (2, 4, 2.5), (2, 15, 2.5), (2, 22, 0), (4, 4, 0), (4, 26, 0), (6, 10, -2),
              (6, 20, -2)]},
    {"name": "Level08", "mode": "Challenge", "damage": 68, "edge": "kerbs",
     "pieces": [("straight", 50, 9), ("jump", 8, 0.8, 5, 9), ("straight", 30, 9), ("bridge", 30, 5.5),
                ("straight", 35, 9)],
     "things": at(0, 28, ("barrier", -2.2)) + at(0, 20, ("cone", -3.5), ("cone", 3.5))
     + at(2, 15, ("swing", -2.0)) + at(4, 12, ("barrier", 2.0)) + at(4, 20, ("cone", -3.0)),
     "line": [(0, 22, 1.2), (0, 34, 1.2), (0, 44, 0), (2, 5, 0), (2, 10, 2.0), (2, 20, 2.0), (3, 0, 0), (3, 30, 0),
              (4, 5, -1.2), (4, 20, -1.2)]},
    {"name": "Level09", "mode": "TrailTrack", "damage": 70, "edge": "walls",
     "pieces": [("straight", 45, 12), ("slope", 40, 4, 12), ("straight", 45, 12), ("slope", 40, -4, 12),
                ("straight", 45, 12)],
     "things": at(0, 30, ("barrier", -4.5), ("barrier", 0.5)) + [("cannons", 2, 22, 0)]
     + at(2, 10, ("turnstile", -4.0)) + at(2, 34, ("block", 3.0))
     + at(4, 12, ("barrier", -4.5), ("barrier", 4.5)) + crates(4, 12, -1.1, 3) + at(4, 26, ("swing", 3.0)),
     "line": [(0, 24, 3.7), (0, 36, 3.7), (1, 0, 0), (2, 10, 0), (2, 28, -1), (2, 40, -1), (3, 0, 0), (4, 6, 0),
              (4, 18, 0), (4, 22, -1)]},
    {"name": "Level10", "mode": "TrailTrack", "damage": 72, "edge": "walls",
     "pieces": [("straight", 40, 12), ("bend", 40, 35, 12), ("straight", 45, 12), ("arena", 40, 30),
                ("straight", 30, 12)],
     "things": at(0, 20, ("swing", -3.0)) + at(0, 32, ("barrier", 4.5)) + at(2, 8, ("barrier", -3.0))
     + [("presses", 2, 28, -2.5)] + at(3, 10, ("barrier", -8.0), ("barrier", 9.5)) + at(3, 20, ("block", 0))
     + at(3, 28, ("softstar", -6.0)) + crates(3, 16, 6.0, 4) + at(3, 32, ("gate", -9.0)),
     "line": [(0, 15, 1), (0, 35, 1), (2, 4, 1), (2, 14, 3.7), (2, 40, 3.7), (3, 5, 4), (3, 30, 4), (3, 36, 0)]},
    {"name": "Level11", "mode": "Challenge", "damage": 75, "edge": "kerbs",
     "pieces": [("straight", 50, 9), ("drop", 25, 2.0, 9), ("straight", 30, 9), ("bridge", 35, 5.5),
                ("drop", 15, 2.0, 5.5), ("straight", 40, 9)],
     "things": at(0, 30, ("barrier", 2.0)) + springs(0, 42, -1.5, 4) + at(2, 12, ("turnstile", 3.5))
     + at(5, 15, ("barrier", -2.0)) + crates(5, 24, 0.5, 3),
     "line": [(0, 22, -1.2), (0, 36, -1.2), (0, 46, 0), (2, 5, -1), (2, 18, -1), (2, 25, 0), (3, 0, 0),
              (5, 6, 1.2), (5, 22, 1.2)]},
    {"name": "Level12", "mode": "TrailTrack", "damage": 78, "edge": "walls",
     "pieces": [("straight", 45, 12), ("bend", -50, 35, 12), ("straight", 25, 12), ("jump", 8, 0.8, 5, 12),
                ("straight", 45, 12), ("bend", 50, 35, 12), ("straight", 40, 12)],
     "things": at(0, 30, ("barrier", -4.5), ("barrier", 0.5)) + at(2, 10, ("block", -3.0))
     + at(4, 10, ("gate", -2.5)) + at(4, 25, ("swing", 2.0)) + at(4, 38, ("barrier", 3.5))
     + at(6, 15, ("barrier", -4.5), ("barrier", 4.5)) + crates(6, 15, -1.1, 3),
     "line": [(0, 20, 0), (0, 26, 3.7), (0, 36, 3.7), (1, 5, 1), (2, 15, 1), (2, 22, 0), (3, 0, 0), (4, 3, 0), (4, 10, -2.5),
              (4, 14, -2.5), (4, 22, -2.0), (4, 30, -2.0), (4, 36, -1), (5, 10, 0), (6, 10, 0), (6, 20, 0)]},
    {"name": "Level13", "mode": "Bonus", "damage": 80, "edge": "walls",
     "pieces": [("straight", 40, 12), ("slope", 35, -3, 12), ("straight", 20, 12), ("arena", 45, 30),
                ("straight", 30, 12)],
     "bonusRows": [list(range(0, 8)), list(range(8, 14))],
     "things": at(0, 24, ("crate", -4.4), ("crate", -3.3), ("crate", 3.3), ("crate", 4.4))
     + at(0, 26, ("crate", -4.4), ("crate", -3.3), ("crate", 3.3), ("crate", 4.4))
     + crates(3, 34, -7.7, 3) + crates(3, 34, 5.5, 3)
     + at(3, 10, ("softcube", -5.0), ("softstar", 0)) + at(3, 20, ("softcube", 6.0)) + at(3, 28, ("softstar", -3.0))
     + at(3, 24, ("turnstile", 9.0)) + at(4, 10, ("barrier", 0)),
     "line": [(0, 20, 0), (0, 35, 0), (3, 5, 0), (3, 38, 2), (4, 3, -3.5), (4, 16, -3.5)]},
    {"name": "Level14", "mode": "Challenge", "damage": 85, "edge": "kerbs",
     "pieces": [("straight", 45, 9), ("slope", 35, 3, 9), ("bridge", 30, 5.5), ("jump", 8, 0.8, 5, 9),
                ("straight", 30, 14), ("drop", 15, 2.0, 9), ("straight", 40, 9)],
     "things": at(0, 25, ("barrier", -2.2)) + springs(0, 38, -4.0, 3) + [("presses", 4, 15, -2.5)]
     + at(6, 15, ("barrier", 2.0)) + at(6, 24, ("cone", -3.0), ("cone", 3.5)),
     "line": [(0, 18, 1.2), (0, 32, 1.2), (0, 42, 0), (1, 0, 0), (4, 3, 0), (4, 8, 3.7), (4, 24, 3.7), (4, 28, 0),
              (5, 0, 0), (6, 8, -1.2), (6, 24, -1.2)]},
    {"name": "Level15", "mode": "TrailTrack", "damage": 90, "edge": "walls",
     "pieces": [("straight", 40, 12), ("chicane", 20, 25, 12), ("jump", 8, 0.8, 5, 12), ("straight", 40, 12),
                ("bend", 45, 35, 12), ("straight", 45, 12), ("bend", -45, 35, 12), ("arena", 40, 30),
                ("straight", 30, 12)],
     "things": at(0, 25, ("barrier", -4.5), ("barrier", 4.5)) + crates(0, 25, -1.1, 3) + [("cannons", 3, 20, 0)]
     + at(3, 32, ("barrier", 3.5)) + [("presses", 5, 20, -2.5)] + at(5, 38, ("block", 0))
     + at(7, 10, ("softcube", -6.0), ("barrier", 9.0)) + at(7, 20, ("swing", -6.0)) + at(7, 26, ("softstar", 8.0))
     + at(7, 30, ("turnstile", -9.0)) + at(8, 10, ("gate", 0)),
     "line": [(0, 15, 0), (0, 30, 0), (2, 0, 0), (3, 10, 0), (3, 26, -1), (3, 38, -1), (5, 5, 0), (5, 12, 3.7),
              (5, 42, 3.7), (7, 10, 3), (7, 34, 0), (8, 5, 0), (8, 16, 0)]},
]

# The catalogue: by template, the level's title on the map, the parts its task asks to crush and
# its own tasks between the crush task (none on a Bonus level) and "Reach the finish line". The
# bonus is the economy's (tools/economy/economy.py, which also reads the parts asked here).
CATALOGUE = {
    "Level01": ("City Crossing", 5, []),
    "Level02": ("Crate Alley", 6, ["Smash through the crate walls"]),
    "Level03": ("Cliff Edge", 7, ["Stay on the narrow road"]),
    "Level04": ("Bonus Run", 8, ["Smash every crate you can"]),
    "Level05": ("Wrecking Yard", 8, ["Ram the heavy barriers"]),
    "Level06": ("Main Street", 9, ["Break through the gate"]),
    "Level07": ("Market Day", 9, ["Smash every crate you can"]),
    "Level08": ("Rooftop Run", 10, ["Jump the gap"]),
    "Level09": ("Flyover", 10, ["Dodge the cannon balls"]),
    "Level10": ("Demolition Plaza", 11, ["Get crushed in the press"]),
    "Level11": ("Gravel Pit", 11, ["Drop down the ledges"]),
    "Level12": ("Quarry Road", 12, ["Jump the ditch"]),
    "Level13": ("Soft Landing", 12, ["Smash every crate you can"]),
    "Level14": ("Cliff Hanger", 13, ["Cross the bridge and jump the gap"]),
    "Level15": ("The Big One", 13, ["Wreck it all"]),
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
    "Block": {"color": [0.62, 0.62, 0.6], "mainTexture": {"asset": "Textures/Levels/PaintedMetal"},
              "smoothness": 0.2, "specular": 0.1},
    "Cone": {"color": [0.98, 0.45, 0.08], "smoothness": 0.4, "specular": 0.2},
    "SpringPost": {"color": [0.95, 0.8, 0.1], "smoothness": 0.5, "specular": 0.3},
    "Ditch": {"color": [0.35, 0.27, 0.2], "smoothness": 0.05, "specular": 0.02},
}



def mesh_components(material):
    return [
        {"type": "MeshFilter", "fields": {"mesh": BLOCK}},
        {"type": "MeshRenderer", "fields": {"material": {"asset": material}}},
    ]


def box(name, placed_box, material, extra=None):
    """A static box from a (position, rotation, scale) triple: collider and lit mesh."""
    position, rotation, scale = placed_box
    transform = {"localPosition": position, "localScale": scale}
    if any(rotation):
        transform["localRotation"] = rotation
    return {"name": name, "transform": transform,
            "components": [{"type": "BoxCollider"}] + mesh_components(material) + (extra or [])}


def marker(kind):
    return [{"type": "InteractableComponent", "fields": {"_interactableType": kind}}]


def trigger(name, kind, position, size, children=None, rotation=None):
    """A trigger volume marked with an InteractableType."""
    entry = {
        "id": name,
        "name": name,
        "transform": {"localPosition": position},
        "components": [{"type": "BoxCollider", "fields": {"isTrigger": True, "size": size}}] + marker(kind),
    }
    if rotation:
        entry["transform"]["localRotation"] = rotation
    if children:
        entry["children"] = children
    return entry


def edge_of(level, part):
    """How a laid piece is edged: "walls", "tallwalls", "kerbs", "rails" or "none"."""
    challenge = level["mode"] == "Challenge"
    if part.kind == "arena":
        return "walls"
    if part.kind == "bridge":
        return "none" if challenge else "rails"
    if part.kind == "jump" and level["edge"] == "walls":
        return "tallwalls"
    return level["edge"]


def road(level, laid, materials):
    """The road slabs and their edges; returns the objects."""
    objects = []
    challenge = level["mode"] == "Challenge"
    for index, part in enumerate(laid):
        w = part.width
        marks = part.breaks()
        edge = edge_of(level, part)
        for c, (s0, s1) in enumerate(zip(marks, marks[1:])):
            turn = abs(part.heading(s1) - part.heading(s0))
            extend = w / 2.0 * math.tan(turn / 2.0) + (0.02 if turn else 0.0)
            name = "Road%d_%d" % (index, c)
            objects.append(box(name, track.slab(part.point(s0, 0), part.point(s1, 0), w, track.SLAB, -track.SLAB,
                                                extend), materials["road"]))
        if part.kind == "jump":
            run, gap = part.piece[1], part.piece[3]
            base = [part.point(s, 0, -part.rise(s)) for s in (run, run + gap / 2.0, run + gap)]
            if not challenge:
                # The ditch below the gap: a car too slow to fly over rolls through it.
                base[1][1] -= track.DITCH_DEPTH
                for c in range(2):
                    objects.append(box("Ditch%d_%d" % (index, c), track.slab(base[c], base[c + 1], w, track.SLAB,
                                                                             -track.SLAB), "Materials/Levels/Ditch"))
        if part.kind == "drop":
            # Under the ledge the lower road reaches back, so a car that rolls off slowly lands on it.
            depth = part.piece[2]
            lo = [part.point(s, 0, -depth) for s in (part.length - 4.0, part.length)]
            objects.append(box("Road%d_apron" % index, track.slab(lo[0], lo[1], w, track.SLAB, -track.SLAB),
                               materials["road"]))
        if edge == "none":
            continue
        for side, sign in (("Left", -1), ("Right", 1)):
            if edge in ("walls", "tallwalls"):
                across, thick, tall, kind, mat = w / 2.0 + 0.25, 0.5, 2.0 if edge == "tallwalls" else 1.0, \
                    "BoundaryWall", materials["wall"]
            else:
                across, thick, tall, kind, mat = w / 2.0 - 0.2, 0.4, 0.25 if edge == "rails" else 0.1, \
                    "TrackFence", materials["kerb"]
            # Tall walls run flat along a whole jump, gap and all; kerbs follow its ramp and stop at the lip.
            flat = edge == "tallwalls"
            spans = [(0.0, part.length)] if flat else list(zip(marks, marks[1:]))
            for c, (s0, s1) in enumerate(spans):
                turn = abs(part.heading(s1) - part.heading(s0))
                p0 = part.point(s0, sign * across, -part.rise(s0) if flat else 0.0)
                p1 = part.point(s1, sign * across, -part.rise(s1) if flat else 0.0)
                objects.append(box("Wall%s%d_%d" % (side, index, c) if kind == "BoundaryWall"
                                   else "Kerb%s%d_%d" % (side, index, c),
                                   track.slab(p0, p1, thick, tall, 0.0, 0.3 * math.tan(turn / 2.0) + thick / 2.0 * (turn > 0)),
                                   mat, marker(kind)))
    # Where the road widens or narrows between pieces, walls close the step at both sides.
    for index, (a, b) in enumerate(zip(laid, laid[1:])):
        if a.kind == "drop" or "walls" not in (edge_of(level, a), edge_of(level, b)):
            continue
        narrow, wide = sorted((a.width, b.width))
        if wide - narrow < 0.5:
            continue
        for side, sign in (("Left", -1), ("Right", 1)):
            p0, p1 = b.point(0.25, sign * narrow / 2.0), b.point(0.25, sign * (wide / 2.0 + 0.5))
            objects.append(box("Shoulder%s%d" % (side, index), track.slab(p0, p1, 0.5, 1.0, 0.0), materials["wall"],
                               marker("BoundaryWall")))
    # Walls across both ends, so that a car backing up from the start cannot drop off the road.
    first, last = laid[0], laid[-1]
    objects.append(box("WallStart", track.slab(first.point(-0.5, 0), first.point(0, 0), first.width + 1.0, 1.0, 0.0),
                       materials["wall"]))
    objects.append(box("WallEnd", track.slab(last.point(last.length, 0), last.point(last.length + 0.5, 0),
                                             last.width + 1.0, 1.0, 0.0), materials["wall"]))
    return objects


def placed(index, kind, part, along, across, yaw=0.0):
    """One placed thing, named by kind and order, standing on the road and facing along it."""
    spec = THINGS[kind]
    entry = {"id": "thing%d" % index, "name": "%s%d" % (kind.capitalize(), index)}
    heading = round(math.degrees(part.heading(along)) + yaw, 3)
    position = [round(v, 3) for v in part.point(along, across)]
    if "template" in spec:
        transform = {"localPosition": position}
        if heading:
            transform["localRotation"] = [0, heading, 0]
        entry.update({"template": spec["template"], "transform": transform})
        return entry
    size = spec["box"]
    position[1] = round(position[1] + size[1] / 2.0, 3)
    transform = {"localPosition": position, "localScale": size}
    if heading:
        transform["localRotation"] = [0, heading, 0]
    components = [{"type": "Rigidbody", "fields": {"mass": spec["mass"]}}, {"type": "BoxCollider"}]
    if "spring" in spec:
        # Held upright by two springs to the spots it stands on: knocked over, it swings back.
        components += [{"type": "SpringJoint", "fields": {"anchor": [0, end * 0.5, 0], "spring": spec["spring"],
                                                          "damper": spec["damper"]}} for end in (-1, 1)]
    entry.update({"transform": transform, "components": components + mesh_components(spec["material"])})
    return entry


def line_points(level, laid, finish):
    """The drivable line: the level's waypoints with every slab joint between them filled in, so
    that each leg runs on one slab."""
    offsets = [0.0]
    for part in laid:
        offsets.append(offsets[-1] + part.length)
    wanted = [(START_Z, 0.0)] + [(offsets[p] + s, a) for p, s, a in level["line"]] + [(finish, None)]
    if wanted[-1][1] is None:
        wanted[-1] = (finish, wanted[-2][1])
    joints = set()
    for index, part in enumerate(laid):
        joints.update(offsets[index] + s for s in part.breaks())
        if part.kind == "drop":
            joints.add(offsets[index + 1] + 4.0)  # past the ledge, on the lower road

    def at(g, across):
        index = max(i for i in range(len(laid)) if offsets[i] <= g + 1e-6 and (i == 0 or offsets[i] < g - 1e-6))
        return [round(v, 3) for v in laid[index].point(g - offsets[index], across)]

    points = []
    for (g0, a0), (g1, a1) in zip(wanted, wanted[1:]):
        between = sorted(j for j in joints if g0 + 0.3 < j < g1 - 0.3)
        for g in [g0] + between:
            points.append(at(g, a0 + (a1 - a0) * (g - g0) / (g1 - g0)))
    points.append(at(*wanted[-1]))
    return points


def scenery_path(laid, level):
    """The road's centre line every couple of metres, for the scenery beside it."""
    path = []
    for part in laid:
        steps = max(1, int(part.length // 2))
        for i in range(steps):
            s = part.length * i / steps
            path.append({"pos": [round(v, 3) for v in part.point(s, 0)], "heading": round(part.heading(s), 4),
                         "width": part.width, "edge": edge_of(level, part).replace("tall", "").replace("rails", "kerbs")})
    last = laid[-1]
    path.append({"pos": [round(v, 3) for v in last.point(last.length, 0)], "heading": round(last.heading(last.length), 4),
                 "width": last.width, "edge": edge_of(level, last).replace("tall", "").replace("rails", "kerbs")})
    return path


def catch_triggers(laid):
    """Free-fall catches below every piece: a car that falls is put back above the piece's centre line
    (the catch's x), a little behind where it fell."""
    triggers = []
    for index, part in enumerate(laid):
        x0, y0, z0, _ = part.frame(0)
        x1, y1, z1, _ = part.frame(part.length)
        low = min(y0, y1, part.end()[1])
        lo, hi = min(z0, z1), max(z0, z1)
        if index == 0:
            lo -= 20
        if index == len(laid) - 1:
            hi += 20
        mid = part.frame(part.length / 2.0)
        triggers.append(trigger("FreeFallTrigger%d" % index if index else "FreeFallTrigger", "FreeFallTrigger",
                                [round(mid[0], 3), round(low - 6, 3), round((lo + hi) / 2.0, 3)],
                                [80, 2, round(hi - lo, 3)]))
    return triggers


def segment(level):
    name = level["name"]
    stage = STAGE_OF[name]
    materials = scenery.theme_materials(stage)
    laid = track.lay(level["pieces"])
    road_objects = road(level, laid, materials)
    first, last = laid[0], laid[-1]
    finish = sum(p.length for p in laid) - FINISH_BEFORE_END
    finish_frame = last.frame(last.length - FINISH_BEFORE_END)
    finish_rotation = [0, round(math.degrees(finish_frame[3]), 3), 0]
    hurdles, zones, fixed_ids = [], [], []
    for index, thing in enumerate(level["things"]):
        kind, p, along, across = thing[:4]
        entry = placed(index, kind, laid[p], along, across, *thing[4:])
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
    # The segment's own hurdle zone around everything placed (no cannon or press of its own).
    spots = [laid[t[1]].point(t[2], t[3]) for t in level["things"] if not THINGS[t[0]].get("zone")]
    road_xs = [x for part in laid for s in (0, part.length) for x in (part.point(s, -part.width / 2.0)[0],
                                                                       part.point(s, part.width / 2.0)[0])]
    xs = [p[0] for p in spots] + ([-first.width / 2.0, first.width / 2.0] if len(laid) == 1 else road_xs)
    zs = [p[2] for p in spots]
    low = min(p[1] for p in spots)
    zone = trigger("HurdleZone", "Hurdles", [(min(xs) + max(xs)) / 2.0, low + 2, (min(zs) + max(zs)) / 2.0],
                   [max(xs) - min(xs), 4 + max(p[1] for p in spots) - low, max(zs) - min(zs) + 12])
    line = line_points(level, laid, finish)
    start_width, end_width = first.width, last.width
    finish_pos = [round(finish_frame[0], 3), round(finish_frame[1] + 1.5, 3), round(finish_frame[2], 3)]
    end_pos = [round(v, 3) for v in last.point(last.length - 6, 0, 0.6)]
    children = road_objects + [
        {"id": "startPoint", "name": "StartPoint", "transform": {"localPosition": [0, 0.6, START_Z]}},
        trigger("StartLine", "StartLine", [0, 1.5, START_Z + 4], [start_width, 3, 1], [
            {"name": "Stripe", "transform": {"localPosition": [0, -1.49, 0], "localScale": [start_width, 0.02, 0.6]},
             "components": mesh_components("Materials/Levels/Line")}]),
        {"id": "hurdlesHolder", "name": "Hurdles", "children": hurdles},
        zone,
        trigger("FinishLine", "FinishLine", finish_pos, [end_width, 3, 1], [
            {"name": "Stripe", "transform": {"localPosition": [0, -1.49, 0], "localScale": [end_width, 0.02, 1.5]},
             "components": mesh_components("Materials/Levels/Line")},
            {"name": "Banner", "transform": {"localPosition": [0, 3.5, 0], "localScale": [end_width + 1, 0.8, 0.2]},
             "components": mesh_components("Materials/Levels/Finish")}]
            + [{"name": "Post" + side, "transform": {"localPosition": [sign * (end_width / 2.0 + 0.8), 0.6, 0],
                                                     "localScale": [0.3, 4.2, 0.3]},
                "components": mesh_components("Materials/Levels/Finish")}
               for side, sign in (("Left", -1), ("Right", 1))], finish_rotation if finish_rotation[1] else None),
        {"id": "endPoint", "name": "EndPoint", "transform": {"localPosition": end_pos}},
    ] + zones
    if level["mode"] == "Challenge":
        children += catch_triggers(laid)
    children += scenery.decorate(stage, scenery_path(laid, level), LEVELS.index(level) + 1)
    patch = {
        "startPoint": {"ref": "startPoint"},
        "endPoint": {"ref": "endPoint"},
        "hurdlesHolder": {"ref": "hurdlesHolder"},
        "hurdlesObj": [{"ref": h} for h in fixed_ids],
        "BonusHurdleHolders": [{"ref": "bonusRow%d" % r} for r in range(len(groups))],
        "damagePercentage": level["damage"],
    }
    components = [{"type": "LevelPatchComponent", "fields": patch}, {"type": "DrivingLine", "fields": {"points": line}}]
    theme = scenery.theme_component(stage)
    if theme:
        components.append(theme)
    return {"format": 1, "kind": "template",
            "objects": [{"name": name, "components": components, "children": children}]}


def catalogue_entry(index, level):
    """The level's entry of the LevelManager's catalogue."""
    title, parts, tasks = CATALOGUE[level["name"]]
    bonus = economy.LEVEL_BONUS[index]
    objectives = ([] if level["mode"] == "Bonus" else ["Crush %d parts of your car" % parts]) + tasks \
        + ["Reach the finish line"]
    return {"levelPatchComponent": {"asset": "Templates/Levels/" + level["name"], "component": "LevelPatchComponent"},
            "levelProperty": {"name": title, "levelIndex": index, "IsLocked": index != 0, "levelMode": "Trails",
                              "trailModeLevel": {"trailsMode": level["mode"], "maxCrashParts": parts,
                                                 "trailObjectives": [{"message": m, "isDone": False}
                                                                     for m in objectives]},
                              "levelBonus": bonus}}


def write_catalogue():
    """Replaces the LevelManager's catalogue in the main scene, one entry a line, leaving the rest of
    the file as it is."""
    replace_list(os.path.join(ROOT, "Scenes/01_MainMenu.json"), '"type": "LevelManager", "fields": {"levels": [',
                 [tidy(catalogue_entry(i, level)) for i, level in enumerate(LEVELS)], 4)


def tidy(value):
    """Whole-number floats written as integers, -0 as 0."""
    if isinstance(value, float):
        return int(value) if value == int(value) else value
    if isinstance(value, list):
        return [tidy(v) for v in value]
    if isinstance(value, dict):
        return {k: tidy(v) for k, v in value.items()}
    return value


def write(path, document):
    document = tidy(document)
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
    write_catalogue()


if __name__ == "__main__":
    main()
