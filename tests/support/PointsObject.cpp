/*
 * Gives a test object whose box is derived from its point list: the constructor, SetAllPoints and
 * Translate refit the corners m_a and m_b after changing the points, while SetPoints leaves the
 * refit to its caller. The vertex and side queries treat the points as a closed ring, so the last
 * point is joined to the first.
 */
#include "support/PointsObject.h"

#include <algorithm>

#include "core/Tolerance.h"

namespace kvltest {

IMPLEMENT_SERIAL(PointsObject, CMyObj, 0)

PointsObject::PointsObject(int kind, std::vector<Ccmplx> points) : OwnPoints<CMyObj>(std::move(points))
{
    m_kind = kind;
    RecalcExtent();
}

void PointsObject::SetAllPoints(const Ccmplx& p)
{
    if (m_pts.empty())
        m_pts.resize(2);
    std::fill(m_pts.begin(), m_pts.end(), p);
    RecalcExtent();
}

void PointsObject::SetPoints(const Ccmplx* pts, int n) { m_pts.assign(pts, pts + n); }

int PointsObject::GetVertex(int i, Ccmplx out[3], int)
{
    const int n = static_cast<int>(m_pts.size());
    if (n < 3 || i < 0 || i >= n)
        return 0;
    out[0] = m_pts[static_cast<size_t>(i)];
    out[1] = m_pts[static_cast<size_t>((i + 1) % n)];
    // Adding n keeps the left operand from going negative: with n = 4 and i = 0 this is 3 % 4 = 3,
    // the last point.
    out[2] = m_pts[static_cast<size_t>((i + n - 1) % n)];
    return 1;
}

bool PointsObject::GetSide(int i, Ccmplx out[2], int)
{
    const int n = static_cast<int>(m_pts.size());
    if (n < 2 || i < 0 || i >= n)
        return false;
    out[0] = m_pts[static_cast<size_t>(i)];
    out[1] = m_pts[static_cast<size_t>((i + 1) % n)];
    return true;
}

void PointsObject::Translate(const Ccmplx& v)
{
    MovePoints(v);
    RecalcExtent();
}

void PointsObject::RecalcExtent()
{
    if (m_pts.empty())
        return;
    // Both corners start on a real point, so the box never takes in the origin by accident. y
    // grows upwards: m_a ends at the least x and greatest y, m_b at the opposite corner.
    m_a = m_b = m_pts.front();
    for (const Ccmplx& p : m_pts) {
        m_a.x = std::min(m_a.x, p.x);
        m_a.y = std::max(m_a.y, p.y);
        m_b.x = std::max(m_b.x, p.x);
        m_b.y = std::min(m_b.y, p.y);
    }
}

int PointsObject::SnapToVertex(Ccmplx& p, int)
{
    for (size_t i = 0; i < m_pts.size(); ++i) {
        if (PointsCoincide(p, m_pts[i])) {
            p = m_pts[i];
            return static_cast<int>(i);
        }
    }
    return -1;
}

} // namespace kvltest
