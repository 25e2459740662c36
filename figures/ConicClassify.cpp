// The classification of a conic's equation and the replacement protocol
// that gives the conic the class of its shape. The classification's bounds
// are fixed; it runs on the equation written in the unit frame of the
// figure (the points the conic was made through) or, for an equation alone,
// of the conic itself, so that its answers do not depend on where or how
// large the conic is drawn. Centre, directions and semi-axes go back to the
// world.
#include <algorithm>
#include <cmath>

#include "core/ConicFrame.h"
#include "core/KindIds.h"
#include "core/Tolerance.h"
#include "core/CmplxPointArrays.h"
#include "figures/Conic.h"
#include "objects/ObjectOfClass.h"
#include "platform/Messages.h"

namespace {

constexpr double kConicClassBound = 1e-6;

bool IsProperConicKind(int kind) { return kind == kEllipse || kind == kHyperbola || kind == kParabola; }

} // namespace

int CConic::Classify() { return ClassifyInFrame(LocalEquation()); }

int CConic::ClassifyInFrame(const FramedConicEquation& equation)
{
    if (equation.Vanishes())
        return kConicVanishing;
    const UnitFrame& frame = equation.frame;
    const double A = equation.k[0], B = equation.k[1], C = equation.k[2];
    const double D = equation.k[3], E = equation.k[4], F = equation.k[5];
    const double l = A * B - C * C / 4;
    const double t = A * B * F - (B * D * D + A * E * E + F * C * C) / 4 + C * D * E / 4;
    if (std::fabs(l) > kConicClassBound) {
        m_centre = frame.Out(Ccmplx((C * E - 2 * B * D) / (4 * l), (C * D - 2 * A * E) / (4 * l)));
        double l1 = A, l2 = B;
        if (std::fabs(C) < kConicClassBound) {
            m_axisDir[0] = Ccmplx(1, 0);
            m_axisDir[1] = Ccmplx(0, 1);
        } else {
            const double j = std::sqrt((A - B) * (A - B) + C * C);
            l1 = (A + B - j) / 2;
            l2 = (A + B + j) / 2;
            const Ccmplx d(-C / 2, A - l1);
            m_axisDir[0] = (1.0 / d.Abs()) * d;
            m_axisDir[1] = m_axisDir[0].MulI();
        }
        const double k = t / l;
        if (IsZero(k)) {
            if (l1 * l2 > 0)
                return 0;
            // The weights of the two lines' directions b d1 + a d2 and
            // a d2 - b d1.
            m_semiAxis[0] = std::sqrt(std::fabs(l1));
            m_semiAxis[1] = std::sqrt(std::fabs(l2));
            return kConicLinePair;
        }
        const double K = -k / l1, L = -k / l2;
        m_semiAxis[0] = frame.OutLength(std::sqrt(std::fabs(K)));
        m_semiAxis[1] = frame.OutLength(std::sqrt(std::fabs(L)));
        if (K > 0 && L > 0) {
            if (m_semiAxis[1] > m_semiAxis[0]) {
                std::swap(m_semiAxis[0], m_semiAxis[1]);
                SwapPoints(m_axisDir[0], m_axisDir[1]);
            }
            return kEllipse;
        }
        if (K > 0 && L < 0)
            return kHyperbola;
        if (K < 0 && L > 0) {
            SwapPoints(m_axisDir[0], m_axisDir[1]);
            std::swap(m_semiAxis[0], m_semiAxis[1]);
            return kHyperbola;
        }
        if (K < 0 && L < 0)
            MessageBeep(0);
        return 0;
    }
    if (std::fabs(l) < kConicClassBound && std::fabs(t) > kConicClassBound) {
        if (std::fabs(A) < kConicClassBound) {
            if (std::fabs(B) <= kConicClassBound)
                return 0;
            const double q0 = D / B, q1 = E / B, q2 = F / B;
            m_centre = frame.Out(Ccmplx(-(q2 - q1 * q1 / 4) / q0, -q1 / 2));
            m_semiAxis[0] = frame.OutLength(-q0 / 4);
            m_axisDir[0] = Ccmplx(1, 0);
            m_axisDir[1] = Ccmplx(0, 1);
            return kParabola;
        }
        const double s = std::sqrt(std::fabs(4 * A * A + C * C));
        m_axisDir[0] = Ccmplx(C / s, -2 * A / s);
        m_axisDir[1] = Ccmplx(2 * A / s, C / s);
        const double s3 = s * s * s;
        const double u = 4 * A * (2 * A * D + C * E) / s3;
        const double w = 4 * A * (C * D - 2 * A * E) / s3;
        const double f = 4 * A * F / (s * s);
        const double x0 = -(f - u * u / 4) / w, y0 = -u / 2;
        m_centre = frame.Out(x0 * m_axisDir[0] + y0 * m_axisDir[1]);
        m_semiAxis[0] = frame.OutLength(-w / 4);
        return kParabola;
    }
    if (std::fabs(l) < kConicClassBound && std::fabs(t) < kConicClassBound)
        return kConicVanishing;
    return 0;
}

CConic* CConic::ApplyClassification() { return ApplyClassification(LocalEquation()); }

CConic* CConic::ApplyClassification(const FramedConicEquation& local)
{
    const int r = ClassifyInFrame(local);
    CConic* result = this;
    if (IsProperConicKind(r) && r != ShapeKind()) {
        const Ccmplx origin;
        if (auto* made = CreateObjectOfClass<CConic>(r, &origin, 0)) {
            made->CopyConicData(*this);
            result = made;
        }
    } else if (r >= kConicLinePair && r <= kConicVanishing) {
        // Straight lines are drawn as lines, never as the proper conic the
        // object was before; an equation without a real line keeps the class.
        CConicDege probe(*this);
        const int sub = probe.ComputeLinesInFrame(local);
        auto* dege = dynamic_cast<CConicDege*>(this);
        if (sub != 0 && dege == nullptr) {
            const Ccmplx origin;
            dege = CreateObjectOfClass<CConicDege>(kConicDegenerate, &origin, 0);
            if (dege != nullptr) {
                dege->CopyConicData(*this);
                result = dege;
            }
        }
        if (sub != 0 && dege != nullptr) {
            dege->m_degeKind = probe.m_degeKind;
            std::copy(probe.m_lineCoef, probe.m_lineCoef + 4, dege->m_lineCoef);
            dege->CopyConicData(probe);
        }
    }
    result->Resample();
    return result;
}
