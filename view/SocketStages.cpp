/*
 * Collects picks that pair members of one scheme, the socket, with base members of another, and
 * then joins the two. Accept records a pick, TakePick checks it and files it on its side, and
 * Advance counts it and does the joining once enough picks are in. A broken rule throws
 * CMyException, which Accept reports before it drops all picks. The plain stage attaches the
 * second scheme itself, the fractal stage a copy for each suitable member of the socket, and the
 * n-fold stage a given number of copies, which can hang on one another. The pick lists run in
 * parallel, so their order is what forms the pairs.
 */
#include "view/SocketStages.h"

#include <unordered_set>

#include "core/KindIds.h"
#include "core/MyException.h"
#include "document/KorvalineDoc.h"
#include "objects/KindTests.h"
#include "objects/ObjectLists.h"
#include "objects/ObjectNumbering.h"
#include "objects/Placement.h"
#include "objects/Scheme.h"
#include "platform/Messages.h"
#include "platform/StringIds.h"
#include "textobjects/TextCreation.h"
#include "textobjects/MyList.h"
#include "textobjects/TextObj.h"
#include "view/KorvalineView.h"

namespace {

// The first pick asks for one pair at least; the n-fold stage's number and
// its first pair.
constexpr int kFirstPairPicks = 2;
// The number, a socket member and its partner; the full count is known only once the partner names
// the attached scheme.
constexpr int kNumberAndFirstPairPicks = 3;

bool CtrlInFlags(UINT flags) { return (flags & kMouseCtrl) != 0; }

bool IsTextOrList(const CMyObj* obj)
{
    return obj != nullptr && (obj->IsKindOf(RUNTIME_CLASS(CTextObj)) || IsListLikeObject(obj));
}

// The text or list of list with the largest area on the screen; null for none.
CMyObj* MaxListExtent(CObList& list)
{
    CMyObj* largest = nullptr;
    // Starting at -1 lets a text with an empty rectangle still be chosen; of equal areas the first
    // in the list stays.
    long long largestArea = -1;
    for (CMyObj* obj : ObjectListToVector(list)) {
        if (!IsTextOrList(obj))
            continue;
        CRect r;
        obj->GetScreenRect(&r);
        r.NormalizeRect();
        // Widened before multiplying: 70000 by 40000 is 2800000000, more than a 32-bit int holds.
        const long long area = static_cast<long long>(r.Width()) * r.Height();
        if (area > largestArea) {
            largest = obj;
            largestArea = area;
        }
    }
    return largest;
}

CRect ListBoundsOf(CObList& list)
{
    CRect all(0, 0, 0, 0);
    for (CMyObj* obj : ObjectListToVector(list)) {
        CRect r;
        obj->GetBoundingRect(&r);
        r.NormalizeRect();
        all.UnionRect(all, r);
    }
    return all;
}

} // namespace

bool IsSocketStageType(int type)
{
    return type == kStageSchemeSocket || type == kStageNFoldSocket || type == kStageFractalSocket;
}

// --- The picks ---------------------------------------------------------------

bool CToolStageSchemeSocket::EarlierPicksStillThere() const
{
    // The identities must match the picks one to one, or the loop below would compare the wrong
    // pairs. With no picks and no schemes named yet, the answer is true.
    if (m_doc == nullptr || m_pickIdentities.size() != static_cast<size_t>(m_pickList.GetCount()))
        return false;
    // Only addresses are compared, as the untyped list holds them: an object
    // that has gone is never read, not even for a cast.
    const CObList& picks = m_pickList;
    size_t i = 0;
    for (POSITION pos = picks.GetHeadPosition(); pos != nullptr; ++i) {
        const CObject* picked = picks.GetNext(pos);
        const CObject* found = FindByIdentity(m_doc->m_objects, m_pickIdentities[i]);
        if (found == nullptr || found != picked)
            return false;
    }
    return SchemeStillThere(m_socket, m_socketIdentity) && SchemeStillThere(m_attached, m_attachedIdentity);
}

bool CToolStageSchemeSocket::SchemeStillThere(const CScheme* scheme, std::uint64_t identity) const
{
    // A scheme not named yet counts as present, so the check also works after the first pick.
    if (scheme == nullptr)
        return true;
    const CMyObj* found = FindByIdentity(m_doc->m_schemes, identity);
    return found != nullptr && static_cast<const CScheme*>(found) == scheme;
}

void CToolStageSchemeSocket::AddPickOnce(CObList& list)
{
    if (list.Find(m_object) != nullptr)
        throw CMyException(kSocketPickedTwiceText);
    list.AddTail(m_object);
}

bool CToolStageSchemeSocket::Accept(UINT flags)
{
    CMyObj* obj = GetLiveObject();
    if (obj == nullptr)
        return false;
    // If something picked earlier has gone, the gesture starts afresh and the present object
    // becomes its first pick.
    if (!EarlierPicksStillThere())
        Reset();
    bool changed = false;
    try {
        // Read before the new object is added, since afterwards the tail would be that object
        // itself. The pair checks compare against this pick.
        m_previousPick = m_pickList.IsEmpty() ? nullptr : m_pickList.GetTail();
        AddPickOnce(m_pickList);
        m_pickIdentities.push_back(obj->GetIdentity());
        m_pickPoints.Add(m_point - 1);
        m_pickSeconds.Add(m_hitExtra);
        m_pickFlags.Add(static_cast<int>(flags));
        StepCursor();
        m_state = kPickIdle;
        // TakePick sees m_pickCount as the zero-based index of this pick, because Advance raises
        // it only afterwards.
        TakePick(flags);
        changed = Advance(flags);
    } catch (CMyException& e) {
        e.Report();
        Reset();
    }
    return changed;
}

void CToolStageSchemeSocket::TakePick(UINT flags)
{
    if (m_pickCount == 0)
        PickSource(flags);
    else if (m_pickCount == 1)
        PickTarget(flags);
    else
        PickPair(flags);
}

// Without a tool this is 0, which the count, already raised by Advance, does not equal.
int CToolStageSchemeSocket::RequiredPicks() const { return m_tool != nullptr ? m_tool->GetStageCount() : 0; }

void CToolStageSchemeSocket::SetRequiredPicks(int count)
{
    if (m_tool != nullptr)
        m_tool->m_stageCount = count;
}

void CToolStageSchemeSocket::NameSocket(CScheme* scheme)
{
    // Pointer and identity change together; SchemeStillThere looks up the identity and only
    // compares the pointer.
    m_socket = scheme;
    m_socketIdentity = scheme != nullptr ? scheme->GetIdentity() : 0;
}

void CToolStageSchemeSocket::NameAttached(CScheme* scheme)
{
    m_attached = scheme;
    m_attachedIdentity = scheme != nullptr ? scheme->GetIdentity() : 0;
}

void CToolStageSchemeSocket::PickSource(UINT /*flags*/)
{
    if (m_object->m_scheme == nullptr)
        throw CMyException(kNotInSchemeText);
    // Any member of a scheme may be a socket; only the attached side must be a base member.
    NameSocket(m_object->m_scheme);
    m_fixedSocket.AddTail(m_object);
    SetRequiredPicks(kFirstPairPicks);
}

void CToolStageSchemeSocket::PickTarget(UINT /*flags*/)
{
    CMyObj* obj = m_object;
    if (obj->m_scheme == nullptr)
        throw CMyException(kNotInOtherSchemeText);
    NameAttached(obj->m_scheme);
    if (m_attached == m_socket)
        throw CMyException(kSameSchemeText);
    // Each base member needs a partner: an attached scheme with three base members asks for six
    // picks, the two already made included.
    SetRequiredPicks(2 * m_attached->m_base.GetCount());
    if (m_fixedSocket.IsEmpty() || obj->m_kind != m_fixedSocket.GetTail()->m_kind)
        throw CMyException(kKindDiffersText);
    if (!m_attached->IsBaseMember(obj))
        throw CMyException(kNotBaseMemberText);
    m_fixedAttached.AddTail(obj);
}

void CToolStageSchemeSocket::PickAttachedSide(CObList& into)
{
    CMyObj* obj = m_object;
    if (m_previousPick == nullptr)
        throw CMyException(kNoPartnerText);
    // The pick just before must be the socket half of this pair, so the partner is checked against
    // it and not against the socket list.
    if (m_attached == nullptr || obj->m_scheme != m_attached || m_previousPick->m_scheme != m_socket)
        throw CMyException(kSchemesDoNotFitText);
    if (obj->m_kind != m_previousPick->m_kind)
        throw CMyException(kKindDiffersText);
    if (!m_attached->IsBaseMember(obj))
        throw CMyException(kNotBaseMemberText);
    AddPickOnce(into);
}

void CToolStageSchemeSocket::PickPair(UINT /*flags*/)
{
    // Index 2 is a socket member and index 3 its partner, and so on in turn.
    if (m_pickCount % 2 == 0) {
        if (m_object->m_scheme == nullptr || m_object->m_scheme != m_socket)
            throw CMyException(kNotInSocketText);
        AddPickOnce(m_fixedSocket);
        return;
    }
    PickAttachedSide(m_fixedAttached);
}

void CToolStageSchemeSocket::ShowChanged(const CRect& dirty)
{
    if (m_view != nullptr)
        m_view->InvalidateLogicalRect(dirty, TRUE);
    else if (m_doc != nullptr)
        m_doc->InvalidateInViews(dirty, TRUE);
}

bool CToolStageSchemeSocket::Advance(UINT flags)
{
    ++m_pickCount;
    if (m_pickCount % 2 != 0)
        return false; // a pair is open
    // Ctrl on the second half of a pair ends the picking early: with six picks required, Ctrl on
    // the fourth attaches with two pairs.
    if (m_pickCount != RequiredPicks() && !CtrlInFlags(flags))
        return false;
    bool changed = false;
    if (m_socket != nullptr && m_attached != nullptr) {
        m_doc->DeselectAll();
        // The paired members of B give way to their partners in A: their
        // places are repainted too.
        CRect dirty = ListBoundsOf(m_fixedAttached);
        if (m_socket->AttachScheme(m_fixedSocket, m_attached, m_fixedAttached)) {
            NameAttached(nullptr); // emptied and deleted
            CRect updated(0, 0, 0, 0);
            m_socket->UpdateAll(&updated);
            dirty.UnionRect(dirty, updated);
            ShowChanged(dirty);
            changed = true;
        }
    }
    // The picks are dropped even when AttachScheme refuses, so the next click starts a new
    // gesture.
    Reset();
    return changed;
}

void CToolStageSchemeSocket::Reset()
{
    m_cursor = kFirstPickCursor;
    // The qualified call is needed: this class's own ResetPicks calls Reset, so a plain call would
    // recurse without end.
    CToolStagePickExMany::ResetPicks();
    m_pickIdentities.clear();
    m_previousPick = nullptr;
    NameSocket(nullptr);
    NameAttached(nullptr);
    m_fixedSocket.RemoveAll();
    m_fixedAttached.RemoveAll();
    m_chainedSocket.RemoveAll();
    m_chainedAttached.RemoveAll();
}

void CToolStageSchemeSocket::ResetPicks() { Reset(); }

CScheme* CToolStageSchemeSocket::CopyOfAttached() const
{
    // The lists of picks still name the original's members. Callers translate them with
    // MapObjectList after this call and before the next copy, which takes over the copy map.
    auto* copy = static_cast<CScheme*>(m_attached->Clone());
    if (copy != nullptr)
        copy->RenameMembers();
    return copy;
}

void CToolStageSchemeSocket::DiscardCopy(CScheme* copy)
{
    // Gathers the members first, since both the loop and the deletion need the list.
    CMyObjList members;
    copy->AppendMembers(members);
    for (CMyObj* member : ObjectListToVector(members))
        member->m_doc = nullptr; // a copy is in no drawing's lists
    copy->DeleteWithObjects(members);
}

// --- Fractal -----------------------------------------------------------------

bool CToolStageFractalSocket::AttachCopy()
{
    // A copy is absorbed and the attached scheme stays whole, so it can be cloned again for the
    // next target.
    CScheme* copy = CopyOfAttached();
    if (copy == nullptr)
        return false;
    CMyObjList sources;
    CMyObjList oldExtras;
    MapObjectList(sources, m_fixedAttached);
    MapObjectList(oldExtras, m_chainedAttached);
    if (!m_socket->Absorb(m_fixedSocket, copy, sources, oldExtras, m_chainedSocket)) {
        // A member of A taking the last pair's place that is already paired
        // would be identified twice.
        DiscardCopy(copy);
        return false;
    }
    CRect dirty(0, 0, 0, 0);
    m_socket->UpdateAll(&dirty);
    ShowChanged(dirty);
    return true;
}

bool CToolStageFractalSocket::Advance(UINT /*flags*/)
{
    ++m_pickCount;
    // Ctrl does not shorten the picking here; each base member must have its partner.
    if (m_pickCount != RequiredPicks())
        return false;
    bool changed = false;
    if (m_socket != nullptr && m_attached != nullptr && !m_fixedSocket.IsEmpty()) {
        m_doc->DeselectAll();
        CMyObjList targets;
        // The targets are gathered once, before any copy is attached. Members that the copies
        // bring in are therefore not targets themselves, and the loop ends.
        m_socket->CollectMembersOfKindWithFreeDependents(m_fixedSocket.GetTail(), targets);
        for (CMyObj* target : ObjectListToVector(targets)) {
            // Only the last pair's socket member changes from copy to copy; the other pairs keep
            // the members that were picked.
            SetTailObject(m_fixedSocket, target);
            // AttachCopy stands on the left so that it still runs after an earlier copy has set
            // changed.
            changed = AttachCopy() || changed;
        }
    }
    Reset();
    return changed;
}

// --- N-fold ------------------------------------------------------------------

void CToolStageNFoldSocket::TakePick(UINT flags)
{
    if (m_pickCount == 0)
        PickSource(flags);
    else if (m_pickCount == 1)
        PickTarget(flags);
    else if (m_pickCount == 2)
        PickTarget2(flags);
    else
        PickPair(flags);
}

void CToolStageNFoldSocket::PickSource(UINT /*flags*/)
{
    int n = 0;
    // The number may come from a text or, failing that, from a list; one outside 1 to
    // kMostNFoldCopies gets the same message as no number.
    if (!GetTextPositiveInt(m_object, &n) && !GetListIntValue(m_object, &n))
        throw CMyException(kNotANumberText);
    if (n < 1 || n > kMostNFoldCopies)
        throw CMyException(kNotANumberText);
    m_copies = n;
    SetRequiredPicks(kNumberAndFirstPairPicks);
}

void CToolStageNFoldSocket::PickTarget(UINT flags)
{
    // Ctrl on the socket member makes the pair fixed: every copy hangs on that same member.
    // Without Ctrl the pair is chained, and each copy after the first hangs on the one before it.
    m_fixed = CtrlInFlags(flags) ? 1 : 0;
    if (m_object->m_scheme == nullptr)
        throw CMyException(kNotInSchemeText);
    NameSocket(m_object->m_scheme);
    (m_fixed != 0 ? m_fixedSocket : m_chainedSocket).AddTail(m_object);
}

void CToolStageNFoldSocket::PickTarget2(UINT /*flags*/)
{
    CMyObj* obj = m_object;
    if (obj->m_scheme == nullptr)
        throw CMyException(kNotInOtherSchemeText);
    NameAttached(obj->m_scheme);
    if (m_attached == m_socket)
        throw CMyException(kSameSchemeText);
    if (m_previousPick == nullptr || obj->m_kind != m_previousPick->m_kind)
        throw CMyException(kKindDiffersText);
    if (!m_attached->IsBaseMember(obj))
        throw CMyException(kNotBaseMemberText);
    AddPickOnce(m_fixed != 0 ? m_fixedAttached : m_chainedAttached);
    // One more than in the plain stage, for the number: two base members give five picks.
    SetRequiredPicks(2 * m_attached->m_base.GetCount() + 1);
}

void CToolStageNFoldSocket::PickPair(UINT flags)
{
    // The leading number shifts the parity against the plain stage: index 3 is a socket member,
    // index 4 its partner.
    if (m_pickCount % 2 != 0) {
        if (m_object->m_scheme == nullptr || m_object->m_scheme != m_socket)
            throw CMyException(kNotInSchemeText);
        m_fixed = CtrlInFlags(flags) ? 1 : 0;
        AddPickOnce(m_fixed != 0 ? m_fixedSocket : m_chainedSocket);
        return;
    }
    // m_fixed still holds the choice made at the socket pick; Ctrl on the partner has no say.
    PickAttachedSide(m_fixed != 0 ? m_fixedAttached : m_chainedAttached);
}

// Finds for each chained pair the leaf of the attached scheme on which the next copy will hang. It
// runs before any copy is made, so a scheme that cannot be chained is refused with the drawing
// unchanged.
void CToolStageNFoldSocket::PairLeaves()
{
    CMyObjList remaining;
    m_attached->CollectLeaves(remaining);
    if (remaining.GetCount() != m_chainedAttached.GetCount())
        throw CMyException(kLeafCountText);
    // A paired base member without dependants would be a leaf that the
    // attaching itself deletes: the next copy could not hang on it.
    for (CMyObj* leaf : ObjectListToVector(remaining))
        if (m_fixedAttached.Find(leaf) != nullptr || m_chainedAttached.Find(leaf) != nullptr)
            throw CMyException(kLeafCountText);
    m_leaves.RemoveAll();
    for (CMyObj* picked : ObjectListToVector(m_chainedAttached)) {
        // Takes the first leaf left of the same kind and then strikes it off, so no leaf serves
        // twice. Picks of kinds A, B with leaves B, A give m_leaves in the order A, B, matching
        // m_chainedAttached.
        CMyObj* leaf = FindNthOfKind(remaining, picked->m_kind, 0);
        if (leaf == nullptr)
            throw CMyException(kLeafKindText);
        m_leaves.AddTail(leaf);
        RemoveObject(remaining, leaf);
    }
}

void CToolStageNFoldSocket::AttachCopy()
{
    CScheme* copy = CopyOfAttached();
    if (copy == nullptr)
        throw CMyException(kNoCopyText);
    // Both sides are built fixed pairs first, then chained ones; the same order on each side keeps
    // the partners at equal positions.
    CMyObjList socketSide;
    AppendObjectList(socketSide, m_fixedSocket);
    AppendObjectList(socketSide, m_chainedSocket);
    CMyObjList attachedSide;
    MapObjectList(attachedSide, m_fixedAttached);
    MapObjectList(attachedSide, m_chainedAttached);
    // Mapped now: the copy map belongs to the latest copy.
    CMyObjList nextChain;
    MapObjectList(nextChain, m_leaves);
    CMyObjList none;
    CMyObjList noneNew;
    if (!m_socket->Absorb(socketSide, copy, attachedSide, none, noneNew)) {
        DiscardCopy(copy);
        throw CMyException(kNoCopyText);
    }
    // The chain moves on: the leaves of this copy become the socket members for the next, while
    // the fixed ones stay. With three copies, the second hangs on the first and the third on the
    // second.
    m_chainedSocket.RemoveAll();
    AppendObjectList(m_chainedSocket, nextChain);
    CRect dirty(0, 0, 0, 0);
    m_socket->UpdateAll(&dirty);
    ShowChanged(dirty);
}

bool CToolStageNFoldSocket::Advance(UINT /*flags*/)
{
    ++m_pickCount;
    if (m_pickCount != RequiredPicks())
        return false;
    if (m_socket == nullptr || m_attached == nullptr) {
        Reset();
        return false;
    }
    // The members are noted before anything is attached; this is how the new texts and lists are
    // told from the old ones later.
    CMyObjList before;
    m_socket->AppendMembers(before);
    // Null when the socket scheme holds no text or list yet.
    CMyObj* anchor = MaxListExtent(before);
    PairLeaves();
    m_doc->DeselectAll();
    for (int i = 0; i < m_copies; ++i)
        AttachCopy();
    // The new texts and lists line up below the largest one there was, in
    // drawing order.
    const std::unordered_set<const CMyObj*> old = ObjectListToSet(before);
    CMyObjList added;
    for (CMyObj* obj : ObjectListToVector(m_doc->m_objects))
        if (obj->m_scheme == m_socket && old.count(obj) == 0 && IsTextOrList(obj))
            added.AddTail(obj);
    if (!added.IsEmpty()) {
        StackListObjects(added, anchor);
        // Stacking moves objects after AttachCopy has reported its areas, so the whole view is
        // repainted.
        if (m_view != nullptr)
            m_view->InvalidateRect(nullptr, TRUE);
    }
    Reset();
    // At least one copy is attached by now, since the number is 1 or more and a failed copy
    // throws.
    return true;
}

void CToolStageNFoldSocket::Reset()
{
    CToolStageSchemeSocket::Reset();
    m_copies = 0;
    m_leaves.RemoveAll();
    m_fixed = 0;
}
