#!/usr/bin/env python3
"""Writes data/levels/level01.json to level30.json.

The courses get harder with the level: more and longer straights, sharper
corners, a narrower track, less time per metre and more, faster traffic.
Level 1 is the tutorial course (one right-hand bend, no hit or flag target);
flag levels are every fourth level (4, 8, ...), the others hit levels with
traffic. Run it again after changing the rules here; the files are committed.
"""
import json
import math
import os
import sys

LEVELS = 30
# Level to sky, matching each level's scenery.
DESERT_LEVELS = {2, 5, 6, 9, 10, 12, 13, 16, 19, 20, 22, 25}
CITY_LEVELS = {26, 27, 28, 29, 30}
# Corners are arcs from this level on, of these radii (metres) there and on
# the last level.
FIRST_ROUND_LEVEL = 5
CORNER_RADIUS_FIRST, CORNER_RADIUS_LAST = 40.0, 28.0


def r(v):
    return round(v, 1)


def tens(v):
    return int(v // 10 * 10)


def walk(segments):
    """Centre line points from (0, 0) heading +z: (length, turn after) pairs."""
    x, z, heading = 0.0, 0.0, 0.0
    points = [(x, z)]
    for length, turn in segments:
        x += math.sin(math.radians(heading)) * length
        z += math.cos(math.radians(heading)) * length
        points.append((x, z))
        heading += turn
    return points


def rounded(points, radius):
    """The polyline with each corner replaced by an arc of `radius` (less where
    the straights beside it are short), as points every few metres; also the
    arc middles, where the checkpoints go."""
    out, middles = [points[0]], []
    for i in range(1, len(points) - 1):
        a, p, b = points[i - 1], points[i], points[i + 1]
        h1 = math.atan2(p[0] - a[0], p[1] - a[1])
        h2 = math.atan2(b[0] - p[0], b[1] - p[1])
        turn = (h2 - h1 + math.pi) % (2 * math.pi) - math.pi
        if abs(turn) < 1e-3:
            out.append(p)
            middles.append(p)
            continue
        room = 0.45 * min(math.dist(a, p), math.dist(p, b))
        r_ = min(radius, room / math.tan(abs(turn) / 2))
        t = r_ * math.tan(abs(turn) / 2)
        enter = (p[0] - math.sin(h1) * t, p[1] - math.cos(h1) * t)
        side = 1 if turn > 0 else -1  # + turns right
        # The arc's centre lies to the turning side of the way in.
        cx = enter[0] + math.cos(h1) * r_ * side
        cz = enter[1] - math.sin(h1) * r_ * side
        steps = max(2, int(math.ceil(abs(turn) * r_ / 4.0)))
        for k in range(steps + 1):
            h = h1 + turn * k / steps
            out.append((cx - math.cos(h) * r_ * side, cz + math.sin(h) * r_ * side))
        hm = h1 + turn / 2
        middles.append((cx - math.cos(hm) * r_ * side, cz + math.sin(hm) * r_ * side))
    out.append(points[-1])
    return out, middles


def offset_line(points, d):
    """The line at signed distance d to the right of the centre line, mitred."""
    def normal(a, b):
        dx, dz = b[0] - a[0], b[1] - a[1]
        n = math.hypot(dx, dz)
        return (dz / n, -dx / n)  # right of the direction of travel

    out = []
    for i, p in enumerate(points):
        if i == 0:
            n = normal(points[0], points[1])
        elif i == len(points) - 1:
            n = normal(points[-2], points[-1])
        else:
            a, b = normal(points[i - 1], p), normal(p, points[i + 1])
            m = (a[0] + b[0], a[1] + b[1])
            ml = math.hypot(*m)
            cos_half = ml / 2
            n = (m[0] / ml / cos_half, m[1] / ml / cos_half)
        out.append((p[0] + n[0] * d, p[1] + n[1] * d))
    return out


def along(points, t):
    """The point at fraction t of the centre line's length."""
    lengths = [math.dist(points[i], points[i + 1]) for i in range(len(points) - 1)]
    left = t * sum(lengths)
    for i, seg in enumerate(lengths):
        if left <= seg or i == len(lengths) - 1:
            f = min(left / seg, 1.0)
            a, b = points[i], points[i + 1]
            return (a[0] + (b[0] - a[0]) * f, a[1] + (b[1] - a[1]) * f)
        left -= seg


def course(n):
    """The centre line and the checkpoints: one at each corner."""
    if n == 1:
        # The tutorial: a straight, one sharp right-hand bend.
        line = walk([(120, 90), (100, 0)])
        return line, line[1:-1]
    straights = 3 + n // 3
    corner = 35 + n * 2.0  # degrees, alternating sides so the course runs on
    segments = []
    for i in range(straights):
        length = 70 + 10 * ((n + i) % 3) + n
        turn = corner if i % 2 == 0 else -corner
        segments.append((length, turn if i < straights - 1 else 0))
    line = walk(segments)
    if n < FIRST_ROUND_LEVEL:
        return line, line[1:-1]  # the first levels' corners are sharp bends
    # Round corners from there on, tighter on the later levels.
    f = (n - FIRST_ROUND_LEVEL) / (LEVELS - FIRST_ROUND_LEVEL)
    return rounded(line, CORNER_RADIUS_FIRST + (CORNER_RADIUS_LAST - CORNER_RADIUS_FIRST) * f)


def level(n):
    centre, corners_at = course(n)
    width = 18.0 if n == 1 else max(10.0, 17.0 - n * 0.25)
    total = sum(math.dist(centre[i], centre[i + 1]) for i in range(len(centre) - 1))
    # Seconds per metre: generous on the first levels, tight on the last.
    pace = 0.30 - 0.005 * n
    seconds = 120 if n == 1 else int(math.ceil(total * pace / 5.0) * 5 + 20)
    barriers = []
    for side in (-1, 1):
        edge = offset_line(centre, side * width / 2)
        for a, b in zip(edge, edge[1:]):
            barriers.append({"from": [r(a[0]), r(a[1])], "to": [r(b[0]), r(b[1])]})
    dx, dz = centre[1][0] - centre[0][0], centre[1][1] - centre[0][1]
    heading = math.degrees(math.atan2(dx, dz))
    start = along(centre, 8.0 / total)
    checkpoints = corners_at
    finish = along(centre, 1.0 - 10.0 / total)
    flag_level = n % 4 == 0
    hit_level = n > 1 and not flag_level
    flags = []
    if flag_level:
        count = 4 + n // 4
        flags = [along(centre, (i + 1) / (count + 1)) for i in range(count)]
    traffic = []
    if hit_level:
        cars = 1 + n // 4
        for c in range(cars):
            lo, hi = c / cars * 0.8 + 0.1, c / cars * 0.8 + 0.1 + 0.8 / cars
            # Close enough points that no chord cuts a corner into a barrier.
            count = max(2, int((hi - lo) * total / 5.0))
            steps = [lo + (hi - lo) * k / count for k in range(count + 1)]
            there = [along(offset_line(centre, width / 4), t) for t in steps]
            back = [along(offset_line(centre, -width / 4), t) for t in reversed(steps)]
            traffic.append({"path": [[r(p[0]), r(p[1])] for p in there + back],
                            "speed": r(6.0 + n * 0.3)})
    corners = len(corners_at)
    return {
        "level": n,
        "sky": "desert" if n in DESERT_LEVELS else "city" if n in CITY_LEVELS else "airport",
        "time": {"minutes": seconds // 60, "seconds": seconds % 60},
        "track": {"width": width, "centreLine": [[r(p[0]), r(p[1])] for p in centre]},
        "barriers": barriers,
        "start": {"position": [r(start[0]), r(start[1])], "heading": r(heading)},
        "checkpoints": [[r(p[0]), r(p[1])] for p in checkpoints],
        "finish": [r(finish[0]), r(finish[1])],
        "flags": [[r(p[0]), r(p[1])] for p in flags],
        "traffic": traffic,
        "targets": {
            # Points per corner drifted along the barriers, more on the
            # later levels' tighter corners: what a good driver banks.
            "drift": 0 if n == 1 else tens(corners * (45 + 3 * n)),
            "edgeDrift": 200 if n == 1 else tens(corners * (30 + 2.5 * n)),
            "hits": 0 if not hit_level else max(1, 6 - n // 5),
            "flags": len(flags),
        },
    }


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "levels")
    os.makedirs(root, exist_ok=True)
    for n in range(1, LEVELS + 1):
        with open(os.path.join(root, "level%02d.json" % n), "w") as f:
            json.dump(level(n), f, indent=1)
            f.write("\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
