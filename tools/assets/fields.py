"""Small functions over arrays of points and values, in the manner of GLSL's."""
import numpy as np


def rgb(red, green, blue):
    return np.array([red, green, blue], np.float32)


def saturate(value):
    return np.clip(value, 0.0, 1.0)


def smoothstep(start, end, value):
    """Rises from 0 at `start` to 1 at `end`, whichever of the two is greater."""
    t = saturate((value - start) / (end - start))
    return t * t * (3.0 - 2.0 * t)


def mix(first, second, amount):
    return first + (second - first) * amount


def mix_colours(first, second, amount):
    return mix(first, second, amount[:, None])


def dot(first, second):
    return np.einsum("...i,...i", first, second)


def length(vectors):
    return np.sqrt(dot(vectors, vectors))


def normalize(vectors):
    return vectors / np.maximum(length(vectors), 1e-20)[..., None]


def on_circle(bearing, distance):
    """x and z, for a bearing in degrees from +x towards +z."""
    return distance * np.cos(np.radians(bearing)), distance * np.sin(np.radians(bearing))


def centred_repeat(value, period):
    """The offset from the nearest multiple of `period`."""
    return value - period * np.round(value / period)


def sum_by_index(indices, vectors, count):
    return np.stack([np.bincount(indices, column, count) for column in vectors.T], axis=1)
