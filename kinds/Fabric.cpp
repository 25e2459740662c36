/*
 * Carries a construction from tool picks to a recorded, updated object: masters are gathered and
 * checked, objects created, parameters appended, the dependence recorded and the kind's update
 * routine run. Masters, picked point indexes and second picks stand in three arrays matched by
 * position. SetResult names positions in the created array, so it follows creation and comes
 * before CreateDependence, which hands the parameters over to the scheme. A failed creation, join
 * or routine lookup goes through Fail. Discard then undoes the attempt from the notes
 * CreateDependence took before joining.
 */
#include "kinds/Fabric.h"

#include <cmath>
#include <memory>

#include "core/KindIds.h"
#include "core/Tolerance.h"
#include "core/UnitFrame.h"
#include "core/WorldHelpers.h"
#include "core/CmplxPolyline.h"
#include "figures/Curves.h"
#include "figures/FrameCoords.h"
#include "figures/IntersectionObj.h"
#include "figures/Poly.h"
#include "figures/Trans.h"
#include "kinds/PickCollectors.h"
#include "kinds/ToolPicks.h"
#include "objects/DrawingBase.h"
#include "objects/GroupObj.h"
#include "objects/KindRoutines.h"
#include "objects/KindTests.h"
#include "objects/ObjectFactory.h"
#include "objects/ObjectLists.h"
#include "objects/Placement.h"
#include "objects/Scheme.h"
#include "platform/Messages.h"
#include "platform/StringIds.h"
#include "textobjects/MyList.h"
#include "textobjects/TextObj.h"
#include "platform/KeyState.h"
#include "kinds/PolylinePieces.h"
#include "kinds/RoutineFrame.h"

namespace {

const char* const kNonValidObjects = "CFabric Error: Non Valid objects.";
const char* const kCreatingObjects = "CFabric Error: In creating objects.";
const char* const kCreatingDependence = "CFabric Error: In creating dependence.";
const char* const kDepChngrMissing = "CFabric Error: DepChngr missing.";
const char* const kCreatingTransform = "CFabric Error: Failed creating transform.";

// Stage types where one stage holds a whole list of picks; CollectMasters takes that list as it
// stands, whatever counts it was asked for.
constexpr int kMultiPickStage = 6;
constexpr int kMultiPickStage2 = 12;

// Does nothing for null or for an object outside a scheme, so Discard may call it on objects that
// never got as far as joining.
void Withdraw(CMyObj* obj)
{
    if (obj != nullptr && obj->m_scheme != nullptr)
        obj->m_scheme->WithdrawMember(obj);
}

// An object its document holds is deleted through that document; one that was never added, or
// whose document is gone, deletes itself. IsLiveDocument is asked before m_doc is dereferenced,
// because the pointer may outlive the document.
void RemoveFromDocument(CMyObj* obj)
{
    if (obj->m_doc != nullptr && CDrawingBase::IsLiveDocument(obj->m_doc) && obj->m_doc->ContainsObject(obj))
        obj->m_doc->DeleteObject(obj);
    else
        obj->Delete();
}

} // namespace

CFabric::CFabric(int kind, const Ccmplx& click, int keyFlags) : m_kind(kind), m_click(click), m_keyFlags(keyFlags) {}

// A null click leaves m_clicked false, and CollectMastersIfClicked then refuses without looking at
// the picks.
CFabric::CFabric(int kind, const Ccmplx* click, int keyFlags)
    : m_kind(kind), m_click(click != nullptr ? *click : Ccmplx()), m_keyFlags(keyFlags), m_clicked(click != nullptr)
{
}

CFabric::~CFabric() = default;

// --- Masters and picks ------------------------------------------------------------

bool CFabric::CollectMastersIfClicked(int nMasters, int nExtras)
{
    return m_clicked && CollectMasters(nMasters, nExtras);
}

// Fills the masters in one of two ways. A list stage replaces the three arrays and ignores both
// counts, and an empty list counts as valid. Otherwise one stage is read per master, then one per
// extra, and entries are appended. Null objects are appended too, so positions stay matched even
// when the result is false.
bool CFabric::CollectMasters(int nMasters, int nExtras)
{
    const CStagePicks* current = GetCurrentStagePicks();
    if (current != nullptr && (current->m_type == kMultiPickStage || current->m_type == kMultiPickStage2)) {
        bool valid = true;
        m_masters.RemoveAll();
        for (POSITION pos = current->m_pickList.GetHeadPosition(); pos != nullptr;) {
            CMyObj* obj = current->m_pickList.GetNext(pos);
            // Its kinds were checked as each pick came; the stage has set
            // them for its next pick since.
            valid = valid && current->IsInDocument(obj);
            m_masters.Add(obj);
        }
        m_pointIndex = current->m_pickPoints;
        m_pickAux = current->m_pickSeconds;
        if (!valid)
            ShowMessage(kNonValidObjects);
        return valid;
    }
    bool valid = true;
    for (int i = 0; i < nMasters + nExtras; ++i) {
        // With two masters and one extra, stages 0 and 1 fill the masters and stage 2 the extras.
        const CStagePicks* stage = GetCurrentToolStagePicks(i);
        CMyObj* obj = stage != nullptr ? stage->m_object : nullptr;
        valid = valid && stage != nullptr && stage->IsInDocument(obj) && stage->Accepts(obj);
        if (i < nMasters) {
            m_masters.Add(obj);
            // Stages count points from 1 and the index array from 0, so point number 3 is stored
            // as 2; a missing stage gives -1.
            m_pointIndex.Add(stage != nullptr ? stage->m_pointNumber - 1 : -1);
            m_pickAux.Add(stage != nullptr ? stage->m_secondPick : 0);
        } else {
            m_extras.Add(obj);
        }
    }
    if (!valid)
        ShowMessage(kNonValidObjects);
    return valid;
}

// Mode 2 summarizes two picks, other modes three. A negative answer returns before the fabric's
// own arrays are touched.
bool CFabric::CollectFromSelection(int mode)
{
    CMyObjList objects;
    CVec<CVnt> params;
    CVec<int> numbers;
    const int found = mode == 2 ? SummarizeTwoPicks(objects, params, &numbers)
                                : SummarizeThreePicks(objects, params, &numbers);
    if (found < 0)
        return false;
    // The per-master numbers stay in step with the masters.
    while (m_pointIndex.GetCount() < m_masters.GetCount())
        m_pointIndex.Add(0);
    while (m_pickAux.GetCount() < m_masters.GetCount())
        m_pickAux.Add(0);
    // The padding above had to come first: with one master present and no index for it, new
    // numbers 4 and 5 would land at positions 0 and 1 and belong to the wrong masters.
    AddMasters(objects);
    m_pointIndex.AppendAll(numbers);
    for (int i = 0; i < numbers.GetCount(); ++i)
        m_pickAux.Add(0);
    // Replaces parameters added earlier, so a caller's own parameters have to be added after this
    // call.
    m_params = params;
    return true;
}

// Extends the masters alone; the caller keeps the point indexes and second picks in step, as
// CollectFromSelection does. The list must hold CMyObj objects, since the cast is unchecked.
void CFabric::AddMasters(CObList& objects)
{
    for (POSITION pos = objects.GetHeadPosition(); pos != nullptr;)
        m_masters.Add(static_cast<CMyObj*>(objects.GetNext(pos)));
}

// Drops repeated masters and keeps the first pick of each in pick order; nothing is sorted.
// Masters A, B, A with points 1, 2, 3 become A, B with points 1, 2, so the point of the later pick
// is lost.
void CFabric::SortMastersUnique()
{
    CPtrVec<CMyObj> unique;
    CVec<int> points;
    CVec<int> aux;
    for (int i = 0; i < m_masters.GetCount(); ++i) {
        if (unique.IndexOf(m_masters[i]) >= 0)
            continue;
        unique.Add(m_masters[i]);
        points.Add(i < m_pointIndex.GetCount() ? m_pointIndex[i] : 0);
        aux.Add(i < m_pickAux.GetCount() ? m_pickAux[i] : 0);
    }
    m_masters.RemoveAll();
    m_masters.AppendAll(unique);
    m_pointIndex = points;
    m_pickAux = aux;
}

CMyObj* CFabric::GetMaster(int i) const { return m_masters.GetAt(i); }

// A master without a stored index answers with its point 0, and a missing master with a default
// Ccmplx, which a caller can't tell from a real position.
Ccmplx CFabric::GetMasterPoint(int i) const
{
    CMyObj* master = GetMaster(i);
    if (master == nullptr)
        return {};
    const int point = i < m_pointIndex.GetCount() ? m_pointIndex[i] : 0;
    return master->GetPoint(point, 0);
}

// Reads as a side number the same entry that GetMasterPoint reads as a point number. Use out only
// when the result is true.
bool CFabric::GetMasterSide(int i, Ccmplx out[2]) const
{
    CMyObj* master = GetMaster(i);
    const int side = i < m_pointIndex.GetCount() ? m_pointIndex[i] : 0;
    return master != nullptr && master->GetSide(side, out, 0);
}

CMyObj* CFabric::GetCreated(int i) const { return m_created.GetAt(i); }

// --- Checks ------------------------------------------------------------------------

bool CFabric::CheckMasters() { return AllDistinct(m_masters); }

// Compares positions, not objects: two masters lying on the same spot fail, while one polygon
// picked at two separate vertices passes. Fewer than two masters pass.
bool CFabric::MastersPointsDistinct() const
{
    for (int i = 0; i < m_masters.GetCount(); ++i)
        for (int j = i + 1; j < m_masters.GetCount(); ++j)
            if (!PickedPointsDiffer(i, j))
                return false;
    return true;
}

bool CFabric::PickedPointsDiffer(int i, int j) const { return !PointsCoincide(GetMasterPoint(i), GetMasterPoint(j)); }

// Looks at the first three masters only; with fewer than three the answer is false.
bool CFabric::PointsCollinear() const
{
    if (m_masters.GetCount() < 3)
        return false;
    // Judged in the points' own frame, so a small triangle is no line and
    // a large one that is not quite flat is.
    const Ccmplx p[3] = {GetMasterPoint(0), GetMasterPoint(1), GetMasterPoint(2)};
    return AreCollinearInOwnFrame(p);
}

bool CFabric::SidesParallel(int i, int j) const
{
    Ccmplx a[2];
    Ccmplx b[2];
    if (!GetMasterSide(i, a) || !GetMasterSide(j, b))
        return false;
    // The sine of the angle between the sides, whatever their lengths; a
    // side without length is parallel to anything.
    const Ccmplx u = a[1] - a[0];
    const Ccmplx v = b[1] - b[0];
    // Multiplying by the lengths instead of dividing avoids a division by zero, and <= lets a side
    // without length pass as 0 <= 0. For u = (2, 0) and v = (0, 3) the test is 6 against 6 times
    // s_eps, so they are not parallel.
    return std::fabs(Cross(u, v)) <= s_eps * ExactModulus(u) * ExactModulus(v);
}

bool CFabric::MastersInOneScheme() const
{
    const CScheme* common = nullptr;
    for (int i = 0; i < m_masters.GetCount(); ++i)
        if (!FitsCommonScheme(m_masters[i], common))
            return false;
    return true;
}

// After success master 0 is a circle or arc, which later steps can rely on. If neither of the
// first two masters is one, the user gets a message and the order stays as picked.
bool CFabric::OrderCircleFirst()
{
    if (IsCircleOrArcKind(GetMaster(0)))
        return true;
    if (m_masters.GetCount() >= 2 && IsCircleOrArcKind(GetMaster(1))) {
        CMyObj* first = m_masters[0];
        m_masters[0] = m_masters[1];
        m_masters[1] = first;
        return true;
    }
    MessageBoxString(kCircleFirstText);
    return false;
}

// Tests how the master was constructed, not what type of object it is; a missing master gets the
// same message as a wrong one.
bool CFabric::CheckMasterKind(int i, int depKind, UINT messageId) const
{
    const CMyObj* master = GetMaster(i);
    if (master != nullptr && master->GetDepKind() == depKind)
        return true;
    MessageBoxString(messageId);
    return false;
}

// The answer is DescendsFrom(first, second), in that argument order, once the other conditions
// hold. The first master must have dependence kind 0, kMoving or kPointOn, the last not on a
// CBezObj. A third master must not be a CBezObj nor descend from either of the others.
bool CFabric::SecondDependsOnFirst() const
{
    CMyObj* first = GetMaster(0);
    CMyObj* second = GetMaster(1);
    if (first == nullptr || second == nullptr)
        return false;
    const int kind = first->GetDepKind();
    if (kind == kPointOn) {
        const CDepData* record = RecordOf(first);
        const CMyObj* carrier = record != nullptr && !record->m_masters.IsEmpty() ? record->m_masters.GetHead() : nullptr;
        if (carrier != nullptr && carrier->IsKindOf(RUNTIME_CLASS(CBezObj)))
            return false;
    } else if (kind != 0 && kind != kMoving) {
        return false;
    }
    if (m_masters.GetCount() == 3) {
        CMyObj* third = GetMaster(2);
        if (third == nullptr || third->IsKindOf(RUNTIME_CLASS(CBezObj)) || DescendsFrom(third, first) ||
            DescendsFrom(third, second))
            return false;
    }
    return DescendsFrom(first, second);
}

// Gives the component number from HitCompo rather than a yes or no. The early returns give 0 for a
// missing master, one that is not a kPointOn, and a carrier that is not a CMultiPoly.
int CFabric::IsPointOnMultiPoly(int i) const
{
    CMyObj* master = GetMaster(i);
    if (master == nullptr || master->GetDepKind() != kPointOn)
        return 0;
    const CDepData* record = RecordOf(master);
    CMyObj* carrier = record != nullptr && !record->m_masters.IsEmpty() ? record->m_masters.GetHead() : nullptr;
    if (carrier == nullptr || !carrier->IsKindOf(RUNTIME_CLASS(CMultiPoly)))
        return 0;
    // The part of the carrier the point lies on, not the hit test's answer.
    return static_cast<CMultiPoly*>(carrier)->HitCompo(master->GetPoint(0, 0));
}

int CFabric::CountIntersections() const
{
    if (GetMaster(0) == nullptr || GetMaster(1) == nullptr)
        return 0;
    // A temporary on the stack that this method adds to neither document nor scheme, so counting
    // leaves the drawing as it was.
    CIntersectionObj meet(GetMaster(0), GetMaster(1));
    meet.Compute();
    return meet.m_points.GetCount();
}

// --- Parameters ------------------------------------------------------------------

void CFabric::AddParam(const CVnt& value) { m_params.Add(value); }

void CFabric::SetParameters(const CVec<CVnt>& values)
{
    // Callers may pass m_params itself, in which case there is nothing to copy.
    if (&values != &m_params)
        m_params = values;
}

void CFabric::AddPointIndexParam(int i) { m_params.Add(CVnt(i < m_pointIndex.GetCount() ? m_pointIndex[i] : 0)); }

void CFabric::AddPointIndexParams()
{
    for (int i = 0; i < m_masters.GetCount(); ++i)
        AddPointIndexParam(i);
}

// Writes two parameters per master: its position among the distinct masters, then its point index.
// Masters A, B, A with points 2, 0, 1 give 0, 2, 1, 0, 0, 1. The positions match the list
// CreateDependence builds, which also takes each master once in first-seen order.
void CFabric::AddMasterParams()
{
    CPtrVec<CMyObj> distinct;
    for (int i = 0; i < m_masters.GetCount(); ++i) {
        const int position = distinct.AddUnique(m_masters[i]);
        m_params.Add(CVnt(position));
        AddPointIndexParam(i);
    }
}

// Writes the same position and number pairs as AddMasterParams, but the distinct list belongs to
// the caller, so numbering carries on over several calls. If distinct holds A and B, then objects
// B, C with the single number 3 give 1, 3, 2, 0, a missing number counting as 0.
void AddListParams(CObList& objects, CVec<int>& numbers, CObList& distinct, CVec<CVnt>& params)
{
    int k = 0;
    for (POSITION pos = objects.GetHeadPosition(); pos != nullptr; ++k) {
        auto* obj = static_cast<CMyObj*>(objects.GetNext(pos));
        int position = IndexOfObject(distinct, obj);
        if (position < 0) {
            distinct.AddTail(obj);
            position = distinct.GetCount() - 1;
        }
        params.Add(CVnt(position));
        params.Add(CVnt(k < numbers.GetCount() ? numbers[k] : 0));
    }
}

// Adds two parameters even when the master or created object is missing, as zeros, so the
// positions of later parameters do not move.
void CFabric::AddSideParams(int master, int created)
{
    double t = 0;
    double s = 0;
    CMyObj* obj = GetMaster(master);
    CMyObj* pt = GetCreated(created);
    if (obj != nullptr && pt != nullptr)
        SideParameterOfPoint(pt, obj, master < m_pointIndex.GetCount() ? m_pointIndex[master] : 0, &t, &s, 0);
    m_params.Add(CVnt(t));
    m_params.Add(CVnt(s));
}

// Writes straight into the record of the current object, so it works after CreateDependence; with
// no record the value is dropped without a message.
void CFabric::AddRecordParam(const CVnt& value)
{
    if (CDepData* record = RecordOf(Current()))
        record->AddParam(value);
}

// Swaps the masters in the record for the given ones, in their order, and leaves the fabric's own
// masters alone. It needs the record that CreateDependence makes.
void CFabric::ClearCreatedRecordMasters(std::initializer_list<CMyObj*> masters)
{
    CDepData* record = RecordOf(Current());
    if (record == nullptr)
        return;
    record->m_masters.RemoveAll();
    for (CMyObj* master : masters)
        record->AddMaster(master);
}

// Readies the fabric for another object from the same picks: masters, extras, indexes and second
// picks stay. Created objects are forgotten, not deleted, and Discard can no longer undo them.
void CFabric::Reset()
{
    m_created.RemoveAll();
    m_params.RemoveAll();
    m_freeBefore.clear();
    m_schemesBefore.clear();
    m_dependenceMade = false;
}

// --- Creation and recording ------------------------------------------------------

bool CFabric::CreateObjects(std::initializer_list<int> kinds)
{
    // Kinds before kGroup become separate objects; those after it become members of one group,
    // added last. So {a, kGroup, b, c} makes two created entries. One failed object discards the
    // whole set, including those already made.
    bool ok = true;
    bool group = false;
    CVec<int> groupKinds;
    for (const int kind : kinds) {
        if (group) {
            groupKinds.Add(kind);
        } else if (kind == kGroup) {
            group = true;
        } else {
            CMyObj* obj = CreateObjectOfKind(kind, &m_click, m_keyFlags);
            m_created.Add(obj);
            ok = ok && obj != nullptr;
        }
    }
    if (group) {
        CGroupObj* made = CreateGroupOfKinds(m_click, m_keyFlags, groupKinds);
        m_created.Add(made);
        ok = ok && made != nullptr;
    }
    if (!ok)
        Fail(kCreatingObjects);
    return ok;
}

bool CFabric::CreateGroupOfKind(int kind, int count)
{
    CGroupObj* group = ::CreateGroupOfKind(kind, m_click, m_keyFlags, count, 0);
    if (group == nullptr) {
        Fail(kCreatingObjects);
        return false;
    }
    m_created.Add(group);
    return true;
}

bool CFabric::CreateTransform(int kind)
{
    CMyObj* made = ::CreateTransform(kind, m_click);
    if (made == nullptr) {
        Fail(kCreatingTransform);
        return false;
    }
    m_created.Add(made);
    return true;
}

// Adds the created objects to the document, but leaves out the one at result when addResult is
// false. Current is the object that receives the record and result the one handed back; they may
// be the same.
void CFabric::SetResult(int current, int result, bool addResult)
{
    m_current = current;
    m_result = result;
    for (int i = 0; i < m_created.GetCount(); ++i) {
        CMyObj* obj = m_created[i];
        if (obj != nullptr && (i != result || addResult))
            obj->AddToDocument();
    }
}

// Joins current to a list made of the distinct masters, the extras, the other created objects and
// then extra. The masters must stay first and in order, because position parameters count along
// this list.
bool CFabric::CreateDependence(CMyObj* extra)
{
    CMyObj* current = Current();
    CMyObjList list;
    for (int i = 0; i < m_masters.GetCount(); ++i)
        if (m_masters[i] != nullptr && list.Find(m_masters[i]) == nullptr)
            list.AddTail(m_masters[i]);
    for (int i = 0; i < m_extras.GetCount(); ++i)
        if (m_extras[i] != nullptr)
            list.AddTail(m_extras[i]);
    for (int i = 0; i < m_created.GetCount(); ++i)
        if (m_created[i] != nullptr && m_created[i] != current)
            list.AddTail(m_created[i]);
    if (extra != nullptr && list.Find(extra) == nullptr)
        list.AddTail(extra);
    if (current == nullptr || list.IsEmpty()) {
        Fail(kCreatingDependence);
        return false;
    }

    // Noted before the join, since afterwards nothing shows which objects had been free or which
    // schemes are new. Discard reads both sets.
    m_freeBefore.clear();
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        if (CMyObj* obj = list.GetNext(pos); obj->m_scheme == nullptr)
            m_freeBefore.push_back(obj);
    m_schemesBefore.clear();
    if (current->m_doc != nullptr)
        for (POSITION pos = current->m_doc->m_schemes.GetHeadPosition(); pos != nullptr;)
            m_schemesBefore.insert(current->m_doc->m_schemes.GetNext(pos));
    // Set before the join is tried, so a join that fails part way is undone as well.
    m_dependenceMade = true;

    // Two vertices picked on one polygon leave one list entry but two masters, and still go
    // through JoinSchemeMany.
    CScheme* scheme = list.GetCount() > 1 || m_masters.GetCount() > 1
                          ? JoinSchemeMany(list, current, m_kind, &m_params)
                          : JoinScheme(list.GetHead(), current, m_kind, &m_params);
    if (scheme == nullptr) {
        Fail(kCreatingDependence);
        return false;
    }
    // Members of a plain group take on its scheme and level, which exist only now that the join
    // has succeeded.
    if (CGroupObj* group = AsGroup(current); group != nullptr && current->m_kind == kGroup) {
        group->SetMembersScheme(current->m_scheme);
        group->SetMembersLevel(current->m_scheme->GetLevel(current));
    }
    return true;
}

// Runs the update routine of the kind and hands back the result through out. The routine may
// return a replacement for current, and out follows it when result and current are the same
// position. A kind without a routine discards the construction and leaves out null.
bool CFabric::UpdateResult(bool runUpdater, bool update, CMyObj** out)
{
    *out = nullptr;
    CMyObj* result = GetCreated(m_result);
    CMyObj* current = Current();
    if (runUpdater) {
        const UpdateFunction routine = LookupUpdateFunction(m_kind);
        if (routine == nullptr) {
            // The construction is not complete without its update routine.
            Fail(kDepChngrMissing);
            return false;
        }
        if (current != nullptr)
            if (CMyObj* updated = routine(current))
                current = updated;
    }
    if (update && current != nullptr)
        current->Update(false);
    *out = m_result == m_current ? current : result;
    return true;
}

CMyObj* CFabric::Finish(int nextStages, bool runUpdater, bool update)
{
    CMyObj* result = nullptr;
    if (!UpdateResult(runUpdater, update, &result))
        return nullptr;
    CToolPicks* tool = GetCurrentToolPicks();
    // Stages are skipped only when Ctrl was held, so the picks of those stages are not asked for
    // again.
    if (nextStages > 0 && (m_keyFlags & kCtrlFlag) != 0 && tool != nullptr)
        for (int i = 0; i < nextStages; ++i)
            tool->NextStage();
    return result;
}

CMyObj* CFabric::FinishGroup(const Ccmplx& point)
{
    CMyObj* result = nullptr;
    if (!UpdateResult(true, true, &result) || result == nullptr)
        return nullptr;
    if (CGroupObj* group = AsGroup(result)) {
        CMyObj* previous = nullptr;
        int index = 0;
        // The index advances past members that are not CMyList too, so an entry's number is its
        // position in the group.
        for (POSITION pos = group->m_members.GetHeadPosition(); pos != nullptr; ++index) {
            auto* entry = dynamic_cast<CMyList*>(group->m_members.GetNext(pos));
            if (entry == nullptr)
                continue;
            entry->m_valueKind = m_kind;
            entry->m_listKind = kVariable;
            entry->m_unitWidth = 1;
            entry->m_anchor = point;
            entry->InitComputedEntry(group, index, group, 0);
            if (previous == nullptr)
                // Below the last list box before the group's own entries,
                // which stand last in the drawing order.
                AlignBelowNthListObject(entry, group->m_members.GetCount() + 1);
            else
                AlignObjectBelow(entry, previous, false, false);
            // Sized before the next turn, because the next entry is aligned below this one.
            entry->FitBoxToText();
            previous = entry;
        }
    }
    // A second run: the one in UpdateResult came before the entries were set up by
    // InitComputedEntry.
    RunUpdateFunction(m_kind, result);
    return result;
}

// Leaves the created array empty and its objects removed, so a caller must return at once and not
// touch pointers it took from it.
void CFabric::Fail(const char* message)
{
    ShowMessage(message);
    Discard();
}

// Undoes a construction in order: created objects go first, last made first, then masters that
// joined a scheme for this step leave it, then schemes founded by the step are deleted if nothing
// constructed remains in them.
void CFabric::Discard()
{
    CDrawingBase* doc = nullptr;
    // Created objects may stand among the free objects too; they are gone below.
    std::unordered_set<const CMyObj*> created;
    for (int i = 0; i < m_created.GetCount(); ++i)
        created.insert(m_created[i]);
    for (int i = m_created.GetCount() - 1; i >= 0; --i) {
        CMyObj* obj = m_created[i];
        if (obj == nullptr)
            continue;
        // Taken before the object is removed, as it can't be asked afterwards; the scheme cleanup
        // below needs the document.
        if (doc == nullptr && CDrawingBase::IsLiveDocument(obj->m_doc))
            doc = obj->m_doc;
        if (CGroupObj* group = AsGroup(obj)) {
            std::vector<CMyObj*> members;
            for (POSITION pos = group->m_members.GetHeadPosition(); pos != nullptr;)
                if (CMyObj* member = group->m_members.GetNext(pos))
                    members.push_back(member);
            // The group is emptied from a copied list, so removing a member cannot disturb the
            // walk and the group no longer refers to members already gone.
            group->m_members.RemoveAll();
            for (CMyObj* member : members) {
                Withdraw(member);
                RemoveFromDocument(member);
            }
        }
        Withdraw(obj);
        RemoveFromDocument(obj);
    }
    m_created.RemoveAll();
    if (!m_dependenceMade)
        return;
    m_dependenceMade = false;
    // Masters that joined a scheme only for this step leave it again.
    for (CMyObj* obj : m_freeBefore) {
        // Compares the pointer alone; the object may already be deleted, so this test must come
        // before RecordOf.
        if (created.count(obj) != 0)
            continue;
        const CDepData* record = RecordOf(obj);
        // A master stays in the scheme if it is itself constructed or something still depends on
        // it.
        if (record != nullptr && record->m_depKind == 0 && record->m_dependents.IsEmpty())
            Withdraw(obj);
    }
    m_freeBefore.clear();
    if (doc == nullptr)
        return;
    std::vector<CScheme*> founded;
    for (POSITION pos = doc->m_schemes.GetHeadPosition(); pos != nullptr;)
        if (CMyObj* s = doc->m_schemes.GetNext(pos); m_schemesBefore.count(s) == 0)
            founded.push_back(static_cast<CScheme*>(s));
    // Collected first and removed here, since RemoveScheme would alter the list being walked. A
    // scheme with a record above level 0 is kept.
    for (CScheme* s : founded) {
        bool constructed = false;
        for (const auto& [member, record] : s->m_records)
            constructed = constructed || static_cast<const CDepData*>(record)->m_level > 0;
        if (!constructed) {
            doc->RemoveScheme(s);
            delete s;
        }
    }
    m_schemesBefore.clear();
}

// --- Ready-made sequences ------------------------------------------------------------

CMyObj* CFabric::RecordAndFinish(int current, int result, bool addResult)
{
    SetResult(current, result, addResult);
    if (!CreateDependence(nullptr))
        return nullptr;
    return Finish(0, true, true);
}

CMyObj* CFabric::BuildFromOneMaster(int kind, bool pointParams, bool addResult, const CVnt* extra)
{
    if (!CollectMasters(1, 0) || !CreateObjects({kind}))
        return nullptr;
    SetResult(0, 0, addResult);
    if (pointParams)
        AddPointIndexParams();
    // Goes after the point index, if there is one, so its position depends on pointParams.
    if (extra != nullptr)
        AddParam(*extra);
    if (!CreateDependence(nullptr))
        return nullptr;
    return Finish(0, true, true);
}

CMyObj* CFabric::BuildFromTwoMasters(int kind, int keyFlags)
{
    if (!CollectMasters(2, 0) || !CreateObjects({kind}))
        return nullptr;
    AddPointIndexParams();
    SetResult(0, 0, true);
    // The parameters are both point indexes, then 1 or 0 for Ctrl, then a 0 present only with
    // Shift. Points 2 and 0 with both keys held give 2, 0, 1, 0, so it is the fourth parameter's
    // presence that tells of Shift.
    AddParam(CVnt((keyFlags & kCtrlFlag) != 0 ? 1 : 0));
    if ((keyFlags & kShiftFlag) != 0)
        AddParam(CVnt(0));
    if (!CreateDependence(nullptr))
        return nullptr;
    return Finish(0, true, true);
}

// Expects the masters to be collected already. The extra value is appended to the record after the
// join but before Finish, so the update routine finds it there.
CMyObj* CFabric::BuildWithMasterParams(int kind, int nextStages, const CVnt* extra)
{
    if (!CreateObjects({kind}))
        return nullptr;
    AddMasterParams();
    SetResult(0, 0, true);
    if (!CreateDependence(nullptr))
        return nullptr;
    if (extra != nullptr)
        AddRecordParam(*extra);
    return Finish(nextStages, true, true);
}

// --- Operations of single kinds ------------------------------------------------------

bool CFabric::CountJoinedVertices(int* count, int* sameLength) const
{
    // Wants masters p, p, q, q, two different polygons each picked at two neighbouring vertices.
    // The outputs are written only once this holds.
    if (m_masters.GetCount() != 4 || m_pointIndex.GetCount() < 4)
        return false;
    CMyObj* p = GetMaster(0);
    CMyObj* q = GetMaster(2);
    if (p == nullptr || q == nullptr || p != GetMaster(1) || q != GetMaster(3) || p == q ||
        !p->IsKindOf(RUNTIME_CLASS(CPoly)) || !q->IsKindOf(RUNTIME_CLASS(CPoly)))
        return false;
    const int np = p->GetPointCount(0);
    const int nq = q->GetPointCount(0);
    if (!AreAdjacentVertices(m_pointIndex[0], m_pointIndex[1], np) ||
        !AreAdjacentVertices(m_pointIndex[2], m_pointIndex[3], nq))
        return false;
    *count = np + nq - 1;
    *sameLength = 0;
    const double lp = GetMasterPoint(0).Distance(GetMasterPoint(1));
    const double lq = GetMasterPoint(2).Distance(GetMasterPoint(3));
    // A triangle and a square joined at one vertex have 3 + 4 - 1 = 6 vertices. If the picked
    // sides are equally long, both ends coincide and 5 remain.
    if (IsZero(lp - lq)) {
        --*count;
        *sameLength = 1;
    }
    return true;
}

// Master 0 is the polyline and masters 1 and 2 must lie on it within tolerance. The count is
// already written when a point fails that test.
bool CFabric::CheckPointsOnPolyline(int* count)
{
    CMyObj* poly = GetMaster(0);
    if (poly == nullptr || !poly->IsKindOf(RUNTIME_CLASS(CPoly)) || m_masters.GetCount() < 3)
        return false;
    const int n = poly->GetPointCount(0);
    *count = n;
    const Ccmplx* pts = poly->GetPoints(0);
    for (int i = 1; i <= 2; ++i) {
        int segment = 0;
        if (pts == nullptr || !IsZero(NearestPolygonSegment(GetMasterPoint(i), pts, n, &segment)))
            return false;
    }
    // Recoloured only after both points have passed, so a refused pick leaves the polyline's
    // colour alone.
    poly->SetFrameColor(RGB(192, 192, 192));
    return true;
}

// Cuts the polyline at two points held in the record and gives the pieces to group members 0 and
// 1. It needs the current group and its record, so it comes after CreateDependence; where
// something is missing it returns without a message.
void CFabric::BuildFromCurveIntersection()
{
    CGroupObj* group = AsGroup(Current());
    const CDepData* record = RecordOf(group);
    if (group == nullptr || record == nullptr || record->m_masters.IsEmpty())
        return;
    CMyObj* poly = record->m_masters.GetHead();
    if (poly == nullptr || !poly->IsKindOf(RUNTIME_CLASS(CPoly)))
        return;
    Ccmplx first;
    Ccmplx second;
    record->GetMasterPoint(&first, 4);
    record->GetMasterPoint(&second, 2);
    PolylinePieces pieces;
    if (!CutPolylineInTwo(poly->GetPoints(0), poly->GetPointCount(0), first, second, pieces))
        return;
    Ccmplx shift;
    // An offset given in pixels and converted to world units keeps its size on screen at different
    // scales; the two pieces get it with opposite signs.
    PixelsToWorldVector(10, 6, &shift);
    // A member takes the whole piece, however many vertices it had before.
    auto attach = [&](int index, Ccmplx* piece, int count, const Ccmplx& move) {
        auto* member = dynamic_cast<CPoly*>(group->GetMember(index));
        if (member == nullptr || piece == nullptr || count < 1)
            return;
        for (int i = 0; i < 2 && i < count; ++i)
            piece[i] += move;
        member->TakePoints(piece, count);
    };
    attach(0, pieces.first.get(), pieces.firstCount, shift);
    attach(1, pieces.second.get(), pieces.secondCount, Ccmplx() - shift);
}

// --- Tool picks ---------------------------------------------------------------------

int GetCurrentToolStageCount()
{
    const CToolPicks* tool = GetCurrentToolPicks();
    return tool != nullptr ? tool->GetStageCount() : 0;
}

// Returns the first pick number and, if asked, the second through the pointer. Without such a
// stage it returns -1 and leaves second unwritten, so callers should preset it.
int GetCurrentToolPick(int i, int* second)
{
    const CStagePicks* stage = GetCurrentToolStagePicks(i);
    if (stage == nullptr)
        return -1;
    if (second != nullptr)
        *second = stage->m_pick[1];
    return stage->m_pick[0];
}

// Stores the outcome of a pick in the current stage; with no stage active it is dropped.
void SetStagePickResult(int index, const Ccmplx& p)
{
    if (CStagePicks* stage = GetCurrentStagePicks()) {
        stage->m_pickIndex = index;
        stage->m_pickPoint = p;
    }
}
