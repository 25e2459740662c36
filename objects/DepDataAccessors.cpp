// The parameter accessors through which the update routines read a record.
#include "core/KindIds.h"
#include "core/CmplxAdvance.h"
#include "objects/DepData.h"
#include "objects/KindTests.h"
#include "objects/ObjectLists.h"

namespace {

CMyObj* FirstOf(const CMyObjList& list) { return list.IsEmpty() ? nullptr : list.GetHead(); }

// GetObjectAtClamped, with the ends (most records have one or two masters)
// taken directly.
CMyObj* MasterAtClamped(const CMyObjList& masters, int position)
{
    if (masters.IsEmpty())
        return nullptr;
    if (position < 1)
        return masters.GetHead();
    if (position >= masters.GetCount() - 1)
        return masters.GetTail();
    return GetObjectAt(masters, position);
}
CMyObj* LastOf(const CMyObjList& list) { return list.IsEmpty() ? nullptr : list.GetTail(); }

bool VertexOf(CMyObj* master, int vertex, Ccmplx out[3])
{
    return master != nullptr && master->GetVertex(vertex, out, 0) != 0;
}

double AngleOf(CMyObj* master, int vertex)
{
    Ccmplx v[3];
    return VertexOf(master, vertex, v) ? OrientedAngle(v[0], v[1], v[2], true) : 0.0;
}

bool SideOf(CMyObj* master, int side, Ccmplx out[2]) { return master != nullptr && master->GetSide(side, out, 0); }

double SideLengthOf(CMyObj* master, int side)
{
    Ccmplx s[2];
    return SideOf(master, side, s) ? s[0].Distance(s[1]) : 0.0;
}

Ccmplx* PointOf(CMyObj* master, int point, Ccmplx* out)
{
    if (master != nullptr)
        *out = master->GetPoint(point, 0);
    return out;
}

} // namespace

CMyObj* CDepData::GetMasterAtParam(int k) const { return MasterAtClamped(m_masters, GetParamInt(k)); }

Ccmplx* CDepData::GetMasterPoint(Ccmplx* out, int i) const { return PointOf(GetMasterAtParam(i), GetParamInt(i + 1), out); }

int CDepData::CopyMasterPoint(int i, Ccmplx* points, int count) const
{
    const int target = GetParamInt(i + 2);
    CMyObj* master = MasterAtClamped(m_masters, GetParamInt(i));
    if (points == nullptr || master == nullptr || target < 0 || target >= count)
        return -1;
    points[target] = master->GetPoint(GetParamInt(i + 1), 0);
    return target;
}

void CDepData::CopyMasterPoints(Ccmplx* points, int count) const
{
    if (points == nullptr)
        return;
    // The parameters read once for all the triples.
    const CVnt* params = m_params.GetData();
    const int n = m_params.GetCount();
    for (int k = 0; k + 2 < n; k += 3) {
        const int target = params[k + 2].GetInt();
        CMyObj* master = MasterAtClamped(m_masters, params[k].GetInt());
        if (master != nullptr && target >= 0 && target < count)
            points[target] = master->GetPoint(params[k + 1].GetInt(), 0);
    }
}

bool CDepData::GetMasterVertex(int i, Ccmplx out[3]) const
{
    return VertexOf(GetMasterAtParam(i), GetParamInt(i + 1), out);
}

double CDepData::GetMasterAngle(int i) const { return AngleOf(GetMasterAtParam(i), GetParamInt(i + 1)); }

void CDepData::GetMasterVertexLabel(int i, CString& out) const
{
    if (CMyObj* master = GetMasterAtParam(2 * i))
        FormatVertexName(master, GetParamInt(2 * i + 1), out);
}

CMyObj* CDepData::GetMasterOfPair(int pair, int k) const { return GetMasterAtParam(2 * pair + k); }

bool CDepData::GetMasterSide(int i, Ccmplx out[2]) const { return SideOf(GetMasterAtParam(i), GetParamInt(i + 1), out); }

double CDepData::GetMasterSideLength(int i) const { return SideLengthOf(GetMasterAtParam(i), GetParamInt(i + 1)); }

double CDepData::GetSideRatio(int i, int j) const { return GetMasterSideLength(i) / GetMasterSideLength(j); }

double CDepData::GetMasterRadiusOrSide(int i) const
{
    CMyObj* master = GetMasterAtParam(i);
    if (master == nullptr)
        return 0.0;
    if (master->m_kind == kCircle) {
        const Ccmplx centre = master->GetPoint(0, 0);
        const Ccmplx through = master->GetPoint(1, 0);
        return centre.Distance(through);
    }
    return SideLengthOf(master, GetParamInt(i + 1));
}

Ccmplx* CDepData::GetFirstMasterPoint(Ccmplx* out, int i) const { return PointOf(FirstOf(m_masters), GetParamInt(i), out); }

bool CDepData::GetFirstMasterVertex(int i, Ccmplx out[3]) const { return VertexOf(FirstOf(m_masters), GetParamInt(i), out); }

double CDepData::GetFirstMasterAngle(int i) const { return AngleOf(FirstOf(m_masters), GetParamInt(i)); }

bool CDepData::GetFirstMasterSide(int i, Ccmplx out[2]) const { return SideOf(FirstOf(m_masters), GetParamInt(i), out); }

Ccmplx* CDepData::GetLastMasterPoint(Ccmplx* out, int i) const { return PointOf(LastOf(m_masters), GetParamInt(i), out); }

double CDepData::GetLastMasterAngle(int i) const { return AngleOf(LastOf(m_masters), GetParamInt(i)); }

bool CDepData::GetLastMasterSide(int i, Ccmplx out[2]) const { return SideOf(LastOf(m_masters), GetParamInt(i), out); }

double CDepData::GetLastMasterSideLength(int i) const { return SideLengthOf(LastOf(m_masters), GetParamInt(i)); }

void GetListObjectLabel(CObList& list, int position, int vertex, CString& out)
{
    if (CMyObj* obj = GetObjectAtClamped(list, position))
        FormatVertexName(obj, vertex, out);
}
