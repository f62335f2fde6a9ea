"""Everything around the throne but the walls: ground, crags, ruins, mountains and sky, in world coordinates."""
import numpy as np

import ground
import materials
import mountains
import placement
import sky
import solids
from fields import on_circle
from materials import Material
from placement import MIST_FLOOR
from sculpt import Piece, chipped, fractured, sculpt

# x, z, width, height. From the first camera they flank the throne and leave its outline against the mist.
CRAGS = [(-12.2, 2.5, 4.8, 8.0), (-12.5, 10.5, 3.8, 5.0), (-12.0, -3.5, 3.0, 3.0), (-2.0, -13.0, 4.2, 6.2),
         (-7.0, 14.0, 3.0, 3.2)]
# x, z, width
BOULDERS = [(-8.9, 4.6, 2.6), (-6.2, 10.2, 2.4), (-9.6, -7.2, 2.0), (1.2, -9.8, 2.2), (-13.5, -11.5, 3.0),
            (-4.8, -10.0, 1.7), (10.0, -4.8, 1.7), (-3.8, 9.4, 1.2), (13.5, 11.5, 2.2), (9.5, 15.0, 1.8)]
# x, z, drums left standing
COLUMNS = [(-9.3, 8.9, 3), (-9.3, -9.3, 2), (9.2, -8.0, 1)]
# x, z, heading
FALLEN_BLOCKS = [(9.6, 2.6, 25), (2.2, 9.7, 70), (-0.2, 9.3, 15), (5.2, -8.3, 40), (9.3, -1.6, 100)]


def _crag(x, z, width, top, dice):
    """A tall shard among lower ones, all leaning with the beds of the rock."""
    def shard(scale, height):
        upright = solids.shard(scale * width, height, dice, 0.5 * dice.uniform(0.7, 1.3))
        return upright.turned("Z", dice.normal(3, 2)).turned("X", dice.normal(0, 2))

    foot = -1.0
    yield shard(1.0, top - foot).moved(x, foot, z)
    for bearing in np.linspace(0, 360, 4, endpoint=False) + dice.uniform(0, 360):
        dx, dz = on_circle(bearing, width * dice.uniform(0.38, 0.58))
        yield shard(dice.uniform(0.55, 0.8), (top - foot) * dice.uniform(0.35, 0.82)).moved(x + dx, foot, z + dz)


def _boulder(x, z, width, dice):
    rock = solids.boulder(width * np.array([1.15, 0.85, 0.9]), dice)
    return rock.turned("Z", dice.normal(0, 12)).turned("Y", dice.uniform(0, 360)).moved(x, 0.12 * width, z)


def _near_rocks(dice):
    for x, z, width, height in CRAGS:
        yield from _crag(x, z, width, height, dice)
    for x, z, width in BOULDERS:
        yield _boulder(x, z, width, dice)
        for _ in range(2):
            dx, dz = on_circle(dice.uniform(0, 360), width * dice.uniform(0.6, 0.9))
            yield _boulder(x + dx, z + dz, width * dice.uniform(0.28, 0.45), dice)


def _ruins(dice):
    drum = solids.lathe([(0.62, 0), (0.68, 0.06), (0.68, 1.1), (0.62, 1.16)], 10)
    for x, z, drums in COLUMNS:
        yield solids.hewn_block((1.8, 1.0, 1.8), dice).moved(x, 0.0, z)
        for level in range(drums):
            yield drum.turned("Z", dice.normal(0, 1.5)).moved(x + dice.normal(0, 0.05), 0.45 + 1.1 * level, z)
    for x, z, heading in FALLEN_BLOCKS:
        block = solids.hewn_block(dice.uniform(0.8, 1.1) * np.array([1.7, 0.95, 1.05]), dice)
        yield block.turned("Z", dice.normal(0, 10)).turned("X", dice.normal(0, 8)).turned("Y", heading).moved(x, 0.2, z)


def _brink(dice):
    """Slabs that hide where the turf ends."""
    for bearing in np.linspace(0, 360, 26, endpoint=False):
        x, z = on_circle(bearing, ground.RADIUS - dice.uniform(0.7, 1.5))
        slab = solids.boulder((dice.uniform(3.2, 4.4), 3.6, dice.uniform(5.5, 7.0)), dice)
        yield slab.turned("Y", dice.normal(-bearing, 15)).moved(x, dice.uniform(-2.1, -1.0), z)


def _cliffs(dice):
    """Columns of rock that carry the summit, around a core that closes the gaps between them."""
    for bearing in np.linspace(0, 360, 26, endpoint=False):
        x, z = on_circle(bearing, ground.RADIUS - dice.uniform(0.8, 2.0))
        height = dice.uniform(-5.0, -3.0) - MIST_FLOOR
        yield solids.shard(dice.uniform(9, 12), height, dice, taper=0.5).moved(x, MIST_FLOOR, z)
    yield solids.lathe([(ground.RADIUS, MIST_FLOOR), (ground.RADIUS - 1, -2)])


def _pieces(shapes, material):
    return [Piece(shape, material) for shape in shapes]


def _parts():
    dice = np.random.default_rng
    ruins, near, cliffs, brink = _ruins(dice(0)), _near_rocks(dice(1)), _cliffs(dice(2)), _brink(dice(4))
    return [sculpt(_pieces(ruins, Material.MASONRY), voxel=0.04, wear=chipped(0.12), triangles=700,
                   buried_below=-0.4, texel_density=0.7),
            sculpt(_pieces(near, Material.ROCK), voxel=0.07, wear=fractured(3.0), triangles=3300,
                   buried_below=-0.7, texel_density=0.6),
            ground.make_part(),
            sculpt(_pieces(brink, Material.ROCK), voxel=0.12, wear=fractured(3.0), triangles=900,
                   buried_below=-3.2, texel_density=0.36),
            sculpt(_pieces(cliffs, Material.ROCK), voxel=0.22, wear=fractured(4.5), triangles=600,
                   buried_below=MIST_FLOOR + 1, texel_density=0.14, uv_smoothing=6),
            mountains.make_part(),
            sky.make_part()]


MODEL = placement.Model(
    name="qz_thronerocks", texture_prefix="qz_thronerocks", make_parts=_parts,
    painters={Material.ROCK: materials.rock, Material.MASONRY: materials.masonry, Material.GROUND: ground.paint,
              Material.MOUNTAIN: mountains.paint, Material.SKY: sky.paint},
    design_to_file=placement.ROCKS.inverted(), instances=[placement.ROCKS],
    map_sizes={"DIFF": 2048, "NORM": 2048, "SPEC": 256})
