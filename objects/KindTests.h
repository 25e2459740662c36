#pragma once
// What sort of thing an object is (by kind code or class), how it stands in
// its scheme, and how texts call it: its label, the labels of its vertices
// and sides, a short description.
#include "core/Vec.h"
#include "objects/MyObj.h"
#include "platform/CString.h"

// --- Kind tests (class tests include derived classes).
bool IsMultiPoly(const CMyObj* obj);
bool IsPolygonKind(const CMyObj* obj);
bool IsPolygonLike(const CMyObj* obj);
bool IsTriangleLike(CMyObj* obj);
bool IsLineKind(const CMyObj* obj);
bool IsPolylineKind(const CMyObj* obj);
bool IsCircleOrArcKind(const CMyObj* obj);
bool IsArcKind(const CMyObj* obj);
bool IsConicKind(const CMyObj* obj);
// Kinds 32 to 349: every constructed kind up to the conics, not only points;
// the free point (31) is not included.
bool IsPointLikeKind(const CMyObj* obj);
bool IsBasicShapeKind(const CMyObj* obj);
bool IsListLikeObject(const CMyObj* obj);
bool IsUserKindObject(const CMyObj* obj);
bool IsUserKind(int kind);
bool IsSpecialUserKind(int kind);

// --- Dependency queries (as stated without scheme or record).
int CountDependentsOfKind(const CMyObj* obj, int depKind);
bool AllDependentsOfKind(const CMyObj* obj, int depKind);
bool HasDependents(const CMyObj* obj);
bool HasOnlyDependentOfKind(const CMyObj* obj, int depKind);
CMyObj* GetPointOnCarrier(const CMyObj* obj);
bool IsConstructedKind530(const CMyObj* obj);
bool IsFreeOfKind652or653(const CMyObj* obj);
bool IsGroupConstructionMember(const CMyObj* member, const CScheme* scheme);
bool IsTextLabelMember(const CMyObj* obj);

// --- Labels and descriptions.
void GetObjectLabel(const CMyObj* obj, CString& out);
void FormatKindAndLabel(const CMyObj* obj, CString& out);
// The label object at vertex i (its text into out); null, out unchanged,
// when there is none.
CMyObj* GetPointLabelAt(CMyObj* obj, int i, CString& out);
void GetVertexLabel(CMyObj* obj, int i, CString& out);
void GetSideLabel(CMyObj* obj, int i, CString& out);
void FormatVertexName(CMyObj* obj, int i, CString& out);
void GetListObjectText(const CMyObj* obj, CString& out);
void FormatObjectDescription(CMyObj* obj, CString& out);

// --- Labelling.
void CollectUnlabelledPoints(CMyObj* obj, CVec<int>& out);
void NameFromVertexLabels(CMyObj* obj);
