#pragma once
// Circles tangent to two lines L, M and a circle (C, r), sorted by how the
// circle meets each line, whether the lines are parallel and where their
// crossing point V lies relative to the circle.
//
// The case solvers take points = [L0, L1, M0, M1, C, spare] and may write
// over slots 4 and 5 (V on the circle), so callers pass six slots of scratch.
// They return 0 to 8 circles.
#include "core/Cmplx.h"

// The entry: dispatch by how the circle meets L and M.
int CirclesTangentToTwoLinesAndCircle(Ccmplx points[6], const double& r, Ccmplx outCentres[], double outRadii[]);

// The cases, by how the circle meets the lines.
enum class TwoLinesCircleArrangement {
    // The circle meets at most one line.
    MeetingOne,
    ParallelMeetingOne,
    TouchingOne, // lines crossing; the circle touches one and misses the other
    Separate,    // the circle meets neither line
    ParallelSeparate,
    // The circle meets both lines.
    MeetingBoth,
    ParallelMeetingBoth,
    // V on the circle: inversion about V (radius 4) into three lines; the
    // image of the circle is left in slots 4 and 5.
    VertexOn,
    VertexOutside,
    Inscribed, // V outside, the circle touching both lines: always 4
    VertexInside,
};

// Solves the figure as the given case, as the entry does once it has sorted
// the figure into that case.
int CirclesTangentToTwoLinesAndCircleAs(TwoLinesCircleArrangement arrangement, Ccmplx points[6], const double& r,
                                        Ccmplx outCentres[], double outRadii[]);

// --- Shared by the case solvers ---------------------------------------------------

// The line moved by d along its normal away from P (toward P for d < 0).
void TangentLineMovedFrom(const Ccmplx& p, const Ccmplx line[2], const double& d, Ccmplx out[2]);

// The circles touching L and M centred on the bisector of the angle that
// holds w, through C: they enclose the circle (C, r).
int CirclesOnBisectorEnclosingCircle(const Ccmplx& w, const Ccmplx lineL[2], const Ccmplx lineM[2], const Ccmplx& c,
                                     const double& r, Ccmplx outCentres[], double outRadii[]);
// Centres on line A of the circles through P touching line B moved by d
// toward w. 0 to 2.
int CirclesThroughPointCentredOnLineTangentToShiftedLine(const Ccmplx& p, const Ccmplx lineA[2], const Ccmplx lineB[2],
                                                         const Ccmplx& w, const double& d, Ccmplx outCentres[]);
// Centres on line A of the circles through P touching line B, by homothety
// from A∩B. 0 to 2.
int CirclesThroughPointCentredOnLineTangentToLine(const Ccmplx& p, const Ccmplx lineA[2], const Ccmplx lineB[2],
                                                  Ccmplx outCentres[]);
