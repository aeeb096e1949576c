"""The carved border that follows the window's outline: an outer gilt rim,
a band of dark lacquer with a fine gilt line, an inner gilt rim and a soft
shadow cast onto the scene."""

import numpy as np

from . import draw, metal
from .noise import Fractal, smoothstep

OUTER_RIM = 4.0
INNER_RIM = 29.0


def _band(depth, start, end):
    """Antialiased coverage of start <= depth < end."""
    return np.clip(depth - start + 0.5, 0.0, 1.0) * \
        np.clip(end - depth + 0.5, 0.0, 1.0)


def render(rng, canvas, depth, body_depth):
    """depth: into the whole outline; body_depth: into the main panel, whose
    inner rim is where the scene begins."""
    height, width = depth.shape
    xs = np.arange(width, dtype=np.float32)[None, :]
    ys = np.arange(height, dtype=np.float32)[:, None]
    # The frame is everything not yet INNER_RIM deep into the panel,
    # the ornaments outside the panel included.
    in_frame = np.clip(INNER_RIM - body_depth + 0.5, 0.0, 1.0)
    shade = np.exp(-np.clip(body_depth - INNER_RIM, 0.0, None) / 9.0) * 0.55
    canvas *= (1.0 - shade)[..., None]
    light = metal.bevel_light(depth)
    grain = Fractal(rng, 16, 16, 4)(xs / 24.0, ys / 24.0)
    lacquer = draw.rgb("#2e140c") * (0.8 + 0.4 * grain)[..., None]
    lacquer = lacquer * (0.75 + 0.5 * light)[..., None]
    draw.over(canvas, np.clip(depth - OUTER_RIM + 1.0, 0.0, 1.0) * in_frame,
              lacquer)
    keep_clear = np.clip(INNER_RIM - 5.0 - body_depth, 0.0, 1.0)
    line = _band(depth, 14.0, 15.6) * keep_clear
    draw.over(canvas, line * 0.8, metal.gold(0.3 + 0.5 * light))
    # Rounded gilt rims: lit on the side facing the light, dark opposite.
    for field, start, end in ((depth, 0.0, OUTER_RIM),
                              (body_depth, INNER_RIM - 3.0, INNER_RIM)):
        cover = _band(field, start, end)
        across = np.clip((field - start) / (end - start), 0.0, 1.0)
        profile = np.cos((across - 0.5) * np.pi)
        slope = smoothstep(0.0, 1.0, 1.0 - across) - 0.5
        level = 0.45 + 0.45 * profile + slope * (light - 0.5) * 1.6
        draw.over(canvas, cover, metal.gold(np.clip(level, 0.0, 1.0)))


def studs(canvas, centres):
    """Domed gilt studs, lit from the upper left."""
    height, width = canvas.shape[:2]
    xs = np.arange(width, dtype=np.float32)[None, :]
    ys = np.arange(height, dtype=np.float32)[:, None]
    for cx, cy, radius in centres:
        cover = draw.mask((width, height), [draw.ellipse(cx, cy, radius,
                                                         radius, 48)])
        dx = (xs - cx) / radius
        dy = (ys - cy) / radius
        dome = np.sqrt(np.clip(1.0 - dx * dx - dy * dy, 0.0, 1.0))
        level = np.clip(0.35 + 0.5 * dome - 0.45 * (dx * metal.LIGHT[0]
                                                    + dy * metal.LIGHT[1]),
                        0.0, 1.0)
        draw.over(canvas, cover, metal.gold(level))
