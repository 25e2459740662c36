// The maps of the whole plane: translation, rotation, reflection in a line,
// point symmetry, homothety and similarity. Each turns its values into the
// point map and into the matrix of the inverse map that conic images use.
#include <cmath>
#include <initializer_list>
#include <new>

#include "core/KindIds.h"
#include "core/MatrixElementaryMaps.h"
#include "core/Tolerance.h"
#include "core/CmplxElementary.h"
#include "figures/Trans.h"

// Keeps the values of a map in m_params and uses them twice. Apply reads them afresh to move one
// point, so it needs no preparation. UpdateFromParameters writes m_matrix from the same values, so
// it has to run again after they change, or the matrix still describes the earlier map. Values
// that define no usable map, such as a ratio of zero, leave the matrix as it was.
IMPLEMENT_SERIAL(CTransTrans, CTrans, 0)
IMPLEMENT_SERIAL(CTransRot, CTrans, 0)
IMPLEMENT_SERIAL(CTransRef, CTrans, 0)
IMPLEMENT_SERIAL(CTransSym, CTrans, 0)
IMPLEMENT_SERIAL(CTransHom, CTrans, 0)
IMPLEMENT_SERIAL(CSimilarity, CTrans, 0)

namespace {

CVec<CVnt> Values(std::initializer_list<CVnt> values)
{
    CVec<CVnt> out;
    for (const CVnt& v : values)
        out.Add(v);
    return out;
}

const CVnt& Origin()
{
    static const CVnt origin(Ccmplx(0, 0));
    return origin;
}

// Value i as a point; (0, 0) when missing or of another type.
Ccmplx PointAt(const CVec<CVnt>& values, int i)
{
    // The count is tested before values[i] is read. Only the upper end is checked, so i must not
    // be negative.
    if (i >= values.GetCount() || values[i].GetType() != vntPoint)
        return Ccmplx();
    return values[i].GetPoint();
}

// Value i as a real (an int counts); fallback when missing or not a number.
double RealAt(const CVec<CVnt>& values, int i, double fallback)
{
    if (i >= values.GetCount())
        return fallback;
    if (values[i].GetType() == vntDouble)
        return values[i].GetDouble();
    if (values[i].GetType() == vntInt)
        return values[i].GetInt();
    return fallback;
}

// The matrix setters below write into an existing block, so they run only once the matrix has that
// size.
bool IsThreeByThree(const TMatrix<double>& m) { return m.HasBlock() && m.GetRows() == 3 && m.GetCols() == 3; }

} // namespace

CTransTrans::CTransTrans() { m_params = Values({Origin()}); }
CTransRot::CTransRot() { m_params = Values({Origin(), CVnt(0.0)}); }
CTransRef::CTransRef() { m_params = Values({Origin(), Origin()}); }
CTransSym::CTransSym() { m_params = Values({Origin()}); }
CTransHom::CTransHom() { m_params = Values({Origin(), CVnt(1.0)}); }
// The order is centre, angle, ratio. The fallbacks passed to RealAt in Apply and
// UpdateFromParameters repeat these defaults, so a missing number acts like a fresh object's; keep
// the three places in step.
CSimilarity::CSimilarity() { m_params = Values({Origin(), CVnt(1.0), CVnt(1.0)}); }

CMyObj* CTransTrans::Clone() const { return NoteCopy(new (std::nothrow) CTransTrans(*this)); }
CMyObj* CTransRot::Clone() const { return NoteCopy(new (std::nothrow) CTransRot(*this)); }
CMyObj* CTransRef::Clone() const { return NoteCopy(new (std::nothrow) CTransRef(*this)); }
CMyObj* CTransSym::Clone() const { return NoteCopy(new (std::nothrow) CTransSym(*this)); }
CMyObj* CTransHom::Clone() const { return NoteCopy(new (std::nothrow) CTransHom(*this)); }
CMyObj* CSimilarity::Clone() const { return NoteCopy(new (std::nothrow) CSimilarity(*this)); }

void CTransTrans::Apply(const Ccmplx& in, Ccmplx* out, int /*flag*/) { *out = in + PointAt(m_params, 0); }

void CTransRot::Apply(const Ccmplx& in, Ccmplx* out, int /*flag*/)
{
    *out = in.RotateAbout(PointAt(m_params, 0), RealAt(m_params, 1, 0.0));
}

void CTransRef::Apply(const Ccmplx& in, Ccmplx* out, int /*flag*/)
{
    ReflectInLine(*out, in, PointAt(m_params, 0), PointAt(m_params, 1));
}

void CTransSym::Apply(const Ccmplx& in, Ccmplx* out, int /*flag*/) { ReflectInPoint(*out, PointAt(m_params, 0), in); }

void CTransHom::Apply(const Ccmplx& in, Ccmplx* out, int /*flag*/)
{
    Homothety(*out, in, PointAt(m_params, 0), RealAt(m_params, 1, 1.0));
}

void CSimilarity::Apply(const Ccmplx& in, Ccmplx* out, int /*flag*/)
{
    // Turning and scaling share the centre c, which both leave fixed. With ratio 2, a point at
    // distance 3 from c is turned at that distance and then moved out to distance 6.
    const Ccmplx c = PointAt(m_params, 0);
    const Ccmplx turned = in.RotateAbout(c, RealAt(m_params, 1, 1.0));
    Homothety(*out, turned, c, RealAt(m_params, 2, 1.0));
}

void CTransTrans::UpdateFromParameters() { m_matrix = MakeTranslationMatrix3(PointAt(m_params, 0)); }

void CTransRot::UpdateFromParameters()
{
    // The angle is negated because the matrix undoes the map: a turn by 0.5 is stored as a turn by
    // -0.5 about the same centre.
    if (IsThreeByThree(m_matrix))
        SetRotationMatrix3(m_matrix, PointAt(m_params, 0), -RealAt(m_params, 1, 0.0));
}

void CTransRef::UpdateFromParameters()
{
    // A reflection is its own inverse, so the two points go in unchanged. When they coincide there
    // is no line to build from.
    if (IsThreeByThree(m_matrix) && HasImage())
        SetLineReflectionMatrix3(m_matrix, PointAt(m_params, 0), PointAt(m_params, 1));
}

void CTransSym::UpdateFromParameters()
{
    // A point symmetry also undoes itself, so the centre is all that is needed.
    if (IsThreeByThree(m_matrix))
        SetPointReflectionMatrix3(m_matrix, PointAt(m_params, 0));
}

void CTransHom::UpdateFromParameters()
{
    // IsInvertible keeps the division away from zero. Ratio 4 is stored as 0.25.
    if (IsThreeByThree(m_matrix) && IsInvertible())
        SetHomothetyMatrix3(m_matrix, PointAt(m_params, 0), 1.0 / RealAt(m_params, 1, 1.0));
}

void CSimilarity::UpdateFromParameters()
{
    // The inverse keeps the centre, turns back and scales by the reciprocal: angle 0.5 with ratio
    // 4 becomes -0.5 with 0.25.
    if (IsThreeByThree(m_matrix) && IsInvertible())
        SetSpiralSimilarityMatrix3(m_matrix, PointAt(m_params, 0), -RealAt(m_params, 1, 1.0),
                                   1.0 / RealAt(m_params, 2, 1.0));
}

bool CTransRef::HasImage() const
{
    return !IsBelowEps((PointAt(m_params, 1) - PointAt(m_params, 0)).Abs());
}

bool CTransRef::IsInvertible() const { return HasImage(); }

// Ratio 0 sends the whole plane to the centre and cannot be undone. A missing ratio counts as 1,
// hence as invertible.
bool CTransHom::IsInvertible() const { return !IsZero(RealAt(m_params, 1, 1.0)); }

bool CSimilarity::IsInvertible() const { return !IsZero(RealAt(m_params, 2, 1.0)); }

bool IsSimilarityTransform(CTrans* t)
{
    if (t == nullptr)
        return false;
    // The decision rests on m_kind, not on the class, so an object of another kind value is
    // refused whatever its type.
    const int kind = t->m_kind;
    return kind == kReflexion || kind == kTranslation || kind == kRotation || kind == kSymmetry ||
           kind == kHomothety || kind == kSimilarity;
}
