# Builds the program's own font family "Arial for Mirovanta Uni": Liberation
# Sans (metric-compatible with Arial) plus the maths characters the program
# types and stores, composed from Liberation's own outlines so that they
# match the text around them.
#
# Private-use characters and what they show:
#   U+F108 v with a dot above (dv/dt)      U+F109 subscript n
#   U+F10A subscript n-1                    U+F10B subscript n+1
#   U+F10C superscript -1 (inverse)         U+F10D superscript x
#   U+F10E superscript -x                   U+F10F superscript -y
#   U+F110 root of two                      U+F111 root of three
#   U+F112 x bar (mean of x)                U+F113 z bar
#   U+F114 t bar                            U+F115 p hat
#   U+F116 q hat                            U+F117 x hat
#   U+F118 y hat                            U+F119 x tilde
#   U+F11A y tilde                          U+F11B y bar (mean of y)
# Also superscript digits 0 and 4-9 and minus, subscript digits, the cube
# root, x with one and two dots, superscript y, and, for right-to-left
# layouts, U+FC0F (superscript -1) and U+FC22-U+FC26 (superscripts 2-6).
#
# Run by fontforge: fontforge -lang=py -script buildmathfont.py BASE.ttf OUT.ttf
import sys

import fontforge
import psMat

FAMILY = "Arial for Mirovanta Uni"
POSTSCRIPT = "ArialforMirovantaUni"

SUPERSCRIPT_SCALE = 0.6
DIGIT_RAISE = 563      # where Liberation's superscript two sits
LETTER_RAISE = 519     # where Liberation's superscript n sits
SUBSCRIPT_DROP = -220
CAPITAL_ACCENT_RAISE = 334
BAR_THICKNESS = 100
ROOT_INDEX_SCALE = 0.45   # the small 3 of the cube root
ROOT_INDEX_RAISE = 640
ROOT_INDEX_ROOM = 260


def compose_row(font, code, parts, name=None):
    """A glyph made of characters side by side: parts are (code, scale, raise)."""
    glyph = font.createChar(code, name or "uni%04X" % code)
    glyph.clear()
    x = 0.0
    for part_code, scale, raise_by in parts:
        source = font[part_code]
        left = source.boundingBox()[0] * scale
        glyph.addReference(source.glyphname,
                           psMat.compose(psMat.scale(scale), psMat.translate(x - left + 20, raise_by)))
        x += (source.boundingBox()[2] - source.boundingBox()[0]) * scale + 40
    glyph.width = int(x + 40)
    return glyph


def superscript(font, code, parts):
    """Superscript characters side by side; digits and signs at the digits' height, letters at n's."""
    rows = []
    for part in parts:
        raise_by = LETTER_RAISE if chr(part).isalpha() else DIGIT_RAISE
        rows.append((part, SUPERSCRIPT_SCALE, raise_by))
    return compose_row(font, code, rows)


def subscript(font, code, parts):
    return compose_row(font, code, [(part, SUPERSCRIPT_SCALE, SUBSCRIPT_DROP) for part in parts])


def accented(font, code, base, accent, capital=False):
    """A letter with an accent centred above it."""
    glyph = font.createChar(code, "uni%04X" % code)
    glyph.clear()
    letter = font[base]
    mark = font[accent]
    glyph.addReference(letter.glyphname, psMat.identity())
    bx0, _, bx1, _ = letter.boundingBox()
    mx0, _, mx1, _ = mark.boundingBox()
    shift_x = (bx0 + bx1) / 2 - (mx0 + mx1) / 2
    shift_y = CAPITAL_ACCENT_RAISE if capital else 0
    glyph.addReference(mark.glyphname, psMat.translate(shift_x, shift_y))
    glyph.width = letter.width
    return glyph


def root(font, code, digit):
    """The radical sign with a digit under its bar."""
    glyph = font.createChar(code, "uni%04X" % code)
    glyph.clear()
    radical = font[0x221A]
    number = font[digit]
    rx0, _, rx1, ry1 = radical.boundingBox()
    glyph.addReference(radical.glyphname, psMat.identity())
    nx0, _, nx1, _ = number.boundingBox()
    start = rx1 - 40
    glyph.addReference(number.glyphname, psMat.translate(start - nx0 + 40, 0))
    end = start + (nx1 - nx0) + 120
    pen = glyph.glyphPen(replace=False)
    pen.moveTo((rx1 - 60, ry1 - BAR_THICKNESS))
    pen.lineTo((rx1 - 60, ry1))
    pen.lineTo((end, ry1))
    pen.lineTo((end, ry1 - BAR_THICKNESS))
    pen.closePath()
    pen = None
    glyph.width = int(end + 60)
    return glyph


def cube_root(font):
    """The radical sign with a small 3 above the short stroke of its crook."""
    glyph = font.createChar(0x221B, "uni221B")
    glyph.clear()
    radical = font[0x221A]
    glyph.addReference(radical.glyphname, psMat.translate(ROOT_INDEX_ROOM, 0))
    glyph.addReference(font[0x33].glyphname,
                       psMat.compose(psMat.scale(ROOT_INDEX_SCALE), psMat.translate(60, ROOT_INDEX_RAISE)))
    glyph.width = radical.width + ROOT_INDEX_ROOM
    return glyph


def copy_of(font, code, source_code):
    glyph = font.createChar(code, "uni%04X" % code)
    glyph.clear()
    source = font[source_code]
    glyph.addReference(source.glyphname, psMat.identity())
    glyph.width = source.width
    return glyph


def build(font):
    minus = 0x2212
    # Superscripts and subscripts Liberation lacks.
    for digit, code in [(0x30, 0x2070), (0x34, 0x2074), (0x35, 0x2075), (0x36, 0x2076), (0x37, 0x2077),
                        (0x38, 0x2078), (0x39, 0x2079)]:
        superscript(font, code, [digit])
    superscript(font, 0x207B, [minus])
    superscript(font, 0x02B8, [ord("y")])
    for index in range(10):
        subscript(font, 0x2080 + index, [0x30 + index])
    cube_root(font)
    accented(font, 0x1E8B, ord("x"), 0x02D9)
    accented(font, 0x1E8D, ord("x"), 0x00A8)

    # The private-use maths characters.
    accented(font, 0xF108, ord("v"), 0x02D9)
    subscript(font, 0xF109, [ord("n")])
    subscript(font, 0xF10A, [ord("n"), minus, ord("1")])
    subscript(font, 0xF10B, [ord("n"), ord("+"), ord("1")])
    superscript(font, 0xF10C, [minus, ord("1")])
    superscript(font, 0xF10D, [ord("x")])
    superscript(font, 0xF10E, [minus, ord("x")])
    superscript(font, 0xF10F, [minus, ord("y")])
    root(font, 0xF110, ord("2"))
    root(font, 0xF111, ord("3"))
    accented(font, 0xF112, ord("x"), 0x02C9)
    accented(font, 0xF113, ord("z"), 0x02C9)
    accented(font, 0xF114, ord("t"), 0x02C9)
    accented(font, 0xF115, ord("p"), 0x02C6)
    accented(font, 0xF116, ord("q"), 0x02C6)
    accented(font, 0xF117, ord("x"), 0x02C6)
    accented(font, 0xF118, ord("y"), 0x02C6)
    accented(font, 0xF119, ord("x"), 0x02DC)
    accented(font, 0xF11A, ord("y"), 0x02DC)
    accented(font, 0xF11B, ord("y"), 0x02C9)

    # Right-to-left superscripts: the same marks at the code points the program uses for them.
    copy_of(font, 0xFC0F, 0xF10C)
    for offset, code in enumerate([0x00B2, 0x00B3, 0x2074, 0x2075, 0x2076]):
        copy_of(font, 0xFC22 + offset, code)


def rename(font):
    font.familyname = FAMILY
    font.fontname = POSTSCRIPT
    font.fullname = FAMILY
    kept = [entry for entry in font.sfnt_names
            if entry[1] in ("Copyright", "License", "License URL", "Trademark", "Manufacturer", "Designer")]
    for strid, value in [("Family", FAMILY), ("SubFamily", "Regular"), ("Fullname", FAMILY),
                         ("PostScriptName", POSTSCRIPT), ("UniqueID", FAMILY + " Regular"),
                         ("Version", "Version 1.0")]:
        kept.append(("English (US)", strid, value))
    font.sfnt_names = tuple(kept)


def main():
    base, out = sys.argv[1], sys.argv[2]
    font = fontforge.open(base)
    build(font)
    for glyph in font.glyphs():
        if glyph.unicode >= 0xF108 and glyph.unicode <= 0xF11B or glyph.unicode in (0x221B, 0x1E8B, 0x1E8D):
            glyph.unlinkRef()
            glyph.removeOverlap()
    rename(font)
    font.generate(out)


main()
