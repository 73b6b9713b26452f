"""The road of a level as pieces laid end to end, for generate_levels.py.

A piece is a short table row: its kind and a few figures. Laying the pieces out walks a cursor
(the centre of the road surface and the heading, 0 = along +z, positive turning right towards +x)
from the start; each piece knows its centre line, so that things placed on it and the drivable
line are given in the piece's own frame (distance along it, offset across it to the right) and
follow it round bends and over slopes.

Kinds:
- ("straight", length, width)
- ("slope", length, rise, width): climbs (or, with a negative rise, falls) on a smooth profile.
- ("bend", degrees, radius, width): turns right (positive) or left (negative) on an arc.
- ("chicane", degrees, radius, width): an S out to one side and back, four arcs.
- ("bridge", length, width): a narrow straight with low rails, or nothing at its edges on a
  Challenge level.
- ("jump", run, height, gap, width): a ramp rising by height over run, then a gap the car flies
  over; the road goes on at the ramp's foot height after the gap. Below the gap lies a shallow
  ditch a car can roll out of, or nothing on a Challenge level.
- ("drop", length, depth, width): a straight whose end is a ledge; the next piece lies depth
  lower, its road reaching back under the ledge so that a slow car lands on it too.
- ("arena", length, width): a wide walled floor for crashing about in.
"""

import math

SLAB = 0.5  # thickness of a road slab
CHORD_DEGREES = 10.0  # a bend's slabs each turn this much at most
SLOPE_CHORDS = 4  # a slope's profile is this many straight slabs
DITCH_DEPTH = 0.6


def _arcs(piece):
    """The centre line's plan as (length, curvature) runs."""
    kind = piece[0]
    if kind == "bend" or kind == "chicane":
        degrees, radius = piece[1], piece[2]
        arc = radius * math.radians(abs(degrees))
        k = math.copysign(1.0 / radius, degrees)
        return [(arc, k)] if kind == "bend" else [(arc, k), (arc, -k), (arc, -k), (arc, k)]
    if kind == "jump":
        return [(piece[1] + piece[3], 0.0)]
    if kind == "drop":
        return [(piece[1], 0.0)]
    return [(piece[1], 0.0)]


def width_of(piece):
    return piece[-1]


class Laid:
    """One piece laid out from a cursor: its centre line, slabs and the cursor it hands on."""

    def __init__(self, piece, x, y, z, heading):
        self.piece = piece
        self.kind = piece[0]
        self.width = width_of(piece)
        self.start = (x, y, z, heading)
        self.arcs = _arcs(piece)
        self.length = sum(a[0] for a in self.arcs)

    def rise(self, s):
        """Height of the centre line above the piece's start, s metres along."""
        if self.kind == "slope":
            t = min(max(s / self.length, 0.0), 1.0)
            return self.piece[2] * (1.0 - math.cos(math.pi * t)) / 2.0
        if self.kind == "jump":
            run, height = self.piece[1], self.piece[2]
            return height * min(s / run, 1.0) if s <= run else 0.0
        return 0.0

    def frame(self, s):
        """(x, y, z, heading) of the centre line s metres along."""
        x, y, z, h = self.start
        left = s
        for length, k in self.arcs:
            d = min(left, length)
            if k == 0.0:
                x, z = x + math.sin(h) * d, z + math.cos(h) * d
            else:
                h2 = h + k * d
                x, z = x + (math.cos(h) - math.cos(h2)) / k, z + (math.sin(h2) - math.sin(h)) / k
                h = h2
            left -= d
            if left <= 1e-9:
                break
        if left > 0:  # past the end: on along the last heading
            x, z = x + math.sin(h) * left, z + math.cos(h) * left
        return x, y + self.rise(s), z, h

    def point(self, s, across, up=0.0):
        """World point s along and `across` metres to the right of the centre line."""
        x, y, z, h = self.frame(s)
        return [x + math.cos(h) * across, y + up, z - math.sin(h) * across]

    def heading(self, s):
        return self.frame(s)[3]

    def end(self):
        """The cursor for the next piece."""
        x, y, z, h = self.frame(self.length)
        if self.kind == "jump":
            y = self.start[1]
        if self.kind == "drop":
            y = self.start[1] - self.piece[2]
        return x, y, z, h

    def breaks(self):
        """Distances along at which the road's slabs meet (the ends included)."""
        marks = [0.0]
        if self.kind == "slope":
            marks += [self.length * i / SLOPE_CHORDS for i in range(1, SLOPE_CHORDS + 1)]
            return marks
        if self.kind == "jump":
            return [0.0, self.piece[1]]
        along = 0.0
        for length, k in self.arcs:
            count = 1 if k == 0.0 else max(1, int(math.ceil(math.degrees(length * abs(k)) / CHORD_DEGREES)))
            marks += [along + length * i / count for i in range(1, count + 1)]
            along += length
        return marks


def lay(pieces):
    """Every piece laid end to end from the origin heading along +z."""
    cursor = (0.0, 0.0, 0.0, 0.0)
    laid = []
    for piece in pieces:
        part = Laid(piece, *cursor)
        laid.append(part)
        cursor = part.end()
    return laid


def slab(p0, p1, width, height, lift, extend=0.0):
    """A box along the chord p0-p1 (top of the road at the chord), `height` tall, its base `lift`
    above the chord: (position, Euler degrees, scale)."""
    dx, dy, dz = p1[0] - p0[0], p1[1] - p0[1], p1[2] - p0[2]
    flat = math.hypot(dx, dz)
    length = math.sqrt(flat * flat + dy * dy)
    heading = math.atan2(dx, dz)
    pitch = -math.atan2(dy, flat)
    # The box's up axis after the pitch and the heading (R = Ry * Rx).
    up = (math.sin(heading) * math.sin(pitch), math.cos(pitch), math.cos(heading) * math.sin(pitch))
    mid = [(a + b) / 2.0 for a, b in zip(p0, p1)]
    centre = [m + u * (lift + height / 2.0) for m, u in zip(mid, up)]
    rotation = [round(math.degrees(pitch), 4), round(math.degrees(heading), 4), 0]
    return ([round(c, 4) for c in centre], rotation, [round(width, 4), height, round(length + 2 * extend, 4)])
