#pragma once
// Schemes: the composite figure that every constructed object joins. For
// each member the scheme keeps one dependency record (DepData.h); the records
// are what the update routines read to recompute a figure after a drag.
//
// Invariants every operation keeps: an object is a member of at most one
// scheme and its m_scheme names it; masters and dependants mirror each other
// within one scheme; a member's level is above each master's (a group member
// has its group's level and the group as its only master); the base list
// holds the members of kind 0. Files may break them: the recomputation and
// the level raising end on any input, and a loaded drawing whose objects and
// schemes disagree about membership is refused (CheckLoadedSchemes).
#include <unordered_set>
#include <vector>

#include "core/Vec.h"
#include "core/Vnt.h"
#include "objects/DepData.h"
#include "objects/MyObj.h"
#include "objects/ObjectMaps.h"
#include "platform/Rect.h"

class CGroupObj;

// One dependency to be recorded once two schemes have been merged.
using ObjSet = std::unordered_set<const CMyObj*>;

class CSchemeConnection {
public:
    CSchemeConnection() = default;
    virtual ~CSchemeConnection() = default;
    CSchemeConnection(const CSchemeConnection&) = delete;
    CSchemeConnection& operator=(const CSchemeConnection&) = delete;

    CMyObj* m_object = nullptr;
    CMyObjList m_masters{10};
    int m_depKind = 0;
    CVec<CVnt> m_params;
};

// What a vertex search found: the object, its vertex, the value the caller
// asked to be recorded with it, and the part.
struct VertexHit {
    CMyObj* object = nullptr;
    int vertex = -1;
    int value = 0;
    int part = 0;
};

// The motor's step of a moving point (kMoving member whose last master is
// the motor); installed by the motor objects. Null: no step.
using MovingPointStepper = void (*)(CMyObj* movingPoint, CScheme* scheme);
void SetMovingPointStepper(MovingPointStepper fn);

class CScheme : public CMyObj {
    DECLARE_SERIAL(CScheme)

public:
    CScheme();
    // first becomes the only (base) member; the scheme stays empty when its
    // record cannot be made.
    explicit CScheme(CMyObj* first);
    // first a base member, second built from it at level 1.
    CScheme(CMyObj* first, CMyObj* second, int depKind, const CVec<CVnt>* params);
    // The CMyObj part, then CopyMembers (src). The copies are in no document.
    CScheme(const CScheme& src);
    CScheme& operator=(const CScheme&) = delete;
    // Members lose their scheme and update chains; records are freed.
    ~CScheme() override;

    // --- Virtual operations.
    void Serialize(CArchive& ar) override;
    CMyObj* Clone() const override;
    void Translate(const Ccmplx& v) override;
    CRect* GetScreenRect(CRect* out) override;
    CRect* GetBoundingRect(CRect* out) override;
    void RecalcExtent() override;
    void DrawSelection(CDC* dc) override;
    int SnapToVertex(Ccmplx& p, int flag = 0) override;
    void Select() override;
    void Deselect() override;

    // --- Member iteration (map order).
    using MemberFn = int (*)(CMyObj* member, void* arg);
    using RectFn = CRect* (*)(CMyObj* member, CRect* out);
    void ForEachMember(MemberFn fn, void* arg);
    // The last result; 0 for no member.
    int ForEachMemberResult(MemberFn fn);
    // out := the union of fn's rectangles, from the empty rectangle.
    CRect* UnionOverMembers(CRect* out, RectFn fn);

    // --- Records and members.
    // A base record for obj; null (nothing changed) when it cannot be made.
    CDepData* AddBaseMember(CMyObj* obj);
    // obj built from master: level = level(master) + 1; whether obj was newly
    // appended to master's dependants.
    bool AddMember(CMyObj* master, CMyObj* obj, int depKind, const CVec<CVnt>* params);
    // obj built from every object of masters: level = MaxLevel + 1.
    void AddMemberWithMasters(CObList& masters, CMyObj* obj, int depKind, const CVec<CVnt>* params);
    void AddDependentTo(CMyObj* master, CMyObj* obj);
    void AddDependentToAll(CObList& masters, CMyObj* obj);

    // obj's record; null when obj is not a member. Only the address is
    // looked up: it may be one where no object is any more.
    CDepData* GetRecord(const CMyObj* obj) const;
    // GetRecord of a live object (one a record's list names, say), answered
    // from what the object remembers of its last look-up while the map's
    // values are the same, so the recomputation's walk of dependants reads
    // the objects it visits anyway and no map slot.
    CDepData* MemberRecord(const CMyObj* obj) const
    {
        const std::uint64_t stamp = m_records.ValuesStamp();
        if (obj != nullptr && obj->m_recordMemo.stamp == stamp)
            return obj->m_recordMemo.record;
        CDepData* record = GetRecord(obj);
        if (record != nullptr)
            obj->m_recordMemo = {stamp, record};
        return record;
    }
    // obj's level; 0 for a non-member.
    int GetLevel(const CMyObj* obj) const;
    // The highest level among the objects, 0 for none.
    int MaxLevel(CObList& objects) const;
    // obj's dependants; null for a non-member.
    CMyObjList* GetDependentsList(const CMyObj* obj) const;
    int GetMemberCount() const { return m_records.GetCount(); }
    // The members in map order, to walk while the scheme changes.
    std::vector<CMyObj*> MembersInOrder() const;

    void CopyMembers(const CScheme& src);
    // Clone, then the copies go to all and the selected copies to selected.
    CScheme* CloneWithLists(CObList& all, CObList& selected) const;

    // --- Recomputation.
    // One pass: objects of pending of exactly level are recomputed and their
    // dependants queued in next; the others are kept in next. Whether next
    // holds anything.
    bool UpdateLevel(int level, CObList& pending, CObList& next, CRect* dirty);
    bool UpdateLevelForMotion(int level, CObList& pending, CObList& next, CRect* dirty, CMyObj* motor);
    // Recomputes every member depending on obj, level by level; dirty := the
    // union of the bounding rectangles before and after each recomputation.
    CRect* UpdateDependents(CRect* dirty, CMyObj* obj);
    // The same from every base member.
    CRect* UpdateAll(CRect* dirty);
    // The same from the motor, which also steps its moving points.
    CRect* UpdateDependentsForMotion(CRect* dirty, CMyObj* motor);
    // Fills chain with the members between from and to, in level order
    // without from; their number.
    int BuildUpdateChain(CMyObj* from, CMyObj* to, CObList& chain);
    // Runs the update routine of each object of chain in order; a returned
    // replacement takes the object's place in chain.
    void RunUpdateChain(CObList& chain);
    void ClearUpdateChains();
    // Runs the update routine of every transformation member.
    void UpdateTransforms();
    // Stable sort by ascending level (non-members count as level 0).
    void SortByLevel(CObList& list) const;
    // W := to and its ancestors at or above level, each once.
    void CollectMastersUpTo(CMyObj* to, int level, CObList& out) const;
    // chain := from and its descendants up to level that are in within.
    void CollectDependentsWithin(CMyObj* from, int level, CObList& within, CObList& chain) const;

    // --- Joining (SchemeJoin.cpp).
    bool AddMasterToMember(CMyObj* master, CMyObj* obj, int depKind, CVec<CVnt>* params);
    bool AddMastersToMember(CObList& masters, CMyObj* obj, int depKind, CVec<CVnt>* params);
    // Message 1094.
    void ReportKindConflict(CMyObj* obj, int oldKind, int newKind);
    // Raises obj's level to at least level and what is built on it above it.
    // Members on a cycle, and what is built on them, keep their levels.
    void RaiseLevels(CMyObj* obj, int level);
    // Moves every member of other here, deletes other, then applies the
    // connections in order.
    void MergeScheme(CScheme* other, CPtrVec<CSchemeConnection>& connections);
    void ApplyConnection(CSchemeConnection* connection);
    void RebindMember(CMyObj* master, CMyObj* obj, int depKind, CVec<CVnt>* params);
    void DetachFromMasters(CMyObj* obj);
    void TransferFunctionDependents(CMyObj* to, CMyObj* from);
    void MergeAndTransfer(CMyObj* to, CMyObj* from);
    // obj leaves the scheme (record freed, out of its masters' dependants and
    // of the base list); the object itself stays where it is.
    void WithdrawMember(CMyObj* obj);

    // --- Removing, replacing and splitting (SchemeMembers.cpp).
    // obj is a member without dependants and not a group member; for a
    // group, none of its members has dependants either.
    bool CanRemove(const CMyObj* obj) const;
    // Takes a removable member (and a group's members) out and deletes it
    // from the document; anything else is left alone.
    void RemoveMember(CMyObj* obj);
    // old's record, its place in every record, update chain and group, and
    // its base place go to repl.
    void ReplaceMember(CMyObj* old, CMyObj* repl);
    // ReplaceMember for each pair, the base list left as it is; false (and
    // nothing done) when the lists differ in length.
    bool ReplaceInAll(CObList& olds, CObList& repls);
    void SetSchemeOfAll(CScheme* s);
    // Base members without dependants leave the scheme (they stay in the
    // document).
    void PruneBaseMembers();
    void RemoveBaseGroupIfUnused(CGroupObj* group);
    // No member above level 0: the scheme leaves its document and is
    // deleted; true then.
    bool DeleteIfTrivial();
    // Every group that a group member in objects belongs to must be wholly
    // in objects (else CMyException 687, objects unchanged); the groups are
    // then appended when absent.
    void CheckGroupsComplete(CObList& objects);
    void CheckGroupMembersIn(CGroupObj* group, CObList& objects);
    // No picked member that may not be moved, and no unpicked member built
    // on an object of others.
    bool CanDetach(CObList& picked, CObList& members, CObList& others) const;
    // The members leave the scheme (kept ones stay unless detachKept) and
    // with deleteObjects are deleted; a scheme left with nothing built is
    // dissolved. True.
    bool SubtractMembers(CObList& keep, CObList& members, CObList& others, bool detachKept, bool deleteObjects);
    // The members move into a new scheme of the document whose base members
    // are bases; null (nothing changed) when it cannot be made.
    CScheme* SplitOff(CObList& bases, CObList& members);
    // A moved copy of the members as a new scheme of the document, built on
    // the copies of bases; null (nothing left behind) when the copy fails
    // or holds nothing built.
    CScheme* CopySubscheme(CObList& bases, CObList& members, CObList& exclude);

    // --- Grafting (SchemeGraft.cpp); called on the target scheme unless said.
    // On the source scheme: levels raised so that each source and what is
    // built on it stand at least as high as its target. False (nothing
    // done) when the lists differ in length.
    bool LevelFromMatches(CObList& sources, CScheme* target, CObList& targets);
    // Each target takes its source's place, the other members of source
    // move here with their records and join the document, source and the
    // replaced sources are deleted. False (both schemes unchanged) when the
    // lists do not fit (see SchemeGraft.cpp).
    bool Absorb(CObList& targets, CScheme* source, CObList& sources, CObList& oldExtras, CObList& newExtras);
    // The same for a source scheme whose members are in the document already.
    bool AttachScheme(CObList& targets, CScheme* source, CObList& sources);
    void CopyRecordsFrom(CScheme* source, CObList& matched, CObList& extras);
    void TakeMembersOf(CScheme* source, CObList& matched);
    // Deletes the objects of a and b (in no document), then this scheme.
    void DeleteWithLists(CObList& a, CObList& b);
    // Deletes the objects from the document, then this scheme.
    void DeleteWithObjects(CObList& objects);
    // Base member i overwrites entry i of list, while list has entries.
    void CopyBaseListInto(CObList& list);
    void RenameMembers();
    // A member whose name is the scheme's or an earlier member's gets three
    // random letters appended.
    void MakeMemberNamesUnique();
    // Every member leaves list and loses its update chain.
    void RemoveMembersFrom(CObList& list);

    // --- Queries (SchemeQueries.cpp); obj must be a member unless stated.
    CMyObj* GetMasterAt(const CMyObj* obj, int i) const;
    CMyObj* GetDependentAt(const CMyObj* obj, int i) const;
    // obj's dependency kind is 0 (false for a non-member).
    bool IsBaseMember(const CMyObj* obj) const;
    bool HasNoDependents(const CMyObj* obj) const;
    bool IsDependentOf(const CMyObj* master, const CMyObj* obj) const;
    bool HasMasterIn(const CMyObj* obj, CObList& list) const;
    bool HasDependentOfKindWithMaster(const CMyObj* master, const CMyObj* obj, int depKind) const;
    bool HasOnlyLabelDependents(const CMyObj* obj) const;
    // other is obj, a member of obj (a group) or reached from obj through
    // dependants and group membership.
    bool DependsOn(const CMyObj* obj, const CMyObj* other) const;
    bool DescendsFromAny(CObList& list, const CMyObj* obj) const;
    bool IsDescendant(const CMyObj* obj, const CMyObj* other) const;

    void AppendMembers(CObList& out) const;
    void AppendMembersNotIn(CObList& exclude, CObList& out) const;
    void CollectDependents(CMyObj* obj, CObList& out) const;
    void CollectWithDependents(CObList& in, CObList& out) const;
    void CollectLeaves(CObList& out) const;
    void CollectNonGroupMembers(CObList& out) const;
    int CollectMembersOfKind(int kind, CPtrVec<CMyObj>& out, const CMyObj* except) const;
    void CollectMembersOfKindWithFreeDependents(const CMyObj* like, CObList& out) const;
    // The members level by level (group members with their group), up to the
    // first level without members: out in that order, counts the size of
    // each level, maxCount the largest.
    void GroupByConnection(CObList& out, CVec<int>& counts, int* maxCount) const;
    bool AllTransformsBound() const;

    // The first member whose record binds a text label to a vertex at p.
    CMyObj* FindLabelAt(const Ccmplx& p) const;
    // The text of obj's label; false when obj is not a member or has none.
    bool GetLabel(const CMyObj* obj, CString& out) const;
    // The first visible member of exactly level with a vertex at p: 1, else 0.
    int FindVertexHit(const Ccmplx& p, VertexHit* out, int level) const;
    // The tools' nearest-vertex search over the base list, with no object
    // to exclude: 1 and *out filled when found, else 0.
    int FindNearestBaseObject(int value, const Ccmplx& p, VertexHit* out) const;

    CMyObjList m_base{10};
    CMapPtrToPtr m_records{10};

private:
    // Enters obj -> record and makes obj point here.
    void Enter(CMyObj* obj, CDepData* record);
    // ReplaceMember, with or without the base place.
    void MoveMemberEntry(CMyObj* old, CMyObj* repl, bool takeBasePlace);
    // The passes from start; withPlan: a plan of them is kept and replayed
    // (start must then be a list that outlives the sweep).
    CRect* Sweep(CRect* dirty, const CMyObjList& start, long long level, CMyObj* motor, bool withPlan);
    // Sweep from the dependants of obj, one level above it; an empty dirty
    // rectangle when obj is not a member.
    CRect* SweepDependents(CRect* dirty, CMyObj* obj, CMyObj* motor);
};

// A new scheme of first and second (or of first alone), added to first's
// document; null after message 140 when it cannot be made.
CScheme* NewScheme(CMyObj* first, CMyObj* second, int depKind, const CVec<CVnt>* params);
CScheme* NewSchemeFrom(CMyObj* first);
// A connection with copies of the list and the parameters; null after
// message 140 when it cannot be made.
CSchemeConnection* NewSchemeConnection(CMyObj* obj, CObList& masters, int depKind, const CVec<CVnt>* params);

// --- Joins. Each records that obj depends on its masters and returns the
// scheme that now holds them all, or null. A refused join (kind conflict,
// message 1094; obj in an unrelated scheme; a master that depends on obj)
// changes nothing.
CScheme* JoinScheme(CMyObj* master, CMyObj* obj, int depKind, CVec<CVnt>* params);
CScheme* JoinSchemeMany(CObList& masters, CMyObj* obj, int depKind, CVec<CVnt>* params);
// Merges the masters' schemes: 1 all in one scheme, 2 some free (the scheme
// heads free), 3 all free.
int ClassifyMastersSchemes(CObList& masters, CObList& free);
CScheme* NewSchemeFromMasters(CObList& masters, CMyObj* obj, int depKind, CVec<CVnt>* params);

// Objects that a sub-construction may not take along as picked objects:
// loci, envelopes, pens, transformations, lists and bound user members.
bool IsUndetachableMember(const CMyObj* obj);
// repl takes *pobj's place in its scheme and document, with its style and
// its hidden and suppressed state; the old object is deleted and *pobj :=
// repl. The second form fits the shapes' replacement hook.
void ReplaceObject(CMyObj** pobj, CMyObj* repl);
void ReplaceObject(CMyObj* old, CMyObj* repl);
// Appends every scheme all of whose members are in objects.
void CollectCompleteSchemes(CObList& objects, CObList& out);

// first has a scheme holding second at a level at least first's, and second
// depends on first.
bool DescendsFrom(const CMyObj* first, const CMyObj* second);
bool ListItemDescendsFrom(CObList& list, int i, int j);

// After a drawing was read: every object's scheme holds a record for it and
// every member of every scheme names that scheme. Throws CArchiveException.
void CheckLoadedSchemes(CObList& objects, CObList& schemes);
