// The singular members of a pencil of conics, each split into its two lines
// or placed as its one real point.
#include <cmath>
#include <vector>

#include "core/ConicFrame.h"
#include "core/KindIds.h"
#include "core/MatrixProjective.h"
#include "core/MatrixLinearAlgebra.h"
#include "core/Tolerance.h"
#include "figures/Conic.h"
#include "figures/Point.h"
#include "objects/GroupObj.h"
#include "objects/ObjectFactory.h"
#include "objects/Scheme.h"

namespace {

constexpr double kSplitBound = 1e-6;

// member, now of the kind (a new object in the group and everywhere else
// when it was another); null when none can be made.
CMyObj* OfKind(CMyObj* member, int kind, CGroupObj* group)
{
    if (member == nullptr || member->m_kind == kind)
        return member;
    const Ccmplx origin;
    CMyObj* made = CreateObjectOfKind(kind, &origin, 0);
    if (made == nullptr)
        return nullptr;
    if (group != nullptr)
        group->ReplaceMember(member, made);
    CMyObj* old = member;
    if (old->m_doc != nullptr || old->m_scheme != nullptr)
        ReplaceObject(&old, made);
    return made;
}

// The two lines (a, b, c) of a real line pair m, whichever of the squares
// is missing.
void FactorLinePair(const TMatrix<double>& m, double s, double l1[3], double l2[3])
{
    const double m00 = m(0, 0), m01 = m(0, 1), m02 = m(0, 2), m11 = m(1, 1), m12 = m(1, 2);
    if (std::fabs(m00) > kSplitBound) {
        const double f = (m12 * m00 - m02 * m01) / s;
        l1[0] = m00, l1[1] = m01 - s, l1[2] = m02 + f;
        l2[0] = m00, l2[1] = m01 + s, l2[2] = m02 - f;
        return;
    }
    if (std::fabs(m11) > kSplitBound) {
        // The same with x and y exchanged.
        const double f = (m02 * m11 - m12 * m01) / s;
        l1[0] = m01 - s, l1[1] = m11, l1[2] = m12 + f;
        l2[0] = m01 + s, l2[1] = m11, l2[2] = m12 - f;
        return;
    }
    // 2 m01 (x + m12 / m01)(y + m02 / m01).
    l1[0] = 1, l1[1] = 0, l1[2] = m12 / m01;
    l2[0] = 0, l2[1] = 1, l2[2] = m02 / m01;
}

} // namespace

// The member is split in the unit frame of its equation: there the bounds
// on delta and on the squares are relative to its quadratic part, and each
// line gets two points about the member, as far apart as it is large.
void SplitSingularConic(CMyObj* pair[2], const TMatrix<double>& world, CGroupObj* group)
{
    double k[6];
    ConicMatrixCoefficients(world, k);
    const FramedConicEquation local = FramedEquationOf(k);
    const UnitFrame& frame = local.frame;
    TMatrix<double> m(3, 3);
    ConicToMatrix(local.k, m);
    const double m00 = m(0, 0), m01 = m(0, 1), m02 = m(0, 2), m11 = m(1, 1), m12 = m(1, 2);
    const double delta = m01 * m01 - m00 * m11;
    if (delta > kSplitBound) {
        double lines[2][3];
        FactorLinePair(m, std::sqrt(delta), lines[0], lines[1]);
        for (int i = 0; i < 2; ++i) {
            double equation[3];
            LineOutOfFrame(frame, lines[i], equation);
            Ccmplx two[2];
            if (!LinePointsNear(equation, frame.origin, frame.scale, two))
                continue;
            CMyObj* line = OfKind(pair[i], kLine, group);
            if (line == nullptr)
                continue;
            pair[i] = line;
            line->SetPoint(0, two[0]);
            line->SetPoint(1, two[1]);
            line->RecalcExtent();
        }
        return;
    }
    if (delta < -kSplitBound) {
        const double y0 = (m12 * m00 - m02 * m01) / delta, x0 = (-m02 - y0 * m01) / m00;
        for (int i = 0; i < 2; ++i) {
            CMyObj* point = OfKind(pair[i], kPoint, group);
            if (point == nullptr)
                continue;
            pair[i] = point;
            CPointObj::MoveTo(point, frame.Out({x0, y0}));
        }
    }
}

void PlaceSingularConics(CMyObj* a, CMyObj* b, CGroupObj* group)
{
    if (a == nullptr || b == nullptr || group == nullptr)
        return;
    TMatrix<double> m1(3, 3), m2(3, 3), singular[3];
    GetConicMatrix(a, m1);
    GetConicMatrix(b, m2);
    const int s = DegenerateConicsOfPencil(m1, m2, singular);
    std::vector<CMyObj*> members;
    for (POSITION pos = group->m_members.GetHeadPosition(); pos != nullptr;)
        members.push_back(group->m_members.GetNext(pos));
    for (int i = 0; i < s && 2 * i + 1 < static_cast<int>(members.size()); ++i) {
        CMyObj* pair[2] = {members[2 * i], members[2 * i + 1]};
        SplitSingularConic(pair, singular[i], group);
    }
}
