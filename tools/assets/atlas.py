"""Lays the parts of a model out on one texture, and gives the mesh the frames that the engine will draw it with."""
import bpy
import numpy as np

import meshes
import packing
from fields import dot, length, normalize

HIDDEN_SIDE_SETBACK = 12.0  # world units; more than anything is thick
STEEPEST_PROJECTION = np.radians(58)


def unwrap(mesh, smoothing):
    """Cuts a mesh into islands of faces that look the same way, none mirrored, with UVs in world units.

    Rough rock would crumble into thousands, so the faces are projected from a copy smoothed by some steps.
    """
    with meshes.temporary_object(mesh.relaxed(smoothing, rate=0.4), mesh.triangles) as thing:
        bpy.ops.object.mode_set(mode="EDIT")
        bpy.ops.mesh.select_all(action="SELECT")
        bpy.ops.uv.smart_project(angle_limit=STEEPEST_PROJECTION, island_margin=0.001, area_weight=1.0)
        bpy.ops.object.mode_set(mode="OBJECT")
        corner_uvs = meshes.read_array(thing.data.uv_layers[0].data, "uv", 2)
    # Where smoothing has folded a triangle over, mirroring it back makes it an island of its own.
    a, b, c = corner_uvs.reshape(-1, 3, 2).transpose(1, 0, 2)
    corner_uvs[np.repeat(np.cross(b - a, c - a) < 0, 3), 0] *= -1
    corners, triangles = np.unique(np.column_stack([mesh.triangles.ravel(), corner_uvs]), axis=0, return_inverse=True)
    cut = meshes.Mesh(mesh.vertices[corners[:, 0].astype(int)], triangles.reshape(-1, 3))
    cut.attributes["uv"] = corners[:, 1:]
    cut.attributes["uv"] *= np.sqrt(length(cut.face_normals()).sum() / np.cross(*cut.uv_edges()).sum())
    return cut


def _prepared(part):
    material = np.full(len(part.light.vertices), part.unbaked_material)
    attributes = {"uv": part.light.attributes["uv"] * part.texel_density, "unbaked_material": material}
    return meshes.Mesh(part.light.vertices, part.light.triangles, attributes)


def _tangents(mesh):
    """Lengyel's method, as the engine applies it on loading: a normal map is right only in its own frame."""
    a, b, c = mesh.vertices[mesh.triangles.T]
    first, second = mesh.uv_edges()
    along_u = ((b - a) * second[:, 1:] - (c - a) * first[:, 1:]) / np.cross(first, second)[:, None]
    summed, normals = mesh.spread_to_vertices(along_u), mesh.attributes["normal"]
    return normalize(summed - normals * dot(normals, summed)[:, None])


def _front_to_back(mesh, viewpoints):
    """An order of triangles in which the depth test spares most hidden pixels their shading.

    The engine neither culls nor sorts, and on a software renderer this nearly halves the cost of the scene. Islands
    stay together for the sake of the vertex cache; those that face a viewpoint come first, the nearest before all.
    """
    island = np.unique(mesh.island_labels()[mesh.triangles[:, 0]], return_inverse=True)[1]
    ranks = []
    for viewpoint in viewpoints:
        to_eye = np.array(viewpoint) - mesh.vertices[mesh.triangles].mean(axis=1)
        mean_distance = np.bincount(island, length(to_eye)) / np.bincount(island)
        faces_away = np.bincount(island, dot(mesh.face_normals(), to_eye)) < 0
        ranks.append(mean_distance + HIDDEN_SIDE_SETBACK * faces_away)
    return np.argsort(np.min(ranks, axis=0)[island], kind="stable")


def lay_out(parts, viewpoints):
    """One mesh with the attributes "uv", "normal" and "tangent". Its edges are hard along UV seams only."""
    mesh = meshes.join([_prepared(part) for part in parts])
    mesh.attributes["uv"] = packing.pack(mesh)
    mesh.attributes["normal"] = mesh.normals()
    mesh.attributes["tangent"] = _tangents(mesh)
    return mesh.subset(_front_to_back(mesh, viewpoints))
