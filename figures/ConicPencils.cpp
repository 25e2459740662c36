// Conics made through their equation or matrix: five points, five tangents,
// pencil members, level curves, duals, projective images, the maps between
// conics and the parabolas through four points.
#include <algorithm>
#include <cmath>

#include "core/Conic.h"
#include "core/KindIds.h"
#include "core/MatrixProjective.h"
#include "core/RealFunctions.h"
#include "core/Tolerance.h"
#include "core/cmplxCircleThrough.h"
#include "core/cmplxElementary.h"
#include "figures/Circle.h"
#include "figures/Conic.h"
#include "figures/IntersectionObj.h"
#include "objects/GroupObj.h"
#include "objects/KindTests.h"
#include "objects/ObjectFactory.h"
#include "objects/Scheme.h"

namespace {

bool IsFiniteValue(const double v) { return std::isfinite(v); }

bool AllFinite(const double k[6])
{
    for (int i = 0; i < 6; ++i)
        if (!IsFiniteValue(k[i]))
            return false;
    return true;
}

// *target takes repl's place when the protocol handed back another object.
void PutInPlace(CConic** target, CConic* repl)
{
    if (repl == *target)
        return;
    CMyObj* old = *target;
    if (old->m_doc != nullptr || old->m_scheme != nullptr) {
        ReplaceObject(&old, repl);
    } else {
        old->Delete();
    }
    *target = repl;
}

} // namespace

CConic* CConic::SetThroughFivePoints(const Ccmplx pts[5])
{
    double k[6];
    ConicThroughFivePoints(pts, k);
    if (!AllFinite(k))
        return this;
    SetCoefficients(k);
    return ApplyClassification();
}

CConic* CConic::SetTangentToFiveLines(const Ccmplx duals[5])
{
    for (int i = 0; i < 5; ++i)
        if (!std::isfinite(duals[i].x) || !std::isfinite(duals[i].y))
            return nullptr;
    double k[6];
    ConicThroughFivePoints(duals, k);
    TMatrix<double> dual(3, 3), inverse(3, 3);
    ConicToMatrix(k, dual);
    if (!AllFinite(k) || !InvertMatrix3Into(dual, inverse))
        return nullptr;
    CConic probe;
    if (!probe.SetMatrixNormalised(inverse))
        return nullptr;
    SetCoefficients(probe.m_coef);
    return ApplyClassification();
}

CConic* CConic::SetFromConicPencil(const double k1[6], const double k2[6], const Ccmplx& p)
{
    const double alpha = EvaluateConic(k1, p), beta = EvaluateConic(k2, p);
    double k[6];
    for (int i = 0; i < 6; ++i)
        k[i] = alpha * k2[i] - beta * k1[i];
    SetCoefficients(k);
    return ApplyClassification();
}

void CConic::WriteLevelCurve(CConic** target, CMyObj* point)
{
    if (target == nullptr || *target == nullptr || point == nullptr)
        return;
    const double v = EvaluateConic(m_coef, point->GetPoint(0, 0));
    CConic* t = *target;
    t->CopyConicData(*this);
    t->m_coef[5] -= v;
    t->UpdateMatrix();
    PutInPlace(target, t->ApplyClassification());
}

bool CConic::WriteDual(CConic** target)
{
    if (target == nullptr || *target == nullptr)
        return false;
    TMatrix<double> inverse(3, 3);
    if (!InvertMatrix3Into(m_matrix, inverse))
        return false;
    CConic* t = *target;
    if (!t->SetMatrixNormalised(inverse))
        return false;
    PutInPlace(target, t->ApplyClassification());
    return true;
}

bool CConic::GetPoleOfChord(const Ccmplx pts[2], Ccmplx& out) const
{
    double l0[3], l1[3];
    PolarEquation(pts[0], l0);
    PolarEquation(pts[1], l1);
    Ccmplx pole;
    if (!IntersectLineEquations(l0, l1, pole) || !std::isfinite(pole.x) || !std::isfinite(pole.y))
        return false;
    out = pole;
    return true;
}

bool CConic::GetPivotPoint(const Ccmplx pts[3], Ccmplx& out) const
{
    Ccmplx u, v;
    const Ccmplx first[2] = {pts[0], pts[1]}, second[2] = {pts[1], pts[2]};
    if (!GetPoleOfChord(first, u))
        u = s_zero;
    if (!GetPoleOfChord(second, v))
        v = s_zero;
    Ccmplx crossing;
    if (!IntersectLines4(pts[2], u, pts[0], v, crossing))
        return false;
    out = crossing;
    return true;
}

bool CConic::GetHomography(TMatrix<double>& m, const Ccmplx src[3], const Ccmplx dst[3]) const
{
    Ccmplx s[4] = {src[0], src[1], src[2], s_zero}, d[4] = {dst[0], dst[1], dst[2], s_zero};
    if (!GetPivotPoint(src, s[3]) || !GetPivotPoint(dst, d[3]))
        return false;
    return HomographyFromFourPoints(m, s, d, 0);
}

namespace {

bool PivotOn(CMyObj* obj, const Ccmplx pts[3], Ccmplx& out)
{
    if (obj->m_kind == kCircle) {
        static_cast<CCircleObj*>(obj)->GetPivotPoint(pts, out);
        return true;
    }
    auto* conic = dynamic_cast<CConic*>(obj);
    return conic != nullptr && conic->GetPivotPoint(pts, out);
}

} // namespace

bool HomographyBetweenConics(CMyObj* a, CMyObj* b, TMatrix<double>& m, const Ccmplx src[3], const Ccmplx dst[3])
{
    if (a == nullptr || b == nullptr)
        return false;
    Ccmplx s[4] = {src[0], src[1], src[2], s_zero}, d[4] = {dst[0], dst[1], dst[2], s_zero};
    if (!PivotOn(a, src, s[3]) || !PivotOn(b, dst, d[3]))
        return false;
    return HomographyFromFourPoints(m, s, d, 0);
}

void GetConicMatrix(CMyObj* obj, TMatrix<double>& m)
{
    if (IsConicKind(obj)) {
        if (auto* conic = dynamic_cast<CConic*>(obj)) {
            m = *conic->GetMatrix();
            return;
        }
    }
    if (obj == nullptr || obj->GetPointCount(0) < 2)
        return;
    const Ccmplx circle[2] = {obj->GetPoint(0, 0), obj->GetPoint(1, 0)};
    double k[6];
    CircleToConic(circle, k);
    m = TMatrix<double>(3, 3);
    ConicToMatrix(k, m);
}

bool CConic::ContainsPoints(const Ccmplx* pts, int n) const
{
    for (int i = 0; i < n; ++i)
        if (!IsZero(EvaluateConic(m_coef, pts[i])))
            return false;
    return true;
}

bool TransformConic(const TMatrix<double>& h, CMyObj* source, CMyObj** target)
{
    if (source == nullptr || target == nullptr || *target == nullptr)
        return false;
    TMatrix<double> m(3, 3), inverse(3, 3);
    GetConicMatrix(source, m);
    if (!InvertMatrix3Into(h, inverse))
        return false;
    CConic image;
    if (!image.SetMatrixNormalised(inverse.Transpose() * m * inverse))
        return false;
    const int r = image.Classify();
    if (r != kEllipse && r != kHyperbola && r != kParabola)
        return false;
    auto* conic = dynamic_cast<CConic*>(*target);
    if (conic == nullptr || conic->ShapeKind() != r) {
        const Ccmplx origin;
        auto* made = dynamic_cast<CConic*>(CreateObjectOfKind(r, &origin, 0));
        if (made == nullptr)
            return false;
        if (conic != nullptr)
            made->CopyConicData(*conic);
        CMyObj* old = *target;
        if (old->m_doc != nullptr || old->m_scheme != nullptr)
            ReplaceObject(&old, made);
        else
            old->Delete();
        *target = made;
        conic = made;
    }
    conic->CopyConicData(image);
    conic->Resample();
    return true;
}

void SetParabolasThroughFourPoints(CGroupObj* group, Ccmplx pts[4])
{
    if (group == nullptr)
        return;
    double lines1[6], lines2[6], k1[6], k2[6];
    LineEquation(pts[0], pts[1], lines1);
    LineEquation(pts[2], pts[3], lines1 + 3);
    LineEquation(pts[3], pts[1], lines2);
    LineEquation(pts[2], pts[0], lines2 + 3);
    LinePairCoefficientsConic(lines1, k1);
    LinePairCoefficientsConic(lines2, k2);
    const double A1 = k1[0], B1 = k1[1], C1 = k1[2], A2 = k2[0], B2 = k2[1], C2 = k2[2];
    double g[2];
    const int roots = SolveQuadratic(C1 * C1 / 4 - A1 * B1, C1 * C2 / 2 - A1 * B2 - A2 * B1, C2 * C2 / 4 - A2 * B2, g);
    for (int i = 0; i < roots && i < 2; ++i) {
        CMyObj* member = i == 0 ? group->m_members.GetHead() : group->m_members.GetTail();
        auto* conic = dynamic_cast<CConic*>(member);
        if (conic == nullptr || !std::isfinite(g[i]))
            continue;
        double k[6];
        for (int j = 0; j < 6; ++j)
            k[j] = g[i] * k1[j] + k2[j];
        conic->SetCoefficients(k);
        if (conic->Classify() == kParabola)
            conic->Resample();
    }
}

int CConic::CommonTangents(CMyObj* other, Ccmplx out[][2])
{
    if (other == nullptr)
        return 0;
    TMatrix<double> m2(3, 3), inverse(3, 3);
    GetConicMatrix(other, m2);
    if (!InvertMatrix3Into(m2, inverse))
        return 0;
    // The points whose polar touches the other conic.
    CConic auxiliary;
    if (!auxiliary.SetMatrixNormalised(m_matrix * inverse * m_matrix))
        return 0;
    const int r = auxiliary.Classify();
    if (r != kEllipse && r != kHyperbola && r != kParabola)
        return 0;
    CConic* sampled = auxiliary.CreateOfKind(r);
    if (sampled == nullptr)
        return 0;
    CIntersectionObj meet(sampled, this);
    meet.Compute();
    const int n = std::min(meet.m_points.GetSize(), 4);
    for (int i = 0; i < n; ++i) {
        out[i][0] = meet.m_points[i];
        GetTangentPoint(out[i]);
    }
    sampled->Delete();
    return n;
}
