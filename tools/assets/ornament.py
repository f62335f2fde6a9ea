"""Flat patterns for carving. Most return the distance to their lines, in the units of their x and y."""
import numpy as np

import noise
from fields import centred_repeat, dot, length, saturate, smoothstep
from materials import RUNE_LIGHT

# The scene's own alphabet. A glyph is some polylines and dots on a keypad of points: 1 is bottom left, 9 top right.
ALPHABET = ["48624 5", "17 761 9", "28 86 4 3", "4862 1", "729 8 13", "17 753 9", "14863 25", "74269 8", "79137",
            "28 4 6", "486 153", "39 943 7", "1842 6", "159 7 26"]
GLYPH_HALF_WIDTH = 0.33  # of its height


def _keypad_point(key):
    row, column = divmod(int(key) - 1, 3)
    return np.array([(column - 1) * GLYPH_HALF_WIDTH, (row - 1) * 0.5])


def _segment_distance(points, start, end):
    along = saturate(dot(points - start, end - start) / max(dot(end - start, end - start), 1e-9))
    return length(points - start - along[:, None] * (end - start))


def _glyph_distance(points, glyph):
    strokes = [pair for line in glyph.split() for pair in zip(line, line[1:] or line)]
    return np.min([_segment_distance(points, _keypad_point(a), _keypad_point(b)) for a, b in strokes], axis=0)


def _runes(x, y, place, height, seed):
    letters = (place * 5 + seed + 3 * noise.random_at(place, 0, seed)).astype(int) % len(ALPHABET)
    points, distance = np.stack([x, y], axis=1) / height, np.full(len(x), 1.0)
    for letter, glyph in enumerate(ALPHABET):
        distance[letters == letter] = _glyph_distance(points[letters == letter], glyph)
    return distance * height


def rune_column(x, y, height, count, seed=0):
    """`count` runes on the y axis, the lowest centred on the origin."""
    pitch = 1.4 * height
    place = np.clip(np.round(y / pitch), 0, count - 1)
    return _runes(x, y - place * pitch, place, height, seed)


def rune_circle(x, y, radius, height, count, seed=0):
    """`count` runes around the origin, heads outwards."""
    turn = np.arctan2(x, y) / (2 * np.pi) * count
    across = centred_repeat(turn, 1.0) * 2 * np.pi * radius / count
    return _runes(across, np.hypot(x, y) - radius, np.round(turn) % count, height, seed)


def rectangle(x, y, half_width, half_height):
    """Signed: negative inside."""
    return np.maximum(np.abs(x) - half_width, np.abs(y) - half_height)


def spiral(x, y, pitch):
    return np.abs(centred_repeat(np.hypot(x, y) - pitch * np.arctan2(y, x) / (2 * np.pi), pitch))


def braid(along, across, width):
    """The relief, in 0..1, of three cords plaited within a band of this width."""
    relief = 0.0
    for cord in range(3):
        phase = 2 * np.pi * (along / (2.2 * width) + cord / 3)
        offset = (across - 0.31 * width * np.sin(phase)) / np.hypot(1.0, 0.89 * np.cos(phase))
        section = np.sqrt(saturate(1.0 - (offset / (0.15 * width)) ** 2))
        relief = np.maximum(relief, section * (0.72 + 0.28 * np.sin(2 * phase)))
    return relief


def line(distance, width):
    """A mask of the given width, with edges soft enough for a texel."""
    return smoothstep(width / 2 + 0.012, width / 2 - 0.012, np.abs(distance))


def engrave(coat, distance, width, mask=1.0):
    groove = smoothstep(0.8 * width, 0.0, np.abs(distance)) * mask
    coat.height -= 0.6 * width * groove
    coat.darken(0.3 * groove)


def carve_braid(coat, along, across, width, mask=1.0):
    """Sinks a band into the stone and leaves a braid standing in it."""
    band, relief = line(across, 1.05 * width) * mask, braid(along, across, width)
    coat.height += 0.13 * width * band * (relief - 1.0)
    coat.darken(band * (0.55 - 0.95 * relief))


def kindle(coat, distance, width, mask=1.0):
    """Engraves lines that glow, and that spill a little of their light on the stone beside them."""
    engrave(coat, distance, width, mask)
    core = line(distance, width) * mask
    spill = 0.05 * smoothstep(3.5 * width, 0.0, np.abs(distance)) ** 2 * mask
    coat.darken(0.8 * core)
    coat.glow += RUNE_LIGHT * (core + spill)[:, None]
