/*
 * Fits a unit frame to a set of points and tests places, lines and lengths against a tolerance
 * that grows with the figure. Fit stores the frame in m_frame, and later calls follow whatever it
 * last stored. The distance tests work on world coordinates and compare with Bound(), while Meet
 * and the key makers first map their input through the frame. Meet and PointOfKey map their result
 * back to the world.
 */
#include "document/ExploreFrame.h"

#include <cmath>

#include "core/CmplxElementary.h"
#include "core/CmplxPointArrays.h"
#include "core/RealFunctions.h"
#include "core/Tolerance.h"
#include "document/ExploreKeys.h"

void CExploreFrame::Fit(const Ccmplx* points, int n)
{
    m_frame = UnitFrameOfPoints(points, n);
    // Differences are taken from the first point, so with a single point size stays 0 and the
    // scale becomes 1.
    double size = 0;
    for (int i = 1; i < n; ++i)
        size = MaxOf(size, MaxOf(std::fabs(points[i].x - points[0].x), std::fabs(points[i].y - points[0].y)));
    // Places that all coincide by the point-identity bound are one place,
    // judged in the unit frame.
    if (!(size >= s_eps))
        m_frame.scale = 1.0;
}

double CExploreFrame::Bound() const { return s_eps * m_frame.scale; }

bool CExploreFrame::Coincide(const Ccmplx& a, const Ccmplx& b) const
{
    return MaxOf(std::fabs(a.x - b.x), std::fabs(a.y - b.y)) < Bound();
}

bool CExploreFrame::OnLine(const Ccmplx line[2], const Ccmplx& p) const
{
    // The cross product is the distance from the line times the length of d, so the bound is
    // multiplied by that length instead of dividing. For the line (0,0)-(4,0) and p = (1,2) it is
    // 8 = 2 * 4.
    const Ccmplx d = line[1] - line[0];
    return std::fabs(Cross(d, p - line[0])) < Bound() * ExactModulus(d);
}

bool CExploreFrame::BothOnLine(const Ccmplx line[2], const Ccmplx q[2]) const
{
    return OnLine(line, q[0]) && OnLine(line, q[1]);
}

bool CExploreFrame::OnLineEquation(const double abc[3], const Ccmplx& p) const
{
    return std::fabs(abc[0] * p.x + abc[1] * p.y + abc[2]) < Bound() * std::hypot(abc[0], abc[1]);
}

bool CExploreFrame::AreParallel(const Ccmplx line1[2], const Ccmplx line2[2])
{
    const Ccmplx u = line1[1] - line1[0];
    const Ccmplx v = line2[1] - line2[0];
    // The negated comparison makes a NaN count as parallel, so Meet turns it away.
    return !(std::fabs(Cross(u, v)) >= s_eps * ExactModulus(u) * ExactModulus(v));
}

bool CExploreFrame::Meet(const Ccmplx line1[2], const Ccmplx line2[2], Ccmplx& out) const
{
    if (AreParallel(line1, line2))
        return false;
    // In the frame, where the figure has about the unit size.
    const Ccmplx a[2] = {m_frame.In(line1[0]), m_frame.In(line1[1])};
    const Ccmplx b[2] = {m_frame.In(line2[0]), m_frame.In(line2[1])};
    Ccmplx meeting;
    if (!IntersectLines(a, b, meeting))
        return false;
    // out is written only on success; a false return leaves it as the caller had it.
    out = m_frame.Out(meeting);
    return true;
}

bool CExploreFrame::KeyOfPoint(const Ccmplx& p, int key[4]) const { return PointKey(m_frame.In(p), key); }

Ccmplx CExploreFrame::PointOfKey(const int key[4]) const
{
    Ccmplx p;
    IntKeyToPoint(key, p);
    return m_frame.Out(p);
}

bool CExploreFrame::KeyOfCircle(const Ccmplx& centre, const double& radius, int key[6]) const
{
    return CircleKey(m_frame.In(centre), m_frame.InLength(radius), key);
}

bool CExploreFrame::KeyOfLength(const Ccmplx& a, const Ccmplx& b, int key[2]) const
{
    // The squared length saves a root: in a frame of scale 2, a world length of 3 becomes 1.5 and
    // is keyed as 2.25.
    const Ccmplx d = m_frame.In(a) - m_frame.In(b);
    return LengthKey(d.x * d.x + d.y * d.y, key);
}
