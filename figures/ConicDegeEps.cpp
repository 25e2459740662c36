// The straight lines of a degenerate conic in an EPS file: as on the
// screen, each line's part inside the world window.
#include "core/Tolerance.h"
#include "core/CmplxRect.h"
#include "figures/Conic.h"
#include "objects/Eps.h"

void CConicDege::WriteEps(CEps* eps)
{
    if (eps == nullptr || m_count < 4 || m_degeKind == 0)
        return;
    const int lines = m_degeKind == kConicLinePair || m_degeKind == kConicParallelLines ? 2 : 1;
    for (int i = 0; i < lines; ++i) {
        if (PointsCoincide(m_pts[2 * i], m_pts[2 * i + 1]))
            continue;
        Ccmplx seg[2] = {m_pts[2 * i], m_pts[2 * i + 1]};
        ClipLineToRect(m_pts[2 * i], m_pts[2 * i + 1], s_worldCorner1, s_worldCorner2, seg);
        eps->SetPen(*this);
        const bool clipped = WriteEpsClip(eps);
        eps->WriteClosedPolygon(seg, 2, 0);
        eps->FillAndStroke(*this);
        EndEpsClipIf(eps, clipped);
    }
}
