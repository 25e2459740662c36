#pragma once
// Program curves: multi-component curves whose points a function of a user
// program computes. A function of a real returning a real gives a function
// graph (CFunction, kind kFunction), one returning a point a parametric
// curve (CCurve, kind kCurve). The curve keeps its binding to the program,
// its own copy of the program's global values and the evaluated arguments
// of the plot statement (the number of steps N, then the definition
// intervals as (start, end) pairs), and samples itself interval by
// interval. Besides drawing it offers the definition interval of an
// abscissa, derivatives, extrema, the mean-value point and strip heights.
// Programs are reached through the host of ProgramCurveHost.h.
#include "core/Cmplx.h"
#include "core/Vec.h"
#include "core/Vnt.h"
#include "figures/MultiPoly.h"

class CNode;
class CProgram;

class CProgMulPol : public CMultiPoly {
    DECLARE_SERIAL(CProgMulPol)

public:
    CProgMulPol() = default;
    CProgMulPol(const CProgMulPol& src);
    ~CProgMulPol() override;

    // The curve part, then the program's name and text, both indexes, the
    // global values, the arguments, and (from file version 4 on) the
    // joined text. Loading finds or makes the program and binds the curve.
    void Serialize(CArchive& ar) override;
    CMyObj* Clone() const override;
    CProgram* GetProgram() const override;
    // Binds the program (function index, plot ordinal) and resolves the
    // plotted function.
    void SetProgram(CProgram* program, int functionIndex, int extra) override;
    // A program curve is not moved by transformations or dragging.
    void Scale(const Ccmplx& centre, const double& ratio) override;
    void Rotate(const Ccmplx& centre, const double& angle) override;
    void Reflect(const Ccmplx& a, const Ccmplx& b) override;
    void Translate(const Ccmplx& v) override;
    // The polyline distance; the nearest parameter is then refined to a
    // pixel around the nearest segment.
    double DistanceToOutline(const Ccmplx& p, int* segment, int* component) override;
    Ccmplx* NearestPointOnOutline(Ccmplx* out, const Ccmplx& p) override;
    // The curve's rows, then "GLOBALS" and "PLOTDATA".
    int GetInfo(CStringArray& list) override;
    void WriteCode(CScrGenData* writer, CString& name, CString& text) override;
    // The tangent at the last refined parameter.
    void GetTangentPoint(Ccmplx pair[2]) override;

    // The distance of the curve point at t from m_target.
    virtual double DistanceAt(double& t);

    // --- Evaluation. Each runs the program; a run-time error is thrown.
    void EvaluateAt(double t, Ccmplx& out);
    void EvaluateAtX(const Ccmplx& p, Ccmplx& out);
    double ValueAt(double& t);
    double NegValueAt(double& t);

    // --- Sampling and the program.
    // Every definition interval with N steps (at least s_minLocusPoints, with
    // message 1035 once per curve and N); a failing run ends the sampling.
    void SampleIntervals();
    // Empties and samples again; a failed run keeps the completed
    // components and is reported once.
    void Resample();
    // After the program or the globals changed: arguments, globals pushed,
    // resampled, extent, views, globals copied back. Run-time errors pass.
    void Recompute();
    bool RefreshArguments();
    void EvaluateArguments(int g);
    void CopyGlobals();
    void PushGlobals();
    void SetGlobalValue(int i, const CVnt& value);
    void SetArgumentValue(int i, double value);
    bool ResolveFunction();
    CString GetJoinedText();

    // --- Definition intervals: interval k is [arguments[2k+1], arguments[2k+2]].
    int GetIntervalCount() const;
    // The first interval holding x; -1 below the first start, -2 above the
    // last end, -1000000 - g inside the gap after interval g, and -3 for an
    // x in no interval and no gap (unordered intervals, NaN).
    int FindInterval(double x) const;
    int FindGap(double x) const;
    // When the last sample of component k lies before b: b := its abscissa
    // less margin, and true.
    bool ClampToComponentEnd(int k, double& b, double margin);
    // [lo, hi] := its meet with interval k; false when there is none.
    bool ClipToInterval(int k, double& lo, double& hi) const;

    // --- Analysis of function graphs (f the y coordinate of the point at t).
    // Untouched outputs outside every interval.
    void DerivativeAt(const Ccmplx& p, double& out);
    void SecondDerivativeAt(const Ccmplx& p, double& out);
    void MinimumPoint(double lo, double hi, Ccmplx& out);
    void MaximumPoint(double lo, double hi, Ccmplx& out);
    void MeanValuePoint(double lo, double hi, Ccmplx& out);
    // The abscissas of a (a point's x, else a number's value) and b ordered
    // into (lo, 0), (hi, 0); true only when both lie in one interval.
    bool AbscissaPairInOneInterval(CMyObj* a, CMyObj* b, Ccmplx out[2]);
    void MoveToMeanValuePoint(CMyObj* a, CMyObj* b, CMyObj* point);
    void MoveToExtremumPoint(CMyObj* a, CMyObj* b, CMyObj* point, int kind);
    // Strip heights on [a, b].
    void ValueAtLeft(double a, double b, double& out);
    void ValueAtRight(double a, double b, double& out);
    void ValueAtMidpoint(double a, double b, double& out);
    void ValueAtRandom(double a, double b, double& out);
    void MaxOnInterval(double a, double b, double& out);
    void MinOnInterval(double a, double b, double& out);
    // n points at t0 + i (t1 - t0) / (n - 1) - i 1e-12.
    void SampleBetween(double t0, double t1, Ccmplx* out, int n);

    // (minimiser) the abscissa and the negated minimum of g over [lo, hi];
    // an interior minimum outside (lo, hi) gives the better end (lo on ties).
    void MinimizeObjective(double (CProgMulPol::*g)(double&), double lo, double hi, double& t, double& value);
    double ChordDistance(double& t);
    // The parameter of the smallest DistanceAt over [lo, hi], to a pixel.
    double GridMinimize(double lo, double hi, double& best);

    CProgram* m_program = nullptr; // not owned; retained while bound
    const CNode* m_function = nullptr;
    const CNode* m_plot = nullptr;
    int m_functionIndex = -1;
    int m_plotIndex = 0;
    CVec<CVnt> m_globals;
    CVec<CVnt> m_arguments;
    double m_nearestParam = 0.0;
    Ccmplx m_nearestPoint;
    Ccmplx m_target;

private:
    void Bind(CProgram* program);
    double Extreme(double a, double b, bool largest, double start);
    // The N last warned about (none before the first warning); the
    // message is not shown again for it.
    bool m_stepsWarned = false;
    int m_warnedSteps = 0;
    bool m_failureReported = false;
};

class CFunction : public CProgMulPol {
    DECLARE_SERIAL(CFunction)

public:
    CFunction() = default;
    CMyObj* Clone() const override;
    // The tangent at the abscissa of the first point.
    void GetTangentPoint(Ccmplx pair[2]) override;
};

class CCurve : public CProgMulPol {
    DECLARE_SERIAL(CCurve)

public:
    CCurve() = default;
    CMyObj* Clone() const override;
    // The polyline distance only, and its nearest point.
    double DistanceToOutline(const Ccmplx& p, int* segment, int* component) override;
    Ccmplx* NearestPointOnOutline(Ccmplx* out, const Ccmplx& p) override;
    void GetTangentPoint(Ccmplx pair[2]) override;
};

// A minimiser built for one search: bracketing, then Brent's method.
template <class T>
class CMini {
public:
    using Objective = double (T::*)(double&);
    CMini(T* object, Objective objective) : m_object(object), m_objective(objective) {}
    virtual ~CMini() = default;

    // A bracket (a, m, b) with g(m) below g(a) and g(b), grown from [lo, hi].
    void Bracket(double lo, double hi, double& a, double& m, double& b);
    // The minimum value inside the bracket; its abscissa in m_xmin.
    double Brent(double a, double m, double b);

    T* m_object;
    Objective m_objective;
    double m_xmin = 0.0;

private:
    double G(double t) { return (m_object->*m_objective)(t); }
};

// A new curve of the kind (kFunction or kCurve) at the origin, bound to the
// program; null when none can be made.
CProgMulPol* CreateProgramCurve(CProgram* program, const CNode* function, int functionIndex, int plotIndex,
                                int kind);
// Whichever of a and b is a function graph (a first) puts point on the graph
// at its x coordinate.
void PointAboveOnFunction(CMyObj* a, CMyObj* b, Ccmplx& point);
