// Conics made through their equation or matrix: five points, five tangents,
// pencil members, level curves, duals, projective images, the maps between
// conics and the parabolas through four points.
#include <algorithm>
#include <cmath>

#include "core/Conic.h"
#include "core/ConicFrame.h"
#include "core/KindIds.h"
#include "core/MatrixProjective.h"
#include "core/RealFunctions.h"
#include "core/Tolerance.h"
#include "core/UnitFrame.h"
#include "core/CmplxCircleThrough.h"
#include "core/CmplxElementary.h"
#include "figures/Circle.h"
#include "figures/Conic.h"
#include "figures/IntersectionObj.h"
#include "figures/Replacement.h"
#include "objects/GroupObj.h"
#include "objects/KindTests.h"
#include "objects/ObjectOfClass.h"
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

// Four of the points on one line: every line pair holding that line and a
// line through the fifth point passes through all five, so they fix no
// single conic.
bool FourOnOneLine(const Ccmplx pts[5])
{
    for (int out = 0; out < 5; ++out) {
        Ccmplx four[4];
        for (int i = 0, n = 0; i < 5; ++i)
            if (i != out)
                four[n++] = pts[i];
        bool collinear = true;
        for (int skip = 0; skip < 4 && collinear; ++skip) {
            Ccmplx three[3];
            for (int i = 0, n = 0; i < 4; ++i)
                if (i != skip)
                    three[n++] = four[i];
            collinear = AreCollinearInOwnFrame(three);
        }
        if (collinear)
            return true;
    }
    return false;
}

} // namespace

CConic* CConic::SetThroughFivePoints(const Ccmplx pts[5])
{
    // Five points that fix no single conic leave the conic as it was, at
    // every size alike (the combination of line pairs vanishes exactly for
    // some figures and leaves rounding noise for others).
    if (FourOnOneLine(pts))
        return this;
    double k[6];
    ConicThroughFivePoints(pts, k);
    if (!AllFinite(k))
        return this;
    SetCoefficients(k);
    // The shape is read from the conic through the points moved into their
    // own unit frame: there the classification's bounds are relative to
    // the figure, and the equation holds all its digits.
    FramedConicEquation local;
    local.frame = UnitFrameOfPoints(pts, 5);
    Ccmplx inFrame[5];
    for (int i = 0; i < 5; ++i)
        inFrame[i] = local.frame.In(pts[i]);
    ConicThroughFivePoints(inFrame, local.k);
    if (!AllFinite(local.k) || !NormalizeConicCoefficients(local.k))
        return ApplyClassification();
    return ApplyClassification(local);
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
    // Inverted in the unit frame of the dual conic's own equation, where
    // the determinant bound is relative to it.
    if (!AllFinite(k) || !InvertConicMatrix(dual, inverse))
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
    TakeReplacement(target, t->ApplyClassification());
}

bool CConic::WriteDual(CConic** target)
{
    if (target == nullptr || *target == nullptr)
        return false;
    TMatrix<double> inverse(3, 3);
    if (!InvertConicMatrix(m_matrix, inverse))
        return false;
    CConic* t = *target;
    if (!t->SetMatrixNormalised(inverse))
        return false;
    TakeReplacement(target, t->ApplyClassification());
    return true;
}

bool CConic::GetPoleOfChord(const Ccmplx pts[2], Ccmplx& out) const
{
    // The polars meet in the conic's unit frame, each with a normal of
    // length 1, so that parallel means parallel within eps radians.
    const FramedConicEquation equation = LocalEquation();
    const UnitFrame& frame = equation.frame;
    const double* local = equation.k;
    double l0[3], l1[3];
    ConicPolar(local, frame.In(pts[0]), l0);
    ConicPolar(local, frame.In(pts[1]), l1);
    for (double* l : {l0, l1}) {
        const double n = std::hypot(l[0], l[1]);
        if (!(n > 0))
            return false;
        for (int i = 0; i < 3; ++i)
            l[i] /= n;
    }
    Ccmplx pole;
    if (!IntersectLineEquations(l0, l1, pole))
        return false;
    pole = frame.Out(pole);
    if (!std::isfinite(pole.x) || !std::isfinite(pole.y))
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
    // The lines meet in the unit frame of the points, where the parallel
    // test of the intersection is relative to them.
    const Ccmplx all[5] = {pts[0], pts[1], pts[2], u, v};
    const UnitFrame frame = UnitFrameOfPoints(all, 5);
    Ccmplx crossing;
    if (!IntersectLines4(frame.In(pts[2]), frame.In(u), frame.In(pts[0]), frame.In(v), crossing))
        return false;
    out = frame.Out(crossing);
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
    // The values of the equation in the conic's unit frame.
    const FramedConicEquation equation = LocalEquation();
    const UnitFrame& frame = equation.frame;
    const double* local = equation.k;
    for (int i = 0; i < n; ++i)
        if (!IsZero(EvaluateConic(local, frame.In(pts[i]))))
            return false;
    return true;
}

bool TransformConic(const TMatrix<double>& h, CMyObj* source, CMyObj** target)
{
    if (source == nullptr || target == nullptr || *target == nullptr)
        return false;
    TMatrix<double> m(3, 3);
    GetConicMatrix(source, m);
    double k[6];
    ConicMatrixCoefficients(m, k);
    // The image is made between the unit frames of the source and of its
    // image, N' = g^-T M' g^-1 with g = S_to^-1 h S_from: the products of a
    // conic far from the origin and the map's entries lose, in the world,
    // the digits of its shape to the fourth power of its distance over its
    // size. h^-1 is taken up to the factor 1 / det h, which a normalised
    // conic does not see; a singular h gives no proper conic.
    const FramedConicEquation original = FramedEquationOf(k);
    const UnitFrame& from = original.frame;
    Ccmplx steps[3] = {from.origin, from.origin + Ccmplx(from.scale, 0), from.origin + Ccmplx(0, from.scale)};
    for (Ccmplx& p : steps) {
        const double v[3] = {p.x, p.y, 1};
        double w[3];
        MultiplyMatrixVec3(h, v, w);
        p = Ccmplx(w[0] / w[2], w[1] / w[2]);
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            return false;
    }
    const UnitFrame to = UnitFrameOfPoints(steps, 3);
    TMatrix<double> inFrame(3, 3);
    ConicToMatrix(original.k, inFrame);
    AdjugateMatrix3(WorldToUnitFrame3(to) * h * UnitFrameToWorld3(from));
    const TMatrix<double> inverse = s_adjugate3x3;
    if (!IsFiniteMatrix3(inverse))
        return false;
    const TMatrix<double> imageInFrame = inverse.Transpose() * inFrame * inverse;
    double imageLocal[6];
    ConicMatrixCoefficients(imageInFrame, imageLocal);
    const TMatrix<double> back = WorldToUnitFrame3(to);
    CConic image;
    if (!NormalizeConicCoefficients(imageLocal) || !image.SetMatrixNormalised(back.Transpose() * imageInFrame * back))
        return false;
    // The image's own frame, found in the frame of the images of the
    // source's frame (which a map across its vanishing line stretches).
    FramedConicEquation own = FramedEquationOf(imageLocal);
    own.frame = {to.Out(own.frame.origin), to.OutLength(own.frame.scale)};
    const int r = image.ClassifyInFrame(own);
    if (r != kEllipse && r != kHyperbola && r != kParabola)
        return false;
    auto* conic = dynamic_cast<CConic*>(*target);
    if (conic == nullptr || conic->ShapeKind() != r) {
        const Ccmplx origin;
        auto* made = CreateObjectOfClass<CConic>(r, &origin, 0);
        if (made == nullptr)
            return false;
        if (conic != nullptr)
            made->CopyConicData(*conic);
        TakeReplacement(target, made);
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
    // The weights' quadratic scaled to a largest coefficient of 1: its
    // roots stay, and the solver's bound on the discriminant becomes
    // relative to the four points, whose size the coefficients carry to the
    // fourth power.
    double q[3] = {C1 * C1 / 4 - A1 * B1, C1 * C2 / 2 - A1 * B2 - A2 * B1, C2 * C2 / 4 - A2 * B2};
    const double largest = std::max({std::fabs(q[0]), std::fabs(q[1]), std::fabs(q[2])});
    if (largest > 0 && std::isfinite(largest))
        for (double& c : q)
            c /= largest;
    double g[2];
    const int roots = SolveQuadratic(q[0], q[1], q[2], g);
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
    if (!InvertConicMatrix(m2, inverse))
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
