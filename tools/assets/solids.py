"""Closed, coarse shapes from which everything is put together. Y is up and angles are degrees."""
import itertools
from dataclasses import dataclass

import bmesh
import numpy as np
from mathutils import Matrix


def rotation(axis, degrees):
    return np.array(Matrix.Rotation(np.radians(degrees), 3, axis))


@dataclass(frozen=True)
class Solid:
    vertices: np.ndarray
    faces: list

    def moved(self, x, y, z):
        return Solid(self.vertices + (x, y, z), self.faces)

    def scaled(self, x, y, z):
        return Solid(self.vertices * (x, y, z), self.faces)

    def turned(self, axis, degrees):
        return Solid(self.vertices @ rotation(axis, degrees).T, self.faces)


def hull(points):
    mesh = bmesh.new()
    bmesh.ops.convex_hull(mesh, input=[mesh.verts.new(point) for point in points])
    mesh.verts.index_update()
    solid = Solid(np.array([vertex.co for vertex in mesh.verts]),
                  [[vertex.index for vertex in face.verts] for face in mesh.faces])
    mesh.free()
    return solid


def _cut_corners(size, cut):
    """Three points in place of each corner of a box; `cut()` says how far they lie from it."""
    for corner in itertools.product((-1, 1), repeat=3):
        depth = cut()
        for kept_axis in np.eye(3):
            yield np.array(corner) * (np.array(size) / 2 - depth * (1 - kept_axis))


def block(size, chamfer=0.05):
    """A dressed block, centred on the origin."""
    return hull(_cut_corners(size, lambda: chamfer))


def hewn_block(size, dice, chamfer=0.1):
    """A block whose corners are knocked off unevenly: most a little, a few a lot."""
    return hull(_cut_corners(size, lambda: np.minimum(chamfer * dice.lognormal(0, 0.6, 3), 0.4 * min(size))))


def boulder(size, dice):
    """Points on a rounded box: their hull has the few broad faces of split rock."""
    directions = dice.normal(size=(26, 3))
    on_rounded_box = directions / np.linalg.norm(directions, ord=3.5, axis=1, keepdims=True)
    return hull(on_rounded_box * np.array(size) / 2)


def shard(width, height, dice, taper=0.5):
    """A standing column of rock with a slanted top, its foot on the origin."""
    angles = np.linspace(0, 2 * np.pi, 6, endpoint=False) + dice.uniform(0, 6)
    slant = dice.normal(0, 0.45, 2)
    points = []
    for level, girth in (0, 1), (0.6, 0.55 + 0.45 * taper), (1, taper):
        around = angles + dice.normal(0, 0.22, 6)
        ring = np.stack([np.cos(around), np.sin(around)], 1) * dice.uniform(0.8, 1.15, (6, 1)) * girth * width / 2
        points += [(x, level * (height + slant @ (x, z)), z) for x, z in ring]
    return hull(points)


def loft(rings):
    """Joins equally long loops of points and caps both ends."""
    count, last = len(rings[0]), len(rings) - 1
    sides = [[ring * count + i, ring * count + (i + 1) % count, (ring + 1) * count + (i + 1) % count,
              (ring + 1) * count + i] for ring in range(last) for i in range(count)]
    return Solid(np.concatenate(rings), sides + [list(range(count))[::-1], [last * count + i for i in range(count)]])


def prism(outline, depth):
    """An outline in x and y, which may be concave, given a depth along z."""
    return loft([[(x, y, z) for x, y in outline] for z in (-depth / 2, depth / 2)])


def lathe(profile, sides=32):
    """A profile of (radius, y) turned about the y axis. With four sides, the flats face x and z."""
    angles = (np.arange(sides) + 0.5) * 2 * np.pi / sides
    return loft([[(radius * np.cos(angle), y, -radius * np.sin(angle)) for angle in angles] for radius, y in profile])


def arc(radius, start, end, steps=12):
    """Points in x and y, anticlockwise from the x axis."""
    angles = np.radians(np.linspace(start, end, steps))
    return radius * np.stack([np.cos(angles), np.sin(angles)], axis=1)


def ring_segment(inner, outer, start, end, depth):
    """A wedge of a ring about the z axis: a stone of an arch or, laid flat, of a round step."""
    return prism([*arc(outer, start, end), *arc(inner, end, start)], depth)


def mirrored_outline(right_half):
    """Completes an outline that climbs its right side and ends on the y axis."""
    return [*right_half, *[(-x, y) for x, y in right_half[-2::-1]]]


def heightfield(height_at, radius, spacing):
    """An open sheet over a disc. `height_at` maps points on the plane y = 0 to their heights."""
    steps = np.arange(-radius, radius + spacing, spacing)
    x, z = (axis.ravel() for axis in np.meshgrid(steps, steps, indexing="ij"))
    vertices = np.stack([x, np.zeros_like(x), z], axis=1)
    vertices[:, 1] = height_at(vertices)
    corners = np.flatnonzero(np.hypot(x, z) < radius - 2 * spacing)
    return Solid(vertices, (corners[:, None] + (0, 1, len(steps) + 1, len(steps))).tolist())
