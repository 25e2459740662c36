// The list tools as the user drives them on a real view, at several sheet
// sizes and far from the origin: a table of one datum of many polygons
// (3512), of many arcs and circles (3513), the data of one object (3511) and
// the value of a formula at lists (5642). Each table follows its masters
// when they are dragged with the selection tool, and keeps doing so after
// the drawing is saved and loaded again.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "ScaledToolTest.h"
#include "TestSupport.h"
#include "core/KindIds.h"
#include "core/NumberTexts.h"
#include "core/Tolerance.h"
#include "document/KorvalineDoc.h"
#include "figures/Arc.h"
#include "objects/ObjectFactory.h"
#include "objects/Scheme.h"
#include "textobjects/Formula.h"
#include "textobjects/ListDefinition.h"
#include "textobjects/MyList.h"
#include "view/ControlObjectServices.h"
#include "view/ListTools.h"
#include "view/ToolTable.h"

using namespace viewtest;

namespace {

constexpr int kListSelectTool = 3932;
constexpr int kManyObjectsTool = 3512;
constexpr int kManyArcsTool = 3513;
constexpr int kOneObjectTool = 3511;
constexpr UINT kListUpKey = 38;
constexpr UINT kListDownKey = 40;

// Runs each test at every sheet place of the suite. Positions in the tests are given in units of
// the place, which the helpers turn into world points or mouse positions.
class ListToolsTest : public ScaledToolTest, public ::testing::WithParamInterface<SheetPlace> {
protected:
    void SetUp() override
    {
        ScaledToolTest::SetUp();
        UseSheetPlace(GetParam());
        // GetListDefinition gives a reference to settings shared by the whole program. The tests
        // write through it, so a copy is kept here and assigned back in TearDown.
        m_savedDefinition = GetListDefinition();
        // The list tools as the start-up binds them, whatever a test before
        // left in the tool table.
        BindListServices();
        BindControlObjectServices();
    }
    void TearDown() override
    {
        GetListDefinition() = m_savedDefinition;
        ScaledToolTest::TearDown();
    }

    CMyObj* AddTriangle(const Ccmplx& a, const Ccmplx& b, const Ccmplx& c)
    {
        // Made in the active drawing, as the triangle tool makes it.
        const Ccmplx corners[3] = {W(a), W(b), W(c)};
        return CreateObjectOfKindEx(kTriangle, 3, corners, false);
    }
    // The third point gives only the direction of the arc's end: with centre (4, 4), start (6, 4)
    // and (4, 9) the radius is 2, from the start, although the last point is 5 away.
    CMyObj* AddArc(const Ccmplx& centre, const Ccmplx& start, const Ccmplx& towardsEnd)
    {
        const Ccmplx at = W(centre);
        auto* arc = static_cast<CArcObj*>(CreateObjectOfKind(kArc, &at, 0));
        arc->SetByAngleDirection(W(centre), W(start), W(towardsEnd));
        arc->RecalcExtent();
        return AddToDocument(arc);
    }
    // The lists the last action made.
    std::vector<CMyList*> ListsSince(const std::set<CMyObj*>& before) const
    {
        std::vector<CMyList*> out;
        for (CMyObj* obj : Objects())
            if (before.count(obj) == 0 && obj->m_kind == kListObject)
                out.push_back(static_cast<CMyList*>(obj));
        return out;
    }
    std::set<CMyObj*> Contents() const
    {
        const std::vector<CMyObj*> all = Objects();
        return {all.begin(), all.end()};
    }
    // The one list a tool made, or null after a failed expectation.
    CMyList* OnlyListSince(const std::set<CMyObj*>& before) const
    {
        // A plain expectation, since a function that returns a value cannot use ASSERT. Callers
        // stop on the null instead.
        const std::vector<CMyList*> made = ListsSince(before);
        EXPECT_EQ(made.size(), 1u);
        return made.size() == 1 ? made[0] : nullptr;
    }
    // A click at the middle of obj's box on the screen.
    void ClickObject(CMyObj* obj)
    {
        // ClickUnits wants units of the sheet place, so the box centre goes from pixels to world
        // and from there to units. With ox = 100 and sclx = 10, pixel 130 is world x = 3; with a
        // place centre at x = 1 and a unit of 2 that becomes 1. The y term is reversed because
        // pixel rows grow downwards.
        CRect box;
        obj->GetScreenRect(&box);
        box.NormalizeRect();
        const AxesRange& sheet = m_doc->m_sheet;
        const Ccmplx world(((box.left + box.right) / 2.0 - sheet.ox) / sheet.sclx,
                           (sheet.oy - (box.top + box.bottom) / 2.0) / sheet.scly);
        ClickUnits((1.0 / m_place.unit) * (world - m_place.centre));
    }
    void DragPoint(const Ccmplx& from, const Ccmplx& to)
    {
        // Makes the selection tool current, so a test must choose its list tool again before it
        // builds another table. A failed ASSERT leaves only this helper.
        ASSERT_EQ(SelectToolForCommand(kListSelectTool, false), 1);
        DragUnits(from, to);
    }
    // After a reload: the one list of the drawing with that list kind.
    CMyList* ListOfKind(int listKind) const
    {
        // A second list of the same kind fails the expectation without ending the search.
        CMyList* found = nullptr;
        for (CMyObj* obj : Objects())
            if (auto* list = dynamic_cast<CMyList*>(obj); list != nullptr && list->m_listKind == listKind) {
                EXPECT_EQ(found, nullptr);
                found = list;
            }
        return found;
    }
    // Rounding errors grow with the size of the coordinates, so the tolerance grows with the unit
    // and with the distance of the place from the origin: unit 1 at distance 1000 gives about
    // 1e-6.
    double Tol() const { return 1e-9 * (m_place.unit + m_place.centre.Abs()); }

    ListDefinitionSettings m_savedDefinition;
};

// The side from point i to the next one, wrapping at the end: side 2 of a triangle joins points 2
// and 0.
double Side(CMyObj* polygon, int i)
{
    const int n = polygon->GetPointCount(0);
    return polygon->GetPoint(i % n, 0).Distance(polygon->GetPoint((i + 1) % n, 0));
}

// A table holds its n values and then four summaries: the sum, the sum with alternating signs, the
// product, and the values multiplied and divided in turn. For 6 and 5 these are 11, 1, 30 and 6 /
// 5 = 1.2.
void ExpectSummaries(CMyList* list, int n, double tol)
{
    // Checked first because the summaries are read at indices n to n + 3.
    ASSERT_EQ(list->m_values.GetCount(), n + 4);
    double sum = 0, alternating = 0, product = 1, quotient = 1;
    for (int i = 0; i < n; ++i) {
        const double v = list->m_values[i].GetReal();
        sum += v;
        alternating += i % 2 == 0 ? v : -v;
        product *= v;
        quotient = i % 2 == 0 ? quotient * v : quotient / v;
    }
    EXPECT_NEAR(list->m_values[n].GetReal(), sum, tol);
    EXPECT_NEAR(list->m_values[n + 1].GetReal(), alternating, tol);
    // A product of lengths can be far larger or smaller than the lengths, so these two are
    // compared relative to their own size.
    EXPECT_NEAR(list->m_values[n + 2].GetReal(), product, std::fabs(product) * 1e-12);
    EXPECT_NEAR(list->m_values[n + 3].GetReal(), quotient, std::fabs(quotient) * 1e-12);
}

TEST_P(ListToolsTest, TheSidesOfManyPolygonsFollowTheirVerticesAndSurviveTheFile)
{
    CMyObj* first = AddTriangle({-8, -6}, {-2, -6}, {-5, -1});
    CMyObj* second = AddTriangle({2, 2}, {8, 3}, {4, 8});
    GetListDefinition().polygonDatum = 1;
    // The table is made at the second pick, which is why the first click must leave no list
    // behind.
    GetListDefinitionKind(1).count = 2;
    const std::set<CMyObj*> before = Contents();
    ASSERT_EQ(SelectToolForCommand(kManyObjectsTool, false), 1);
    // Each triangle picked on its first side, then the second on its third.
    ClickUnits({-5, -6});
    EXPECT_TRUE(ListsSince(before).empty());
    // The middle of the side from (4, 8) back to (2, 2), which is side 2; the first click hit the
    // middle of side 0.
    ClickUnits({3, 5});
    CMyList* table = OnlyListSince(before);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->m_listKind, kList);
    EXPECT_EQ(table->m_valueKind, kSide);
    EXPECT_EQ(table->GetDepKind(), kListDependence);
    EXPECT_NEAR(table->m_values[0].GetReal(), Side(first, 0), Tol());
    EXPECT_NEAR(table->m_values[1].GetReal(), Side(second, 2), Tol());
    ExpectSummaries(table, 2, Tol());
    // A caption row for each value: two sides and the four summaries.
    int rows = 0;
    for (int i = 0; i < table->m_text.GetLength(); ++i)
        rows += table->m_text[i] == '\n' ? 1 : 0;
    EXPECT_EQ(rows, 6);

    DragPoint({-2, -6}, {-1, -9});
    // The drag covers about 3.16 units, so a distance above 2 proves that the vertex moved.
    // Without this the next checks would also pass on an unchanged triangle.
    EXPECT_GT(first->GetPoint(1, 0).Distance(W({-2, -6})), L(2));
    EXPECT_NEAR(table->m_values[0].GetReal(), Side(first, 0), Tol());
    ExpectSummaries(table, 2, Tol());

    SaveAndReload();
    // The test looks its objects up again after the reload and no longer uses the pointers from
    // before it.
    CMyList* loaded = ListOfKind(kList);
    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(loaded->GetDepKind(), kListDependence);
    CMyObj* loadedFirst = nullptr;
    // Keeps the first triangle in document order, the counterpart of the one made first.
    for (CMyObj* obj : Objects())
        loadedFirst = obj->m_kind == kTriangle && loadedFirst == nullptr ? obj : loadedFirst;
    ASSERT_NE(loadedFirst, nullptr);
    EXPECT_NEAR(loaded->m_values[0].GetReal(), Side(loadedFirst, 0), Tol());
    // Starts where the earlier drag left the vertex, so it also relies on the saved position.
    DragPoint({-1, -9}, {-3, -8});
    EXPECT_NEAR(loaded->m_values[0].GetReal(), Side(loadedFirst, 0), Tol());
    ExpectSummaries(loaded, 2, Tol());
}

TEST_P(ListToolsTest, EachDatumOfArcsAndCirclesIsMeasured)
{
    const double r1 = 3, r2 = 2;
    CMyObj* circle = AddCircle(W({-5, -5}), L(r1));
    AddArc({4, 4}, {6, 4}, {4, 9}); // a quarter of radius 2
    GetListDefinitionKind(2).count = 2;
    struct Case {
        int datum;
        int valueKind;
        double circleValue;
        double arcValue;
    };
    // In units, the circle of radius 3 has length 6 pi, angle 2 pi and area 9 pi. The quarter arc
    // of radius 2 has length pi, angle pi / 2 and, as a sector, area pi.
    const Case cases[] = {
        {0, kArc, 2 * kPi * L(r1), kPi / 2 * L(r2)},
        {1, kAngle, 2 * kPi, kPi / 2},
        {2, kSide, L(r1), L(r2)},
        {3, kArea, kPi * L(r1) * L(r1), kPi / 4 * L(r2) * L(r2)},
    };
    // The tables of earlier rounds stay in the drawing, so all four are there for the drag at the
    // end.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.datum);
        GetListDefinition().arcDatum = c.datum;
        const std::set<CMyObj*> before = Contents();
        ASSERT_EQ(SelectToolForCommand(kManyArcsTool, false), 1);
        ClickUnits({-5 + r1, -5});
        // The middle of the quarter arc, at 45 degrees, far from both of its ends.
        ClickUnits(Ccmplx(4, 4) + r2 * Ccmplx(std::cos(kPi / 4), std::sin(kPi / 4)));
        CMyList* table = OnlyListSince(before);
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->m_listKind, kArc);
        EXPECT_EQ(table->m_valueKind, c.valueKind);
        const double scale = std::fmax(std::fabs(c.circleValue), 1.0);
        EXPECT_NEAR(table->m_values[0].GetReal(), c.circleValue, 1e-9 * scale);
        EXPECT_NEAR(table->m_values[1].GetReal(), c.arcValue, 1e-9 * scale);
        ExpectSummaries(table, 2, 1e-9 * scale);
    }
    // The circle's radius point dragged from 3 to 4: every table follows.
    DragPoint({-5 + r1, -5}, {-5 + 4, -5});
    const double r = static_cast<CCircleObj*>(circle)->m_radius;
    // The mouse places the radius only roughly, hence the wide tolerance. The tables are then
    // compared with the radius actually reached, not with 4.
    EXPECT_NEAR(r, L(4), L(0.2));
    for (CMyObj* obj : Objects())
        if (auto* table = dynamic_cast<CMyList*>(obj); table != nullptr && table->m_listKind == kArc) {
            // The last branch is the angle, which stays 2 pi whatever the radius.
            const double expected = table->m_valueKind == kArc    ? 2 * kPi * r
                                    : table->m_valueKind == kSide ? r
                                    : table->m_valueKind == kArea ? kPi * r * r
                                                                  : 2 * kPi;
            EXPECT_NEAR(table->m_values[0].GetReal(), expected, 1e-9 * std::fmax(expected, 1.0));
        }
}

TEST_P(ListToolsTest, TheDataOfOneTriangleKeepsItsRowsLevelAndFollowsAVertex)
{
    CMyObj* triangle = AddTriangle({-6, -4}, {5, -4}, {-1, 6});
    const std::set<CMyObj*> before = Contents();
    ASSERT_EQ(SelectToolForCommand(kOneObjectTool, false), 1);
    ClickUnits({0, -4});
    CMyList* table = OnlyListSince(before);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->m_listKind, kData);
    EXPECT_EQ(table->GetDepKind(), kListDependence);
    // Splits at line breaks and keeps empty rows; a text that ends in a break yields an empty last
    // entry. That is why the area is looked for in the last entry but one.
    const auto lines = [](const CString& s) {
        std::vector<CString> out(1);
        for (int i = 0; i < s.GetLength(); ++i) {
            if (s[i] == '\n')
                out.emplace_back();
            else
                out.back() += s[i];
        }
        return out;
    };
    // Works out the area at each call, so after the drag it gives the new one. It uses the table's
    // own precision because the comparison is between texts.
    const auto areaText = [&] {
        CString text;
        FormatNumberSpaced(triangle->GetArea(), text, table->m_precision);
        return text;
    };
    // The area stands on the caption column's last row.
    std::vector<CString> captions = lines(table->m_text);
    std::vector<CString> values = lines(table->m_valueText);
    ASSERT_GE(values.size(), 2u);
    EXPECT_EQ(values[values.size() - 2], areaText());
    // Equal row counts keep each caption beside its value.
    EXPECT_EQ(captions.size(), values.size());

    DragPoint({-1, 6}, {2, 9});
    values = lines(table->m_valueText);
    ASSERT_GE(values.size(), 2u);
    EXPECT_EQ(values[values.size() - 2], areaText());

    SaveAndReload();
    EXPECT_NE(ListOfKind(kData), nullptr);
}

TEST_P(ListToolsTest, AFormulaShowsItsValueAtThePickedListsAndFollowsThem)
{
    CString three("3"), half("1.5");
    CMyList* a = CreateConstantFromText(CString(" a = "), three, W({-8, 8}));
    CMyList* b = CreateConstantFromText(CString(" b = "), half, W({-8, 5}));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    CFormula* formula = CreateFormulaFromText(W({2, 8}), CString("a + 2*b"));
    ASSERT_NE(formula, nullptr);
    ASSERT_EQ(formula->m_argCount, 2);
    const std::set<CMyObj*> before = Contents();
    SelectFormulaDependenceTool(formula);
    ASSERT_NE(s_currentTool, nullptr);
    ASSERT_EQ(s_currentTool->m_kind, kFormulaDependence);
    // The order of the picks matters: a = 3 and b = 1.5 give 3 + 2 * 1.5 = 6, while the lists
    // swapped would give 7.5.
    ClickObject(a);
    EXPECT_TRUE(ListsSince(before).empty());
    ClickObject(b);
    CMyList* value = OnlyListSince(before);
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->m_listKind, kEvaluation);
    EXPECT_EQ(value->GetDepKind(), kFormulaDependence);
    EXPECT_DOUBLE_EQ(value->m_values[0].GetReal(), 6.0);
    // Below the last list picked.
    CRect below, picked;
    value->GetScreenRect(&below);
    b->GetScreenRect(&picked);
    below.NormalizeRect();
    picked.NormalizeRect();
    EXPECT_EQ(below.left, picked.left);
    // The new list shares the left edge of the last pick; one pixel is allowed for rounding
    // between the boxes.
    EXPECT_NEAR(below.top, picked.bottom, 1);

    // The arrow key steps a; its dependants follow.
    const int step = CMyList::s_intStep;
    OnListArrowKey(&m_view, a, kListUpKey);
    // a enters the formula with factor 1, so one step of a changes the value by exactly one step.
    EXPECT_DOUBLE_EQ(value->m_values[0].GetReal(), 6.0 + step);

    SaveAndReload();
    CMyList* loaded = ListOfKind(kEvaluation);
    ASSERT_NE(loaded, nullptr);
    EXPECT_DOUBLE_EQ(loaded->m_values[0].GetReal(), 6.0 + step);
    // The list was made with the caption text " a = " but is looked up as " a", without the equals
    // sign.
    CMyList* loadedA = FindListByCaption(m_doc.get(), CString(" a"), kInteger);
    ASSERT_NE(loadedA, nullptr);
    OnListArrowKey(&m_view, loadedA, kListDownKey);
    OnListArrowKey(&m_view, loadedA, kListDownKey);
    // The saved value was one step above 6, so two steps down end one step below it.
    EXPECT_DOUBLE_EQ(loaded->m_values[0].GetReal(), 6.0 - step);
}

TEST_P(ListToolsTest, APickTakenAwayBeforeTheLastBuildsNothing)
{
    CMyObj* first = AddTriangle({-8, -6}, {-2, -6}, {-5, -1});
    AddTriangle({2, 2}, {8, 3}, {4, 8});
    GetListDefinition().polygonDatum = 2;
    GetListDefinitionKind(1).count = 2;
    ASSERT_EQ(SelectToolForCommand(kManyObjectsTool, false), 1);
    ClickUnits({-5, -6});
    // The tool has already taken this triangle as its first pick when it is deleted. The snapshot
    // comes afterwards, so the deletion itself does not count as a change.
    m_doc->DeleteObject(first);
    const std::set<CMyObj*> before = Contents();
    const int schemes = m_doc->m_schemes.GetCount();
    ClickUnits({3, 5});
    EXPECT_EQ(Contents(), before);
    // The refused build must not leave an empty scheme in the document either.
    EXPECT_EQ(m_doc->m_schemes.GetCount(), schemes);
}

INSTANTIATE_TEST_SUITE_P(Places, ListToolsTest, ::testing::ValuesIn(kSheetPlaces));

} // namespace
