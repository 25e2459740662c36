#pragma once
// The circle constructions that are no tangency problems: circles by centre
// and point, by centre and radius and through three points; compasses that
// copy a distance or a whole shape; the circumscribed, inscribed (with the
// excircles) and nine-point circles; orthogonal circles; the radical axis;
// the Apollonian circle; the division of a circle into arcs. And the small
// builders that other parts call: one kind built from a given master, and
// figures bound to a frame rectangle.
#include "core/Cmplx.h"
#include "platform/ObList.h"

class CMyObj;

CMyObj* DragCircle(CMyObj* obj, int pointIndex, const Ccmplx* mouse, int keyFlags, int component);

CMyObj* BuildCircleRad(int kind, const Ccmplx* click, int keyFlags);
CMyObj* UpdateCircleRad(CMyObj* obj);

// The second stage of the interactive three-point circle: the first stage's
// circle is replaced by a free circle through its two points and the click.
CMyObj* Build3PointsCircle(int kind, const Ccmplx* click, int keyFlags);
// Three picked points (the Shift variant); null for collinear picks.
CMyObj* Build3PointsCircleSel(int kind, const Ccmplx* click, int keyFlags);
CMyObj* Update3PointsCircle(CMyObj* obj);
// First stage: the circle on the diameter from the press to the mouse;
// second stage: through the first stage's press and release and the mouse.
CMyObj* Drag3PointsCircle(CMyObj* obj, int pointIndex, const Ccmplx* mouse, int keyFlags, int component);

CMyObj* BuildCompasses(int kind, const Ccmplx* click, int keyFlags);
CMyObj* UpdateCompasses(CMyObj* obj);
CMyObj* BuildShapeCompasses(int kind, const Ccmplx* click, int keyFlags);
CMyObj* UpdateShapeCompasses(CMyObj* obj);

// kind: kEnclosing for the circumscribed circle, kEuler for the nine-point circle.
CMyObj* BuildEnclosing(int kind, const Ccmplx* click, int keyFlags);
CMyObj* UpdateEnclosing(CMyObj* obj);
CMyObj* UpdateEuler(CMyObj* obj);
// With Shift on a triangle a group of four circles: the incircle and the
// three excircles.
CMyObj* BuildInscribed(int kind, const Ccmplx* click, int keyFlags);
CMyObj* UpdateInscribed(CMyObj* obj);

CMyObj* BuildOrthogonalCentered(int kind, const Ccmplx* click, int keyFlags);
CMyObj* UpdateOrthogonalCentered(CMyObj* obj);
CMyObj* BuildOrthogonal2AndPt(int kind, const Ccmplx* click, int keyFlags);
CMyObj* UpdateOrthogonal2AndPt(CMyObj* obj);
CMyObj* BuildOrthogonal2Pts(int kind, const Ccmplx* click, int keyFlags);
CMyObj* UpdateOrthogonal2Pts(CMyObj* obj);

CMyObj* BuildRadicalAxis(int kind, const Ccmplx* click, int keyFlags);
CMyObj* UpdateRadicalAxis(CMyObj* obj);
CMyObj* BuildApollonian(int kind, const Ccmplx* click, int keyFlags);
CMyObj* UpdateApollonian(CMyObj* obj);
CMyObj* UpdateDivideCircle(CMyObj* obj);

// One object of createdKind built by constructionKind from master; null
// when nothing was built.
CMyObj* BuildFromMaster(CMyObj* master, int createdKind, int constructionKind);
// A group of kind1 with members of kind2 and kind3, built from master.
CMyObj* BuildGroupFromMaster(CMyObj* master, int constructionKind, const Ccmplx& point, int keyFlags, int kind1,
                             int kind2, int kind3);
// The multi-component curves, rays, lines and circles of objects are drawn
// clipped to frame, which is recorded as built from each of them. Returns frame.
CMyObj* RestrictToFrame(CObList& objects, CMyObj* frame);

// Puts the routines in the routine tables.
void RegisterCircleConstructions();
