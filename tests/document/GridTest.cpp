// The grid: its packed code, exact cells that leave the scale as it is,
// snapping and switching it on and off.
#include <gtest/gtest.h>

#include <utility>

#include "DocumentTestSupport.h"
#include "core/CmplxPointArrays.h"
#include "document/GridCode.h"
#include "document/KorvalineDoc.h"
#include "figures/Axes.h"
#include "support/ProgramGlobals.h"

namespace {

// Fixture for the packed grid code and what follows from it. SetGridCode stores the code,
// ApplyGridToScale works out the exact cells m_gridCellX and m_gridCellY from it, and
// ActivateSheet comes before pixels are asked for or points snapped; the tests keep that order.
// The grid dialog's choices are statics of the program, so the fixture holds guards that outlive
// each test body.
class GridTest : public kvltest::DocumentTest {
protected:
    // Sets a scale of whole pixels a unit. The rests are cleared so that no fraction is added to
    // it, and the axes are given the sheet last because they keep a range of their own, which
    // would otherwise hold the old scale.
    void SetScale(int sx, int sy)
    {
        m_doc->RestoreExactScale();
        m_doc->m_sheet.sclx = sx;
        m_doc->m_sheet.scly = sy;
        m_doc->m_scaleRestX = 0;
        m_doc->m_scaleRestY = 0;
        m_doc->GetSheetAxes()->SetRange(m_doc->m_sheet);
    }
    kvltest::ProgramGlobalsGuard m_globals;
    // The grid dialog's remembered choice, cells and step, given back.
    struct DialogGridGuard {
        // These are copied when the fixture is built, before the test body can change the statics.
        int selector = s_gridSelector;
        int mesh = s_gridMesh;
        int mesh2 = s_gridMesh2;
        // A destructor also runs after an ASSERT has ended the test early, so a mesh of 8 set here
        // does not reach a later test.
        ~DialogGridGuard()
        {
            s_gridSelector = selector;
            s_gridMesh = mesh;
            s_gridMesh2 = mesh2;
        }
    } m_dialogGrid;
};

// The grid button once rounded the scale to whole cells: the sheet grew
// (20.49 x 29.19 cm became 21.40 x 30.49) and the figure moved. Now the
// scale, the sheet and every point's pixel stay; the cells are exact.
TEST_F(GridTest, TheGridKeepsTheScaleTheSheetAndThePixelsOfTheFigure)
{
    // The cells mostly do not divide the scale: 47 / 5 is 9.4 pixels, and rounding that to 9 would
    // shrink the scale to 45.
    struct Case {
        int sx;
        int sy;
        int cells;
    } cases[] = {{47, 50, 5}, {10, 10, 3}, {2000, 1999, 7}, {40, 40, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sx);
        SetScale(c.sx, c.sy);
        // Code 0 makes the first ToggleGrid below take the path of a drawing that never had a
        // grid.
        m_doc->SetGridCode(0);
        m_doc->ApplyGridToScale();
        // WorldToDevicePoint is given no sheet, so the drawing's own has to be the active one
        // before it is called.
        m_doc->ActivateSheet();
        // At 47 pixels a unit 3.7 lies 173.9 pixels from the origin, at 45 only 166.5, so a
        // rounded scale would move the point visibly.
        const Ccmplx p(3.7, -12.25);
        const CPoint before = WorldToDevicePoint(p);
        const AxesRange sheet = m_doc->m_sheet;
        // A drawing that never had a grid gets a visible one.
        m_doc->ToggleGrid(TRUE);
        // m_iShowUseGrid is the code without its last four digits, and its thousands are the kind:
        // 22000004 gives 2200 and then 2, a visible grid.
        EXPECT_EQ(m_doc->m_iShowUseGrid / 1000, 2);
        EXPECT_EQ(m_doc->m_sheet.sclx, sheet.sclx);
        EXPECT_EQ(m_doc->m_sheet.scly, sheet.scly);
        EXPECT_EQ(m_doc->m_sheet.width, sheet.width);
        EXPECT_EQ(m_doc->m_sheet.height, sheet.height);
        EXPECT_EQ(m_doc->GetSheetAxes()->m_range.sclx, sheet.sclx);
        EXPECT_EQ(WorldToDevicePoint(p), before);
        m_doc->SetGridCode(20000000 + c.cells);
        m_doc->ApplyGridToScale();
        EXPECT_DOUBLE_EQ(m_doc->m_gridCellX, static_cast<double>(c.sx) / c.cells);
        EXPECT_DOUBLE_EQ(m_doc->m_gridCellY, static_cast<double>(c.sy) / c.cells);
        EXPECT_EQ(m_doc->m_sheet.sclx, c.sx);
        m_doc->ToggleGrid(FALSE);
        EXPECT_EQ(m_doc->m_iShowUseGrid / 1000, 0);
        EXPECT_EQ(m_doc->m_sheet.sclx, c.sx);
        EXPECT_EQ(WorldToDevicePoint(p), before);
    }
}

TEST_F(GridTest, TheFileHoldsTheScaleWithTheGrid)
{
    SetScale(47, 47);
    m_doc->SetGridCode(10000005);
    m_doc->ApplyGridToScale();
    SavedBytes("g.kvl");
    EXPECT_EQ(m_doc->m_sheet.sclx, 47);
    NewDrawing();
    // ApplyGridToScale is not called after this, so the cell of 47 / 5 = 9.4 has to be worked out
    // by the opening itself.
    ASSERT_TRUE(m_doc->OnOpenDocument(PathOf("g.kvl").c_str()));
    EXPECT_EQ(m_doc->m_sheet.sclx, 47);
    EXPECT_DOUBLE_EQ(m_doc->m_gridCellX, 9.4);
}

TEST_F(GridTest, CodesWithoutAGridOrWithoutCellsOrTooManyCells)
{
    struct Case {
        const char* what;
        int code;
        double cell;
    };
    const Case cases[] = {
        {"a negative code is no grid", -20000005, -1},
        {"a code of 0 is no grid", 0, -1},
        {"no cells count as one", 10000000, 47},
        {"cells under a pixel are kept exact (and neither drawn nor snapped to)", 10000100, 0.47},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetScale(47, 47);
        // A value no grid gives: where it is still -1 afterwards, ApplyGridToScale left the cell
        // alone.
        m_doc->m_gridCellX = -1;
        m_doc->SetGridCode(c.code);
        m_doc->ApplyGridToScale();
        EXPECT_EQ(m_doc->m_sheet.sclx, 47);
        EXPECT_DOUBLE_EQ(m_doc->m_gridCellX, c.cell);
    }
}

TEST_F(GridTest, PointsSnapToTheNodesNearestThem)
{
    // The origin is set before SetScale, which passes the whole sheet on to the axes.
    m_doc->m_sheet.ox = 481;
    m_doc->m_sheet.oy = 481;
    SetScale(50, 50);
    m_doc->SetGridCode(10000005);
    m_doc->ApplyGridToScale();
    m_doc->ActivateSheet();
    ASSERT_DOUBLE_EQ(m_doc->m_gridCellX, 10);
    // Cells of 10 pixels from the origin at 481 put nodes at 1, 11 and 21. 15 is nearer to 11; 16
    // is 5 from both neighbours and goes to the greater, as 6 does.
    const struct {
        int in;
        int out;
    } cases[] = {{15, 11}, {16, 21}, {11, 11}, {1, 1}, {5, 1}, {6, 11}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        POINT pt{c.in, c.in};
        // The result says that a grid is in use, not that the point moved: 11 is a node already
        // and still gives 1.
        EXPECT_EQ(m_doc->SnapToGrid(&pt), 1);
        EXPECT_EQ(pt.x, c.out);
        EXPECT_EQ(pt.y, c.out);
    }

    // Exact cells of 9.4 pixels: every fifth node is a unit tick.
    SetScale(47, 47);
    m_doc->SetGridCode(10000005);
    m_doc->ApplyGridToScale();
    m_doc->ActivateSheet();
    // Nodes lie at 481, 490.4 and so on up to 528, the fifth. 486 is 4.4 from 490.4 but 5 from
    // 481, so it goes to 490; 434 is the fifth node on the other side.
    for (const auto& c : {std::pair{527, 528}, std::pair{486, 490}, std::pair{485, 481}, std::pair{434, 434}}) {
        SCOPED_TRACE(c.first);
        POINT pt{c.first, c.first};
        EXPECT_EQ(m_doc->SnapToGrid(&pt), 1);
        EXPECT_EQ(pt.x, c.second);
    }

    // Cells of a pixel or less than two do not divide by zero.
    m_doc->SetGridCode(10000040);
    m_doc->ApplyGridToScale();
    m_doc->ActivateSheet();
    // 47 / 40 is 1.175 pixels. Such a grid still answers 1 but leaves the point where it is.
    ASSERT_LT(m_doc->m_gridCellX, 2);
    POINT pt{37, 38};
    EXPECT_EQ(m_doc->SnapToGrid(&pt), 1);
    EXPECT_EQ(pt.x, 37);
    EXPECT_EQ(pt.y, 38);

    m_doc->SetGridCode(0);
    m_doc->ApplyGridToScale();
    pt = POINT{15, 16};
    EXPECT_EQ(m_doc->SnapToGrid(&pt), 0);
    EXPECT_EQ(pt.x, 15);
}

TEST_F(GridTest, TheCodeOfAChoiceKeepsEachPartInItsDigits)
{
    // From the left the digits are one for the kind, one for the style, two for the step of
    // thicker lines and four for the cells: 2, 2, 04, 0005.
    EXPECT_EQ(EncodeGridCode(kGridChoiceLines, 5, 4), 22040005);
    EXPECT_EQ(EncodeGridCode(kGridChoicePoints, 5, 0), 21000005);
    EXPECT_EQ(EncodeGridCode(kGridChoiceInvisible, 8, 0), 12000008);
    EXPECT_EQ(EncodeGridCode(kGridChoiceNone, 8, 3), 2030008);
    // A thicker-line step of 100 would carry into the style digit.
    const int code = EncodeGridCode(kGridChoicePoints, 5, 100);
    // Added unchecked, 100 steps would turn 21000005 into 22000005, points into lines; the step is
    // held at 99.
    EXPECT_EQ(GridStyleOf(code), 1);
    EXPECT_EQ(GridStepOf(code), 99);
    EXPECT_EQ(GridKindOf(code), 2);
    // The cells have four digits, so 12345 would spill a 1 into the step; 9999 is the most they
    // hold.
    EXPECT_EQ(GridCellsOf(EncodeGridCode(kGridChoiceLines, 12345, 0)), 9999);
}

TEST_F(GridTest, SwitchingTheGridOnAndOff)
{
    // The rows that fall back on the dialog expect these values, 4 cells and no thicker lines, as
    // 22000004.
    s_gridMesh = 4;
    s_gridMesh2 = 0;
    struct Case {
        const char* what;
        int code;
        BOOL on;
        int after;
    };
    // Switching off a visible grid takes away the kind digit alone, 22030005 to 2030005, and that
    // remainder is what lets switching on restore style, step and cells.
    const Case cases[] = {
        {"an invisible grid becomes visible", 12030005, TRUE, 22030005},
        {"an invisible grid is not switched off", 12030005, FALSE, 12030005},
        {"a visible grid goes off keeping its parts", 22030005, FALSE, 2030005},
        {"lines come back as lines, with their own cells and step", 2030005, TRUE, 22030005},
        {"a drawing that never had a grid gets the dialog's cells, as lines", 0, TRUE, 22000004},
        {"a negative code counts as never having had a grid", -5, TRUE, 22000004},
        {"a code without cells takes the dialog's cells", 2030000, TRUE, 22000004},
        {"a style digit of no choice comes back as lines", 7030005, TRUE, 22030005},
        {"points come back as points", 1030005, TRUE, 21030005},
        {"a visible grid stays on", 22030005, TRUE, 22030005},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_doc->SetGridCode(c.code);
        m_doc->ApplyGridToScale();
        m_doc->ToggleGrid(c.on);
        EXPECT_EQ(m_doc->GetGridCode(), c.after);
        EXPECT_EQ(m_doc->m_iShowUseGrid, c.after / 10000);
    }
}

// Switching on a drawing that never had a grid takes the dialog's last grid
// when it drew one, and lines when its last choice drew nothing: never the
// invisible grid, which nothing would switch off again.
TEST_F(GridTest, SwitchingOnADrawingWithoutAGridShowsTheDialogsGrid)
{
    s_gridMesh = 8;
    s_gridMesh2 = 2;
    const struct {
        int dialogChoice;
        int after;
    } cases[] = {{kGridChoiceNone, 22020008},
                 {kGridChoiceInvisible, 22020008},
                 {kGridChoicePoints, 21020008},
                 {kGridChoiceLines, 22020008}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dialogChoice);
        s_gridSelector = c.dialogChoice;
        m_doc->SetGridCode(0);
        m_doc->ApplyGridToScale();
        m_doc->ToggleGrid(TRUE);
        EXPECT_EQ(m_doc->GetGridCode(), c.after);
        EXPECT_TRUE(m_doc->IsGridShown());
        EXPECT_EQ(m_doc->m_iShowUseGrid / 1000, 2);
        // The toggle also writes its choice back to the dialog: after none or invisible the
        // selector stands at lines, matching the grid now shown.
        EXPECT_EQ(s_gridSelector, c.after / 1000000 == 21 ? kGridChoicePoints : kGridChoiceLines);
    }
    // No kind, kind 0 with its parts kept, kind 1 and a negative code are all not shown. The comma
    // operator sets the code before IsGridShown is asked, with no ApplyGridToScale between them.
    for (const int code : {0, 2050005, 12050005, -1})
        EXPECT_FALSE((m_doc->SetGridCode(code), m_doc->IsGridShown())) << code;
}

} // namespace
