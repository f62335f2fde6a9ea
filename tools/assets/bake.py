"""Asks Cycles what the dense meshes look like from each texel of a light one."""
from dataclasses import dataclass

import bpy
import numpy as np

import meshes
import placement

DETAIL_SIZE = 2048
LIGHT_SIZE = 1024  # occlusion and shadows are soft, and cost many rays per texel
CAGE_DISTANCE = 0.16  # more than a near mesh strays from its dense one, less than the gaps between pieces
OCCLUSION_DISTANCE = 5.0
SUN_DIAMETER = np.radians(2.5)


@dataclass
class Bakes:
    """Images with row 0 at v = 0. Where a ray found no dense mesh, the normal is zero."""
    normal: np.ndarray
    traits: np.ndarray
    openness: np.ndarray
    sunlight: np.ndarray


def _emitting_material(attribute_name):
    """Shows a vertex attribute as emission, the one thing that Cycles bakes unchanged."""
    material = bpy.data.materials.new("attribute")
    material.use_nodes = True
    material.cycles.sample_as_light = False
    tree = material.node_tree
    attribute = tree.nodes.new("ShaderNodeAttribute")
    attribute.attribute_name = f"baked_{attribute_name}"
    tree.links.new(attribute.outputs["Vector"], tree.nodes["Material Output"].inputs[0])
    return material


def _add_sun():
    sun = bpy.data.objects.new("sun", bpy.data.lights.new("sun", "SUN"))
    sun.data.use_nodes = True
    sun.data.angle = SUN_DIAMETER
    sun.rotation_euler = placement.TO_SUN.to_track_quat("Z", "Y").to_euler()
    bpy.context.scene.collection.objects.link(sun)


def _add_dense_mesh(model, mesh):
    thing = meshes.add_object(mesh.vertices, mesh.triangles, "dense")
    for name, values in ("normal", mesh.normals()), ("traits", mesh.attributes["traits"]):
        attribute = thing.data.attributes.new(f"baked_{name}", "FLOAT_VECTOR", "POINT")
        attribute.data.foreach_set("vector", values.astype(np.float32).ravel())
    thing.matrix_world = model.design_to_world()
    for instance in range(1, len(model.instances)):
        copy = thing.copy()
        copy.matrix_world = model.design_to_world(instance)
        bpy.context.scene.collection.objects.link(copy)
    return thing


def set_stage(models, dense_meshes):
    """Puts all models in their places, so that they shade each other. Returns an object for each."""
    scene = bpy.context.scene
    scene.render.engine = "CYCLES"
    scene.cycles.use_denoising = scene.cycles.use_adaptive_sampling = False
    scene.world = bpy.data.worlds.new("world")
    scene.world.use_nodes = True
    scene.world.light_settings.distance = OCCLUSION_DISTANCE
    _add_sun()
    return [_add_dense_mesh(model, mesh) for model, mesh in zip(models, dense_meshes)]


def _bake(target, kind, size, samples):
    image = bpy.data.images.new("bake", size, size, float_buffer=True, is_data=True)
    target.active_material.node_tree.nodes.active.image = image
    bpy.context.scene.cycles.samples = samples
    bpy.ops.object.bake(type=kind, use_selected_to_active=True, use_cage=True, cage_extrusion=CAGE_DISTANCE,
                        margin=0, use_clear=True)
    pixels = np.empty(size * size * 4, np.float32)
    image.pixels.foreach_get(pixels)
    bpy.data.images.remove(image)
    return pixels.reshape(size, size, 4)


def _render_only(things):
    for thing in bpy.context.scene.objects:
        thing.hide_render = thing not in things


def _bake_attribute(source, target, name):
    source.data.materials.append(_emitting_material(name))
    _render_only([source, target])  # the others cannot show in it, and take long to load
    pixels = _bake(target, "EMIT", DETAIL_SIZE, samples=1)
    _render_only(list(bpy.context.scene.objects))
    source.data.materials.clear()
    return pixels


def _prepare_target(target):
    """The light mesh only carries the image: it must not shade the dense one that it overlaps."""
    target.visible_diffuse = target.visible_glossy = target.visible_shadow = False
    material = bpy.data.materials.new("target")
    material.use_nodes = True
    material.node_tree.nodes.active = material.node_tree.nodes.new("ShaderNodeTexImage")
    target.data.materials.append(material)


def bake(source, mesh):
    with meshes.temporary_object(mesh.vertices, mesh.triangles) as target:
        meshes.set_uvs(target, mesh)
        target.matrix_world = source.matrix_world
        _prepare_target(target)
        meshes.select(source, target)
        return Bakes(normal=_bake_attribute(source, target, "normal"), traits=_bake_attribute(source, target, "traits"),
                     openness=_bake(target, "AO", LIGHT_SIZE, samples=40),
                     sunlight=_bake(target, "SHADOW", LIGHT_SIZE, samples=12))
