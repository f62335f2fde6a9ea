"""The dome around the scene, and its clouds. RTStandard lays them over a gradient of its own."""
import numpy as np

import meshes
import noise
from fields import mix_colours, normalize, rgb, saturate, smoothstep
from materials import Coat, Material
from sculpt import Part

RADIUS = 400.0  # RTStandard takes whatever is more than 300 from the origin for sky
# The rings of the dome, as (elevation in degrees, v). Clouds keep to a band around the horizon, and so do the texels.
RINGS = [(-90, -20.5), (-60, -20), (-40, -19), (-24, -16), (-16, -13), (-8, -8), (0, 0), (8, 8), (16, 15), (24, 21),
         (32, 26), (42, 30), (55, 31), (70, 32), (90, 33)]
SECTORS = 36
UV_PER_DEGREE = 0.105


def make_part():
    bearing, ring = (axis.ravel() for axis in np.meshgrid(np.linspace(0, 360, SECTORS + 1), range(len(RINGS))))
    elevation, v = np.array(RINGS)[ring].T
    around, up = np.radians(bearing), np.radians(elevation)
    vertices = RADIUS * np.stack([np.cos(up) * np.cos(around), np.sin(up), np.cos(up) * np.sin(around)], axis=1)
    corners = np.flatnonzero((bearing < 360) & (elevation < 90))
    lower = corners[elevation[corners] > -90, None] + (0, 1, SECTORS + 2)
    upper = corners[ring[corners] < len(RINGS) - 2, None] + (0, SECTORS + 2, SECTORS + 1)
    dome = meshes.Mesh(vertices, np.concatenate([lower, upper]), {"uv": np.stack([bearing, v], axis=1)})
    return Part(None, dome.without_loose_vertices(), texel_density=UV_PER_DEGREE, unbaked_material=Material.SKY)


def _density(direction):
    """Two layers, one overhead and one below the summit, whose clouds crowd together towards the horizon."""
    on_layer = direction / (np.abs(direction[:, 1:2]) + 0.3)
    return noise.fractal(on_layer * (1.0, 2.6, 1.0), 0.62, 6, seed=3, roughness=0.55)


def paint(texels):
    direction = normalize(texels.position)
    elevation = np.degrees(np.arcsin(direction[:, 1]))
    density = _density(direction)
    # A cloud is bright where there is less of it above.
    brightness = saturate(0.55 + 1.7 * (density - _density(direction + (0, 0.022, 0))))
    coat = Coat.plain(mix_colours(rgb(0.3, 0.37, 0.5), rgb(1.0, 0.85, 0.64), brightness), height=0.0, specular=0.0)
    overcast = 0.3 * smoothstep(4, -4, elevation) - 0.35 * smoothstep(8, 36, elevation)
    in_band = smoothstep(-24, -9, elevation) * smoothstep(35, 22, elevation)
    coat.cloud_cover = 0.9 * in_band * smoothstep(-0.1, 0.35, density + overcast)
    return coat
