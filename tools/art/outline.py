"""The window's shape: an ornamented frame outline, and how deep inside it
each pixel lies (for the carved bands of the frame)."""

import math

import numpy as np

from . import draw
from .layout import ART_SIZE, OUTLINE_LIMIT

CENTRE_X = ART_SIZE[0] / 2.0
LEFT, TOP, RIGHT, BOTTOM = 22.0, 46.0, 1513.0, 974.0
NOTCH = 30.0


def _body():
    """The main panel with concave notches cut into its corners."""
    points = []
    corners = ((LEFT, TOP, 0.0), (RIGHT, TOP, 90.0),
               (RIGHT, BOTTOM, 180.0), (LEFT, BOTTOM, 270.0))
    for cx, cy, start in corners:
        # Concave: the arc runs backwards round the corner point.
        for i in range(13):
            angle = math.radians(start + 90.0 - 90.0 * i / 12)
            points.append((cx + NOTCH * math.cos(angle),
                           cy + NOTCH * math.sin(angle)))
    return points


def _crest():
    """A raised crest at the top centre: a roof with upturned eaves either
    side of a round medallion."""
    half = draw.path((566.0, TOP),
                     ((604.0, TOP - 1.0), (622.0, 36.0), (628.0, 21.0)),
                     ((652.0, 29.0), (690.0, 33.0), (726.0, 29.0)),
                     ((742.0, 27.0), (754.0, 26.0), (CENTRE_X, 26.0)))
    return draw.mirror(half, CENTRE_X)


def crest_medallion():
    """Centre and radius of the crest's medallion."""
    return CENTRE_X, 45.0, 37.0


def _bottom_tab():
    half = draw.path((590.0, BOTTOM - 2),
                     ((620.0, BOTTOM), (640.0, 989.0), (680.0, 989.0)),
                     ((720.0, 989.0), (760.0, 989.0), (CENTRE_X, 989.0)))
    return draw.mirror(half, CENTRE_X)


def _side_bosses():
    """Half-round bosses at mid-height of both sides."""
    cy = 520.0
    return [draw.ellipse(LEFT + 16.0, cy, 30.0, 44.0),
            draw.ellipse(RIGHT - 16.0, cy, 30.0, 44.0)]


def coverage():
    """Antialiased coverage of the window's shape, zero outside the limit."""
    cx, cy, radius = crest_medallion()
    shapes = [_body(), _crest(), _bottom_tab(),
              draw.ellipse(cx, cy, radius, radius)]
    shapes += _side_bosses()
    result = draw.mask(ART_SIZE, shapes)
    x0, y0, x1, y1 = OUTLINE_LIMIT
    limit = np.zeros_like(result)
    limit[y0:y1 + 1, x0:x1 + 1] = 1.0
    return result * limit


def studs():
    """Gilt studs on the border: centre and radius, in the corner notches'
    bends and on the side bosses."""
    bend = (NOTCH + 15.0) / math.sqrt(2.0)
    points = [(LEFT + bend, TOP + bend, 6.0), (RIGHT - bend, TOP + bend, 6.0),
              (LEFT + bend, BOTTOM - bend, 6.0),
              (RIGHT - bend, BOTTOM - bend, 6.0)]
    points += [(LEFT + 2.0, 520.0, 8.0), (RIGHT - 2.0, 520.0, 8.0)]
    return points


def body_coverage():
    """Coverage of the main panel alone, without the ornaments."""
    return draw.mask(ART_SIZE, [_body()])


def depth(cover, reach=64):
    """Distance in pixels from each inside pixel to the nearest outside one.

    Jump flooding: every pixel keeps the nearest outside pixel found so far
    and looks at what its neighbours at halving strides have found. Pixels
    deeper than reach get reach.
    """
    height, width = cover.shape
    ys, xs = np.mgrid[0:height, 0:width].astype(np.float32)
    outside = cover < 0.5
    far = np.float32(1e6)
    seed_x = np.where(outside, xs, far)
    seed_y = np.where(outside, ys, far)
    stride = 1
    while stride * 2 < reach:
        stride *= 2
    strides = []
    while stride >= 1:
        strides.append(stride)
        stride //= 2
    for step in strides + [1]:
        best = (seed_x - xs) ** 2 + (seed_y - ys) ** 2
        for dy in (-step, 0, step):
            for dx in (-step, 0, step):
                if dx == 0 and dy == 0:
                    continue
                cand_x = _shifted(seed_x, dx, dy, far)
                cand_y = _shifted(seed_y, dx, dy, far)
                dist = (cand_x - xs) ** 2 + (cand_y - ys) ** 2
                closer = dist < best
                seed_x = np.where(closer, cand_x, seed_x)
                seed_y = np.where(closer, cand_y, seed_y)
                best = np.where(closer, dist, best)
    distance = np.sqrt((seed_x - xs) ** 2 + (seed_y - ys) ** 2)
    # Half a pixel to the edge between the pixel centres, and the rim's own
    # antialiasing for sub-pixel placement.
    distance = np.minimum(distance, reach) - 0.5 + (cover - 0.5)
    return np.where(outside, cover - 0.5, distance).astype(np.float32)


def _shifted(field, dx, dy, fill):
    """field moved so that out[y, x] = field[y + dy, x + dx]."""
    height, width = field.shape
    out = np.full_like(field, fill)
    ys = slice(max(-dy, 0), height - max(dy, 0))
    yt = slice(max(dy, 0), height - max(-dy, 0))
    xs = slice(max(-dx, 0), width - max(dx, 0))
    xt = slice(max(dx, 0), width - max(-dx, 0))
    out[ys, xs] = field[yt, xt]
    return out
