/*
 * Turns the picks of the current tool's first two or three stages into masters and a parameter
 * vector. Both entry points share one routine, which checks every stage before it writes to the
 * caller's lists.
 */
#include "kinds/PickCollectors.h"

#include <vector>

#include "core/KindIds.h"
#include "kinds/ToolPicks.h"
#include "objects/ObjectLists.h"

namespace {

int SummarizeStagePicks(int stageCount, int firstCase, CObList& masters, CVec<CVnt>& params,
                        CVec<int>* pointNumbers)
{
    std::vector<const CStagePicks*> picks;
    for (int i = 0; i < stageCount; ++i) {
        const CStagePicks* stage = GetCurrentToolStagePicks(i);
        if (stage == nullptr || !stage->IsInDocument(stage->m_object))
            return -1;
        picks.push_back(stage);
    }
    CMyObjList distinct;
    CVec<int> numbers;
    CVec<CVnt> built;
    built.Add(CVnt(0)); // the case, once the picks are counted
    int n = 0;
    // Two passes put the circles last. Picking a circle, then a line at point number 3, gives n =
    // 1 and the parameters 3007, 0, 2, 1, 0.
    for (const bool circles : {false, true}) {
        for (const CStagePicks* pick : picks) {
            CMyObj* obj = pick->m_object;
            if ((obj->m_kind == kCircle) != circles)
                continue;
            const int number = circles ? 0 : pick->m_pointNumber - 1;
            int position = IndexOfObject(distinct, obj);
            // An object picked twice is one master but still adds two pairs; pointNumbers keeps
            // the number of its first pick.
            if (position < 0) {
                distinct.AddTail(obj);
                numbers.Add(number);
                position = distinct.GetCount() - 1;
            }
            built.Add(CVnt(position));
            built.Add(CVnt(number));
            if (!circles)
                ++n;
        }
    }
    built[0] = CVnt::MakeKind(firstCase + n);
    // The positions count from the first master appended here, so they index masters directly only
    // if it came in empty.
    masters.AddTail(&distinct);
    params = built;
    if (pointNumbers != nullptr)
        pointNumbers->AppendAll(numbers);
    return n;
}

} // namespace

int SummarizeTwoPicks(CObList& masters, CVec<CVnt>& params, CVec<int>* pointNumbers)
{
    return SummarizeStagePicks(2, k2Circles, masters, params, pointNumbers);
}

int SummarizeThreePicks(CObList& masters, CVec<CVnt>& params, CVec<int>* pointNumbers)
{
    return SummarizeStagePicks(3, k3Circles, masters, params, pointNumbers);
}
