/*
 * Answers which drawing is active by asking a bound accessor, whose one argument decides whether a
 * missing drawing is reported.
 */
#include "objects/ActiveDrawing.h"

#include "objects/DrawingBase.h"
#include "platform/Hooks.h"

namespace {
KVL_HOOK_SLOT(ActiveDrawingSource, s_activeDrawingSource, "SetActiveDrawingSource", "objects/ActiveDrawing.h");
} // namespace

void SetActiveDrawingSource(ActiveDrawingSource source) { s_activeDrawingSource = source; }

CDrawingBase* GetActiveDrawing() { return s_activeDrawingSource != nullptr ? s_activeDrawingSource(true) : nullptr; }

CDrawingBase* FindActiveDrawing() { return s_activeDrawingSource != nullptr ? s_activeDrawingSource(false) : nullptr; }

bool ActiveDrawingContains(const CMyObj* obj)
{
    // The reporting lookup comes before the check of obj, so even a null obj can bring up the
    // message.
    const CDrawingBase* doc = GetActiveDrawing();
    return doc != nullptr && obj != nullptr && doc->m_objects.Find(obj) != nullptr;
}
