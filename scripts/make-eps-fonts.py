#!/usr/bin/python3
"""Writes the six font resource files of the EPS export into
data/KVL_Preferences: Type 3 fonts /f-0-0 to /f-5-0 made from the outlines
of the Liberation fonts (Debian fonts-liberation, SIL Open Font License 1.1),
with a glyph at each code of the export's character map.

Needs python3-fonttools; run it from the repository's top folder. The
generated files are kept in the repository, so building never needs it."""
import os
import sys

from fontTools.pens.basePen import BasePen
from fontTools.ttLib import TTFont

LIBERATION = "/usr/share/fonts/truetype/liberation"
FONTS = [
    ("KVL_postscript_TimesNewRoman.txt", "LiberationSerif-Regular.ttf"),
    ("KVL_postscript_TimesNewRomanItalic.txt", "LiberationSerif-Italic.ttf"),
    ("KVL_postscript_TimesNewRomanBold.txt", "LiberationSerif-Bold.ttf"),
    ("KVL_postscript_Arial.txt", "LiberationSans-Regular.ttf"),
    ("KVL_postscript_ArialItalic.txt", "LiberationSans-Italic.ttf"),
    ("KVL_postscript_ArialBold.txt", "LiberationSans-Bold.ttf"),
]

# (first code, first byte, last byte): the export's map from Windows-1253
# bytes to glyph codes.
RANGES = [
    (0x01, 0xE1, 0xF1), (0x12, 0xF3, 0xF9), (0x19, 0xC1, 0xD1), (0x2A, 0xD3, 0xD9),
    (0x31, 0x61, 0x7A), (0x4B, 0x41, 0x5A), (0x65, 0x27, 0x27), (0x66, 0x2E, 0x2E),
    (0x67, 0x2A, 0x2A), (0x68, 0x5F, 0x5F), (0x69, 0x31, 0x39), (0x72, 0x30, 0x30),
    (0x73, 0x20, 0x21), (0x75, 0x2D, 0x2D), (0x76, 0x2B, 0x2B), (0x77, 0x2F, 0x2F),
    (0x78, 0x3D, 0x3D), (0x79, 0x28, 0x29), (0x7B, 0x7E, 0x7E), (0x7C, 0x5B, 0x5B),
    (0x7D, 0x5D, 0x5D), (0x7E, 0x7B, 0x7B), (0x7F, 0x7D, 0x7D), (0x80, 0xB0, 0xB0),
    (0x81, 0xDC, 0xDF), (0x85, 0xFC, 0xFE), (0x88, 0xFA, 0xFA), (0x89, 0xC0, 0xC0),
    (0x8A, 0xFB, 0xFB), (0x8B, 0xE0, 0xE0), (0x8C, 0x3C, 0x3C), (0x8D, 0x3E, 0x3E),
    (0x8E, 0xF2, 0xF2), (0x8F, 0x7C, 0x7C), (0x90, 0x5C, 0x5C), (0x91, 0x3A, 0x3B),
    (0x93, 0x3F, 0x3F), (0x94, 0x22, 0x22), (0x95, 0x2C, 0x2C),
]


def code_map():
    codes = {}
    for code, first, last in RANGES:
        for b in range(first, last + 1):
            codes[code + b - first] = bytes([b]).decode("cp1253")
    assert len(codes) == 149, len(codes)
    return codes


class PostScriptPen(BasePen):
    """Outlines as m, l, c and h operators; quadratic pieces become cubic."""

    def __init__(self, glyphSet):
        super().__init__(glyphSet)
        self.ops = []

    @staticmethod
    def _n(v):
        r = round(v, 1)
        return str(int(r)) if r == int(r) else str(r)

    def _pt(self, *pts):
        return " ".join(self._n(c) for p in pts for c in p)

    def _moveTo(self, pt):
        self.ops.append(self._pt(pt) + " m")

    def _lineTo(self, pt):
        self.ops.append(self._pt(pt) + " l")

    def _curveToOne(self, p1, p2, p3):
        self.ops.append(self._pt(p1, p2, p3) + " c")

    def _qCurveToOne(self, q, p):
        p0 = self._getCurrentPoint()
        c1 = (p0[0] + 2.0 / 3.0 * (q[0] - p0[0]), p0[1] + 2.0 / 3.0 * (q[1] - p0[1]))
        c2 = (p[0] + 2.0 / 3.0 * (q[0] - p[0]), p[1] + 2.0 / 3.0 * (q[1] - p[1]))
        self._curveToOne(c1, c2, p)

    def _closePath(self):
        self.ops.append("h")


def wrap(ops, width=100):
    lines, line = [], ""
    for op in ops:
        if len(line) + len(op) + 1 > width:
            lines.append(line)
            line = op
        else:
            line = op if not line else line + " " + op
    if line:
        lines.append(line)
    return lines


def write_font(index, out_name, ttf_name, folder):
    font = TTFont(os.path.join(LIBERATION, ttf_name))
    cmap = font.getBestCmap()
    glyphs = font.getGlyphSet()
    upem = font["head"].unitsPerEm
    head = font["head"]
    name = "f-%d-0" % index
    out = []
    out.append("%%%%BeginResource: font %s" % name)
    out.append("%% %s: the outlines of %s (Liberation fonts, SIL Open Font License 1.1)," % (name, ttf_name))
    out.append("% a glyph at each code of the export's character map. Made by scripts/make-eps-fonts.py.")
    out.append("11 dict begin")
    out.append("/FontType 3 def")
    out.append("/FontName /%s def" % name)
    out.append("/FontMatrix [%s 0 0 %s 0 0] def" % (repr(1.0 / upem), repr(1.0 / upem)))
    out.append("/FontBBox [%d %d %d %d] def" % (head.xMin, head.yMin, head.xMax, head.yMax))
    out.append("/m { moveto } def /l { lineto } def /c { curveto } def /h { closepath } def")
    out.append("/Encoding 256 array def")
    out.append("0 1 255 { Encoding exch /.notdef put } for")
    codes = code_map()
    for code in sorted(codes):
        out.append("Encoding %d /c%02x put" % (code, code))
    out.append("/CharProcs %d dict def" % (len(codes) + 1))
    out.append("CharProcs begin")
    out.append("/.notdef { 0 0 0 0 0 0 setcachedevice } def")
    for code in sorted(codes):
        ch = codes[code]
        gname = cmap.get(ord(ch))
        if gname is None:
            sys.exit("%s has no glyph for U+%04X" % (ttf_name, ord(ch)))
        glyph = glyphs[gname]
        pen = PostScriptPen(glyphs)
        glyph.draw(pen)
        bounds = font["glyf"][gname]
        if hasattr(bounds, "xMin") and pen.ops:
            box = "%d %d %d %d" % (bounds.xMin, bounds.yMin, bounds.xMax, bounds.yMax)
        else:
            box = "0 0 0 0"
        body = ["%d 0 %s setcachedevice" % (glyph.width, box)] + pen.ops + ["fill"]
        lines = wrap(body)
        out.append("/c%02x { %% U+%04X" % (code, ord(ch)))
        out.extend(" " + ln for ln in lines)
        out.append("} def")
    out.append("end")
    out.append("/BuildGlyph { exch begin CharProcs exch 2 copy known not { pop /.notdef } if get exec end } def")
    out.append("/BuildChar { 1 index /Encoding get exch get 1 index /BuildGlyph get exec } def")
    out.append("currentdict end")
    out.append("/%s exch definefont pop" % name)
    out.append("%%EndResource")
    with open(os.path.join(folder, out_name), "w", newline="\n") as f:
        f.write("\n".join(out) + "\n")


def main():
    folder = os.path.join("data", "KVL_Preferences")
    for index, (out_name, ttf_name) in enumerate(FONTS):
        write_font(index, out_name, ttf_name, folder)


if __name__ == "__main__":
    main()
