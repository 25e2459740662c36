// A drawing holding every point and straight-line construction, the points
// on carriers and glued points, and the numbers computed from figures is
// saved, read back and recomputed: every object comes back to where it was
// and shows the same values, and keeps following its masters.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ConstructionTest.h"
#include "core/KindIds.h"
#include "figures/Arc.h"
#include "figures/Point.h"
#include "objects/ObjectFactory.h"
#include "objects/DepData.h"
#include "objects/GroupObj.h"
#include "objects/Scheme.h"
#include "textobjects/MyList.h"
#include "textobjects/TextObj.h"

namespace {

using kindtest::Near;

// Every coordinate and value an object shows, in order.
std::vector<double> Shape(CMyObj* obj)
{
    std::vector<double> out;
    // A point's second point only keeps its mark's size on the screen.
    const int count = obj->m_kind == kPoint ? 1 : obj->GetPointCount(0);
    for (int i = 0; i < count; ++i) {
        out.push_back(obj->GetPoint(i, 0).x);
        out.push_back(obj->GetPoint(i, 0).y);
    }
    if (auto* list = dynamic_cast<CMyList*>(obj); list != nullptr && !list->m_values.IsEmpty())
        out.push_back(list->m_values[0].GetReal());
    out.push_back(obj->IsSuppressed() ? 1 : 0);
    return out;
}

std::vector<std::vector<double>> Shapes(CKorvalineDoc& doc)
{
    std::vector<std::vector<double>> out;
    for (POSITION pos = doc.m_objects.GetHeadPosition(); pos != nullptr;)
        out.push_back(Shape(doc.m_objects.GetNext(pos)));
    return out;
}

void RecomputeAll(CKorvalineDoc& doc)
{
    for (POSITION pos = doc.m_schemes.GetHeadPosition(); pos != nullptr;) {
        CRect dirty;
        static_cast<CScheme*>(doc.m_schemes.GetNext(pos))->UpdateAll(&dirty);
    }
}

class ConstructionFileTest : public kindtest::ConstructionTest {
protected:
    void SetUp() override
    {
        ConstructionTest::SetUp();
        ASSERT_TRUE(m_doc->OnNewDocument());
        m_doc->SetTitle(CString("Fig"));
        m_path = (std::filesystem::temp_directory_path() / ("kvl-kinds-" + std::to_string(getpid()) + ".kvl")).string();
    }
    void TearDown() override
    {
        std::error_code ec;
        std::filesystem::remove(m_path, ec);
        ConstructionTest::TearDown();
    }

    // One construction of every kind of the points and straight lines
    // whose masters are figures (list objects keep no values in a file yet).
    void FillDrawing()
    {
        CMyObj* a = Point({0, 0});
        CMyObj* b = Point({4, 0});
        CMyObj* c = Point({1, 3});
        CMyObj* side = Figure(kSegment, {{0, -1}, {3, -1}});
        CMyObj* triangle = Figure(kTriangle, {{0, 0}, {6, 0}, {1, 5}});
        CMyObj* circle = Figure(kCircle, {{0, 0}, {2, 0}});
        CMyObj* line = Figure(kLine, {{-3, 1}, {3, 1.5}});

        CVec<CVnt> glue;
        for (int v : {0, 0, 0})
            glue.Add(CVnt(v));
        CMyObj* glued = Figure(kSegment, {{9, 9}, {9, 8}});
        JoinScheme(c, glued, kPointMatch, &glue);
        CVec<CVnt> on;
        on.Add(CVnt(0.3));
        on.Add(CVnt(0));
        on.Add(CVnt(0));
        CMyObj* onSide = Point({9, 9});
        JoinScheme(side, onSide, kPointOn, &on);
        CVec<CVnt> onCircle;
        onCircle.Add(CVnt(1.0));
        CMyObj* onArc = Point({9, 9});
        JoinScheme(circle, onArc, kPointOn, &onCircle);

        const auto build = [&](int routine, int objectKind, std::vector<std::pair<CMyObj*, int>> picks,
                               Ccmplx click = Ccmplx(), int flags = 0) {
            Picks(picks);
            CMyObj* made = Build(routine, objectKind, click, flags);
            EXPECT_NE(made, nullptr) << routine;
            if (made != nullptr && !m_doc->ContainsObject(made))
                AddToDocument(made);
        };
        build(kIntersection, kPoint, {{circle, 1}, {line, 1}});
        build(kIntersection, kPoint, {{circle, 1}, {line, 1}, {b, 1}}, {}, 4);
        build(kStick, kSegment, {{a, 1}, {side, 1}, {line, 1}}, {2, 2});
        build(kOtherPoint, kPoint, {{circle, 1}, {line, 1}, {onArc, 1}});
        build(kParallel, kLine, {{side, 1}, {c, 1}}, {}, 8);
        build(kAtOrthogonal, kHalfLine, {{side, 1}, {c, 1}});
        build(kOrthogonal, kLine, {{triangle, 2}}, {2, 4});
        build(kMiddleOrtho, kMiddleOrtho, {{triangle, 1}});
        build(kEulerLine, kEulerLine, {{triangle, 1}});
        build(kPolar2Lines, kLine, {{side, 1}, {line, 1}, {b, 1}});
        build(kSimson, kLine, {{triangle, 1}, {c, 1}});
        build(kSimson, kLine, {{triangle, 1}, {line, 1}});
        build(kTrilinearPolar, kLine, {{triangle, 1}, {c, 1}});
        build(kSegmentUpTo, kSegment, {{a, 1}, {c, 1}, {line, 1}});
        build(kParallelEq, kPoint, {{a, 1}, {b, 1}, {c, 1}});
        build(kMedian, kMedian, {{triangle, 1}});
        build(kMedian, kBisector, {{triangle, 1}});
        build(kMedian, kHeight, {{triangle, 1}});
        build(kCevian, kPoint, {{triangle, 1}}, {2, 1});

        // Points on an arc and on a triangle's side, a point glued on
        // request, a circle on a diameter between two points.
        const Ccmplx arcCentre(-4, -4);
        auto* arc = static_cast<CArcObj*>(CreateObjectOfKind(kArc, &arcCentre, 0));
        arc->SetByMiddleDirection(arcCentre, {-2, -4}, {-3, -2});
        arc->RecalcExtent();
        AddToDocument(arc);
        CVec<CVnt> onArcParams;
        onArcParams.Add(CVnt(0.25));
        JoinScheme(arc, Point({9, 9}), kPointOn, &onArcParams);
        CVec<CVnt> onSideParams;
        onSideParams.Add(CVnt(0.5));
        onSideParams.Add(CVnt(1));
        onSideParams.Add(CVnt(0));
        JoinScheme(triangle, Point({9, 9}), kPointOn, &onSideParams);
        build(kPointMatchEx, kPoint, {{Figure(kSegment, {{7, 7}, {8, 8}}), 2}, {b, 1}});
        CObList ends;
        ends.AddTail(a);
        ends.AddTail(c);
        CVec<CVnt> diameter;
        diameter.Add(CVnt(0));
        diameter.Add(CVnt(0));
        JoinSchemeMany(ends, Figure(kCircle, {{9, 9}, {9, 8}}), kDiameterMatch, &diameter);

        // Numbers computed from figures: a line's coefficients and a
        // length gauge.
        build(kLineCoefficients, kListObject, {{line, 1}});
        build(kLengthGauge, kListObject, {{side, 1}, {c, 1}}, {0, -3});
    }

    std::string m_path;
};

TEST_F(ConstructionFileTest, EveryConstructionComesBackWhereItWasAndKeepsFollowing)
{
    FillDrawing();
    RecomputeAll(*m_doc);
    const auto before = Shapes(*m_doc);
    ASSERT_TRUE(m_doc->OnSaveDocument(m_path.c_str()));

    FreshDocument();
    ASSERT_TRUE(m_doc->OnOpenDocument(m_path.c_str()));
    RecomputeAll(*m_doc);
    const auto after = Shapes(*m_doc);
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(after[i].size(), before[i].size());
        for (size_t k = 0; k < before[i].size(); ++k)
            EXPECT_NEAR(after[i][k], before[i][k], 1e-9);
    }

    // A loaded free point still drives its constructions: the fourth vertex
    // of the parallelogram moves with A.
    CMyObj* a = nullptr;
    CMyObj* fourth = nullptr;
    for (POSITION pos = m_doc->m_objects.GetHeadPosition(); pos != nullptr;) {
        CMyObj* obj = m_doc->m_objects.GetNext(pos);
        if (obj->m_kind == kPoint && a == nullptr && Near(obj->GetPoint(0), {0, 0}) && obj->GetDepKind() == 0)
            a = obj;
        if (obj->GetDepKind() == kParallelEq)
            fourth = obj;
    }
    ASSERT_NE(a, nullptr);
    ASSERT_NE(fourth, nullptr);
    DragTo(a, {1, 1});
    EXPECT_TRUE(Near(fourth->GetPoint(0), {4, 2}));
}

} // namespace
