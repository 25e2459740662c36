/*
 * Keeps the undo and redo states of a drawing and swaps them with its present content. A DocState
 * holds the same six lists as the document: a deep one owns clones made before a change, a shallow
 * one takes over the document's own objects while another state is restored. PushState stores a
 * deep state at once; OpenStep holds one back until CloseStep knows whether anything changed, and
 * ContentUndoStep finds that out by comparing stored bytes. Undo and Redo are the same Step with
 * the stacks exchanged. Ownership moves with the lists, so an object must not stay in two owners'
 * lists.
 */
#include "document/Undo.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "core/KindIds.h"
#include "document/DrawingLists.h"
#include "document/KorvalineDoc.h"
#include "figures/Trans.h"
#include "objects/GroupObj.h"
#include "objects/ObjectLists.h"
#include "objects/ObjectNumbering.h"
#include "objects/Scheme.h"
#include "platform/Archive.h"
#include "platform/Messages.h"
#include "platform/StringIds.h"

namespace {

// Each of the six lists of a document and of a state, in restoring order.
template <class Holder>
std::vector<CMyObjList*> SixLists(Holder& h)
{
    // Both holders give their lists in the same order, so callers pair them by index.
    return {&h.m_objects, &h.m_schemes, &h.m_selection, &h.m_hiddenHideCtrls, &h.m_suppressed, &h.m_zoomClips};
}

} // namespace

DocState::DocState(CKorvalineDoc* doc, BOOL deep) : m_doc(doc)
{
    if (doc == nullptr)
        return;
    if (deep)
        DeepCopy(doc->m_objects);
    else
        TakeShallow();
}

DocState::~DocState() { DeleteContents(); }

void DocState::DeleteContents()
{
    // The objects are in none of the document's lists: they need not be
    // looked for there, but the document's transformation pointers must not
    // keep any of them.
    if (CDrawingBase::IsLiveDocument(m_doc)) {
        // After Restore the lists are empty, so a state that was put back deletes nothing.
        const std::unordered_set<const CMyObj*> own = ObjectListToSet(m_objects);
        if (own.count(m_doc->m_pCurrentTrans) != 0)
            m_doc->m_pCurrentTrans = nullptr;
        if (own.count(m_doc->m_pCurrentTransCopy) != 0)
            m_doc->m_pCurrentTransCopy = nullptr;
    }
    for (POSITION pos = m_objects.GetHeadPosition(); pos != nullptr;)
        if (CMyObj* obj = m_objects.GetNext(pos))
            obj->m_doc = nullptr;
    ReleaseReferencesAndSchemes(*this);
    DeleteAllObjects(m_objects);
    m_savedTrans = nullptr;
}

// Copies pointers, not objects. Until the document's lists are replaced, both sides hold the same
// objects, so the state must not be destroyed in between.
void DocState::TakeShallow()
{
    if (m_doc == nullptr)
        return;
    const std::vector<CMyObjList*> mine = SixLists(*this);
    const std::vector<CMyObjList*> theirs = SixLists(*m_doc);
    for (size_t i = 0; i < mine.size(); ++i)
        mine[i]->AddTail(theirs[i]);
    m_savedTrans = m_doc->m_pCurrentTrans;
}

// Moves the state's objects into the document. The document's former objects are dropped from its
// lists without being deleted, so another state must already hold them, as Step arranges.
void DocState::Restore()
{
    if (m_doc == nullptr)
        return;
    const std::vector<CMyObjList*> mine = SixLists(*this);
    const std::vector<CMyObjList*> theirs = SixLists(*m_doc);
    for (size_t i = 0; i < mine.size(); ++i) {
        theirs[i]->RemoveAll();
        theirs[i]->AddTail(mine[i]);
        // Gives up ownership; otherwise the destructor would delete objects that the document now
        // uses.
        mine[i]->RemoveAll();
    }
    if (m_savedTrans != nullptr)
        m_doc->SetCurrentTrans(m_savedTrans);
    else if (m_doc->m_pCurrentTrans != nullptr && !m_doc->ContainsObject(m_doc->m_pCurrentTrans))
        m_doc->SetCurrentTrans(nullptr); // it went with the lists taken away
    m_savedTrans = nullptr;
}

bool DocState::DeepCopy(CObList& list)
{
    if (m_doc == nullptr)
        return false;
    const std::vector<CMyObj*> objects = ObjectListToVector(list);
    // Maps each source object to its place in the list, and slots holds the clone for that place.
    // For A, S1, B, S2 with S1 and S2 in one scheme, reaching S1 clones the whole scheme and fills
    // slots 1 and 3; S2 is then skipped, and the slots bring the order back to A, S1, B, S2.
    std::unordered_map<const CMyObj*, size_t> position;
    for (size_t i = 0; i < objects.size(); ++i)
        position.emplace(objects[i], i);
    std::vector<CMyObj*> slots(objects.size(), nullptr);
    std::unordered_map<const CMyObj*, CMyObj*> cloneOf;
    std::unordered_map<const CMyObj*, CMyObj*> schemeCloneOf;
    m_doc->m_pCurrentTransCopy = nullptr;

    // Every clone joins the state's object list at once, so that a failure
    // leaves nothing unowned; the list is put in drawing order afterwards.
    const auto cloneScheme = [&](CScheme* scheme) {
        // A scheme is reached through its members and again through the document's scheme list,
        // but is cloned once.
        if (schemeCloneOf.count(scheme) != 0)
            return true;
        CScheme* copy = CloneSchemeInto(*scheme, *this);
        if (copy == nullptr)
            return false;
        schemeCloneOf.emplace(scheme, copy);
        for (CMyObj* member : scheme->MembersInOrder()) {
            CMyObj* clone = GetCopyOf(member);
            cloneOf.emplace(member, clone);
            const auto at = position.find(member);
            // A member outside the list has no slot; its clone ends up among the extras.
            if (at != position.end())
                slots[at->second] = clone;
        }
        return true;
    };
    bool complete = true;
    for (size_t i = 0; complete && i < objects.size(); ++i) {
        CMyObj* obj = objects[i];
        if (obj == nullptr || cloneOf.count(obj) != 0)
            continue;
        if (obj->m_scheme != nullptr) {
            complete = cloneScheme(obj->m_scheme);
            continue;
        }
        CMyObj* clone = obj->Clone();
        if (clone == nullptr) {
            complete = false;
            break;
        }
        m_objects.AddTail(clone);
        if (clone->m_selected != 0)
            m_selection.AddTail(clone);
        cloneOf.emplace(obj, clone);
        slots[i] = clone;
    }
    // Schemes none of whose members is in the list are kept all the same.
    for (POSITION pos = m_doc->m_schemes.GetHeadPosition(); complete && pos != nullptr;)
        if (auto* scheme = static_cast<CScheme*>(m_doc->m_schemes.GetNext(pos)))
            complete = cloneScheme(scheme);
    if (!complete) {
        // Deletes the clones made so far, so a failed copy leaves the state empty.
        DeleteContents();
        return false;
    }

    // Drawing order, then what no position of the list holds (members of
    // schemes outside the list) after it.
    const std::unordered_set<const CMyObj*> placed(slots.begin(), slots.end());
    std::vector<CMyObj*> extras;
    for (CMyObj* obj : ObjectListToVector(m_objects))
        if (placed.count(obj) == 0)
            extras.push_back(obj);
    m_objects.RemoveAll();
    for (CMyObj* clone : slots)
        if (clone != nullptr)
            m_objects.AddTail(clone);
    for (CMyObj* clone : extras)
        m_objects.AddTail(clone);
    // The selection gathered while cloning follows the order of cloning, so it is rebuilt in
    // drawing order.
    m_selection.RemoveAll();
    for (POSITION pos = m_objects.GetHeadPosition(); pos != nullptr;)
        if (CMyObj* obj = m_objects.GetNext(pos); obj->m_selected != 0)
            m_selection.AddTail(obj);

    // Schemes in the document's order.
    std::vector<CMyObj*> schemeClones = ObjectListToVector(m_schemes);
    m_schemes.RemoveAll();
    for (POSITION pos = m_doc->m_schemes.GetHeadPosition(); pos != nullptr;) {
        const auto found = schemeCloneOf.find(m_doc->m_schemes.GetNext(pos));
        if (found != schemeCloneOf.end()) {
            m_schemes.AddTail(found->second);
            schemeClones.erase(std::find(schemeClones.begin(), schemeClones.end(), found->second));
        }
    }
    // What remains are schemes reached through an object but absent from the document's list; they
    // go last.
    for (CMyObj* copy : schemeClones)
        m_schemes.AddTail(copy);

    // Free groups name their members through the copies.
    ResetCopyMap();
    // Every pair is registered before the first group is mapped, since a group may name members
    // cloned after it.
    for (const auto& [source, clone] : cloneOf)
        RegisterCopy(const_cast<CMyObj*>(source), clone);
    for (const auto& [source, clone] : cloneOf)
        if (source->m_scheme == nullptr && source->m_kind == kGroup)
            if (auto* group = dynamic_cast<CGroupObj*>(clone))
                if (auto* original = dynamic_cast<const CGroupObj*>(source))
                    group->MapMembers(*original);
    ResetCopyMap();

    // These lists are worked out from the clones' own state; copying the document's lists would
    // bring in the original objects.
    for (POSITION pos = m_objects.GetHeadPosition(); pos != nullptr;) {
        CMyObj* obj = m_objects.GetNext(pos);
        if (obj->m_kind == kHideCtrl && obj->IsHidden())
            m_hiddenHideCtrls.AddTail(obj);
        if (obj->IsSuppressed())
            m_suppressed.AddTail(obj);
        if (obj->m_kind == kZoomClip)
            m_zoomClips.AddTail(obj);
    }

    if (m_doc->m_pCurrentTrans != nullptr) {
        const auto found = cloneOf.find(m_doc->m_pCurrentTrans);
        if (found != cloneOf.end())
            m_doc->m_pCurrentTransCopy = dynamic_cast<CTrans*>(found->second);
    }
    // Null when there is no current transformation or it was not cloned; Restore then sets none
    // from this state.
    m_savedTrans = m_doc->m_pCurrentTransCopy;
    return true;
}

std::vector<BYTE> StoredDrawingContent(CKorvalineDoc& doc)
{
    // The selection is switched off while storing, so two contents that differ only in it give
    // equal bytes. The flags are kept as numbers and put back even after an archive exception,
    // when the result is empty.
    std::vector<std::pair<CMyObj*, int>> selected;
    for (POSITION pos = doc.m_objects.GetHeadPosition(); pos != nullptr;)
        if (CMyObj* obj = doc.m_objects.GetNext(pos); obj != nullptr && obj->m_selected != 0) {
            selected.emplace_back(obj, obj->m_selected);
            obj->m_selected = 0;
        }
    std::vector<BYTE> bytes;
    try {
        CArchive ar(bytes, CArchive::store);
        ar.m_pDocument = &doc;
        StoreObjectLists(doc.m_objects, doc.m_schemes, ar);
        ar.Close();
    } catch (const CArchiveException&) {
        bytes.clear();
    }
    for (const auto& [obj, flag] : selected)
        obj->m_selected = flag;
    return bytes;
}

ContentUndoStep::ContentUndoStep(CKorvalineDoc* doc) : m_doc(doc)
{
    if (m_doc == nullptr)
        return;
    // Ticket 0 means that no state could be made; the content is then not stored either.
    m_ticket = m_doc->m_undo.OpenStep();
    if (m_ticket != 0)
        m_before = StoredDrawingContent(*m_doc);
}

ContentUndoStep::~ContentUndoStep()
{
    // The action may have closed the drawing.
    if (m_doc == nullptr || !CDrawingBase::IsLiveDocument(m_doc) || !m_doc->m_undo.IsStepOpen(m_ticket))
        return;
    // An action that only changed the selection leaves the bytes equal, so CloseStep drops the
    // state and no undo step appears.
    if (StoredDrawingContent(*m_doc) != m_before)
        m_doc->m_undo.NoteStepChange();
    m_doc->m_undo.CloseStep(m_ticket);
}

CScheme* CloneSchemeInto(const CScheme& scheme, DocState& state)
{
    CScheme* copy = scheme.CloneWithLists(state.m_objects, state.m_selection);
    if (copy != nullptr)
        state.m_schemes.AddTail(copy);
    return copy;
}

// --- The undo manager -----------------------------------------------------------

CUndo::~CUndo() { Clear(); }

void CUndo::SetDepthLimit(int depth)
{
    // At least one state is kept. The oldest are at the front: with a limit of 3, five states lose
    // the first two.
    m_depthLimit = std::max(depth, 1);
    while (static_cast<int>(m_undo.size()) > m_depthLimit)
        m_undo.pop_front();
    while (static_cast<int>(m_redo.size()) > m_depthLimit)
        m_redo.pop_front();
}

void CUndo::Push(Stack& stack, std::unique_ptr<DocState> state)
{
    stack.push_back(std::move(state));
    while (static_cast<int>(stack.size()) > m_depthLimit)
        stack.pop_front();
}

// Must be called before the change, because it copies the drawing as it is now.
void CUndo::PushState()
{
    CloseOpenStep();
    PushMadeState(MakeState());
}

// Null without an owner or when the copy fails, the latter after a message; PushMadeState ignores
// a null state.
std::unique_ptr<DocState> CUndo::MakeState() const
{
    if (m_owner == nullptr)
        return nullptr;
    auto state = std::make_unique<DocState>();
    state->m_doc = m_owner;
    if (!state->DeepCopy(m_owner->m_objects)) {
        ErrorOutOfMemory(kObjectNotMadeText);
        return nullptr;
    }
    return state;
}

void CUndo::PushMadeState(std::unique_ptr<DocState> state)
{
    CloseOpenStep();
    // The state may have been made some time before; one that belongs to another document is freed
    // here.
    if (state != nullptr && state->m_doc == m_owner)
        Push(m_undo, std::move(state));
}

unsigned CUndo::OpenStep()
{
    // Steps do not nest: opening one ends the step before it, whose ticket then no longer counts.
    CloseOpenStep();
    std::unique_ptr<DocState> before = MakeState();
    if (before == nullptr)
        return 0;
    m_stepState = std::move(before);
    m_stepChanged = false;
    m_openTicket = ++m_lastTicket;
    // The unsigned counter wraps to 0 after its largest value. As 0 means no step, the next ticket
    // is 1.
    if (m_openTicket == 0)
        m_openTicket = ++m_lastTicket;
    return m_openTicket;
}

void CUndo::CloseStep(unsigned ticket)
{
    if (!IsStepOpen(ticket))
        return;
    // The fields are emptied before the push, so the step is over whatever follows. An unchanged
    // state is freed on return.
    std::unique_ptr<DocState> before = std::move(m_stepState);
    const bool changed = m_stepChanged;
    m_openTicket = 0;
    m_stepChanged = false;
    if (changed && before != nullptr && before->m_doc == m_owner)
        Push(m_undo, std::move(before));
}

void CUndo::Step(Stack& from, Stack& to)
{
    CloseOpenStep();
    if (m_owner == nullptr || from.empty())
        return;
    // The order matters: the present is taken shallow while the document still holds its objects,
    // then Restore replaces them. After that the pushed state alone holds the old objects, and
    // last is empty when it is destroyed.
    std::unique_ptr<DocState> present = std::make_unique<DocState>(m_owner, FALSE);
    std::unique_ptr<DocState> last = std::move(from.back());
    from.pop_back();
    Push(to, std::move(present));
    last->Restore();
    // Zooming and scrolling are no steps of their own: the axes of an older
    // state take the sheet the drawing is seen on now.
    m_owner->PutSheetIntoAxes();
    m_owner->UpdateAllViews(nullptr, 0);
}

void CUndo::Undo() { Step(m_undo, m_redo); }

void CUndo::Redo() { Step(m_redo, m_undo); }

void CUndo::Clear()
{
    // m_lastTicket is not set back, so a ticket handed out earlier does not match the next step
    // opened.
    m_openTicket = 0;
    m_stepChanged = false;
    m_stepState.reset();
    m_undo.clear();
    m_redo.clear();
}
