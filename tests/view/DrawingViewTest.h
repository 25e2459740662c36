#pragma once
// A drawing view over a drawing whose sheet is 200 x 200 pixels (origin at
// its centre, 10 pixels per unit, no axes drawn) and a client area larger
// than the sheet, so that grey shows right of and below it.
#include <QImage>

#include "core/Cmplx.h"
#include "support/FigureTest.h"
#include "view/KorvalineView.h"
#include "view/MyTool.h"

namespace viewtest {

class DrawingViewTest : public kvltest::FigureTest {
protected:
    void SetUp() override;
    void TearDown() override;

    CMyObj* AddPoint(const Ccmplx& at);
    CMyObj* AddSegment(const Ccmplx& a, const Ccmplx& b);
    CMyObj* AddCircle(const Ccmplx& centre, double radius);
    // The client picture with everything invalidated repainted.
    const QImage& Picture();

    CKorvalineView m_view;
};

// The same view with a current tool whose stages the tests add, driven by
// mouse gestures.
class ToolViewTest : public DrawingViewTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Press, a move half-way, a move to the end, release.
    void Drag(const CPoint& from, const CPoint& to, UINT flags = 0);
    void Click(const CPoint& at, UINT flags = 0);

    CMyTool m_tool;
};

// The logical pixel of a world point on that sheet.
CPoint SheetPixel(const Ccmplx& p);
bool IsWhite(const QImage& image, int x, int y);
bool IsGrey(const QImage& image, int x, int y);

} // namespace viewtest
