#include "kinds/PickCollectors.h"

#include "kinds/Fabric.h"
#include "kinds/ToolPicks.h"

namespace {

int CollectStagePicks(int stageCount, CObList& objects, CVec<CVnt>& params, CVec<int>* pointNumbers)
{
    CMyObjList picked;
    CVec<int> numbers;
    for (int i = 0; i < stageCount; ++i) {
        const CStagePicks* stage = GetCurrentToolStagePicks(i);
        if (stage == nullptr || !stage->IsInDocument(stage->m_object))
            return -1;
        picked.AddTail(stage->m_object);
        numbers.Add(stage->m_pointNumber - 1);
    }
    CVec<CVnt> built;
    built.Add(CVnt(0));
    CMyObjList distinct;
    AddListParams(picked, numbers, distinct, built);

    objects.AddTail(&picked);
    params = built;
    if (pointNumbers != nullptr)
        pointNumbers->AppendAll(numbers);
    return picked.GetCount();
}

} // namespace

int CollectTwoStagePicks(CObList& objects, CVec<CVnt>& params, CVec<int>* pointNumbers)
{
    return CollectStagePicks(2, objects, params, pointNumbers);
}

int CollectThreeStagePicks(CObList& objects, CVec<CVnt>& params, CVec<int>* pointNumbers)
{
    return CollectStagePicks(3, objects, params, pointNumbers);
}
