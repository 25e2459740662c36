#pragma once
// Newton steps on the equations of tangency. The reductions of the tangent
// solvers lose digits on a solution that passes near one of their centres of
// inversion (its image there is a very large circle); a few steps on the
// given elements themselves bring it back to the precision of the others.
#include "core/CmplxTangentFrame.h"

// Refines the circle (c, rho), which touches the three given elements
// nearly, each in the way it touches it now (a circle from outside, from
// inside or enclosing it; a line from one side). The circle is kept as it
// is unless the steps bring it nearer to touching all three, by a move that
// its miss accounts for: a circle beside a nearly double solution, whose
// steps might carry it to the other one, stays.
void PolishTangentCircle(const TangentElement given[3], Ccmplx& c, double& rho);
