/*
 * Turns the picks of a user-defined tool into a dependent object and recomputes that object by
 * running the tool's function. The build creates the result at the click, shapes it from the stage
 * values, joins it to the picked masters and gives it a clone of the tool's binding; the update
 * then rebuilds the argument list from the record and that clone, so both must be in place before
 * it runs. The remaining routines divide a circle into a group of arcs, check a list's alternating
 * layout and add points to a group.
 */
#include "kinds/UserToolRoutines.h"

#include <vector>

#include "core/KindIds.h"
#include "figures/Poly.h"
#include "kinds/CircleConstructions.h"
#include "kinds/RoutineFrame.h"
#include "kinds/ToolPicks.h"
#include "kinds/ObjectOrTransform.h"
#include "kinds/UserToolHooks.h"
#include "objects/DepData.h"
#include "objects/DrawingBase.h"
#include "objects/GroupObj.h"
#include "objects/KindRoutineTable.def"
#include "objects/KindRoutines.h"
#include "objects/KindTests.h"
#include "objects/ObjectFactory.h"
#include "objects/ObjectLists.h"
#include "objects/ProgAux.h"
#include "objects/Scheme.h"
#include "textobjects/MyList.h"
#include "textobjects/TextObj.h"

namespace {

// Stage values are told apart by type alone: a symbolic value names a kind, an int gives a point
// count.
bool IsKindValue(const CVnt& v) { return v.GetType() == vntSymbolic; }
bool IsIntValue(const CVnt& v) { return v.GetType() == vntInt; }

void SetPolylineCount(CMyObj* obj, int count)
{
    if (auto* poly = dynamic_cast<CPoly*>(obj); poly != nullptr && count > 0 && IsPolylineKind(obj))
        poly->SetPointCount(count);
}

void CopyTextOf(CMyObj* obj, CMyObj* from)
{
    if (dynamic_cast<CTextObj*>(obj) != nullptr && from != nullptr && from->m_kind == kText)
        obj->CopyFrom(from, kAll);
}

// What a user creator made, taken out of the drawing again when its step
// fails.
class UserCreatorMade {
public:
    void Add(CMyObj* obj) { m_objects.push_back(obj); }
    void TakeOut()
    {
        // Goes backwards so that the members of a group, which are added after it, are removed
        // before the group itself.
        for (auto it = m_objects.rbegin(); it != m_objects.rend(); ++it) {
            CMyObj* obj = *it;
            if (obj->m_doc != nullptr && obj->m_doc->ContainsObject(obj))
                obj->m_doc->DeleteObject(obj);
            else
                delete obj;
        }
        m_objects.clear();
    }

private:
    std::vector<CMyObj*> m_objects;
};

// The group members that the stage values name, made at the click.
bool AddUserGroupMembers(CGroupObj* group, const CVec<CVnt>& values, CMyObj* picked, const Ccmplx& click,
                         UserCreatorMade& made)
{
    // The picked object is remembered for all later members, so a text among them can still copy
    // from it; its point count serves one member only and is reset after use.
    CMyObj* remembered = nullptr;
    int rememberedCount = 0;
    // Position 0 is the stage's own kind. With values group, kPoint, P, 5 the loop makes a point
    // and a P; the 5 sets P's point count if P is a polyline kind, and is itself skipped on the
    // next round.
    for (int i = 1; i < values.GetCount(); ++i) {
        if (!IsKindValue(values[i]))
            continue;
        int kind = values[i].GetInt();
        if (kind == kEqual) {
            if (picked == nullptr)
                return false;
            kind = picked->m_kind;
            remembered = picked;
            rememberedCount = IsPolylineKind(picked) ? picked->GetPointCount() : 0;
        }
        CMyObj* member = CreateObjectOrTransform(kind, &click);
        if (member == nullptr)
            return false;
        made.Add(member);
        if (i + 1 < values.GetCount() && IsIntValue(values[i + 1]))
            SetPolylineCount(member, values[i + 1].GetInt());
        // Runs after the explicit count above, so for kEqual the picked polyline's count wins over
        // an int that follows it.
        if (rememberedCount > 0)
            SetPolylineCount(member, rememberedCount);
        else
            CopyTextOf(member, remembered);
        rememberedCount = 0;
        member->AddToDocument();
        group->m_members.AddTail(member);
    }
    return true;
}

} // namespace

CMyObj* BuildUserCreator(int kind, const Ccmplx* click, int /*keyFlags*/)
{
    CToolPicks* tool = GetCurrentToolPicks();
    CStagePicks* current = GetCurrentStagePicks();
    CProgAux* binding = GetUserToolSource().currentBinding != nullptr ? GetUserToolSource().currentBinding() : nullptr;
    if (tool == nullptr || current == nullptr || binding == nullptr || click == nullptr)
        return nullptr;
    static const CVec<CVnt> kNoValues;
    const CVec<CVnt>* stageValues =
        GetUserToolSource().currentStageValues != nullptr ? GetUserToolSource().currentStageValues() : nullptr;
    // An unbound source or a stage without values reads as an empty list, so the count checks
    // below need no null test.
    const CVec<CVnt>& values = stageValues != nullptr ? *stageValues : kNoValues;

    CMyObj* picked = current->IsInDocument(current->m_object) ? current->m_object : nullptr;
    // kEqual means the kind of the object picked at this stage, so without such an object nothing
    // can be built.
    if (kind == kEqual) {
        if (picked == nullptr)
            return nullptr;
        kind = picked->m_kind;
    }
    UserCreatorMade made;
    CMyObj* result = CreateObjectOrTransform(kind, click);
    if (result == nullptr)
        return nullptr;
    made.Add(result);
    // A picked polyline decides the point count first, then an int at position 1; only when
    // neither applies is text copied.
    if (picked != nullptr && IsPolylineKind(picked)) {
        SetPolylineCount(result, picked->GetPointCount());
    } else if (values.GetCount() > 1 && IsIntValue(values[1])) {
        SetPolylineCount(result, values[1].GetInt());
    } else {
        CopyTextOf(result, picked);
    }
    result->AddToDocument();

    auto* group = kind == kGroup ? AsGroup(result) : nullptr;
    if (group != nullptr && !AddUserGroupMembers(group, values, picked, *click, made)) {
        made.TakeOut();
        return nullptr;
    }
    // For a list object positions 1 and 2 are the kind of the list and of its values; each is
    // taken only if it is symbolic.
    if (auto* list = dynamic_cast<CMyList*>(result); list != nullptr && kind == kListObject) {
        if (values.GetCount() > 1 && IsKindValue(values[1]))
            list->m_listKind = values[1].GetInt();
        if (values.GetCount() > 2 && IsKindValue(values[2]))
            list->m_valueKind = values[2].GetInt();
    }

    const int stages = tool->GetStageCount();
    CVec<CVnt> params;
    CScheme* scheme = nullptr;
    if (stages == 1) {
        CStagePicks* first = tool->GetStagePicks(0);
        if (binding->m_kind == kTriangleCentreAuxKind) {
            result->SetFillColor(kUserCentreFill);
            if (auto* shape = dynamic_cast<CShapeObj*>(result))
                shape->m_transparent = 0;
        }
        // With a single stage the pick must be of type 2, since its point number becomes the
        // function's parameter.
        if (first == nullptr || first->m_type != 2 || !first->IsInDocument(first->m_object)) {
            made.TakeOut();
            return nullptr;
        }
        params.Add(CVnt(first->m_pointNumber));
        scheme = JoinScheme(first->m_object, result, kUserDependence, &params);
    } else {
        CObList masters;
        CObList all;
        for (int i = 0; i < stages; ++i) {
            CStagePicks* stage = tool->GetStagePicks(i);
            if (stage == nullptr || !stage->IsInDocument(stage->m_object)) {
                made.TakeOut();
                return nullptr;
            }
            // masters holds each object once however often it was picked, while all keeps every
            // pick in stage order; the binding's indexes are derived from the two.
            AddUniqueObject(masters, stage->m_object);
            all.AddTail(stage->m_object);
            if (stage->m_type == 2)
                params.Add(CVnt(stage->m_pointNumber));
        }
        // Each build sets the positions afresh: a use whose picks are all
        // distinct must not hand its masters through an earlier use's.
        binding->m_objectIndexes.RemoveAll();
        binding->SetIndexesFromLists(masters, all);
        scheme = JoinSchemeMany(masters, result, kUserDependence, &params);
    }
    if (scheme == nullptr) {
        made.TakeOut();
        return nullptr;
    }
    if (group != nullptr) {
        // The members were made without a scheme of their own, so they take over the group's
        // scheme and level once the join has succeeded.
        group->SetMembersScheme(scheme);
        if (const CDepData* record = RecordOf(result))
            group->SetMembersLevel(record->m_level);
    }
    // The result owns its clone, so the index reset at the tool's next use leaves this object's
    // indexes alone. It has to be in place before the update, which does nothing without
    // m_progAux.
    delete result->m_progAux;
    result->m_progAux = static_cast<CProgAux*>(binding->Clone());
    return UpdateUserDependence(result);
}

CMyObj* UpdateUserDependence(CMyObj* obj)
{
    // Without a record, a binding or a runner the object stays as it is.
    const CDepData* record = RecordOf(obj);
    CProgAux* aux = obj != nullptr ? obj->m_progAux : nullptr;
    const UserFunctionRunner run = GetUserFunctionRunner();
    if (record == nullptr || aux == nullptr || run == nullptr)
        return obj;
    std::vector<CMyObj*> masters;
    for (POSITION pos = record->m_masters.GetHeadPosition(); pos != nullptr;)
        masters.push_back(record->m_masters.GetNext(pos));
    CVec<CVnt> args;
    // No indexes means each master is passed once, in record order. Otherwise the indexes restore
    // the picks: masters A, B with indexes 0, 1, 0 give the arguments A, B, A.
    if (aux->m_objectIndexes.IsEmpty()) {
        for (CMyObj* master : masters)
            args.Add(CVnt::MakeObject(master));
    } else {
        for (int i = 0; i < aux->m_objectIndexes.GetCount(); ++i) {
            const int k = aux->m_objectIndexes[i];
            if (k < 0 || k >= static_cast<int>(masters.size()))
                return obj; // a binding that does not fit its record runs nothing
            args.Add(CVnt::MakeObject(masters[static_cast<size_t>(k)]));
        }
    }
    for (int i = 0; i < record->m_params.GetCount(); ++i)
        args.Add(record->m_params[i]);
    // The object itself comes last, after masters and parameters, so the function can work on it
    // directly; returning it, or no object, ends the update below.
    args.Add(CVnt::MakeObject(obj));
    // Objects made by the run have identities above this mark; a returned
    // object that was there before (a master, any object of the drawing)
    // must not be put in the result's place.
    const std::uint64_t mark = NewObjectIdentity();
    CVnt value;
    if (!run(aux, args, value))
        return obj;
    CMyObj* returned = value.GetObject();
    // An object that already has a scheme is refused as well, even when the run has just made it.
    if (returned == nullptr || returned == obj || returned->GetIdentity() <= mark || returned->m_scheme != nullptr)
        return obj;
    // A new object the function made is in the drawing already: it takes
    // the result's place there rather than standing in the list twice.
    if (returned->m_doc != nullptr)
        if (POSITION pos = returned->m_doc->m_objects.Find(returned))
            returned->m_doc->m_objects.RemoveAt(pos);
    // The address is passed so that obj can be redirected to the replacement; callers must go on
    // with the returned pointer, not the one they passed in.
    ReplaceObject(&obj, returned);
    return obj;
}

CMyObj* BuildDivideCircleGroup(CMyObj* circle, int n)
{
    if (circle == nullptr)
        return nullptr;
    CObList masters;
    masters.AddTail(circle);
    CVec<CVnt> params;
    // A given n above 1 is stored as the parameter, with the circle as sole master. Otherwise the
    // points lying on the circle are counted and become masters themselves: three such points give
    // n = 3, four masters and no parameter.
    if (n > 1) {
        params.Add(CVnt(n));
    } else {
        const CDepData* record = RecordOf(circle);
        if (record == nullptr || circle->m_scheme == nullptr)
            return nullptr;
        n = 0;
        for (POSITION pos = record->m_dependents.GetHeadPosition(); pos != nullptr;) {
            CMyObj* dependent = record->m_dependents.GetNext(pos);
            const CDepData* own = RecordOf(dependent);
            if (dependent->m_kind == kPoint && own != nullptr && own->m_depKind == kPointOn) {
                masters.AddTail(dependent);
                ++n;
            }
        }
        // Fewer than two points do not divide the circle.
        if (n <= 1)
            return nullptr;
    }
    CGroupObj* group = CreateGroupOfKind(kArc, circle->GetPoint(0), 0, n, 0);
    if (group == nullptr)
        return nullptr;
    group->AddToDocument();
    CScheme* scheme = JoinSchemeMany(masters, group, kDivideCircle, params.IsEmpty() ? nullptr : &params);
    if (scheme == nullptr) {
        // The members are copied out and the group's list emptied first, so the group goes without
        // them and each can then be deleted from its drawing on its own.
        std::vector<CMyObj*> members;
        for (POSITION pos = group->m_members.GetHeadPosition(); pos != nullptr;)
            members.push_back(group->m_members.GetNext(pos));
        group->m_members.RemoveAll();
        if (group->m_doc != nullptr && group->m_doc->ContainsObject(group))
            group->m_doc->DeleteObject(group);
        else
            delete group;
        for (CMyObj* member : members)
            if (member != nullptr && member->m_doc != nullptr)
                member->m_doc->DeleteObject(member);
        return nullptr;
    }
    group->SetMembersScheme(scheme);
    if (const CDepData* record = RecordOf(group))
        group->SetMembersLevel(record->m_level);
    return UpdateDivideCircle(group);
}

bool IsObjectListPairs(CObList& objects)
{
    const int count = objects.GetCount();
    // The list must alternate, starting and ending with an object that is no list object, so its
    // length is odd: point, list, point passes, point, list does not, and a single point passes.
    if (count == 0 || count % 2 == 0)
        return false;
    int i = 0;
    for (POSITION pos = objects.GetHeadPosition(); pos != nullptr; ++i) {
        const auto* obj = static_cast<const CMyObj*>(objects.GetNext(pos));
        if (obj == nullptr || (obj->m_kind == kListObject) != (i % 2 == 1))
            return false;
    }
    return true;
}

// Only adds, never removes: have = 2 and want = 5 append three points. The caller supplies have;
// it is not checked against the member list.
void AddPointMembers(CGroupObj* group, int have, int want)
{
    if (group == nullptr || want <= have)
        return;
    const Ccmplx origin;
    for (int i = have; i < want; ++i) {
        CMyObj* point = CreateObjectOrTransform(kPoint, &origin);
        // Points added before a failed creation stay in the group, and the level below is still
        // set.
        if (point == nullptr)
            break;
        point->AddToDocument();
        group->m_members.AddTail(point);
        // A group that has no scheme yet gets its new points as plain members, without a
        // dependence.
        if (group->m_scheme != nullptr)
            JoinScheme(group, point, kGroupMember, nullptr);
    }
    if (const CDepData* record = RecordOf(group))
        group->SetMembersLevel(record->m_level);
}

void RegisterUserToolRoutines() { KVL_USER_TOOL_ROUTINES(KVL_BIND_ROUTINE) }
