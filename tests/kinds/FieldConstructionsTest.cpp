// Vector fields drawn and applied, the solutions of the equations a field
// gives, and the constructions on function graphs made by programs of the
// language: each follows its masters, and counts beyond their bounds or
// abscissas outside the graph keep what was shown.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ConstructionTest.h"
#include "core/KindIds.h"
#include "core/Settings.h"
#include "core/Tolerance.h"
#include "document/KorvalineDoc.h"
#include "figures/MultiPoly.h"
#include "figures/Poly.h"
#include "figures/ProgramCurve.h"
#include "figures/Trans.h"
#include "kinds/FieldConstructions.h"
#include "language/LastError.h"
#include "language/Program.h"
#include "objects/DepData.h"
#include "objects/GroupObj.h"
#include "objects/ObjectFactory.h"
#include "objects/ObjectLists.h"
#include "objects/Scheme.h"
#include "platform/KeyState.h"
#include "platform/Messages.h"
#include "support/ProgramCurvePlot.h"
#include "support/ToolStages.h"
#include "textobjects/MyList.h"

namespace {

using kindtest::Near;

class FieldConstructionsTest : public kindtest::ConstructionTest {
protected:
    void TearDown() override
    {
        m_doc.reset(); // curves and maps let their programs go
        for (CProgram* program : m_held)
            ReleaseProgram(program);
        ConstructionTest::TearDown();
    }
    CTrans* Translation(const Ccmplx& v)
    {
        CTrans* t = CreateTransform(kTranslation, Ccmplx(0, 0));
        EXPECT_NE(t, nullptr);
        CVec<CVnt> values;
        values.Add(CVnt(v));
        t->SetParameters(values);
        t->UpdateFromParameters();
        AddToDocument(t);
        return t;
    }
    CTrans* Rotation(const Ccmplx& c, double angle)
    {
        CTrans* t = CreateTransform(kRotation, Ccmplx(0, 0));
        EXPECT_NE(t, nullptr);
        CVec<CVnt> values;
        values.Add(CVnt(c));
        values.Add(CVnt(angle));
        t->SetParameters(values);
        t->UpdateFromParameters();
        AddToDocument(t);
        return t;
    }
    // A number holding an integer, as a typed constant does.
    CMyObj* Integer(int n)
    {
        const Ccmplx at(5, 5);
        auto* list = dynamic_cast<CMyList*>(CreateObjectOfKind(kListObject, &at, 0));
        EXPECT_NE(list, nullptr);
        list->InitFromValue(CVnt(n));
        return AddToDocument(list);
    }
    static void Set(CMyObj* list, const CVnt& v)
    {
        dynamic_cast<CMyList*>(list)->m_values[0] = v;
        CRect dirty;
        if (list->m_scheme != nullptr)
            list->m_scheme->UpdateDependents(&dirty, list);
    }
    // The program curve that text's function s plots.
    CProgMulPol* Plot(const std::string& text) { return PlotProgramCurve(m_doc.get(), "fields", text); }
    // The scripted map of text's function T, in the drawing; the test
    // holds the program until its end.
    CTranScript* ScriptMap(const char* name, const std::string& text)
    {
        CProgram* program = FindOrCreateProgram(CString(name), CString(text.c_str()), CString());
        EXPECT_NE(program, nullptr);
        if (program == nullptr)
            return nullptr;
        RetainProgram(program);
        m_held.push_back(program);
        EXPECT_TRUE(program->m_compiled || program->Compile()) << text << " " << LastErrorText.ToUtf8();
        int index = -1;
        if (!program->FindFunctionByName(CString("T"), index))
            return nullptr;
        const int node = program->m_tables.m_functions[index];
        CTranScript* map = CreateScriptTransform(program, nullptr, node, nullptr, -1);
        EXPECT_NE(map, nullptr);
        if (map != nullptr)
            map->AddToDocument();
        return map;
    }
    static CVnt Global(CProgram* program, const char* name)
    {
        CNamedVarVec<CVnt>& globals = program->m_tables.m_variables;
        for (int i = 0; i < globals.GetCount(); ++i)
            if (globals[i].m_name == CString(name))
                return globals[i].m_value;
        ADD_FAILURE() << name;
        return CVnt();
    }
    std::vector<CProgram*> m_held;
};

TEST_F(FieldConstructionsTest, AVectorFieldHasTheDefaultGridAndFollowsItsQuadrilateral)
{
    ASSERT_EQ(s_MVectorfield, 5);
    ASSERT_EQ(s_NVectorfield, 4);
    const double sizes[] = {1e-3, 1, 1e4};
    for (double size : sizes) {
        SCOPED_TRACE(size);
        const Ccmplx at(3e3, -2e3);
        CTrans* field = Translation(Ccmplx(size, 0.5 * size));
        CMyObj* quad = Figure(kQuadrangle, {at, at + Ccmplx(4 * size, 0), at + Ccmplx(4 * size, 3 * size),
                                            at + Ccmplx(0, 3 * size)});
        Picks({{field, 1}, {quad, 1}});
        CGroupObj* group = AsGroup(Build(kVectorfield, kVectorfield));
        ASSERT_NE(group, nullptr);
        ASSERT_EQ(group->m_members.GetCount(), 20);
        const double tol = 1e-9 * (size + at.Abs());
        // Member (i, j): the point P on the grid, and the field's value
        // there, the image of P, added to it.
        const Ccmplx v(size, 0.5 * size);
        for (int k = 0; k < 20; ++k) {
            const Ccmplx p = group->GetMemberPoint(0, k);
            EXPECT_TRUE(Near(group->GetMemberPoint(1, k), p + (p + v), tol)) << k;
        }
        EXPECT_TRUE(Near(group->GetMemberPoint(0, 0), at, tol));
        EXPECT_TRUE(Near(group->GetMemberPoint(0, 19), at + Ccmplx(4 * size, 3 * size), tol));

        // The lists: M, N and the scale are the record's last masters.
        const CDepData* record = Record(group);
        ASSERT_NE(record, nullptr);
        ASSERT_EQ(record->m_masters.GetCount(), 5);
        CMyObj* m = GetObjectAt(record->m_masters, 2);
        CMyObj* scale = GetObjectAt(record->m_masters, 4);
        Set(scale, CVnt(2.0));
        EXPECT_TRUE(Near(group->GetMemberPoint(1, 0), at + 2.0 * (at + v), tol));
        Set(m, CVnt(3));
        ASSERT_GE(group->m_members.GetCount(), 12);
        EXPECT_FALSE(group->GetMember(11)->IsSuppressed());
        EXPECT_TRUE(group->GetMember(12)->IsSuppressed());
        // A count beyond the bound is refused; the field stays as it was.
        const int members = group->m_members.GetCount();
        Set(m, CVnt(kMaxVectorfieldSide + 1));
        EXPECT_EQ(group->m_members.GetCount(), members);
        EXPECT_FALSE(group->GetMember(11)->IsSuppressed());
        Set(m, CVnt(1));
        EXPECT_FALSE(group->GetMember(11)->IsSuppressed());
    }
}

TEST_F(FieldConstructionsTest, AnEquationsSolutionHasTwoNMinusOnePointsOnItsTrajectory)
{
    // A solution stops at the border of the visible world (-10 to 10 here),
    // so the circles stay inside it.
    for (double size : {1e-3, 0.37, 4.0}) {
        SCOPED_TRACE(size);
        const Ccmplx centre(2.5, 1.25);
        // The quarter turn about centre (1 - i) / 2 sends P to i (P - centre):
        // as a field its trajectories are circles about centre.
        CTrans* field = Rotation(Ccmplx(0.5 * (centre.x + centre.y), 0.5 * (centre.y - centre.x)), kPi / 2);
        CMyObj* start = Point(centre + Ccmplx(size, 0));
        CMyObj* step = Value(0.01);
        CMyObj* count = Integer(50);
        Picks({{field, 1}, {start, 1}, {step, 1}, {count, 1}});
        auto* poly = dynamic_cast<CPoly*>(Build(kODESolution, kODESolution));
        ASSERT_NE(poly, nullptr);
        ASSERT_EQ(poly->GetPointCount(0), 99);
        for (int i = 0; i < 99; ++i)
            EXPECT_NEAR((poly->GetPoint(i) - centre).Abs(), size, 1e-6 * size) << i;
        MovePoints(start, {centre + Ccmplx(0, 2 * size)});
        for (int i = 0; i < 99; i += 7)
            EXPECT_NEAR((poly->GetPoint(i) - centre).Abs(), 2 * size, 2e-6 * size) << i;
        // A count beyond the bound is refused and the solution kept.
        Set(count, CVnt(kMaxOdeHalfCount + 1));
        EXPECT_EQ(poly->GetPointCount(0), 99);
        Set(count, CVnt(10));
        EXPECT_EQ(poly->GetPointCount(0), 19);
    }
}

TEST_F(FieldConstructionsTest, ASolutionWithACountThatIsNoIntegerOrOutOfBoundsIsNotBuilt)
{
    CTrans* field = Translation({1, 0});
    CMyObj* start = Point({1, 1});
    CMyObj* step = Value(0.1);
    for (CMyObj* count : {Value(3.5), Integer(0), Integer(kMaxOdeHalfCount + 1)}) {
        const int before = ObjectCount();
        Picks({{field, 1}, {start, 1}, {step, 1}, {count, 1}});
        EXPECT_EQ(Build(kODESolution, kODESolution), nullptr);
        EXPECT_EQ(ObjectCount(), before);
    }
}

TEST_F(FieldConstructionsTest, ADerivativeOutsideTheGraphIsHiddenWithItsLastValue)
{
    CProgMulPol* curve = Plot("double sq( double x ) { return x * x; } void s( ) { plot( sq, 40, -2.0, 2.0 ); return; }");
    ASSERT_NE(curve, nullptr);
    CMyObj* x = Point({1, 0});
    Picks({{x, 1}, {curve, 1}});
    auto* first = dynamic_cast<CMyList*>(Build(kDerivative, kDerivative));
    auto* second = dynamic_cast<CMyList*>(Build(kDerivative, kDerivative2));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NEAR(first->m_values[0].GetReal(), 2, 1e-6);
    EXPECT_NEAR(second->m_values[0].GetReal(), 2, 1e-3);
    Picks({{curve, 1}, {x, 1}});
    CMyObj* onGraph = Build(kApplyFunction, kPoint);
    ASSERT_NE(onGraph, nullptr);
    EXPECT_TRUE(Near(onGraph->GetPoint(0), {1, 1}));

    MovePoints(x, {{5, 0}});
    EXPECT_TRUE(first->IsSuppressed());
    EXPECT_NEAR(first->m_values[0].GetReal(), 2, 1e-6) << "not the abscissa";
    EXPECT_TRUE(Near(onGraph->GetPoint(0), {1, 1}));
    MovePoints(x, {{-1.5, 0}});
    EXPECT_FALSE(first->IsSuppressed());
    EXPECT_NEAR(first->m_values[0].GetReal(), -3, 1e-6);
    EXPECT_TRUE(Near(onGraph->GetPoint(0), {-1.5, 2.25}));
}

TEST_F(FieldConstructionsTest, TheMeanValuePointIsWhereTheTangentIsParallelToTheChord)
{
    CProgMulPol* curve = Plot("double sq( double x ) { return x * x; } void s( ) { plot( sq, 40, -2.0, 2.0 ); return; }");
    ASSERT_NE(curve, nullptr);
    CMyObj* a = Point({0, 0});
    CMyObj* b = Point({2, 0});
    Picks({{a, 1}, {curve, 1}, {b, 1}});
    CMyObj* mean = Build(kMeanValue, kPoint);
    ASSERT_NE(mean, nullptr);
    EXPECT_NEAR(mean->GetPoint(0).x, 1, 1e-3);
    EXPECT_NEAR(mean->GetPoint(0).y, mean->GetPoint(0).x * mean->GetPoint(0).x, 1e-9);
    // Beyond the graph the point stays.
    const Ccmplx before = mean->GetPoint(0);
    MovePoints(b, {{3, 0}});
    EXPECT_TRUE(Near(mean->GetPoint(0), before));
}

TEST_F(FieldConstructionsTest, AnObjectDisplacedByTheCurrentFieldFollowsIt)
{
    CTrans* field = Translation({1, 2});
    field->MakeCurrent();
    CMyObj* p = Point({0.5, -1});
    Picks({{p, 1}});
    CMyObj* moved = Build(kApplyVectorfield, kApplyVectorfield);
    ASSERT_NE(moved, nullptr);
    // The field's value at P is P's image P + (1, 2), added to P.
    EXPECT_TRUE(Near(moved->GetPoint(0), {2, 0}));
    MovePoints(p, {{1, 1}});
    EXPECT_TRUE(Near(moved->GetPoint(0), {3, 4}));
}

TEST_F(FieldConstructionsTest, AProgramCurvesGlobalsFollowTheirNumbers)
{
    CProgMulPol* curve = Plot("double a = 1.5; double sq( double x ) { return x * x; } "
                              "void s( ) { plot( sq, 20, -2.0, a ); return; }");
    ASSERT_NE(curve, nullptr);
    CMyObj* a = Value(0.5);
    ASSERT_NE(JoinScheme(a, curve, kFunctionPara, nullptr), nullptr);
    Set(a, CVnt(0.5));
    const auto last = [curve] { return curve->GetCompo(0)->m_points[curve->GetCompo(0)->m_count - 1].x; };
    EXPECT_NEAR(last(), 0.5, 1e-9);
    Set(a, CVnt(1.75));
    EXPECT_NEAR(last(), 1.75, 1e-9);
}

// The map z -> z + (twice, k) of a program whose global k is bound to a
// number and whose global twice the program derives from k: the image of a
// point follows the number, at every size and far from the origin.
TEST_F(FieldConstructionsTest, AScriptedMapsGlobalsFollowTheirNumbers)
{
    CTranScript* map = ScriptMap("shift", "double k = 1.0; double twice = k * 2.0; "
                                          "point T( point z ) { return z + Pnt( twice, k ); } ");
    ASSERT_NE(map, nullptr);
    CMyObj* k = Value(1.0);
    ASSERT_NE(JoinScheme(k, map, kFunctionPara, nullptr), nullptr);
    map->MakeCurrent();
    for (double size : {1e-3, 1.0, 1e4}) {
        SCOPED_TRACE(size);
        const Ccmplx p = (size > 1 ? size : 1) * Ccmplx(-3e3, 7e2) + Ccmplx(size, 2 * size);
        CMyObj* source = Point(p);
        Picks({{source, 1}});
        CMyObj* image = Build(kTransImage, kTransImage);
        ASSERT_NE(image, nullptr);
        for (double v : {0.5 * size, -3.25 * size, 0.0, 7 * size}) {
            SCOPED_TRACE(v);
            Set(k, CVnt(v));
            EXPECT_DOUBLE_EQ(Global(map->GetProgram(), "k").GetReal(), v);
            EXPECT_TRUE(Near(image->GetPoint(0), p + Ccmplx(2 * v, v), 1e-12 * (p.Abs() + size)));
        }
        // The image follows its source with the bound values.
        const Ccmplx q = p + Ccmplx(-5 * size, 11 * size);
        MovePoints(source, {q});
        EXPECT_TRUE(Near(image->GetPoint(0), q + Ccmplx(14 * size, 7 * size), 1e-12 * (q.Abs() + size)));
    }
}

// The loader binds a scripted map's globals to their numbers again: the
// program found on reopening may hold other values. The drawing is one of
// the starting inputs of the loader's fuzzing.
TEST_F(FieldConstructionsTest, AReopenedScriptedMapTakesItsGlobalsFromItsNumbers)
{
    ASSERT_TRUE(m_doc->OnNewDocument());
    CTranScript* map = ScriptMap("shiftback", "double k = 1.0; double twice = k * 2.0; "
                                              "point T( point z ) { return z + Pnt( twice, k ); } ");
    ASSERT_NE(map, nullptr);
    CProgram* program = map->GetProgram();
    CMyObj* k = Value(1.0);
    ASSERT_NE(JoinScheme(k, map, kFunctionPara, nullptr), nullptr);
    Set(k, CVnt(250.0));
    const std::string path =
        (std::filesystem::temp_directory_path() / ("kvl-scripted-" + std::to_string(getpid()) + ".kvl")).string();
    ASSERT_TRUE(m_doc->OnSaveDocument(path.c_str()));
    // Also a starting input of the loader's fuzzing (written afresh with
    // KVL_WRITE_STARTING_INPUTS=1).
    if (std::getenv("KVL_WRITE_STARTING_INPUTS") != nullptr)
        std::filesystem::copy_file(path,
                                   std::filesystem::path(KVL_TEST_SOURCE_DIR) / "data/fuzz/drawings/start-scripted-map-globals.kvl",
                                   std::filesystem::copy_options::overwrite_existing);
    FreshDocument();
    program->m_tables.m_variables[0].m_value = CVnt(1.0);
    program->m_tables.m_variables[1].m_value = CVnt(2.0);
    ASSERT_TRUE(m_doc->OnOpenDocument(path.c_str()));
    std::filesystem::remove(path);
    CTranScript* back = nullptr;
    for (POSITION pos = m_doc->m_objects.GetHeadPosition(); pos != nullptr;)
        if (auto* t = dynamic_cast<CTranScript*>(m_doc->m_objects.GetNext(pos)))
            back = t;
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->GetProgram(), program);
    EXPECT_EQ(back->GetDepKind(), kFunctionPara);
    const Ccmplx p(4e3, -9e3);
    Ccmplx out;
    back->Apply(p, &out, 1);
    EXPECT_TRUE(Near(out, p + Ccmplx(500, 250), 1e-12 * p.Abs()));
}

// The end of a component of a multi-component curve: the first point, the
// last with Ctrl; it follows whatever component has its number after the
// curve's components change, and stays when that number is gone. The pick
// finds its component within pixels, so the figure is measured in pixels
// of the sheet, near and far from the origin.
TEST_F(FieldConstructionsTest, AComponentsEndFollowsTheComponentOfItsNumber)
{
    const double pixel = s_unitsPerPixelX;
    ASSERT_TRUE(std::isfinite(pixel) && pixel > 0);
    const struct {
        double size;
        Ccmplx offset;
    } placements[] = {{40 * pixel, {0, 0}}, {40 * pixel, {412.5, -97.25}}, {4e3 * pixel, {7.5e4, 3e4}}};
    for (const auto& pl : placements) {
        SCOPED_TRACE(pl.size);
        const auto at = [&pl](const Ccmplx& u) { return pl.offset + pl.size * u; };
        const double tol = 1e-9 * (pl.size + pl.offset.Abs());
        const Ccmplx origin = at({0, 0});
        auto* curve = dynamic_cast<CMultiPoly*>(CreateObjectOfKind(kMultiPolygon, &origin, 0));
        ASSERT_NE(curve, nullptr);
        const auto lay = [&](const std::vector<std::vector<Ccmplx>>& compos) {
            curve->RemoveAllCompos();
            for (const auto& units : compos) {
                std::vector<Ccmplx> pts;
                for (const Ccmplx& u : units)
                    pts.push_back(at(u));
                curve->AddCompoFromPoints(pts.data(), static_cast<int>(pts.size()), 0);
            }
            curve->RecalcExtent();
        };
        lay({{{0, 0}, {1, 1}, {2, 0}}, {{5, 0}, {6, 1}, {7, 3}}});
        AddToDocument(curve);
        CMyObj* ends[2] = {nullptr, nullptr};
        for (int ctrl = 0; ctrl < 2; ++ctrl) {
            Picks({});
            CToolStage* stage = kvltest::AddToolStage(m_tool, curve, 0);
            stage->m_curWorld = at({6, 1}); // the press, unsnapped
            m_tool.m_currentStage = 0;
            ends[ctrl] = Build(kCompoEnd, kCompoEnd, at({6, 1}), ctrl != 0 ? kCtrlFlag : 0);
            ASSERT_NE(ends[ctrl], nullptr);
            EXPECT_EQ(Record(ends[ctrl])->m_params.GetCount(), 1 + ctrl);
        }
        EXPECT_TRUE(Near(ends[0]->GetPoint(0), at({5, 0}), tol));
        EXPECT_TRUE(Near(ends[1]->GetPoint(0), at({7, 3}), tol));

        // Renumbered: component 1 is now the other branch.
        lay({{{5, 0}, {6, 1}, {7, 3}}, {{-1, 4}, {0, 5}, {2, 6}}});
        CRect dirty;
        ASSERT_NE(curve->m_scheme, nullptr);
        curve->m_scheme->UpdateDependents(&dirty, curve);
        EXPECT_TRUE(Near(ends[0]->GetPoint(0), at({-1, 4}), tol));
        EXPECT_TRUE(Near(ends[1]->GetPoint(0), at({2, 6}), tol));

        // One component left: the points stay.
        lay({{{0, 0}, {1, 1}}});
        curve->m_scheme->UpdateDependents(&dirty, curve);
        EXPECT_TRUE(Near(ends[0]->GetPoint(0), at({-1, 4}), tol));
        EXPECT_TRUE(Near(ends[1]->GetPoint(0), at({2, 6}), tol));
    }
}

// The affine image of a curve: a point (x, y) of each component goes to
// B + x (A - B) + y (C - B) for the frame's points A, B, C, and follows the
// frame when it moves.
TEST_F(FieldConstructionsTest, TheAffineImageOfACurveStandsOnTheFramesSides)
{
    const Ccmplx origin(0, 0);
    auto* curve = dynamic_cast<CMultiPoly*>(CreateObjectOfKind(kMultiPolygon, &origin, 0));
    ASSERT_NE(curve, nullptr);
    const Ccmplx first[3] = {{0, 0}, {1, 2}, {2, 1}};
    const Ccmplx second[2] = {{-1, 3}, {4, -2}};
    curve->AddCompoFromPoints(first, 3, 0);
    curve->AddCompoFromPoints(second, 2, 0);
    curve->RecalcExtent();
    AddToDocument(curve);
    for (double size : {1e-3, 1.0, 1e4}) {
        SCOPED_TRACE(size);
        const Ccmplx b = Ccmplx(2.5e3, -4e3) + size * Ccmplx(1, 1);
        const Ccmplx a = b + size * Ccmplx(2, 1);
        const Ccmplx c = b + size * Ccmplx(-1, 3);
        CMyObj* frame = Figure(kTriangle, {a, b, c});
        Picks({{curve, 1}, {frame, 1}});
        auto* image = dynamic_cast<CMultiPoly*>(Build(kFunctionAffine, kMultiPolygon));
        ASSERT_NE(image, nullptr);
        const double tol = 1e-9 * (size + b.Abs());
        const auto expect = [&](const Ccmplx& fa, const Ccmplx& fb, const Ccmplx& fc) {
            ASSERT_EQ(image->GetCompoCount(), 2);
            for (int k = 0; k < 3; ++k)
                EXPECT_TRUE(Near(image->GetPoint(k, 0), fb + first[k].x * (fa - fb) + first[k].y * (fc - fb), tol));
            for (int k = 0; k < 2; ++k)
                EXPECT_TRUE(Near(image->GetPoint(k, 1), fb + second[k].x * (fa - fb) + second[k].y * (fc - fb), tol));
        };
        expect(a, b, c);
        const Ccmplx a2 = b + size * Ccmplx(0, -2);
        MovePoints(frame, {a2, b, c});
        expect(a2, b, c);
    }
}

// The status-bar prompts of the commands of the function, field, motor and
// pen constructions, as the string table holds them.
TEST_F(FieldConstructionsTest, TheCommandsOfFunctionsFieldsAndPensHaveTheirPrompts)
{
    const struct {
        UINT command;
        const char* prompt;
    } prompts[] = {
        {3549, "Επιλέξτε: 1ον: συνάρτηση f, 2ον: Σημείο P(x,y)  => Ορίζει το σημείο (x, f(x))"},
        {3564, "Επιλέξτε μιά συνάρτηση γιά να ορίσετε τα ακραία σημεία των συνιστωσών της"},
        {3600, "1ον Μετασχηματισμός F, 2ο τετράπλευρο T  => F-Διανυσματικό πεδίο σε ΜxΝ σημεία ομοιόμορφα στο Τ"},
        {4601, "Εμφάνιση διαλόγου γιά συναρτήσεις, διαστήματα ορισμού, παραμέτρους κτλ."},
        {3539, "1ον: Επιλογή σημείου σε ευθεία/πολύγωνο/καμπύλη/σταθερής,2ον: Επιλογή αντικειμένου "
               "κίνησης=>Κατασκευή σημείου έτοιμου προς κίνηση"},
        {3895, "Ορίζει νέο κινητήρα, ικανό να ελέγξει την κίνηση μιας ομάδας σημείων\nΝέος κινητήρας"},
    };
    for (const auto& p : prompts)
        EXPECT_EQ(LoadResString(p.command).ToUtf8(), std::string(p.prompt)) << p.command;
}

} // namespace
