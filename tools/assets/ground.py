"""The summit: a paved court in rough turf. It is designed in world coordinates."""
import numpy as np

import materials
import meshes
import noise
import ornament
import solids
from fields import centred_repeat, length, mix_colours, rgb, saturate, smoothstep
from materials import Coat, Material
from placement import FLOOR, GRID_REACH
from sculpt import Part, set_traits

RADIUS = 19.0
KERB_WIDTH = 0.7
SHARPEST_AT = np.array([3.0, 3.0])  # x and z; between the throne and the first camera


def _outside_court(points):
    return ornament.rectangle(points[:, 0], points[:, 2], GRID_REACH, GRID_REACH)


def _height(points):
    """Level in the court, hummocky around it, and rolling off into the cliffs."""
    hummocks = 0.3 * noise.fractal(points, 4.0, 3) - 0.15
    brink = smoothstep(RADIUS - 3.5, RADIUS, length(points))
    return FLOOR + hummocks * smoothstep(KERB_WIDTH, 4.0, _outside_court(points)) - 2.2 * brink ** 2


def _project(points):
    """From above, as through a wide lens: the court gets about twice the texels per unit that the brink does."""
    offset = (points[:, [0, 2]] - SHARPEST_AT) * (1, -1)
    return offset / (1.0 + (length(offset)[:, None] / 17.0) ** 2) ** 0.28


def make_part():
    dense = set_traits(meshes.triangulate(solids.heightfield(_height, RADIUS, 0.2)), Material.GROUND, 0.0, 0.0)
    light = meshes.triangulate(solids.heightfield(_height, RADIUS + 1.6, 1.25))
    light.attributes["uv"] = _project(light.vertices)
    return Part(dense, light, texel_density=1.0)


def _flagstones(x, z):
    """Each 2 x 2 square holds one, two or four slabs. Returns the distance to a joint, and the slab's corner."""
    square_x, square_z = np.floor(x / 2), np.floor(z / 2)
    width = np.where(noise.random_at(square_x, square_z, 1) < 0.6, 1.0, 2.0)
    depth = np.where(noise.random_at(square_x, square_z, 2) < 0.6, 1.0, 2.0)
    left, near = np.floor(x / width) * width, np.floor(z / depth) * depth
    from_joint = -ornament.rectangle(x - left - width / 2, z - near - depth / 2, width / 2, depth / 2)
    return from_joint, left, near


def _paving(texels):
    """Slabs whose joints follow the demo's grid, within a carved kerb."""
    points = texels.position
    x, _, z = points.T
    outside = _outside_court(points)
    in_kerb, along_kerb = outside > 0, np.where(np.abs(x) > np.abs(z), z, x)
    from_joint, left, near = _flagstones(x, z)
    from_joint = np.where(in_kerb, np.minimum(outside, np.abs(centred_repeat(along_kerb, 2.0))), from_joint)
    slabs = texels.with_shade(np.where(in_kerb, 0.25, noise.random_at(left, near, 3)))

    coat = materials.stone(slabs, rgb(0.13, 0.12, 0.11), rgb(0.33, 0.28, 0.21), relief=0.02, specular=0.1)
    tilt_x, tilt_z = (noise.random_at(left, near, seed) - 0.5 for seed in (4, 5))
    coat.height += 0.07 * (tilt_x * (x - left - 0.5) + tilt_z * (z - near - 0.5)) * smoothstep(0.0, 0.15, from_joint)
    materials.add_cracks(coat, slabs, size=1.7, width=0.022)
    materials.add_lichen(coat, texels, 0.35)
    ornament.carve_braid(coat, along_kerb, outside - KERB_WIDTH / 2, 0.42)

    from_joint = from_joint - 0.09 * saturate(noise.fractal(points, 0.45, 3, seed=3))
    joint = smoothstep(0.075, 0.0, from_joint)
    coat.height -= 0.05 * joint
    coat.tint(rgb(0.09, 0.075, 0.05), 0.7 * joint)
    overgrowth = noise.fractal(points, 3.5, 6, seed=4, roughness=0.68) + 0.07 * outside + 0.9 * (1 - texels.openness)
    coat.tint(rgb(0.13, 0.125, 0.07), 0.5 * smoothstep(-0.1, 0.7, overgrowth))
    coat.cover(materials.moss(points), smoothstep(0.0, 0.1, 0.45 * overgrowth - 0.9 * np.minimum(from_joint, 0.3)))
    return coat


def _earth(points):
    clods = noise.fractal(points, 0.6, 4, seed=5, roughness=0.75)
    coat = Coat.plain(mix_colours(rgb(0.13, 0.095, 0.06), rgb(0.28, 0.21, 0.13), saturate(0.5 + 0.6 * clods)),
                      0.025 * clods, specular=0.0)
    for size, share in (0.2, 0.4), (0.55, 0.25):
        pebbles = noise.cells(points * (1, 0, 1), size)
        dome = np.sqrt(saturate(1.0 - (pebbles.centre / 0.45) ** 2)) * (pebbles.shade < share)
        coat.height += 0.25 * size * dome
        coat.tint(rgb(0.33, 0.3, 0.26), smoothstep(0.0, 0.4, dome) * (0.5 + pebbles.shade))
    return coat


def _turf(texels):
    points = texels.position
    coat, grass = _earth(points), materials.moss(points)
    flowers = noise.cells(points * (1, 0, 1), 0.16, seed=2)
    in_bloom = smoothstep(0.2, 0.5, noise.fractal(points, 2.0, 2, seed=7))
    grass.tint(rgb(0.6, 0.55, 0.33), 0.7 * in_bloom * smoothstep(0.32, 0.2, flowers.centre))
    coat.cover(grass, smoothstep(-0.3, -0.08, noise.fractal(points, 3.2, 6, seed=6, roughness=0.68)))
    return coat


def paint(texels):
    coat = _turf(texels)
    encroachment = 0.7 * saturate(noise.fractal(texels.position, 1.8, 5, seed=8, roughness=0.65))
    coat.cover(_paving(texels), smoothstep(0.04, -0.04, _outside_court(texels.position) - KERB_WIDTH + encroachment))
    return coat
