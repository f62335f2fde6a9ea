"""Paints the texels of a model and works the result into the maps that RTStandard reads."""
import os
from concurrent.futures import ThreadPoolExecutor

import numpy as np

import noise
from fields import dot, length, mix, normalize, saturate, smoothstep
from materials import Coat, Material
from texels import blur

BATCH = 60_000  # texels; the arrays of one batch stay in the processor's cache
CAVITY_DEPTH = 0.022  # a groove this much deeper than its surroundings gets the least light
DARKEST_OCCLUSION = 0.22  # light that bounces into corners is not baked, so they never go black


def paint(texels, painters):
    coat = Coat.blank(len(texels.material))

    def paint_batch(rows):
        coat[rows] = painters[texels.material[rows[0]]](texels[rows])

    by_material = [np.flatnonzero(texels.material == material) for material in painters]
    batches = [rows[start:start + BATCH] for rows in by_material for start in range(0, len(rows), BATCH)]
    with ThreadPoolExecutor(os.cpu_count()) as pool:
        list(pool.map(paint_batch, batches))
    return coat


def _differences(rows, coverage):
    """Central differences along u and v. At an island's edge the gutter's copy makes them one-sided."""
    image = coverage.image(rows)
    return [(np.roll(image, -1, axis) - np.roll(image, 1, axis))[coverage.covered] for axis in (1, 0)]


def _bumped_normals(texels, height, coverage):
    """Tilts the normals by the gradient of the height over the surface, whatever the UVs' scale and shear."""
    step_u, step_v = _differences(texels.position, coverage)
    rise_u, rise_v = _differences(height, coverage)
    across = np.cross(step_u, step_v)
    facing = normalize(across)
    gradient = rise_u[:, None] * np.cross(step_v, facing) + rise_v[:, None] * np.cross(facing, step_u)
    return normalize(texels.normal - gradient / np.maximum(length(across), 1e-9)[:, None])


def _to_tangent_space(normals, tangent, flat_normal):
    local = np.stack([dot(normals, axis) for axis in (tangent, np.cross(flat_normal, tangent), flat_normal)], axis=1)
    local[:, 2] = np.maximum(local[:, 2], 0.15)
    return normalize(local)


def _cavity_light(texels, height, coverage):
    """Occlusion by the painted relief, which the baked meshes do not have. Ridges gain a little."""
    surroundings = blur(coverage.image(height), 10)[coverage.covered]
    texel_size = length(_differences(texels.position, coverage)[0]) / 2
    return 1.0 + 0.55 * np.clip((height - surroundings) / np.maximum(CAVITY_DEPTH, texel_size), -1.0, 0.45)


def _cloud_shadow(points):
    """The sun breaks through over the throne and is veiled around it, which leads the eye to the middle."""
    from_throne = np.hypot(points[:, 0], points[:, 2])
    veiled = smoothstep(6.5, 13.0, from_throne + 3.5 * noise.fractal(points, 6.0, 2, seed=15))
    return 0.45 * veiled * smoothstep(35.0, 25.0, from_throne)


def _sunlight(model, texels):
    if len(model.instances) > 1:
        # Instances share their maps but not their shadows: they get some sun wherever they see enough sky.
        return smoothstep(0.35, 1.0, texels.openness) * mix(0.6, 1.0, smoothstep(2.0, 10.0, texels.position[:, 1]))
    return texels.sunlight * (1.0 - _cloud_shadow(texels.position))


def make_maps(model, texels, coverage, frames):
    """File suffix -> image in 0..1. Colours are linear here and gamma-encoded when they are written."""
    coat = paint(texels, model.painters)
    occlusion = mix(DARKEST_OCCLUSION, 1.0, saturate(texels.openness)) * _cavity_light(texels, coat.height, coverage)
    normals = _to_tangent_space(_bumped_normals(texels, coat.height, coverage), *frames)
    # What needs filtering rides in the normal map's blue, which RTStandard can work out from red and green.
    sun_or_clouds = np.where(texels.material == Material.SKY, coat.cloud_cover, _sunlight(model, texels))
    rows = {"DIFF": coat.albedo * occlusion[:, None],
            "NORM": np.column_stack([0.5 + 0.5 * normals[:, :2], sun_or_clouds]),
            "SPEC": np.column_stack([coat.specular] * 3),
            "GLOW": coat.glow}
    return {suffix: coverage.image(saturate(rows[suffix])) for suffix in model.map_sizes}
