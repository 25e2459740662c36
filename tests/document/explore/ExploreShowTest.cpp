/*
 * Runs the study's searches on small point figures inside a real drawing and checks how rows of
 * the result lists turn into highlight objects. The fixture binds the explorer to an active
 * document with a view and remembers how many objects that document started with, so that each
 * test can count what was added. Searches fill the tables, a list call writes rows into a list
 * box, and a show call takes a row's text or index and creates or moves objects held in named
 * slots. A slot is followed by its object's identity, which lets the tests tell a moved highlight
 * from a new one. The tests also cover rows that name nothing, deletion by hand, highlights in
 * use, resets and a drawing that is not active.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ExploreTestSupport.h"
#include "core/KindIds.h"
#include "core/CmplxElementary.h"
#include "document/KorvalineDoc.h"
#include "figures/Circle.h"
#include "figures/Point.h"
#include "objects/ObjectFactory.h"
#include "objects/ObjectLists.h"
#include "objects/Scheme.h"
#include "platform/Messages.h"
#include "shell/ActiveObjects.h"
#include "support/ProgramGlobals.h"
#include "view/KorvalineView.h"

namespace kvltest {
namespace {

using Slot = CExploreShown::Slot;

// The explorer bound to a drawing that is the active one and has a view, so
// that the highlight objects are made, moved and repainted as in the program.
class ExploreShowTest : public ExploreTest {
protected:
    void SetUp() override
    {
        // The object count is taken last, after the new document is set up, so whatever it holds
        // from the start is left out of Added().
        ExploreTest::SetUp();
        m_doc = std::make_unique<CKorvalineDoc>();
        SetActiveDrawingDoc(m_doc.get());
        ASSERT_TRUE(m_doc->OnNewDocument());
        m_doc->AddView(&m_view);
        m_view.SetClientSize(200, 200);
        m_explore.m_doc = m_doc.get();
        m_baseline = m_doc->m_objects.GetCount();
    }
    void TearDown() override
    {
        // The view is a member and outlives the document deleted here, so it is detached first.
        // The active document pointer is cleared before the deletion too, otherwise it would point
        // to a destroyed object.
        m_doc->RemoveView(&m_view);
        SetActiveDrawingDoc(nullptr);
        m_doc.reset();
        ExploreTest::TearDown();
    }

    // Every search the study offers, on the selected points.
    void SearchEverything()
    {
        // The order matters: meeting points are found and then collected into rows before the
        // searches that build on them, and the second generation tree must be filled before its
        // groups can be collected from it.
        StartWithCircles();
        m_explore.FindIntersections();
        m_explore.CollectIntersections();
        m_explore.FindConcurrent();
        m_explore.FindEqualSegments();
        m_explore.FindEqualAngles();
        // The arc cosine of 0 is half of pi, so this asks for lines at right angles.
        m_explore.FindLinesAtAngle(std::acos(0.0));
        m_explore.FindSecondGenerationLines(m_output);
        m_explore.CollectSecondGeneration(m_output);
        m_explore.FindHexagonTheorems(m_output);
    }

    // Counts everything added since SetUp, which includes objects a test puts in the drawing
    // itself and not only highlights.
    int Added() const { return m_doc->m_objects.GetCount() - m_baseline; }
    int CountOfKind(int kind) const
    {
        int n = 0;
        // The comparison gives 0 or 1, so the sum is the number of objects of this kind in the
        // whole drawing, with no baseline taken off.
        for (CMyObj* obj : ObjectListToVector(m_doc->m_objects))
            n += obj->m_kind == kind;
        return n;
    }
    // Gives null when the slot has no living object in this drawing, so a test can ask again after
    // a deletion instead of keeping an old pointer.
    CMyObj* Shown(Slot slot) const { return m_explore.m_shown.Find(m_doc.get(), slot); }
    void SelectInDrawing(CMyObj* obj)
    {
        // Selection is kept in two places, a flag on the object and the document's list, and both
        // are set here. The object must already have been added to the drawing by the caller.
        obj->m_selected = 1;
        m_doc->m_selection.AddTail(obj);
    }

    // Members are destroyed in reverse order, so being declared before the document and the view
    // makes this guard go after them.
    ProgramGlobalsGuard m_globals;
    std::unique_ptr<CKorvalineDoc> m_doc;
    CKorvalineView m_view;
    int m_baseline = 0;
};

// Six points on the ellipse with half axes 4 and 2, taken at rising angles so that they form a
// convex hexagon; 0.3 gives about (3.82, 0.59). Six points on a conic are what Pascal's theorem
// needs, so the hexagon lists get rows.
const std::vector<Ccmplx> kShownEllipse = [] {
    std::vector<Ccmplx> points;
    for (const double t : {0.3, 1.1, 2.0, 3.0, 4.1, 5.3})
        points.emplace_back(4.0 * std::cos(t), 2.0 * std::sin(t));
    return points;
}();
// A triangle, the midpoints of its sides: three medians through one point.
const std::vector<Ccmplx> kMedians = {Ccmplx(0, 0), Ccmplx(6, 0), Ccmplx(0, 6),
                                      Ccmplx(3, 0), Ccmplx(0, 3), Ccmplx(3, 3)};
// Opposite sides are parallel, the diagonals meet at (1, 1) and the four corners lie on one
// circle.
const std::vector<Ccmplx> kSquare = {Ccmplx(0, 0), Ccmplx(2, 0), Ccmplx(2, 2), Ccmplx(0, 2)};

// Gives one result list and its show call a common signature, so that a loop can drive them all.
// The show returns whether the row led to anything being shown.
struct ListShow {
    const char* name;
    std::function<void(CDocExplore&, CExploreOutput&, CListBox&)> list;
    std::function<bool(CDocExplore&, const CListBox&, int)> show;
    bool byIndex = false; // the show takes the row's index, not its text
};

// The first five entries find their row by index alone; the other nine read it from the list box
// text, which is why only those can be fed made-up rows.
std::vector<ListShow> EveryList()
{
    // The inner lambda copies the member pointer, because the parameter is gone by the time the
    // returned function is called. The list box is accepted and ignored.
    auto byIndex = [](bool (CDocExplore::*show)(int)) {
        return [show](CDocExplore& e, const CListBox&, int row) { return (e.*show)(row); };
    };
    auto byText = [](bool (CDocExplore::*show)(const CListBox&, int)) {
        return [show](CDocExplore& e, const CListBox& list, int row) { return (e.*show)(list, row); };
    };
    auto plain = [](void (CDocExplore::*list)(CListBox&)) {
        // Drops the output argument, which these list calls do not take. The second generation
        // list does need it and so has a lambda of its own below.
        return [list](CDocExplore& e, CExploreOutput&, CListBox& box) { (e.*list)(box); };
    };
    return {
        {"points", plain(&CDocExplore::ListPoints), byIndex(&CDocExplore::ShowPoint), true},
        {"lines", plain(&CDocExplore::ListLines), byIndex(&CDocExplore::ShowLine), true},
        {"collinear", [](CDocExplore& e, CExploreOutput&, CListBox& box) { e.ListCollinearSets(box); },
         byIndex(&CDocExplore::ShowCollinearSet), true},
        {"parallels", plain(&CDocExplore::ListParallels), byIndex(&CDocExplore::ShowParallels), true},
        {"circles", plain(&CDocExplore::ListCircles), byIndex(&CDocExplore::ShowCircle), true},
        {"concyclic", plain(&CDocExplore::ListConcyclic), byText(&CDocExplore::ShowConcyclic)},
        {"intersections", plain(&CDocExplore::ListIntersections), byText(&CDocExplore::ShowIntersection)},
        {"concurrent", plain(&CDocExplore::ListConcurrent), byText(&CDocExplore::ShowConcurrent)},
        {"lines at an angle", plain(&CDocExplore::ListLinesAtAngle), byText(&CDocExplore::ShowLinesAtAngle)},
        {"equal segments", plain(&CDocExplore::ListEqualSegments), byText(&CDocExplore::ShowEqualSegments)},
        {"equal angles", plain(&CDocExplore::ListEqualAngles), byText(&CDocExplore::ShowEqualAngles)},
        {"second generation",
         [](CDocExplore& e, CExploreOutput& dlg, CListBox& box) { e.ListSecondGeneration(dlg, box); },
         byText(&CDocExplore::ShowSecondGeneration)},
        {"pascal", plain(&CDocExplore::ListPascal), byText(&CDocExplore::ShowPascal)},
        {"brianchon", plain(&CDocExplore::ListBrianchon), byText(&CDocExplore::ShowBrianchon)},
    };
}

TEST_F(ExploreShowTest, SelectingTwoRowsInTurnMovesTheSameLines)
{
    SelectPoints(kMedians);
    SearchEverything();
    CListBox list;
    m_explore.ListIntersections(list);
    ASSERT_GE(list.GetCount(), 2);

    ASSERT_TRUE(m_explore.ShowIntersection(list, 0));
    CMyObj* line1 = Shown(CExploreShown::kLine1);
    CMyObj* line2 = Shown(CExploreShown::kLine2);
    ASSERT_NE(line1, nullptr);
    ASSERT_NE(line2, nullptr);
    // Identities are copied out before the second show, so the comparison rests on numbers and not
    // on pointers that might have been replaced.
    const std::uint64_t identities[2] = {line1->GetIdentity(), line2->GetIdentity()};
    const int added = Added();
    EXPECT_EQ(added, 3); // two lines and their meeting point

    ASSERT_TRUE(m_explore.ShowIntersection(list, 1));
    ASSERT_NE(Shown(CExploreShown::kLine1), nullptr);
    EXPECT_EQ(Shown(CExploreShown::kLine1)->GetIdentity(), identities[0]);
    EXPECT_EQ(Shown(CExploreShown::kLine2)->GetIdentity(), identities[1]);
    EXPECT_EQ(Added(), added);
    // The lines now pass through the points of row 1.
    const TMatrix<int>& rows = m_explore.m_intersections;
    // Columns 4 and 5 of an intersection row hold the point numbers of its first line, columns 6
    // and 7 those of its second.
    EXPECT_EQ(line1->GetPoints(0)[0], m_explore.m_points[rows(1, 4)]);
    EXPECT_EQ(line1->GetPoints(0)[1], m_explore.m_points[rows(1, 5)]);
    EXPECT_EQ(line2->GetPoints(0)[0], m_explore.m_points[rows(1, 6)]);
    EXPECT_EQ(line2->GetPoints(0)[1], m_explore.m_points[rows(1, 7)]);
    CMyObj* point = Shown(CExploreShown::kPoint1);
    ASSERT_NE(point, nullptr);
    Ccmplx meeting;
    // The meeting point is worked out again from the four points, as the expected place of the
    // highlight point.
    ASSERT_TRUE(IntersectLines4(m_explore.m_points[rows(1, 4)], m_explore.m_points[rows(1, 5)],
                                m_explore.m_points[rows(1, 6)], m_explore.m_points[rows(1, 7)], meeting));
    EXPECT_NEAR(point->GetPoint(0, 0).x, meeting.x, 1e-9);
    EXPECT_NEAR(point->GetPoint(0, 0).y, meeting.y, 1e-9);
}

TEST_F(ExploreShowTest, EveryRowOfEveryListShowsThroughTheElevenHighlightObjects)
{
    for (const std::vector<Ccmplx>* points : {&kMedians, &kSquare, &kShownEllipse}) {
        // Both calls are needed between figures: Reset clears the study but leaves the highlight
        // objects in the drawing.
        m_explore.DeleteShown();
        m_explore.Reset();
        m_selection.RemoveAll();
        SelectPoints(*points);
        SearchEverything();
        int rowsShown = 0;
        for (const ListShow& l : EveryList()) {
            CListBox list;
            l.list(m_explore, m_output, list);
            for (int row = 0; row < list.GetCount(); ++row) {
                // Adds 1 for a row that shows something. A single row may show nothing, so only
                // the total is checked, after all the lists.
                rowsShown += l.show(m_explore, list, row);
                ASSERT_LE(Added(), 11) << l.name << " row " << row;
            }
        }
        EXPECT_GT(rowsShown, 0);
        // The limits per kind add up to the eleven allowed in all: 2 points, 5 lines, 2 segments,
        // 1 circle and 1 polygon.
        EXPECT_LE(CountOfKind(kPoint), 2);
        EXPECT_LE(CountOfKind(kLine), 5);
        EXPECT_LE(CountOfKind(kSegment), 2);
        EXPECT_LE(CountOfKind(kCircle), 1);
        EXPECT_LE(CountOfKind(kCloPoly), 1);
    }
    // The ellipse gives hexagons: the polygon slot was used.
    EXPECT_EQ(CountOfKind(kCloPoly), 1);
    // Cleared so that the check below sees only messages raised by the deletion.
    Messages().Clear();
    m_explore.DeleteShown();
    EXPECT_EQ(Added(), 0);
    EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(ExploreShowTest, RowsThatNameNothingShowNothing)
{
    SelectPoints(kMedians);
    SearchEverything();
    // Eight copies of a number: enough for every list.
    auto eightTimes = [](const std::string& n) {
        // For "7" this gives " 0 ->  [(7,7) ^ (7,7)] , [(7,7) ^ (7,7)]  ": a row number, then the
        // eight copies.
        return " 0 ->  [(" + n + "," + n + ") ^ (" + n + "," + n + ")] , [(" + n + "," + n + ") ^ (" + n + "," + n +
               ")]  ";
    };
    // Indexes start at 0, so a table's count is already one past its last row. The larger of the
    // two counts is therefore outside both the points and the intersections.
    const int pastEveryTable = std::max(m_explore.GetPointCount(), m_explore.GetIntersectionCount());
    struct Case {
        const char* name;
        std::string text;
    };
    const Case cases[] = {
        {"empty", ""},
        {"punctuation only", " -> (,) ^ (,) "},
        {"one number", " 7 "},
        {"past every table", eightTimes(std::to_string(pastEveryTable))},
        {"negative", eightTimes("-1")},
        {"huge", eightTimes("99999999999")},
    };
    // A selected object is put in first, because a show that fails must leave the selection as
    // well as the drawing untouched.
    CMyObj* selected = CreateObjectOfKind(kPoint, &kMedians[0], 0);
    selected->m_doc = m_doc.get();
    m_doc->AddObject(selected);
    SelectInDrawing(selected);
    const int before = Added();
    for (const Case& c : cases) {
        CListBox list;
        list.AddString(CString::FromUtf8(c.text));
        for (const ListShow& l : EveryList()) {
            // These shows ignore the text, so a bad row means nothing to them; they get bad
            // indexes further down.
            if (l.byIndex)
                continue;
            EXPECT_FALSE(l.show(m_explore, list, 0)) << c.name << " in " << l.name;
            // The list box holds one row, so index 1 is past its end.
            EXPECT_FALSE(l.show(m_explore, list, 1)) << "no such row in " << l.name;
        }
        EXPECT_EQ(Added(), before) << c.name;
        EXPECT_EQ(m_doc->m_selection.GetCount(), 1) << c.name;
    }
    // Row indexes outside the tables.
    CListBox none;
    for (const ListShow& l : EveryList())
        for (const int row : {-1, 1000000})
            EXPECT_FALSE(l.show(m_explore, none, row)) << l.name << " row " << row;
    EXPECT_EQ(Added(), before);
    EXPECT_EQ(m_doc->m_selection.GetCount(), 1);
}

TEST_F(ExploreShowTest, OnlyTheIntersectionShowKeepsTheSelection)
{
    SelectPoints(kMedians);
    SearchEverything();
    CListBox list;
    m_explore.ListIntersections(list);
    CMyObj* selected = CreateObjectOfKind(kPoint, &kMedians[0], 0);
    selected->m_doc = m_doc.get();
    m_doc->AddObject(selected);
    SelectInDrawing(selected);
    // This show has to come first: the concurrent show below clears the selection, after which
    // nothing would be left to prove that this one keeps it.
    ASSERT_TRUE(m_explore.ShowIntersection(list, 0));
    EXPECT_EQ(m_doc->m_selection.GetCount(), 1);
    ASSERT_TRUE(m_explore.ShowConcurrent(list, 0)); // its rows end the same way
    EXPECT_EQ(m_doc->m_selection.GetCount(), 0);
}

TEST_F(ExploreShowTest, AHighlightDeletedByHandIsMadeAgainAndNeverMistakenForANewObject)
{
    SelectPoints(kMedians);
    SearchEverything();
    ASSERT_TRUE(m_explore.ShowLine(0));
    CMyObj* first = Shown(CExploreShown::kLine1);
    ASSERT_NE(first, nullptr);
    // Read while the object still exists, since the pointer is not usable after the deletion. An
    // address can be used again by a later object, so the identity is what is compared.
    const std::uint64_t firstIdentity = first->GetIdentity();
    m_doc->DeleteObject(first);
    EXPECT_EQ(Shown(CExploreShown::kLine1), nullptr);

    // Objects made afterwards may take the freed place; none of them is the
    // highlight line.
    std::vector<CMyObj*> others;
    for (int i = 0; i < 8; ++i) {
        // Line i runs from (i, 0) to (i, 1), so a second end whose y is still 1 shows later that
        // the line was not taken over and moved.
        const Ccmplx ends[2] = {Ccmplx(i, 0), Ccmplx(i, 1)};
        others.push_back(CreateShapeWithPoints(kLine, ends, 2));
        ASSERT_NE(others.back(), nullptr);
    }
    EXPECT_EQ(Shown(CExploreShown::kLine1), nullptr);

    ASSERT_TRUE(m_explore.ShowLine(1));
    CMyObj* again = Shown(CExploreShown::kLine1);
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again->GetIdentity(), firstIdentity);
    for (CMyObj* other : others) {
        EXPECT_NE(other, again);
        EXPECT_EQ(other->GetPoints(0)[1].y, 1.0); // left where they were made
    }
    m_explore.DeleteShown();
    EXPECT_EQ(Added(), 8); // only the highlight line went
}

TEST_F(ExploreShowTest, AHighlightSomethingWasBuiltOnStaysWithAMessage)
{
    SelectPoints(kMedians);
    SearchEverything();
    CListBox list;
    m_explore.ListEqualAngles(list);
    // Either list will do, as both kinds of row fill the first point slot; the fallback covers a
    // figure that gives no equal angles.
    if (list.GetCount() == 0) {
        m_explore.ListIntersections(list);
        ASSERT_TRUE(m_explore.ShowIntersection(list, 0));
    } else {
        ASSERT_TRUE(m_explore.ShowEqualAngles(list, 0));
    }
    // Adds a circle highlight, so the deletion below has free objects to remove next to the one
    // that must stay.
    ASSERT_TRUE(m_explore.ShowCircle(0));
    CMyObj* point = Shown(CExploreShown::kPoint1);
    ASSERT_NE(point, nullptr);
    CScheme scheme;
    point->m_scheme = &scheme; // a construction was made on it
    Messages().Clear();

    m_explore.DeleteShown();
    // Only the point in use remains, and its slot still holds it, which is what lets a later
    // DeleteShown remove it.
    EXPECT_EQ(Added(), 1);
    EXPECT_EQ(Shown(CExploreShown::kPoint1), point);
    EXPECT_EQ(Shown(CExploreShown::kLine1), nullptr);
    EXPECT_EQ(Shown(CExploreShown::kCircleSlot), nullptr);
    ASSERT_EQ(Messages().messages.size(), 1u);
    EXPECT_EQ(Messages().LastText(), LoadResString(1342));
    EXPECT_EQ(Messages().beeps.size(), 1u);
    // The scheme is a local that ends with this test body, before the drawing is torn down, so the
    // point must not keep its address.
    point->m_scheme = nullptr;

    // Free again, it goes with the next deletion.
    m_explore.DeleteShown();
    EXPECT_EQ(Added(), 0);
}

TEST_F(ExploreShowTest, ResetKeepsTheHighlightObjects)
{
    SelectPoints(kSquare);
    SearchEverything();
    ASSERT_TRUE(m_explore.ShowLine(0));
    const std::uint64_t identity = Shown(CExploreShown::kLine1)->GetIdentity();
    // Reset forgets the results but not the slots. The next show therefore moves the existing
    // line, where a lost slot would leave the old line behind and add a second one.
    m_explore.Reset();
    EXPECT_NE(Shown(CExploreShown::kLine1), nullptr);
    SearchEverything();
    ASSERT_TRUE(m_explore.ShowLine(1));
    EXPECT_EQ(Shown(CExploreShown::kLine1)->GetIdentity(), identity);
    EXPECT_EQ(Added(), 1);
}

TEST_F(ExploreShowTest, SteppingThroughAGroupShowsTheMembersLinesAndMeetingPoint)
{
    SelectPoints(kShownEllipse);
    SearchEverything();
    ASSERT_GT(m_explore.m_secondGenerationGroups.GetCount(), 0);
    CMyObj* selected = CreateObjectOfKind(kPoint, &kShownEllipse[0], 0);
    selected->m_doc = m_doc.get();
    m_doc->AddObject(selected);
    SelectInDrawing(selected);
    const CVec<int>& group = m_explore.m_secondGenerationGroups[0];
    const TMatrix<int>& rows = m_explore.m_intersections;
    // Zero stands for not yet taken; the first step sets it and later steps must match it.
    std::uint64_t identity = 0;
    int position = 0;
    for (int step = 0; step < group.GetCount(); ++step) {
        // Read before the call, because StepThroughGroup shows the member at the current position
        // and then moves the position on. In a group 2, 0, 1 starting at position 0, the first
        // call shows 2.
        const int e = group[position];
        ASSERT_TRUE(m_explore.StepThroughGroup(m_output, 0, &position, 1));
        CMyObj* line1 = Shown(CExploreShown::kLine1);
        CMyObj* line2 = Shown(CExploreShown::kLine2);
        CMyObj* point = Shown(CExploreShown::kPoint1);
        ASSERT_NE(line1, nullptr);
        ASSERT_NE(line2, nullptr);
        ASSERT_NE(point, nullptr);
        EXPECT_EQ(line1->GetPoints(0)[0], m_explore.m_points[rows(e, 4)]);
        EXPECT_EQ(line2->GetPoints(0)[1], m_explore.m_points[rows(e, 7)]);
        Ccmplx meeting;
        ASSERT_TRUE(IntersectLines4(m_explore.m_points[rows(e, 4)], m_explore.m_points[rows(e, 5)],
                                    m_explore.m_points[rows(e, 6)], m_explore.m_points[rows(e, 7)], meeting));
        EXPECT_NEAR(point->GetPoint(0, 0).x, meeting.x, 1e-9);
        if (identity == 0)
            identity = line1->GetIdentity();
        EXPECT_EQ(line1->GetIdentity(), identity);
        EXPECT_EQ(Added(), 4); // the selected point, two lines, their meeting point
    }
    // Stepping leaves the user's selection alone.
    EXPECT_EQ(m_doc->m_selection.GetCount(), 1);
}

// The circle slot's first circle goes through the three points of the row at
// every size and place: only points that are collinear for the figure's own
// size give the stand-in circle.
TEST_F(ExploreShowTest, AFirstCircleGoesThroughItsThreePointsAtEverySizeAndPlace)
{
    for (const Ccmplx& centre : {Ccmplx(0, 0), Ccmplx(7.25, -3.5), Ccmplx(-1234.5, 987.25)}) {
        for (const double radius : {5e-4, 1.0, 5e3}) {
            SCOPED_TRACE(::testing::Message() << centre.x << ", " << centre.y << " radius " << radius);
            // Removing the old circle makes each round create its circle afresh instead of moving
            // the one from the round before.
            m_explore.DeleteShown();
            m_explore.Reset();
            m_selection.RemoveAll();
            // All three directions have length 1 (0.36 + 0.64 = 1 for the last), so the circle
            // through the points has exactly this centre and radius.
            SelectPoints({centre + radius * Ccmplx(1, 0), centre + radius * Ccmplx(0, 1),
                          centre + radius * Ccmplx(-0.6, -0.8)});
            ASSERT_TRUE(Start());
            CListBox list;
            // The row is written by hand and names points 0, 1 and 2, so no concyclic search has
            // to run first.
            list.AddString(CString(" 0 (3) ->   0,  1,  2, "));
            ASSERT_TRUE(m_explore.ShowConcyclic(list, 0));
            CMyObj* circle = Shown(CExploreShown::kCircleSlot);
            ASSERT_NE(circle, nullptr);
            // The tolerance grows with the figure: 5e-10 for the smallest radius and 5e-3 for the
            // largest.
            EXPECT_LT((circle->GetPoints(0)[0] - centre).Abs(), 1e-6 * radius);
            EXPECT_NEAR(RadiusOfCircleOrArc(circle), radius, 1e-6 * radius);
        }
    }
}

TEST_F(ExploreShowTest, StoppedOrDegenerateSearchesShowNothingOrADegenerateObject)
{
    // Collinear points: no circles (the stop also leaves none), no meeting
    // points; a concyclic row naming three collinear points still gives the
    // circle slot a circle.
    SelectPoints({Ccmplx(0, 0), Ccmplx(1, 0), Ccmplx(2, 0)});
    m_stop.script = {true};
    SearchEverything();
    EXPECT_FALSE(m_explore.ShowCircle(0));
    CListBox list;
    list.AddString(CString(" 0 (3) ->   0,  1,  2, "));
    EXPECT_TRUE(m_explore.ShowConcyclic(list, 0));
    EXPECT_NE(Shown(CExploreShown::kCircleSlot), nullptr);
    CListBox parallel;
    parallel.AddString(CString(" 0 ->  (0,1) ^ (1,2) "));
    EXPECT_TRUE(m_explore.ShowLinesAtAngle(parallel, 0));
    EXPECT_EQ(Shown(CExploreShown::kPoint1), nullptr);
    EXPECT_FALSE(m_explore.ShowSecondGeneration(parallel, 0)); // no intersection rows

    // A drawing that is not the active one gets nothing.
    SetActiveDrawingDoc(nullptr);
    EXPECT_FALSE(m_explore.ShowPoint(0));
    // The active drawing is restored before the explorer's own pointer is cleared, so each refusal
    // has just one cause.
    SetActiveDrawingDoc(m_doc.get());
    m_explore.m_doc = nullptr;
    EXPECT_FALSE(m_explore.ShowPoint(0));
    // Called with no drawing bound; once the pointer is back, showing a point has to work again.
    m_explore.DeleteShown();
    m_explore.m_doc = m_doc.get();
    EXPECT_TRUE(m_explore.ShowPoint(0));
}

} // namespace
} // namespace kvltest
