#pragma once
// The EPS writer: one export of a rectangular area of a drawing, assembled
// from five sections (the prologue, the embedded fonts, the shapes, the
// texts and the trailer). The templates and the six font resource files are
// data files of the application folder tree (KVL_Preferences).
//
// Every object writes itself through the operators below, which are the
// whole vocabulary of the format. World points are written in points
// relative to the shared origin: X = (x - origin x) 72 / f, f the sheet's
// unit factor; lengths as l 72 / f; ten decimals in the shapes section, six
// in text runs.
#include <array>
#include <optional>
#include <vector>

#include "core/Cmplx.h"
#include "core/Vec.h"
#include "platform/CString.h"
#include "platform/ObList.h"
#include "platform/Rect.h"
#include "platform/Types.h"

class CDrawingBase;
class CMyObj;
struct CTextStyle;
struct ShapeStyle;
struct LOGPEN;

// The resource files of the fonts, by font index.
inline constexpr int kEpsFontCount = 6;
extern const char* const kEpsFontFiles[kEpsFontCount];
inline constexpr char kEpsPrologFile[] = "KVL_postscript_prolog.txt";
inline constexpr char kEpsShapesFile[] = "KVL_postscript_shapes.txt";
inline constexpr char kEpsTrailerFile[] = "KVL_postscript_trailer.txt";

class CEps {
public:
    // A writer without a drawing: sections empty, for objects writing alone.
    CEps() = default;
    // The export of area (device pixels) of doc. The doc's sheet must be the
    // active mapping; the origin becomes the area's lower-left world corner
    // and the bounding box the area's extent in points, rounded up.
    CEps(CDrawingBase* doc, const CRect& area);
    virtual ~CEps();
    CEps(const CEps&) = delete;
    CEps& operator=(const CEps&) = delete;

    // --- Assembly.
    // The whole file into the output; false (with its message shown) when a
    // template is missing.
    bool WriteAll(const CString& title);
    bool WritePrologue(const CString& title);
    // Every visible shape meeting the area writes itself; the texts to
    // export are collected into texts.
    bool WriteShapes(CObList& texts);
    void WriteTexts(CObList& texts);
    bool WriteTrailer();
    // Appends the font's resource file once per export; false when the
    // index is out of range or the file cannot be read.
    bool IncludeFont(int index);

    // --- Shape operators (shapes section).
    void WriteNewPath();
    void WriteMoveTo(const double& x, const double& y);
    void WriteMoveToDevice(int x, int y);
    void WriteLineTo(const double& x, const double& y);
    void WriteLineToDevice(int x, int y);
    // The counter-clockwise arc path from angle1 to angle2 degrees.
    void WriteArc(const Ccmplx& centre, const double& radius, const double& angle1, const double& angle2);
    // The path from the centre along the arc.
    void WriteSector(const Ccmplx& centre, const double& radius, const double& angle1, const double& angle2);
    // " gsave" and a rectangle clip of the lower-left corner (x, y) and the
    // size (w, h), given in world units.
    void WriteClip(const double& x, const double& y, const double& w, const double& h);
    // "[", one line per point, "]", then the count and the flag.
    void WritePointList(const Ccmplx* points, int count, int flag);
    // The point list, then "closedpolygon"; flag 0 draws it open.
    void WriteClosedPolygon(const Ccmplx* points, int count, int flag);
    void WriteClosedBezier(const Ccmplx* points, int count, int flag);
    // The quadratic curve of the three control points sampled at steps + 1
    // points (the last exactly p[2]), as an open polygon.
    void WriteOpenBezier(const Ccmplx p[3], int steps);
    // " %d penwidth ", the pen colour when it changed, the dash pattern.
    void SetPen(const ShapeStyle& style);
    // Pen styles 1 to 4 open a group with their dash pattern; others write
    // nothing.
    void SetDash(const LOGPEN& pen);
    void SetLineJoin(int join);
    // The fill (in its colour) when the style is filled, the stroke, and the
    // end of the dash group SetDash opened.
    void FillAndStroke(const ShapeStyle& style);
    // The two coordinate axes across the sheet's world window.
    void WriteAxisLines();

    // --- Colour and group operators.
    // Each section keeps the colour in force where its next operator goes:
    // a section starts in black, and the end of a group (" grestore") gives
    // back the colour in force at its start, as PostScript does.
    // " %f %f %f setrgbcolor " to the shapes or the texts section; c
    // becomes that section's colour in force.
    void SetColor(COLORREF c, bool shapes);
    // SetColor unless c has the red, green and blue of the section's colour
    // in force.
    void SetColorIfChanged(COLORREF c, bool shapes);
    // " grestore " to the shapes section (shapes) or the texts section.
    void EndGroup(BOOL shapes);

    // --- Text operators (texts section).
    // The style's font becomes the current font (its file included), its
    // size the current size, its text colour written when it changed.
    void SelectTextFont(const CTextStyle& style);
    // An absolute run at the world point when rise is zero and cont is
    // clear; otherwise a run continued from the current point, raised by
    // rise points.
    void WriteTextRun(const double& x, const double& y, const CString& text, const double& rise, bool cont);
    // An absolute run at (x 72 / f, y 72 / f), the origin not subtracted.
    void WriteTextAt(const CString& text, const double& x, const double& y);
    // One line of runs with their script levels from the top-left point.
    void WriteTextLine(const CStringArray& runs, const CVec<int>& levels, CTextStyle& style,
                       const Ccmplx& topLeft);
    // The text with its sub- and superscript tags, from the top-left corner
    // of the box (a, b).
    void WriteText(const CString& text, const CTextStyle& style, const Ccmplx& a, const Ccmplx& b);
    // A standard PostScript font by the style's face and emphasis, at its
    // size, and its text colour.
    void SetFontByName(const CTextStyle& style);
    // The text (escaped as a PostScript string) at the device point, drop
    // points lower.
    void WriteShowLine(const CString& text, int x, int y, int drop);
    void BeginRotation(const double& x, const double& y, const double& degrees);

    // --- Character codes.
    // Fills the code map; later calls change nothing.
    static void BuildCharacterCodes();
    // Two lower-case hex digits per byte of text that has a code; the
    // others are dropped.
    static CString EncodeText(const CString& text);
    // The font index of a style: italic wins over bold; "Arial" exactly
    // takes the second three.
    static int FontIndexOf(const CTextStyle& style);
    // The standard PostScript name for a face and its emphasis.
    static CString StandardFontName(const CTextStyle& style);

    const CString& GetOutput() const { return m_output; }
    const int* GetBoundingBox() const { return m_boundingBox; }
    bool HasError() const { return m_error; }

    CString m_shapes;
    CString m_texts;
    CString m_fonts;

    // Shared by every writer of an export.
    static Ccmplx s_origin;      // world point of the exported area's lower-left corner
    static double s_unitFactor;  // 1 on a sheet in inches, 2.54 in centimetres
    static COLORREF s_lastColor; // in force in the shapes section; black at the start of each export
    static CString s_currentFont;
    static int s_currentSize;

private:
    CString& Section(bool shapes) { return shapes ? m_shapes : m_texts; }
    // A run of text in the current font placed by its text matrix ("... Tm").
    void AppendTextRun(const CString& matrix, const CString& text);
    static double X(const double& x);
    static double Y(const double& y);
    static double L(const double& l);
    // Whether obj takes part: visible, meeting the area.
    bool MeetsArea(CMyObj* obj) const;
    // A group (" gsave") begins or ends in a section: its end gives back the
    // colour in force at its start.
    void BeginColourGroup(bool shapes);
    void EndColourGroup(bool shapes);

    CDrawingBase* m_doc = nullptr;
    CString m_output;
    CString m_trailer;
    int m_boundingBox[4] = {};
    bool m_fontIncluded[kEpsFontCount] = {};
    CRect m_area;
    bool m_error = false;
    // The texts section's colour in force; none while it is not known (an
    // export's texts follow its shapes, whose last colour is known only at
    // the end), so that its first colour is always written.
    std::optional<COLORREF> m_textColour = RGB(0, 0, 0);
    std::vector<COLORREF> m_shapeGroups;
    std::vector<std::optional<COLORREF>> m_textGroups;

    static std::array<char[3], 256> s_codes;
    static bool s_codesBuilt;
};
