// Scripted transformations: maps written as functions of a registered
// program. Points and figures are mapped where the function says, a test
// function or a missing function leaves images where they were, the map
// lives through saving and reopening, and CreateTrans makes working maps.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "core/Cmplx.h"
#include "core/KindIds.h"
#include "core/Tolerance.h"
#include "document/KorvalineDoc.h"
#include "figures/MultiPoly.h"
#include "figures/Point.h"
#include "figures/Trans.h"
#include "language/LastError.h"
#include "language/Program.h"
#include "objects/ObjectFactory.h"
#include "shell/ActiveObjects.h"
#include "platform/ObList.h"
#include "support/DrawingTest.h"

namespace {

namespace fs = std::filesystem;

// A quarter turn about the origin, then a shift: z -> i z + (3, 4).
constexpr char kTurnAndShift[] = "point T( point z ) { return z * Pnt( 0.0, 1.0 ) + Pnt( 3.0, 4.0 ); } "
                                 "int Never( point z ) { return 0; } "
                                 "int Always( point z ) { return 1; } ";

// Expected image worked out by hand: multiplying by i takes (x, y) to (-y, x). So (2, 1) turns to
// (-1, 2) and the shift brings it to (2, 6).
Ccmplx TurnAndShift(const Ccmplx& z) { return Ccmplx(-z.y + 3.0, z.x + 4.0); }

// Each test starts from a new document and the compiled program "turn". The view corners and the
// graph gap are statics that ViewAround overwrites, so SetUp saves them and TearDown puts them
// back; otherwise one test's view would leak into the next.
class ScriptTransformTest : public kvltest::DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        m_corners[0] = s_worldCorner1;
        m_corners[1] = s_worldCorner2;
        m_gap = CMultiPoly::s_graphGap;
        // A drawing file starts with the sheet's axes.
        ASSERT_TRUE(m_doc->OnNewDocument());
        // Registered has already retained the program, so the fixture owes it one release, which
        // TearDown makes.
        m_program = Registered("turn", kTurnAndShift);
        ASSERT_NE(m_program, nullptr);
    }
    void TearDown() override
    {
        s_worldCorner1 = m_corners[0];
        s_worldCorner2 = m_corners[1];
        CMultiPoly::s_graphGap = m_gap;
        DropDrawing();
        // GoogleTest runs TearDown even when an ASSERT ends SetUp early, so the program may still
        // be null here.
        if (m_program != nullptr)
            ReleaseProgram(m_program);
        DrawingTest::TearDown();
    }

    // A registered compiled program, retained by the test.
    static CProgram* Registered(const char* name, const char* text)
    {
        CProgram* program = FindOrCreateProgram(name, text, "");
        if (program == nullptr)
            return nullptr;
        // Retained before compiling, so a program that fails to compile is still returned with a
        // reference the caller must release.
        RetainProgram(program);
        EXPECT_TRUE(program->Compile()) << LastErrorText.ToUtf8();
        return program;
    }
    // The name lookup yields an index into the function table. What Bind and CreateScriptTransform
    // take is the number stored at that index, not the index itself.
    int Node(const char* function) const
    {
        int index = -1;
        EXPECT_TRUE(m_program->FindFunctionByName(function, index)) << function;
        return m_program->m_tables.m_functions[index];
    }
    // Makes a map of T with the given test function, where -1 stands for no test. The second Bind
    // call sets that choice, and joining the document is what lets the map be saved and found
    // again.
    CTranScript* NewMap(int test)
    {
        CTranScript* map = CreateScriptTransform(m_program, nullptr, Node("T"), nullptr, -1);
        EXPECT_NE(map, nullptr);
        if (map == nullptr)
            return nullptr;
        map->Bind(m_program, Node("T"), test);
        map->AddToDocument();
        return map;
    }
    // The drawing goes before the programs its maps hold.
    void DropDrawing()
    {
        // The active document pointer is cleared first, so that it does not dangle once the
        // document is destroyed.
        SetActiveDrawingDoc(nullptr);
        m_doc.reset();
    }
    CMyObj* Point(const Ccmplx& at)
    {
        CMyObj* point = CreateObjectOfKind(kPoint, &at);
        EXPECT_NE(point, nullptr);
        return AddToDocument(point);
    }
    // Point 0 holds the centre and point 1 a point of the rim, here straight to the right of the
    // centre. Both are written directly, so the extent has to be recalculated afterwards.
    CMyObj* Circle(const Ccmplx& centre, double radius)
    {
        CMyObj* circle = AddToDocument(CreateObjectOfKind(kCircle, &centre));
        circle->GetPoint(0) = centre;
        circle->GetPoint(1) = centre + Ccmplx(radius, 0.0);
        circle->RecalcExtent();
        return circle;
    }

    // The view around a figure of that size at that place, and the sampled
    // images cut only where consecutive images lie a size apart.
    static void ViewAround(const Ccmplx& centre, double size)
    {
        // The square reaches from the origin past the far side of the figure. A centre at (3, 4)
        // with size 1 gives 5 + 4 = 9, hence the corners (-9, 9) and (9, -9).
        const double extent = centre.Abs() + 4.0 * size;
        s_worldCorner1 = Ccmplx(-extent, extent);
        s_worldCorner2 = Ccmplx(extent, -extent);
        CMultiPoly::s_graphGap = size;
    }

    CProgram* m_program = nullptr;
    Ccmplx m_corners[2];
    double m_gap = 0.0;
};

// Every sampled point of the image lies on the circle of that centre and
// radius; the number of points looked at.
int ExpectOnCircle(CMyObj* image, const Ccmplx& centre, double radius)
{
    // An image that is no sampled curve fails here and counts as 0 points, so a caller that checks
    // the count fails as well.
    auto* curve = dynamic_cast<CMultiPoly*>(image);
    EXPECT_NE(curve, nullptr);
    if (curve == nullptr)
        return 0;
    // The tolerance grows with the distance of the centre too, because rounding in the coordinates
    // does. Radius 7 and a centre 93 away allow 1e-7.
    const double tolerance = 1e-9 * (radius + centre.Abs());
    int seen = 0;
    for (int c = 0; c < curve->GetCompoCount(); ++c) {
        const Compo* compo = curve->GetCompo(c);
        for (int i = 0; i < compo->m_count; ++i, ++seen)
            EXPECT_NEAR((compo->m_points[i] - centre).Abs(), radius, tolerance);
    }
    return seen;
}

TEST_F(ScriptTransformTest, PointsAndCirclesGoWhereTheFunctionSendsThemAtEverySize)
{
    for (double size : {1e-3, 1.0, 1e4}) {
        SCOPED_TRACE(size);
        // No test function and one that returns 0 for each point must give the same result: 0
        // means the point is not singular.
        for (int test : {-1, Node("Never")}) {
            CTranScript* map = NewMap(test);
            ASSERT_NE(map, nullptr);
            // At size 1 this is (250, -75), which must land on (75 + 3, 250 + 4) = (78, 254).
            const Ccmplx p(250.0 * size, -75.0 * size);
            CMyObj* source = Point(p);
            CMyObj* image = Point(Ccmplx());
            // The image is passed by the address of its pointer because Map may put another object
            // there, as it does for the circle below.
            ASSERT_TRUE(map->Map(source, &image, 1));
            const Ccmplx expected = TurnAndShift(p);
            EXPECT_NEAR((image->GetPoint(0) - expected).Abs(), 0.0, 1e-12 * expected.Abs());

            const Ccmplx centre(-40.0 * size, 90.0 * size);
            // The view has to surround the image, not the source, and be set before Map samples
            // the curve. At size 1 the centre (-40, 90) goes to (-87, -36).
            ViewAround(TurnAndShift(centre), 7.0 * size);
            CMyObj* circle = Circle(centre, 7.0 * size);
            CMyObj* circleImage = Circle(Ccmplx(), 1.0);
            ASSERT_TRUE(map->Map(circle, &circleImage, 1));
            ASSERT_NE(circleImage, nullptr);
            EXPECT_EQ(circleImage->m_kind, kMultiPolygon);
            // The lower bound on the count matters: a curve without points would pass the distance
            // checks without making one.
            EXPECT_GT(ExpectOnCircle(circleImage, TurnAndShift(centre), 7.0 * size), 10);
        }
    }
}

// A point and a circle report this differently. Map fails for the point, but succeeds for the
// circle and gives a curve with no components.
TEST_F(ScriptTransformTest, WhereTheTestSaysSingularNothingIsMappedAndNothingMoves)
{
    CTranScript* map = NewMap(Node("Always"));
    ASSERT_NE(map, nullptr);
    const Ccmplx p(12.5, -3.0), held(7.0, 8.0);
    CMyObj* image = Point(held);
    EXPECT_FALSE(map->Map(Point(p), &image, 1));
    // Compared exactly, without tolerance, since an image that was left alone keeps the very same
    // coordinates.
    EXPECT_EQ(image->GetPoint(0).x, held.x);
    EXPECT_EQ(image->GetPoint(0).y, held.y);

    CMyObj* circleImage = Circle(Ccmplx(), 1.0);
    ViewAround(TurnAndShift(Ccmplx(5.0, 5.0)), 2.0);
    EXPECT_TRUE(map->Map(Circle(Ccmplx(5.0, 5.0), 2.0), &circleImage, 1));
    auto* curve = dynamic_cast<CMultiPoly*>(circleImage);
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(curve->GetCompoCount(), 0);
}

// Each case starts from a working map and then spoils it with Bind, so the failure comes from the
// new binding alone. "Always" exists but returns an int, which is no image point.
TEST_F(ScriptTransformTest, AMapWithoutProgramOrFitFunctionReportsFailureAndLeavesTheImage)
{
    const Ccmplx held(7.0, 8.0);
    struct Case {
        const char* what;
        bool program;
        const char* function; // null: no function number at all
    } cases[] = {
        {"no program", false, nullptr},
        {"no function", true, nullptr},
        {"an int function as the map", true, "Always"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTranScript* map = NewMap(-1);
        ASSERT_NE(map, nullptr);
        map->Bind(c.program ? m_program : nullptr, c.function != nullptr ? Node(c.function) : -1, -1);
        CMyObj* image = Point(held);
        EXPECT_FALSE(map->Map(Point(Ccmplx(1.0, 1.0)), &image, 1));
        EXPECT_EQ(image->GetPoint(0).x, held.x);
        EXPECT_EQ(image->GetPoint(0).y, held.y);
        // Apply gives no result that is checked here, so a failure shows only in the output
        // keeping the value it had before the call.
        Ccmplx out = held;
        map->Apply(Ccmplx(1.0, 1.0), &out, 1);
        EXPECT_EQ(out.x, held.x);
    }
}

TEST_F(ScriptTransformTest, AMapThatFailsToRunHasNoImageAndDoesNotHang)
{
    // The condition 1 == 1 holds forever, so the test can finish only if the run is cut off from
    // outside the function.
    CProgram* looping = Registered("loops", "point T( point z ) { int i; i = 0; while ( 1 == 1 ) { i = i + 1; } "
                                            "return z; } ");
    ASSERT_NE(looping, nullptr);
    int index = -1;
    // ASSERT rather than EXPECT, because the index is used as a subscript right after.
    ASSERT_TRUE(looping->FindFunctionByName("T", index));
    CTranScript* map = NewMap(-1);
    ASSERT_NE(map, nullptr);
    map->Bind(looping, looping->m_tables.m_functions[index], -1);
    const Ccmplx held(7.0, 8.0);
    CMyObj* image = Point(held);
    EXPECT_FALSE(map->Map(Point(Ccmplx(1.0, 1.0)), &image, 1));
    EXPECT_EQ(image->GetPoint(0).x, held.x);
    // The map stays in the drawing until TearDown, after this program's release below. Unbinding
    // first keeps it from referring to a released program.
    map->Bind(nullptr, -1, -1);
    ReleaseProgram(looping);
}

TEST_F(ScriptTransformTest, ADrawingHoldingAMapSavesReopensAndMapsAsBefore)
{
    const fs::path path = fs::path(testing::TempDir()) / "scripted-map.kvl";
    CTranScript* map = NewMap(Node("Never"));
    ASSERT_NE(map, nullptr);
    // The name is copied because the map belongs to the drawing that FreshDocument replaces; the
    // old pointer is not used after that.
    const CString name = map->m_name;
    ASSERT_TRUE(m_doc->OnSaveDocument(path.string().c_str()));
    FreshDocument();
    ASSERT_TRUE(m_doc->OnOpenDocument(path.string().c_str())) << kvltest::Messages().LastText().ToUtf8();
    CTranScript* back = nullptr;
    // GetNext returns the current object and moves the position on. The loop keeps the last
    // scripted map it meets, and this drawing was saved with one made by the test.
    for (POSITION pos = m_doc->m_objects.GetHeadPosition(); pos != nullptr;)
        if (auto* t = dynamic_cast<CTranScript*>(static_cast<CMyObj*>(m_doc->m_objects.GetNext(pos))))
            back = t;
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->m_name, name);
    // The registered program of the same texts serves again.
    EXPECT_EQ(back->GetProgram(), m_program);
    EXPECT_EQ(back->m_transformIndex, Node("T"));
    EXPECT_EQ(back->m_testIndex, Node("Never"));
    const Ccmplx p(-1200.0, 3400.0);
    CMyObj* image = Point(Ccmplx());
    ASSERT_TRUE(back->Map(Point(p), &image, 1));
    // The expected image is (-3400 + 3, -1200 + 4) = (-3397, -1196), with a tolerance of about
    // 3.6e-9 at this distance.
    EXPECT_NEAR((image->GetPoint(0) - TurnAndShift(p)).Abs(), 0.0, 1e-12 * p.Abs());
    fs::remove(path);
}

// A map must read the program's global values at each use. With k = 1 the x of 10 becomes 11; with
// k = 5 it becomes 15, without a new Bind or Compile in between.
TEST_F(ScriptTransformTest, ThePointIsMappedAgainWhenTheProgramsValuesChange)
{
    CProgram* shifting = Registered("shifts", "double k = 1.0; point T( point z ) { return z + Pnt( k, 0.0 ); } ");
    ASSERT_NE(shifting, nullptr);
    int index = -1;
    ASSERT_TRUE(shifting->FindFunctionByName("T", index));
    CTranScript* map = NewMap(-1);
    ASSERT_NE(map, nullptr);
    map->Bind(shifting, shifting->m_tables.m_functions[index], -1);
    CMyObj* source = Point(Ccmplx(10.0, 20.0));
    CMyObj* image = Point(Ccmplx());
    ASSERT_TRUE(map->Map(source, &image, 1));
    EXPECT_DOUBLE_EQ(image->GetPoint(0).x, 11.0);
    // Taken by reference: writing to a copy of the table would leave the program's own k at 1.
    CNamedVarVec<CVnt>& globals = shifting->m_tables.m_variables;
    for (int i = 0; i < globals.GetCount(); ++i)
        if (globals[i].m_name == CString("k"))
            globals[i].m_value = CVnt(5.0);
    ASSERT_TRUE(map->Map(source, &image, 1));
    EXPECT_DOUBLE_EQ(image->GetPoint(0).x, 15.0);
    Ccmplx out;
    map->Apply(Ccmplx(10.0, 20.0), &out, 1);
    EXPECT_DOUBLE_EQ(out.x, 15.0);
    map->Bind(nullptr, -1, -1);
    ReleaseProgram(shifting);
}

TEST_F(ScriptTransformTest, AMapStoredWithoutProgramComesBackWithoutOneAndMakesNone)
{
    const fs::path path = fs::path(testing::TempDir()) / "unbound-map.kvl";
    CTranScript* map = NewMap(-1);
    ASSERT_NE(map, nullptr);
    map->Bind(nullptr, -1, -1);
    ASSERT_TRUE(m_doc->OnSaveDocument(path.string().c_str()));
    // Counted after saving and before reopening, so a difference later can only come from loading
    // the unbound map.
    const int registered = ProgramRegistry.GetCount();
    FreshDocument();
    ASSERT_TRUE(m_doc->OnOpenDocument(path.string().c_str())) << kvltest::Messages().LastText().ToUtf8();
    EXPECT_EQ(ProgramRegistry.GetCount(), registered);
    CTranScript* back = nullptr;
    for (POSITION pos = m_doc->m_objects.GetHeadPosition(); pos != nullptr;)
        if (auto* t = dynamic_cast<CTranScript*>(static_cast<CMyObj*>(m_doc->m_objects.GetNext(pos))))
            back = t;
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetProgram(), nullptr);
    const Ccmplx held(7.0, 8.0);
    CMyObj* image = Point(held);
    EXPECT_FALSE(back->Map(Point(Ccmplx(1.0, 1.0)), &image, 1));
    EXPECT_EQ(image->GetPoint(0).x, held.x);
    fs::remove(path);
}

TEST_F(ScriptTransformTest, CreateTransMakesAWorkingMapInTheDrawing)
{
    // The initialiser of the global "made" calls Make, which calls CreateTrans. The test itself
    // makes no map, so the one found in the drawing comes from this program.
    CProgram* maker = Registered("maker", "point T( point z ) { return z * Pnt( 0.0, 1.0 ) + Pnt( 3.0, 4.0 ); } "
                                          "int Make( ) { CreateTrans( T ); return 1; } int made = Make( );");
    ASSERT_NE(maker, nullptr);
    CTranScript* made = nullptr;
    for (POSITION pos = m_doc->m_objects.GetHeadPosition(); pos != nullptr;)
        if (auto* t = dynamic_cast<CTranScript*>(static_cast<CMyObj*>(m_doc->m_objects.GetNext(pos))))
            made = t;
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetProgram(), maker);
    const Ccmplx p(0.002, -0.005);
    CMyObj* image = Point(Ccmplx());
    ASSERT_TRUE(made->Map(Point(p), &image, 1));
    // An absolute tolerance fits here: p is tiny, but its image (3.005, 4.002) lies near (3, 4).
    EXPECT_NEAR((image->GetPoint(0) - TurnAndShift(p)).Abs(), 0.0, 1e-12);
    // The map is still bound to maker, so the drawing goes before the release. TearDown drops the
    // drawing again, which then finds nothing left to destroy.
    DropDrawing();
    ReleaseProgram(maker);
}

} // namespace
