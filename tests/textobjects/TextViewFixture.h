#pragma once
// Texts as a user meets them: a drawing with a real view in a window
// (offscreen), the selection tool current, a sheet of 600 x 400 pixels with
// the origin at (300, 200) and 20 pixels a unit.
#include <QAbstractScrollArea>
#include <memory>

#include "core/Cmplx.h"
#include "support/DrawingTest.h"
#include "view/KorvalineView.h"
#include "view/MyTool.h"

class CTextObj;

namespace texttest {

class TextViewTest : public kvltest::DrawingTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The sheet measured in centimetres (unit factor 2.54) or inches, with
    // scale pixels a unit and the origin at (ox, oy).
    void UseSheet(bool centimetres, int scale = 20, int ox = 300, int oy = 200);
    using DrawingTest::UseSheet;
    // The logical (sheet) pixel of a world point.
    static CPoint Pixel(const Ccmplx& p);
    CMyObj* AddPoint(const Ccmplx& at);
    CMyObj* AddSegment(const Ccmplx& a, const Ccmplx& b);
    // A text of the default style with its box from a to b (reduced corner).
    CTextObj* AddText(const CString& text, const Ccmplx& a, const Ccmplx& b);

    // Mouse and keys through the view's window, at logical pixels.
    void MoveMouseTo(const CPoint& at);
    void Click(const CPoint& at, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void DoubleClick(const CPoint& at, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Types the UTF-8 text, character by character, into the in-place
    // editor while one runs, else into the view's window.
    void TypeIntoView(const char* utf8);
    // The text objects of the drawing, in drawing order.
    std::vector<CTextObj*> Texts() const;

    CKorvalineView m_view;
    std::unique_ptr<QAbstractScrollArea> m_window;
    CMyTool m_tool;
};

} // namespace texttest
