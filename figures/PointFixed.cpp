/*
 * Moves a point held at a fixed offset by rewriting that offset in its record, from parameter 1
 * on, and then placing the point to match.
 */
#include <cmath>

#include "core/Tolerance.h"
#include "core/CmplxElementary.h"
#include "figures/Point.h"
#include "objects/DepData.h"
#include "objects/Scheme.h"
#include "platform/KeyState.h"

void CPointObj::MoveFixed(const Ccmplx& mouse, int keyFlags)
{
    CDepData* record = m_scheme != nullptr ? m_scheme->GetRecord(this) : nullptr;
    if (record == nullptr || record->m_masters.IsEmpty() || record->m_params.GetCount() < 2 || !IsFinitePoint(mouse))
        return;
    const bool keepDistance = (keyFlags & kCtrlFlag) != 0;
    const Ccmplx here = GetPoint(0, 0);
    Update(false);
    if (record->m_params.GetCount() == 2) {
        Ccmplx base = here;
        record->GetFirstMasterPoint(&base, 0);
        // With base (1, 1) and mouse (4, 5) the offset becomes (3, 4); with Ctrl and a present
        // distance of 10 the target is (7, 9) and the offset (6, 8).
        const Ccmplx target = keepDistance ? base.StepToward(base, mouse, base.Distance(here)) : mouse;
        record->m_params[1] = CVnt(target - base);
        MoveTo(target);
    } else {
        Ccmplx side[2];
        // A side of no length gives no direction for a frame.
        if (!record->GetFirstMasterSide(0, side) || PointsCoincide(side[0], side[1]))
            return;
        const Ccmplx target = keepDistance ? side[0].StepToward(side[0], mouse, side[0].Distance(here)) : mouse;
        Ccmplx local;
        LineLocalCoordinates(target, side, local);
        record->m_params[1] = CVnt(local.x);
        record->m_params[2] = CVnt(local.y);
        MoveTo(target);
    }
    Update(false);
}
