/*
 * Edits, searches, filters and draws lists of object pointers. Many of the loops walk a copy made
 * by ObjectListToVector, so the list may change while its objects are being handled. Entries are
 * cast without a check by AsObj, so the lists must hold only CMyObj objects or null, and KindOf
 * lets a null take part in kind comparisons. The two variadic checks read their codes into a
 * vector and share HeadObjectsMatch, differing in the rule that compares an object with a code.
 */
#include "objects/ObjectLists.h"

#include <cstdarg>
#include <unordered_set>
#include <vector>

#include "core/KindIds.h"
#include "objects/ActiveDrawing.h"
#include "objects/DrawingBase.h"
#include "objects/HigherClasses.h"
#include "objects/KindTests.h"

namespace {


// A null entry counts as kind 0, so sorting and comparing by kind need no separate null test.
int KindOf(const CMyObj* obj) { return obj != nullptr ? obj->m_kind : 0; }

bool IsPointLikeCode(int kind) { return kind >= 32 && kind <= 349; }

bool IsVisible(const CMyObj* obj) { return obj != nullptr && !obj->IsHidden() && !obj->IsSuppressed(); }

} // namespace

// Copies the pointers only, with order, nulls and duplicates kept. If an object is deleted during
// the walk, its pointer in the copy dangles.
std::vector<CMyObj*> ObjectListToVector(const CObList& list)
{
    std::vector<CMyObj*> v;
    v.reserve(static_cast<size_t>(list.GetCount()));
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        v.push_back(AsObj(list.GetNext(pos)));
    return v;
}

CMyObj* FindByIdentity(const CObList& list, std::uint64_t identity)
{
    if (identity == 0)
        return nullptr;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
        CMyObj* obj = AsObj(list.GetNext(pos));
        if (obj != nullptr && obj->GetIdentity() == identity)
            return obj;
    }
    return nullptr;
}

// Duplicates collapse and a null entry becomes a member, so the set can be smaller than the list's
// count.
std::unordered_set<const CMyObj*> ObjectListToSet(const CObList& list)
{
    std::unordered_set<const CMyObj*> set;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        set.insert(AsObj(list.GetNext(pos)));
    return set;
}

// The caller starts common at null and passes the same variable for each object. For a free
// object, one in S1, another free one and one in S2, the answers are true, true, true and false,
// and common stays S1.
bool FitsCommonScheme(const CMyObj* obj, const CScheme*& common)
{
    if (obj == nullptr || obj->m_scheme == nullptr)
        return true;
    if (common == nullptr)
        common = obj->m_scheme;
    else if (obj->m_scheme != common)
        return false;
    return true;
}

// --- Membership, position and editing ------------------------------------------

POSITION AddUniqueObject(CObList& list, CMyObj* obj)
{
    POSITION pos = list.Find(obj);
    return pos != nullptr ? pos : list.AddTail(obj);
}

void AppendObjectList(CObList& out, CObList& in) { out.AddTail(&in); }

void AppendObjectListIfAny(CObList& out, CObList& in)
{
    if (!in.IsEmpty())
        out.AddTail(&in);
}

void AppendAbsentObjects(CObList& out, CObList& in)
{
    // out is searched again for each object, so a repeat within in is added once: out {A} with in
    // {B, A, B} becomes {A, B}.
    for (CMyObj* obj : ObjectListToVector(in))
        if (out.Find(obj) == nullptr)
            out.AddTail(obj);
}

void RemoveObject(CObList& list, CMyObj* obj)
{
    if (list.IsEmpty())
        return;
    if (POSITION pos = list.Find(obj))
        list.RemoveAt(pos);
}

void RemoveObjects(CObList& list, CObList& remove)
{
    if (list.IsEmpty() || remove.IsEmpty())
        return;
    // Each entry of remove takes out one occurrence: {A, A, B} without {A} leaves {A, B}. Walking
    // a copy lets both arguments be the same list.
    for (CMyObj* obj : ObjectListToVector(remove))
        RemoveObject(list, obj);
}

void RemoveDuplicateObjects(CObList& list)
{
    std::unordered_set<const CMyObj*> seen;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
        // GetNext moves pos on before the entry at the old position is removed, so the walk
        // continues from a valid position. The first occurrence stays, and nulls are reduced to
        // one as well.
        const POSITION at = pos;
        CMyObj* obj = AsObj(list.GetNext(pos));
        if (!seen.insert(obj).second)
            list.RemoveAt(at);
    }
}

void ReplaceObjectInList(CObList& list, CMyObj* old, CMyObj* repl)
{
    // Only the first occurrence of old is replaced, and repl may already be elsewhere in the list.
    if (POSITION pos = list.Find(old))
        list.SetAt(pos, repl);
}

void SetTailObject(CObList& list, CMyObj* obj)
{
    if (!list.IsEmpty())
        list.SetAt(list.GetTailPosition(), obj);
}

bool SwapObjects(CObList& list, CMyObj* a, CMyObj* b)
{
    // Both positions are found before either is written; after the first SetAt, a search for b
    // could stop at a's old place. When a and b are the same object the list is unchanged and the
    // result is true.
    const POSITION pa = list.Find(a);
    const POSITION pb = list.Find(b);
    if (pa == nullptr || pb == nullptr)
        return false;
    list.SetAt(pa, b);
    list.SetAt(pb, a);
    return true;
}

void RotateObjectPositions(CObList& list, CObList& out)
{
    if (list.GetCount() < 2)
        return;
    // The order comes from list, but the entries that move are in out. Each step swaps neighbours
    // and so carries the first object's place along: for list {A, B, C} and out {A, X, B, C}, out
    // becomes {B, X, A, C} and then {C, X, A, B}. Positions are looked up anew at each step
    // because the previous swap moved them. A pair with a member absent from out is skipped.
    const std::vector<CMyObj*> order = ObjectListToVector(list);
    for (size_t i = 1; i < order.size(); ++i) {
        const POSITION previous = out.Find(order[i - 1]);
        const POSITION current = out.Find(order[i]);
        if (previous != nullptr && current != nullptr) {
            out.SetAt(previous, order[i]);
            out.SetAt(current, order[i - 1]);
        }
    }
}

void SortObjectsByKind(CObList& list)
{
    std::vector<CMyObj*> sorted;
    for (CMyObj* obj : ObjectListToVector(list)) {
        auto at = sorted.begin();
        // Passing over equal kinds keeps the sort stable: kinds 5a, 2, 5b become 2, 5a, 5b.
        while (at != sorted.end() && KindOf(*at) <= KindOf(obj))
            ++at;
        sorted.insert(at, obj);
    }
    // The sorted objects are written over the existing entries. Their number is the same, so pos
    // does not run out before the last one is stored.
    POSITION pos = list.GetHeadPosition();
    for (CMyObj* obj : sorted) {
        list.SetAt(pos, obj);
        list.GetNext(pos);
    }
}

void ClearSelectedFlags(CObList& list)
{
    for (CMyObj* obj : ObjectListToVector(list))
        if (obj != nullptr)
            obj->m_selected = 0;
}

void DeleteAllObjects(CObList& list)
{
    // Each entry leaves the list before its object is deleted, so the list never holds a pointer
    // to a deleted object. This needs a list without duplicates, since a second entry would be
    // deleted again.
    while (!list.IsEmpty()) {
        CMyObj* obj = AsObj(list.RemoveHead());
        delete obj;
    }
}

// --- Queries -------------------------------------------------------------------------

int IndexOfObject(const CObList& list, const CMyObj* obj)
{
    int i = 0;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr; ++i)
        if (AsObj(list.GetNext(pos)) == obj)
            return i;
    return -1;
}

CMyObj* GetObjectAt(const CObList& list, int i)
{
    const POSITION pos = list.FindIndex(i);
    return pos != nullptr ? AsObj(list.GetAt(pos)) : nullptr;
}

CMyObj* GetObjectAtClamped(CObList& list, int i)
{
    if (list.IsEmpty())
        return nullptr;
    // With 4 entries, -3 gives the first, 9 the last and 2 the third.
    if (i < 1)
        return AsObj(list.GetHead());
    if (i >= list.GetCount() - 1)
        return AsObj(list.GetTail());
    return GetObjectAt(list, i);
}

int CountObjectsOfKind(CObList& list, int kind)
{
    int n = 0;
    for (CMyObj* obj : ObjectListToVector(list))
        if (obj != nullptr && obj->m_kind == kind)
            ++n;
    return n;
}

CMyObj* FindNthOfKind(CObList& list, int kind, int n)
{
    for (CMyObj* obj : ObjectListToVector(list))
        if (obj != nullptr && obj->m_kind == kind && n-- == 0)
            return obj;
    return nullptr;
}

CMyObj* FindNthOfClasses(CObList& list, int n, const CRuntimeClass* const classes[], int count)
{
    // Walks from the tail, so n = 0 means the last match in the list.
    for (POSITION pos = list.GetTailPosition(); pos != nullptr;) {
        CMyObj* obj = AsObj(list.GetPrev(pos));
        if (obj == nullptr)
            continue;
        for (int c = 0; c < count; ++c) {
            // The class must be identical; an object of a derived class does not match.
            if (obj->GetRuntimeClass() == classes[c]) {
                if (n-- == 0)
                    return obj;
                // Stops at the first matching class, so an object counts once even if classes
                // names its class twice.
                break;
            }
        }
    }
    return nullptr;
}

// Null counts as a value here, so two nulls make the result false.
bool AllDistinct(CPtrVec<CMyObj>& v)
{
    std::unordered_set<const CMyObj*> seen;
    for (int i = 0; i < v.GetCount(); ++i)
        if (!seen.insert(v[i]).second)
            return false;
    return true;
}

bool ListKindsEqual(CObList& a, CObList& b)
{
    if (a.GetCount() != b.GetCount())
        return false;
    POSITION pa = a.GetHeadPosition();
    POSITION pb = b.GetHeadPosition();
    while (pa != nullptr && pb != nullptr)
        if (KindOf(AsObj(a.GetNext(pa))) != KindOf(AsObj(b.GetNext(pb))))
            return false;
    return true;
}

bool AnyInScheme(CObList& list)
{
    for (CMyObj* obj : ObjectListToVector(list))
        if (obj != nullptr && obj->m_scheme != nullptr)
            return true;
    return false;
}

bool AllInOneScheme(CObList& list)
{
    // Nulls and objects outside a scheme are passed over, so an empty list or one of free objects
    // gives true. SelectionInOneScheme is stricter and refuses all of these.
    const CScheme* common = nullptr;
    for (CMyObj* obj : ObjectListToVector(list))
        if (!FitsCommonScheme(obj, common))
            return false;
    return true;
}

bool SelectionInOneScheme(CObList& list)
{
    if (list.IsEmpty())
        return false;
    const CMyObj* first = AsObj(list.GetHead());
    if (first == nullptr || first->m_scheme == nullptr)
        return false;
    for (CMyObj* obj : ObjectListToVector(list))
        if (obj == nullptr || obj->m_scheme != first->m_scheme)
            return false;
    return true;
}

bool SameKindAndScheme(CObList& list, int* kind)
{
    int common = 0;
    const CScheme* scheme = nullptr;
    for (CMyObj* obj : ObjectListToVector(list)) {
        const int k = KindOf(obj);
        // 0 also means that no kind is set yet, so leading nulls are passed over but a later one
        // fails: null, 5 succeeds with kind 5, while 5, null gives false. An empty list succeeds
        // with kind 0.
        if (common == 0)
            common = k;
        else if (k != common)
            return false;
        if (!FitsCommonScheme(obj, scheme))
            return false;
    }
    *kind = common;
    return true;
}

namespace {

// The caller must pass at least n further arguments, each an int. After this returns, its args may
// only be given to va_end.
std::vector<int> ReadCodes(int n, va_list args)
{
    std::vector<int> codes;
    for (int i = 0; i < n; ++i)
        codes.push_back(va_arg(args, int));
    return codes;
}

bool MatchesActiveCode(const CMyObj* obj, int code)
{
    const int k = KindOf(obj);
    // Code 3 stands for the range alone, so an object whose kind is 3 itself does not match here,
    // though it does in MatchesAtLeastCode.
    if (code == 3)
        return IsPointLikeCode(k);
    if (code == 350)
        return IsPointLikeCode(k) || k == kPoint;
    return k == code;
}

// Whether the objects at the head of the list match their codes, one each.
template <class Match>
bool HeadObjectsMatch(CObList& list, const std::vector<int>& codes, Match match)
{
    // Does not test for the end of the list, so callers must first make sure it holds at least as
    // many objects as there are codes.
    POSITION pos = list.GetHeadPosition();
    for (const int code : codes)
        if (!match(AsObj(list.GetNext(pos)), code))
            return false;
    return true;
}

bool MatchesAtLeastCode(const CMyObj* obj, int code)
{
    const int k = KindOf(obj);
    if (k == code)
        return true;
    switch (code) {
    case 3:
        return IsPointLikeCode(k);
    case 11:
        return k == kListObject && GetListObjectIntValue(obj, nullptr);
    case 12:
        return k == kListObject && !GetListObjectIntValue(obj, nullptr);
    case 2001:
        return k >= 2002 && k <= 2201;
    default:
        return false;
    }
}

} // namespace

bool CheckListKinds(CObList& list, int n, ...)
{
    if (n <= 0)
        return true;
    if (list.GetCount() < n)
        return false;
    va_list args;
    va_start(args, n);
    const std::vector<int> codes = ReadCodes(n, args);
    va_end(args);
    return HeadObjectsMatch(list, codes, [](const CMyObj* obj, int code) {
        // Membership is tested first, so the kind is read only from an object that the active
        // drawing contains.
        return ActiveDrawingContains(obj) && MatchesActiveCode(obj, code);
    });
}

bool CheckListKindsAtLeast(CObList& list, int n, ...)
{
    if (list.GetCount() < n)
        return false;
    if (n <= 0)
        return true;
    va_list args;
    va_start(args, n);
    const std::vector<int> codes = ReadCodes(n, args);
    va_end(args);
    // Unlike CheckListKinds, this does not ask whether the active drawing holds the objects, so
    // non-null entries must point to live ones.
    return HeadObjectsMatch(list, codes, MatchesAtLeastCode);
}

// --- Filters ---------------------------------------------------------------------------

void AddActiveHideControls(CObList& out, CObList& in)
{
    // Takes only hide controls that are themselves hidden, and skips those already in out.
    // AddSuppressedObjects makes no such check and can add an object again.
    for (CMyObj* obj : ObjectListToVector(in))
        if (obj != nullptr && obj->m_kind == kHideCtrl && obj->IsHidden() && out.Find(obj) == nullptr)
            out.AddTail(obj);
}

void AddSuppressedObjects(CObList& out, CObList& in)
{
    for (CMyObj* obj : ObjectListToVector(in))
        if (obj != nullptr && obj->IsSuppressed())
            out.AddTail(obj);
}

void CollectVisibleObjects(CObList& in, CObList& out)
{
    for (CMyObj* obj : ObjectListToVector(in))
        if (IsVisible(obj))
            out.AddTail(obj);
}

void CollectVisibleListObjects(CObList& in, CObList& out)
{
    for (CMyObj* obj : ObjectListToVector(in))
        if (obj != nullptr && IsListLikeObject(obj) && !obj->IsHidden())
            out.AddTail(obj);
}

// The result counts what this call appended, not the length of out.
int CollectObjectsOfKinds(CObList& in, CObList& out, CVec<int>& kinds)
{
    int n = 0;
    for (CMyObj* obj : ObjectListToVector(in)) {
        if (obj != nullptr && kinds.IndexOf(obj->m_kind) >= 0) {
            out.AddTail(obj);
            ++n;
        }
    }
    return n;
}

// --- Drawing and selecting -------------------------------------------------------------

void DrawObjectList(CObList& list, CDC* dc)
{
    for (CMyObj* obj : ObjectListToVector(list))
        if (obj != nullptr)
            obj->Draw(dc);
}

void DrawVisibleObjectsInRect(CObList& list, CDC* dc, const CRect& r)
{
    for (CMyObj* obj : ObjectListToVector(list)) {
        if (!IsVisible(obj))
            continue;
        CRect bounds;
        obj->GetBoundingRect(&bounds);
        CRect common;
        // The overlap only decides whether to draw; the object is then drawn whole, and common is
        // not used further.
        if (common.IntersectRect(bounds, r))
            obj->Draw(dc);
    }
}

void SelectObjectsInRect(CObList& list, const CRect& r)
{
    for (CMyObj* obj : ObjectListToVector(list)) {
        if (obj == nullptr)
            continue;
        CRect box;
        obj->GetScreenRect(&box);
        // Both corners must lie in r, so a box that merely overlaps it is not selected. Objects
        // outside r keep the selection state they had.
        if (r.PtInRect(box.TopLeft()) && r.PtInRect(box.BottomRight()))
            obj->Select();
    }
}

CMyObj* GetSingleSelected(CDrawingBase* doc, int* kind)
{
    // kind is not written when this returns null, so callers must set it beforehand or test the
    // result first.
    if (doc == nullptr || doc->m_selection.GetCount() != 1)
        return nullptr;
    CMyObj* obj = doc->m_selection.GetHead();
    if (obj != nullptr && kind != nullptr)
        *kind = obj->m_kind;
    return obj;
}

bool GetSingleSelectedOfKind(CDrawingBase* doc, int kind, CMyObj** out)
{
    int found = 0;
    CMyObj* obj = GetSingleSelected(doc, &found);
    // out is written only on success, whereas FindSelectedOfKind sets it to null on failure.
    if (obj == nullptr || found != kind)
        return false;
    *out = obj;
    return true;
}

bool FindSelectedOfKind(CView* view, int kind, CMyObj** out)
{
    // A null view or a document of another type leads to null. The selection may hold several
    // objects, and the first of the kind is taken.
    auto* doc = view != nullptr ? dynamic_cast<CDrawingBase*>(view->GetDocument()) : nullptr;
    *out = doc != nullptr ? FindNthOfKind(doc->m_selection, kind, 0) : nullptr;
    return *out != nullptr;
}
