"""The measures that the throne's shapes and its carvings must agree on."""

STEP_RADII = 5.3, 4.45, 3.6
STEP_HEIGHT = 0.4
DAIS_TOP = STEP_HEIGHT * len(STEP_RADII)
CARPET_HALF_WIDTH = 1.05

PLINTH_TOP = 1.6
SEAT_TOP = 3.0
ARM_X = 1.62
SCROLL_Y, SCROLL_Z, SCROLL_RADIUS = 3.9, 1.1, 0.52
POST_X = 1.85

BACK_Z = -1.4
# The right half of a pointed arch, from its foot to its tip.
BACK_OUTLINE = [(1.5, 1.5), (1.5, 6.9), (1.46, 7.4), (1.32, 7.85), (1.08, 8.25), (0.74, 8.6), (0.36, 8.92),
                (0.0, 9.45)]
HALO_Y = 7.15
HALO_RADII = 2.05, 2.8

OBELISK_X, OBELISK_Z = 5.7, -2.2
