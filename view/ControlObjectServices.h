#pragma once
// What the drawing view does for formulas, hide controls and motors: their
// keys, the formula dependence tool, and the motors' steps and timers,
// bound at start-up.
class CView;

void BindControlObjectServices();
// The drawing view of the active drawing that motors start on: view when it
// is a drawing view (the frame's active one), else the active drawing's
// first view; null when there is none.
class MotorTimerHost;
MotorTimerHost* MotorHostOfView(CView* view);
