#pragma once
// Whether points found on two shapes (their intersections) lie on both,
// judged by the plane geometry of each shape's outline rather than by the
// code under test.
#include <gtest/gtest.h>

#include <vector>

#include "core/Cmplx.h"

class CMyObj;

namespace kvltest {

// Where a segment's outline ends: at its end points, or nowhere (its whole
// line, where a rule takes a segment's line).
enum class SegmentReach { Ends, WholeLine };

// The distance from p to the outline of shape: a circle (kind 251), a
// segment, ray or line (61, 71, 81), the components of a multi-curve, or
// the polyline of any other geometric shape's defining points (closed for
// a polygon). Negative for a shape whose outline is not known here.
double DistanceToOutline(CMyObj* shape, const Ccmplx& p, SegmentReach reach = SegmentReach::Ends);

// Every point lies within tol of both outlines; a failure names the first
// point that does not and how far it is from each shape.
::testing::AssertionResult LieOnBothShapes(CMyObj* a, CMyObj* b, const std::vector<Ccmplx>& points,
                                           SegmentReach reach = SegmentReach::Ends, double tol = 1e-9);

} // namespace kvltest
