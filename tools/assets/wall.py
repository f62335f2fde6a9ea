"""One bay of a ruined hall. In its design frame it stands on y = 0, runs along x, and has the throne towards -z."""
import numpy as np
from mathutils import Matrix

import materials
import ornament
import placement
import solids
from fields import smoothstep
from materials import Material
from sculpt import Lens, Piece, chipped, fractured, sculpt

THICKNESS = 1.4
SETBACK = 0.8  # from the instance's origin, to keep the walls at the edges of the first view
# Where the top has broken off, as (x, y). The ends are low because the first camera stands just 8 from the middle
# of two walls. Seen from there the sun grazes the lower peak, and seen from the throne the higher one.
SKYLINE = [(-6.0, -1), (-5.4, 2), (-4.4, 4), (-3.9, 9), (-3.4, 17), (-2.6, 20.5), (-1.7, 20), (-1.0, 16.5), (0.4, 16),
           (1.0, 20), (1.5, 24), (1.9, 28), (2.8, 27.2), (3.2, 23), (3.6, 17), (4.0, 9), (4.5, 4.5), (5.5, 2),
           (6.0, -1)]
COURSE = 1.1
BLOCK_LENGTH = 1.9
WINDOW_HALF_WIDTH, WINDOW_SILL, WINDOW_SPRING = 1.3, 2 * COURSE, 9 * COURSE
ARCH_RADIUS, ARCH_BAND = 3.4, 0.75
PIER_X = 2.65
FRIEZE_Y = 7.5 * COURSE
# The first camera sees the courses just below it from a few units away; the top is seen from afar only.
LENS = Lens((0, 0.7), (4, 1.0), (8.5, 1.0), (14, 0.45), (18, 0.4))


def _opening_half_width(y):
    """Above the springing, the masonry ends inside the band of arch stones."""
    if y < WINDOW_SILL:
        return 0.0
    if y < WINDOW_SPRING:
        return WINDOW_HALF_WIDTH
    reach = np.sqrt(max((ARCH_RADIUS + 0.45) ** 2 - (y - WINDOW_SPRING) ** 2, 0.0))
    return max(reach - (ARCH_RADIUS - WINDOW_HALF_WIDTH), 0.0)


def _standing_spans(y):
    """The stretches of x, as (start, end), in which the course at this height still has stones."""
    x = np.linspace(-7, 7, 281)
    standing = (y < np.interp(x, *zip(*SKYLINE))) & (np.abs(x) >= _opening_half_width(y))
    return x[np.flatnonzero(np.diff(standing))].reshape(-1, 2)


def _joints(start, end, dice):
    count = max(round((end - start) / BLOCK_LENGTH + dice.uniform(-0.5, 0.5)), 1)
    joints = np.linspace(start, end, count + 1)
    joints[1:-1] += dice.uniform(-0.4, 0.4, count - 1)
    return joints


def _laid(size, x, y, z, dice):
    """A block that has shifted a little since it was laid."""
    block = solids.hewn_block(size, dice).turned("Y", dice.normal(0, 1.5)).turned("Z", dice.normal(0, 0.6))
    return block.moved(x, y, z + dice.normal(0, 0.06))


def _courses(dice):
    for course in range(-1, 25):
        y = (course + 0.5) * COURSE
        depth = THICKNESS + (0.4 if course < 1 else 0.0) - 0.015 * course
        for span in _standing_spans(y):
            toothing = (0.22 if course % 2 else -0.18) * np.sign(span) * (np.abs(span) > PIER_X)
            joints = _joints(*(span + toothing), dice)
            for start, end in zip(joints, joints[1:]):
                yield _laid((end - start + 0.08, COURSE + 0.08, depth), (start + end) / 2, y, 0, dice)


def _arch_stones(radius, band, depth, angles):
    for start, end in zip(angles, angles[1:]):
        yield solids.ring_segment(radius, radius + band, start - 0.1, end + 0.1, depth)


def _window_arch(dice):
    centre = ARCH_RADIUS - WINDOW_HALF_WIDTH
    apex = np.degrees(np.arccos(centre / ARCH_RADIUS))
    for turn in 0, 180:
        for stone in _arch_stones(ARCH_RADIUS, ARCH_BAND, THICKNESS + 0.45, np.linspace(0, apex, 5)):
            yield stone.moved(-centre, WINDOW_SPRING, dice.normal(0, 0.05)).turned("Y", turn)
    yield _laid((0.95, 1.4, THICKNESS + 0.75), 0, WINDOW_SPRING + 3.3, 0, dice)
    yield _laid((2 * WINDOW_HALF_WIDTH + 0.7, 0.45, THICKNESS + 0.7), 0, WINDOW_SILL, 0, dice)


def _pier(x, rib_angles, dice):
    """A pier through the wall, and the stump of the vault rib that sprang from it."""
    for course in range(-1, 8):
        depth = THICKNESS + 1.3 - 0.06 * course
        yield _laid((1.15 + 0.15 * (course % 2), 1.72, depth), x, 1.65 * (course + 0.5), 0, dice)
    yield _laid((1.6, 0.6, THICKNESS + 1.5), x, 13.4, 0, dice)
    for stone in _arch_stones(6.5, 0.85, 0.8, rib_angles):
        yield stone.moved(-6.5, 0, dice.normal(0, 0.04)).turned("Y", -90).moved(x, 13.5, -1.25)


def _rubble(dice):
    for x in np.linspace(-5.4, 5.4, 6):
        for side in -1, 1:
            rock = solids.boulder(dice.uniform(1.1, 2.2) * np.array([1.2, 0.9, 1.0]), dice)
            yield rock.turned("Y", dice.uniform(0, 360)).moved(x, -0.1, side * dice.uniform(0.8, 1.4))


def _parts():
    dice = np.random.default_rng(3)
    blocks = [*_courses(dice), *_window_arch(dice), *_pier(-PIER_X, np.arange(0, 61, 10), dice),
              *_pier(PIER_X, np.arange(0, 41, 10), dice)]
    masonry = [Piece(block, Material.MASONRY) for block in blocks]
    rubble = [Piece(rock, Material.ROCK) for rock in _rubble(dice)]
    return [sculpt(masonry, voxel=0.036, wear=chipped(0.1), triangles=3500, buried_below=-0.9, uv_smoothing=1,
                   lens=LENS),
            sculpt(rubble, voxel=0.055, wear=fractured(1.2), triangles=300, buried_below=-0.6, texel_density=0.55)]


def _masonry(texels):
    coat = materials.masonry(texels)
    x, y, _ = texels.position.T
    ornament.carve_braid(coat, x, y - FRIEZE_Y, 0.7, smoothstep(0.9, 0.97, np.abs(texels.normal[:, 2])))
    materials.add_ivy(coat, texels, reach=13.0)
    return coat


MODEL = placement.Model(
    name="qz_wall", texture_prefix="qz_rockwall", make_parts=_parts,
    painters={Material.MASONRY: _masonry, Material.ROCK: materials.rock},
    design_to_file=Matrix.Translation((0, -9, SETBACK)), instances=placement.WALLS,
    map_sizes={"DIFF": 2048, "NORM": 2048, "SPEC": 256})
