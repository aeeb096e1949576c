"""Antialiased shape masks and simple compositing on float RGB arrays.

Shapes are polygons in art pixels (floats); a mask is the coverage of each
pixel, found by drawing the shape four times larger and averaging.
"""

import math

import numpy as np
from PIL import Image, ImageDraw

SUPERSAMPLE = 4


def rounded_rect(x0, y0, x1, y1, radius, steps=10):
    """Outline of a rectangle with round corners."""
    points = []
    corners = ((x1 - radius, y0 + radius, -90),
               (x1 - radius, y1 - radius, 0),
               (x0 + radius, y1 - radius, 90),
               (x0 + radius, y0 + radius, 180))
    for cx, cy, start in corners:
        for i in range(steps + 1):
            angle = math.radians(start + 90.0 * i / steps)
            points.append((cx + radius * math.cos(angle),
                           cy + radius * math.sin(angle)))
    return points


def ellipse(cx, cy, rx, ry, steps=96):
    return [(cx + rx * math.cos(2 * math.pi * i / steps),
             cy + ry * math.sin(2 * math.pi * i / steps))
            for i in range(steps)]


def bezier(p0, p1, p2, p3, steps=16):
    """Points of a cubic curve, without its first point."""
    points = []
    for i in range(1, steps + 1):
        t = i / steps
        u = 1.0 - t
        points.append((u ** 3 * p0[0] + 3 * u * u * t * p1[0]
                       + 3 * u * t * t * p2[0] + t ** 3 * p3[0],
                       u ** 3 * p0[1] + 3 * u * u * t * p1[1]
                       + 3 * u * t * t * p2[1] + t ** 3 * p3[1]))
    return points


def path(start, *curves, steps=16):
    """A polygon from a start point and cubic segments (c1, c2, end)."""
    points = [start]
    for c1, c2, end in curves:
        points += bezier(points[-1], c1, c2, end, steps)
    return points


def mirror(points, axis_x):
    """The polygon and its mirror image about x = axis_x, as one outline."""
    return points + [(2 * axis_x - x, y) for x, y in reversed(points)]


def mask(size, polygons, holes=()):
    """Coverage of the union of polygons minus holes, as a float array."""
    width, height = size
    all_points = [p for poly in polygons for p in poly]
    x0 = max(int(math.floor(min(p[0] for p in all_points))) - 1, 0)
    y0 = max(int(math.floor(min(p[1] for p in all_points))) - 1, 0)
    x1 = min(int(math.ceil(max(p[0] for p in all_points))) + 2, width)
    y1 = min(int(math.ceil(max(p[1] for p in all_points))) + 2, height)
    result = np.zeros((height, width), np.float32)
    if x1 <= x0 or y1 <= y0:
        return result
    s = SUPERSAMPLE
    image = Image.new("L", ((x1 - x0) * s, (y1 - y0) * s), 0)
    pen = ImageDraw.Draw(image)

    def scaled(poly):
        return [((x - x0) * s, (y - y0) * s) for x, y in poly]

    for poly in polygons:
        pen.polygon(scaled(poly), fill=255)
    for poly in holes:
        pen.polygon(scaled(poly), fill=0)
    small = image.reduce(s)
    result[y0:y1, x0:x1] = np.asarray(small, np.float32) / 255.0
    return result


def lines(size, polylines, width_px):
    """Coverage of stroked polylines of a given width."""
    width, height = size
    s = SUPERSAMPLE
    all_points = [p for line in polylines for p in line]
    pad = width_px + 2
    x0 = max(int(min(p[0] for p in all_points) - pad), 0)
    y0 = max(int(min(p[1] for p in all_points) - pad), 0)
    x1 = min(int(max(p[0] for p in all_points) + pad), width)
    y1 = min(int(max(p[1] for p in all_points) + pad), height)
    result = np.zeros((height, width), np.float32)
    image = Image.new("L", ((x1 - x0) * s, (y1 - y0) * s), 0)
    pen = ImageDraw.Draw(image)
    for line in polylines:
        pen.line([((x - x0) * s, (y - y0) * s) for x, y in line], fill=255,
                 width=max(int(round(width_px * s)), 1), joint="curve")
    small = image.reduce(s)
    result[y0:y1, x0:x1] = np.asarray(small, np.float32) / 255.0
    return result


def _box_blur(field, radius, axis):
    """Mean over a window of 2 * radius + 1 along one axis, edges clamped."""
    pad = [(0, 0)] * field.ndim
    pad[axis] = (radius + 1, radius)
    padded = np.pad(field, pad, mode="edge")
    summed = np.cumsum(padded, axis=axis, dtype=np.float64)
    size = field.shape[axis]
    upper = np.take(summed, np.arange(2 * radius + 1, 2 * radius + 1 + size),
                    axis=axis)
    lower = np.take(summed, np.arange(0, size), axis=axis)
    return ((upper - lower) / (2 * radius + 1)).astype(np.float32)


def blur(field, sigma):
    """Close to a Gaussian blur: three box blurs along each axis."""
    # Three passes of width n have the variance of a Gaussian with
    # sigma^2 = (n^2 - 1) / 4.
    width = math.sqrt(4.0 * sigma * sigma + 1.0)
    radius = max(int(round((width - 1.0) / 2.0)), 1)
    for axis in (0, 1):
        for _ in range(3):
            field = _box_blur(field, radius, axis)
    return field


def box(coverage, pad=0):
    """Slices around the non-zero part of a coverage, grown by pad, or None
    when it is empty."""
    rows = np.flatnonzero(coverage.any(axis=1))
    if rows.size == 0:
        return None
    cols = np.flatnonzero(coverage.any(axis=0))
    height, width = coverage.shape
    return (slice(max(rows[0] - pad, 0), min(rows[-1] + 1 + pad, height)),
            slice(max(cols[0] - pad, 0), min(cols[-1] + 1 + pad, width)))


def over(canvas, coverage, colour):
    """Paint colour (RGB triple or array) with the given coverage."""
    area = box(coverage)
    if area is None:
        return
    cov = coverage[area][..., None]
    colour = np.asarray(colour, np.float32)
    if colour.ndim == 3:
        colour = np.broadcast_to(colour, canvas.shape)[area]
    region = canvas[area]
    region *= 1.0 - cov
    region += cov * colour


def rgb(hex_colour):
    value = hex_colour.lstrip("#")
    return np.array([int(value[i:i + 2], 16) / 255.0 for i in (0, 2, 4)],
                    np.float32)


def gradient(stops, t):
    """Colours along stops [(position, rgb), ...] at the values t."""
    positions = np.array([p for p, _ in stops], np.float32)
    colours = np.array([c for _, c in stops], np.float32)
    t = np.clip(t, positions[0], positions[-1])
    out = np.empty(t.shape + (3,), np.float32)
    for channel in range(3):
        out[..., channel] = np.interp(t, positions, colours[:, channel])
    return out
