#pragma once
// Points a motor drives and pens that trace: a moving point copies a point
// at a fixed offset, on a carrier or of a parallelogram and is placed from
// its record, which the motor advances; a pen follows a handle of an object,
// an envelope pen rides on a line.
//
// The motors, the pens and the envelope pens are objects of their own,
// bound below through narrow hooks: what attaches a motor to the active
// view, and how a pen moves to a handle or an envelope pen to a side.
#include "core/Cmplx.h"
#include "kinds/KindRoutineTypes.h"

class CMyObj;

using MotorViewAttacher = void (*)(CMyObj* motor);
void SetMotorViewAttacher(MotorViewAttacher attach);

struct PenMoves {
    // The pen goes to point `point` of master, extending its trace.
    void (*moveToPointOf)(CMyObj* pen, CMyObj* master, int point) = nullptr;
    // The envelope pen goes onto side `side` of master.
    void (*moveToSideOf)(CMyObj* pen, CMyObj* master, int side) = nullptr;
};
void SetPenMoves(const PenMoves& moves);

BuildRoutine BuildMoving;
UpdateRoutine UpdateMoving;
// A free pen at the click; its release binds it to a handle.
BuildRoutine BuildPen;
UpdateRoutine UpdatePen;
BuildRoutine BuildEnvelopePen;
UpdateRoutine UpdateEnvelopePen;

void RegisterMovingConstructions();
