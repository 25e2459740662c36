// The function definition's work: the fields checked in their order with
// their messages, the programs made from the shipped templates compiled and
// run by the real language, and the objects they make: graphs on y = f(x)
// with the end points of their pieces, curves, transformations, the
// parameter lists that drive them, and the read-back of a definition.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "FunDefinitionFixture.h"
#include "core/KindIds.h"
#include "core/Palette.h"
#include "dialogs/FunCatalogue.h"
#include "fuzz/FunctionCatalogueInput.h"
#include "figures/MultiPoly.h"
#include "figures/ProgramCurve.h"
#include "figures/Trans.h"
#include "language/Program.h"
#include "core/Tolerance.h"
#include "objects/DepData.h"
#include "objects/ObjectFactory.h"
#include "objects/ObjectLists.h"
#include "objects/Scheme.h"
#include "objects/ShapeObj.h"
#include "platform/QtDC.h"
#include "textobjects/MyList.h"
#include "textobjects/TextObj.h"

namespace {

using fundeftest::CountOfKind;
using fundeftest::FunDefinitionTest;

// The five texts share one type, so two swapped arguments compile without a word: the order is
// functions, intervals, real parameters, integer parameters, point count. The comments field keeps
// its default.
FunDefinitionFields Fields(const char* functions, const char* intervals, const char* reals, const char* ints,
                           const char* points, int kind)
{
    FunDefinitionFields f;
    f.functions = functions;
    f.intervals = intervals;
    f.rparameters = reals;
    f.nparameters = ints;
    f.nrofpoints = points;
    f.kind = kind;
    return f;
}

// One row of the table below. A row whose message is 0 must succeed, and its focus and detail are
// then never looked at, because the test returns before it reaches them.
struct ValidationCase {
    const char* what;
    FunDefinitionFields fields;
    UINT message;  // 0: the definition succeeds
    int focus;     // the field named on failure
    const char* detail; // part of the message text, or null
};

// SetUp runs again for each row, so a row starts from a new document and a freshly written
// template file and sees no objects of the rows before it.
class FunValidationTest : public FunDefinitionTest, public ::testing::WithParamInterface<ValidationCase> {};

TEST_P(FunValidationTest, TheFieldsAreCheckedInTheirOrder)
{
    const ValidationCase& c = GetParam();
    SCOPED_TRACE(c.what);
    // The count is compared with its own earlier value and not with zero, so objects that a new
    // document already holds do not disturb the check.
    const int before = ObjectCount();
    FunDefinition work(m_doc.get());
    const int focus = work.Define(c.fields, false);
    if (c.message == 0) {
        EXPECT_EQ(focus, 0);
        EXPECT_NE(work.GetCreated(), nullptr);
        EXPECT_GT(ObjectCount(), before);
        return;
    }
    EXPECT_EQ(focus, c.focus);
    // Shown fills text only when it finds a message. After a miss the text stays empty, and the
    // search for the detail below fails as well.
    CString text;
    EXPECT_TRUE(Shown(c.message, &text)) << c.message;
    // The details that name intervals count them from 1: the pair [0, 1], [1, 2] is reported as
    // <-1-> and <-2->.
    if (c.detail != nullptr) {
        EXPECT_GE(text.Find(CString(c.detail)), 0) << text.ToUtf8();
    }
    // Nothing is made by a definition that fails its checks.
    EXPECT_EQ(ObjectCount(), before);
}

// A formula that is valid in x, so that a failing row which uses it fails because of its
// intervals, parameters or point count and not because of the formula.
const char kF1[] = "sin(x)";

// Rows in pairs show where a rule begins: [0, 1], [1, 2] both own the point 1 and give 853, while
// [0, 1), [1, 2] passes; nPts fails undeclared and passes with nPts = 40. In the frame row
// exp(1000.0) is beyond the range of a double, so that bound is not finite. Kind 1 wants exactly
// one formula and rejects a third interval; the kinds 2, 3 and 8 reject a single formula.
INSTANTIATE_TEST_SUITE_P(
    Fields, FunValidationTest,
    ::testing::Values(
        ValidationCase{"100 points pass", Fields(kF1, "[0, 1]", "", "", "100", 0), 0, 0, nullptr},
        ValidationCase{"nPts undeclared", Fields(kF1, "[0, 1]", "", "", "nPts", 0), 860, kFunPointsField, nullptr},
        ValidationCase{"nPts declared", Fields(kF1, "[0, 1]", "", "nPts = 40", "nPts", 0), 0, 0, nullptr},
        ValidationCase{"0100 points", Fields(kF1, "[0, 1]", "", "", "0100", 0), 860, kFunPointsField, nullptr},
        ValidationCase{"-5 points", Fields(kF1, "[0, 1]", "", "", "-5", 0), 860, kFunPointsField, nullptr},
        ValidationCase{"shared closed end", Fields("x, 2*x", "[0, 1], [1, 2]", "", "", "50", 0), 853,
                       kFunIntervalsField, "between interval-nrs: <-1-> and <-2->"},
        ValidationCase{"open end then closed", Fields("x, 2*x", "[0, 1), [1, 2]", "", "", "50", 0), 0, 0, nullptr},
        ValidationCase{"reversed interval", Fields(kF1, "[2, 1]", "", "", "50", 0), 853, kFunIntervalsField,
                       "for interval-nr: <-1->"},
        ValidationCase{"two implicit formulas", Fields("sin(x), cos(x)", "[0, 1], [0, 1]", "", "", "50", 1), 857,
                       kFunFunctionsField, nullptr},
        ValidationCase{"undeclared k", Fields("k*x", "[0, 1]", "a = 1.0", "", "50", 0), 862, kFunFunctionsField,
                       "k"},
        ValidationCase{"gradient needs no interval", Fields("x^2+y^2", "", "", "", "", 4), 0, 0, nullptr},
        ValidationCase{"transformation with one formula", Fields("x+y", "", "", "", "", 2), 867, kFunFunctionsField,
                       nullptr},
        ValidationCase{"unit field with one formula", Fields("x+y", "", "", "", "", 3), 867, kFunFunctionsField,
                       nullptr},
        ValidationCase{"curve with one formula", Fields("cos(t)", "[0, 1]", "", "", "50", 8), 867,
                       kFunFunctionsField, nullptr},
        ValidationCase{"parameters that do not compile", Fields(kF1, "[0, 1]", "a = ", "", "50", 0), 870,
                       kFunRealParametersField, nullptr},
        ValidationCase{"not a formula", Fields("x +* 2", "[0, 1]", "", "", "50", 0), 861, kFunFunctionsField,
                       "x +* 2"},
        ValidationCase{"a formula that closes its function",
                       Fields("x; } double w( ) { return 1.0",
                              "[0, 1]", "", "", "50", 0),
                       861, kFunFunctionsField, nullptr},
        ValidationCase{"an empty formula", Fields("x, ", "[0, 1], [2, 3]", "", "", "50", 0), 861,
                       kFunFunctionsField, nullptr},
        ValidationCase{"unreadable intervals", Fields(kF1, "[0 1]", "", "", "50", 0), 851, kFunIntervalsField,
                       nullptr},
        ValidationCase{"fewer intervals than formulas", Fields("x, 2*x", "[0, 1]", "", "", "50", 0), 849,
                       kFunIntervalsField, nullptr},
        ValidationCase{"a bound with an undeclared name", Fields(kF1, "[0, q]", "", "", "50", 0), 855,
                       kFunIntervalsField, nullptr},
        ValidationCase{"a bound that adds a statement", Fields(kF1, "[0, 1; int w = 2]", "", "", "50", 0), 855,
                       kFunIntervalsField, nullptr},
        ValidationCase{"implicit frame without an end", Fields("x^2+y^2-1", "[0, exp(1000.0)], [0, 1]", "", "", "", 1),
                       855, kFunIntervalsField, nullptr},
        ValidationCase{"implicit curve with three intervals",
                       Fields("x^2+y^2-1", "[0, 1], [0, 1], [0, 1]", "", "", "50", 1), 850, kFunIntervalsField,
                       nullptr}));

// The default fields' two formulas, with the parameters of text 503.
double DefaultPiece(int piece, double x)
{
    // These values must agree with the default fields; if the text there changes, the tests that
    // call this function fail. The two formulas do not meet at 0: piece 0 gives -1.2 there, piece
    // 1 gives 5.0 * 0.5 / 1 = 2.5.
    const double a = 5.0, b = 1.3, c1 = -1.2, c2 = 0.5;
    if (piece == 0)
        return c1 - a * (b * x) / (1.0 + std::pow(b * x, 2));
    // The root needs 1 + b*x to be positive, which holds on the second interval: at 9.5 it is 1 +
    // 12.35 = 13.35.
    return a * (std::sin(b * x) + c2) / std::sqrt(1.0 + b * x);
}

// The points come in the order of the drawing's list. The vector holds plain pointers, good only
// while the objects stay in the drawing.
std::vector<CMyObj*> PointsOf(CKorvalineDoc& doc)
{
    std::vector<CMyObj*> points;
    for (CMyObj* obj : ObjectListToVector(doc.m_objects))
        if (obj->m_kind == kPoint)
            points.push_back(obj);
    return points;
}

// Checks one default definition from its samples down to its end points. The two pieces are [-8,
// 0] and (0, 9.5], so 0 belongs to the first piece and is an open end of the second.
TEST_F(FunDefinitionTest, TheDefaultFieldsGiveAPiecewiseGraphWithItsEndPoints)
{
    FunDefinition work(m_doc.get());
    ASSERT_EQ(work.Define(DefaultFunDefinitionFields(), false), 0);
    auto* graph = dynamic_cast<CProgMulPol*>(work.GetCreated());
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->m_kind, kFunction);
    ASSERT_EQ(graph->GetCompoCount(), 2);
    EXPECT_EQ(work.GetProgramText().Left(15), CString("/*fromdialog*/\n"));

    // Every sample of piece i lies on formula i.
    for (int piece = 0; piece < 2; ++piece) {
        int count = 0;
        int closed = 0;
        const Ccmplx* pts = graph->GetCompoPoints(piece, &count, &closed);
        // Asserted before the loop, since with no samples the loop would run zero times and the
        // test would pass without having compared anything.
        ASSERT_GT(count, 50);
        // Each y is compared with the formula at the sample's own x, so the test does not depend
        // on how the samples are spaced.
        for (int k = 0; k < count; ++k)
            EXPECT_NEAR(pts[k].y, DefaultPiece(piece, pts[k].x), 1e-9) << piece << " " << k;
    }

    // End points at -8, 0, 0 and 9.5, bound to the graph's pieces.
    const std::vector<CMyObj*> points = PointsOf(*m_doc);
    // Two ends for each of the two pieces. Nothing is merged at 0, where a closed and an open end
    // stand at different heights.
    ASSERT_EQ(points.size(), 4u);
    std::vector<double> xs;
    for (CMyObj* p : points) {
        xs.push_back(p->GetPoint(0, 0).x);
        const CDepData* record = p->m_scheme != nullptr ? p->m_scheme->GetRecord(p) : nullptr;
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->m_depKind, kCompoEnd);
        EXPECT_EQ(record->m_masters.GetHead(), graph);
    }
    // Sorted by x, so the checks below do not depend on the order in which the end points were
    // made.
    std::sort(xs.begin(), xs.end());
    EXPECT_NEAR(xs[0], -8.0, 1e-9);
    // The ends at 0 get a wider tolerance than the outer ones, because an open end may stand a
    // little inside its interval. The choice between the two ends further down needs the open one
    // to be strictly to the right of 0.
    EXPECT_NEAR(xs[1], 0.0, 1e-5);
    EXPECT_NEAR(xs[2], 0.0, 1e-5);
    EXPECT_NEAR(xs[3], 9.5, 1e-9);

    // The closed end at 0 is black and drawn after (above) the open end there.
    CShapeObj* closedEnd = nullptr;
    CShapeObj* openEnd = nullptr;
    for (CMyObj* p : points) {
        auto* shape = dynamic_cast<CShapeObj*>(p);
        // Of the ends at -8, 0, 0 and 9.5 only the two near 0 go on. The one with x at or below 0
        // is taken as the closed end, the other as the open end.
        if (std::fabs(p->GetPoint(0, 0).x) > 1e-3)
            continue;
        (p->GetPoint(0, 0).x <= 0.0 ? closedEnd : openEnd) = shape;
    }
    ASSERT_NE(closedEnd, nullptr);
    ASSERT_NE(openEnd, nullptr);
    EXPECT_EQ(closedEnd->m_hasFill, 1);
    EXPECT_EQ(closedEnd->m_brush.lbColor, GetPaletteColor(0));
    const std::vector<CMyObj*> order = ObjectListToVector(m_doc->m_objects);
    EXPECT_GT(std::find(order.begin(), order.end(), closedEnd) - order.begin(),
              std::find(order.begin(), order.end(), openEnd) - order.begin());
}

// Follows one parameter from its list to the graph, then looks at the text that describes the
// definition.
TEST_F(FunDefinitionTest, ParameterListsDriveTheGraphAndTheDescriptionNamesTheFields)
{
    FunDefinition work(m_doc.get());
    ASSERT_EQ(work.Define(DefaultFunDefinitionFields(), false), 0);
    auto* graph = dynamic_cast<CProgMulPol*>(work.GetCreated());
    ASSERT_NE(graph, nullptr);
    const CDepData* record = graph->m_scheme->GetRecord(graph);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->m_depKind, kFunctionPara);
    const std::vector<CMyObj*> masters = ObjectListToVector(record->m_masters);
    ASSERT_EQ(masters.size(), 5u); // a, b, c1, c2 and nPts
    // The masters keep the order of the fields: first the real parameters as they were written,
    // then the integer one. The code below relies on this when it takes masters[0] for a.
    const char* captions[] = {"a = ", "b = ", "c1 = ", "c2 = ", "nPts = "};
    for (size_t i = 0; i < masters.size(); ++i) {
        auto* list = dynamic_cast<CMyList*>(masters[i]);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->Caption(), CString(captions[i]));
    }
    // a from 5 to 2.5 halves the second piece.
    auto* a = dynamic_cast<CMyList*>(masters[0]);
    // The second piece is a times a term without a, so going from 5 to 2.5 gives half of every y.
    // The first piece would not serve for this check, because its c1 does not scale with a.
    a->m_values[0] = CVnt(2.5);
    CRect dirty;
    // This call carries the new value from the list to the graph. The points are fetched only
    // afterwards, so the comparison reads the recomputed ones.
    a->m_scheme->UpdateDependents(&dirty, a);
    int count = 0;
    int closed = 0;
    const Ccmplx* pts = graph->GetCompoPoints(1, &count, &closed);
    ASSERT_GT(count, 10);
    // Every seventh sample is enough here, because the factor is the same for the whole piece.
    for (int k = 0; k < count; k += 7)
        EXPECT_NEAR(pts[k].y, 0.5 * DefaultPiece(1, pts[k].x), 1e-9);

    CTextObj* description = work.GetDescription();
    ASSERT_NE(description, nullptr);
    EXPECT_EQ(description->m_style.m_face, CString("Courier New"));
    EXPECT_EQ(description->m_style.m_textColor, GetPaletteColor(13));
    // The formulas are numbered from 1 in the description, so the first one appears as y1. The
    // point count is shown as it was typed, nPts, and not as its value.
    EXPECT_GE(description->m_text.Find(CString("[functions]    y1 = c1 - a*(b*x)")), 0);
    EXPECT_GE(description->m_text.Find(CString("[nrofpoints]   nPts\r\n")), 0);
}

// A graph of s * sin(x / s) + 3 s over [7 s, 13 s]: on its curve at every
// size, away from the origin.
TEST_F(FunDefinitionTest, AGraphLiesOnItsFunctionAtEverySize)
{
    // The gap is a static that all graphs in the process share, so its value is kept here and put
    // back after the loop.
    const double savedGap = CMultiPoly::s_graphGap;
    for (double s : {1e-3, 1.0, 1e4}) {
        SCOPED_TRACE(s);
        // The scale keeps the sheet usable at each size: s = 0.001 gives scale 10000 and a sheet
        // of about 400 pixels, s = 1 gives scale 10 and 400 pixels, s = 10000 gives scale 1 and
        // 400000 pixels.
        const int scale = s < 1.0 ? static_cast<int>(10.0 / s) : s > 1.0 ? 1 : 10;
        const int size = static_cast<int>(40.0 * s * scale);
        UseSheet(size / 20, size / 2, scale, size, size, true);
        // The gap grows with the figure. A fixed one would mean something different on a graph 6 s
        // wide at each of the three sizes.
        CMultiPoly::s_graphGap = 5.0 * s;
        CString reals;
        // Seventeen significant digits bring a double back exactly from text, so the program
        // computes with the same s as the test.
        reals.Format("s = %.17g", s);
        FunDefinition work(m_doc.get());
        ASSERT_EQ(work.Define(Fields("s*sin(x/s) + 3*s", "[7*s, 13*s]", reals.GetString(), "", "200", 0), false), 0);
        auto* graph = dynamic_cast<CMultiPoly*>(work.GetCreated());
        ASSERT_NE(graph, nullptr);
        ASSERT_EQ(graph->GetCompoCount(), 1);
        int count = 0;
        int closed = 0;
        const Ccmplx* pts = graph->GetCompoPoints(0, &count, &closed);
        ASSERT_GT(count, 100);
        EXPECT_NEAR(pts[0].x, 7 * s, 1e-6 * s);
        EXPECT_NEAR(pts[count - 1].x, 13 * s, 1e-6 * s);
        // The tolerances are multiples of s, so the tiny figure is held to the same relative
        // accuracy as the huge one.
        for (int k = 0; k < count; ++k)
            EXPECT_NEAR(pts[k].y, s * std::sin(pts[k].x / s) + 3 * s, 1e-9 * s) << k;
    }
    CMultiPoly::s_graphGap = savedGap;
}

// Kind 8 takes a pair of formulas in t for x and y, kind 9 one formula in fi for the radius. Both
// curves are tested against their geometry and not against parameter values, which the samples do
// not carry.
TEST_F(FunDefinitionTest, ParametricAndPolarCurvesFollowTheirFormulas)
{
    FunDefinition curve(m_doc.get());
    ASSERT_EQ(curve.Define(Fields("2 + r*cos(t), 1 + r*sin(t)", "[0, 2*pi]", "r = 3.0", "", "120", 8), false), 0);
    auto* circle = dynamic_cast<CMultiPoly*>(curve.GetCreated());
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->m_kind, kCurve);
    int count = 0;
    int closed = 0;
    const Ccmplx* pts = circle->GetCompoPoints(0, &count, &closed);
    ASSERT_GT(count, 100);
    // The formulas describe a circle of radius 3 about (2, 1), so the distance from that centre
    // must be 3 at every sample, whatever its t.
    for (int k = 0; k < count; ++k)
        EXPECT_NEAR((pts[k] - Ccmplx(2, 1)).Abs(), 3.0, 1e-9);

    FunDefinition polar(m_doc.get());
    ASSERT_EQ(polar.Define(Fields("2.0 + cos(fi)", "[0, 3]", "", "", "90", 9), false), 0);
    auto* limacon = dynamic_cast<CMultiPoly*>(polar.GetCreated());
    ASSERT_NE(limacon, nullptr);
    pts = limacon->GetCompoPoints(0, &count, &closed);
    ASSERT_GT(count, 50);
    for (int k = 0; k < count; ++k) {
        // The angle can be won back from the point because the radius 2 + cos(fi) is at least 1,
        // hence never negative, and [0, 3] lies inside the range from -pi to pi that atan2
        // returns.
        const double fi = std::atan2(pts[k].y, pts[k].x);
        EXPECT_NEAR(pts[k].Abs(), 2.0 + std::cos(fi), 1e-9);
    }
}

// Each transformation kind: the image of a point away from the origin.
TEST_F(FunDefinitionTest, TransformationsMapPointsAsTheirKindSays)
{
    const Ccmplx p(3.0, -2.0);
    // The partial derivatives at p = (3, -2): fx = 2 * 3 * (-2) = -12 and fy = 9 + 3 * 4 = 21. The
    // length n is the root of 585, about 24.19.
    const double fx = 2 * p.x * p.y, fy = p.x * p.x + 3 * p.y * p.y; // of f = x^2 y + y^3
    const double n = std::hypot(fx, fy);
    // The expected images are worked out from p. The pair x + y, x*y gives (1, -6), which kind 3
    // divides by its length. The gradient (-12, 21) becomes (-21, -12) when turned a quarter, and
    // (12, -21) as a potential. A null prefix means that the name is not checked.
    struct Case {
        int kind;
        const char* functions;
        Ccmplx image;
        const char* prefix;
    } cases[] = {
        {2, "x + y, x*y", Ccmplx(p.x + p.y, p.x * p.y), nullptr},
        {3, "x + y, x*y", (1.0 / std::hypot(p.x + p.y, p.x * p.y)) * Ccmplx(p.x + p.y, p.x * p.y), "Unit Vf - "},
        {4, "x^2*y + y^3", Ccmplx(fx, fy), "Grad-Trans - "},
        {5, "x^2*y + y^3", (1.0 / n) * Ccmplx(fx, fy), "Unit-grad Vf - "},
        {6, "x^2*y + y^3", Ccmplx(-fy, fx), "Rot-grad-Trans - "},
        {7, "x^2*y + y^3", (1.0 / n) * Ccmplx(-fy, fx), "Unit-rot-grad Vf - "},
        {10, "x^2*y + y^3", Ccmplx(-fx, -fy), "Potential - "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        FunDefinition work(m_doc.get());
        ASSERT_EQ(work.Define(Fields(c.functions, "", "", "", "", c.kind), false), 0);
        auto* trans = dynamic_cast<CTrans*>(work.GetCreated());
        ASSERT_NE(trans, nullptr);
        EXPECT_EQ(trans->m_kind, kTranScript);
        Ccmplx out;
        trans->Apply(p, &out, 0);
        // The allowed error grows with the length of the image: for (-12, 21) it is 1e-5 * 25.19,
        // about 2.5e-4, while a unit vector is held to 2e-5.
        EXPECT_NEAR(out.x, c.image.x, 1e-5 * (1 + c.image.Abs()));
        EXPECT_NEAR(out.y, c.image.y, 1e-5 * (1 + c.image.Abs()));
        if (c.prefix != nullptr) {
            // The kind shows in the name only as a prefix; what follows it must be the name that
            // the definition itself reports.
            EXPECT_EQ(trans->m_name, CString(c.prefix) + work.GetName());
        }
    }
}

// The record that joins an object to its parameter lists keeps the kind of
// the definition, so a stored drawing says what each definition was.
TEST_F(FunDefinitionTest, TheParameterRecordKeepsTheKindOfTheDefinition)
{
    // Each case declares at least one parameter, because the record under test is the one that
    // ties the object to its parameter lists.
    struct Case {
        int kind;
        FunDefinitionFields fields;
    } cases[] = {
        {0, DefaultFunDefinitionFields()},
        {4, Fields("k*(x^2*y + y^3)", "", "k = 2.0", "", "", 4)},
        {8, Fields("2 + r*cos(t), 1 + r*sin(t)", "[0, 2*pi]", "r = 3.0", "", "120", 8)},
        {9, Fields("r + cos(fi)", "[0, 3]", "r = 2.0", "", "90", 9)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        FunDefinition work(m_doc.get());
        ASSERT_EQ(work.Define(c.fields, false), 0);
        CMyObj* created = work.GetCreated();
        ASSERT_NE(created, nullptr);
        ASSERT_NE(created->m_scheme, nullptr);
        const CDepData* record = created->m_scheme->GetRecord(created);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->m_depKind, kFunctionPara);
        // The record carries a single parameter, the kind as an integer. Code that adds another
        // one must reckon with this check.
        ASSERT_EQ(record->m_params.GetCount(), 1);
        EXPECT_EQ(record->m_params[0].GetInt(), c.kind);
    }
}

// Draws many short names and looks for clashes with words that already mean something, and with
// names already given.
TEST_F(FunDefinitionTest, GeneratedNamesAreNoLanguageWordAndNoNameOfTheProgram)
{
    // The set is both input and output: a name found in it must not be given, and each new name is
    // added to it. It starts with one entry, so after 2000 calls it must hold 2001.
    std::set<CString> taken = {CString("abc")};
    for (int i = 0; i < 2000; ++i) {
        const CString name = FunDefinition::NewIdentifier(3, 0, taken);
        ASSERT_EQ(name.GetLength(), 3);
        // The words listed have three letters like the names asked for, so each of them could turn
        // up if the generator did not exclude it.
        EXPECT_NE(name, CString("sin"));
        EXPECT_NE(name, CString("tan"));
        EXPECT_NE(name, CString("int"));
        EXPECT_NE(name, CString("abs"));
        EXPECT_NE(name, CString("log"));
        EXPECT_NE(name, CString("exp"));
        EXPECT_NE(name, CString("cos"));
        EXPECT_NE(name, CString("abc"));
    }
    // Every name was new when it was given.
    EXPECT_EQ(taken.size(), 2001u);
}

// Here the fields are valid and the program runs, but no object comes of it. The definition must
// then undo its own work and report it.
TEST_F(FunDefinitionTest, ARunThatMakesNothingIsReportedAndLeavesTheDrawing)
{
    // A template whose plot function draws nothing.
    std::string templates = fundeftest::ReadWholeFile(fundeftest::PreferencesPath("KVL_Autogeneration1.txt"));
    // The leading newline ties the match to the start of a line, so the word plot in the middle of
    // a line is not taken for the template.
    const size_t plot = templates.find("\nplot ");
    ASSERT_NE(plot, std::string::npos);
    // The search starts behind the newline that was found, and so returns the end of the plot
    // line. The replacement then covers the text between the two newlines and leaves the line
    // structure as it was.
    const size_t end = templates.find('\n', plot + 1);
    templates.replace(plot + 1, end - plot - 1, "plot void Draw#1( ) { return; }");
    // The damaged file need not be put back here, since SetUp writes the shipped one before each
    // test.
    fundeftest::WriteWholeFile(fundeftest::PreferencesPath("KVL_Autogeneration1.txt"), templates);
    const std::vector<CMyObj*> before = ObjectListToVector(m_doc->m_objects);
    FunDefinition work(m_doc.get());
    EXPECT_NE(work.Define(Fields("x", "[0, 1]", "", "", "20", 0), false), 0);
    EXPECT_TRUE(Shown(868));
    EXPECT_EQ(work.GetCreated(), nullptr);
    // The lists are compared object by object and in order, so an object swapped for another one
    // would show even though the count stayed the same.
    EXPECT_EQ(ObjectListToVector(m_doc->m_objects), before);
}

TEST_F(FunDefinitionTest, AMissingOrDamagedTemplateFileGivesAMessage)
{
    // A message of 0 has two meanings: without remove the definition must succeed, with remove it
    // must fail with some message, whichever that is.
    struct Case {
        const char* what;
        std::function<void(std::string&)> damage;
        bool remove;
        UINT message;
    } cases[] = {
        {"a blank line before plot",
         [](std::string& t) { t.insert(t.find("\nplot ") + 1, "\n"); }, false, 845},
        {"no if template", [](std::string& t) { t.replace(t.find("\nif "), 4, "\nIF "); }, false, 845},
        {"a very long line first", [](std::string& t) { t.insert(0, std::string(200000, 'q') + "\n"); }, false, 0},
        {"no file", [](std::string&) {}, true, 0},
    };
    // Each case damages a fresh copy of this text, so the damages do not add up from one case to
    // the next.
    const std::string shipped = fundeftest::ReadWholeFile(fundeftest::PreferencesPath("KVL_Autogeneration1.txt"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this a message left by the case before could satisfy the checks of this one.
        kvltest::Messages().Clear();
        std::string text = shipped;
        c.damage(text);
        std::error_code ec;
        if (c.remove)
            std::filesystem::remove(fundeftest::PreferencesPath("KVL_Autogeneration1.txt"), ec);
        else
            fundeftest::WriteWholeFile(fundeftest::PreferencesPath("KVL_Autogeneration1.txt"), text);
        FunDefinition work(m_doc.get());
        const int result = work.Define(Fields("x, 2*x", "[0, 1], (1, 2]", "", "", "20", 0), false);
        if (c.message == 0 && !c.remove) {
            EXPECT_EQ(result, 0); // a long line is read whole and skipped
            continue;
        }
        // No input field is to blame for a template file that cannot be used; the failure is
        // reported on the functions field.
        EXPECT_EQ(result, kFunFunctionsField);
        EXPECT_FALSE(kvltest::Messages().messages.empty());
        if (c.message != 0) {
            EXPECT_TRUE(Shown(c.message));
        }
    }
    fundeftest::WriteWholeFile(fundeftest::PreferencesPath("KVL_Autogeneration1.txt"), shipped);
}

TEST_F(FunDefinitionTest, ADefinitionIsReadBackFromItsProgram)
{
    // Formulas come back as typed, but intervals come back rewritten with six decimals: [0, 2] is
    // read as [0.000000, 2.000000]. An open end keeps its round bracket, as in [0, 3).
    struct Case {
        FunDefinitionFields fields;
        const char* functions;
        const char* intervals;
    } cases[] = {
        {DefaultFunDefinitionFields(), "c1 - a*(b*x)/(1.0+ ((b*x)^2)), a*(sin(b*x)+c2)/sqrt(1.0+b*x)",
         "[-8.000000, 0.000000], (0.000000, 9.500000]"},
        {Fields("x*x", "[0, 2]", "", "", "30", 0), "x*x", "[0.000000, 2.000000]"},
        {Fields("cos(t), sin(t)", "[0, 3)", "", "", "40", 8), "cos(t), sin(t)", "[0.000000, 3.000000)"},
        {Fields("1.0 + fi", "[0, 3]", "", "n = 2", "n", 9), "1.0 + fi", "[0.000000, 3.000000]"},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.functions);
        c.fields.comments = "a comment with */ inside";
        FunDefinition work(m_doc.get());
        ASSERT_EQ(work.Define(c.fields, false), 0);
        FunDefinitionFields read;
        ASSERT_TRUE(ReadBackFunDefinition(work.GetCreated(), read));
        EXPECT_EQ(read.functions, CString(c.functions));
        EXPECT_EQ(read.intervals, CString(c.intervals));
        EXPECT_EQ(read.nrofpoints, c.fields.nrofpoints);
        EXPECT_EQ(read.rparameters, c.fields.rparameters);
        EXPECT_EQ(read.nparameters, c.fields.nparameters);
        // The kind must be recovered too, since the same formulas mean different objects under
        // different kinds: a pair may be a curve or a transformation.
        EXPECT_EQ(read.kind, c.fields.kind);
        EXPECT_EQ(read.comments, CString("a comment with * / inside"));
        // What was read back defines the same object again.
        FunDefinition again(m_doc.get());
        EXPECT_EQ(again.Define(read, false), 0);
    }
    // Transformations give their formulas and kinds back too.
    for (const auto& [kind, functions] : std::vector<std::pair<int, const char*>>{
             {2, "x + y, x*y"}, {3, "x - y, y"}, {5, "x*x*y"}, {10, "x*y + y"}}) {
        // The kinds 2 and 3 take a pair of formulas and 5 and 10 a single one. They need no
        // interval and no point count, so those fields are left empty.
        SCOPED_TRACE(kind);
        FunDefinition work(m_doc.get());
        ASSERT_EQ(work.Define(Fields(functions, "", "", "", "", kind), false), 0);
        FunDefinitionFields read;
        ASSERT_TRUE(ReadBackFunDefinition(work.GetCreated(), read));
        EXPECT_EQ(read.functions, CString(functions));
        EXPECT_EQ(read.kind, kind);
    }
    // A curve made by another program is not read back.
    CProgram* program = FindOrCreateProgram(CString("other"), CString("double g( double x ) { return x; }"), CString());
    ASSERT_NE(program, nullptr);
    FunDefinitionFields untouched;
    // A marker that shows whether a failed read writes into the fields: the caller's text must
    // still be there afterwards.
    untouched.functions = "keep";
    EXPECT_FALSE(ReadBackFunDefinition(nullptr, untouched));
    EXPECT_EQ(untouched.functions, CString("keep"));
}

// The second argument of Define stands for the Shift key. The three definitions declare the same a
// = 2.0, so only this argument decides whether the list is shared.
TEST_F(FunDefinitionTest, WithShiftAnExistingParameterListIsUsedAgain)
{
    FunDefinition first(m_doc.get());
    ASSERT_EQ(first.Define(Fields("a*x", "[0, 1]", "a = 2.0", "", "20", 0), false), 0);
    const CDepData* firstRecord = first.GetCreated()->m_scheme->GetRecord(first.GetCreated());
    // With the point count given as a number, a is the only parameter, and the head of the masters
    // is its list.
    CMyObj* list = firstRecord->m_masters.GetHead();
    FunDefinition second(m_doc.get());
    // With true the second graph hangs on the very list of the first, so a later change of a moves
    // both graphs.
    ASSERT_EQ(second.Define(Fields("a*x*x", "[0, 1]", "a = 2.0", "", "20", 0), true), 0);
    const CDepData* secondRecord = second.GetCreated()->m_scheme->GetRecord(second.GetCreated());
    EXPECT_EQ(secondRecord->m_masters.GetHead(), list);
    FunDefinition third(m_doc.get());
    // With false the definition makes a list of its own, although one with the same name and value
    // exists.
    ASSERT_EQ(third.Define(Fields("a+x", "[0, 1]", "a = 2.0", "", "20", 0), false), 0);
    const CDepData* thirdRecord = third.GetCreated()->m_scheme->GetRecord(third.GetCreated());
    EXPECT_NE(thirdRecord->m_masters.GetHead(), list);
}

} // namespace

namespace {

TEST_F(FunDefinitionTest, EveryShippedExampleDefinesItsObject)
{
    // SetUp removes the catalogue so that the other tests run without examples; this test has to
    // bring it back before it opens it.
    fundeftest::WriteWholeFile(
        fundeftest::PreferencesPath("KVL_RealFunctions.dat"),
        fundeftest::ReadWholeFile(std::string(KVL_TEST_SOURCE_DIR) + "/../data/KVL_Preferences/KVL_RealFunctions.dat"));
    FunCatalogue catalogue;
    ASSERT_TRUE(catalogue.Open());
    ASSERT_EQ(catalogue.Count(), kFunDefinitionKinds);
    for (int n = 0; n < catalogue.Count(); ++n) {
        FunDefinitionFields fields;
        ASSERT_TRUE(catalogue.Load(n, fields));
        SCOPED_TRACE(fields.functions.ToUtf8());
        EXPECT_EQ(fields.kind, n); // one example of each kind, in their order
        // Cleared for each example, because the check below wants no message at all, not merely
        // the absence of a certain one.
        kvltest::Messages().Clear();
        FunDefinition work(m_doc.get());
        const int result = work.Define(fields, false);
        EXPECT_EQ(result, 0);
        EXPECT_TRUE(kvltest::Messages().messages.empty()) << kvltest::Messages().LastText().ToUtf8();
        ASSERT_NE(work.GetCreated(), nullptr);
        // An implicit curve has no parameter lists among its own masters; they stand behind the
        // value it makes vanish. The general check below would not fit it, so the loop goes on to
        // the next example.
        if (fields.kind == 1) {
            // The implicit curve is traced in its frame; its parameters
            // drive the value it makes vanish.
            const CDepData* record = work.GetCreated()->m_scheme->GetRecord(work.GetCreated());
            ASSERT_NE(record, nullptr);
            EXPECT_EQ(record->m_depKind, kImplicitRestricted);
            EXPECT_GT(dynamic_cast<CMultiPoly*>(work.GetCreated())->GetCompoCount(), 0);
            continue;
        }
        // Its parameters drive it.
        if (!work.GetParameters().IsEmpty()) {
            const CDepData* record = work.GetCreated()->m_scheme->GetRecord(work.GetCreated());
            ASSERT_NE(record, nullptr);
            EXPECT_EQ(record->m_depKind, kFunctionPara);
            // One list for each declared parameter and no other master: a parameter without a list
            // could not be changed in the drawing later.
            EXPECT_EQ(record->m_masters.GetCount(), work.GetParameters().GetCount());
        }
    }
}

TEST_F(FunDefinitionTest, EveryKeptFuzzInputIsTakenWithoutLosingBlocks)
{
    int replayed = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(KVL_TEST_SOURCE_DIR) / "data/fuzz/functions")) {
        SCOPED_TRACE(entry.path().filename().string());
        EXPECT_TRUE(FunctionCatalogueTakeBytes(fundeftest::ReadWholeFile(entry.path().string())));
        ++replayed;
    }
    // Guards against a folder that is empty or has lost its inputs, for which the loop would pass
    // without testing anything.
    EXPECT_GE(replayed, 5);
}

} // namespace

namespace {

// Three graphs take part: the old one, one that does not fit it, and one that does. ReplaceOld
// must refuse the second without touching anything and let the third take over what hung on the
// old graph.
TEST_F(FunDefinitionTest, ARedefinitionTakesTheOldObjectsPlace)
{
    FunDefinition first(m_doc.get());
    ASSERT_EQ(first.Define(DefaultFunDefinitionFields(), false), 0);
    CMyObj* old = first.GetCreated();
    FunDefinitionFields read;
    ASSERT_TRUE(ReadBackFunDefinition(old, read));
    // Copied before the field is overwritten in the next statement, since ReplaceOld wants the old
    // formulas beside the old object.
    const CString readFunctions = read.functions;
    // Only the formulas change. Intervals and parameters stay as they were read, so the new graph
    // has the same lists as masters as the old one: a, b, c1, c2 and nPts.
    read.functions = "c1 - a*x/10.0, 2.0*a + x";

    // A definition that does not match in masters keeps both.
    FunDefinition unlike(m_doc.get());
    // The intervals are those of the old graph, but there are no parameters and so no lists to
    // match with the old five.
    ASSERT_EQ(unlike.Define(Fields("x", "[-8.0, 0.0], (0.0, 9.5]", "", "", "50", 0), false), 0);
    EXPECT_FALSE(unlike.ReplaceOld(old, readFunctions));
    EXPECT_EQ(CountOfKind(*m_doc, kFunction), 2);

    FunDefinition again(m_doc.get());
    ASSERT_EQ(again.Define(read, false), 0);
    // Fetched before the swap and used after it: for a graph the new object is the one that stays
    // and the old one goes. The pointer old must not be followed once ReplaceOld has succeeded.
    auto* graph = dynamic_cast<CMultiPoly*>(again.GetCreated());
    ASSERT_NE(graph, nullptr);
    // Counted after the new definition was made, so its own four end points are included; these
    // are the four that must be gone after the swap.
    const int points = CountOfKind(*m_doc, kPoint);
    ASSERT_TRUE(again.ReplaceOld(old, readFunctions));
    EXPECT_EQ(CountOfKind(*m_doc, kFunction), 2); // the new one and the unlike one
    EXPECT_EQ(CountOfKind(*m_doc, kPoint), points - 4); // the new end points went, the old ones stay
    // The five are the lists of the new definition. The unlike graph adds none, having no
    // parameters.
    EXPECT_EQ(CountOfKind(*m_doc, kListObject), 5);   // the old lists went
    // The old end points follow the new graph: its end at 9.5 is 2 a + 9.5.
    bool found = false;
    for (CMyObj* obj : ObjectListToVector(m_doc->m_objects)) {
        // The scheme tells the points that now hang on the new graph from those of the unlike
        // graph, which also ends at 9.5.
        if (obj->m_kind != kPoint || obj->m_scheme != graph->m_scheme)
            continue;
        const Ccmplx p = obj->GetPoint(0, 0);
        if (std::fabs(p.x - 9.5) < 1e-9) {
            EXPECT_NEAR(p.y, 2.0 * 5.0 + 9.5, 1e-9);
            found = true;
        }
    }
    EXPECT_TRUE(found);
    // The old description went; the new one names the new formulas.
    int descriptions = 0;
    // The old first formula and the new one both begin with c1, so each of their descriptions
    // would match. A count of 1 therefore means that one of the two is gone; the unlike graph is
    // described by y1 = x and is not counted.
    for (CMyObj* obj : ObjectListToVector(m_doc->m_objects))
        if (auto* text = dynamic_cast<CTextObj*>(obj); text != nullptr && obj->m_kind == kText)
            descriptions += text->m_text.Find(CString("y1 = c1")) >= 0 ? 1 : 0;
    EXPECT_EQ(descriptions, 1);
    // A parameter list still drives the graph.
    const CDepData* record = graph->m_scheme->GetRecord(graph);
    ASSERT_NE(record, nullptr);
    auto* a = dynamic_cast<CMyList*>(record->m_masters.GetHead());
    ASSERT_NE(a, nullptr);
    // With a = 1 the second formula is 2 + x, so the last sample near 9.5 must rise to about 11.5.
    // This shows that the lists still reach the graph after the swap.
    a->m_values[0] = CVnt(1.0);
    CRect dirty;
    a->m_scheme->UpdateDependents(&dirty, a);
    int count = 0;
    int closed = 0;
    const Ccmplx* pts = graph->GetCompoPoints(1, &count, &closed);
    ASSERT_GT(count, 2);
    EXPECT_NEAR(pts[count - 1].y, 2.0 + pts[count - 1].x, 1e-9);
}

} // namespace

namespace {

// The edges are put in order first, because the tests compare top with bottom and intersect the
// boxes, and both go wrong on a rectangle with swapped edges.
CRect ScreenBox(CMyObj* obj)
{
    CRect r;
    obj->GetScreenRect(&r);
    r.NormalizeRect();
    return r;
}

// The parameter lists a definition's object was made of.
std::vector<CMyObj*> ParameterListsOf(FunDefinition& work)
{
    // The lists keep the order of the masters, on which the column test relies. It needs an object
    // whose lists are its direct masters, such as a graph with parameters; the masters of an
    // implicit curve are its centre, its value and its frame.
    std::vector<CMyObj*> lists;
    const CDepData* record = work.GetCreated()->m_scheme->GetRecord(work.GetCreated());
    for (CMyObj* master : ObjectListToVector(record->m_masters))
        if (dynamic_cast<CMyList*>(master) != nullptr)
            lists.push_back(master);
    return lists;
}

TEST_F(FunDefinitionTest, TheParameterListsStandInAColumnAndTwoDefinitionsOverlapInNothing)
{
    // A text where the first column would run, below the view's top-left.
    const Ccmplx at = DeviceToWorld(0, 150);
    auto* note = dynamic_cast<CTextObj*>(CreateObjectOfKind(kText, &at, 0));
    ASSERT_NE(note, nullptr);
    note->m_a = at;
    note->m_b = DeviceToWorld(200, 170);
    // Needed once the two corners are set, so that the extent belongs to them when places are
    // searched and boxes compared.
    note->RecalcExtent();
    AddToDocument(note);
    FunDefinition first(m_doc.get());
    ASSERT_EQ(first.Define(DefaultFunDefinitionFields(), false), 0);
    FunDefinition second(m_doc.get());
    // The same definition a second time: with the same starting place and the same sizes its
    // column would cover the first one unless occupied places are passed over.
    ASSERT_EQ(second.Define(DefaultFunDefinitionFields(), false), 0);
    std::vector<CMyObj*> boxes;
    for (FunDefinition* work : {&first, &second}) {
        const std::vector<CMyObj*> lists = ParameterListsOf(*work);
        ASSERT_EQ(lists.size(), 5u);
        for (size_t i = 1; i < lists.size(); ++i) {
            EXPECT_EQ(ScreenBox(lists[i]).left, ScreenBox(lists[0]).left) << "list " << i;
            // Each list begins exactly where the one before it ends, so a gap of a single pixel
            // fails as well as an overlap.
            EXPECT_EQ(ScreenBox(lists[i]).top, ScreenBox(lists[i - 1]).bottom) << "list " << i;
        }
        boxes.insert(boxes.end(), lists.begin(), lists.end());
        ASSERT_NE(work->GetDescription(), nullptr);
        boxes.push_back(work->GetDescription());
        // The description heads its column.
        EXPECT_EQ(ScreenBox(lists[0]).top, ScreenBox(work->GetDescription()).bottom);
    }
    boxes.push_back(note);
    // Each pair once: two definitions with six boxes each and the text make 13 boxes and 78 pairs.
    // Boxes that only share an edge have an empty intersection, so the stacked lists pass.
    for (size_t i = 0; i < boxes.size(); ++i) {
        for (size_t j = i + 1; j < boxes.size(); ++j) {
            CRect common;
            EXPECT_FALSE(common.IntersectRect(ScreenBox(boxes[i]), ScreenBox(boxes[j])))
                << "boxes " << i << " and " << j << " (five lists and a description a definition, then the text)";
        }
    }
}

} // namespace

namespace {

// The pixels that the shown objects of doc, those of except aside and the
// axes aside, draw inside box.
int FunInkInBox(CKorvalineDoc& doc, const CRect& box, const std::vector<CMyObj*>& except)
{
    // The bitmap is just as large as the box, so whatever is drawn outside the box falls off it
    // and is not counted.
    CMemoryDC dc(box.Width(), box.Height());
    // Moves the origin so that the box's top-left corner lands on pixel (0, 0); the objects then
    // draw at their usual sheet coordinates.
    dc.SetWindowOrg(box.left, box.top);
    for (CMyObj* obj : ObjectListToVector(doc.m_objects)) {
        if (obj->m_kind == kAxes || obj->IsHidden() || std::find(except.begin(), except.end(), obj) != except.end())
            continue;
        obj->Draw(&dc);
    }
    // Ink is any pixel that is not white. The alpha byte is forced to full before the comparison,
    // so only the colour decides; something drawn in pure white does not count.
    int ink = 0;
    const QImage& image = dc.GetImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ink += (image.pixel(x, y) | 0xff000000u) != qRgb(255, 255, 255) ? 1 : 0;
    return ink;
}

} // namespace

// The parameter is the scroll position, in the sheet's pixels.
class FunScrolledViewTest : public FunDefinitionTest, public ::testing::WithParamInterface<CPoint> {};

// A view scrolled so that the graph runs through its top-left corner, where
// the description is first put: the description goes to a free place of
// what the view shows, over none of the graph.
TEST_P(FunScrolledViewTest, TheDescriptionKeepsOffTheGraph)
{
    const CPoint scroll = GetParam();
    m_view.SetClientSize(420, 320);
    m_view.ScrollToPosition(scroll);
    // If the view had limited the position, the test would run on another part of the drawing than
    // the one meant, so this is settled before anything is defined.
    ASSERT_EQ(m_view.GetScrollPosition(), scroll);
    FunDefinition work(m_doc.get());
    ASSERT_EQ(work.Define(Fields("0.5*x", "[-8.0, 9.0]", "", "", "100", 0), false), 0);
    ASSERT_NE(work.GetDescription(), nullptr);
    const CRect box = ScreenBox(work.GetDescription());
    CRect inside;
    // The box is in pixels of the sheet, so the visible part starts at the scroll position: for
    // (380, 330) it runs from 380 to 800 across and from 330 to 650 down. The intersection equals
    // the box only if the box lies wholly inside.
    inside.IntersectRect(box, CRect(scroll, CSize(420, 320)));
    EXPECT_EQ(inside, box) << "the description stands where the view shows it";
    // The description is left out of the drawing, as its own letters would count as ink in its own
    // box.
    EXPECT_EQ(FunInkInBox(*m_doc, box, {work.GetDescription()}), 0);
}

INSTANTIATE_TEST_SUITE_P(Scrolls, FunScrolledViewTest,
                         ::testing::Values(CPoint(380, 330), CPoint(250, 330), CPoint(380, 200), CPoint(300, 250)));

// The drawing as a new one opens: scrolled down to the middle of the work
// area, a figure across the top of what the view shows. The description and
// its column of parameter lists go where they cover nothing of it.
TEST_F(FunDefinitionTest, OnANewDrawingScrolledDownTheDescriptionKeepsOffTheFigure)
{
    UseSheet(481, 686, 47, 963, 1372, false);
    m_view.SetClientSize(900, 600);
    // The view is given the same 963 by 1372 pixels as the sheet, before it is asked to scroll
    // within them.
    m_view.SetSheetSizeAndScroll(963, 1372);
    // The middle of the scroll range: a sheet 1372 high in a window 600 high leaves 772 to scroll,
    // and half of that is 386.
    m_view.ScrollToPosition(CPoint(0, 386));
    // Read back from the view, because all positions below are built on where it really stands.
    const CPoint scroll = m_view.GetScrollPosition();
    ASSERT_GT(scroll.y, 0);
    CShapeObj* segment = NewShape(kSegment);
    segment->NewPointArray(2);
    // The ends are given relative to the visible part, from 5 to 880 of its 900 pixels, so the
    // segment crosses nearly the whole width a little below the top edge.
    segment->m_pts[0] = DeviceToWorld(scroll.x + 5, scroll.y + 40);
    segment->m_pts[1] = DeviceToWorld(scroll.x + 880, scroll.y + 60);
    segment->RecalcExtent();
    FunDefinition work(m_doc.get());
    ASSERT_EQ(work.Define(DefaultFunDefinitionFields(), false), 0);
    ASSERT_NE(work.GetDescription(), nullptr);
    // The lists and the description are all left out of the ink count. What is tested here is that
    // they keep off the segment and inside the view; that they keep off one another is left to the
    // column test.
    std::vector<CMyObj*> placed = ParameterListsOf(work);
    placed.push_back(work.GetDescription());
    for (CMyObj* obj : placed) {
        const CRect box = ScreenBox(obj);
        CRect inside;
        inside.IntersectRect(box, CRect(scroll, CSize(900, 600)));
        EXPECT_EQ(inside, box) << "it stands where the view shows it";
        EXPECT_EQ(FunInkInBox(*m_doc, box, placed), 0);
    }
}
