"""Solid noise. Being a function of position, it runs across UV seams and never stretches."""
import itertools
from typing import NamedTuple

import numpy as np

from fields import mix

PERIOD = 64
_LATTICE = np.random.default_rng(1).random((3, PERIOD ** 3), dtype=np.float32)
# Turning the lattice between octaves hides its axes.
_TURN = np.linalg.qr(np.random.default_rng(2).normal(size=(3, 3)))[0].astype(np.float32)


class Cells(NamedTuple):
    centre: np.ndarray  # distance to the nearest cell's centre, in cell widths
    border: np.ndarray  # 0 on the border between two cells, growing inwards
    shade: np.ndarray  # one random number in 0..1 for the whole cell


def _slot(x, y, z):
    return ((x & PERIOD - 1) * PERIOD + (y & PERIOD - 1)) * PERIOD + (z & PERIOD - 1)


def _split(points):
    """Lattice coordinates and the fractions past them, one row per axis."""
    coordinates = np.ascontiguousarray(points.T, np.float32)
    whole = np.floor(coordinates)
    return whole.astype(np.int32), coordinates - whole


def random_at(x, y, seed=0):
    """A number in 0..1 for each pair of whole numbers."""
    return _LATTICE[0][_slot(np.int32(x), np.int32(y), seed)]


def smooth(points):
    """Value noise in -1..1, with features one unit wide."""
    (x, y, z), fraction = _split(points)
    u, v, w = fraction * fraction * (3.0 - 2.0 * fraction)

    def along_z(i, j):
        return mix(_LATTICE[0][_slot(i, j, z)], _LATTICE[0][_slot(i, j, z + 1)], w)

    def along_y(i):
        return mix(along_z(i, y), along_z(i, y + 1), v)

    return 2.0 * mix(along_y(x), along_y(x + 1), u) - 1.0


def _octaves(points, size, count, seed):
    points = (points / size + 7.31 * seed).astype(np.float32)
    for octave in range(count):
        points = np.einsum("ni,ij->nj", points, _TURN)
        yield smooth(points * 2.03 ** octave)


def fractal(points, size, octaves=4, seed=0, roughness=0.55):
    """Octaves of noise, the widest `size` across. Nearly all values lie in -1..1, most in -0.5..0.5."""
    return 0.8 * sum(roughness ** octave * layer for octave, layer in enumerate(_octaves(points, size, octaves, seed)))


def ridged(points, size, octaves, seed=0):
    """Like `fractal`, but each octave is folded into sharp crests."""
    layers = _octaves(points, size, octaves, seed)
    return sum(0.55 ** octave * (0.5 - 1.6 * np.abs(layer)) for octave, layer in enumerate(layers))


def cells(points, size, seed=0):
    """Cellular noise: space divided among scattered centres about `size` apart."""
    (x, y, z), fraction = _split(points / size + 7.31 * seed)
    nearest = np.full(len(x), 9.0, np.float32)
    second, owner = nearest.copy(), np.zeros_like(x)
    for i, j, k in itertools.product((-1, 0, 1), repeat=3):
        slot = _slot(x + i, y + j, z + k)
        squared = sum((_LATTICE[axis][slot] + step - fraction[axis]) ** 2 for axis, step in enumerate((i, j, k)))
        owner = np.where(squared < nearest, slot, owner)
        second = np.minimum(second, np.maximum(nearest, squared))
        nearest = np.minimum(nearest, squared)
    return Cells(np.sqrt(nearest), np.sqrt(second) - np.sqrt(nearest), _LATTICE[1][owner ^ 0x155])


def warp(points, size, amount, seed=0):
    """Pushes points about, so that straight borders wander."""
    return points + amount * np.stack([fractal(points, size, 3, seed + axis) for axis in range(3)], axis=1)
