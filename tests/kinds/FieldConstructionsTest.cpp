// Vector fields drawn and applied, the solutions of the equations a field
// gives, and the constructions on function graphs made by programs of the
// language: each follows its masters, and counts beyond their bounds or
// abscissas outside the graph keep what was shown.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ConstructionTest.h"
#include "core/KindIds.h"
#include "core/Settings.h"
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
#include "textobjects/MyList.h"

namespace {

using kindtest::Near;

class FieldConstructionsTest : public kindtest::ConstructionTest {
protected:
    void TearDown() override
    {
        m_doc.reset(); // curves let their programs go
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
    CProgMulPol* Plot(const std::string& text)
    {
        CProgram* program = FindOrCreateProgram(CString("fields"), CString(text.c_str()), CString());
        EXPECT_NE(program, nullptr);
        if (program == nullptr)
            return nullptr;
        RetainProgram(program);
        const bool compiled = program->m_compiled || program->Compile();
        EXPECT_TRUE(compiled) << text << " " << LastErrorText.ToUtf8();
        int index = -1;
        CProgMulPol* curve = nullptr;
        if (compiled && program->FindFunctionByName(CString("s"), index)) {
            CVnt result;
            program->GetExecutor()->EvaluateCall(program->GetFunctionNode(index), nullptr, 0, result);
            for (POSITION pos = m_doc->m_objects.GetHeadPosition(); pos != nullptr;)
                if (auto* c = dynamic_cast<CProgMulPol*>(m_doc->m_objects.GetNext(pos)))
                    curve = c;
        }
        ReleaseProgram(program);
        return curve;
    }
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

} // namespace
