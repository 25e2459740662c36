#pragma once
// The case solvers of two lines and a circle inside the unit frame of their
// figure (see CmplxTangentFrame.h), with the radius a line-like solution has
// there. The functions of CmplxTangentTwoLinesCircle.h solve these in the
// frame of their figure; the dispatch hands its cases to these within one
// frame, so a case solver called directly and the entry give the same
// solutions.
#include "core/Cmplx.h"

using TwoLinesCircleCaseSolver = int(Ccmplx points[6], const double& r, const double& lineRadius, Ccmplx outCentres[],
                                    double outRadii[]);

// The figure as a case solver reads it from its points: the lines L and M
// and the centre C.
struct TwoLinesCircleFigure {
    const Ccmplx* l;
    const Ccmplx* m;
    Ccmplx c;
};
inline TwoLinesCircleFigure FigureOfPoints(const Ccmplx points[6]) { return {points, points + 2, points[4]}; }

// Solves the case in the frame of the figure [L0, L1, M0, M1, C] with radius
// r and keeps the solutions that touch all three. Slots 4 and 5 get what the
// case left there, mapped out.
int SolveTwoLinesCircleCase(TwoLinesCircleCaseSolver* solve, Ccmplx points[6], const double& r, Ccmplx outCentres[],
                            double outRadii[]);

// The two tangents of the circle (C, r) across the unit direction e, as
// line-like circles of radius lineRadius - r, written at slots k and k + 1.
// Returns k + 2.
int AppendTangentsAcross(const Ccmplx& c, const double& r, const Ccmplx& e, const double& lineRadius,
                         Ccmplx outCentres[], double outRadii[], int k);

// The case solvers inside the frame, in the order of TwoLinesCircleArrangement
// after the entry.
TwoLinesCircleCaseSolver CirclesTangentToTwoLinesAndCircleInFrame;
TwoLinesCircleCaseSolver CirclesTangentToTwoLinesAndCircleMeetingOneInFrame;
TwoLinesCircleCaseSolver CirclesTangentToParallelLinesAndCircleMeetingOneInFrame;
TwoLinesCircleCaseSolver CirclesTangentToTwoLinesAndCircleTouchingOneInFrame;
TwoLinesCircleCaseSolver CirclesTangentToTwoLinesAndSeparateCircleInFrame;
TwoLinesCircleCaseSolver CirclesTangentToParallelLinesAndSeparateCircleInFrame;
TwoLinesCircleCaseSolver CirclesTangentToTwoLinesAndCircleMeetingBothInFrame;
TwoLinesCircleCaseSolver CirclesTangentToParallelLinesAndCircleMeetingBothInFrame;
TwoLinesCircleCaseSolver CirclesTangentToTwoLinesAndCircleVertexOnInFrame;
TwoLinesCircleCaseSolver CirclesTangentToTwoLinesAndCircleVertexOutsideInFrame;
TwoLinesCircleCaseSolver CirclesTangentToTwoLinesAndInscribedCircleInFrame;
TwoLinesCircleCaseSolver CirclesTangentToTwoLinesAndCircleVertexInsideInFrame;
int CirclesOnBisectorEnclosingCircleInFrame(const Ccmplx& w, const Ccmplx lineL[2], const Ccmplx lineM[2],
                                            const Ccmplx& c, const double& r, Ccmplx outCentres[], double outRadii[]);
