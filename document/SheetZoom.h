#pragma once
// Zoom steps of a drawing's sheet, counted from the sheet where the zooming
// began. Each step's sheet is made from that start, every value times the
// zoom factor to the power of the count and rounded once, so that as many
// steps out as in give the start back to the pixel (steps made one from the
// other would round every time and drift).
#include "figures/Axes.h"

// start with its sides (width and height), its unit lengths, and with both
// also its origin, times start.zoom to the power of steps (a negative count
// shrinks), each rounded as the sheet keys round; the other fields are
// start's.
AxesRange ZoomedSheet(const AxesRange& start, int steps, bool sides, bool units);
// Every field of the two records is the same.
bool SameSheet(const AxesRange& a, const AxesRange& b);

class CSheetZoomSteps {
public:
    // A sheet key's step (F12 when enlarge, else F11) has made stepped of
    // before: the sheet of the same count of steps from the start instead,
    // in what the key's step changed (the sides, the units or both). The
    // count starts anew at before when before is not the sheet the last step
    // gave (it was changed in between, or it is the first step) or the step
    // changes other parts; a step that changed nothing leaves the count.
    AxesRange Step(const AxesRange& before, const AxesRange& stepped, bool enlarge);

private:
    enum class Parts { Both, Sides, Units };
    bool m_counting = false;
    Parts m_parts = Parts::Both;
    int m_steps = 0;
    AxesRange m_start;
    AxesRange m_reached;
};
