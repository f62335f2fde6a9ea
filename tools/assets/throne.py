"""The throne on its dais, between two obelisks. In its design frame it faces +z and stands on y = 0."""
import numpy as np
from mathutils import Matrix

import placement
import solids
import throne_paint
from materials import Material
from sculpt import Piece, chipped, sculpt
from throne_plan import (ARM_X, BACK_OUTLINE, BACK_Z, CARPET_HALF_WIDTH, DAIS_TOP, HALO_RADII, HALO_Y, OBELISK_X,
                         OBELISK_Z, PLINTH_TOP, POST_X, SCROLL_RADIUS, SCROLL_Y, SCROLL_Z, SEAT_TOP, STEP_HEIGHT,
                         STEP_RADII)

FACING = 66  # degrees from +z towards +x in the world: between the first camera and the sun


def _step(level, dice):
    """A ring of wedges, each settled a little differently, that reaches under the step above."""
    radius, count, top = STEP_RADII[level], 18 - 3 * level, STEP_HEIGHT * (level + 1)
    joint = np.degrees(0.018 / radius)
    borders = 90 + (np.arange(count + 1) + 0.5) * 360 / count
    for start, end in zip(borders, borders[1:]):
        wedge = solids.ring_segment(radius - 1.15, radius + dice.normal(0, 0.025), start + joint, end - joint, 0.7)
        yield Piece(wedge.turned("X", 90).moved(0, top - 0.35 - dice.uniform(0, 0.03), 0), Material.STEP)


def _dais(dice):
    for level, radius in enumerate(STEP_RADII):
        yield from _step(level, dice)
        core = [(radius - 0.12, -0.4), (radius - 0.12, STEP_HEIGHT * (level + 1) - 0.1)]
        yield Piece(solids.lathe(core), Material.STEP)
    yield Piece(solids.lathe([(STEP_RADII[-1] - 1.17, 0.5), (STEP_RADII[-1] - 1.17, DAIS_TOP)], 48), Material.STEP)


def _carpet():
    """A runner that follows the round steps down and ends on the floor."""
    surface = [(1.2, DAIS_TOP)]
    for level, radius in reversed(list(enumerate(STEP_RADII))):
        top = STEP_HEIGHT * (level + 1)
        surface += [(radius + 0.06, top), (radius + 0.12, top - 0.06), (radius + 0.16, top - STEP_HEIGHT + 0.05),
                    (radius + 0.23, top - STEP_HEIGHT)]
    surface = [(radius, y + 0.05) for radius, y in surface] + [(STEP_RADII[0] + 1.0, 0.04)]
    section = surface + [(STEP_RADII[0] + 1.0, -0.3), (1.2, -0.3)]
    slices = [[(x, y, np.sqrt(radius ** 2 - x ** 2)) for radius, y in section]
              for x in np.linspace(-CARPET_HALF_WIDTH, CARPET_HALF_WIDTH, 9)]
    return Piece(solids.loft(slices), Material.CARPET)


def _obelisk(side):
    foot = [(1.0, -0.4), (1.0, 0.45), (0.82, 0.6), (0.82, 0.95), (0.6, 1.1)]
    shaft = [(0.66, 0.9), (0.48, 4.5)]
    cap = [(0.47, 4.35), (0.6, 4.45), (0.6, 4.6), (0.3, 4.8)]
    crystal = [(0.14, 4.7), (0.3, 5.2), (0.02, 5.95)]
    for profile, material in (foot, Material.THRONE), (shaft, Material.OBELISK), (cap, Material.GOLD):
        yield Piece(solids.lathe(profile, 4).moved(side * OBELISK_X, 0, OBELISK_Z), material)
    yield Piece(solids.lathe(crystal, 5).moved(side * OBELISK_X, 0, OBELISK_Z), Material.CRYSTAL)


def _seat():
    yield Piece(solids.block((5.0, 0.5, 3.9), 0.1).moved(0, PLINTH_TOP - 0.25, -0.3), Material.THRONE)
    yield Piece(solids.block((3.0, 1.4, 2.4)).moved(0, SEAT_TOP - 0.85, -0.2), Material.SEAT)
    yield Piece(solids.block((3.0, 0.28, 2.75), 0.08).moved(0, SEAT_TOP - 0.14, -0.15), Material.THRONE)
    pillow = [(0.3, -0.1), (1.45, -0.1), (1.66, 0.14), (1.56, 0.3), (1.3, 0.42), (0.8, 0.5), (0.1, 0.53)]
    yield Piece(solids.lathe(pillow, 4).moved(0, SEAT_TOP, 0), Material.CUSHION)


def _arm(side):
    """Drawn from the side, with the outline's x along the design's z."""
    outline = [(-1.4, PLINTH_TOP - 0.1), (1.45, PLINTH_TOP - 0.1), (1.45, 1.95), (1.15, 2.25), (0.98, 2.8),
               (1.05, 3.4), (1.2, SCROLL_Y + 0.3), (0.2, 4.2), (-0.5, 4.35), (-1.0, 4.75), (-1.4, 5.3)]
    yield Piece(solids.prism(outline, 0.66).turned("Y", -90).moved(side * ARM_X, 0, 0), Material.ARM)
    drum = [(SCROLL_RADIUS - 0.07, -0.44), (SCROLL_RADIUS, -0.36), (SCROLL_RADIUS, 0.36), (SCROLL_RADIUS - 0.07, 0.44)]
    yield Piece(solids.lathe(drum).turned("Z", 90).moved(side * ARM_X, SCROLL_Y, SCROLL_Z), Material.ARM)
    for toe in -0.25, 0.0, 0.25:
        claw = solids.hull([(x, y, z) for x in (-0.1, 0.1) for y, z in ((0, 0), (0.5, 0), (0.36, 0.26), (0, 0.38))])
        yield Piece(claw.moved(side * ARM_X + toe, PLINTH_TOP - 0.02, 1.27), Material.GOLD)


def _post(side):
    shaft = [(0.66, 1.5), (0.66, 2.1), (0.54, 2.25), (0.54, 6.75)]
    collar = [(0.5, 6.6), (0.68, 6.75), (0.68, 6.92), (0.45, 7.0)]
    finial = [(0.4, 6.9), (0.5, 7.15), (0.04, 8.2)]
    for profile, material in (shaft, Material.POST), (collar, Material.GOLD), (finial, Material.THRONE):
        yield Piece(solids.lathe(profile, 4).moved(side * POST_X, 0, BACK_Z + 0.1), material)


def _backrest():
    outline = solids.mirrored_outline(BACK_OUTLINE)
    yield Piece(solids.prism(outline, 0.6).moved(0, 0, BACK_Z), Material.BACKREST)
    inner = [(0.76 * x, SEAT_TOP + 0.92 * (y - SEAT_TOP)) for x, y in outline]
    yield Piece(solids.prism(outline + inner[::-1], 0.9).moved(0, 0, BACK_Z), Material.THRONE)
    gem = solids.lathe([(0.02, -0.5), (0.42, 0), (0.02, 0.5)], 4).turned("Y", 45).scaled(0.8, 1, 0.75)
    yield Piece(gem.moved(0, HALO_Y, BACK_Z + 0.3), Material.CRYSTAL)


def _halo():
    """A ring of runes behind the backrest, with golden rays, long and short by turns."""
    for start in range(-66, 246, 52):
        segment = solids.ring_segment(*HALO_RADII, start - 0.2, start + 52.2, 0.46)
        yield Piece(segment.moved(0, HALO_Y, BACK_Z - 0.45), Material.HALO)
    for index, angle in enumerate(np.linspace(-108, 108, 13)):
        reach = 0.6 if index % 2 else 1.1
        ray = solids.hull([(-0.3, -0.15, 0), (0.3, -0.15, 0), (0, -0.15, 0.2), (0, -0.15, -0.2),
                           *[(x, reach, z) for x in (-0.03, 0.03) for z in (-0.04, 0.04)]])
        yield Piece(ray.moved(0, HALO_RADII[1], 0).turned("Z", angle).moved(0, HALO_Y, BACK_Z - 0.45), Material.GOLD)


def _parts():
    dice = np.random.default_rng(7)
    chair = [*_seat(), *_backrest(), *_halo(), *_arm(-1), *_arm(1), *_post(-1), *_post(1)]
    base = [*_dais(dice), _carpet(), *_obelisk(-1), *_obelisk(1)]
    return [sculpt(chair, voxel=0.026, wear=chipped(0.035), triangles=4200, buried_below=DAIS_TOP - 0.04,
                   uv_smoothing=0),
            sculpt(base, voxel=0.036, wear=chipped(0.07), triangles=2200, buried_below=-0.15, uv_smoothing=0,
                   texel_density=0.7)]


MODEL = placement.Model(
    name="qz_throne", texture_prefix="qz_throne", make_parts=_parts, painters=throne_paint.PAINTERS,
    design_to_file=placement.THRONE.inverted() @ Matrix.Rotation(np.radians(FACING), 4, "Y"),
    instances=[placement.THRONE], map_sizes={"DIFF": 2048, "NORM": 1024, "SPEC": 1024, "GLOW": 1024})
