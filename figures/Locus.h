#pragma once
// Loci and envelopes: the curve a point of a figure describes, or the curve
// a line of it touches, while a driving point runs along its carrier. The
// driving point is put at a series of positions on the carrier; at each the
// part of the figure between it and the traced object is recomputed, and
// the traced point (locus) or the crossing of consecutive positions of the
// traced line (envelope) is collected into components. The driving point
// is put back where it was at the end.
#include "core/Vec.h"
#include "figures/MultiPoly.h"
#include "platform/Rect.h"

class CGeoLocus : public CMultiPoly {
    DECLARE_SERIAL(CGeoLocus)

public:
    // Settings of new loci: step count, interval selector and stored ends.
    static int s_interPnts;
    static int s_intervSelector;
    static double s_leftEnd;
    static double s_rightEnd;
    // More steps than this are refused (a damaged file or dialog value).
    static constexpr int kMaxInterPnts = 1000000;

    CGeoLocus() = default;
    CGeoLocus(const CGeoLocus& src) = default;
    CGeoLocus& operator=(const CGeoLocus&) = delete;

    void SetAllPoints(const Ccmplx& p) override;
    CMyObj* Clone() const override;
    // The curve's record, then the step count, the ends, the closed flag
    // and (files of version 6 on) the selector.
    void Serialize(CArchive& ar) override;
    int GetInfo(CStringArray& list) override;

    // The components for the driving positions: the traced object's point
    // index at each position, split where it jumps.
    virtual void Compute(CMyObj* driver, CMyObj* traced, int index);
    virtual void ReservePoints(int n);
    // The selector, and the interval it gives on the carrier through a, b.
    void SetCarrierRange(CMyObj* carrier, const Ccmplx& a, const Ccmplx& b, int selector, const double& left,
                         const double& right);
    // Whether the carrier's screen rectangle or the driver's component
    // changed (always for arcs); the carrier is then set up again.
    bool CarrierChanged(CMyObj* carrier, CMyObj* driver);
    void SetupCarrier(CMyObj* carrier, int component);
    void SampleDriver(CMyObj* carrier);
    // The whole computation again from the record; the changed area is
    // invalidated in the document's views.
    void Rebuild();
    // A step count that differs by more than 9 is taken, and the locus rebuilt.
    void SetInterPnts(int n);
    // The third master, or the driving point's own first master.
    CMyObj* GetCarrier() const;

    CRect m_carrierRect{0, 0, 0, 0};
    int m_carrierComponent = -1;
    int m_interPnts = s_interPnts;
    int m_intervSelector = s_intervSelector;
    double m_leftEnd = s_leftEnd;
    double m_rightEnd = s_rightEnd;
    int m_carrierClosed = 0;
    CVec<double> m_arcLengths;
    CVec<Ccmplx> m_directions;
    CVec<Ccmplx> m_driverPositions;

protected:
    // Empties the components and gives the first (made when there is none).
    Compo* BeginComponents();
    // The component's closing and pruning after a computation.
    void FinishComponents();

private:
    // The point at arc length t along the carrier's polyline of n points.
    Ccmplx PolylinePoint(const Ccmplx* pts, int n, double t) const;
};

class CEnvelope : public CGeoLocus {
    DECLARE_SERIAL(CEnvelope)

public:
    CEnvelope() = default;
    CEnvelope(const CEnvelope& src) = default;

    CMyObj* Clone() const override;
    // The crossings of consecutive positions of the traced object's side
    // index, from the position nearest the driver's present place round.
    void Compute(CMyObj* driver, CMyObj* traced, int index) override;
    void ReservePoints(int n) override;
};

// The carrier's points for the locus: component c of a curve, else the
// shape's own points. Null without points.
Ccmplx* LocusCarrierPoints(CMyObj* carrier, int component, int* count, int* closed);
