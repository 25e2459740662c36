// Tables of measurements and the measurements of two lines: what the caption
// and value columns hold, row by row, what their summaries come to, and how a
// table follows its objects' new names.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "TextViewFixture.h"
#include "core/Cmplx.h"
#include "core/Dms.h"
#include "core/KindIds.h"
#include "core/NumberTexts.h"
#include "core/Tolerance.h"
#include "figures/Arc.h"
#include "objects/DepData.h"
#include "objects/ObjectFactory.h"
#include "objects/Scheme.h"
#include "objects/TextStyle.h"
#include "platform/QtDC.h"
#include "textobjects/ListDefinition.h"
#include "textobjects/MyList.h"
#include <QImage>
#include <QTest>

namespace {

using texttest::TextViewTest;

// Splits a column into rows at "<br>" and at line breaks alike. Empty rows in between are kept, so
// a row's index means the same in the caption and value columns. A break at the very end adds no
// row: "a<br><br>b<br>" gives "a", "" and "b".
std::vector<CString> TableLines(const CString& column)
{
    CString text = column;
    text.Replace(CString("<br>"), CString("\n"));
    std::vector<CString> out;
    int start = 0;
    for (int i = 0; i < text.GetLength(); ++i) {
        if (text[i] == '\n') {
            out.push_back(text.Mid(start, i - start));
            start = i + 1;
        }
    }
    if (start < text.GetLength())
        out.push_back(text.Mid(start));
    return out;
}

// Expected texts go through the number formatter itself, so the comparisons with a table's rows
// cover its spacing as well as its digits.
CString Decimals(double v, int precision)
{
    CString out;
    FormatNumberSpaced(v, out, precision);
    return out;
}

// Fixture for tables built from the shared list definition. A test sets the options there, Table
// makes a list over the given objects, and the two text columns and the stored values are then
// compared with figures worked out in the test.
class ListTablesTest : public TextViewTest {
protected:
    void SetUp() override
    {
        TextViewTest::SetUp();
        // The definition is shared by the tests, so it is copied before anything is changed and
        // put back in TearDown.
        m_savedDefinition = GetListDefinition();
        // All options off unless a test turns them on.
        for (ListDefinitionKind& kind : GetListDefinition().kinds) {
            kind = ListDefinitionKind();
            // The four summary switches are cleared after the reset, so the result does not hang
            // on what a new ListDefinitionKind starts with.
            kind.sum = kind.alternatingSum = kind.product = kind.quotient = 0;
        }
    }
    void TearDown() override
    {
        // Without this, the titles and switches of one test would carry over into the next table
        // made from the shared definition.
        GetListDefinition() = m_savedDefinition;
        TextViewTest::TearDown();
    }
    CMyObj* AddShape(int kind, const std::vector<Ccmplx>& pts, const char* name)
    {
        CMyObj* obj = CreateObjectOfKindEx(kind, static_cast<int>(pts.size()), pts.data(), false);
        EXPECT_NE(obj, nullptr);
        obj->m_name = CString::FromUtf8(name);
        obj->RecalcExtent();
        // Made in the active drawing, which is this test's.
        return m_doc->ContainsObject(obj) ? obj : AddToDocument(obj);
    }
    CMyObj* AddArc(const Ccmplx& c, double r, double angle, const char* name)
    {
        auto* arc = dynamic_cast<CArcObj*>(CreateObjectOfKind(kArc, &c, 0));
        EXPECT_NE(arc, nullptr);
        const Ccmplx s = c + Ccmplx(r, 0);
        // The third point gives the direction of the arc's middle, hence half the angle: an arc of
        // 1.0 radian starts at s and has its middle at s turned by 0.5.
        arc->SetByMiddleDirection(c, s, s.RotateAbout(c, angle / 2));
        arc->RecalcExtent();
        arc->m_name = CString::FromUtf8(name);
        return AddToDocument(arc);
    }
    // A table of the list definition's kind over the objects, each with its
    // picked vertex or side.
    CMyList* Table(int mode, const std::vector<CMyObj*>& objects, const std::vector<int>& picks = {})
    {
        // The kind has to stand in the shared definition before the list is set up, because
        // InitListDependence is handed nothing but a position.
        GetListDefinition().listKind = mode;
        const Ccmplx at(-12, 9);
        auto* list = dynamic_cast<CMyList*>(CreateObjectOfKind(kListObject, &at, 0));
        EXPECT_NE(list, nullptr);
        AddToDocument(list);
        CObList masters;
        CVec<CVnt> params(nullptr, 0, 20);
        if (mode != 0) {
            // For kinds other than 0 the record starts with five switches, here turned on, and a
            // pair for each object follows. Two objects with picks 0 and 2 give 1 1 1 1 1, then 0
            // 0, then 1 2.
            for (int k = 0; k < 5; ++k)
                params.Add(CVnt(1));
        }
        for (size_t i = 0; i < objects.size(); ++i) {
            masters.AddTail(objects[i]);
            if (mode != 0) {
                params.Add(CVnt(static_cast<int>(i)));
                // An object without a pick of its own gets vertex or side 0, so a test may leave
                // the list of picks short or empty.
                params.Add(CVnt(i < picks.size() ? picks[i] : 0));
            }
        }
        // A data table is joined without parameters. Its five switches are in the record once the
        // table has been set up, as the triangle test checks.
        EXPECT_NE(JoinSchemeMany(masters, list, kListDependence, mode != 0 ? &params : nullptr), nullptr);
        list->InitListDependence(at);
        return list;
    }
    ListDefinitionSettings m_savedDefinition;
};

TEST_F(ListTablesTest, TheDataOfATriangleStandsRowByRowBesideItsCaptions)
{
    CMyObj* t = AddShape(kTriangle, {{1, 1}, {5, 1}, {1, 4}}, "T");
    for (bool title : {false, true}) {
        SCOPED_TRACE(title ? "with a title and a footer" : "all options off");
        ListDefinitionKind& kind = GetListDefinitionKind(0);
        kind.titleOn = kind.footerOn = title ? 1 : 0;
        // Both texts are set in each pass, but their switches are on in the second one alone. The
        // first pass thus shows that a text by itself adds no row.
        kind.title = "Στοιχεία";
        kind.footer = "τέλος";
        CMyList* list = Table(0, {t});
        EXPECT_EQ(list->m_listKind, kData);
        // The precision and the angle parts are read from the finished list, so the expected texts
        // use the same settings as the table.
        const int p = list->m_precision;
        const int d = list->m_dmsParts;
        std::vector<CString> captions = {CString("Τρίγωνο T"), CString("** Γωνίες **"), CString("<(0)"),
                                         CString("<(1)"), CString("<(2)"), CString("Γωνιών-Αθρ"),
                                         CString("** Πλευρές **"), CString("|01|"), CString("|12|"),
                                         CString("|20|"), CString("Περίμετρος"), CString("** Εμβαδόν **")};
        auto* shape = static_cast<CShapeObj*>(t);
        // The name's row holds a single space and the heading of the angles an empty text. With
        // the angles, the sides and their totals this makes twelve values for twelve captions; the
        // area stands on the row of its own heading.
        std::vector<CString> values = {CString(" "), CString("")};
        double angles = 0, sides = 0;
        for (int i = 0; i < 3; ++i) {
            values.push_back(FormatDms(shape->GetAngleAt(i), d));
            angles += shape->GetAngleAt(i);
        }
        values.push_back(FormatDms(angles, d));
        values.push_back(CString(""));
        for (int i = 0; i < 3; ++i) {
            values.push_back(Decimals(shape->GetSideLength(i), p));
            sides += shape->GetSideLength(i);
        }
        values.push_back(Decimals(sides, p));
        // The legs of the right triangle are 4 and 3, so its area is 6.
        values.push_back(Decimals(6.0, p));
        if (title) {
            captions.insert(captions.begin(), CString("Στοιχεία"));
            captions.push_back(CString("τέλος"));
            // The title pushes the captions down by one row, so the values need one more blank row
            // near the top. The footer has no value beside it, which leaves 14 captions and 13
            // values.
            values.insert(values.begin() + 1, CString(""));
        }
        EXPECT_EQ(TableLines(list->m_text), captions);
        EXPECT_EQ(TableLines(list->m_valueText), values);
        // Rebuilt for new names, the same lines stand: title and footer kept.
        list->RebuildCaption();
        EXPECT_EQ(TableLines(list->m_text), captions);
        // The record holds the five switches a data table is made with.
        const CDepData* rec = list->m_scheme != nullptr ? list->m_scheme->GetRecord(list) : nullptr;
        // The parameters can be counted only if the list really has a record, so its presence is
        // asserted first.
        ASSERT_NE(rec, nullptr);
        EXPECT_EQ(rec->m_params.GetCount(), 5);
    }
}

TEST_F(ListTablesTest, ASegmentsAndACirclesDataStayLevelWithTheirCaptionsUnderATitle)
{
    CMyObj* s = AddShape(kSegment, {{-2, 3}, {1, 7}}, "s");
    CMyObj* c = AddShape(kCircle, {{4, 4}, {6, 4}}, "c");
    ListDefinitionKind& kind = GetListDefinitionKind(0);
    kind.titleOn = 1;
    kind.title = "Τίτλος";
    CMyList* segment = Table(0, {s});
    const std::vector<CString> segmentCaptions = TableLines(segment->m_text);
    const std::vector<CString> segmentValues = TableLines(segment->m_valueText);
    ASSERT_EQ(segmentCaptions.size(), 3U);
    // One row for the title, one for the name and one for the length. If the title had no blank
    // value beside it, the length would move up a row and no longer stand at index 2.
    ASSERT_EQ(segmentValues.size(), 3U);
    EXPECT_EQ(segmentCaptions[2], CString("Μήκος"));
    // The number is read back from the shown text, so the tolerance allows for the decimals lost
    // in display. The segment spans (3, 4) and is 5 long.
    EXPECT_NEAR(atof(segmentValues[2].GetString()), 5.0, 1e-3);
    CMyList* circle = Table(0, {c});
    const std::vector<CString> circleCaptions = TableLines(circle->m_text);
    const std::vector<CString> circleValues = TableLines(circle->m_valueText);
    ASSERT_EQ(circleCaptions.size(), 5U);
    ASSERT_EQ(circleValues.size(), 5U);
    EXPECT_EQ(circleCaptions[4], CString("Εμβαδόν"));
    // The radius is 2, and the area two rows further down is 4 pi, about 12.57. Reading both by
    // index shows that the values have not slipped against their captions.
    EXPECT_NEAR(atof(circleValues[2].GetString()), 2.0, 1e-3);
    EXPECT_NEAR(atof(circleValues[4].GetString()), 4 * kPi, 1e-3);
}

TEST_F(ListTablesTest, ArcTablesSumAndMultiplyTheirValues)
{
    struct ArcCase {
        const char* name;
        int datum;
        int valueKind;
        double (*value)(double r, double angle);
    };
    // Each case pairs a datum with the kind of value it should give and the formula to check it
    // by. At scale 1 the arc lengths are 0.5, 2 and 6, with sum 8.5 and product 6.
    const ArcCase cases[] = {
        {"arc lengths", 0, kArc, [](double r, double a) { return r * a; }},
        {"angles", 1, kAngle, [](double, double a) { return a; }},
        {"radii", 2, kSide, [](double r, double) { return r; }},
        {"areas", 3, kArea, [](double r, double a) { return r * r * a / 2; }},
    };
    for (double scale : {1e-3, 1.0, 1e4}) {
        const Ccmplx far(3 * scale, -2 * scale);
        CMyObj* arcs[3] = {AddArc(far, 1 * scale, 0.5, "a"), AddArc(far + Ccmplx(scale, 0), 2 * scale, 1.0, "b"),
                           AddArc(far, 3 * scale, 2.0, "c")};
        const double radii[3] = {1 * scale, 2 * scale, 3 * scale};
        const double angles[3] = {0.5, 1.0, 2.0};
        for (const ArcCase& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << " at scale " << scale);
            GetListDefinition().arcDatum = c.datum;
            ListDefinitionKind& kind = GetListDefinitionKind(2);
            // Two summaries are on, so a table of three arcs holds five values: the arcs in order,
            // then the sum, then the product.
            kind.sum = kind.product = 1;
            CMyList* list = Table(2, {arcs[0], arcs[1], arcs[2]});
            EXPECT_EQ(list->m_listKind, kArc);
            EXPECT_EQ(list->m_valueKind, c.valueKind);
            ASSERT_EQ(list->m_values.GetCount(), 5);
            double sum = 0, product = 1;
            for (int i = 0; i < 3; ++i) {
                const double v = c.value(radii[i], angles[i]);
                // The tolerance is relative because the values span a huge range: the product of
                // three areas grows with the sixth power of the scale, from about 1e-18 to 1e24.
                EXPECT_NEAR(list->m_values[i].GetReal(), v, 1e-9 * std::fabs(v));
                sum += v;
                product *= v;
            }
            EXPECT_NEAR(list->m_values[3].GetReal(), sum, 1e-9 * std::fabs(sum));
            EXPECT_NEAR(list->m_values[4].GetReal(), product, 1e-9 * std::fabs(product));
            const std::vector<CString> captions = TableLines(list->m_text);
            const std::vector<CString> values = TableLines(list->m_valueText);
            ASSERT_EQ(captions.size(), 5U);
            ASSERT_EQ(values.size(), 5U);
            EXPECT_EQ(captions[0], CString("a - "));
            // The product is shown in decimals even for angles.
            const double shownPrecision = 0.5 * std::pow(10.0, -list->m_precision);
            // The text is allowed the larger of a relative error and half a unit of its last
            // decimal. At scale 1e-3 the product is far smaller than what the shown decimals can
            // hold.
            EXPECT_NEAR(std::atof(values[4].GetString()), product, std::max(1e-6 * std::fabs(product), shownPrecision));
            // A product of angles is not an angle, so neither a colon nor a degree sign may appear
            // in its row. The sum, in contrast, is still shown as an angle.
            EXPECT_EQ(values[4].Find(':'), -1);
            EXPECT_EQ(values[4].Find('\xb0'), -1);
            if (c.valueKind == kAngle) {
                EXPECT_EQ(values[3], FormatDms(sum, list->m_dmsParts));
            }
        }
    }
}

// Segments of 2, 4 and 8 give the sum 14, the alternating sum 2 - 4 + 8 = 6, the product 64 and
// the alternating quotient 2 / 4 * 8 = 4, in this order after the three lengths.
TEST_F(ListTablesTest, TheAlternatingSummariesOfSidesAtEveryScale)
{
    for (double scale : {1e-3, 1.0, 1e4}) {
        SCOPED_TRACE(scale);
        const Ccmplx far(-7 * scale, 5 * scale);
        std::vector<CMyObj*> segments;
        for (double length : {2.0, 4.0, 8.0})
            segments.push_back(AddShape(kSegment, {far, far + (length * scale) * Ccmplx(0.6, 0.8)}, "s"));
        // With datum 1 a polygon or segment contributes the length of its picked side, as the
        // value kind kSide confirms below.
        GetListDefinition().polygonDatum = 1;
        ListDefinitionKind& kind = GetListDefinitionKind(1);
        kind.sum = kind.alternatingSum = kind.product = kind.quotient = 1;
        CMyList* list = Table(1, segments, {0, 0, 0});
        EXPECT_EQ(list->m_valueKind, kSide);
        ASSERT_EQ(list->m_values.GetCount(), 7);
        EXPECT_NEAR(list->m_values[3].GetReal(), 14 * scale, 1e-9 * scale);
        EXPECT_NEAR(list->m_values[4].GetReal(), (2 - 4 + 8) * scale, 1e-9 * scale);
        // A product of three lengths grows with the cube of the scale, and so does its tolerance.
        EXPECT_NEAR(list->m_values[5].GetReal(), 64 * scale * scale * scale, 1e-9 * 64 * scale * scale * scale);
        // 2 / 4 * 8.
        EXPECT_NEAR(list->m_values[6].GetReal(), 4 * scale, 1e-9 * scale);
        const std::vector<CString> captions = TableLines(list->m_text);
        ASSERT_EQ(captions.size(), 7U);
        EXPECT_EQ(captions[0], CString("s-|01|"));
        EXPECT_EQ(captions[6], CString("Πλευρά-Πηλίκον:"));
    }
}

TEST_F(ListTablesTest, AZeroDivisorLeavesTheQuotientUndefinedAndTheOtherSummariesWhole)
{
    // Tells apart a quotient that is 0 from one that has no value; the quotient field counts only
    // when quotientDefined is true.
    struct Case {
        std::vector<double> lengths;
        bool quotientDefined;
        double quotient; // in units of scale
    };
    // x0 / x1 * x2: a zero among the divisors (odd places) has no quotient,
    // a zero among the factors gives 0.
    const Case cases[] = {
        {{2, 0, 8}, false, 0},
        {{0, 0, 8}, false, 0},
        {{0, 4, 8}, true, 0},
        {{2, 4, 0}, true, 0},
        {{2, 4, 8}, true, 4},
    };
    GetListDefinition().polygonDatum = 1;
    ListDefinitionKind& kind = GetListDefinitionKind(1);
    kind.sum = kind.alternatingSum = kind.product = kind.quotient = 1;
    for (double scale : {1e-3, 1.0, 1e4}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "scale " << scale << ", lengths " << c.lengths[0] << ' '
                                            << c.lengths[1] << ' ' << c.lengths[2]);
            const Ccmplx far(-7 * scale, 5 * scale);
            // (0.6, 0.8) has length 1, so a factor of the scale times the length gives a segment
            // of just that length. For length 0 both ends fall on the same point.
            const Ccmplx along = scale * Ccmplx(0.6, 0.8);
            std::vector<CMyObj*> segments;
            for (double length : c.lengths)
                segments.push_back(AddShape(kSegment, {far, far + length * along}, "s"));
            CMyList* list = Table(1, segments, {0, 0, 0});
            ASSERT_EQ(list->m_values.GetCount(), 7);
            const double a = c.lengths[0], b = c.lengths[1], d = c.lengths[2];
            EXPECT_NEAR(list->m_values[3].GetReal(), (a + b + d) * scale, 1e-9 * scale);
            EXPECT_NEAR(list->m_values[4].GetReal(), (a - b + d) * scale, 1e-9 * scale);
            // The tolerance is taken from 64, the largest product among the cases, because a
            // relative one would be zero where a length is zero.
            EXPECT_NEAR(list->m_values[5].GetReal(), a * b * d * scale * scale * scale,
                        1e-9 * 64 * scale * scale * scale);
            const std::vector<CString> values = TableLines(list->m_valueText);
            ASSERT_EQ(values.size(), 7U);
            EXPECT_EQ(values[5], Decimals(list->m_values[5].GetReal(), list->m_precision));
            if (c.quotientDefined) {
                // The type is checked along with the number, because a quotient of 0 from a zero
                // factor is a real value and must not be confused with an empty one.
                EXPECT_EQ(list->m_values[6].GetType(), vntDouble);
                EXPECT_NEAR(list->m_values[6].GetReal(), c.quotient * scale, 1e-9 * scale);
                EXPECT_EQ(values[6], Decimals(list->m_values[6].GetReal(), list->m_precision));
                // What follows concerns the undefined cases, where the second segment has length
                // 0.
                continue;
            }
            // No "inf" nor "nan": the row says the quotient has no value.
            EXPECT_EQ(values[6], CString(" δεν ορίζεται"));
            // The value itself is left empty too, so the missing quotient shows in the stored
            // value and not just in the text.
            EXPECT_EQ(list->m_values[6].GetType(), vntEmpty);
            // Once the divisor has a length again, so has the quotient.
            Ccmplx* ends = segments[1]->GetPoints(0);
            // This writes straight into the segment's own points, so the extent is recalculated by
            // hand, and the table is then updated through its record.
            ends[1] = ends[0] + 4 * along;
            segments[1]->RecalcExtent();
            ASSERT_NE(list->m_scheme, nullptr);
            list->UpdateListDependence(list->m_scheme->GetRecord(list));
            // With the second length at 4, the lengths 2, 4, 8 give 2 / 4 * 8 = 4 and 0, 4, 8 give
            // 0. The row must leave its undefined state in both cases.
            EXPECT_NEAR(list->m_values[6].GetReal(), (a == 0 ? 0.0 : a / 4 * d) * scale, 1e-9 * scale);
            EXPECT_EQ(TableLines(list->m_valueText)[6], Decimals(list->m_values[6].GetReal(), list->m_precision));
        }
    }
}

// Two polygons of area 6 are put in a table with a title, a sum and a footer. The caption then has
// five rows and the value column four, as the footer has no value.
TEST_F(ListTablesTest, RefreshingATableShowsTheNewNamesAndKeepsTitleAndFooter)
{
    CMyObj* p = AddShape(kQuadrangle, {{0, 0}, {3, 0}, {3, 2}, {0, 2}}, "Π");
    CMyObj* q = AddShape(kTriangle, {{5, 0}, {8, 0}, {5, 4}}, "Τ");
    GetListDefinition().polygonDatum = 2;
    ListDefinitionKind& kind = GetListDefinitionKind(1);
    kind.titleOn = kind.footerOn = 1;
    kind.title = "Εμβαδά";
    kind.footer = "cm²";
    kind.sum = 1;
    CMyList* list = Table(1, {p, q}, {0, 0});
    const std::vector<CString> before = TableLines(list->m_text);
    ASSERT_EQ(before.size(), 5U);
    EXPECT_EQ(before[1], CString("Π-p(012..)"));
    EXPECT_EQ(TableLines(list->m_valueText).size(), 4U);
    // The dialog changing its switches later does not change this table.
    kind.sum = 0;
    // The shared definition now asks for a product instead of a sum. The refreshed caption must
    // still end with the row of the sum, so the switches have to come from the table's own record.
    kind.product = 1;
    p->m_name = CString("Α");
    q->m_name = CString("Β");
    // The key goes to the window, not to the list, so the list has to be the sole selected object
    // for Enter to refresh it.
    m_doc->DeselectAll();
    list->SelectOnlyAndRedraw();
    QTest::keyClick(m_window.get(), Qt::Key_Return);
    const std::vector<CString> after = TableLines(list->m_text);
    ASSERT_EQ(after.size(), 5U);
    EXPECT_EQ(after[0], CString("Εμβαδά"));
    EXPECT_EQ(after[1], CString("Α-p(012..)"));
    EXPECT_EQ(after[2], CString("Β-p(012..)"));
    EXPECT_EQ(after[3], CString("Εμβαδόν-Άθροισμα:"));
    EXPECT_EQ(after[4], CString("cm²"));
    // The refresh reports false for an object that is not a list, here one of the measured
    // polygons.
    EXPECT_FALSE(RefreshListDependence(p));
}

TEST_F(ListTablesTest, ATableDrawsItsTitleAsALineOfItsOwn)
{
    CMyObj* t = AddShape(kTriangle, {{1, 1}, {5, 1}, {1, 4}}, "T");
    ListDefinitionKind& kind = GetListDefinitionKind(0);
    kind.titleOn = 1;
    kind.title = "ΤΙΤΛΟΣ";
    CMyList* list = Table(0, {t});
    CRect r;
    list->GetScreenRect(&r);
    // The sides are put in order first, since the height, the width and the pixel ranges below
    // need left before right and top before bottom.
    r.NormalizeRect();
    // The box holds both columns: every row of each ends inside it.
    EXPECT_GT(r.Height(), 12 * 10);
    // The bitmap reaches 40 pixels past the box on the right and at the bottom, so the box lies
    // within it.
    CMemoryDC dc(r.right + 40, r.bottom + 40);
    list->Draw(&dc);
    const QImage& image = dc.GetImage();
    // No "<br>" is drawn: the first row of the caption column holds the
    // title alone, and the value column has no ink on that row.
    const auto inkInRows = [&](int left, int right, int top, int bottom) {
        // Counts dark pixels, those of less than half lightness, with right and bottom left out.
        // Neighbouring strips therefore share no pixel.
        int ink = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                ink += QColor(image.pixel(x, y)).lightness() < 128 ? 1 : 0;
        return ink;
    };
    // The triangle's data has twelve rows and the title makes thirteen, so this is about the
    // height of one row.
    const int row = r.Height() / 13;
    EXPECT_GT(inkInRows(r.left, r.left + r.Width() / 2, r.top, r.top + row), 10);
    EXPECT_EQ(inkInRows(r.left + r.Width() / 2, r.right, r.top, r.top + row), 0);
    // The title, the name and the heading of the angles have no value to show, so ink in the right
    // half is looked for from the fourth row on.
    EXPECT_GT(inkInRows(r.left + r.Width() / 2, r.right, r.top + 3 * row, r.bottom), 10);
}

TEST_F(ListTablesTest, TheAngleOfTwoLinesAtEveryScale)
{
    for (double scale : {1e-3, 1.0, 1e4}) {
        // The angles cover an acute, an obtuse and a negative turn from the first line to the
        // second; the negative one separates signed from positive display.
        for (double theta : {0.3, 2.0, -1.2}) {
            SCOPED_TRACE(testing::Message() << scale << " " << theta);
            const Ccmplx far(40 * scale, -30 * scale);
            CMyObj* a = AddShape(kSegment, {far, far + Ccmplx(scale, 0)}, "a");
            const Ccmplx dir(std::cos(theta), std::sin(theta));
            // The second segment starts 2 scale units along the first one's line, beyond its end,
            // so the two do not touch and the angle has to come from their directions.
            CMyObj* b = AddShape(kSegment, {far + Ccmplx(2 * scale, 0), far + Ccmplx(2 * scale, 0) + scale * dir}, "b");
            const Ccmplx at(0, 0);
            auto* list = dynamic_cast<CMyList*>(CreateObjectOfKind(kListObject, &at, 0));
            AddToDocument(list);
            list->m_listKind = kVariable;
            list->m_valueKind = kAngle2Lines;
            CObList masters;
            masters.AddTail(a);
            masters.AddTail(b);
            CVec<CVnt> params(nullptr, 0, 20);
            for (int v : {0, 0, 3, 1, 1})
                params.Add(CVnt(v));
            ASSERT_NE(JoinSchemeMany(masters, list, kListDependence, &params), nullptr);
            // As its builder makes it: the caption from the sides, in degrees.
            list->ComposeCaption(a, 0, b, 0);
            EXPECT_EQ(list->m_text, CString("<(01,01) = "));
            list->m_positiveAngles = 0;
            // With positive angles off the sign is kept, so -1.2 stays -1.2. After the switch
            // below, the same lines must give 1.2.
            list->UpdateListDependence(list->m_scheme->GetRecord(list));
            EXPECT_NEAR(list->m_values[0].GetReal(), theta, 1e-9);
            EXPECT_EQ(list->m_valueText, FormatDms(theta, list->m_dmsParts));
            list->m_positiveAngles = 1;
            list->UpdateListDependence(list->m_scheme->GetRecord(list));
            EXPECT_NEAR(list->m_values[0].GetReal(), std::fabs(theta), 1e-9);
            // Parallel lines keep the last value.
            b->SetPoint(1, b->GetPoint(0) + Ccmplx(scale, 0));
            // The second line now points the same way as the first. A value worked out afresh
            // would be 0, so the old angle standing here shows that it was kept.
            list->UpdateListDependence(list->m_scheme->GetRecord(list));
            EXPECT_NEAR(list->m_values[0].GetReal(), std::fabs(theta), 1e-9);
        }
    }
}

// Refreshing a measurement for new names keeps the display the user chose:
// an angle switched to decimals stays in decimals, its unit with it.
TEST_F(ListTablesTest, RefreshingAnAngleShownInDecimalsKeepsItsDisplay)
{
    for (double scale : {1e-3, 1.0, 1e4}) {
        SCOPED_TRACE(scale);
        const Ccmplx far(-250 * scale, 75 * scale);
        // The right angle is at vertex 0, the one named by the record's parameter.
        CMyObj* t = AddShape(kTriangle, {far, far + Ccmplx(3 * scale, 0), far + Ccmplx(0, 4 * scale)}, "Τ");
        const Ccmplx at(0, 0);
        auto* list = dynamic_cast<CMyList*>(CreateObjectOfKind(kListObject, &at, 0));
        AddToDocument(list);
        list->m_listKind = kVariable;
        list->m_valueKind = kAngleLabel;
        CObList masters;
        masters.AddTail(t);
        CVec<CVnt> params(nullptr, 0, 20);
        params.Add(CVnt(0));
        ASSERT_NE(JoinSchemeMany(masters, list, kListDependence, &params), nullptr);
        // Composing the caption also switches the list to degrees, as the next check shows. That
        // is why a refresh, which names the angle anew, could undo the user's choice.
        list->ComposeCaption(t, 0, t, 0);
        ASSERT_EQ(list->m_dms, 1);
        list->UpdateListDependence(list->m_scheme->GetRecord(list));
        list->ToggleSexagesimal();
        ASSERT_EQ(list->m_dms, 0);
        // The text and the unit are copied after the switch to decimals, to be compared once the
        // list has been refreshed.
        const CString shown = list->m_valueText;
        const CString unit = list->m_unit;
        EXPECT_EQ(shown, Decimals(list->m_values[0].GetReal(), list->m_precision));

        // Enter on the selected list, as the user refreshes it.
        t->m_name = CString("Σ");
        m_doc->DeselectAll();
        list->SelectOnlyAndRedraw();
        QTest::keyClick(m_window.get(), Qt::Key_Return);
        // The name is built from the picked vertex between its neighbours: vertex 0 of a triangle
        // lies between 2 and 1.
        EXPECT_EQ(list->m_text, CString("<(201) = "));
        EXPECT_EQ(list->m_dms, 0);
        EXPECT_EQ(list->m_valueText, shown);
        EXPECT_EQ(list->m_unit, unit);
        // A later update of the value must not bring the degrees back either.
        list->UpdateListDependence(list->m_scheme->GetRecord(list));
        EXPECT_EQ(list->m_valueText, shown);
    }
}

// An arc's angle is named by its own points, the start, the end and the
// middle, wherever on the arc it was picked; a polygon's by the picked vertex
// and its neighbours.
TEST_F(ListTablesTest, AnArcsAngleIsNamedByItsPointsWhereverItWasPicked)
{
    CMyObj* arc = AddArc(Ccmplx(4000, -2500), 0.5, 1.25, "τ");
    const Ccmplx at(0, 0);
    auto* list = dynamic_cast<CMyList*>(CreateObjectOfKind(kListObject, &at, 0));
    AddToDocument(list);
    list->m_listKind = kVariable;
    for (int kind : {kAngleLabel, kAngleLabelBig}) {
        list->m_valueKind = kind;
        for (int picked : {-1, 0, 1, 2, 3}) {
            SCOPED_TRACE(testing::Message() << kind << " picked " << picked);
            // The flag is cleared before each call, so the 1 checked afterwards is the work of
            // this ComposeCaption and not left over from the round before.
            list->m_dms = 0;
            // The picks run from -1 to 3, and the caption must be the same for each of them,
            // because an arc's angle does not depend on the point picked.
            list->ComposeCaption(arc, picked, arc, picked);
            EXPECT_EQ(list->m_text, CString("<(123) = "));
            EXPECT_EQ(list->m_dms, 1);
        }
    }
    CMyObj* quad = AddShape(kQuadrangle, {{0, 0}, {3, 0}, {3, 2}, {0, 2}}, "Π");
    list->m_valueKind = kAngleLabel;
    // For the quadrangle the pick does count: vertex 0 lies between its neighbours 3 and 1, hence
    // 301.
    list->ComposeCaption(quad, 0, quad, 0);
    EXPECT_EQ(list->m_text, CString("<(301) = "));
}

// A table the user made larger keeps the size it shows when it is refreshed,
// on a sheet in centimetres as in inches.
TEST_F(ListTablesTest, ARefreshedTableKeepsTheSizeItShowsInEitherUnit)
{
    // The unit factor is global, so it is remembered here and put back after the loop; otherwise
    // later tests would measure in centimetres.
    const double savedUnit = s_unitFactor;
    for (double unit : {1.0, 2.54}) {
        SCOPED_TRACE(unit);
        // The factor is set before the table is made, so the table is built, enlarged and
        // refreshed in the same unit.
        s_unitFactor = unit;
        CMyObj* t = AddShape(kTriangle, {{2000, -1500}, {2003, -1500}, {2000, -1496}}, "Τ");
        CMyList* list = Table(0, {t});
        CRect needed;
        list->GetScreenRect(&needed);
        needed.NormalizeRect();
        // The box is made twice as wide and twice as high from the same corner, standing in for a
        // user who dragged it larger than its text needs.
        const CRect large(needed.left, needed.top, needed.left + 2 * needed.Width(), needed.top + 2 * needed.Height());
        // Turns the pixel rectangle back into the list's two stored corners, which is where an
        // enlarged size is kept.
        DeviceRectToTextBox(large, list->m_a, list->m_b);
        ASSERT_TRUE(RefreshListDependence(list));
        CRect r;
        list->GetScreenRect(&r);
        r.NormalizeRect();
        // The sizes are compared to the pixel. A refresh that fitted the box to its text would
        // give half of each, and one that mixed up the units would miss by a factor of 2.54.
        EXPECT_EQ(r.Width(), large.Width());
        EXPECT_EQ(r.Height(), large.Height());
    }
    s_unitFactor = savedUnit;
}

// What a measurement of one triangle shows, at every size and far from the
// origin: the right triangle with legs 3 and 4 (times the size).
TEST_F(ListTablesTest, MeasurementsOfATriangleAtEverySize)
{
    struct MeasureCase {
        const char* name;
        int valueKind;
        std::vector<int> params;
        double expected; // times the size to the given power
        int power;
    };
    // Side 1 runs from (3, 0) to (0, 4), so its slope is 4 / -3 and its length 5; side 0 over side
    // 1 is then 3 / 5. The distance takes two pairs of object and vertex, 0 1 and 0 2.
    const MeasureCase cases[] = {
        {"side 0", kLength, {0, 0}, 3, 1},
        {"perimeter", kPerimeter, {0, 0}, 12, 1},
        {"area", kArea, {0, 0}, 6, 2},
        {"slope of side 1", kSlope, {1, 0}, -4.0 / 3, 0},
        {"ratio of sides 0 and 1", kRatio, {0, 1}, 3.0 / 5, 0},
        {"distance of vertices 1 and 2", kPointDistance, {0, 1, 0, 2}, 5, 1},
        {"angle at the right angle", kAngle, {0, 0}, kPi / 2, 0},
        {"angle at vertex 1", kAngleLabel, {1, 0}, std::atan2(4.0, 3.0), 0},
        {"angle at vertex 2", kAngleLabel, {2, 0}, std::atan2(3.0, 4.0), 0},
    };
    for (double scale : {1e-3, 1.0, 1e4}) {
        const Ccmplx far(-4200 * scale, 3100 * scale);
        CMyObj* t = AddShape(kTriangle, {far, far + scale * Ccmplx(3, 0), far + scale * Ccmplx(0, 4)}, "Τ");
        for (const MeasureCase& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << " at " << scale);
            const Ccmplx at(0, 0);
            auto* list = dynamic_cast<CMyList*>(CreateObjectOfKind(kListObject, &at, 0));
            AddToDocument(list);
            list->m_listKind = kVariable;
            list->m_valueKind = c.valueKind;
            // Angles are taken without their sign, so the expected ones do not depend on which way
            // round the sides are read.
            list->m_positiveAngles = 1;
            CObList masters;
            // The triangle is the single master even where two sides or vertices are measured; the
            // parameters tell which parts are meant.
            masters.AddTail(t);
            CVec<CVnt> params(nullptr, 0, 20);
            for (int v : c.params)
                params.Add(CVnt(v));
            ASSERT_NE(JoinSchemeMany(masters, list, kListDependence, &params), nullptr);
            list->UpdateListDependence(list->m_scheme->GetRecord(list));
            // Lengths grow with the scale, the area with its square, and slopes, ratios and angles
            // not at all. At 1e-3 the area 6 becomes 6e-6.
            const double expected = c.expected * std::pow(scale, c.power);
            ASSERT_FALSE(list->m_values.IsEmpty());
            // The tolerance is relative to the expected value, which works because none of the
            // cases expects 0.
            EXPECT_NEAR(list->m_values[0].GetReal(), expected, 1e-9 * std::fabs(expected));
        }
    }
}

} // namespace
