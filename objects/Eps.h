#pragma once
// The EPS writer as far as the objects need it: the shapes and texts
// sections that every object writes into, the shape operators (pen, colour,
// dash, paths, fill and stroke) and the clip group of an object with a clip
// rectangle. World points are written in points relative to the shared
// origin: X = (x - origin x) 72 / f, f the sheet's unit factor; lengths as
// l 72 / f; ten decimals.
//
// KVL_STANDIN: the EPS export (prologue, fonts, texts, trailer, the file) replaces this partial writer.
#include "core/Cmplx.h"
#include "platform/CString.h"
#include "platform/Types.h"

struct ShapeStyle;
struct LOGPEN;

class CEps {
public:
    CEps() = default;

    // " gsave" and a rectangle clip of the lower-left corner (x, y) and the
    // size (w, h), given in world units, to the shapes section.
    void WriteClip(const double& x, const double& y, const double& w, const double& h);
    // " grestore " to the shapes section (shapes) or the texts section.
    void EndGroup(BOOL shapes);

    // " %d penwidth ", the pen colour when it changed, the dash pattern.
    void SetPen(const ShapeStyle& style);
    void SetDash(const LOGPEN& pen);
    void SetLineJoin(int join);
    // " %f %f %f setrgbcolor "; c becomes the last colour.
    void SetColor(COLORREF c, bool shapes);
    // SetColor unless c has the red, green and blue of the last colour.
    void SetColorIfChanged(COLORREF c, bool shapes);
    // The fill (in its colour) when the style is filled, the stroke, and the
    // end of a dash group.
    void FillAndStroke(const ShapeStyle& style);
    // The counter-clockwise arc path from angle1 to angle2 degrees.
    void WriteArc(const Ccmplx& centre, const double& radius, const double& angle1, const double& angle2);
    // "[", one line per point, "]", then the count and the flag.
    void WritePointList(const Ccmplx* points, int count, int flag);
    // The point list, then "closedpolygon"; flag 0 draws it open.
    void WriteClosedPolygon(const Ccmplx* points, int count, int flag);

    CString m_shapes;
    CString m_texts;

    // Shared by every writer of an export.
    static Ccmplx s_origin;      // world point of the exported area's lower-left corner
    static double s_unitFactor;  // 1 on a sheet in inches, 2.54 in centimetres
    static COLORREF s_lastColor; // black at the start of each export

private:
    CString& Section(bool shapes) { return shapes ? m_shapes : m_texts; }
    double X(const double& x) const;
    double Y(const double& y) const;
    double L(const double& l) const;
};
