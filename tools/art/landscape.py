"""The evening scene behind the frame: dusk sky, layered misty mountains,
pines, a pagoda and the brazier the fire burns in."""

import math

import numpy as np

from . import draw
from .layout import ART_SIZE
from .noise import Fractal, smoothstep

WIDTH, HEIGHT = ART_SIZE
SUN = (1168.0, 452.0)
BRAZIER_X = 800.0
BRAZIER_RIM_Y = 600.0
# Half axes of the bowl's open mouth.
MOUTH = (100.0, 13.0)
LEDGE_Y = 694.0
FOOT_Y = 676.0

SKY = (
    (0.0, draw.rgb("#0b0e24")),
    (200.0, draw.rgb("#1a1c40")),
    (320.0, draw.rgb("#372a55")),
    (410.0, draw.rgb("#6e3d62")),
    (480.0, draw.rgb("#b85e5c")),
    (535.0, draw.rgb("#e98c58")),
    (600.0, draw.rgb("#ffbe78")),
)
MIST = draw.rgb("#b98a98")

# Mountain layers from far to near: ridge base line, peaks as
# (x, height, half width), roughness, colour at the ridge, colour at the foot.
LAYERS = (
    (530.0, ((150, 150, 130), (420, 190, 150), (700, 110, 120),
             (930, 150, 110), (1330, 215, 130), (1500, 150, 110)),
     18.0, "#6a4a70", "#a26a7a"),
    (570.0, ((40, 250, 170), (330, 160, 110), (860, 150, 110),
             (1020, 175, 100), (1420, 260, 140)),
     22.0, "#47345a", "#7c5268"),
    (615.0, ((-20, 320, 160), (250, 215, 120), (700, 200, 150),
             (930, 150, 110), (1260, 290, 100), (1560, 300, 150)),
     26.0, "#2c2240", "#574058"),
    (665.0, ((-40, 400, 190), (190, 250, 110), (1320, 270, 110),
             (1590, 420, 200)),
     30.0, "#171322", "#35283a"),
)


def _coords():
    ys = np.arange(HEIGHT, dtype=np.float32)[:, None]
    xs = np.arange(WIDTH, dtype=np.float32)[None, :]
    return xs, ys


def _sky(rng, xs, ys):
    positions = np.array([p for p, _ in SKY], np.float32)
    colours = np.array([c for _, c in SKY], np.float32)
    column = np.stack([np.interp(ys[:, 0], positions, colours[:, c])
                       for c in range(3)], axis=-1)
    sky = np.broadcast_to(column[:, None, :], (HEIGHT, WIDTH, 3)).copy()
    # A warm bloom around the low sun and a gentler one across the horizon.
    dx = (xs - SUN[0]) / 520.0
    dy = (ys - SUN[1]) / 300.0
    bloom = np.exp(-(dx * dx + dy * dy) * 2.2)
    sky += bloom[..., None] * draw.rgb("#ffb070") * 0.55
    sky = np.minimum(sky, 1.0)
    # Thin bands of cloud, lit from below.
    clouds = Fractal(rng, 4, 6, 5)
    n = clouds(xs / 256.0, ys / 42.0)
    band = smoothstep(140.0, 230.0, ys) * (1.0 - smoothstep(380.0, 470.0, ys))
    cloud = smoothstep(0.52, 0.72, n) * band
    lit = draw.gradient(((150.0, draw.rgb("#6b4a6e")),
                         (300.0, draw.rgb("#c8707a")),
                         (430.0, draw.rgb("#ffc08a"))), ys[:, 0])
    sky = sky * (1.0 - cloud[..., None] * 0.6) + (
        cloud[..., None] * 0.6 * lit[:, None, :])
    # The sun itself, with a soft edge.
    r = np.hypot(xs - SUN[0], ys - SUN[1])
    disc = 1.0 - smoothstep(30.0, 34.0, r)
    draw.over(sky, disc.astype(np.float32), draw.rgb("#fff3cf"))
    halo = np.exp(-((r - 20.0).clip(0.0) / 38.0) ** 2) * 0.35
    sky += halo[..., None] * draw.rgb("#ffe2a8")
    return np.minimum(sky, 1.0)


def _ridge(rng, base, peaks, roughness):
    """Ridge line of one layer: steep, lopsided peaks with craggy crests."""
    xs = np.arange(WIDTH, dtype=np.float32)
    height = np.zeros(WIDTH, np.float32)
    for x, h, w in peaks:
        left, right = w * rng.uniform(0.75, 1.2), w * rng.uniform(0.75, 1.2)
        d = np.where(xs < x, (x - xs) / left, (xs - x) / right)
        height = np.maximum(height, h * np.exp(-d ** 1.2))
    row = np.zeros((1, 1), np.float32)
    broad = Fractal(rng, 1, 12, 6, gain=0.55)(xs[None, :] / 128.0, row)[0]
    # Ridged noise: sharp notches and pinnacles, mostly on the high parts.
    crag = Fractal(rng, 1, 48, 4, gain=0.6)(xs[None, :] / 32.0, row)[0]
    crag = 1.0 - np.abs(2.0 * crag - 1.0)
    high = np.clip(height / max(height.max(), 1.0), 0.0, 1.0)
    return base - height - (broad - 0.5) * 2.0 * roughness - \
        crag * roughness * 0.9 * high


def _mountains(rng, canvas, xs, ys):
    ridges = []
    for index, (base, peaks, rough, top, foot) in enumerate(LAYERS):
        ridge = _ridge(rng, base, peaks, rough)
        ridges.append(ridge)
        below = ys - ridge[None, :]
        cover = np.clip(below + 0.5, 0.0, 1.0)
        depth = np.clip(below / (base - ridge.min() + 80.0), 0.0, 1.0)
        colour = draw.gradient(((0.0, draw.rgb(top)), (1.0, draw.rgb(foot))),
                               depth ** 0.8)
        # Faces turned to the low sun on the right are lit, the others in
        # shade; the effect fades down the slope.
        slope = np.gradient(draw.blur(ridge[None, :].repeat(3, 0), 6.0)[1])
        facing = np.clip(slope[None, :] * 1.5, -1.0, 1.0)
        fade = np.exp(-np.clip(below, 0.0, None) / 140.0)
        colour = colour * (1.0 + 0.22 * facing * fade)[..., None]
        # Rock texture: vertical folds, stronger on near layers.
        grain = Fractal(rng, 8, 48, 4)(xs / 24.0, ys / 110.0)
        colour = colour * (1.0 + (grain[..., None] - 0.5) * 0.16
                           * (index + 1))
        # Backlit rim where the ridge faces the sun.
        near_sun = np.exp(-((xs - SUN[0]) / 420.0) ** 2)
        rim = np.exp(-np.clip(below, 0.0, None) / 2.5)
        colour += (rim * near_sun * (0.55 - 0.1 * index))[..., None] * \
            draw.rgb("#ffc890")
        draw.over(canvas, cover, colour)
        # Mist settling in the valley at this layer's foot.
        mist_noise = Fractal(rng, 2, 8, 5)(xs / 192.0, ys / 48.0)
        mist = smoothstep(base - 120.0, base + 10.0, ys) * \
            (1.0 - smoothstep(base + 10.0, base + 80.0, ys))
        mist = mist * (0.35 + 0.65 * mist_noise) * (0.75 - 0.08 * index)
        draw.over(canvas, np.clip(mist, 0.0, 1.0), MIST)
    return ridges


def _pad(cx, cy, half, height, bumps):
    """A flat, cloud-edged layer of pine needles."""
    top = []
    bottom = []
    for i in range(61):
        u = -1.0 + 2.0 * i / 60
        envelope = math.sqrt(max(1.0 - u * u, 0.0))
        scallop = 0.6 + 0.4 * abs(math.sin(math.pi * bumps * (u + 1.0) / 2))
        x = cx + u * half
        top.append((x, cy - height * scallop * envelope))
        bottom.append((x, cy + height * 0.35 * envelope))
    return top + list(reversed(bottom))


def _pine(x, y, size, lean):
    """Silhouette of a pine with flat layered foliage, rooted at (x, y).

    Returns the polygons of the foliage and the polylines of the trunk and
    branches with their widths."""
    top_x = x + lean * size
    top_y = y - size
    trunk = draw.bezier((x, y), (x + lean * size * 0.1, y - size * 0.4),
                        (top_x - lean * size * 0.5, top_y + size * 0.3),
                        (top_x, top_y), 12)
    strokes = [([(x, y)] + trunk, size * 0.06)]
    pads = []
    for t, width, side in ((0.42, 0.62, -1), (0.55, 0.5, 1), (0.7, 0.5, -1),
                           (0.82, 0.42, 1), (0.97, 0.34, 0)):
        stem = trunk[min(int(t * len(trunk)), len(trunk) - 1)]
        px = stem[0] + side * size * 0.24
        py = stem[1] - size * 0.02
        strokes.append(([stem, (px, py)], size * 0.025))
        pads.append(_pad(px, py, size * width * 0.6, size * 0.12,
                         2 + int(width * 6)))
    return pads, strokes


def _pagoda(x, y, scale):
    """Five tiers with upturned eaves, standing on (x, y)."""
    shapes = []
    tier_y = y
    for tier in range(5):
        half = (34.0 - tier * 4.5) * scale
        body = 11.0 * scale
        shapes.append([(x - half * 0.62, tier_y), (x + half * 0.62, tier_y),
                       (x + half * 0.62, tier_y - body),
                       (x - half * 0.62, tier_y - body)])
        eave_y = tier_y - body
        shapes.append(draw.path(
            (x - half - 5 * scale, eave_y - 5 * scale),
            ((x - half * 0.6, eave_y), (x - half * 0.3, eave_y - 6 * scale),
             (x, eave_y - 9 * scale)),
            ((x + half * 0.3, eave_y - 6 * scale), (x + half * 0.6, eave_y),
             (x + half + 5 * scale, eave_y - 5 * scale)),
            ((x + half * 0.5, eave_y + 2 * scale),
             (x - half * 0.5, eave_y + 2 * scale),
             (x - half - 5 * scale, eave_y - 5 * scale))))
        tier_y = eave_y - 6 * scale
    shapes.append([(x - 1.5 * scale, tier_y), (x + 1.5 * scale, tier_y),
                   (x, tier_y - 22 * scale)])
    return shapes


def _silhouettes(canvas, ridges):
    near, nearest = ridges[2], ridges[3]
    colour = draw.rgb("#3c2f4f")
    px = 1262.0
    base = float(near[int(px)]) + 14.0
    # A walled terrace cut into the summit carries the pagoda.
    terrace = [(px - 44.0, base + 40.0), (px - 34.0, base), (px + 34.0, base),
               (px + 44.0, base + 40.0)]
    draw.over(canvas, draw.mask(ART_SIZE, _pagoda(px, base, 1.25)
                                + [terrace]), colour)
    # Warm lights in the pagoda's windows.
    for tier in range(4):
        wy = base - 6.0 - tier * 26.0 * 1.25 * 0.81
        lights = draw.mask(ART_SIZE, [draw.ellipse(px, wy, 2.0, 2.6, 12)])
        draw.over(canvas, lights * 0.8, draw.rgb("#ffcf7a"))
    pine_colour = draw.rgb("#191320")
    pads = []
    strokes = {}
    for x, size, lean in ((1372.0, 150.0, -0.22), (1445.0, 115.0, 0.18),
                          (1298.0, 90.0, -0.1), (238.0, 110.0, 0.25),
                          (120.0, 140.0, -0.15)):
        tree_pads, tree_strokes = _pine(x, float(nearest[int(x)]) + 8.0,
                                        size, lean)
        pads += tree_pads
        for line, width in tree_strokes:
            strokes.setdefault(round(width, 1), []).append(line)
    draw.over(canvas, draw.mask(ART_SIZE, pads), pine_colour)
    for width, lines in strokes.items():
        draw.over(canvas, draw.lines(ART_SIZE, lines, width), pine_colour)
    # A few birds heading home.
    birds = []
    for bx, by, s in ((1010.0, 262.0, 7.0), (1034.0, 250.0, 5.5),
                      (1052.0, 268.0, 6.0), (1085.0, 244.0, 4.5)):
        birds.append([(bx - s, by - s * 0.45), (bx - s * 0.45, by - s * 0.5),
                      (bx, by), (bx + s * 0.45, by - s * 0.5),
                      (bx + s, by - s * 0.45)])
    draw.over(canvas, draw.lines(ART_SIZE, birds, 1.6) * 0.85,
              draw.rgb("#2b2038"))


def _dais(canvas, xs, ys):
    """Two stone steps the brazier stands on, lit from above by the fire."""
    cx = BRAZIER_X
    steps = ((FOOT_Y, FOOT_Y + 9.0, 128.0), (FOOT_Y + 9.0, LEDGE_Y, 170.0))
    for top, bottom, half in steps:
        face = draw.mask(ART_SIZE, [[(cx - half, top), (cx + half, top),
                                     (cx + half + 6.0, bottom),
                                     (cx - half - 6.0, bottom)]])
        t = np.clip((ys - top) / (bottom - top), 0.0, 1.0)
        lit = np.exp(-((xs - cx) / (half * 0.8)) ** 2)
        stone = draw.gradient(((0.0, draw.rgb("#8a6a5a")),
                               (0.3, draw.rgb("#4a3530")),
                               (1.0, draw.rgb("#2a1e1c"))), t)
        stone = stone * (0.55 + 0.6 * lit)[..., None]
        draw.over(canvas, face, stone)
        edge = np.clip(1.0 - np.abs(ys - top - 0.5), 0.0, 1.0) * face
        draw.over(canvas, edge * lit * 0.8, draw.rgb("#ffb070"))


def _brazier(canvas, xs, ys):
    """A bronze bowl on a stem and foot; the coals glow in the bowl."""
    cx, rim = BRAZIER_X, BRAZIER_RIM_Y
    bowl = draw.path((cx - 100.0, rim),
                     ((cx - 96.0, rim + 32.0), (cx - 60.0, rim + 48.0),
                      (cx - 24.0, rim + 52.0)),
                     ((cx - 19.0, rim + 60.0), (cx - 16.0, rim + 64.0),
                      (cx - 26.0, rim + 69.0)),
                     ((cx - 50.0, FOOT_Y - 6.0), (cx - 66.0, FOOT_Y - 3.0),
                      (cx - 68.0, FOOT_Y)))
    shape = draw.mirror(bowl, cx)
    cover = draw.mask(ART_SIZE, [shape])
    # Bronze lit from above by the fire: bright near the rim, dark below.
    t = np.clip((ys - rim) / (FOOT_Y - rim), 0.0, 1.0)
    side = np.clip(1.0 - np.abs(xs - cx) / 100.0, 0.0, 1.0)
    bronze = draw.gradient(((0.0, draw.rgb("#c26a2a")),
                            (0.25, draw.rgb("#6e3a1c")),
                            (0.6, draw.rgb("#3a1f14")),
                            (1.0, draw.rgb("#24130d"))), t)
    bronze = bronze * (0.7 + 0.5 * side ** 0.7)[..., None]
    draw.over(canvas, cover, bronze)
    # Gilt bands around the bowl and the foot.
    for band_y, half in ((rim + 20.0, 92.0), (FOOT_Y - 3.0, 70.0)):
        band = draw.mask(ART_SIZE, [[(cx - half, band_y - 2.0),
                                     (cx + half, band_y - 2.0),
                                     (cx + half, band_y + 2.0),
                                     (cx - half, band_y + 2.0)]]) * cover
        draw.over(canvas, band * 0.8, draw.rgb("#e0a84a"))
    # The open mouth of the bowl, with glowing coals.
    mouth = draw.mask(ART_SIZE, [draw.ellipse(cx, rim, *MOUTH)])
    draw.over(canvas, mouth, draw.rgb("#5a2410"))
    inner = draw.mask(ART_SIZE, [draw.ellipse(cx, rim + 1.0, 92.0, 9.5)])
    heat = np.clip(1.0 - np.abs(xs - cx) / 92.0, 0.0, 1.0)
    coals = draw.gradient(((0.0, draw.rgb("#7a1e08")),
                           (0.5, draw.rgb("#e0561a")),
                           (1.0, draw.rgb("#ffc25a"))), heat)
    draw.over(canvas, inner, coals)
    lip = draw.lines(ART_SIZE, [draw.ellipse(cx, rim, *MOUTH)
                                + [(cx + 100.0, rim)]], 2.0)
    draw.over(canvas, lip, draw.rgb("#f0b060"))


def render(rng):
    """The scene as a float RGB array; the console and frame go on top."""
    xs, ys = _coords()
    canvas = _sky(rng, xs, ys)
    ridges = _mountains(rng, canvas, xs, ys)
    _silhouettes(canvas, ridges)
    # Warm light the fire throws on the mist and rocks around it.
    glow = np.exp(-(((xs - BRAZIER_X) / 260.0) ** 2
                    + ((ys - (BRAZIER_RIM_Y - 90.0)) / 240.0) ** 2))
    canvas += glow[..., None] * draw.rgb("#ff8a3a") * 0.22
    _dais(canvas, xs, ys)
    _brazier(canvas, xs, ys)
    return np.clip(canvas, 0.0, 1.0)
