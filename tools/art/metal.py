"""Gilt and lacquer materials shared by the frame, the console and the
icons."""

import numpy as np

from . import draw

GOLD = (
    (0.0, draw.rgb("#3e2408")),
    (0.3, draw.rgb("#8a5a1a")),
    (0.55, draw.rgb("#d29a3a")),
    (0.8, draw.rgb("#f6d27a")),
    (1.0, draw.rgb("#fff4c8")),
)
LIGHT = np.array([-0.55, -0.83], np.float32)  # from the upper left


def gold(level):
    """Gold shaded by a light level in [0, 1]."""
    return draw.gradient(GOLD, level)


def bevel_light(height):
    """Light level of a height field lit from the upper left, 0.5 when
    flat."""
    gy, gx = np.gradient(height)
    return np.clip(0.5 - (gx * LIGHT[0] + gy * LIGHT[1]) * 0.9, 0.0, 1.0)
