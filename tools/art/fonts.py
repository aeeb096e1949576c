"""Small fonts of our own: three under the names the old launcher carried,
and one that the tests install as the only fallback for a CJK letter.

The program never opens the first three; they only have to be valid fonts of
the right kind and names. Each holds a few geometric glyphs.
"""

import io
import math

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.boundsPen import BoundsPen
from fontTools.pens.t2CharStringPen import T2CharStringPen
from fontTools.pens.ttGlyphPen import TTGlyphPen

UNITS_PER_EM = 1000
ASCENT = 800
DESCENT = 200
# Fixed head timestamps (seconds since 1904) keep the bytes reproducible.
TIMESTAMP = 3_786_825_600
VERSION = "Version 1.000"
NOTICE = "Geometric placeholder glyphs made for the Brasmere launcher demo."


def _box(pen, x0, y0, x1, y1):
    pen.moveTo((x0, y0))
    pen.lineTo((x0, y1))
    pen.lineTo((x1, y1))
    pen.lineTo((x1, y0))
    pen.closePath()


def _polygon(pen, points):
    pen.moveTo(points[0])
    for point in points[1:]:
        pen.lineTo(point)
    pen.closePath()


def _ring(centre, radius, count, clockwise):
    cx, cy = centre
    step = -1 if clockwise else 1
    return [(round(cx + radius * math.cos(step * 2 * math.pi * i / count)),
             round(cy + radius * math.sin(step * 2 * math.pi * i / count)))
            for i in range(count)]


def _notdef(pen):
    _box(pen, 60, 0, 540, 700)
    _polygon(pen, [(120, 60), (480, 60), (480, 640), (120, 640)])


def _period(pen):
    _box(pen, 90, 0, 210, 120)


def _hyphen(pen):
    _box(pen, 60, 260, 440, 360)


def _letter_a(pen):
    _polygon(pen, [(20, 0), (300, 700), (580, 0), (450, 0), (300, 390),
                   (150, 0)])


def _letter_i(pen):
    _box(pen, 80, 0, 220, 700)


def _letter_o(pen):
    _polygon(pen, _ring((330, 350), 330, 24, clockwise=True))
    _polygon(pen, _ring((330, 350), 200, 24, clockwise=False))


def _diamond(pen):
    _polygon(pen, [(50, 350), (350, 700), (650, 350), (350, 0)])


# Glyph name, code point, advance width, outline.
GLYPHS = (
    (".notdef", None, 600, _notdef),
    ("space", 0x20, 280, None),
    ("period", 0x2E, 300, _period),
    ("hyphen", 0x2D, 500, _hyphen),
    ("A", 0x41, 600, _letter_a),
    ("I", 0x49, 300, _letter_i),
    ("O", 0x4F, 660, _letter_o),
    ("uni25C6", 0x25C6, 700, _diamond),
)


def _fallback_letter(pen):
    """A box with a stroke through it, the shape of U+4E2D."""
    _box(pen, 100, 150, 900, 550)
    _polygon(pen, [(200, 250), (800, 250), (800, 450), (200, 450)])
    _box(pen, 450, -50, 550, 800)


# The fixture answers for one Han letter and nothing the other fonts of the
# tests have, so a text mixing both is laid out in two runs.
FALLBACK_GLYPHS = (
    (".notdef", None, 600, _notdef),
    ("uni4E2D", 0x4E2D, 1000, _fallback_letter),
)


def _builder(family, style, bold, cff, glyphs=GLYPHS):
    builder = FontBuilder(UNITS_PER_EM, isTTF=not cff)
    order = [name for name, _, _, _ in glyphs]
    builder.setupGlyphOrder(order)
    builder.setupCharacterMap({code: name for name, code, _, _ in glyphs
                               if code is not None})
    ps_name = (family + "-" + style).replace(" ", "")
    if cff:
        charstrings = {}
        for name, _, advance, draw in glyphs:
            pen = T2CharStringPen(advance, None)
            if draw:
                draw(pen)
            charstrings[name] = pen.getCharString()
        builder.setupCFF(ps_name, {"FullName": family + " " + style,
                                   "FamilyName": family,
                                   "Weight": style},
                         charstrings, {})
    else:
        outlines = {}
        for name, _, _, draw in glyphs:
            pen = TTGlyphPen(None)
            if draw:
                draw(pen)
            outlines[name] = pen.glyph()
        builder.setupGlyf(outlines)
    builder.setupHorizontalMetrics({
        name: (advance, _left_bearing(draw))
        for name, _, advance, draw in glyphs})
    builder.setupHorizontalHeader(ascent=ASCENT, descent=-DESCENT)
    builder.setupNameTable({
        "copyright": NOTICE,
        "familyName": family,
        "styleName": style,
        "uniqueFontIdentifier": VERSION + ";" + ps_name,
        "fullName": family + " " + style,
        "version": VERSION,
        "psName": ps_name,
    })
    builder.setupOS2(sTypoAscender=ASCENT, sTypoDescender=-DESCENT,
                     usWinAscent=ASCENT, usWinDescent=DESCENT,
                     usWeightClass=700 if bold else 400,
                     fsSelection=0x20 if bold else 0x40,
                     achVendID="BRSM")
    builder.setupPost()
    builder.updateHead(created=TIMESTAMP, modified=TIMESTAMP,
                       macStyle=1 if bold else 0)
    return builder


def _left_bearing(draw):
    if draw is None:
        return 0
    pen = BoundsPen(None)
    draw(pen)
    return pen.bounds[0]


def _save(builder):
    out = io.BytesIO()
    builder.save(out)
    return out.getvalue()


def philosopher_bold():
    """OpenType with CFF outlines."""
    return _save(_builder("Philosopher", "Bold", bold=True, cff=True))


def title_game_regular():
    return _save(_builder("Fz Title Game V2", "Regular", bold=False,
                          cff=False))


def tahoma_bold():
    return _save(_builder("Tahoma", "Bold", bold=True, cff=False))


def fallback_fixture():
    return _save(_builder("Brasmere Fallback", "Regular", bold=False,
                          cff=False, glyphs=FALLBACK_GLYPHS))
