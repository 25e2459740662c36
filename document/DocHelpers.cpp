// The small operations on the drawing's lists that the rest of the program
// calls instead of touching the lists: adding and deleting (with
// dependants), the selection, hiding and suppressing with their lists, the
// drawing order (the sheet's axes always first) and moving.
#include <algorithm>
#include <unordered_set>
#include <vector>

#include "core/KindIds.h"
#include "core/Palette.h"
#include "document/InPlaceEdit.h"
#include "document/KorvalineDoc.h"
#include "figures/Axes.h"
#include "figures/Trans.h"
#include "objects/AutoNames.h"
#include "objects/KindTests.h"
#include "objects/ObjectLists.h"
#include "objects/Scheme.h"
#include "objects/ShapeObj.h"
#include "platform/Archive.h"
#include "textobjects/Motor.h"
#include "textobjects/MyList.h"
#include "textobjects/TextObj.h"

namespace {

// Carries out the document's list operations and keeps its lists, the objects' own flags and the
// drawing in step. An object can stand in several lists at once, such as the drawing order, the
// selection and the suppressed ones, so a change of state has to reach both the flag and the list,
// and a deleted object has to leave each of them. Deletion goes through the object's scheme if it
// has one, and straight to DeleteObject if not. Loops that may change a list while running work on
// a copy of it. The sheet's axes are kept out of deletion and of restacking.
void RemoveAllOccurrences(CObList& list, const CObject* obj)
{
    for (POSITION pos = list.Find(obj); pos != nullptr; pos = list.Find(obj))
        list.RemoveAt(pos);
}

// Latin letters compared without regard to case.
unsigned char FoldLatin(unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + 32) : c; }

// End is drawn last and so lies on top; Front and AfterFirst are at the back.
enum class ListPlace { End, Front, AfterFirst };

// Moves obj to the end of list, to its front, or to just after its first
// entry (the front that keeps the sheet's axes first).
void MoveInList(CObList& list, CMyObj* obj, ListPlace place)
{
    POSITION pos = list.Find(obj);
    if (pos == nullptr)
        return;
    list.RemoveAt(pos);
    // The list is tested after the removal: if obj was the only entry there is no first one to
    // follow, and it goes back in at the head.
    if (place == ListPlace::AfterFirst && !list.IsEmpty())
        list.InsertAfter(list.GetHeadPosition(), obj);
    else if (place == ListPlace::End)
        list.AddTail(obj);
    else
        list.AddHead(obj);
}

// The first selected object, unless it is the sheet's axes, which keep their
// place in the drawing order; else null.
CMyObj* FirstSelectedToRestack(CKorvalineDoc& doc)
{
    if (doc.m_selection.IsEmpty())
        return nullptr;
    // Only the head of the selection is restacked, however many objects are selected.
    CMyObj* obj = doc.m_selection.GetHead();
    return obj != doc.GetSheetAxes() ? obj : nullptr;
}

} // namespace

// --- Adding, removing, looking up ---------------------------------------------

void CKorvalineDoc::AddObject(CMyObj* obj)
{
    m_objects.AddTail(obj);
    SetModifiedFlag(TRUE);
}

void CKorvalineDoc::AddScheme(CScheme* s)
{
    // The scheme is already in the list when the name object is built for it; the local exists
    // only for what its constructor and destructor do.
    m_schemes.AddTail(s);
    CNameDispatcher name(s);
}

void CKorvalineDoc::RemoveScheme(CScheme* s) { RemoveObject(m_schemes, s); }

void CKorvalineDoc::DeleteObject(CMyObj* obj)
{
    // The sheet's axes stay first as long as the drawing lives.
    if (obj == nullptr || obj == GetSheetAxes())
        return;
    // The lists are cleared before Delete, after which obj must not be used again.
    RemoveAllOccurrences(m_objects, obj);
    RemoveAllOccurrences(m_selection, obj);
    obj->m_selected = 0;
    obj->Delete();
}

void CKorvalineDoc::DeleteListedObjects(CObList& list)
{
    // Each entry is taken out before it is handled, so the loop ends even when DeleteObject
    // refuses one, and the caller's list is left empty.
    while (!list.IsEmpty())
        DeleteObject(static_cast<CMyObj*>(list.RemoveHead()));
}

// Removes from the list what may go, in three passes: choose, remove, then tidy the schemes
// concerned. Members are taken out through their scheme, while objects without one go to
// DeleteObject. Null entries, repeats and members whose scheme refuses are passed over silently,
// so a caller who needs to know has to look for the object afterwards.
void CKorvalineDoc::DeleteRemovable(CObList& list)
{
    std::vector<CMyObj*> removable;
    std::unordered_set<const CMyObj*> seen;
    // A repeated object is taken once, since a second removal would work on one that is already
    // gone. CanRemove is asked for all of them before the first removal, so the answers refer to
    // the untouched state.
    for (CMyObj* obj : ObjectListToVector(list))
        if (obj != nullptr && seen.insert(obj).second && (obj->m_scheme == nullptr || obj->m_scheme->CanRemove(obj)))
            removable.push_back(obj);
    std::vector<CScheme*> schemes;
    for (CMyObj* obj : removable) {
        if (CScheme* scheme = obj->m_scheme) {
            scheme->RemoveMember(obj);
            // Each scheme is noted once, because DeleteIfTrivial below may do away with it and a
            // second visit would then use a dead pointer.
            if (std::find(schemes.begin(), schemes.end(), scheme) == schemes.end())
                schemes.push_back(scheme);
        } else {
            DeleteObject(obj);
        }
    }
    // Waits until all members are out, so that a scheme is judged by what finally remains of it;
    // one that stays is pruned instead.
    for (CScheme* scheme : schemes)
        if (!scheme->DeleteIfTrivial())
            scheme->PruneBaseMembers();
}

// True means that the request is settled, not that obj is gone: an object with dependents stays
// and still gives true. False is returned for a null, foreign or axes object, and when the scheme
// refuses or keeps the object.
bool CKorvalineDoc::DeleteIfFree(CMyObj* obj)
{
    // Another drawing's object, or the axes, are never deleted from here.
    if (!ContainsObject(obj) || obj == GetSheetAxes())
        return false;
    // Built upon: it stays, and that answers the request (nothing is left
    // for the caller to delete in its place).
    if (HasDependents(obj))
        return true;
    if (obj->m_scheme != nullptr) {
        if (!obj->m_scheme->CanRemove(obj))
            return false;
        CMyObjList one;
        one.AddTail(obj);
        DeleteRemovable(one);
        // Only the address is compared, as obj may no longer exist.
        return !ContainsObject(obj);
    }
    DeleteObject(obj);
    return true;
}

void CKorvalineDoc::DeleteWithDependants(CMyObj* obj)
{
    if (!ContainsObject(obj) || obj == GetSheetAxes())
        return;
    // Comes first so that the selection holds none of the objects about to go.
    DeselectAll();
    // Works in rounds, because members refused in one round may become removable once others are
    // gone. Each further round requires that the drawing has lost at least one object, so the loop
    // must end. If obj loses its scheme on the way, the plain deletion below finishes the work.
    while (obj->m_scheme != nullptr) {
        CMyObjList tree;
        obj->m_scheme->CollectDependents(obj, tree);
        const int before = m_objects.GetCount();
        DeleteRemovable(tree);
        // obj may be gone now: only its address is compared.
        if (!ContainsObject(obj))
            return;
        if (m_objects.GetCount() == before)
            return; // nothing could go: obj stays
    }
    DeleteObject(obj);
}

BOOL CKorvalineDoc::ContainsObject(const CMyObj* obj) const
{
    // Compares addresses and never looks into obj, so it may be asked about an object that has
    // already been deleted. It searches the whole list.
    return obj != nullptr && m_objects.Find(obj) != nullptr ? TRUE : FALSE;
}

void CKorvalineDoc::CollectVisibleObjects(CObList* out) const
{
    // The cast is needed only because the helper takes a list that is not const.
    if (out != nullptr)
        ::CollectVisibleObjects(const_cast<CMyObjList&>(m_objects), *out);
}

void CKorvalineDoc::CollectHideControls(CObList& out) const
{
    for (POSITION pos = m_objects.GetHeadPosition(); pos != nullptr;) {
        CMyObj* obj = m_objects.GetNext(pos);
        if (obj != nullptr && obj->m_kind == kHideCtrl)
            out.AddTail(obj);
    }
}

// Returns the first scheme whose name is exactly equal, case included, or null if there is none.
CScheme* CKorvalineDoc::FindSchemeByName(const CString& name) const
{
    for (POSITION pos = m_schemes.GetHeadPosition(); pos != nullptr;) {
        CMyObj* s = m_schemes.GetNext(pos);
        if (s != nullptr && s->m_name == name)
            return static_cast<CScheme*>(s);
    }
    return nullptr;
}

// Anything that is not a CTrans, null included, clears the current one.
void CKorvalineDoc::SetCurrentTrans(CMyObj* trans) { m_pCurrentTrans = dynamic_cast<CTrans*>(trans); }

CMyObj* CKorvalineDoc::GetCurrentTrans() const { return m_pCurrentTrans; }

void CKorvalineDoc::SetCurrentTransCopy(CMyObj* copy) { m_pCurrentTransCopy = dynamic_cast<CTrans*>(copy); }

CMyObj* CKorvalineDoc::GetCurrentTransCopy() const { return m_pCurrentTransCopy; }

// Counts the places where the phrase occurs, byte by byte and with only A to Z folded, so accented
// letters have to match exactly. Overlapping finds count separately: "aa" occurs three times in
// "aaaa". An empty phrase, a file that cannot be opened or fully read and one above 0x7FFFFFFF
// bytes all give 0, the same answer as no find.
int CKorvalineDoc::CountPhraseInFile(const CString& path, const CString& phrase)
{
    const int n = phrase.GetLength();
    if (n == 0)
        return 0;
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::typeBinary))
        return 0;
    const std::uint64_t length = file.GetLength();
    if (length > 0x7FFFFFFF)
        return 0;
    std::vector<unsigned char> bytes(static_cast<size_t>(length));
    if (length > 0 && file.Read(bytes.data(), static_cast<UINT>(length)) != length)
        return 0;
    const auto* p = reinterpret_cast<const unsigned char*>(phrase.GetString());
    int count = 0;
    // The phrase length is added on the left instead of being subtracted from the unsigned size,
    // which would wrap around for a short file. With 3 bytes and a phrase of 5, 0 + 5 <= 3 fails
    // at once.
    for (size_t i = 0; i + static_cast<size_t>(n) <= bytes.size(); ++i) {
        int k = 0;
        while (k < n && FoldLatin(bytes[i + static_cast<size_t>(k)]) == FoldLatin(p[k]))
            ++k;
        if (k == n)
            ++count;
    }
    return count;
}

// --- Selection ----------------------------------------------------------------

void CKorvalineDoc::ClearSelection()
{
    for (POSITION pos = m_selection.GetHeadPosition(); pos != nullptr;) {
        CMyObj* obj = m_selection.GetNext(pos);
        if (obj != nullptr)
            obj->m_selected = 0;
    }
    m_selection.RemoveAll();
}

void CKorvalineDoc::DeselectAll()
{
    if (m_selection.IsEmpty())
        return;
    // Must come before the clearing, because the hint for the views is built from the objects
    // still in m_selection.
    RedrawSelectionInViews(nullptr);
    ClearSelection();
}

void CKorvalineDoc::SelectObject(CMyObj* obj)
{
    DeselectAll();
    if (obj == nullptr)
        return;
    obj->Select();
    obj->Update(false);
}

void CKorvalineDoc::SelectList(CObList& list)
{
    // An empty list leaves the present selection as it is.
    if (list.IsEmpty())
        return;
    // Empties m_selection before list is read, so the list passed in must not be m_selection
    // itself. No view is told of the change here.
    ClearSelection();
    for (CMyObj* obj : ObjectListToVector(list)) {
        if (obj == nullptr)
            continue;
        obj->m_selected = 1;
        m_selection.AddTail(obj);
    }
}

// Restores the list from the flags of the objects, in drawing order. It only appends, so
// m_selection has to be empty beforehand or objects would stand in it twice.
void CKorvalineDoc::RebuildSelection()
{
    for (POSITION pos = m_objects.GetHeadPosition(); pos != nullptr;) {
        CMyObj* obj = m_objects.GetNext(pos);
        if (obj != nullptr && obj->m_selected != 0)
            m_selection.AddTail(obj);
    }
}

void CKorvalineDoc::RedrawSelectionInViews(CObList* list)
{
    // With no list given, the current selection is meant. The hint lives only for the length of
    // this call, so a view must not keep a pointer to it.
    CObjectListHint hint(list != nullptr ? *list : m_selection);
    UpdateAllViews(nullptr, kHintSelectionMarks, &hint);
}

void CKorvalineDoc::InvalidateInViews(const CRect& rect, BOOL erase)
{
    for (int i = 0; i < GetViewCount(); ++i) {
        CView* view = GetView(i);
        // Each view gets a fresh copy, since LPtoDP converts in place and by that view's own
        // mapping.
        CRect device(rect);
        view->LPtoDP(device);
        // A mapping with its y axis pointing up swaps top and bottom, and such a rectangle would
        // count as empty.
        device.NormalizeRect();
        view->InvalidateRect(&device, erase);
    }
}

// --- Hiding and suppressing -----------------------------------------------------

int CKorvalineDoc::HideObject(CMyObj* obj)
{
    if (obj == nullptr || obj->IsHidden())
        return 0;
    // A hidden object must not stay selected, so it leaves the selection first.
    obj->Deselect();
    obj->SetHidden(true);
    if (obj->m_kind == kHideCtrl)
        AddUniqueObject(m_hiddenHideCtrls, obj);
    return 1;
}

void CKorvalineDoc::ShowObject(CMyObj* obj)
{
    if (obj == nullptr || !obj->IsHidden())
        return;
    obj->SetHidden(false);
    ForgetHiddenHideControl(obj);
}

void CKorvalineDoc::SuppressObject(CMyObj* obj)
{
    // The test for an object already suppressed also keeps it from entering m_suppressed a second
    // time.
    if (obj == nullptr || obj->IsSuppressed())
        return;
    obj->ChangeSuppression(true);
    m_suppressed.AddTail(obj);
    // A point takes its label with it; UnsuppressObject does the same on the way back, so the two
    // stay together.
    if (obj->m_kind == kPoint)
        SetLabelSuppressed(obj, true);
}

void CKorvalineDoc::UnsuppressObject(CMyObj* obj)
{
    if (obj == nullptr || !obj->IsSuppressed())
        return;
    ForgetSuppressed(obj);
    obj->ChangeSuppression(false);
    if (obj->m_kind == kPoint)
        SetLabelSuppressed(obj, false);
}

void CKorvalineDoc::SetLabelSuppressed(CMyObj* point, bool suppress)
{
    if (point == nullptr || point->m_scheme == nullptr)
        return;
    // The label is looked up by the point's position within its scheme. Finding none, or the point
    // itself, ends the matter.
    CMyObj* label = point->m_scheme->FindLabelAt(point->GetPoint(0));
    if (label == nullptr || label == point)
        return;
    if (suppress)
        SuppressObject(label);
    else
        UnsuppressObject(label);
}

void CKorvalineDoc::ForgetHiddenHideControl(CMyObj* obj)
{
    if (obj != nullptr && obj->m_kind == kHideCtrl)
        RemoveAllOccurrences(m_hiddenHideCtrls, obj);
}

void CKorvalineDoc::ForgetSuppressed(CMyObj* obj) { RemoveAllOccurrences(m_suppressed, obj); }

// Clears the references to obj that the document holds outside m_objects, which is not touched
// here. The object's flags and kind decide which lists are searched, so it has to be still
// readable and its flags have to agree with the lists. After DeleteObject has cleared m_selected,
// the search of the selection is skipped.
void CKorvalineDoc::ForgetDeletedObject(CMyObj* obj)
{
    if (obj == nullptr)
        return;
    ForgetInPlaceEditOf(obj);
    if (m_highlighted == obj)
        m_highlighted = nullptr;
    if (obj->IsHidden())
        ForgetHiddenHideControl(obj);
    if (obj->IsSuppressed())
        ForgetSuppressed(obj);
    if (obj->m_selected != 0)
        RemoveAllOccurrences(m_selection, obj);
    if (obj->m_kind == kZoomClip)
        RemoveAllOccurrences(m_zoomClips, obj);
    if (obj == m_pCurrentTrans)
        m_pCurrentTrans = nullptr;
    if (obj == m_pCurrentTransCopy)
        m_pCurrentTransCopy = nullptr;
}

// --- Drawing order ----------------------------------------------------------------

void CKorvalineDoc::BringSelectedToFront()
{
    if (CMyObj* obj = FirstSelectedToRestack(*this)) {
        // The end of the list is drawn last, so the object comes to lie above the others.
        MoveInList(m_objects, obj, ListPlace::End);
        obj->Update(false);
    }
}

void CKorvalineDoc::SendSelectedToBack()
{
    if (CMyObj* obj = FirstSelectedToRestack(*this)) {
        // Behind everything but the sheet's axes, which every reader of the
        // list takes to be first.
        MoveInList(m_objects, obj, GetSheetAxes() != nullptr ? ListPlace::AfterFirst : ListPlace::Front);
        obj->Update(false);
    }
}

// Looks only at the object directly after obj and moves it to the top if it is a point whose brush
// has the first palette colour. If obj is not in the list or is its last entry, nothing happens.
void CKorvalineDoc::RaiseFollowingPoint(CMyObj* obj)
{
    POSITION pos = m_objects.Find(obj);
    if (pos == nullptr)
        return;
    // Moves pos on to the following entry; the object it returns is obj itself and is not needed.
    m_objects.GetNext(pos);
    if (pos == nullptr)
        return;
    CMyObj* next = m_objects.GetAt(pos);
    auto* point = dynamic_cast<CShapeObj*>(next);
    if (next == nullptr || next->m_kind != kPoint || point == nullptr || point->m_brush.lbColor != GetPaletteColor(0))
        return;
    m_objects.RemoveAt(pos);
    m_objects.AddTail(next);
}

// Moves all points above the other objects while keeping the order within both groups: P1, L1, P2,
// L2 becomes L1, L2, P1, P2.
void CKorvalineDoc::PromotePoints()
{
    // The undo state has to be taken before the list changes.
    m_undo.PushState();
    std::vector<CMyObj*> points;
    for (POSITION pos = m_objects.GetHeadPosition(); pos != nullptr;) {
        // GetNext moves pos on before the entry is removed, so the saved position can go without
        // disturbing the walk.
        const POSITION at = pos;
        CMyObj* obj = m_objects.GetNext(pos);
        if (obj != nullptr && obj->m_kind == kPoint) {
            points.push_back(obj);
            m_objects.RemoveAt(at);
        }
    }
    for (CMyObj* point : points)
        m_objects.AddTail(point);
    UpdateAllViews(nullptr, 0);
    SetModifiedFlag(TRUE);
}

// --- Moving and styles --------------------------------------------------------------

CRect CKorvalineDoc::MoveObjects(CRect* out, const Ccmplx& from, const Ccmplx& to, CObList* list)
{
    CRect dirty;
    dirty.SetRectEmpty();
    const Ccmplx shift = to - from;
    for (CMyObj* obj : ObjectListToVector(list != nullptr ? *list : m_selection)) {
        if (obj == nullptr)
            continue;
        CRect r;
        obj->GetBoundingRect(&r);
        // The rectangle is joined in before and after the shift, so the area covers both the place
        // left and the place reached.
        dirty.UnionRect(dirty, r);
        obj->Translate(shift);
        obj->RecalcExtent();
        obj->GetBoundingRect(&r);
        dirty.UnionRect(dirty, r);
    }
    if (out != nullptr)
        *out = dirty;
    return dirty;
}

void CKorvalineDoc::ApplyLineStyleToSelection(const ShapeStyle& style, int item)
{
    // A changed look is a step of its own; a selection without a shape
    // changes nothing.
    const unsigned step = m_undo.OpenStep();
    for (CMyObj* obj : ObjectListToVector(m_selection)) {
        auto* shape = dynamic_cast<CShapeObj*>(obj);
        // Objects that are no shapes, or whose kind lies outside this range, keep their look and
        // do not count as a change to the undo step.
        if (shape == nullptr || obj->m_kind < 32 || obj->m_kind > 349)
            continue;
        m_undo.NoteStepChange();
        if (item == 0)
            obj->Update(false);
        shape->ApplyStyleItem(style, item);
        obj->RecalcExtent();
        obj->Update(false);
    }
    m_undo.CloseStep(step);
}

// Copies the part of the style chosen by what to each selected object that carries text. The
// branches are tried in order and the first matching class decides, so moving them could change
// how an object is treated if one class derives from another.
void CKorvalineDoc::ApplyTextStyleToSelection(const CTextStyle& style, UINT what)
{
    const unsigned step = m_undo.OpenStep();
    for (CMyObj* obj : ObjectListToVector(m_selection)) {
        if (auto* motor = dynamic_cast<CMotionObj*>(obj)) {
            motor->m_labelStyle.CopyField(style, what);
            // The same name is set again so that the label is made anew with the changed style;
            // the transformation below does likewise.
            motor->SetLabel(motor->m_name);
        } else if (auto* trans = dynamic_cast<CTrans*>(obj)) {
            trans->m_labelStyle.CopyField(style, what);
            trans->SetNameAndLabel(trans->m_name);
        } else if (auto* list = dynamic_cast<CMyList*>(obj)) {
            list->Update(false);
            list->SetStyle(style, what);
            // For the other list kinds the box is fitted to the value text again, as a new style
            // can change the room it needs.
            if (list->m_listKind != kArc && list->m_listKind != kList && list->m_listKind != kData) {
                list->RefitBox(list->m_valueText);
                CRect measured;
                list->MeasureParts(&measured, 0);
            }
            list->Update(false);
        } else if (auto* text = dynamic_cast<CTextObj*>(obj);
                   text != nullptr && (obj->m_kind == kText || obj->m_kind == kFormula || obj->m_kind == kTextRotated)) {
            text->Update(false);
            text->SetStyle(style, what);
            if (obj->m_kind == kFormula)
                text->RefitBox(text->m_text);
            text->RecalcExtent();
            text->Update(false);
        } else {
            // Skips the note below, so a selection without any text leaves the undo step without a
            // change.
            continue;
        }
        m_undo.NoteStepChange();
    }
    m_undo.CloseStep(step);
}

void CKorvalineDoc::HighlightObject(CMyObj* obj)
{
    // Setting the same object again costs no redraw. Null is accepted and takes the highlight
    // away.
    if (obj == m_highlighted)
        return;
    m_highlighted = obj;
    UpdateAllViews(nullptr);
}

CMyObj* CKorvalineDoc::GetHighlightedObject() const
{
    // The pointer is checked against the drawing's list before it is given out, so an object no
    // longer in the drawing is reported as null.
    return m_highlighted != nullptr && ContainsObject(m_highlighted) ? m_highlighted : nullptr;
}
