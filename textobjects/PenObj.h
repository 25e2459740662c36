#pragma once
// Tracing pens: points that follow another object and, while a function key
// is held, leave a trace curve (kMultiPolygon) in the drawing that grows by a
// vertex whenever the pen has moved far enough. The pen follows a point of
// its master and traces while F7 is held; the envelope pen follows a side of
// its master and traces, while F8 is held, where two consecutive positions
// of that line meet.
//
// The settings below belong to every pen and are read at each call, so a
// change takes effect at once, also during a running trace; a pen keeps the
// step and gap it was made with only in its record.
#include "core/Cmplx.h"
#include "figures/Point.h"

class Compo;
class CMultiPoly;

class CPenObj : public CPointObj {
    DECLARE_SERIAL(CPenObj)

public:
    static double s_penStep;      // smallest move recorded (max-norm)
    static double s_penGap;       // largest move that continues the piece
    static int s_penPoints;       // first capacity of a piece
    static int s_penGrowPoints;   // grow step of the pieces while tracing

    CPenObj();
    CPenObj(const CPenObj& src);
    CPenObj& operator=(const CPenObj&) = delete;
    ~CPenObj() override;

    // The point's record, then the step and the gap.
    void Serialize(CArchive& ar) override;
    // Every field but the trace: the copy is idle.
    CMyObj* Clone() const override;
    // The pen's settings at the moment it is made.
    void SetAllPoints(const Ccmplx& p) override;
    CRect* GetScreenRect(CRect* out) override;
    CRect* GetBoundingRect(CRect* out) override;
    // The box of the nib around the point.
    void RecalcExtent() override;
    void Draw(CDC* dc) override;
    // Nothing snaps to a pen.
    int SnapToVertex(Ccmplx& p, int flag = 0) override;

    // Moves to point i of obj and traces there while F7 is held; the first
    // move without it ends the trace.
    virtual void MoveToPointOf(CMyObj* obj, int i);

    // A new trace curve at p, added to the drawing; null when none could be
    // made. F10 held asks for the trace to be recognised when it ends.
    CMyObj* StartTrace(const Ccmplx& p);
    void AddTracePoint(const Ccmplx& p);
    void StartPiece(const Ccmplx& p);
    // Recognises the trace when asked (a line, circle, conic or polygon;
    // with F9 down the last piece is closed first) and lets it go.
    void EndTrace();
    bool IsTracing() const { return m_trace != nullptr; }
    // The running trace while it is still in the pen's drawing; else null.
    CMultiPoly* LiveTrace() const;

    CMyObj* m_trace = nullptr; // owned by the drawing
    Ccmplx m_pieceStart;
    Ccmplx m_lastPoint;
    double m_minStep = 0.05;
    double m_jumpLimit = 3.0;
    int m_recognize = 0;
    Compo* m_piece = nullptr; // owned by the trace
    int m_pieceCapacity = 100;
    int m_savedGrowStep = 100;

protected:
    // After a move: a trace that has left the active drawing is forgotten,
    // otherwise repainted.
    void AfterMove();
    // Lets the trace go and gives the components their grow step back.
    void ReleaseTrace();

private:
    std::uint64_t m_traceIdentity = 0;
};

class CEnvelopePen : public CPenObj {
    DECLARE_SERIAL(CEnvelopePen)

public:
    CEnvelopePen() = default;
    CEnvelopePen(const CEnvelopePen& src) = default;
    CEnvelopePen& operator=(const CEnvelopePen&) = delete;

    CMyObj* Clone() const override;
    // Side i of obj becomes the current line; while F8 is held the meeting
    // point of the previous and the current line is traced, else the pen
    // rests at the middle of the line.
    void MoveToPointOf(CMyObj* obj, int i) override;

    Ccmplx m_previousLine[2];
    Ccmplx m_currentLine[2];
    int m_skipFirst = 0;
};

