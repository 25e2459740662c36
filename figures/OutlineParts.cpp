/*
 * Draws circular arcs and sectors on a device context or into EPS, and finishes device paths, with
 * the choice between outline and filled shape left to the caller's flag.
 */
#include "figures/OutlineParts.h"

#include <utility>

#include "core/CmplxPointArrays.h"
#include "objects/Eps.h"
#include "platform/DC.h"

void DrawDeviceArc(CDC* dc, const CRect& box, const Ccmplx& start, const Ccmplx& end, bool clockwise, bool filled)
{
    CPoint from = WorldToDevicePoint(start);
    CPoint to = WorldToDevicePoint(end);
    if (clockwise)
        std::swap(from, to);
    if (filled)
        dc->Pie(box, from, to);
    else
        dc->Arc(box, from, to);
}

void WriteEpsArc(CEps* eps, const ShapeStyle& style, const Ccmplx& centre, double radius, const Ccmplx& start,
                 const Ccmplx& end, bool clockwise, bool filled)
{
    const double toDegrees = 180 / kPi;
    double a1 = (start - centre).Arg() * toDegrees;
    double a2 = (end - centre).Arg() * toDegrees;
    // With the start at 0 degrees and the end at 90, the swap gives 90 to 0, the three-quarter arc
    // through 180 and 270.
    if (clockwise)
        std::swap(a1, a2);
    eps->SetPen(style);
    if (filled)
        eps->WriteSector(centre, radius, a1, a2);
    else
        eps->WriteArc(centre, radius, a1, a2);
    eps->FillAndStroke(style);
}

void EndPathAndPaint(CDC* dc, bool filled)
{
    // The path must be closed off before it can be painted, so the caller has to have begun one on
    // this context.
    dc->EndPath();
    if (filled)
        dc->StrokeAndFillPath();
    else
        dc->StrokePath();
}
