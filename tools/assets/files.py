"""Writes images and meshes in the formats that the engine loads."""
import datetime
import functools
import subprocess
import tempfile
from pathlib import Path
from unittest import mock

import bpy
import numpy as np
from io_scene_fbx import export_fbx_bin

import meshes
from fields import normalize

# The exporter stamps each file with the time; a fixed one keeps unchanged models out of the history.
EXPORT_TIME = datetime.datetime(2000, 1, 1)
# nvcompress's slow DXT1 mode leaves black specks; the fast one is the better of the two.
DXT1 = "-bc1", "-fast"
UNCOMPRESSED = ("-rgb",)
# Small images stay as they are: they are quicker to sample, and the sun's gradient would band.
LARGEST_UNCOMPRESSED = 256


def encode_gamma(linear):
    """RTStandard decodes colours by squaring them."""
    return np.sqrt(linear)


def shrink(image, size):
    factor = len(image) // size
    return image.reshape(size, factor, size, factor, -1).mean(axis=(1, 3))


def write_png(path, image):
    """`image` is RGB or RGBA in 0..1, with row 0 at the bottom."""
    height, width, channels = image.shape
    pixels = np.ones((height, width, 4), np.float32)
    pixels[..., :channels] = image
    picture = bpy.data.images.new("export", width, height, alpha=channels == 4, is_data=True)
    picture.pixels.foreach_set(pixels.ravel())
    path.parent.mkdir(parents=True, exist_ok=True)
    picture.filepath_raw, picture.file_format = str(path), "PNG"
    picture.save()
    bpy.data.images.remove(picture)


def write_dds(path, image):
    """nvcompress also makes the mipmaps."""
    options = DXT1 if len(image) > LARGEST_UNCOMPRESSED else UNCOMPRESSED
    path.parent.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory() as folder:
        source = Path(folder) / "source.png"
        write_png(source, image)
        subprocess.run(["nvcompress", "-nocuda", *options, source, path], check=True, stdout=subprocess.DEVNULL)


def write_fbx(path, mesh, transform):
    """The engine ignores node transforms, so `transform`, a rigid motion and a scale, goes into the vertices."""
    path.parent.mkdir(parents=True, exist_ok=True)
    matrix = np.array(transform)
    vertices = mesh.vertices @ matrix[:3, :3].T + matrix[:3, 3]
    header = functools.partial(export_fbx_bin.fbx_header_elements, time=EXPORT_TIME)
    with meshes.temporary_object(vertices, mesh.triangles, path.stem) as thing:
        meshes.set_uvs(thing, mesh)
        thing.data.use_auto_smooth = True
        thing.data.normals_split_custom_set_from_vertices(normalize(mesh.attributes["normal"] @ matrix[:3, :3].T))
        thing.data.materials.append(bpy.data.materials.new(path.stem))
        with mock.patch.object(export_fbx_bin, "fbx_header_elements", header):
            bpy.ops.export_scene.fbx(filepath=str(path), use_selection=True, axis_up="Y", axis_forward="-Z",
                                     use_space_transform=False, apply_scale_options="FBX_SCALE_ALL", bake_anim=False)
