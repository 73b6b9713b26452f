"""Stage themes and the scenery beside the road, used by generate_levels.py.

A level belongs to one of the map's three stages; its stage decides the look of the run: the light,
the sky and fog, the colours of road, walls and ground, and what stands beside the road.

- theme_component(stage): the component put on a level segment's root that applies the stage's
  light, sky and fog while the segment is placed; None while stages have no theme of their own.
- theme_materials(stage): the material assets a segment of that stage uses, by role ("road",
  "wall", "kerb").
- decorate(stage, path, seed): the scenery objects of one segment. path is the road's centre line
  sampled every couple of metres, each sample a dict {"pos": [x, y, z], "heading": yaw in radians
  (0 = along +z), "width": road width, "edge": "walls" | "kerbs" | "none"}. Scenery stands outside
  the road's edges and never on the drivable lane.
"""

STAGES = ["yard", "city", "quarry"]


def theme_component(stage):
    """The segment root's theme component for a stage, or None."""
    return None


def theme_materials(stage):
    """Material assets by role for a stage's segments."""
    return {"road": "Materials/Levels/Road", "wall": "Materials/Levels/Wall", "kerb": "Materials/Levels/Wall"}


def decorate(stage, path, seed):
    """Scenery objects beside the road of one segment."""
    return []
