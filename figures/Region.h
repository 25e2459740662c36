#pragma once
// Regions under function graphs and their strip partitions. A region
// (kind kRegion) is the closed polygon between the graph of a program
// function and the x axis (kIntegral), or the y axis between the graph's
// extreme points (kIntegralInverse), between the abscissas of two other
// objects: its area is the integral. A partition (kind kPartition) divides
// the interval into N equal strips whose heights follow a rule: its area is
// the Riemann sum. Both rebuild their vertices from their masters, in the
// record's order: the lower bound, the graph, the upper bound (and for a
// partition the number holding N); the graph's components are its
// definition pieces in increasing x.
#include "core/Cmplx.h"
#include "figures/Poly.h"

class CDepData;
class CProgMulPol;

class CRegion : public CPolyClos {
    DECLARE_SERIAL(CRegion)

public:
    CRegion() = default;
    CRegion(const CRegion& src) = default;
    CRegion& operator=(const CRegion& src) = default;

    // The polygon's record, then kind, indexes, pieces, state, sign and the
    // reserved fields; files before version 12 read the sign as 1.
    void Serialize(CArchive& ar) override;
    CMyObj* Clone() const override;
    // Three vertices at p, pen width 1, frame colour 2, fill silver (aqua
    // with Ctrl held).
    void SetAllPoints(const Ccmplx& p) override;
    // The signed integral.
    double GetArea() override;
    double GetSignedArea() override;
    // A region is never hit by its outline.
    double DistanceToOutline(const Ccmplx& p, int* segment, int* component) override;
    void WriteCode(CScrGenData* writer, CString& name, CString& text) override;
    void DrawSelection(CDC* dc) override;
    // Onto vertex 0 to 3 within the pixel tolerance: its index, else -1.
    int SnapToVertex(Ccmplx& p, int flag = 0) override;
    // The record given or the own one: the kind from parameter 0, then the
    // vertices rebuilt. (The base's UpdateParameters keeps dragged offsets.)
    void UpdateFromRecord(CDepData* record);
    // The kind from the first value.
    void SetParameters(CVec<CVnt>& values) override;

    // --- Slots of the region.
    virtual void Rebuild();
    // Room for the vertices of a region over graph.
    virtual void SizeForGraph(CProgMulPol* graph);
    virtual void BuildFromGraph(CProgMulPol* graph, const Ccmplx bounds[2]);

    void RebuildFrom(CMyObj* lower, CProgMulPol* graph, CMyObj* upper);
    // The points of the graph at the two abscissas, in increasing order
    // (m_sign -1 when they were given decreasing), held to the definition
    // range; false when there is no abscissa to read or the graph cannot
    // be evaluated.
    bool ComputeBoundPoints(CMyObj* lower, CProgMulPol* graph, CMyObj* upper, Ccmplx out[2]);
    void LocateBound(CProgMulPol* graph, const Ccmplx& p, int& index, int& piece, bool lower) const;
    int UpdateState(CProgMulPol* graph);
    // The program function plotted by the graph master; empty without one.
    void GetGraphFunctionName(CString& out) const;
    // The graph master of the record; null when the record has none.
    CProgMulPol* GetGraph() const;

    int m_regionKind = -1;
    int m_firstIndex = 0;
    int m_lastIndex = 0;
    int m_firstPiece = 0;
    int m_lastPiece = 0;
    int m_state = 0;
    int m_sign = 1;
    int m_reserved = 0;
    double m_reservedReal[2] = {0.0, 0.0};
    CDepData* m_record = nullptr; // not owned, not stored

protected:
    // The abscissa an object gives: a point's x, else its first value.
    static bool AbscissaOf(CMyObj* obj, double& out);
    // The samples of piece k of graph, *count their number; null for a piece
    // the graph does not have.
    static const Ccmplx* PieceSamples(CProgMulPol* graph, int k, int* count);
    // The piece and sample indexes held to what graph has; false when the
    // graph has no samples.
    bool HoldIndexesToGraph(CProgMulPol* graph);
    Ccmplx Foot(const Ccmplx& p) const;
    // The vertex array resized to n, keeping nothing.
    bool ResizeVertices(int n);
};

class CPartition : public CRegion {
    DECLARE_SERIAL(CPartition)

public:
    // More strips than this leave the partition as it was.
    static constexpr int kMostStrips = 100000;

    CPartition() = default;
    CPartition(const CPartition& src) = default;
    CPartition& operator=(const CPartition& src) = default;

    // The region's record, then N, the snap flag and (files after version
    // 6) the strip-line flag.
    void Serialize(CArchive& ar) override;
    CMyObj* Clone() const override;
    // The Riemann sum.
    double GetArea() override;
    // The outline distance of the polygon.
    double DistanceToOutline(const Ccmplx& p, int* segment, int* component) override;
    void WriteCode(CScrGenData* writer, CString& name, CString& text) override;
    void Draw(CDC* dc) override;
    int SnapToVertex(Ccmplx& p, int flag = 0) override;
    // Rule, snap flag, strip-line flag and N; a rule outside the seven is
    // refused and the previous rule kept.
    void SetParameters(CVec<CVnt>& values) override;

    // N from the fourth master; a count below 1 or above kMostStrips keeps
    // the partition as it was.
    void Rebuild() override;
    void SizeForGraph(CProgMulPol* graph) override;
    void BuildFromGraph(CProgMulPol* graph, const Ccmplx bounds[2]) override;

    // The strips from vertex first with the height rule; the next free
    // vertex.
    int BuildStrips(CProgMulPol* graph, const Ccmplx bounds[2], int rule, int first);

    static bool IsStripRule(int rule);

    int m_stripCount = 0;
    BYTE m_snapVertices = 0;
    BYTE m_drawStripLines = 0;
};
