/*
 * Connects table rows with code: a transition becomes a callback in the stage, a special build
 * becomes a routine, and null or false reports that there is none.
 */
#include "view/ToolTableBindings.h"

#include "kinds/CircleConstructions.h"
#include "view/PickStages.h"
#include "view/StageCallbacks.h"

// The transitions are listed in the same order in both places.
static_assert(static_cast<int>(StageTransition::VectorField) == kPickTransitionCount);

bool InstallStageTransition(CToolStage* stage, StageTransition transition, bool fixedCursor)
{
    auto* versatile = dynamic_cast<CToolStageVersatile*>(stage);
    if (versatile == nullptr)
        return transition == StageTransition::None;
    if (transition == StageTransition::None)
        return false;
    // Transitions count from one here and from zero in the callback list: VectorField, equal to
    // kPickTransitionCount, asks for index count - 1.
    versatile->m_transition = GetPickTransition(static_cast<int>(transition) - 1);
    versatile->m_cursorCycling = fixedCursor ? 0 : 1;
    return versatile->m_transition != nullptr;
}

BuildFunction LookupSpecialBuild(SpecialBuild special)
{
    switch (special) {
    case SpecialBuild::ThreePointsCircleFromPicks:
        return &Build3PointsCircleSel;
    case SpecialBuild::None:
        break;
    }
    return nullptr;
}
