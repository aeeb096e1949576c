"""The flame emblem at every icon size, and the Windows icon container."""

import io
import struct

import numpy as np
from PIL import Image

from . import draw, metal

OUTER_FLAME = (
    (0.50, 0.86),
    ((0.30, 0.86), (0.22, 0.70), (0.26, 0.56)),
    ((0.29, 0.46), (0.35, 0.40), (0.37, 0.29)),
    ((0.42, 0.38), (0.44, 0.43), (0.45, 0.47)),
    ((0.46, 0.33), (0.52, 0.21), (0.59, 0.11)),
    ((0.61, 0.25), (0.70, 0.33), (0.72, 0.45)),
    ((0.74, 0.40), (0.75, 0.38), (0.77, 0.35)),
    ((0.83, 0.52), (0.80, 0.72), (0.66, 0.82)),
    ((0.61, 0.85), (0.56, 0.86), (0.50, 0.86)),
)
INNER_FLAME = (
    (0.50, 0.81),
    ((0.40, 0.81), (0.37, 0.69), (0.42, 0.59)),
    ((0.46, 0.51), (0.50, 0.47), (0.53, 0.36)),
    ((0.57, 0.48), (0.64, 0.56), (0.62, 0.68)),
    ((0.61, 0.77), (0.56, 0.81), (0.50, 0.81)),
)
# Small icons: one plain flame shape, drawn larger, so 16 px still reads.
SIMPLE_FLAME = (
    (0.50, 0.88),
    ((0.26, 0.88), (0.18, 0.68), (0.27, 0.50)),
    ((0.33, 0.38), (0.42, 0.30), (0.45, 0.12)),
    ((0.60, 0.24), (0.82, 0.40), (0.80, 0.64)),
    ((0.78, 0.80), (0.66, 0.88), (0.50, 0.88)),
)
SIMPLE_CORE = (
    (0.50, 0.83),
    ((0.40, 0.83), (0.36, 0.72), (0.42, 0.62)),
    ((0.46, 0.55), (0.50, 0.50), (0.52, 0.42)),
    ((0.60, 0.52), (0.64, 0.62), (0.61, 0.72)),
    ((0.59, 0.80), (0.55, 0.83), (0.50, 0.83)),
)

ICO_SIZES = (16, 24, 32, 48, 64, 128, 256)


def _shape(outline, size, scale=1.0, centre=(0.5, 0.5)):
    def at(point):
        return ((centre[0] + (point[0] - 0.5) * scale) * size,
                (centre[1] + (point[1] - 0.5) * scale) * size)

    start, *curves = outline
    return draw.path(at(start), *[tuple(at(p) for p in c) for c in curves])


def emblem(size, simple):
    """RGBA image of the flame emblem; simple drops the fine details."""
    shape = (size, size)
    c = size / 2.0
    ys = np.arange(size, dtype=np.float32)[:, None] + 0.5
    xs = np.arange(size, dtype=np.float32)[None, :] + 0.5
    canvas = np.zeros((size, size, 3), np.float32)
    alpha = np.zeros((size, size), np.float32)

    def paint(cover, colour):
        draw.over(canvas, cover, colour)
        alpha[:] = alpha + cover * (1.0 - alpha)

    ring = 0.085 if simple else 0.06
    outer = draw.mask(shape, [draw.ellipse(c, c, c - 0.5, c - 0.5, 128)])
    paint(outer, draw.rgb("#2a1206"))
    gilt = draw.mask(shape, [draw.ellipse(c, c, c * 0.97, c * 0.97, 128)])
    level = np.clip(1.05 - (ys + xs * 0.4) / (size * 1.2), 0.0, 1.0)
    paint(gilt, metal.gold(0.25 + 0.7 * level))
    face_r = c * (0.97 - 2 * ring)
    face = draw.mask(shape, [draw.ellipse(c, c, face_r, face_r, 128)])
    r = np.hypot(xs - c, ys - c * 1.15) / face_r
    paint(face, draw.gradient(((0.0, draw.rgb("#8c1c08")),
                               (0.55, draw.rgb("#4e0d05")),
                               (1.0, draw.rgb("#220503"))), r))
    t = ys / size * np.ones((1, size), np.float32)
    if simple:
        flame = draw.mask(shape, [_shape(SIMPLE_FLAME, size, 0.92,
                                         (0.5, 0.52))])
        paint(flame, draw.gradient(((0.15, draw.rgb("#fff0b0")),
                                    (0.5, draw.rgb("#ffb22e")),
                                    (0.9, draw.rgb("#f06416"))), t))
        core = draw.mask(shape, [_shape(SIMPLE_CORE, size, 0.92,
                                        (0.5, 0.52))])
        paint(core, draw.rgb("#fff8dc"))
    else:
        glow = np.exp(-(((xs - c) / (size * 0.22)) ** 2
                        + ((ys - size * 0.56) / (size * 0.26)) ** 2))
        canvas += (glow * face * 0.45)[..., None] * draw.rgb("#ff7a20")
        flame = draw.mask(shape, [_shape(OUTER_FLAME, size, 0.86,
                                         (0.5, 0.53))])
        shade = draw.gradient(((0.1, draw.rgb("#fff2c0")),
                               (0.35, draw.rgb("#ffc240")),
                               (0.65, draw.rgb("#f57a1a")),
                               (0.9, draw.rgb("#c83a0c"))), t)
        paint(flame, shade)
        inner = draw.mask(shape, [_shape(INNER_FLAME, size, 0.86,
                                         (0.5, 0.53))])
        paint(inner, draw.gradient(((0.35, draw.rgb("#fffbe8")),
                                    (0.8, draw.rgb("#ffd868"))), t))
    rgba = np.dstack([np.clip(canvas, 0.0, 1.0), np.clip(alpha, 0.0, 1.0)])
    return Image.fromarray(np.round(rgba * 255.0).astype(np.uint8), "RGBA")


def png_bytes(image):
    out = io.BytesIO()
    image.save(out, format="PNG")
    return out.getvalue()


def ico(pngs):
    """ICONDIR, one entry per image, then the PNG data itself."""
    header = struct.pack("<HHH", 0, 1, len(pngs))
    offset = len(header) + 16 * len(pngs)
    entries = b""
    for size, data in pngs:
        side = 0 if size >= 256 else size
        entries += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32,
                               len(data), offset)
        offset += len(data)
    return header + entries + b"".join(data for _, data in pngs)
