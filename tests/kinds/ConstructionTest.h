#pragma once
// The fixture of the construction-routine tests: a drawing with the sheet
// of the figure tests, a current tool whose stages the tests fill as the
// tool machine would, and ways to make free figures and to drag them.
#include <utility>
#include <vector>

#include "core/Cmplx.h"
#include "support/FigureTest.h"
#include "view/MyTool.h"

class CDepData;
class CGroupObj;

namespace kindtest {

class ConstructionTest : public kvltest::FigureTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Free objects of the factory, in the drawing.
    CMyObj* Point(const Ccmplx& at);
    CMyObj* Figure(int kind, const std::vector<Ccmplx>& pts);
    // A list object holding value, in the drawing.
    CMyObj* Value(double value);

    // The tool's stages replaced by one per pick: (object, point from 1).
    void Picks(const std::vector<std::pair<CMyObj*, int>>& picks);
    // The build routine of routineKind called as a stage calls it.
    CMyObj* Build(int routineKind, int objectKind, const Ccmplx& click = Ccmplx(), int keyFlags = 0);
    // As Build, and like the tool's stage a result the build left out of the
    // drawing is added to it.
    CMyObj* BuildAsTool(int routineKind, int objectKind, const Ccmplx& click = Ccmplx(), int keyFlags = 0);
    // The object dragged as the selection tool drags it: point i to p, then
    // its dependants recomputed.
    void DragTo(CMyObj* obj, const Ccmplx& p, int i = 0);
    // Points 0, 1, ... of obj set to pts, then its dependants recomputed.
    void MovePoints(CMyObj* obj, const std::vector<Ccmplx>& pts);
    // obj's record.
    static CDepData* Record(CMyObj* obj);
    static CGroupObj* Group(CMyObj* obj);

    int ObjectCount() const;

    CMyTool m_tool;
};

// Points agree within 1e-9.
::testing::AssertionResult Near(const Ccmplx& actual, const Ccmplx& expected, double tolerance = 1e-9);

} // namespace kindtest
