#pragma once
// A plain object with real points (OwnPoints): its box follows the points,
// and it answers for its vertices, sides and snapping from them.
#include <vector>

#include "objects/MyObj.h"
#include "support/OwnPoints.h"

namespace kvltest {

class PointsObject : public OwnPoints<CMyObj> {
    DECLARE_SERIAL(PointsObject)

public:
    PointsObject() = default;
    PointsObject(int kind, std::vector<Ccmplx> points);
    PointsObject(const PointsObject& other) = default;

    CMyObj* Clone() const override { return new PointsObject(*this); }
    // Makes two points when there are none.
    void SetAllPoints(const Ccmplx& p) override;
    void SetPoints(const Ccmplx* pts, int n) override;
    // The vertex with the next and the previous one (3 points or more).
    int GetVertex(int i, Ccmplx out[3], int component = 0) override;
    // The side from vertex i to the next one (2 points or more).
    bool GetSide(int i, Ccmplx out[2], int component = 0) override;
    void Translate(const Ccmplx& v) override;
    void RecalcExtent() override;
    // The index of the point p coincides with (p moved onto it), or -1.
    int SnapToVertex(Ccmplx& p, int flag = 0) override;
};

} // namespace kvltest
