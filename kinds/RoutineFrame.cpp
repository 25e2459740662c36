/*
 * Holds the steps that construction routines share: finding an object's record, showing or
 * suppressing results, undoing a failed binding, and the standard build sequences. The build
 * sequences each set up a CFabric, collect masters and return null as soon as a step fails.
 */
#include "kinds/RoutineFrame.h"

#include "kinds/Fabric.h"

#include "figures/Point.h"
#include "objects/DrawingBase.h"
#include "objects/GroupObj.h"
#include "objects/ObjectLists.h"
#include "objects/Scheme.h"
#include "textobjects/MyList.h"

CDepData* RecordOf(const CMyObj* obj)
{
    return obj != nullptr && obj->m_scheme != nullptr ? obj->m_scheme->GetRecord(obj) : nullptr;
}

bool ShowIfExists(CMyObj* obj, bool exists)
{
    if (obj != nullptr)
        obj->SetUnsuppressed(exists);
    return exists;
}

CMyObj* PlacePointIfExists(CMyObj* point, bool exists, const Ccmplx& p)
{
    if (point == nullptr)
        return nullptr;
    // The point moves only when the result exists, so p may be left unset by a caller that found
    // no solution.
    if (ShowIfExists(point, exists))
        CPointObj::MoveTo(point, p);
    return point;
}

void TakeOutOfDrawing(CMyObj* obj)
{
    if (obj == nullptr)
        return;
    // The document is checked to be live before it is dereferenced.
    if (CDrawingBase::IsLiveDocument(obj->m_doc) && obj->m_doc->ContainsObject(obj))
        obj->m_doc->DeleteObject(obj);
    else
        obj->Delete();
}

bool KeepBoundResult(const CScheme* joined, CMyObj* obj, UpdateFunction update, void (*discard)(CMyObj*))
{
    if (joined == nullptr) {
        discard(obj);
        return false;
    }
    // The update comes first so that the redraw finds the result at its computed place.
    update(obj);
    obj->Update(false);
    return true;
}

void ShowSolutions(CGroupObj* group, int count)
{
    if (group == nullptr)
        return;
    int i = 0;
    // Walks a copy of the member list. With two members and a count of 1 the first is shown and
    // the second suppressed; a count of 0 suppresses them all.
    for (CMyObj* member : ObjectListToVector(group->m_members))
        ShowIfExists(member, i++ < count);
}

bool ListCountWithin(const CMyObj* number, int low, int high, int* out)
{
    int n = 0;
    const auto* list = dynamic_cast<const CMyList*>(number);
    // The first value's type is tested before the conversion, so a real number is refused, not
    // rounded. out is written only on success.
    if (list == nullptr || list->m_values.IsEmpty() || list->m_values[0].GetType() != vntInt ||
        !GetListIntValue(number, &n) || n < low || n > high)
        return false;
    *out = n;
    return true;
}

CMyObj* BuildOneFromMasters(int depKind, int resultKind, int masters, const Ccmplx* click, int keyFlags)
{
    return BuildFromMasters(depKind, {resultKind}, 0, 0, true, masters, click, keyFlags);
}

CMyObj* BuildOnOneMaster(int depKind, int resultKind, bool pointParams, const Ccmplx* click, int keyFlags)
{
    if (click == nullptr)
        return nullptr;
    CFabric fabric(depKind, *click, keyFlags);
    return fabric.BuildFromOneMaster(resultKind, pointParams, true, nullptr);
}

CMyObj* BuildRecordingMasters(int depKind, int resultKind, int masters, int nextStages, const Ccmplx* click,
                              int keyFlags)
{
    CFabric fabric(depKind, click, keyFlags);
    if (!fabric.CollectMastersIfClicked(masters, 0))
        return nullptr;
    return fabric.BuildWithMasterParams(resultKind, nextStages, nullptr);
}

CMyObj* BuildFromMasters(int depKind, std::initializer_list<int> kinds, int current, int result, bool addResult,
                         int masters, const Ccmplx* click, int keyFlags)
{
    // A missing click doesn't stop this step: the builder gets a default point, whereas
    // BuildOnOneMaster returns null.
    CFabric fabric(depKind, click != nullptr ? *click : Ccmplx(), keyFlags);
    if (!fabric.CollectMasters(masters, 0) || !fabric.CreateObjects(kinds))
        return nullptr;
    return fabric.RecordAndFinish(current, result, addResult);
}
