/*
 * Does the 3 x 3 matrix work of plane projective geometry: products, conics, application to points
 * and maps fitted to given points. An inverse is the adjugate divided by the determinant, and it
 * is refused when IsZero accepts that determinant. AdjugateMatrix3 and InvertMatrix3 leave their
 * results in shared matrices that the next such call overwrites, so the fitting code reads or
 * copies them at once. The point maps move both figures into unit frames, solve there and compose
 * the result with the frame matrices. Apart from IsFiniteMatrix3, the element routines expect
 * blocks of the right size and do not check for them.
 */
#include "core/MatrixProjective.h"

#include <cmath>

#include "core/Tolerance.h"
#include "core/UnitFrame.h"

TMatrix<double> s_adjugate3x3(3, 1.0);
TMatrix<double> s_inverse3x3(3, 1.0);
TMatrix<double> s_scratchA3x3(3, 1.0);
TMatrix<double> s_scratchB3x3(3, 1.0);
TMatrix<double> s_diag3x3(3, 1.0);

namespace {

// Nine elements computed into a local first, so that outputs may alias inputs.
struct Elements3 {
    double e[3][3];
};

Elements3 Product3(const TMatrix<double>& a, const TMatrix<double>& b)
{
    Elements3 p{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            double sum = 0.0;
            for (int k = 0; k < 3; ++k)
                sum += a(i, k) * b(k, j);
            p.e[i][j] = sum;
        }
    return p;
}

void Write3(TMatrix<double>& m, const Elements3& v)
{
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            m(i, j) = v.e[i][j];
}

// The determinant as three falling diagonal products minus three rising ones. For point columns it
// is twice the signed area: (0,0), (1,0), (0,1) give 1 for a triangle of area 0.5.
double Sarrus(const TMatrix<double>& m)
{
    return m(0, 0) * m(1, 1) * m(2, 2) + m(0, 1) * m(1, 2) * m(2, 0) + m(0, 2) * m(1, 0) * m(2, 1) -
           m(0, 2) * m(1, 1) * m(2, 0) - m(0, 0) * m(1, 2) * m(2, 1) - m(0, 1) * m(1, 0) * m(2, 2);
}

double RowDot(const TMatrix<double>& m, int i, const double v[3])
{
    return m(i, 0) * v[0] + m(i, 1) * v[1] + m(i, 2) * v[2];
}

} // namespace

// --- Element setters ------------------------------------------------------

bool IsFiniteMatrix3(const TMatrix<double>& m)
{
    // The shape is tested before any element is read, so a matrix without a block answers false
    // instead of being indexed.
    if (!m.HasBlock() || m.GetRows() != 3 || m.GetCols() != 3)
        return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (!std::isfinite(m(i, j)))
                return false;
    return true;
}

void SetPointColumns3(TMatrix<double>& m, const Ccmplx p[3])
{
    // Writes straight into the block, which is stored row after row: e[3 + j] is element (1, j)
    // and e[6 + j] is element (2, j).
    double* e = m.GetData();
    for (int j = 0; j < 3; ++j) {
        e[j] = p[j].x;
        e[3 + j] = p[j].y;
        e[6 + j] = 1.0;
    }
}

void SetColumn3(TMatrix<double>& m, int j, const Ccmplx& p, int w)
{
    m(0, j) = p.x;
    m(1, j) = p.y;
    m(2, j) = w;
}

void SetFirstColumn3(TMatrix<double>& m, const Ccmplx& p, int w)
{
    SetColumn3(m, 0, p, w);
}

void SetDiagonalFromColumn3(TMatrix<double>& a, const TMatrix<double>& b)
{
    // Only the diagonal of a is written; its other elements keep their values, so a caller wanting
    // a diagonal matrix clears them beforehand.
    for (int i = 0; i < 3; ++i)
        a(i, i) = b(i, 0);
}

void SetSymmetricMatrix3(TMatrix<double>& m, const double r[6])
{
    m(0, 0) = r[0];
    m(1, 1) = r[1];
    m(2, 2) = r[2];
    m(0, 1) = m(1, 0) = r[3];
    m(1, 2) = m(2, 1) = r[4];
    m(0, 2) = m(2, 0) = r[5];
}

double* ConicToMatrix(const double coefficients[6], TMatrix<double>& m)
{
    const double a = coefficients[0], b = coefficients[1], c = coefficients[2];
    const double d = coefficients[3], e = coefficients[4], f = coefficients[5];
    m(0, 0) = a;
    // The mixed and linear coefficients are halved because the quadratic form meets each of them
    // twice: c = 4 puts 2 at (0, 1) and at (1, 0), which add up to 4xy again.
    m(0, 1) = c / 2;
    m(0, 2) = d / 2;
    m(1, 0) = c / 2;
    m(1, 1) = b;
    m(1, 2) = e / 2;
    m(2, 0) = d / 2;
    m(2, 1) = e / 2;
    m(2, 2) = f;
    return m.GetData();
}

void CopyMatrix3(TMatrix<double>& dst, const TMatrix<double>& src)
{
    double* d = dst.GetData();
    const double* s = src.GetData();
    for (int k = 0; k < 9; ++k)
        d[k] = s[k];
}

void TransposeMatrix3(const TMatrix<double>& src, TMatrix<double>& dst)
{
    // The transpose is gathered in a local, so src and dst may be the same matrix.
    Elements3 t{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            t.e[j][i] = src(i, j);
    Write3(dst, t);
}

// --- Products and application ---------------------------------------------

void MultiplyMatrices3(const TMatrix<double>& a, const TMatrix<double>& b, TMatrix<double>& out)
{
    Write3(out, Product3(a, b));
}

void MultiplyMatrixVec3(const TMatrix<double>& m, const double v[3], double out[3])
{
    // All three sums are finished before out is written, so out may be the same array as v.
    const double r[3] = {RowDot(m, 0, v), RowDot(m, 1, v), RowDot(m, 2, v)};
    for (int i = 0; i < 3; ++i)
        out[i] = r[i];
}

void MultiplyTransposeVec3(const TMatrix<double>& m, const double v[3], double out[3])
{
    double r[3];
    for (int j = 0; j < 3; ++j)
        r[j] = m(0, j) * v[0] + m(1, j) * v[1] + m(2, j) * v[2];
    for (int j = 0; j < 3; ++j)
        out[j] = r[j];
}

void CrossProduct3(const double u[3], const double v[3], double out[3])
{
    const double r[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    for (int i = 0; i < 3; ++i)
        out[i] = r[i];
}

void MultiplyFirstColumn3(const TMatrix<double>& a, const TMatrix<double>& b, TMatrix<double>& c)
{
    const double column[3] = {b(0, 0), b(1, 0), b(2, 0)};
    double r[3];
    MultiplyMatrixVec3(a, column, r);
    for (int i = 0; i < 3; ++i)
        c(i, 0) = r[i];
}

void TransformConicMatrix(const TMatrix<double>& c, const TMatrix<double>& p, TMatrix<double>& out)
{
    TMatrix<double> pt(3, 3);
    TransposeMatrix3(p, pt);
    TMatrix<double> cp(3, 3);
    // A point y lies on the resulting conic exactly when p y lies on c, since y^T (p^T c p) y = (p
    // y)^T c (p y). Both factors are temporaries, so out may be c or p.
    MultiplyMatrices3(c, p, cp);
    MultiplyMatrices3(pt, cp, out);
}

bool ApplyHomography(const TMatrix<double>& m, const Ccmplx& p, int flag, Ccmplx& out)
{
    // Only a negative flag makes p a direction here, whereas HomographyFromFourPoints takes any
    // nonzero flag for one.
    const double v[3] = {p.x, p.y, flag >= 0 ? 1.0 : 0.0};
    double r[3];
    MultiplyMatrixVec3(m, v, r);
    // The test comes before the division. With the identity and p = (3, 4), flag -1 gives W = 0,
    // so out is the direction (3, 4) and the answer is true.
    if (IsZero(r[2])) {
        out = Ccmplx(r[0], r[1]);
        return true;
    }
    out = Ccmplx(r[0] / r[2], r[1] / r[2]);
    return false;
}

// --- Maps from point correspondences and frames ---------------------------

TMatrix<double> UnitFrameToWorld3(const UnitFrame& f)
{
    // World = scale * local + origin: with scale 2 and origin (5, 1), the local point (1, 1) goes
    // to (7, 3).
    const double e[9] = {f.scale, 0, f.origin.x, 0, f.scale, f.origin.y, 0, 0, 1};
    return TMatrix<double>(3, 3, e);
}

TMatrix<double> WorldToUnitFrame3(const UnitFrame& f)
{
    // Undoes UnitFrameToWorld3, so the scale must not be zero. With scale 2 and origin (5, 1), k =
    // 0.5 takes (7, 3) to (3.5 - 2.5, 1.5 - 0.5) = (1, 1).
    const double k = 1.0 / f.scale;
    const double e[9] = {k, 0, -k * f.origin.x, 0, k, -k * f.origin.y, 0, 0, 1};
    return TMatrix<double>(3, 3, e);
}

namespace {

void ProjectivePointsInFrame(const UnitFrame& f, const Ccmplx* p, int n, Ccmplx* out)
{
    for (int i = 0; i < n; ++i)
        out[i] = f.In(p[i]);
}

bool AffineMapOfTrianglesInFrames(TMatrix<double>& m, const Ccmplx p[3], const Ccmplx q[3])
{
    TMatrix<double> target(3, 3), source(3, 3);
    SetPointColumns3(target, q);
    SetPointColumns3(source, p);
    // The inverse arrives in s_inverse3x3 and is used on the next line; no other inversion may
    // come between. After a failure that matrix holds a copy of source, so only the returned flag
    // tells whether m is usable.
    const bool invertible = InvertMatrix3(source);
    MultiplyMatrices3(target, s_inverse3x3, m);
    return invertible;
}

bool HomographyFromFourPointsInFrames(TMatrix<double>& m, const Ccmplx p[4], const Ccmplx q[4], int flag)
{
    TMatrix<double> target(3, 3);
    SetPointColumns3(target, q);
    const bool targetOk = InvertMatrix3(target);
    // Copied out because inverting source below overwrites s_inverse3x3.
    const TMatrix<double> targetInverse = s_inverse3x3;
    const double fourthTarget[3] = {q[3].x, q[3].y, flag == 0 ? 1.0 : 0.0};

    TMatrix<double> source(3, 3);
    SetPointColumns3(source, p);
    const bool sourceOk = InvertMatrix3(source);
    const TMatrix<double> sourceInverse = s_inverse3x3;
    const double fourthSource[3] = {p[3].x, p[3].y, 1.0};

    TMatrix<double> diag(3, 0.0);
    // Each inverse turns its fourth point into coordinates over the first three, and the ratios
    // rescale the columns so that the fourth points correspond too. With sources (0,0), (1,0),
    // (0,1), (1,1) the coordinates are -1, 1, 1; with the same first three targets and (3,3) as
    // the fourth they are -5, 3, 3, so the diagonal is 5, 3, 3. A fourth source on a line through
    // two of the others would make a divisor zero.
    for (int i = 0; i < 3; ++i)
        diag(i, i) = RowDot(targetInverse, i, fourthTarget) / RowDot(sourceInverse, i, fourthSource);

    TMatrix<double> scaled(3, 3);
    MultiplyMatrices3(target, diag, scaled);
    MultiplyMatrices3(scaled, sourceInverse, m);
    return targetOk && sourceOk;
}

} // namespace

// The point matrices are inverted with a fixed bound on their determinant,
// twice the area of a triangle of the points: the maps are made between the
// unit frames of the sources and of the targets, where that bound is
// relative to the figures, and carried to the world, M = S_q M' S_p^-1. The
// frames are affine, so M keeps the weight 1 at the fourth source point.
bool AffineMapOfTriangles(TMatrix<double>& m, const Ccmplx p[3], const Ccmplx q[3])
{
    const UnitFrame fp = UnitFrameOfPoints(p, 3), fq = UnitFrameOfPoints(q, 3);
    Ccmplx lp[3], lq[3];
    ProjectivePointsInFrame(fp, p, 3, lp);
    ProjectivePointsInFrame(fq, q, 3, lq);
    TMatrix<double> local(3, 3);
    const bool invertible = AffineMapOfTrianglesInFrames(local, lp, lq);
    // Read from right to left: world to source frame, the local map, target frame to world.
    Write3(m, Product3(UnitFrameToWorld3(fq) * local, WorldToUnitFrame3(fp)));
    return invertible;
}

bool HomographyFromFourPoints(TMatrix<double>& m, const Ccmplx p[4], const Ccmplx q[4], int flag)
{
    // A fourth target given as a direction is no point of the targets' frame.
    const UnitFrame fp = UnitFrameOfPoints(p, 4), fq = UnitFrameOfPoints(q, flag == 0 ? 4 : 3);
    Ccmplx lp[4], lq[4];
    ProjectivePointsInFrame(fp, p, 4, lp);
    ProjectivePointsInFrame(fq, q, 3, lq);
    // A direction is only scaled, never shifted by the origin, to match UnitFrameToWorld3, which
    // ignores the origin when the last coordinate is 0.
    lq[3] = flag == 0 ? fq.In(q[3]) : (1.0 / fq.scale) * q[3];
    TMatrix<double> local(3, 3);
    const bool made = HomographyFromFourPointsInFrames(local, lp, lq, flag);
    Write3(m, Product3(UnitFrameToWorld3(fq) * local, WorldToUnitFrame3(fp)));
    return made;
}

void ProjectiveFrameMatrix(TMatrix<double>& m, const Ccmplx p[4])
{
    const TMatrix<double> frame(p, 3);
    const TMatrix<double> fourth(p + 3, 1);
    // Solves for the weights that combine the first three points into the fourth. Multiplying each
    // column by its weight makes (1,1,1) land on p[3]; for (0,0), (1,0), (0,1), (1,1) the weights
    // are -1, 1, 1.
    const TMatrix<double> weights = frame.Inverse() * fourth;
    const TMatrix<double> diag(3, weights.GetData());
    CopyMatrix3(m, frame * diag);
}

void TrilinearFrameMatrix(TMatrix<double>& m, const Ccmplx p[3])
{
    const TMatrix<double> frame(p, 3);
    // Each column is weighted by the side opposite its point, so (1,1,1) gives the incentre. For
    // (0,0), (4,0), (0,3) the sides are 5, 3, 4 and the sum (12, 12, 12) is the point (1, 1).
    const double sides[3] = {p[1].Distance(p[2]), p[2].Distance(p[0]), p[0].Distance(p[1])};
    const TMatrix<double> diag(3, sides);
    CopyMatrix3(m, frame * diag);
}

Ccmplx ConjugatePoint(const TMatrix<double>& m, const Ccmplx& p)
{
    const TMatrix<double> column(&p, 1);
    // The coordinates of p in the frame m. Their reciprocals are carried back by m, and dividing
    // by the last component removes the common factor.
    const TMatrix<double> abc = m.Inverse() * column;
    TMatrix<double> reciprocal(3, 1);
    for (int i = 0; i < 3; ++i)
        reciprocal(i, 0) = 1.0 / abc(i, 0);
    const TMatrix<double> xyw = m * reciprocal;
    return {xyw(0, 0) / xyw(2, 0), xyw(1, 0) / xyw(2, 0)};
}

bool ConjugateLine(const TMatrix<double>& m, double v[3])
{
    TMatrix<double> transposed(3, 3);
    TransposeMatrix3(m, transposed);
    // A line v has coordinates transpose(m) v in the frame of m. The reciprocals are taken while v
    // still holds the input, and the inverse transpose then brings them back into v.
    const double r[3] = {1.0 / RowDot(transposed, 0, v), 1.0 / RowDot(transposed, 1, v),
                         1.0 / RowDot(transposed, 2, v)};
    const bool invertible = InvertMatrix3(transposed);
    MultiplyMatrixVec3(s_inverse3x3, r, v);
    return invertible;
}

// --- Inversion --------------------------------------------------------------

void AdjugateMatrix3(const TMatrix<double>& m)
{
    Elements3 adj{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // The minor without row j and column i.
            const int r0 = j == 0 ? 1 : 0, r1 = j == 2 ? 1 : 2;
            // Picks the two columns other than i: 1, 2 for i = 0; 0, 2 for i = 1; 0, 1 for i = 2.
            // Since i drops a column and j a row, the result is already transposed as an adjugate
            // must be.
            const int c0 = i == 0 ? 1 : 0, c1 = i == 2 ? 1 : 2;
            const double minor = m(r0, c0) * m(r1, c1) - m(r0, c1) * m(r1, c0);
            adj.e[i][j] = (i + j) % 2 == 0 ? minor : -minor;
        }
    Write3(s_adjugate3x3, adj);
}

namespace {

// out = adj(m) / det, for the determinant det of m (not zero).
void WriteInverse3(const TMatrix<double>& m, double det, TMatrix<double>& out)
{
    // The whole adjugate is formed before out is written, so out may be m itself. The caller
    // passes det, computed while m was still intact.
    AdjugateMatrix3(m);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            out(i, j) = s_adjugate3x3(i, j) / det;
}

} // namespace

bool InvertMatrix3(const TMatrix<double>& m)
{
    const double det = Sarrus(m);
    CopyMatrix3(s_inverse3x3, m);
    if (IsZero(det))
        return false;
    WriteInverse3(m, det, s_inverse3x3);
    return true;
}

bool InvertMatrix3Into(const TMatrix<double>& m, TMatrix<double>& out)
{
    const double det = Sarrus(m);
    // Unlike InvertMatrix3, nothing is copied before this test, which is what keeps out unchanged
    // on failure. A success still overwrites s_adjugate3x3.
    if (IsZero(det))
        return false;
    WriteInverse3(m, det, out);
    return true;
}
