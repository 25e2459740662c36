#pragma once
// The conic: exact data (centre, axis frame, semi-axes, the six coefficients
// A x^2 + B y^2 + C xy + D x + E y + F and their symmetric 3 x 3 matrix)
// beside the sampled components of the multi-component curve, which are what
// is drawn, hit and stored as points. Every change of the exact data ends in
// a resampling. The class follows the shape: CConicElli, CConicHype,
// CConicPara, CConicDege; an operation that recomputes the coefficients may
// hand back a new object of another class that the caller puts in the old
// one's place. CConicProper and CConicCentral hold what the kinds share.
#include <functional>

#include "core/Cmplx.h"
#include "core/Matrix.h"
#include "core/ConicFrame.h"
#include "core/Vec.h"
#include "figures/MultiPoly.h"

class CGroupObj;

// Points sampled on a conic branch when a conic is created or sampled anew.
extern int ConicPointsSetting;     // "Κωνικη_Σημεια"
// Step of the more-points command.
extern int ConicMorePointsSetting; // "Κωνική_ΠρσθΣημ"
// Limits of the Newton projection; the stop bound is s_newtonTolerance.
extern int NewtonMaxStepsSetting;     // "Newton_ΠλΒημ"
extern double NewtonMaxSizeSetting;   // "Newton_Μεγιστο"
extern double NewtonMinDetSetting;    // "Newton_Ελαχιστο"

// Results of the classification and the degenerate sub-kinds.
inline constexpr int kConicLinePair = 611;
inline constexpr int kConicParallelLines = 612;
inline constexpr int kConicDoubleLine = 613;
inline constexpr int kConicSingleLine = 614;
inline constexpr int kConicVanishing = 615;

class CConic : public CMultiPoly {
    DECLARE_SERIAL(CConic)

public:
    // Centre (0, 0), directions (0, 0), semi-axes 0, the coefficients of the
    // identity matrix (x^2 + y^2 + 1).
    CConic();
    CConic(const CConic& src);
    CConic& operator=(const CConic& src) = delete;

    // --- CMyObj slots.
    CMyObj* Clone() const override;
    // The curve part, then centre, both directions, semi-axes and the six
    // coefficients; loading rebuilds the matrix and neither classifies nor
    // resamples.
    void Serialize(CArchive& ar) override;
    void Translate(const Ccmplx& v) override;
    // These carry the exact data along and resample, so the shape stays.
    void Scale(const Ccmplx& centre, const double& ratio) override;
    void Rotate(const Ccmplx& centre, const double& angle) override;
    void Reflect(const Ccmplx& a, const Ccmplx& b) override;
    int GetInfo(CStringArray& list) override;
    void UpdateTangents(CMyObj* pointSource, CGroupObj* group) override;
    void GetTangentPoint(Ccmplx pair[2]) override;
    void GetPolar(CMyObj* pointSource, int i, CMyObj* line) override;
    void GetPole(CMyObj* sideSource, int i, CMyObj* point) override;
    // The curve part for the selector; the conic data and a resampling only
    // when the other object is a conic.
    void CopyFrom(CMyObj* other, int selector) override;

    // --- Conic slots (per class).
    virtual void SamplePoints(Ccmplx* out, int n);
    virtual void Resample();
    virtual int SetAxisPoint(int axis, const Ccmplx& q);
    virtual void SetPointCount(int n);
    virtual void SetAxisEnds(const Ccmplx& e1, const Ccmplx& e2);
    virtual void UpdateEquation();
    Ccmplx* GetCenter() { return &m_centre; }
    Ccmplx* GetAxisDirections() { return m_axisDir; }
    double* GetSemiAxes() { return m_semiAxis; }
    virtual void GetFoci(Ccmplx out[2]);
    // False, out untouched, when there is no such point.
    virtual bool RadialPoint(Ccmplx* out, const Ccmplx& q);
    virtual void SetConjugateDiameters(CMyObj* point, CGroupObj* group);
    void ToLocal(Ccmplx* out, const Ccmplx& q) const;
    void FromLocal(Ccmplx* out, const Ccmplx& q) const;
    virtual void GetCanonicalMatrix(TMatrix<double>& m);
    virtual void SetByFociAndPoint(const Ccmplx& f1, const Ccmplx& f2, const Ccmplx& q);
    virtual void SetThroughPointKeepFoci(const Ccmplx& q);
    // False, the group untouched, when the directrices do not exist.
    virtual bool SetDirectrix(CGroupObj* group);
    virtual void SetOsculatingCircle(CMyObj* point, CMyObj* circle);
    virtual bool CentreOfCurvature(Ccmplx* out, const Ccmplx& q);
    virtual void SetByFociAndAxisLength(const Ccmplx f[2], const double& length);

    // --- Exact data.
    void SetCoefficients(const double k[6]);
    void UpdateMatrix();
    // Scaled to a largest absolute entry of 1; false, nothing changed, for
    // the zero matrix.
    bool SetMatrixNormalised(const TMatrix<double>& m);
    // The class of the equation, read in the unit frame of the equation
    // (LocalEquation); centre, directions and semi-axes written as it goes.
    int Classify();
    // The same for the conic's equation written in another frame, such as
    // the frame of the points it was made through.
    int ClassifyInFrame(const FramedConicEquation& local);
    // The equation in its own unit frame.
    FramedConicEquation LocalEquation() const { return FramedEquationOf(m_coef); }
    CConic* SetFromCoefficients(const double k[6]);
    CConic* SetFromMatrix(const TMatrix<double>& m);
    // The replacement protocol: classify, make an object of the class that
    // fits when it differs, resample. The object that carries the conic.
    CConic* ApplyClassification();
    CConic* ApplyClassification(const FramedConicEquation& local);
    CConic* CreateOfKind(int kind);
    void CopyConicData(const CConic& other);
    TMatrix<double>* GetMatrix() { return &m_matrix; }
    const double* GetCoefficients() const { return m_coef; }
    void GetFrameMatrix(TMatrix<double>& m) const;
    void GetKindText(CString& out) const;
    void FormatMatrixReport(CString& out, int precision);
    // The report with four decimals becomes the text object's string.
    void FormatMatrixText(CMyObj* text);
    // keyFlags 8 (Ctrl) lowers the count.
    void ChangePointCount(int keyFlags);
    // The kind, or the sub-kind of a degenerate conic.
    int ShapeKind() const;

    // --- Polarity, intersections and projection.
    int IntersectLine(const Ccmplx line[2], Ccmplx out[2]) const;
    void SecondPointOnParallel(const Ccmplx line[2], const Ccmplx& p, Ccmplx& out) const;
    // 0 with out the projection; otherwise out := start and the solver's code
    // (1 failed, 2 steps exhausted).
    int ProjectPoint(const Ccmplx& start, Ccmplx& out) const;
    void ProjectPoints(CVec<Ccmplx>& pts) const;
    bool PutPointsOn(CMyObj** points, int n);
    // The polar of p as two points across the sheet's world window; false
    // (out untouched) for the centre.
    bool PolarPoints(const Ccmplx& p, Ccmplx out[2]) const;

    // --- Conics made through the equation or the matrix.
    CConic* SetThroughFivePoints(const Ccmplx pts[5]);
    // Null, nothing changed, when the lines give no conic (a line through
    // the origin, a singular dual).
    CConic* SetTangentToFiveLines(const Ccmplx duals[5]);
    CConic* SetFromConicPencil(const double k1[6], const double k2[6], const Ccmplx& p);
    void WriteLevelCurve(CConic** target, CMyObj* point);
    // False, the target untouched, for a singular matrix.
    bool WriteDual(CConic** target);
    bool GetPoleOfChord(const Ccmplx pts[2], Ccmplx& out) const;
    bool GetPivotPoint(const Ccmplx pts[3], Ccmplx& out) const;
    bool GetHomography(TMatrix<double>& m, const Ccmplx src[3], const Ccmplx dst[3]) const;
    bool ContainsPoints(const Ccmplx* pts, int n) const;
    // The common tangents with a conic or circle: out[i][0] the contact
    // point on this conic, out[i][1] a second point of the tangent; their
    // number, at most 4.
    int CommonTangents(CMyObj* other, Ccmplx out[][2]);

    Ccmplx m_centre;
    Ccmplx m_axisDir[2];
    double m_semiAxis[2] = {0.0, 0.0};
    double m_coef[6] = {1.0, 1.0, 0.0, 0.0, 0.0, 1.0};
    TMatrix<double> m_matrix;

protected:
    // The exact data carried by the map that takes c, c + d1 to their
    // images (a similarity), then the equation and the samples.
    void MapExactData(const Ccmplx& centreImage, const Ccmplx& axisEndImage);
};

// Ellipses, hyperbolas and parabolas: sampled as branches, one closed
// branch for the ellipse, two open ones for the hyperbola (the second the
// mirror of the first in the conjugate axis), one open one for the
// parabola; an open branch has an odd number of points, the vertex in the
// middle.
class CConicProper : public CConic {
public:
    struct BranchShape {
        int count;
        int closed;
    };

    CConicProper() = default;
    CConicProper(const CConic& src) : CConic(src) {}
    void SetAllPoints(const Ccmplx& p) override;
    void Resample() override;
    void SetPointCount(int n) override;

protected:
    virtual BranchShape Branches() const = 0;

private:
    void MirrorSecondBranch();
};

// Ellipses and hyperbolas: the central conics, x^2 / a^2 + s y^2 / b^2 = 1
// in their own frame with s = MinorSign() (1 or -1); what depends only on s
// is written once here.
class CConicCentral : public CConicProper {
public:
    CConicCentral() = default;
    CConicCentral(const CConic& src) : CConicProper(src) {}
    // An ellipse keeps its longer axis first.
    void SetAxisEnds(const Ccmplx& e1, const Ccmplx& e2) override;
    void UpdateEquation() override;
    void SetConjugateDiameters(CMyObj* point, CGroupObj* group) override;
    void GetCanonicalMatrix(TMatrix<double>& m) override;
    void SetThroughPointKeepFoci(const Ccmplx& q) override;
    void SetByFociAndAxisLength(const Ccmplx f[2], const double& length) override;

protected:
    virtual double MinorSign() const = 0;
    // The major axis 2a of the conic through q with foci f1, f2: the sum of
    // the focal distances for the ellipse, their difference for the hyperbola.
    virtual double FocalAxisThrough(const Ccmplx& q, const Ccmplx& f1, const Ccmplx& f2) const = 0;
    // Centre between the foci, the first axis towards f2.
    void PlaceFocalFrame(const Ccmplx& f1, const Ccmplx& f2);
    // False, nothing changed, when a semi-axis would vanish.
    bool SetSemiAxesThrough(const Ccmplx& q, const Ccmplx& f1, const Ccmplx& f2);
    // Both of the above; false, nothing changed, when a semi-axis would vanish.
    bool PlaceByFociAndPoint(const Ccmplx& f1, const Ccmplx& f2, const Ccmplx& q);
};

class CConicElli : public CConicCentral {
    DECLARE_SERIAL(CConicElli)

public:
    CConicElli() = default;
    CConicElli(const CConic& src) : CConicCentral(src) {}
    CMyObj* Clone() const override;
    double GetArea() override;
    double GetSignedArea() override;
    double GetPerimeter() override;
    void SamplePoints(Ccmplx* out, int n) override;
    int SetAxisPoint(int axis, const Ccmplx& q) override;
    void GetFoci(Ccmplx out[2]) override;
    bool RadialPoint(Ccmplx* out, const Ccmplx& q) override;
    void SetByFociAndPoint(const Ccmplx& f1, const Ccmplx& f2, const Ccmplx& q) override;
    bool SetDirectrix(CGroupObj* group) override;
    bool CentreOfCurvature(Ccmplx* out, const Ccmplx& q) override;

protected:
    BranchShape Branches() const override { return {1, 1}; }
    double MinorSign() const override { return 1.0; }
    double FocalAxisThrough(const Ccmplx& q, const Ccmplx& f1, const Ccmplx& f2) const override;
};

class CConicHype : public CConicCentral {
    DECLARE_SERIAL(CConicHype)

public:
    CConicHype() = default;
    CConicHype(const CConic& src) : CConicCentral(src) {}
    CMyObj* Clone() const override;
    void SamplePoints(Ccmplx* out, int n) override;
    int SetAxisPoint(int axis, const Ccmplx& q) override;
    void GetFoci(Ccmplx out[2]) override;
    bool RadialPoint(Ccmplx* out, const Ccmplx& q) override;
    void SetByFociAndPoint(const Ccmplx& f1, const Ccmplx& f2, const Ccmplx& q) override;
    bool SetDirectrix(CGroupObj* group) override;
    bool CentreOfCurvature(Ccmplx* out, const Ccmplx& q) override;

    void PlaceAsymptotes(CGroupObj* group);
    void SetConjugateOf(const CConic& h);

protected:
    BranchShape Branches() const override { return {2, 0}; }
    double MinorSign() const override { return -1.0; }
    double FocalAxisThrough(const Ccmplx& q, const Ccmplx& f1, const Ccmplx& f2) const override;
};

class CConicPara : public CConicProper {
    DECLARE_SERIAL(CConicPara)

public:
    CConicPara() = default;
    CConicPara(const CConic& src) : CConicProper(src) {}
    CMyObj* Clone() const override;
    void SamplePoints(Ccmplx* out, int n) override;
    int SetAxisPoint(int axis, const Ccmplx& q) override;
    void SetAxisEnds(const Ccmplx& e1, const Ccmplx& e2) override;
    void UpdateEquation() override;
    void GetFoci(Ccmplx out[2]) override;
    bool RadialPoint(Ccmplx* out, const Ccmplx& q) override;
    void SetConjugateDiameters(CMyObj* point, CGroupObj* group) override;
    void GetCanonicalMatrix(TMatrix<double>& m) override;
    bool SetDirectrix(CGroupObj* group) override;
    bool CentreOfCurvature(Ccmplx* out, const Ccmplx& q) override;

protected:
    BranchShape Branches() const override { return {1, 0}; }
};

// Straight lines: a pair through the centre, two parallel lines, a double
// line or a single one, kept in the shape's point array (two per line).
class CConicDege : public CConic {
    DECLARE_SERIAL(CConicDege)

public:
    CConicDege() = default;
    CConicDege(const CConic& src) : CConic(src) {}
    CMyObj* Clone() const override;
    void SetAllPoints(const Ccmplx& p) override;
    void SetPointCount(int n) override;
    void Resample() override;
    void RecalcExtent() override;
    void Draw(CDC* dc) override;
    // Each line as its part inside the world window (ConicDegeEps.cpp).
    void WriteEps(CEps* eps) override;
    void GetCanonicalMatrix(TMatrix<double>& m) override;
    void Scale(const Ccmplx& centre, const double& ratio) override;
    void Rotate(const Ccmplx& centre, const double& angle) override;
    void Reflect(const Ccmplx& a, const Ccmplx& b) override;
    void Translate(const Ccmplx& v) override;
    // This conic := the lines of source with every point taken through
    // image (a map that keeps lines): the points, the centre, the sub-kind,
    // then the equation rebuilt from the moved lines.
    void MapLinesFrom(const CConicDege& source, const std::function<Ccmplx(const Ccmplx&)>& image);

    // The sub-kind and the line coefficients from the conic's equation; 0
    // (nothing written) when it holds no real line.
    int ComputeLines();
    // The same from the equation written in a frame.
    int ComputeLinesInFrame(const FramedConicEquation& local);

    int m_degeKind = 0;
    double m_lineCoef[4] = {0.0, 0.0, 0.0, 0.0};
};

// --- Lines and conics through the matrix.
// The largest absolute entry of the 3 x 3 matrix (NaN entries passed over).
double LargestEntry3(const TMatrix<double>& m);
int ConicLineIntersections(const TMatrix<double>& m, const Ccmplx line[2], Ccmplx out[2]);
bool ConicSecondIntersection(const TMatrix<double>& m, const Ccmplx line[2], Ccmplx& out);
void ProjectPointOnConics(CMyObj* a, CMyObj* b, Ccmplx& q);
void ProjectPointsOnConics(CMyObj* a, CMyObj* b, CVec<Ccmplx>& pts);

// The conic matrix of a proper conic, or of a circle through its equation.
void GetConicMatrix(CMyObj* obj, TMatrix<double>& m);
// The image of the source conic or circle under the projective map h, into
// *target (replaced when the class changes). False, nothing changed, when h
// is singular or the image is no proper conic.
bool TransformConic(const TMatrix<double>& h, CMyObj* source, CMyObj** target);
bool HomographyBetweenConics(CMyObj* a, CMyObj* b, TMatrix<double>& m, const Ccmplx src[3], const Ccmplx dst[3]);
// The family of the sorted masters (kind order; keyFlags 4 is Shift): a
// case number, 0 for none. The member takes the last master's first point.
int ConicFamilyCase(CObList& masters, int keyFlags);
CMyObj* SetConicFamilyMember(CObList& masters, int familyCase, CMyObj* obj);
// The real singular members of the pencil of a and b, split into pairs
// of group members (lines, or one point twice); members from the last
// member found on keep their state.
void PlaceSingularConics(CMyObj* a, CMyObj* b, CGroupObj* group);
// pair receives the two lines of m, or its one real point; members of
// another kind are replaced (in the group and everywhere else).
void SplitSingularConic(CMyObj* pair[2], const TMatrix<double>& m, CGroupObj* group);
void SetParabolasThroughFourPoints(CGroupObj* group, Ccmplx pts[4]);
