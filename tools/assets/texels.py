"""What is known about the surface under each texel of an atlas."""
from dataclasses import dataclass, fields, replace

import numpy as np

from fields import length, normalize


@dataclass
class Texels:
    """One row per texel, in the model's design frame."""
    position: np.ndarray
    normal: np.ndarray  # of the dense mesh
    material: np.ndarray
    shade: np.ndarray  # one random number in 0..1 for each piece
    convexity: np.ndarray  # 1 on an edge, 0 on a flat, negative in a hollow
    openness: np.ndarray  # the share of the sky that is not hidden
    sunlight: np.ndarray

    def __getitem__(self, rows):
        return Texels(*(getattr(self, field.name)[rows] for field in fields(self)))

    def with_shade(self, shade):
        return replace(self, shade=shade)


class Coverage:
    """Converts between the rows of covered texels and whole images."""

    def __init__(self, covered):
        self.covered = covered
        self._nearest_row = _nearest_covered(covered)

    def image(self, rows):
        """Gutters take the nearest covered texel's value, so that filtering and mipmaps show no seam."""
        return rows[self._nearest_row]


def _nearest_covered(covered):
    rows = np.full(covered.shape, -1, np.int32)
    rows[covered] = np.arange(covered.sum())
    for reach in [1] * 6 + [2 ** power for power in range(1, 11)]:
        for axis, shift in (0, reach), (0, -reach), (1, reach), (1, -reach):
            rows = np.where(rows < 0, np.roll(rows, shift, axis), rows)
    return rows


def blur(image, passes):
    for _ in range(passes):
        for axis in 0, 1:
            image = (np.roll(image, 1, axis) + 2 * image + np.roll(image, -1, axis)) / 4
    return image


def rasterize(mesh, values, size):
    """Interpolates per-vertex values over the atlas. Returns them with the mask of covered texels."""
    image, covered = np.zeros((size, size, values.shape[1]), np.float32), np.zeros((size, size), bool)
    for triangle in mesh.triangles:
        corners = mesh.attributes["uv"][triangle] * size - 0.5
        (left, bottom), (right, top) = np.ceil(corners.min(axis=0)).astype(int), corners.max(axis=0).astype(int) + 1
        rows, columns = np.mgrid[bottom:top, left:right]
        to_barycentric = np.linalg.inv(np.column_stack([corners, np.ones(3)]))
        weights = np.stack([columns, rows, np.ones_like(rows)], axis=-1) @ to_barycentric
        inside = (weights > -1e-6).all(axis=-1)
        image[bottom:top, left:right][inside] = weights[inside] @ values[triangle]
        covered[bottom:top, left:right] |= inside
    return image, covered


def _fill_misses(image, hit):
    return Coverage(hit).image(image[hit])


def _enlarge_light(bake, size, blur_passes):
    """Fills the gutters of a small, grainy bake, then smooths it to the size of the others."""
    image = blur(_fill_misses(bake[..., 0], bake[..., 3] > 0.5), blur_passes)
    factor = size // len(image)
    return blur(image.repeat(factor, axis=0).repeat(factor, axis=1), 1)


def gather(mesh, bakes):
    """Returns the texels, their coverage, and the tangent and normal that the engine interpolates at each."""
    size = len(bakes.normal)
    attributes = [mesh.attributes[name] for name in ("tangent", "normal", "unbaked_material")]
    image, covered = rasterize(mesh, np.column_stack([mesh.vertices, *attributes]), size)
    position, tangent, flat_normal, unbaked_material = np.split(image[covered], (3, 6, 9), axis=1)

    hit = length(bakes.normal[..., :3]) > 0.5
    normal = normalize(_fill_misses(bakes.normal[..., :3], hit)[covered])
    material, shade, convexity = _fill_misses(bakes.traits[..., :3], hit)[covered].T
    texels = Texels(position, normal, np.round(material).astype(int), shade, convexity,
                    openness=_enlarge_light(bakes.openness, size, blur_passes=2)[covered],
                    sunlight=_enlarge_light(bakes.sunlight, size, blur_passes=1)[covered])
    unbaked = unbaked_material[:, 0] > 0
    texels.material[unbaked] = np.round(unbaked_material[unbaked, 0])
    texels.normal[unbaked] = normalize(flat_normal[unbaked])
    texels.openness[unbaked] = texels.sunlight[unbaked] = 1.0
    return texels, Coverage(covered), (normalize(tangent), normalize(flat_normal))
