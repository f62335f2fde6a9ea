"""The peaks that stand around the summit in the mist. They are too far away to need a baked dense mesh."""
import numpy as np

import atlas
import meshes
import noise
import solids
from fields import mix_colours, on_circle, rgb, saturate, smoothstep
from materials import Coat, Material
from placement import MIST_FLOOR
from sculpt import Part

# bearing from +x towards +z, distance, height of the top
PEAKS = [(166, 44, -5), (186, 62, 4), (206, 48, -9), (204, 78, 4), (244, 74, 2), (250, 46, -9), (268, 60, 2),
         (150, 64, 9), (294, 62, 6), (126, 46, -2), (96, 60, 5), (56, 54, 0), (345, 56, 1), (170, 80, 11),
         (16, 72, 7), (226, 66, -9)]
SLOPE = 1.7
REACH = 100  # the far plane


def _height(points):
    """Cones, cut into ridges and side summits."""
    x, _, z = noise.warp(points, 14.0, 3.0).T
    cones = [top - SLOPE * np.hypot(x - peak_x, z - peak_z)
             for bearing, distance, top in PEAKS for peak_x, peak_z in [on_circle(bearing, distance)]]
    return np.max(cones, axis=0) + 8.5 * noise.ridged(points, 8.0, 3) + 1.5


def make_part():
    land = meshes.triangulate(solids.heightfield(_height, REACH, 0.4))
    above_mist = land.subset(land.vertices[land.triangles, 1].max(axis=1) > MIST_FLOOR)
    return Part(None, atlas.unwrap(meshes.decimate(above_mist, 3000), smoothing=8), texel_density=0.09,
                unbaked_material=Material.MOUNTAIN)


def paint(texels):
    """Gullied rock, with woods wherever it is low or flat enough."""
    points = texels.position
    gullies = noise.ridged(points * (1.0, 0.4, 1.0), 3.2, 3, seed=1)
    beds = noise.fractal(points * (0.2, 1.0, 0.2), 1.6, 3, seed=14)
    colour = mix_colours(rgb(0.04, 0.045, 0.06), rgb(0.2, 0.165, 0.125), saturate(0.55 + 0.4 * beds + 0.4 * gullies))
    coat = Coat.plain(colour, height=0.55 * gullies + 0.2 * beds, specular=0.0)
    woods = texels.normal[:, 1] + 0.4 * noise.fractal(points, 3.5, 4, roughness=0.75) - 0.01 * points[:, 1]
    coat.tint(rgb(0.012, 0.03, 0.014), smoothstep(0.52, 0.72, woods - 0.15 * gullies))
    return coat
