#pragma once
// The circle constructions that are no tangency problems: circles by centre
// and point, by centre and radius and through three points; compasses that
// copy a distance or a whole shape; the circumscribed, inscribed (with the
// excircles) and nine-point circles; orthogonal circles; the radical axis;
// the Apollonian circle; the division of a circle into arcs. And the small
// builders that other parts call: one kind built from a given master, and
// figures bound to a frame rectangle.
#include "core/Cmplx.h"
#include "kinds/KindRoutineTypes.h"
#include "platform/ObList.h"

class CMyObj;

DragRoutine DragCircle;

BuildRoutine BuildCircleRad;
UpdateRoutine UpdateCircleRad;

// The second stage of the interactive three-point circle: the first stage's
// circle is replaced by a free circle through its two points and the click.
BuildRoutine Build3PointsCircle;
// Three picked points (the Shift variant); null for collinear picks.
BuildRoutine Build3PointsCircleSel;
UpdateRoutine Update3PointsCircle;
// First stage: the circle on the diameter from the press to the mouse;
// second stage: through the first stage's press and release and the mouse.
DragRoutine Drag3PointsCircle;

BuildRoutine BuildCompasses;
UpdateRoutine UpdateCompasses;
BuildRoutine BuildShapeCompasses;
UpdateRoutine UpdateShapeCompasses;

// kind: kEnclosing for the circumscribed circle, kEuler for the nine-point circle.
BuildRoutine BuildEnclosing;
UpdateRoutine UpdateEnclosing;
UpdateRoutine UpdateEuler;
// With Shift on a triangle a group of four circles: the incircle and the
// three excircles.
BuildRoutine BuildInscribed;
UpdateRoutine UpdateInscribed;

BuildRoutine BuildOrthogonalCentered;
UpdateRoutine UpdateOrthogonalCentered;
BuildRoutine BuildOrthogonal2AndPt;
UpdateRoutine UpdateOrthogonal2AndPt;
BuildRoutine BuildOrthogonal2Pts;
UpdateRoutine UpdateOrthogonal2Pts;

BuildRoutine BuildRadicalAxis;
UpdateRoutine UpdateRadicalAxis;
BuildRoutine BuildApollonian;
UpdateRoutine UpdateApollonian;
UpdateRoutine UpdateDivideCircle;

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
