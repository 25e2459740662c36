#include "kinds/FigureDrops.h"

#include <utility>

#include "core/KindIds.h"
#include "kinds/FigureRoutines.h"
#include "kinds/PointRoutines.h"
#include "kinds/ToolPicks.h"
#include "objects/KindRoutineTable.def"
#include "objects/KindRoutines.h"
#include "objects/KindTests.h"
#include "objects/MyObj.h"
#include "platform/Hooks.h"

namespace {

constexpr int kShiftOrCtrl = 4 | 8;

KVL_HOOK_SLOT(FigureFinisher, s_finisher, "SetFigureFinisher", "kinds/FigureDrops.h");

} // namespace

void SetFigureFinisher(FigureFinisher finisher) { s_finisher = finisher; }

void FinishCurrentFigure()
{
    CStagePicks* stage = GetCurrentStagePicks();
    if (s_finisher != nullptr && stage != nullptr)
        s_finisher(stage);
}

CMyObj* Drag2Poly(CMyObj* obj, int pointIndex, const Ccmplx* point, int keyFlags, int component)
{
    CMyObj* result = DragQuadrangle(obj, pointIndex, point, keyFlags, component);
    if ((keyFlags & kShiftOrCtrl) != 0 || (result != nullptr && IsPolygonKind(result)))
        FinishCurrentFigure();
    return result;
}

CMyObj* Drag2ScreenRect(CMyObj* obj, int pointIndex, const Ccmplx* point, int keyFlags, int component)
{
    // The rectangle's own drag comes with the rectangle kinds; until then
    // the table has none and only the corner order changes.
    CMyObj* result = obj;
    if (DragFunction drag = LookupDragFunction(kScreenRect); drag != nullptr && obj != nullptr)
        result = drag(obj, pointIndex, point, keyFlags, component);
    if (result == nullptr || result->GetPointCount(0) < 4)
        return result;
    // Straight in the array: setting a corner of a rectangle reshapes it.
    Ccmplx* corners = result->GetPoints(0);
    std::swap(corners[1], corners[3]);
    return result;
}

void RegisterFigureDrops() { KVL_FIGURE_DROPS(KVL_BIND_ROUTINE) }
