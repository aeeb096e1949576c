"""The panels under the widgets: the news parchment, the console with the
progress trough and status lines, the button plates and the caption
medallions."""

import math

import numpy as np

from . import draw, metal
from .landscape import LEDGE_Y
from .layout import (ART_SIZE, INSTRUMENT_PANEL, MEDALLIONS, NEWS,
                     PLATE_RADIUS, PLATES, PROGRESS, PROGRESS_RADIUS,
                     START_PLATE)
from .noise import Fractal

WIDTH, HEIGHT = ART_SIZE
# Free ground left and right of the instrument panel.
CONSOLE_ORNAMENTS = (156.0, 1380.0)


def _rect_mask(rect, radius, grow=0.0):
    x0, y0, x1, y1 = rect
    return draw.mask(ART_SIZE, [draw.rounded_rect(
        x0 - grow, y0 - grow, x1 + grow, y1 + grow, max(radius + grow, 0.5))])


def _ring(rect, radius, outer, inner):
    """Coverage of a rounded band from inner to outer pixels around rect."""
    return np.clip(_rect_mask(rect, radius, outer)
                   - _rect_mask(rect, radius, inner), 0.0, 1.0)


def _shadow(canvas, cover, offset, sigma, strength):
    area = draw.box(cover, offset + int(4 * sigma) + 2)
    shifted = np.roll(cover[area], (offset, offset // 2), axis=(0, 1))
    shade = draw.blur(shifted, sigma) * strength
    canvas[area] *= (1.0 - shade)[..., None]


def _vertical(rect, stops, ys):
    y0, y1 = rect[1], rect[3]
    return draw.gradient(stops, (ys - y0) / (y1 - y0))


def _console(rng, canvas, xs, ys):
    """Dark carved wood below the ledge the brazier stands on."""
    body = (ys >= LEDGE_Y).astype(np.float32) * np.ones_like(xs)
    grain = Fractal(rng, 6, 3, 5)(xs / 512.0, ys / 10.0)
    fine = Fractal(rng, 24, 8, 3)(xs / 96.0, ys / 3.0)
    wood = draw.gradient(((LEDGE_Y, draw.rgb("#3a2118")),
                          (820.0, draw.rgb("#26140e")),
                          (990.0, draw.rgb("#170b08"))), ys[:, 0])
    wood = wood[:, None, :] * (0.86 + 0.2 * grain + 0.06 * fine)[..., None]
    draw.over(canvas, body, wood)
    # Gilt moulding along the ledge, rounded so it catches the light.
    t = (ys - LEDGE_Y) / 9.0
    moulding = np.clip(1.0 - np.abs(t - 0.5) * 2.0, 0.0, 1.0) ** 0.5
    level = np.clip(0.95 - t * 0.7, 0.0, 1.0) * np.ones_like(xs)
    draw.over(canvas, np.clip(moulding * 1.4, 0.0, 1.0) * np.ones_like(xs),
              metal.gold(level))
    shadow = np.exp(-np.clip(ys - LEDGE_Y - 9.0, 0.0, None) / 5.0) * \
        (ys > LEDGE_Y + 9.0)
    canvas *= (1.0 - 0.45 * shadow * np.ones_like(xs))[..., None]


def _instrument_panel(canvas):
    """A recessed panel holding the progress trough and the status lines, so
    their light text has a dark ground."""
    cover = _rect_mask(INSTRUMENT_PANEL, 14.0)
    canvas *= (1.0 - 0.5 * cover)[..., None]
    # Inner shadow under the upper edge.
    inner = _rect_mask(INSTRUMENT_PANEL, 14.0, -1.0)
    shifted = np.roll(inner, 5, axis=0)
    shade = np.clip(inner - draw.blur(shifted, 4.0), 0.0, 1.0)
    canvas *= (1.0 - 0.6 * shade)[..., None]
    ring = _ring(INSTRUMENT_PANEL, 14.0, 1.5, 0.0)
    draw.over(canvas, ring * 0.7, draw.rgb("#b07a34"))


def _trough(canvas, ys):
    cover = _rect_mask(PROGRESS, PROGRESS_RADIUS)
    _shadow(canvas, cover, 2, 2.0, 0.5)
    rim = _ring(PROGRESS, PROGRESS_RADIUS, 2.5, 0.0)
    level = np.clip(1.0 - (ys - PROGRESS[1]) / (PROGRESS[3] - PROGRESS[1]),
                    0.0, 1.0) * 0.55 + 0.35
    draw.over(canvas, rim, metal.gold(level * np.ones_like(rim)))
    inside = _vertical(PROGRESS, ((0.0, draw.rgb("#070302")),
                                  (0.5, draw.rgb("#160a06")),
                                  (1.0, draw.rgb("#2a150c"))), ys[:, 0])
    draw.over(canvas, cover, inside[:, None, :])


def _dark_plate(canvas, rect, ys):
    cover = _rect_mask(rect, PLATE_RADIUS)
    _shadow(canvas, cover, 4, 4.0, 0.6)
    edge = _rect_mask(rect, PLATE_RADIUS, 2.5)
    height = draw.blur(edge, 1.5)
    draw.over(canvas, edge, metal.gold(metal.bevel_light(height * 6.0)))
    fill = _vertical(rect, ((0.0, draw.rgb("#4a2a1c")),
                            (0.12, draw.rgb("#33190f")),
                            (0.6, draw.rgb("#220f09")),
                            (1.0, draw.rgb("#170905"))), ys[:, 0])
    draw.over(canvas, cover, fill[:, None, :])
    # A thin inner gilt line, set one pixel in.
    inner = _ring(rect, PLATE_RADIUS, -2.0, -3.2)
    draw.over(canvas, inner * 0.55, draw.rgb("#b88540"))


def _start_plate(canvas, xs, ys):
    rect = START_PLATE
    x0, y0, x1, y1 = rect
    cy = (y0 + y1) / 2.0
    # Flame-warm glow around the plate, then scroll wings at both ends.
    glow = np.exp(-(((xs - (x0 + x1) / 2.0) / 260.0) ** 2
                    + ((ys - cy) / 70.0) ** 2))
    canvas += glow[..., None] * draw.rgb("#ff9a40") * 0.18
    wings = []
    for side in (-1.0, 1.0):
        edge = x0 + 2.0 if side < 0 else x1 - 2.0
        tip = edge + side * 34.0
        wings.append(draw.path(
            (edge, cy - 26.0),
            ((edge + side * 10.0, cy - 12.0), (tip - side * 14.0, cy - 6.0),
             (tip, cy)),
            ((tip - side * 14.0, cy + 6.0), (edge + side * 10.0, cy + 12.0),
             (edge, cy + 26.0))))
    wing_cover = draw.mask(ART_SIZE, wings)
    draw.over(canvas, wing_cover, metal.gold(
        metal.bevel_light(draw.blur(wing_cover, 2.0) * 8.0) * 0.8))
    cover = _rect_mask(rect, PLATE_RADIUS + 2.0)
    _shadow(canvas, cover, 5, 5.0, 0.7)
    edge = _rect_mask(rect, PLATE_RADIUS + 2.0, 3.0)
    draw.over(canvas, edge, draw.rgb("#6a3a0e"))
    fill = _vertical(rect, ((0.0, draw.rgb("#fff3bd")),
                            (0.18, draw.rgb("#fbd97c")),
                            (0.55, draw.rgb("#eba83e")),
                            (0.85, draw.rgb("#c9791f")),
                            (1.0, draw.rgb("#a85e14"))), ys[:, 0])
    # A soft sheen across the upper half.
    sheen = np.exp(-((ys - (y0 + 14.0)) / 10.0) ** 2) * 0.25
    draw.over(canvas, cover, fill[:, None, :] + sheen[..., None])
    inner = _ring(rect, PLATE_RADIUS + 2.0, -3.0, -4.5)
    draw.over(canvas, inner * 0.7, draw.rgb("#fff6d0"))


def _medallion(canvas, rect, xs, ys):
    x0, y0, x1, y1 = rect
    cx, cy = (x0 + x1) / 2.0, (y0 + y1) / 2.0
    radius = (x1 - x0) / 2.0
    outer = draw.mask(ART_SIZE, [draw.ellipse(cx, cy, radius + 3.0,
                                              radius + 3.0)])
    _shadow(canvas, outer, 3, 3.0, 0.6)
    draw.over(canvas, outer, metal.gold(metal.bevel_light(
        draw.blur(outer, 1.5) * 7.0)))
    inner = draw.mask(ART_SIZE, [draw.ellipse(cx, cy, radius - 1.0,
                                              radius - 1.0)])
    r = np.hypot(xs - (cx - 6.0), ys - (cy - 8.0)) / (radius * 1.6)
    fill = draw.gradient(((0.0, draw.rgb("#5a3020")),
                          (0.6, draw.rgb("#2a130b")),
                          (1.0, draw.rgb("#140805"))), r)
    draw.over(canvas, inner, fill)


def _news_panel(rng, canvas, xs, ys):
    x0, y0, x1, y1 = NEWS
    frame = _rect_mask(NEWS, 6.0, 12.0)
    _shadow(canvas, frame, 6, 6.0, 0.65)
    draw.over(canvas, frame, draw.rgb("#2a160e"))
    for outer, inner in ((12.0, 10.0), (4.0, 2.0)):
        ring = _ring(NEWS, 6.0, outer, inner)
        level = np.clip(1.0 - (ys - y0 + 12.0) / (y1 - y0 + 24.0), 0.0, 1.0)
        draw.over(canvas, ring, metal.gold((0.35 + 0.55 * level)
                                           * np.ones_like(ring)))
    cover = _rect_mask(NEWS, 3.0)
    mottle = Fractal(rng, 4, 6, 5)(xs / 80.0, ys / 80.0)
    fibre = Fractal(rng, 32, 4, 3)(xs / 120.0, ys / 3.0)
    edge = np.minimum(np.minimum(xs - x0, x1 - xs),
                      np.minimum(ys - y0, y1 - ys))
    burn = np.exp(-np.clip(edge, 0.0, None) / 14.0)
    paper = draw.rgb("#f0e2c0") * (0.92 + 0.12 * mottle + 0.012 * fibre)[
        ..., None]
    paper = paper * (1.0 - 0.22 * burn)[..., None] + \
        (0.22 * burn)[..., None] * draw.rgb("#b98a52")
    draw.over(canvas, cover, paper)


def _bagua(canvas, cx, cy, radius):
    """An octagon of the eight trigrams round a ring, in gilt line work."""
    shapes = []
    ring = []
    for k in range(8):
        angle = math.pi / 8.0 + k * math.pi / 4.0
        ring.append((cx + radius * math.cos(angle),
                     cy + radius * math.sin(angle)))
    lines = [ring + [ring[0]]]
    inner = radius * 0.42
    lines.append(draw.ellipse(cx, cy, inner, inner, 64)
                 + [(cx + inner, cy)])
    # Three bars per side, broken or whole as the trigram has it.
    trigrams = ("111", "110", "101", "100", "011", "010", "001", "000")
    for k, trigram in enumerate(trigrams):
        angle = k * math.pi / 4.0
        ux, uy = math.cos(angle), math.sin(angle)
        tx, ty = -uy, ux
        for bar, whole in enumerate(trigram):
            r = radius * (0.56 + 0.13 * bar)
            half = radius * 0.2
            mx, my = cx + ux * r, cy + uy * r
            pieces = ((-half, half),) if whole == "1" else \
                ((-half, -half * 0.25), (half * 0.25, half))
            for a, b in pieces:
                shapes.append([(mx + tx * s + ux * d, my + ty * s + uy * d)
                               for s, d in ((a, -2.0), (b, -2.0), (b, 2.0),
                                            (a, 2.0))])
    cover = np.maximum(draw.mask(ART_SIZE, shapes),
                       draw.lines(ART_SIZE, lines, 2.0))
    draw.over(canvas, draw.blur(cover, 1.5) * 0.6, draw.rgb("#0a0403"))
    draw.over(canvas, cover * 0.85, draw.rgb("#c8944a"))
    dot = draw.mask(ART_SIZE, [draw.ellipse(cx, cy, 6.0, 6.0, 32)])
    draw.over(canvas, dot, draw.rgb("#e6b35c"))


def render(rng, canvas):
    """Paint the console and every panel onto the scene."""
    xs = np.arange(WIDTH, dtype=np.float32)[None, :]
    ys = np.arange(HEIGHT, dtype=np.float32)[:, None]
    _console(rng, canvas, xs, ys)
    _instrument_panel(canvas)
    _trough(canvas, ys)
    for rect in PLATES:
        _dark_plate(canvas, rect, ys)
    _start_plate(canvas, xs, ys)
    for rect in MEDALLIONS:
        _medallion(canvas, rect, xs, ys)
    _news_panel(rng, canvas, xs, ys)
    for cx in CONSOLE_ORNAMENTS:
        _bagua(canvas, cx, 768.0, 46.0)
