#pragma once
// The dependency record of one scheme member: its level, the construction
// kind that recomputes it, its masters and dependants and the construction's
// parameter values. A plain record owned by its scheme.
//
// Parameters written by the construction builder come in pairs: a master's
// position in m_masters (0-based), then the picked point or side number on
// it. The accessors read them in that form; a parameter that the record does
// not hold reads as 0, and a master position outside the list is clamped to
// it, so no accessor reads outside the record whatever a file held.
#include <cstdint>

#include "core/Cmplx.h"
#include "core/Vec.h"
#include "core/Vnt.h"
#include "objects/MyObj.h"
#include "platform/CString.h"
#include "platform/ObjectArena.h"

class CArchive;

// Counts the changes of the structure the recomputation walks: a record's
// level, kind, masters or dependants, a scheme's members, a group's members.
// What changes one of them through the records and schemes calls
// NoteSchemeStructureChange, so that a plan of the recomputation made before
// (SweepPlan.h) is not replayed; a change made to the public lists directly
// is found by the replay's own checks.
inline std::uint64_t g_schemeStructureEpoch = 0;
inline void NoteSchemeStructureChange() { ++g_schemeStructureEpoch; }
inline std::uint64_t SchemeStructureEpoch() { return g_schemeStructureEpoch; }

// Records read with their drawing share its objects' arena.
class CDepData : public CArenaAllocated {
public:
    CDepData() = default;
    CDepData(const CDepData&) = delete;
    CDepData& operator=(const CDepData&) = delete;

    // In the order the recomputation reads them, so that a sweep reads as
    // few of the record's cache lines as it can: a replay (SweepPlan.h) the
    // level, kind, parameters and lists, the passes the level, the pass
    // field and the dependants.
    int m_level = 0;
    int m_depKind = 0;
    // Work field of the recomputation: the pass whose next list holds the
    // member, or while a plan of it is made the record's number in the plan
    // (SweepPlan.cpp). Never stored or copied.
    std::uint64_t m_queuedInPass = 0;
    CVec<CVnt> m_params;
    CMyObjList m_masters{10};
    CMyObjList m_dependents{10};

    // Appends obj to the masters when absent.
    void AddMaster(CMyObj* obj);
    // Appends obj to the dependants when absent; whether it did.
    bool AddDependent(CMyObj* obj);
    void AddParam(const CVnt& value);
    // The parameters become a copy of params (nothing when given its own).
    void SetParams(const CVec<CVnt>& params);
    // The first occurrence of old among the masters and the first among the
    // dependants become repl.
    void ReplaceObject(CMyObj* old, CMyObj* repl);
    // Same level, kind and parameters, empty lists; null when it cannot be made.
    CDepData* Clone() const;
    // Appends the copies (copy map) of src's masters and dependants.
    void MapLists(const CDepData& src);
    void ListInfo(class CListBox* list) const;

    // Level, kind name, master numbers, dependant numbers, parameters. The
    // lists read back as pending numbers until ResolveLists.
    void Serialize(CArchive& ar);
    // Pending numbers in the lists and parameters become objects (or null).
    void ResolveLists();

    // --- Parameter accessors (p[k]: the integer payload of parameter k).
    // Inline: the update routines read several for every member recomputed.
    int GetParamInt(int k) const { return k >= 0 && k < m_params.GetCount() ? m_params[k].GetInt() : 0; }
    // The master at position p[k], clamped to the list; null when none.
    CMyObj* GetMasterAtParam(int k) const;

    // out := point p[i+1] of the master at p[i]; out unchanged without master.
    Ccmplx* GetMasterPoint(Ccmplx* out, int i) const;
    // points[p[i+2]] := point p[i+1] of the master at p[i], written only when
    // 0 <= p[i+2] < count; returns p[i+2], or -1 when nothing was written.
    int CopyMasterPoint(int i, Ccmplx* points, int count) const;
    // CopyMasterPoint for i = 0, 3, 6, ... while the parameters hold all
    // three of a triple: the glued points of a figure.
    void CopyMasterPoints(Ccmplx* points, int count) const;
    // Vertex p[i+1] of the master at p[i] with its neighbours; false without.
    bool GetMasterVertex(int i, Ccmplx out[3]) const;
    double GetMasterAngle(int i) const;
    // The label of vertex p[2i+1] of the master at p[2i]; out unchanged
    // without such a master.
    void GetMasterVertexLabel(int i, CString& out) const;
    CMyObj* GetMasterOfPair(int pair, int k) const;
    bool GetMasterSide(int i, Ccmplx out[2]) const;
    double GetMasterSideLength(int i) const;
    double GetSideRatio(int i, int j) const;
    // A circle master's radius, else the length of side p[i+1].
    double GetMasterRadiusOrSide(int i) const;
    Ccmplx* GetFirstMasterPoint(Ccmplx* out, int i) const;
    bool GetFirstMasterVertex(int i, Ccmplx out[3]) const;
    double GetFirstMasterAngle(int i) const;
    bool GetFirstMasterSide(int i, Ccmplx out[2]) const;
    Ccmplx* GetLastMasterPoint(Ccmplx* out, int i) const;
    double GetLastMasterAngle(int i) const;
    bool GetLastMasterSide(int i, Ccmplx out[2]) const;
    double GetLastMasterSideLength(int i) const;
};

// A new record with empty lists and no parameters; null (after the
// out-of-memory message with text 141) when it cannot be made. The factories
// below answer null when it does.
CDepData* NewDepData();
// Level 0, kind 0.
CDepData* NewBaseMemberData();
// One master, the kind and a copy of the parameters; the level is the caller's.
CDepData* NewDepDataWithMaster(CMyObj* master, int depKind, const CVec<CVnt>* params);
// A copy of the masters in their order, the kind and a copy of the parameters.
CDepData* NewDepDataWithMasters(CObList& masters, int depKind, const CVec<CVnt>* params);
// Kind kGroupMember with the group as its only master.
CDepData* NewGroupMemberData(CMyObj* group);

// The label of vertex of the object at position (clamped) of list; out
// unchanged when the list is empty.
void GetListObjectLabel(CObList& list, int position, int vertex, CString& out);
