"""Triangle meshes as arrays, and the trips through Blender that remesh and decimate them."""
from contextlib import contextmanager
from dataclasses import dataclass, field

import bpy
import numpy as np

from fields import length, mix, normalize, sum_by_index

SLIVER = 0.03  # a triangle's height over its length


@dataclass
class Mesh:
    vertices: np.ndarray
    triangles: np.ndarray
    attributes: dict = field(default_factory=dict)  # name -> one row per vertex

    def face_normals(self):
        """As long as twice the triangle's area."""
        a, b, c = self.vertices[self.triangles.T]
        return np.cross(b - a, c - a)

    def spread_to_vertices(self, per_triangle):
        return sum_by_index(self.triangles.ravel(), np.repeat(per_triangle, 3, axis=0), len(self.vertices))

    def normals(self):
        return normalize(self.spread_to_vertices(self.face_normals()))

    def relaxed(self, steps, rate=1.0):
        """The vertices after Laplacian smoothing, which rounds edges and leaves flats alone."""
        valence = self.spread_to_vertices(np.ones((len(self.triangles), 1)))
        vertices = self.vertices
        for _ in range(steps):
            vertices = mix(vertices, self.spread_to_vertices(vertices[self.triangles].mean(axis=1)) / valence, rate)
        return vertices

    def uv_edges(self):
        """Two sides of each triangle, in texture space."""
        a, b, c = self.attributes["uv"][self.triangles.T]
        return b - a, c - a

    def island_labels(self):
        """For each vertex, the lowest index among those it is connected to."""
        labels, previous = np.arange(len(self.vertices)), None
        while not np.array_equal(labels, previous):
            previous = labels.copy()
            np.minimum.at(labels, self.triangles, labels[self.triangles].min(axis=1, keepdims=True))
            labels = labels[labels]
        return labels

    def subset(self, kept_triangles):
        used, triangles = np.unique(self.triangles[kept_triangles], return_inverse=True)
        attributes = {name: values[used] for name, values in self.attributes.items()}
        return Mesh(self.vertices[used], triangles.reshape(-1, 3), attributes)

    def without_loose_vertices(self):
        return self.subset(slice(None))

    def inflated(self, distance):
        return Mesh(self.vertices + distance * self.normals(), self.triangles)


def join(meshes):
    starts = np.cumsum([0] + [len(mesh.vertices) for mesh in meshes])
    return Mesh(np.concatenate([mesh.vertices for mesh in meshes]),
                np.concatenate([mesh.triangles + start for mesh, start in zip(meshes, starts)]),
                {name: np.concatenate([mesh.attributes[name] for mesh in meshes]) for name in meshes[0].attributes})


def read_array(collection, name, width, dtype=np.float32):
    values = np.empty(len(collection) * width, dtype)
    collection.foreach_get(name, values)
    return values.reshape(-1, width)


def _fill_with_triangles(data, vertices, triangles):
    """Blender's own from_pydata takes half a minute over the dense meshes."""
    data.vertices.add(len(vertices))
    data.vertices.foreach_set("co", vertices.astype(np.float32).ravel())
    data.loops.add(triangles.size)
    data.loops.foreach_set("vertex_index", triangles.astype(np.int32).ravel())
    data.polygons.add(len(triangles))
    data.polygons.foreach_set("loop_start", np.arange(0, triangles.size, 3, dtype=np.int32))
    data.polygons.foreach_set("loop_total", np.full(len(triangles), 3, np.int32))
    data.update(calc_edges=True)


def add_object(vertices, faces, name="scratch"):
    """`faces` is an array of triangles or a list of polygons."""
    data = bpy.data.meshes.new(name)
    if isinstance(faces, np.ndarray):
        _fill_with_triangles(data, vertices, faces)
    else:
        data.from_pydata(vertices.tolist(), [], faces)
    data.polygons.foreach_set("use_smooth", [True] * len(data.polygons))
    thing = bpy.data.objects.new(name, data)
    bpy.context.scene.collection.objects.link(thing)
    return thing


def select(*things):
    """Blender's operators work on the selection; the last of these becomes the active object."""
    for thing in bpy.context.scene.objects:
        thing.select_set(thing in things)
    bpy.context.view_layer.objects.active = things[-1]


@contextmanager
def temporary_object(vertices, faces, name="scratch"):
    thing = add_object(vertices, faces, name)
    select(thing)
    try:
        yield thing
    finally:
        bpy.data.meshes.remove(thing.data)


def set_uvs(thing, mesh):
    uvs = mesh.attributes["uv"][mesh.triangles]
    thing.data.uv_layers.new().data.foreach_set("uv", uvs.astype(np.float32).ravel())


def _modified(vertices, faces, kind, **settings):
    with temporary_object(vertices, faces) as thing:
        modifier = thing.modifiers.new(kind, kind)
        for name, value in settings.items():
            setattr(modifier, name, value)
        data = thing.evaluated_get(bpy.context.evaluated_depsgraph_get()).data
        data.calc_loop_triangles()
        mesh = Mesh(read_array(data.vertices, "co", 3), read_array(data.loop_triangles, "vertices", 3, np.int32))
    return mesh.without_loose_vertices()


def triangulate(solid):
    return _modified(solid.vertices, solid.faces, "TRIANGULATE")


def remesh(vertices, faces, voxel):
    """An even skin over the union of closed shapes, without the faces that they hide in each other."""
    return _modified(vertices, faces, "REMESH", mode="VOXEL", voxel_size=voxel)


def _flip_slivers(mesh):
    """A sliver may face any way, and then bakes as a dark scratch. Flipping its long edge does away with it."""
    def sides(corners):
        return length(mesh.vertices[corners] - mesh.vertices[np.roll(corners, -1)])

    def plumpness(corners):
        a, b, c = mesh.vertices[corners]
        return length(np.cross(b - a, c - a)) / sides(corners).max() ** 2

    for sliver in mesh.triangles:
        if plumpness(sliver) > SLIVER:
            continue
        a, b, c = np.roll(sliver, -sides(sliver).argmax())
        for row, corner in np.argwhere((mesh.triangles == b) & (np.roll(mesh.triangles, -1, axis=1) == a))[:1]:
            d = mesh.triangles[row, corner - 1]
            if min(plumpness([a, d, c]), plumpness([d, b, c])) > plumpness(sliver):
                sliver[:], mesh.triangles[row] = (a, d, c), (d, b, c)
    return mesh


def decimate(mesh, triangle_count):
    ratio = triangle_count / len(mesh.triangles)
    return _flip_slivers(_modified(mesh.vertices, mesh.triangles, "DECIMATE", ratio=ratio))
