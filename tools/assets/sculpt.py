"""Turns coarse solids into a part of a model: a dense, weathered mesh to bake from and a light one to draw."""
from dataclasses import dataclass

import numpy as np

import atlas
import meshes
import noise
from fields import dot, smoothstep
from materials import Material
from solids import Solid


@dataclass
class Piece:
    solid: Solid
    material: Material


@dataclass
class Part:
    dense: meshes.Mesh  # attribute "traits": material, a random shade per piece, convexity
    light: meshes.Mesh  # attribute "uv", in world units
    texel_density: float  # relative to the model's other parts
    unbaked_material: int = 0  # for a part without a dense mesh


class Lens:
    """Scales a slender, upright shape by an amount that changes with height, given as (y, scale) pairs.

    What is small while it is decimated and unwrapped leaves its triangles and texels to the rest.
    """

    def __init__(self, *scales):
        self.heights = np.linspace(-50, 50, 1001)
        self.scales = np.interp(self.heights, *zip(*scales or [(0, 1)]))
        self.scaled_heights = np.cumsum(self.scales * np.gradient(self.heights))

    def apply(self, points):
        x, y, z = points.T
        scale = np.interp(y, self.heights, self.scales)
        return np.column_stack([x * scale, np.interp(y, self.heights, self.scaled_heights), z * scale])

    def undo(self, points):
        x, y, z = points.T
        scale = np.interp(y, self.scaled_heights, self.scales)
        return np.column_stack([x / scale, np.interp(y, self.scaled_heights, self.heights), z / scale])


def chipped(depth):
    """Wear for dressed stone: bites out of the edges, and faces that are not quite true."""
    def wear(points, convexity):
        bites = smoothstep(0.05, 0.55, noise.fractal(points, 9 * depth, 3)) * np.maximum(convexity, 0)
        return depth * (0.12 * noise.fractal(points, 16 * depth, 3, seed=1) - bites)
    return wear


def fractured(size):
    """Wear for living rock: it breaks into plates along tilted beds, the large ones `size` across."""
    def wear(points, convexity):
        bedded = noise.warp(points, size, 0.16 * size)
        bedded[:, 1] = 2.2 * (bedded[:, 1] + 0.22 * bedded[:, 0])
        offset = 0.03 * size * noise.fractal(points, size, 3)
        for seed, plate_size in enumerate((size, 0.42 * size)):
            plates = noise.cells(bedded, plate_size, seed)
            offset += plate_size * smoothstep(0.0, 0.14, plates.border) * (0.13 * plates.shade - 0.035)
        return offset - 0.03 * size
    return wear


def convexity_of(mesh, voxel):
    """About 1 on a square edge, 0 on a flat and negative in a hollow."""
    return np.clip(dot(mesh.vertices - mesh.relaxed(6), mesh.normals()) / (0.7 * voxel), -1, 1)


def set_traits(mesh, material, shade, convexity):
    mesh.attributes["traits"] = np.stack([np.full(len(mesh.vertices), trait, np.float32)
                                          for trait in (material, shade, convexity)], axis=1)
    return mesh


def weather(piece, voxel, wear, shade):
    mesh = meshes.remesh(piece.solid.vertices, piece.solid.faces, voxel)
    mesh.vertices = mesh.relaxed(1)
    if piece.material.weathers:
        mesh.vertices += mesh.normals() * wear(mesh.vertices, convexity_of(mesh, voxel))[:, None]
        mesh.vertices = mesh.relaxed(1)
    return set_traits(mesh, piece.material, shade, convexity_of(mesh, voxel))


def shrink_wrap(mesh, voxel):
    """One skin over all pieces. Swelling them first closes the narrow gaps, which would decimate into slivers."""
    swollen = mesh.inflated(voxel)
    skin = meshes.remesh(swollen.vertices, swollen.triangles, voxel)
    skin.vertices = skin.relaxed(3)
    skin = skin.inflated(-0.8 * voxel)
    skin.vertices = skin.relaxed(2)
    return skin


def sculpt(pieces, *, voxel, wear, triangles, buried_below, texel_density=1.0, uv_smoothing=3, lens=Lens()):
    shades = np.random.default_rng(len(pieces)).random(len(pieces))
    dense = meshes.join([weather(piece, voxel, wear, shade) for piece, shade in zip(pieces, shades)])
    skin = shrink_wrap(dense, 1.2 * voxel)
    visible = skin.subset(skin.vertices[skin.triangles, 1].max(axis=1) > buried_below)
    visible.vertices = lens.apply(visible.vertices)
    light = atlas.unwrap(meshes.decimate(visible, triangles), uv_smoothing)
    light.vertices = lens.undo(light.vertices)
    return Part(dense, light, texel_density)
