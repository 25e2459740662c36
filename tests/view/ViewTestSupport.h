#pragma once
// Fixtures of the view tests: an active drawing holding plain objects (a
// world box whose corners are the vertices) and a current tool whose stages
// the tests fill.
#include "core/Cmplx.h"
#include "objects/MyObj.h"
#include "support/DrawingTest.h"
#include "view/MyTool.h"

namespace viewtest {

class ViewTest : public kvltest::DrawingTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new object of the document whose box is the single point at.
    CMyObj* NewObject(Ccmplx at = Ccmplx(), bool inDocument = true);
    // A new stage of the current tool holding obj, picked at point (1-based).
    CToolStage* Pick(CMyObj* obj, int point = 1);

    CMyTool m_tool;
};

} // namespace viewtest
