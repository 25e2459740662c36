#pragma once
// The construction builder: one construction step of a construction routine,
// built on the stack from the kind, the click point and the key flags. It
// takes the current tool's picks as masters, checks them, creates the result
// objects through the kind factory, adds them to the document, records their
// dependency in a scheme, runs the kind's update routine once and returns
// the result, or null when a step failed.
//
// Every failed step shows one fixed English message ("CFabric Error: ...")
// and takes out again what the step had made: objects it had created (from
// the document too), their records, the masters that joined a scheme only
// for this step and a scheme founded for it. Schemes of masters that were
// merged to record the dependency stay merged.
#include <initializer_list>
#include <unordered_set>
#include <vector>

#include "core/Cmplx.h"
#include "core/Vec.h"
#include "core/Vnt.h"
#include "objects/MyObj.h"

class CFabric {
public:
    CFabric(int kind, const Ccmplx& click, int keyFlags);
    // On the click, or on the zero point without one (the steps that need a
    // click ask CollectMastersIfClicked).
    CFabric(int kind, const Ccmplx* click, int keyFlags);
    virtual ~CFabric();
    CFabric(const CFabric&) = delete;
    CFabric& operator=(const CFabric&) = delete;

    // --- Masters and picks.
    // Masters from tool stages 0 .. nMasters-1, extras from the next nExtras
    // stages; each must be in the document and of a kind its stage accepts
    // ("Non Valid objects."). A current
    // multi-pick stage gives instead all its picks as the masters, with its
    // point numbers and second numbers; they need only be in the document,
    // as the stage checked each pick's kind when it came and its accepted
    // kinds are those of its next pick.
    bool CollectMasters(int nMasters, int nExtras);
    // CollectMasters; false at once, with nothing collected, for a builder
    // made without a click.
    bool CollectMastersIfClicked(int nMasters, int nExtras);
    // The summary of the picks of the first two (mode 2) or three stages:
    // its masters appended (with their point numbers), its parameter vector
    // (the case's kind value, then the pairs) in place of the parameters.
    // False, with nothing changed, when the picks cannot be used.
    bool CollectFromSelection(int mode);
    void AddMasters(CObList& objects);
    void SortMastersUnique();
    CMyObj* GetMaster(int i) const;
    // Master i's picked point; the zero point without master i.
    Ccmplx GetMasterPoint(int i) const;
    bool GetMasterSide(int i, Ccmplx out[2]) const;
    CMyObj* GetCreated(int i) const;

    // --- Checks.
    bool CheckMasters();
    bool MastersPointsDistinct() const;
    bool PickedPointsDiffer(int i, int j) const;
    bool PointsCollinear() const;
    bool SidesParallel(int i, int j) const;
    bool MastersInOneScheme() const;
    // Master 0 or 1 must be a circle or arc, put first; else message 1106.
    bool OrderCircleFirst();
    bool CheckMasterKind(int i, int depKind, UINT messageId) const;
    bool SecondDependsOnFirst() const;
    int IsPointOnMultiPoly(int i) const;
    int CountIntersections() const;

    // --- Parameters.
    void AddParam(const CVnt& value);
    // The parameters become a copy of values (with its growth step).
    void SetParameters(const CVec<CVnt>& values);
    void AddPointIndexParam(int i);
    void AddPointIndexParams();
    // (position among the distinct masters, point number) per master.
    void AddMasterParams();
    // The created object's coordinates relative to the picked side of master.
    void AddSideParams(int master, int created);
    // Appended to the current created object's record.
    void AddRecordParam(const CVnt& value);
    // The current created object's record gets exactly these masters.
    void ClearCreatedRecordMasters(std::initializer_list<CMyObj*> masters);
    void Reset();

    // --- Creation and recording.
    // One object per kind at the click point; the kinds after a kGroup make
    // one group. "In creating objects." when one cannot be made.
    bool CreateObjects(std::initializer_list<int> kinds);
    bool CreateGroupOfKind(int kind, int count);
    // A transformation of the kind at the click point; "Failed creating
    // transform." when it cannot be made.
    bool CreateTransform(int kind);
    void SetResult(int current, int result, bool addResult);
    // "In creating dependence." when no scheme can hold it.
    bool CreateDependence(CMyObj* extra);
    // Runs the kind's update routine ("DepChngr missing." and null without
    // one), repaints, advances the tool; the result or null.
    CMyObj* Finish(int nextStages, bool runUpdater, bool update);
    // The usual close of a step: SetResult, CreateDependence without an
    // extra, then Finish with the update routine run and the view updated;
    // the result or null.
    CMyObj* RecordAndFinish(int current, int result, bool addResult);
    // Finish for a result group of list objects: each member becomes a
    // computed entry of the group anchored at point, the first placed below
    // the list boxes already on the drawing and each further one below the
    // one before; then the update routine runs on the group. The group or
    // null.
    CMyObj* FinishGroup(const Ccmplx& point);
    // Takes out again what this step made, after a later step of the
    // routine failed (see the file comment).
    void TakeOut() { Discard(); }

    // --- Ready-made sequences (the result or null).
    CMyObj* BuildFromOneMaster(int kind, bool pointParams, bool addResult, const CVnt* extra);
    CMyObj* BuildFromTwoMasters(int kind, int keyFlags);
    CMyObj* BuildWithMasterParams(int kind, int nextStages, const CVnt* extra);

    // --- Operations of single kinds.
    bool CountJoinedVertices(int* count, int* sameLength) const;
    bool CheckPointsOnPolyline(int* count);
    void BuildFromCurveIntersection();

    int m_kind;
    Ccmplx m_click;
    int m_keyFlags;
    CPtrVec<CMyObj> m_masters;
    CPtrVec<CMyObj> m_extras;
    CPtrVec<CMyObj> m_created;
    CVec<int> m_pointIndex;
    CVec<int> m_pickAux;
    int m_current = 0;
    int m_result = 0;
    CVec<CVnt> m_params;

private:
    CMyObj* Current() const { return GetCreated(m_current); }
    // Runs the update routine and repaints; *out := the object to return.
    // False when the step failed.
    bool UpdateResult(bool runUpdater, bool update, CMyObj** out);
    // Takes out again what this step made; see the file comment.
    void Discard();
    void Fail(const char* message);

    // Masters and extras without a scheme before the dependency was recorded,
    // and the schemes the document held then.
    std::vector<CMyObj*> m_freeBefore;
    std::unordered_set<const CMyObj*> m_schemesBefore;
    bool m_dependenceMade = false;
    bool m_clicked = true;
};

// (position among distinct, number) for each object of objects.
void AddListParams(CObList& objects, CVec<int>& numbers, CObList& distinct, CVec<CVnt>& params);
int GetCurrentToolStageCount();
// The two numbers of stage i's pick record; -1 (second unchanged) without it.
int GetCurrentToolPick(int i, int* second);
void SetStagePickResult(int index, const Ccmplx& p);
