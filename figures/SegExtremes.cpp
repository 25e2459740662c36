// The segments of the extreme-distance kinds: between a point and the
// nearest or farthest of other points, the shortest or longest of sides,
// the extreme pair of a set of points and the extreme distance from a line.
// A search for the smallest value starts from 1e10, one for the largest as
// each operation says, and only a strictly better candidate replaces the
// best, so the first of equal candidates wins.
#include <cmath>
#include <vector>

#include "core/KindIds.h"
#include "core/Tolerance.h"
#include "core/CmplxElementary.h"
#include "core/CmplxPolyline.h"
#include "figures/Line.h"
#include "objects/DepData.h"
#include "objects/ObjectLists.h"

namespace {

class Extreme {
public:
    Extreme(bool largest, double largestStart) : m_largest(largest), m_best(largest ? largestStart : 1e10) {}
    // Whether value is the best so far (and then it is).
    bool Offer(double value)
    {
        if (!std::isfinite(value) || (m_largest ? !(value > m_best) : !(value < m_best)))
            return false;
        m_best = value;
        m_found = true;
        return true;
    }
    bool Found() const { return m_found; }

private:
    bool m_largest;
    double m_best;
    bool m_found = false;
};


} // namespace

void CSeg::SetMinMaxDistance(const CDepData& record)
{
    if (m_count < 2)
        return;
    Extreme extreme(record.GetParamInt(0) != kMinimum, -1e10);
    Ccmplx from;
    record.GetMasterPoint(&from, 1);
    Ccmplx best;
    for (int i = 3; i + 1 < record.m_params.GetCount(); i += 2) {
        Ccmplx candidate;
        record.GetMasterPoint(&candidate, i);
        if (extreme.Offer(from.Distance(candidate)))
            best = candidate;
    }
    if (!extreme.Found())
        return;
    m_pts[0] = from;
    m_pts[1] = best;
    RecalcExtent();
}

void CSeg::SetMinMaxSide(const CDepData& record)
{
    if (m_count < 2)
        return;
    Extreme extreme(record.GetParamInt(0) != kMinimum, -1e10);
    int bestPair = -1;
    for (int i = 1; i + 1 < record.m_params.GetCount(); i += 2)
        if (extreme.Offer(record.GetMasterSideLength(i)))
            bestPair = i;
    Ccmplx side[2];
    if (bestPair < 0 || !record.GetMasterSide(bestPair, side))
        return;
    m_pts[0] = side[0];
    m_pts[1] = side[1];
    RecalcExtent();
}

void CSeg::SetMinMaxOfSet(const CObList& objects, bool largest, int memberKind)
{
    if (memberKind == kPoint)
        SetMinMaxPointPair(objects, largest);
    else if (memberKind == kLine)
        SetMinMaxFromLine(objects, largest);
    else
        return;
    RecalcExtent();
}

void CSeg::SetMinMaxPointPair(const CObList& objects, bool largest)
{
    if (m_count < 2)
        return;
    const std::vector<CMyObj*> entries = ObjectListToVector(objects);
    Extreme extreme(largest, 0.0);
    for (size_t i = 0; i < entries.size(); ++i) {
        for (size_t j = i + 1; j < entries.size(); ++j) {
            if (entries[i] == nullptr || entries[j] == nullptr)
                continue;
            const Ccmplx a = entries[i]->GetPoint(0, 0);
            const Ccmplx b = entries[j]->GetPoint(0, 0);
            if (extreme.Offer(a.Distance(b))) {
                m_pts[0] = a;
                m_pts[1] = b;
            }
        }
    }
}

void CSeg::SetMinMaxFromLine(const CObList& objects, bool largest)
{
    const std::vector<CMyObj*> entries = ObjectListToVector(objects);
    auto* line = entries.empty() ? nullptr : dynamic_cast<CLine*>(entries.front());
    if (m_count < 2 || line == nullptr || line->GetPointCount(0) < 2)
        return;
    const Ccmplx l0 = line->GetPoint(0, 0);
    const Ccmplx l1 = line->GetPoint(1, 0);
    if (PointsCoincide(l0, l1))
        return;
    Ccmplx normal;
    line->GetUnitNormal(normal);
    Extreme extreme(largest, 0.0);
    Ccmplx farthest;
    for (size_t k = 1; k < entries.size(); ++k) {
        CMyObj* obj = entries[k];
        if (obj == nullptr)
            continue;
        Ccmplx q = obj->GetPoint(0, 0);
        double d = 0;
        if (obj->m_kind == kPoint) {
            d = std::fabs(Dot(l0 - q, normal));
        } else {
            const Ccmplx* pts = obj->GetPoints(0);
            const int n = obj->GetPointCount(0);
            if (pts == nullptr || n < 1)
                continue;
            ExtremeProjectionPoint(l0, pts, normal, n, q, &d, largest);
        }
        if (extreme.Offer(d))
            farthest = q;
    }
    if (!extreme.Found())
        return;
    const Ccmplx line2[2] = {l0, l1};
    Ccmplx foot;
    ProjectOnLinePair(farthest, line2, foot);
    m_pts[0] = foot;
    m_pts[1] = farthest;
}
