#include "view/ToolTableBindings.h"

bool InstallStageTransition(CToolStage* stage, StageTransition transition, bool fixedCursor)
{
    // KVL_STANDIN: the versatile stage and its transition callbacks come with the pick stages; until then
    // no stage takes a callback and the rows that need one are refused.
    (void)stage;
    (void)fixedCursor;
    return transition == StageTransition::None;
}

BuildFunction LookupSpecialBuild(SpecialBuild special)
{
    // KVL_STANDIN: the circle through the points of three picks comes with the circle constructions.
    (void)special;
    return nullptr;
}
