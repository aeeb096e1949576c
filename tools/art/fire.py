"""The fire clip: flames, embers and flickering light over the
background's own crop, looping without a seam.

Every moving part is periodic over the loop: the flame noise scrolls
upwards by whole lattice periods, and flicker, sway and embers are built
from whole numbers of cycles per loop.
"""

import math

import numpy as np
from PIL import Image

from . import draw
from .landscape import BRAZIER_RIM_Y, BRAZIER_X, MOUTH
from .layout import FIRE_RECT
from .noise import Fractal, smoothstep

FRAME_COUNT = 48
# Every fourth frame is shown a little longer: 36 x 60 ms + 12 x 70 ms.
DELAYS_MS = tuple(70 if i % 4 == 3 else 60 for i in range(FRAME_COUNT))
LOOP_MS = sum(DELAYS_MS)
# Everything the fire adds fades out this far from the clip's edges, so
# the edges show the background's own pixels.
EDGE_MARGIN = 36.0


def frame_times():
    """Start time of each frame as a fraction of the loop."""
    starts = np.cumsum((0,) + DELAYS_MS[:-1])
    return [start / LOOP_MS for start in starts]


class Fire:
    """Renders frames of the clip at any time of the loop (0 to 1)."""

    def __init__(self, rng, background_crop):
        self.background = background_crop.astype(np.float32) / 255.0
        height, width = self.background.shape[:2]
        self.xs = np.arange(width, dtype=np.float32)[None, :]
        self.ys = np.arange(height, dtype=np.float32)[:, None]
        self.base_x = BRAZIER_X - FIRE_RECT[0]
        self.base_y = BRAZIER_RIM_Y - FIRE_RECT[1]
        # Wrapping lattices, 8 cells high: scrolling by whole multiples of
        # 8 cells per loop brings every frame back to where it started.
        self.slow = Fractal(rng, 8, 8, 4)
        self.fast = Fractal(rng, 8, 16, 4)
        edge_x = np.minimum(self.xs, width - 1 - self.xs)
        edge_y = np.minimum(self.ys, height - 1 - self.ys)
        self.window = smoothstep(2.0, EDGE_MARGIN, edge_x) * \
            smoothstep(2.0, EDGE_MARGIN, edge_y)
        # Embers: start offset, phase, rises per loop, height, sway, tint
        # and size.
        self.embers = [(rng.uniform(-50.0, 50.0), rng.uniform(0.0, 1.0),
                        int(rng.integers(1, 3)), rng.uniform(200.0, 380.0),
                        rng.uniform(8.0, 30.0), rng.uniform(0.0, 1.0),
                        rng.uniform(1.2, 3.5))
                       for _ in range(24)]

    def _flicker(self, t):
        return (0.5 * math.sin(2 * math.pi * (3 * t + 0.1))
                + 0.3 * math.sin(2 * math.pi * (7 * t + 0.6))
                + 0.2 * math.sin(2 * math.pi * (13 * t + 0.3)))

    def _heat(self, t):
        xs, ys = self.xs, self.ys
        # Flame space: x in half widths of the bowl's mouth, y from the coals
        # (0) to the tips (1).
        fx = (xs - self.base_x) / 86.0
        fy = (self.base_y - ys) / 290.0
        # Noise rising through the flame: the slow field scrolls one
        # lattice period per loop, the fast one two. Both are stretched
        # upwards, so licks come out tall and thin.
        n1 = self.slow(xs / 60.0, ys / 120.0 + 8.0 * t)
        n2 = self.fast(xs / 22.0 + 3.0, ys / 52.0 + 16.0 * t)
        n = 0.55 * n1 + 0.45 * n2
        sway = 0.10 * math.sin(2 * math.pi * (2 * t)) + \
            0.05 * math.sin(2 * math.pi * (5 * t + 0.4))
        lift = np.clip(fy, 0.0, None)
        qx = fx - (n1 - 0.5) * 0.6 * lift - sway * lift * lift
        radius = np.sqrt((qx * (0.9 + lift * 1.6)) ** 2 + fy * fy)
        # The flame's edge is pushed out where the noise is high, so it
        # tears into separate licks higher up.
        edge = 1.0 - 3.2 * (radius - n * (0.95 + 0.5 * lift))
        heat = np.clip(edge, 0.0, 1.0) * (0.45 + 0.9 * n) * (1.1 - 0.5 * lift)
        # The flames rise from behind the bowl's front lip.
        across_mouth = np.clip(1.0 - ((xs - self.base_x) / MOUTH[0]) ** 2,
                               0.0, 1.0)
        lip = self.base_y + MOUTH[1] * np.sqrt(across_mouth) - 1.5
        heat = heat * (1.0 - smoothstep(lip - 1.5, lip, ys))
        # Licks that tear loose burn out before they drift far.
        heat = heat * (1.0 - smoothstep(0.7, 1.05, fy))
        return np.clip(heat * (1.0 + 0.06 * self._flicker(t)), 0.0, 1.0)

    def _embers(self, t, canvas):
        for x0, phase, speed, rise, sway, hue, size in self.embers:
            life = (t * speed + phase) % 1.0
            x = self.base_x + x0 * (1.0 - 0.3 * life) + sway * math.sin(
                2 * math.pi * (life * 2.0 + hue))
            y = self.base_y - 40.0 - rise * life
            glow = math.sin(math.pi * life) ** 1.5
            reach = int(3.0 * math.sqrt(size)) + 2
            left, right = max(int(x) - reach, 0), int(x) + reach + 1
            top, bottom = max(int(y) - reach, 0), int(y) + reach + 1
            d2 = (self.xs[:, left:right] - x) ** 2 + \
                (self.ys[top:bottom] - y) ** 2
            spot = np.exp(-d2 / size) * glow
            colour = draw.rgb("#ffd070") * (0.7 + 0.3 * hue)
            canvas[top:bottom, left:right] += spot[..., None] * colour

    def frame(self, t):
        heat = self._heat(t)
        # Black body colours: red first, then orange, yellow, white.
        glow = np.stack([np.clip(heat * 1.6 - 0.04, 0.0, 1.0),
                         np.clip(heat ** 2.2 * 1.5, 0.0, 1.0),
                         np.clip(heat ** 6.0 * 1.3, 0.0, 1.0)], axis=-1)
        cover = smoothstep(0.1, 0.4, heat)[..., None]
        out = self.background.copy()
        # Light on the surroundings, flickering with the flames.
        flicker = 1.0 + 0.25 * self._flicker(t)
        light = np.exp(-(((self.xs - self.base_x) / 190.0) ** 2
                         + ((self.ys - (self.base_y - 120.0)) / 230.0) ** 2))
        out += (light * 0.14 * flicker)[..., None] * draw.rgb("#ff9a40")
        out = out * (1.0 - 0.75 * cover) + glow
        self._embers(t, out)
        out = np.clip(out, 0.0, 1.0)
        w = self.window[..., None]
        out = self.background * (1.0 - w) + out * w
        return Image.fromarray(np.round(out * 255.0).astype(np.uint8), "RGB")
