"""Fits the UV islands of a mesh into the unit square.

The square is a grid of cells, held as the bits of one integer, row after row. A shift and an AND then try a piece of
an island in every place at once, so that small islands find the holes and bays of large ones.
"""
from dataclasses import dataclass

import numpy as np

from fields import length

GRID = 512  # cells across the atlas; islands keep at least one apart, so that the first mipmaps do not bleed
STRIDE = GRID + 1  # each row ends in a cell that is never free, so that no island wraps around
QUARTER_TURNS = [np.linalg.matrix_power([[0, 1], [-1, 0]], count) for count in range(4)]
BEST_FILL = 0.82  # the first try; no atlas with gutters gets fuller


@dataclass
class Island:
    vertices: np.ndarray  # indices into the mesh
    uvs: np.ndarray
    triangles: np.ndarray  # indices into `uvs`


def _islands(mesh):
    labels = mesh.island_labels()
    for label in np.unique(labels):
        vertices = np.flatnonzero(labels == label)
        triangles = np.searchsorted(vertices, mesh.triangles[labels[mesh.triangles[:, 0]] == label])
        yield Island(vertices, mesh.attributes["uv"][vertices], triangles)


def _footprint(uvs, triangles):
    """The cells that an island takes up, with a gutter above and to the right, as runs of (first bit, length)."""
    starts, ends = uvs[triangles], uvs[np.roll(triangles, 1, axis=1)]
    steps = np.linspace(0, 1, int(2 * length(ends - starts).max()) + 2)[:, None, None, None]
    columns, rows = (starts + steps * (ends - starts)).astype(int).T
    # A triangle is convex, so in each row it covers all that lies between its edges.
    slots = np.arange(len(triangles))[:, None], rows
    left, right = (np.full((len(triangles), rows.max() + 1), start) for start in (STRIDE, -1))
    np.minimum.at(left, slots, columns)
    np.maximum.at(right, slots, columns)
    crossed = right >= 0
    changes = np.zeros((rows.max() + 2) * STRIDE + columns.max() + 2, int)
    for row_start in STRIDE * (np.nonzero(crossed)[1] + [[0], [1]]):
        np.add.at(changes, row_start + left[crossed], 1)
        np.add.at(changes, row_start + right[crossed] + 2, -1)
    first, past = np.flatnonzero(np.diff(changes.cumsum() > 0, prepend=False)).reshape(-1, 2).T
    return list(zip(first.tolist(), (past - first).tolist()))


def _free_stretches(free):
    """Item n marks the cells at which 2 ** n free ones in a row begin."""
    stretches = [free]
    for power in range(GRID.bit_length()):
        stretches.append(stretches[-1] & stretches[-1] >> 2 ** power)
    return stretches


def _lowest_fit(runs, stretches):
    """The first cell at which all runs are free, or None."""
    fits = -1
    for first, count in runs:
        power = count.bit_length() - 1
        fits &= stretches[power] >> first & stretches[power] >> first + count - 2 ** power
    return (fits & -fits).bit_length() - 1 if fits else None


def _try_packing(islands, scale, vertex_count):
    """Puts each island where its top comes lowest. Returns None if one finds no room."""
    free, packed = sum((2 ** GRID - 1) << row * STRIDE for row in range(GRID)), np.zeros((vertex_count, 2))
    for island in islands:
        stretches, choices = _free_stretches(free), []
        for turn in QUARTER_TURNS:
            uvs = island.uvs @ turn * scale
            uvs -= uvs.min(axis=0)
            uvs /= np.clip(uvs.max(axis=0), 1e-6, 1.0)  # a sliver that covered no texel would get its neighbour's paint
            if uvs.max() > GRID - 2:
                return None
            runs = _footprint(uvs, island.triangles)
            if (cell := _lowest_fit(runs, stretches)) is not None:
                choices.append((cell + runs[-1][0], cell, runs, uvs))
        if not choices:
            return None
        _, cell, runs, uvs = min(choices, key=lambda choice: choice[0])
        free ^= sum((2 ** count - 1) << first for first, count in runs) << cell
        packed[island.vertices] = (uvs + (cell % STRIDE + 0.5, cell // STRIDE + 0.5)) / GRID
    return packed


def pack(mesh):
    """The mesh's UVs, with each island moved and turned, and all scaled alike."""
    islands = sorted(_islands(mesh), key=lambda island: -np.ptp(island.uvs, axis=0).prod())
    area = np.abs(np.cross(*mesh.uv_edges())).sum() / 2
    scale = GRID * np.sqrt(BEST_FILL / area)
    while (packed := _try_packing(islands, scale, len(mesh.vertices))) is None:
        scale *= 0.98
    return packed
