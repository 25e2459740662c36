#pragma once
// The socket stages: one recorded construction, the attached scheme B, hung
// onto another, the socket scheme A. The user picks pairs, an object of A
// and a base member of B of the same kind; each chosen base member of B is
// then identified with its partner in A, so that B's construction hangs on
// A's objects.
//   - CToolStageSchemeSocket attaches B itself, once. Its first pick names A,
//     its second B; the picking ends when every base member of B has a
//     partner, or earlier at a pair completed with Ctrl held.
//   - CToolStageFractalSocket attaches a fresh copy of B for every member of
//     A of the kind of the last A-side pick (whose dependants are only
//     points on it or free objects), that member taking the last pair's
//     place; applied again and again it grows a fractal. Ctrl ends nothing.
//   - CToolStageNFoldSocket first picks a number n (a text reading as a
//     positive integer, or a list holding an integer), then the pairs, and
//     attaches n copies of B in a chain: pairs whose A-side pick was made
//     with Ctrl stay fixed for every copy, the others are chained, each copy
//     hung on the leaves of the copy before.
//
// A wrong pick throws CMyException (messages 671 to 679 and 701 to 704); the
// stage shows it and starts the whole attaching again. The tool never
// advances: after an attaching or a failure the same stage starts anew. The
// tool's stage count holds the number of picks the attaching needs.
//
// The stage's lists refer to objects of its drawing and own none. A pick
// made after those objects have gone (undo, deletion, another drawing)
// starts a new attaching instead of reading them.
#include <cstdint>
#include <vector>

#include "view/PickStages.h"
#include "view/StageTypes.h"

class CScheme;

// The most copies one n-fold attaching makes; a larger number in a drawing
// is refused (message 701) before any copy, so that it cannot exhaust memory.
constexpr int kMostNFoldCopies = 1000;

bool IsSocketStageType(int type);

class CToolStageSchemeSocket : public CToolStagePickExMany {
public:
    bool Accept(UINT flags) override;
    // The whole attaching forgotten (Reset).
    void ResetPicks() override;

    // Adds the stage object to list; CMyException 678 when it is there.
    void AddPickOnce(CObList& list);

    // The first pick: names A.
    virtual void PickSource(UINT flags);
    // The second pick: names B, the first base member paired.
    virtual void PickTarget(UINT flags);
    // The third and later picks: an A-side object, then its B-side partner.
    virtual void PickPair(UINT flags);
    // Counts the pick and attaches when the picks are complete; true when
    // the drawing changed.
    virtual bool Advance(UINT flags);
    // Cursor 226, no picks, no schemes, the lists emptied. The tool's
    // stage count keeps its value until the next first pick sets it.
    virtual void Reset();

    CMyObj* m_previousPick = nullptr;
    CScheme* m_socket = nullptr;   // A
    CScheme* m_attached = nullptr; // B
    CMyObjList m_fixedSocket;     // A-side picks that stay fixed
    CMyObjList m_fixedAttached;   // their partners in B
    CMyObjList m_chainedSocket;   // A-side picks chained from copy to copy
    CMyObjList m_chainedAttached; // their partners in B

protected:
    // The step for this pick, chosen by the count of the picks before it.
    virtual void TakePick(UINT flags);
    // The B-side pick of a pair (677, 676, 672, 679), added to into.
    void PickAttachedSide(CObList& into);
    // The number of picks an attaching needs: the tool's stage count.
    int RequiredPicks() const;
    void SetRequiredPicks(int count);
    void NameSocket(CScheme* scheme);
    void NameAttached(CScheme* scheme);
    // A copy of B with new member names, in no drawing; null when none can
    // be made.
    CScheme* CopyOfAttached() const;
    // Deletes a copy that could not be attached, with its members.
    static void DiscardCopy(CScheme* copy);
    // Repaints the area, erasing.
    void ShowChanged(const CRect& dirty);

private:
    // Every earlier pick and both schemes are still in the stage's drawing.
    bool EarlierPicksStillThere() const;
    // Null, or the scheme of the identity in the stage's drawing.
    bool SchemeStillThere(const CScheme* scheme, std::uint64_t identity) const;

    std::vector<std::uint64_t> m_pickIdentities;
    std::uint64_t m_socketIdentity = 0;
    std::uint64_t m_attachedIdentity = 0;
};

class CToolStageFractalSocket : public CToolStageSchemeSocket {
public:
    bool Advance(UINT flags) override;

private:
    // One copy of B absorbed by A on the current fixed pairs; false (the
    // copy deleted) when it cannot be made or does not fit.
    bool AttachCopy();
};

class CToolStageNFoldSocket : public CToolStageSchemeSocket {
public:
    // The number pick (701).
    void PickSource(UINT flags) override;
    // The first A-side pick (671): its Ctrl decides whether its pair is fixed.
    void PickTarget(UINT flags) override;
    // The first B-side pick (674, 673, 672, 679).
    void PickTarget2(UINT flags);
    // A-side picks (671) and B-side picks, alternately.
    void PickPair(UINT flags) override;
    bool Advance(UINT flags) override;
    void Reset() override;

    int m_copies = 0;
    CMyObjList m_leaves; // B's leaves, in the order of the chained B-side picks
    int m_fixed = 0;     // the last A-side pick was made with Ctrl

protected:
    void TakePick(UINT flags) override;

private:
    // Fills m_leaves (702, 703).
    void PairLeaves();
    // One copy of B absorbed by A; the copy's leaves become the chained
    // A-side objects of the next (704).
    void AttachCopy();
};
