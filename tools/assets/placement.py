"""Where the demo puts its models. Baked shadows are right only as long as the two agree."""
from dataclasses import dataclass
from typing import Callable

from mathutils import Matrix, Quaternion, Vector

TO_SUN = Vector((14.142, 28.284, 0)).normalized()
FIRST_CAMERA = Vector((10, 10, 10))
GRID_REACH = 8  # the demo draws a line at every whole x and z up to here, at y = 0
FLOOR = -0.05  # just under the grid, whose lines then lie in the joints of the paving
MIST_FLOOR = -23  # RTStandard's haze hides everything lower


def _instance(position, quaternion_y, quaternion_w, scale):
    return Matrix.LocRotScale(position, Quaternion((quaternion_w, 0, quaternion_y, 0)).normalized(), [scale] * 3)


WALLS = [_instance((12.57, 9, 1.78), -0.654, -0.756, 1),
         _instance((2.13, 9, 12.86), -0.052, -0.999, 1),
         _instance((7.04, 9.41, -11.02), -0.971, -0.237, 1)]
THRONE = _instance((0, 0, 0), 0.654, -0.756, 0.3)
ROCKS = _instance((-10, 0, 0), -0.654, -0.756, 0.3)


@dataclass
class Model:
    """A model is designed and painted in a frame that suits it, in world units, and moved only for export."""
    name: str
    texture_prefix: str
    make_parts: Callable
    painters: dict  # Material -> function from Texels to Coat
    design_to_file: Matrix
    instances: list
    map_sizes: dict  # file suffix -> texels across

    def design_to_world(self, instance=0):
        return self.instances[instance] @ self.design_to_file

    def viewpoints(self):
        """Where the first camera stands as seen from each instance, in the design frame."""
        return [self.design_to_world(instance).inverted() @ FIRST_CAMERA for instance in range(len(self.instances))]
