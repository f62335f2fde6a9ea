"""The throne's surfaces: blue-grey stone, gold, crimson cloth, and the runes."""
import numpy as np

import materials
import noise
import ornament
import throne_plan as plan
from fields import centred_repeat, mix_colours, rgb, saturate, smoothstep
from materials import Coat, Material


def _facing(texels, axis):
    """A mask of the faces that look along an axis, either way."""
    return smoothstep(0.75, 0.9, np.abs(texels.normal[:, "xyz".index(axis)]))


def _across_square_shaft(texels, centre_x, centre_z):
    """The horizontal offset from the middle of whichever face of a mirrored pair of shafts a texel is on."""
    x, _, z = texels.position.T
    return np.where(_facing(texels, "x") > 0.5, z - centre_z, np.abs(x) - centre_x)


def _gild(coat, texels, mask):
    leaf = materials.gold(texels)
    leaf.height += 0.025
    coat.cover(leaf, mask)


def _throne_stone(texels):
    coat = materials.stone(texels, rgb(0.055, 0.072, 0.1), rgb(0.14, 0.165, 0.2), relief=0.012, specular=0.3)
    materials.add_cracks(coat, texels, size=1.8, width=0.012)
    materials.add_rain_streaks(coat, texels, 0.25)
    return coat


def _backrest(texels):
    """A sun around the gem, over a column of runes between two braids."""
    coat, face = _throne_stone(texels), _facing(texels, "z")
    x, y, _ = texels.position.T
    radius, angle = np.hypot(x, y - plan.HALO_Y), np.arctan2(x, y - plan.HALO_Y)
    below_sun = face * smoothstep(1.0, 1.05, radius) * (y < plan.HALO_Y)
    ornament.carve_braid(coat, y, np.abs(x) - 0.76, 0.46, below_sun)
    _gild(coat, texels, ornament.line(np.abs(x) - 0.45, 0.05) * below_sun)
    ray_edge = 0.98 - 1.5 * np.abs(centred_repeat(angle, np.pi / 8))
    _gild(coat, texels, face * smoothstep(0.015, -0.015, radius - ray_edge) * smoothstep(0.62, 0.65, radius))
    ornament.kindle(coat, radius - 0.56, 0.05, face)
    ornament.kindle(coat, ornament.rune_column(x, y - 4.0, 0.58, 3, seed=2), 0.07, face)
    return coat


def _seat(texels):
    coat, face = _throne_stone(texels), _facing(texels, "z")
    x, y, _ = texels.position.T
    ornament.carve_braid(coat, x, y - 2.18, 0.6, face)
    _gild(coat, texels, ornament.line(np.abs(y - 2.18) - 0.38, 0.06) * face)
    return coat


def _arm(texels):
    """A glowing spiral on the scroll, a framed rune on the flank, and a braid along the top and the front."""
    coat, flank = _throne_stone(texels), _facing(texels, "x")
    x, y, z = texels.position.T
    scroll_z, scroll_y = z - plan.SCROLL_Z, y - plan.SCROLL_Y
    from_axis = np.hypot(scroll_z, scroll_y)
    ornament.kindle(coat, ornament.spiral(scroll_z, scroll_y, 0.19), 0.05, flank * smoothstep(0.38, 0.34, from_axis))
    _gild(coat, texels, flank * ornament.line(from_axis - 0.45, 0.09))

    panel = ornament.rectangle(z + 0.08, y - 2.85, 0.66, 0.85)
    coat.height -= 0.05 * flank * smoothstep(0.0, -0.06, panel)
    _gild(coat, texels, flank * ornament.line(panel, 0.07))
    ornament.kindle(coat, ornament.rune_column(z + 0.08, y - 2.85, 1.0, 1, seed=5), 0.1, flank)

    around_scroll = plan.SCROLL_RADIUS * np.arctan2(scroll_y, scroll_z)
    along = np.where(from_axis < plan.SCROLL_RADIUS + 0.03, around_scroll, y - z)
    ornament.carve_braid(coat, along, np.abs(x) - plan.ARM_X, 0.42, 1.0 - flank)
    return coat


def _post(texels):
    coat, y = _throne_stone(texels), texels.position[:, 1]
    across = _across_square_shaft(texels, plan.POST_X, plan.BACK_Z + 0.1)
    ornament.carve_braid(coat, y, across, 0.44, smoothstep(2.4, 2.45, y))
    return coat


def _halo(texels):
    coat, face = _throne_stone(texels), _facing(texels, "z")
    coat.darken(0.5 * face)
    x, y = texels.position[:, 0], texels.position[:, 1] - plan.HALO_Y
    middle = np.mean(plan.HALO_RADII)
    _gild(coat, texels, face * ornament.line(np.abs(np.hypot(x, y) - middle) - 0.34, 0.07))
    ornament.kindle(coat, ornament.rune_circle(x, y, middle, 0.38, 30), 0.052, face)
    return coat


def _obelisk(texels):
    coat, y = _throne_stone(texels), texels.position[:, 1]
    across = _across_square_shaft(texels, plan.OBELISK_X, plan.OBELISK_Z)
    ornament.kindle(coat, ornament.rune_column(across, y - 1.65, 0.52, 4, seed=9), 0.06)
    return coat


def _step(texels):
    """Pale stone, with a braid around each riser and a circle of runes on the middle tread."""
    coat = materials.stone(texels, rgb(0.15, 0.145, 0.135), rgb(0.33, 0.3, 0.25), relief=0.014, specular=0.12)
    x, y, z = texels.position.T
    radius, tread = np.hypot(x, z), _facing(texels, "y")
    riser = smoothstep(0.5, 0.3, np.abs(texels.normal[:, 1]))
    materials.add_cracks(coat, texels, size=1.6, width=0.018)
    ornament.carve_braid(coat, np.arctan2(x, z) * 4.4, y % plan.STEP_HEIGHT - 0.17, 0.22, riser)
    outer, middle, inner = plan.STEP_RADII
    ornament.carve_braid(coat, np.arctan2(x, z) * outer, radius - (outer + middle) / 2, 0.42, tread)
    materials.add_moss(coat, texels, dampness=0.25 - 0.2 * y)

    rune_radius = (middle + inner) / 2
    coat.tint(rgb(0.025, 0.032, 0.045), 0.92 * tread * ornament.line(radius - rune_radius, 0.62))
    ornament.kindle(coat, ornament.rune_circle(x, -z, rune_radius, 0.42, 40, seed=4), 0.055, tread)
    _gild(coat, texels, tread * ornament.line(radius - inner + 0.3, 0.07))
    return coat


def _crystal(texels):
    """Each facet glows by its own amount, or the gem would be a flat patch of light."""
    facets = saturate(0.45 + 0.4 * texels.normal[:, 0] + 0.3 * texels.normal[:, 1] + texels.convexity)
    coat = Coat.plain(np.tile(rgb(0.02, 0.1, 0.16), (len(facets), 1)), height=0.0, specular=0.8)
    coat.glow = mix_colours(0.1 * materials.RUNE_LIGHT, rgb(0.05, 0.55, 1.0), facets ** 2)
    return coat


def _cloth(texels):
    wear = saturate(0.4 + 0.5 * noise.fractal(texels.position, 0.7, 5, roughness=0.7) + 0.5 * texels.convexity)
    folds = 0.03 * noise.fractal(texels.position * (0.4, 1.0, 1.0), 0.3, 2)
    return Coat.plain(mix_colours(rgb(0.1, 0.008, 0.013), rgb(0.27, 0.024, 0.028), wear), folds, specular=0.0)


def _cushion(texels):
    coat = _cloth(texels)
    x, y, z = texels.position.T
    from_seam = np.minimum(np.abs(centred_repeat(x + z, 0.75)), np.abs(centred_repeat(x - z, 0.75)))
    quilting = smoothstep(0.2, 0.0, from_seam) ** 2 * _facing(texels, "y")
    coat.height -= 0.05 * quilting
    coat.darken(0.45 * quilting)
    _gild(coat, texels, ornament.line(y - plan.SEAT_TOP - 0.14, 0.05))
    return coat


def _carpet(texels):
    coat = _cloth(texels)
    x, y, z = texels.position.T
    along, from_edge = np.hypot(x, z) - y, plan.CARPET_HALF_WIDTH - np.abs(x)
    lozenges = np.abs(centred_repeat(along, 1.25)) * 0.7 + np.abs(x)
    stitches = ornament.line(from_edge - 0.13, 0.09) + ornament.line(from_edge - 0.27, 0.03)
    stitches += ornament.line(lozenges - 0.4, 0.05) + ornament.line(lozenges, 0.26)
    coat.tint(rgb(0.55, 0.33, 0.08), stitches * saturate(0.85 + 0.4 * noise.fractal(texels.position, 0.1, 2)))
    return coat


PAINTERS = {Material.THRONE: _throne_stone, Material.BACKREST: _backrest, Material.SEAT: _seat, Material.ARM: _arm,
            Material.POST: _post, Material.HALO: _halo, Material.OBELISK: _obelisk, Material.STEP: _step,
            Material.GOLD: materials.gold, Material.CRYSTAL: _crystal, Material.CUSHION: _cushion,
            Material.CARPET: _carpet}
