#include "textobjects/ProjectiveFrame.h"

#include <algorithm>
#include <cmath>

#include "core/KindIds.h"
#include "core/MatrixProjective.h"
#include "objects/KindTests.h"

namespace {

// The homogeneous point of a master: its first point (x, y, 1), or for a
// line its direction (x0 - x1, y0 - y1, 0).
void ProjectiveFrameMasterPoint(CMyObj* obj, double out[3])
{
    const Ccmplx p0 = obj->GetPoint(0);
    if (obj->m_kind == kLine) {
        const Ccmplx p1 = obj->GetPoint(1);
        out[0] = p0.x - p1.x;
        out[1] = p0.y - p1.y;
        out[2] = 0.0;
        return;
    }
    out[0] = p0.x;
    out[1] = p0.y;
    out[2] = 1.0;
}

void ProjectiveFrameSetColumn(TMatrix<double>& m, int j, const double v[3])
{
    for (int i = 0; i < 3; ++i)
        m(i, j) = v[i];
}

// Copies as many of the values as the matrix held by value has room for.
void ProjectiveFrameFillHeld(CVnt& value, const double* source, int count)
{
    TMatrix<double>* held = value.GetMatrix();
    if (held == nullptr || !held->HasBlock())
        return;
    const int n = std::min(count, held->GetRows() * held->GetCols());
    std::copy(source, source + n, held->GetData());
}

void ProjectiveFrameStore3x3(CVnt& value, const TMatrix<double>& m)
{
    TMatrix<double>* held = value.GetMatrix();
    if (held != nullptr && held->GetRows() == 3 && held->GetCols() == 3 && held->HasBlock()) {
        CopyMatrix3(*held, m);
        return;
    }
    value = CVnt(m);
}

// The inverse by the adjugate and the determinant, refused when the matrix
// is singular relative to the size of its columns, so that a frame of any
// size (far from the origin or a thousandth wide) is judged alike.
bool ProjectiveFrameInvert(const TMatrix<double>& m, TMatrix<double>& out)
{
    double cof[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            const int r0 = (j + 1) % 3, r1 = (j + 2) % 3, c0 = (i + 1) % 3, c1 = (i + 2) % 3;
            cof[i][j] = m(r0, c0) * m(r1, c1) - m(r0, c1) * m(r1, c0); // (i, j) of the adjugate
        }
    const double det = m(0, 0) * cof[0][0] + m(0, 1) * cof[1][0] + m(0, 2) * cof[2][0];
    double scale = 1.0;
    for (int j = 0; j < 3; ++j)
        scale *= std::sqrt(m(0, j) * m(0, j) + m(1, j) * m(1, j) + m(2, j) * m(2, j));
    if (!std::isfinite(det) || scale == 0.0 || std::fabs(det) <= 1e-12 * scale)
        return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            out(i, j) = cof[i][j] / det;
    return true;
}

// The similarity that takes the finite base points to a frame of unit size
// about the origin: singularity is judged, and the inverses computed, there,
// where a frame a thousandth wide far from the origin is as well
// conditioned as any other.
TMatrix<double> ProjectiveFrameNormaliser(const TMatrix<double>& base)
{
    double cx = 0, cy = 0;
    int finite = 0;
    for (int j = 0; j < 3; ++j)
        if (base(2, j) != 0.0) {
            cx += base(0, j) / base(2, j);
            cy += base(1, j) / base(2, j);
            ++finite;
        }
    if (finite > 0) {
        cx /= finite;
        cy /= finite;
    }
    double extent = 0;
    for (int j = 0; j < 3; ++j)
        if (base(2, j) != 0.0)
            extent = std::max({extent, std::fabs(base(0, j) / base(2, j) - cx), std::fabs(base(1, j) / base(2, j) - cy)});
    const double s = extent > 0 && std::isfinite(extent) ? 1.0 / extent : 1.0;
    TMatrix<double> t(3, 1.0);
    t(0, 0) = s;
    t(1, 1) = s;
    t(0, 2) = -s * cx;
    t(1, 2) = -s * cy;
    return t;
}

// m^-1 = (t m)^-1 t, judged singular on t m.
bool ProjectiveFrameInvertNormalised(const TMatrix<double>& m, const TMatrix<double>& t, TMatrix<double>& out)
{
    TMatrix<double> tm(3, 3);
    MultiplyMatrices3(t, m, tm);
    TMatrix<double> inverse(3, 3);
    if (!ProjectiveFrameInvert(tm, inverse))
        return false;
    MultiplyMatrices3(inverse, t, out);
    return true;
}

} // namespace

void LoadProjectiveFramePoints(CMyObjList& masters, ProjectiveFrame& f)
{
    double v[3];
    POSITION pos = masters.GetHeadPosition();
    if (pos == nullptr)
        return;
    CMyObj* first = masters.GetNext(pos);
    if (first != nullptr && IsTriangleLike(first)) {
        for (int j = 0; j < 3; ++j) {
            const Ccmplx p = first->GetPoint(j);
            const double column[3] = {p.x, p.y, 1.0};
            ProjectiveFrameSetColumn(f.base, j, column);
        }
        if (pos != nullptr)
            if (CMyObj* unit = masters.GetNext(pos)) {
                ProjectiveFrameMasterPoint(unit, v);
                ProjectiveFrameSetColumn(f.unit, 0, v);
            }
        return;
    }
    int index = 0;
    for (pos = masters.GetHeadPosition(); pos != nullptr; ++index) {
        CMyObj* obj = masters.GetNext(pos);
        if (obj == nullptr)
            continue;
        ProjectiveFrameMasterPoint(obj, v);
        ProjectiveFrameSetColumn(index < 3 ? f.base : f.unit, index < 3 ? index : 0, v);
    }
}

bool SolveProjectiveFrame(ProjectiveFrame& f)
{
    const TMatrix<double> t = ProjectiveFrameNormaliser(f.base);
    if (!ProjectiveFrameInvertNormalised(f.base, t, f.baseInverse))
        return false;
    for (int i = 0; i < 3; ++i) {
        double sum = 0.0;
        for (int k = 0; k < 3; ++k)
            sum += f.baseInverse(i, k) * f.unit(k, 0);
        f.weightVector(i, 0) = sum;
    }
    // P = B D is singular exactly when a weight vanishes: the unit point on
    // a side of the base triangle (or on a line through a base point and a
    // direction).
    const double largest = std::max({std::fabs(f.weightVector(0, 0)), std::fabs(f.weightVector(1, 0)),
                                     std::fabs(f.weightVector(2, 0))});
    for (int i = 0; i < 3; ++i)
        if (!(std::fabs(f.weightVector(i, 0)) > 1e-12 * largest))
            return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            f.weights(i, j) = i == j ? f.weightVector(i, 0) : 0.0;
    MultiplyMatrices3(f.base, f.weights, f.frame);
    return ProjectiveFrameInvertNormalised(f.frame, t, f.frameInverse);
}

bool ComputeProjectiveFrame(CMyObjList& masters, CVec<CVnt>& params)
{
    ProjectiveFrame f;
    LoadProjectiveFramePoints(masters, f);
    if (!SolveProjectiveFrame(f))
        return false;
    while (params.GetSize() < 6)
        if (params.Add(CVnt()) < 0)
            return false;
    for (int j = 0; j < 3; ++j) {
        const double column[3] = {f.base(0, j), f.base(1, j), f.base(2, j)};
        ProjectiveFrameFillHeld(params[j], column, 3);
    }
    const double unit[3] = {f.unit(0, 0), f.unit(1, 0), f.unit(2, 0)};
    ProjectiveFrameFillHeld(params[3], unit, 3);
    ProjectiveFrameStore3x3(params[4], f.frameInverse);
    ProjectiveFrameStore3x3(params[5], f.frame);
    return true;
}
