"""The kinds of surface, and the layers that their painters share. Colours are linear."""
from dataclasses import dataclass, fields
from enum import IntEnum, auto

import numpy as np

import noise
from fields import mix, mix_colours, rgb, saturate, smoothstep

RUNE_LIGHT = rgb(0.02, 0.42, 1.0)
IVY_GREENS = [(rgb(0.035, 0.08, 0.03), rgb(0.08, 0.15, 0.04)), (rgb(0.08, 0.16, 0.04), rgb(0.24, 0.3, 0.07))]


class Material(IntEnum):
    ROCK = auto()
    GROUND = auto()
    MASONRY = auto()
    STEP = auto()
    THRONE = auto()
    BACKREST = auto()
    SEAT = auto()
    ARM = auto()
    POST = auto()
    HALO = auto()
    OBELISK = auto()
    GOLD = auto()
    CRYSTAL = auto()
    CUSHION = auto()
    CARPET = auto()
    MOUNTAIN = auto()
    SKY = auto()

    @property
    def weathers(self):
        return self not in (Material.GOLD, Material.CRYSTAL, Material.CUSHION, Material.CARPET)


@dataclass
class Coat:
    """The paint on a set of texels, one row each."""
    albedo: np.ndarray
    height: np.ndarray  # relief in world units
    specular: np.ndarray
    glow: np.ndarray
    cloud_cover: np.ndarray

    @staticmethod
    def blank(count):
        return Coat.plain(np.zeros((count, 3), np.float32), height=0.0, specular=0.0)

    @staticmethod
    def plain(albedo, height, specular):
        zeros = np.zeros(albedo.shape, np.float32)
        return Coat(albedo, zeros[:, 0] + height, zeros[:, 0] + specular, zeros, zeros[:, 0].copy())

    def __setitem__(self, rows, other):
        for field in fields(self):
            getattr(self, field.name)[rows] = getattr(other, field.name)

    def tint(self, colour, amount):
        self.albedo = mix_colours(self.albedo, colour, saturate(amount))

    def darken(self, amount):
        self.albedo = self.albedo * (1.0 - amount)[:, None]

    def cover(self, other, amount):
        self.tint(other.albedo, amount)
        self.height = mix(self.height, other.height, amount)
        self.specular = mix(self.specular, other.specular, amount)
        self.glow = mix_colours(self.glow, other.glow, amount)


def stone(texels, dark, light, relief, specular=0.06):
    """Mottled, pitted stone whose edges are worn pale. `relief` is the depth of its roughness."""
    points = texels.position + 40.0 * texels.shade[:, None]  # no pattern runs on into the next stone
    mottle, grain = noise.fractal(points, 1.5, 5, roughness=0.7), noise.fractal(points, 0.09, 2, seed=1)
    flakes = noise.fractal(points, 0.9, 5, seed=2, roughness=0.6)
    layers = smoothstep(-0.26, -0.18, flakes) + smoothstep(0.22, 0.3, flakes)
    grit = noise.fractal(points, 0.03, 2, seed=4, roughness=0.8)  # about a texel; without it, stone looks like wax
    pits = smoothstep(0.45, 0.8, noise.fractal(points, 0.13, 2, seed=3) + 0.4 * mottle)

    colour = mix_colours(dark, light, saturate(0.15 + 0.55 * texels.shade + 0.5 * mottle + 0.08 * layers))
    height = 0.35 * layers + 0.7 * flakes + 0.25 * grain + 0.12 * grit - 0.4 * pits
    coat = Coat.plain(colour, relief * height, specular)
    coat.darken(0.24 * grain + 0.3 * grit + 0.15 * pits - 0.55 * saturate(texels.convexity))
    coat.specular *= saturate(0.8 + mottle - pits)
    return coat


def add_cracks(coat, texels, size, width=0.03):
    """Cracks that open in some places and peter out in others."""
    points = noise.warp(texels.position + 40.0 * texels.shade[:, None], 0.4 * size, 0.13 * size)
    opening = smoothstep(0.0, 0.45, noise.fractal(points, size, 2, seed=5))
    crack = opening * smoothstep(2 * width, 0.0, noise.cells(points, size).border * size)
    coat.height -= 1.1 * width * crack
    coat.darken(0.35 * crack)


def add_rain_streaks(coat, texels, strength):
    streaks = noise.fractal(texels.position * (1.0, 0.1, 1.0), 0.55, 4, seed=6)
    coat.darken(strength * smoothstep(0.0, 0.7, streaks) * (1.0 - np.abs(texels.normal[:, 1])))


def add_lichen(coat, texels, strength):
    colonies = noise.fractal(texels.position, 2.6, 2, seed=7)
    spots = noise.fractal(texels.position, 0.16, 3, seed=8, roughness=0.8)
    coat.tint(rgb(0.5, 0.5, 0.38), strength * smoothstep(0.55, 0.7, 0.7 * colonies + spots))
    coat.tint(rgb(0.42, 0.33, 0.07), 0.7 * strength * smoothstep(0.7, 0.85, -0.7 * colonies - spots))


def moss(points):
    clumps, tufts = noise.fractal(points, 0.4, 2, seed=9), noise.fractal(points, 0.07, 2, seed=10, roughness=0.9)
    dryness = saturate(0.42 + 0.5 * noise.fractal(points, 3.0, 3, seed=11) + 0.25 * clumps + 0.35 * tufts)
    colour = mix_colours(rgb(0.028, 0.058, 0.02), rgb(0.16, 0.175, 0.045), dryness)
    return Coat.plain(colour, 0.02 + 0.03 * clumps + 0.012 * tufts, specular=0.0)


def add_moss(coat, texels, dampness):
    """Moss takes ledges and corners first; a `dampness` of 0 leaves a trace and 1 covers most of them."""
    foothold = 0.55 * texels.normal[:, 1] + 0.5 * (1.0 - texels.openness) - 0.25 * texels.convexity
    growth = foothold + dampness + 0.6 * noise.fractal(texels.position, 1.7, 6, seed=12, roughness=0.68)
    coat.tint(rgb(0.1, 0.11, 0.05), 0.4 * smoothstep(0.75, 1.15, growth))
    coat.cover(moss(texels.position), smoothstep(1.08, 1.2, growth))


def add_ivy(coat, texels, reach):
    """Trails of leaves, in two layers that shade what is under them. `reach` is how high they climb."""
    points = texels.position
    trails = noise.fractal(points * (1.0, 0.35, 1.0), 0.9, 3, seed=16) + 0.18 - 0.5 * points[:, 1] / reach
    growth = smoothstep(0.0, 0.4, trails)
    coat.tint(rgb(0.03, 0.045, 0.02), 0.75 * growth ** 2)
    for layer, (dark, light) in enumerate(IVY_GREENS):
        leaves = noise.cells(noise.warp(points, 0.09, 0.028, layer), 0.13, layer)
        inside = np.minimum(0.56 - leaves.centre, 2.0 * leaves.border - 0.08)
        present = leaves.shade < 0.7 * growth
        coat.darken(0.4 * present * smoothstep(-0.15, 0.0, inside))
        colour = mix_colours(dark, light, leaves.shade * 37.0 % 1.0) * (0.8 + inside)[:, None]
        leaf = Coat.plain(colour, 0.012 * (1 + layer + inside), specular=0.1)
        coat.cover(leaf, present * smoothstep(0.0, 0.07, inside))


def gold(texels):
    tarnish = saturate(0.5 + 0.6 * noise.fractal(texels.position, 0.35, 4, seed=13) - texels.convexity)
    colour = mix_colours(rgb(0.66, 0.4, 0.11), rgb(0.17, 0.095, 0.035), tarnish)
    return Coat.plain(colour, 0.008 * noise.fractal(texels.position, 0.14, 2), specular=1.0 - 0.5 * tarnish)


def masonry(texels):
    """The sandstone of the ruin, greener towards the damp ground."""
    coat = stone(texels, rgb(0.17, 0.17, 0.135), rgb(0.5, 0.46, 0.32), relief=0.028)
    add_cracks(coat, texels, size=2.0, width=0.022)
    add_rain_streaks(coat, texels, 0.4)
    add_lichen(coat, texels, 0.3)
    damp = smoothstep(9.0, 0.0, texels.position[:, 1])
    coat.darken(0.1 * damp + 0.6 * smoothstep(0.55, 0.1, texels.openness))
    add_moss(coat, texels, dampness=0.22 + 0.28 * damp)
    return coat


def rock(texels):
    """The mountain's own grey rock, banded with rust along its beds."""
    coat = stone(texels, rgb(0.15, 0.15, 0.155), rgb(0.3, 0.28, 0.245), relief=0.035)
    x, y, z = texels.position.T
    beds = noise.fractal(np.stack([0.1 * x, y + 0.22 * x, 0.1 * z], axis=1), 0.7, 4, seed=14)
    coat.height += 0.05 * beds
    coat.tint(rgb(0.28, 0.19, 0.115), 0.45 * smoothstep(0.0, 0.6, beds))
    add_rain_streaks(coat, texels, 0.3)
    add_lichen(coat, texels, 0.2)
    add_moss(coat, texels, dampness=0.38 + 0.2 * smoothstep(1.0, 3.0, y))
    return coat
