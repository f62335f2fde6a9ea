"""The three textures that belong to no model."""
import numpy as np

import files
import noise
from fields import mix_colours, rgb, smoothstep

HALO_RADIUS = 0.7  # of the sprite's 30 units; RTStandard keeps its clouds this far from the sun


def _polar_grid(size):
    """Radius (1 at the middle of an edge) and unit direction of each texel, flattened."""
    x, y = (axis.ravel() for axis in np.meshgrid(*[np.linspace(-1, 1, size)] * 2))
    radius = np.hypot(x, y)
    return radius, np.stack([x / radius, y / radius, np.zeros_like(x)], axis=1)


def sun(size=256):
    """A white core in a golden, streaked halo. It is black well inside the edges, in the mipmaps too."""
    radius, direction = _polar_grid(size)
    streaks = 1.0 + 0.5 * smoothstep(0.04, 0.22, radius) * noise.fractal(direction, 0.16, 3)
    halo = 1.05 * np.exp(-radius / 0.27) * streaks * smoothstep(HALO_RADIUS, 0.15, radius)
    core = np.exp(-(radius / 0.06) ** 2)
    colour = mix_colours(rgb(1.0, 0.72, 0.22), rgb(1.0, 0.82, 0.42), smoothstep(0.4, 0.0, radius))
    return np.minimum(colour * halo[:, None] + core[:, None], 1.0).reshape(size, size, 3)


def soft_spot(size=64):
    radius, _ = _polar_grid(size)
    return (smoothstep(1.0, 0.0, radius)[:, None] ** 2 * rgb(0.3, 0.85, 1.0)).reshape(size, size, 3)


def write_all(folder):
    files.write_dds(folder / "RadialGradient.dds", sun())
    files.write_dds(folder / "Black.dds", np.zeros((4, 4, 3)))
    files.write_png(folder / "GlowMap.png", soft_spot())
