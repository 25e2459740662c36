#pragma once
// Constructions around inversion in a circle: images of lines and circles,
// circles orthogonal to given circles, the circles of inversion that exchange
// two circles or a circle and a line, and the arc orthogonal to a circle with
// its centre on the x axis.
//
// A negative inversion radius selects inversion followed by the point
// reflection in the centre. A line result is two points; a circle that is in
// truth a line is carried as a circle of radius 1e6 whose centre lies 1e6
// beyond the line. Failures are reported by a 0 result and leave the outputs
// untouched unless said otherwise.
#include "core/Cmplx.h"

// Radius and centre distance of a circle that stands for a line.
constexpr double kLineCircleRadius = 1e6;

// An arc as four points: centre, start, end and middle of the arc.
using ArcRecord = Ccmplx[4];
enum ArcRecordPoint { kArcCentre = 0, kArcStart = 1, kArcEnd = 2, kArcMiddle = 3 };

// points = (C, K, image centre), values = (r, radius of K's circle, image
// radius): the image of the circle (K, values[1]) in the circle (C, r).
void InvertCircleInCircle(Ccmplx points[3], double values[3]);
// Each circle replaced by its image in (C, r).
void InvertCirclesInPlace(const Ccmplx& c, const double& r, Ccmplx centres[], double radii[], int n);
// The image of the line AB: a circle through C. A line through C is not
// guarded.
void InvertLineToCircle(const Ccmplx& a, const Ccmplx& b, const Ccmplx& c, const double& r, Ccmplx& outCentre,
                        double& outRadius);
// The image line of the circle centred at P through C; the second argument
// is not read.
void InvertCircleThroughCentre(const Ccmplx& p, const Ccmplx& unused, const Ccmplx& c, const double& r,
                               Ccmplx out[2]);
// The image line of the circle with diameter CA; 0 when A is C.
int InvertCircleOnDiameter(const Ccmplx& a, const Ccmplx& c, const double& r, Ccmplx out[2]);
// The image of the foot of C on the line; 0 when C lies on the line.
int InvertFootOfLine(const Ccmplx line[2], const Ccmplx& c, const double& r, Ccmplx& out);
// The tangent length from P to the circle (C, r); 0 unless P is outside.
int OrthogonalCircleRadiusAt(const Ccmplx& p, const Ccmplx& c, const double& r, double& outRadius);
// The circle through points[0] and points[1] orthogonal to (C, r).
int CircleThroughTwoPointsOrthogonal(const Ccmplx points[2], const Ccmplx& c, const double& r, Ccmplx& outCentre,
                                     double& outRadius);
// The circle through P orthogonal to both circles; 0 when P lies on the line
// of centres.
int CircleThroughPointOrthogonalToTwoCircles(const Ccmplx& p, const Ccmplx& c1, const double& r1,
                                             const Ccmplx& c2, const double& r2, Ccmplx& outCentre,
                                             double& outRadius);
// The circle through P centred on the line AB orthogonal to (C, r). When C
// lies on AB the radius is written even on failure.
int OrthogonalCircleCentredOnLine(const Ccmplx& p, const Ccmplx& c, const double& r, const Ccmplx& a,
                                  const Ccmplx& b, Ccmplx& outCentre, double& outRadius);
// circle = (centre, point on it); arc[kArcStart] is given. Fills centre, end
// and middle of the arc through the start centred on the x axis orthogonal
// to the circle and returns its signed angle; 0 (arc untouched) when there
// is none.
double ArcOrthogonalToCircleAndAxis(const Ccmplx circle[2], ArcRecord arc);
// The circles of inversion that exchange two circles: 2 for crossing circles
// (external centre of similitude first), else at most 1.
int SimilitudeCentreCircles(const Ccmplx& c1, const double& r1, const Ccmplx& c2, const double& r2,
                            Ccmplx outCentres[2], double outRadii[2]);
// The radius of the circle centred at S exchanging the larger circle (L, R)
// and the smaller (M, rho).
double MidCircleRadius(const Ccmplx& s, const Ccmplx& l, const double& bigR, const Ccmplx& m, const double& rho);
// The circles of inversion that exchange the circle (c, r) and the line AB.
int MidCirclesOfCircleAndLine(const Ccmplx& c, const double& r, const Ccmplx& a, const Ccmplx& b,
                              Ccmplx outCentres[2], double outRadii[2]);
// The exchanging circle of the inversion followed by the point reflection.
int AntiInversionCircleOfCircles(const Ccmplx& c1, const double& r1, const Ccmplx& c2, const double& r2,
                                 Ccmplx& outCentre, double& outRadius);
int AntiInversionCircleOfCircleAndLine(const Ccmplx& c, const double& r, const Ccmplx& a, const Ccmplx& b,
                                       Ccmplx& outCentre, double& outRadius);
