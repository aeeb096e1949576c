"""The window's background picture: scene, panels, frame and title, with
the outline as its alpha channel."""

import numpy as np
from PIL import Image, ImageDraw, ImageFont

from . import console, draw, frame, icons, landscape, metal, outline
from .layout import ART_SIZE, INSIDE_ALPHA

TITLE_FONT = "/usr/share/fonts/truetype/liberation2/LiberationSerif-Bold.ttf"


def _text_mask(text, size, centre_x, top, spacing=0):
    """Coverage of a line of text drawn four times larger, and its width."""
    s = draw.SUPERSAMPLE
    font = ImageFont.truetype(TITLE_FONT, size * s)
    image = Image.new("L", (ART_SIZE[0] * s, ART_SIZE[1] * s), 0)
    pen = ImageDraw.Draw(image)
    widths = [pen.textlength(ch, font=font) for ch in text]
    total = sum(widths) + spacing * s * (len(text) - 1)
    x = centre_x * s - total / 2.0
    for ch, advance in zip(text, widths):
        pen.text((x, top * s), ch, font=font, fill=255)
        x += advance + spacing * s
    return np.asarray(image.reduce(s), np.float32) / 255.0, total / s


def _title(canvas):
    """The game's name in gilt letters in the free sky at the upper left."""
    centre = 318.0
    big, _ = _text_mask("BRASMERE", 64, centre, 104.0, spacing=7)
    small, width = _text_mask("KIẾM HIỆP · TOLVANE", 20, centre, 190.0,
                              spacing=4)
    letters = np.maximum(big, small)
    halo = draw.blur(letters, 10.0)
    canvas *= (1.0 - np.clip(halo * 0.9, 0.0, 0.55))[..., None]
    outline_cover = np.clip(draw.blur(letters, 1.4) * 3.0, 0.0, 1.0)
    draw.over(canvas, outline_cover, draw.rgb("#1e0e08"))
    ys = np.arange(ART_SIZE[1], dtype=np.float32)[:, None]
    level = np.where(ys < 185.0, 1.0 - (ys - 112.0) / 70.0,
                     1.0 - (ys - 192.0) / 26.0)
    level = np.clip(0.4 + 0.55 * level, 0.0, 1.0) * np.ones_like(letters)
    draw.over(canvas, letters, metal.gold(level))
    # Rules either side of the subtitle, ending in small diamonds.
    rule_y = 203.0
    gap = width / 2.0 + 14.0
    rules = []
    for side in (-1.0, 1.0):
        near = centre + side * gap
        far = centre + side * (gap + 70.0)
        rules.append([(near, rule_y), (far, rule_y)])
    draw.over(canvas, draw.lines(ART_SIZE, rules, 1.4), draw.rgb("#d9a44c"))
    diamonds = [[(x - 5.0, rule_y), (x, rule_y - 5.0), (x + 5.0, rule_y),
                 (x, rule_y + 5.0)]
                for x in (centre - gap - 74.0, centre + gap + 74.0)]
    draw.over(canvas, draw.mask(ART_SIZE, diamonds), draw.rgb("#e8b85c"))


def _crest_emblem(canvas):
    """The flame emblem of the window icon, set into the crest."""
    cx, cy, radius = outline.crest_medallion()
    size = int(round(2.0 * (radius - 6.0)))
    emblem = np.asarray(icons.emblem(size, simple=False), np.float32) / 255.0
    x0 = int(round(cx - size / 2.0))
    y0 = int(round(cy - size / 2.0 + 2.0))
    region = canvas[y0:y0 + size, x0:x0 + size]
    draw.over(region, emblem[..., 3], emblem[..., :3])


def render(rng):
    """The picture as an RGBA uint8 array."""
    canvas = landscape.render(rng)
    console.render(rng, canvas)
    _title(canvas)
    cover = outline.coverage()
    frame.render(rng, canvas, outline.depth(cover),
                 outline.depth(outline.body_coverage()))
    frame.studs(canvas, outline.studs())
    _crest_emblem(canvas)
    rgb = np.clip(np.round(canvas * 255.0), 0, 255).astype(np.uint8)
    alpha = np.round(cover * INSIDE_ALPHA).astype(np.uint8)
    rgb[alpha == 0] = 0
    return np.dstack([rgb, alpha])
