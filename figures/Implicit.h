#pragma once
// Implicit curves: the points p at which a value object V, recomputed with
// the point object P moved to p, shows 0. Branches are followed through a
// box by a predictor step along the curve and a bisection across it,
// starting from roots found along vertical lines; where stepping fails
// (crossings, cusps) circles of chords are searched for the branches that
// leave. The traced polylines are the curve's components. Every entry
// that traces puts P back where the curve was bound and recomputes V.
#include <vector>

#include "core/Vec.h"
#include "figures/MultiPoly.h"

class CImplicit : public CMultiPoly {
    DECLARE_SERIAL(CImplicit)

public:
    // The settings that new curves start from.
    static double s_hTangential;
    static double s_dSearchWidth;
    static double s_binSearchError;
    static int s_nRepeat;
    static int s_nPixelsHorizontal;
    static int s_nPixelsVertical;
    static int s_onFailRepeat;
    static int s_initialNPoints;
    static int s_nrOfChords;
    static int s_simpleCalc;
    // Bounds that keep a damaged file or a value that vanishes everywhere
    // from tracing without end.
    static constexpr int kMaxBranchPoints = 20000;
    static constexpr int kMaxBranches = 400;
    static constexpr int kMaxIterations = 200;
    static constexpr int kMaxChords = 10000;

    CImplicit() = default;
    // The members that are stored, and the components; no work state.
    CImplicit(const CImplicit& src);
    CImplicit& operator=(const CImplicit&) = delete;

    void SetAllPoints(const Ccmplx& p) override;
    CMyObj* Clone() const override;
    void Serialize(CArchive& ar) override;
    int GetInfo(CStringArray& list) override;
    void WriteCode(CScrGenData* writer, CString& name, CString& text) override;

    // Traces from p: the vertical line through it when the simple
    // calculation is on, else the whole box. Whether a branch was traced.
    bool TraceFromPoint(const Ccmplx& p);
    void Recompute();
    void RecomputeIfUpdate();
    // The whole box swept again.
    bool Retrace();
    void ToggleUpdate();
    bool ToggleSimple();
    // The box becomes obj's world box.
    void SetClipBox(CMyObj* obj);
    // The branch nearest p removed (nothing while the curve has dependants).
    void RemoveCompoAt(const Ccmplx& p);
    // With no branch left the curve leaves the drawing unless it is used.
    // The object may be gone afterwards.
    void DeleteIfEmpty();
    // The step values of this curve from its members.
    void PrepareSteps();
    // P and V bound from the record, V's chain built from P; false without
    // a record.
    bool PrepareTrace();
    void ResetTrace();

    // -1, 0 or 1: the sign of V with P at p, 0 within the zero tolerance.
    int EvalSign(const Ccmplx& p);
    bool Bisect(const Ccmplx& a, const Ccmplx& b, Ccmplx& out);
    // The number of components that hold points.
    int CountTracedCompos() const;

    double hTangential = s_hTangential;
    double dSearchWidth = s_dSearchWidth;
    int m_nextCompo = 0;
    Compo m_forward;
    Compo m_backward;
    int bSimleCalc = s_simpleCalc;
    int bUpdate = 0;
    int nRepeat = s_nRepeat;
    int nPixelsHorizontal = s_nPixelsHorizontal;
    int nPixelsVertical = s_nPixelsVertical;
    int onFailRepeat = s_onFailRepeat;
    int initialNPoints = s_initialNPoints;
    int nrOfChords = s_nrOfChords;
    double binSearchError = s_binSearchError;
    Ccmplx startPosition;
    Ccmplx m_clipTopLeft;
    Ccmplx m_clipBottomRight;
    CMyObj* m_point = nullptr;
    CMyObj* m_value = nullptr;

    // Why a direction stopped: 1 closed, 2 left the box, 3 no step.
    struct EndRecord {
        bool pending = false;
        int reason = 0;
        Ccmplx previous;
        Ccmplx current;
    };
    std::vector<EndRecord> m_pendingEnds;
    CVec<Ccmplx> m_branchPairs;

private:
    double Value(const Ccmplx& p);
    int SignOf(double f) const;
    bool FindStartPoint(Ccmplx& out, const Ccmplx& p);
    bool TraceDirection(const Ccmplx& a, const Ccmplx& b, Compo& work, EndRecord& end);
    bool StepTangential(const Ccmplx& prev, const Ccmplx& cur, double& h, Ccmplx& out);
    bool StepChord(const Ccmplx& prev, const Ccmplx& cur, Ccmplx& out);
    bool TraceFrom(const Ccmplx& s);
    void FlushWorkCompos();
    Compo* NextTraceCompo();
    void ResolvePendingEnds(std::vector<EndRecord>& queue);
    void FindBranchesOnCircle(const Ccmplx& m, const Ccmplx& d);
    void TraceFromPair(const Ccmplx& b, const Ccmplx& c, std::vector<EndRecord>& queue);
    bool TraceColumn(const Ccmplx& p);
    bool FindNextStart(Ccmplx& out, Ccmplx& u, Ccmplx& w);
    bool CheckStep(Ccmplx& prev, const Ccmplx& cur, int& s, Ccmplx& out);
    bool NotNearTraced(const Ccmplx& p) const;
    bool TraceAll(const Ccmplx& p);
    void RestorePoint();
    int Repeats(int n) const;

    // The prepared step values.
    Ccmplx m_stepH;
    Ccmplx m_stepV;
    Ccmplx m_omega{1.0, 0.0};
    int m_branchesLeft = kMaxBranches;
};
