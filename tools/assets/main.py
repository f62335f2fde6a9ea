"""Makes every model and texture. Runs inside Blender; the last argument is the folder to fill."""
import sys
from pathlib import Path

import bpy

import atlas
import bake
import files
import maps
import meshes
import rocks
import sprites
import texels
import throne
import wall

MODELS = [throne.MODEL, wall.MODEL, rocks.MODEL]
COLOUR_MAPS = "DIFF", "GLOW"


def build_meshes(model):
    """Returns the dense mesh and the light one."""
    parts = model.make_parts()
    return meshes.join([part.dense for part in parts if part.dense]), atlas.lay_out(parts, model.viewpoints())


def write_maps(folder, model, images):
    for suffix, image in images.items():
        image = files.shrink(image, model.map_sizes[suffix])
        if suffix in COLOUR_MAPS:
            image = files.encode_gamma(image)
        files.write_dds(folder / f"{model.texture_prefix}_{suffix}.dds", image)


def main(data):
    bpy.ops.wm.read_factory_settings(use_empty=True)
    sprites.write_all(data / "Textures")
    dense_meshes, light_meshes = zip(*map(build_meshes, MODELS))
    for model, source, mesh in zip(MODELS, bake.set_stage(MODELS, dense_meshes), light_meshes):
        folder = data / "Models" / model.name
        write_maps(folder, model, maps.make_maps(model, *texels.gather(mesh, bake.bake(source, mesh))))
        files.write_fbx(folder / f"{model.name}.fbx", mesh, model.design_to_file)
        print(f"{model.name}: {len(mesh.triangles)} triangles")


if __name__ == "__main__":
    main(Path(sys.argv[-1]).resolve())
