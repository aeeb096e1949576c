"""Where the window's widgets sit, in art pixels.

The art is 1536 x 1024 for a 960 x 640 window, so every widget rectangle of
the form is multiplied by 1.6; panels painted at these places end up exactly
under the widgets that draw over them.
"""

ART_SIZE = (1536, 1024)
SCALE = 1.6

# Nothing outside this rectangle may be visible (inclusive corners).
OUTLINE_LIMIT = (8, 8, 1527, 989)
INSIDE_ALPHA = 253

# The fire clip's place in the art: x, y, width, height.
FIRE_RECT = (576, 96, 448, 608)


def art_rect(x, y, width, height):
    """A window rectangle in art pixels, as x0, y0, x1, y1 floats."""
    return (x * SCALE, y * SCALE, (x + width) * SCALE, (y + height) * SCALE)


NEWS = art_rect(83, 263, 247, 142)
PROGRESS = art_rect(173, 446, 604, 12)
# The recessed panel behind the progress bar, status lines and radios.
INSTRUMENT_PANEL = (258.0, 707.0, 1262.0, 828.0)
PLATES = (
    art_rect(100, 525, 113, 39),   # Auto PK
    art_rect(231, 525, 116, 39),   # Auto Train
    art_rect(610, 525, 118, 39),   # settings
    art_rect(750, 525, 111, 39),   # restart
)
START_PLATE = art_rect(385, 517, 192, 54)
MEDALLIONS = (art_rect(824, 56, 30, 30), art_rect(860, 56, 30, 30))
PLATE_RADIUS = 6 * SCALE
PROGRESS_RADIUS = 5 * SCALE
