// A drawing holding the images, orbits, copies, coordinates, the projective
// base and what is built on it, the vector field, a solution of its
// equation and a moving point is saved and read back by the program's own
// loader: every object comes back where it was and recomputes the same, and
// keeps following its masters. The drawing is also one of the starting
// inputs of the loader's fuzzing (KVL_WRITE_STARTING_INPUTS=1 writes it
// afresh).
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ConstructionTest.h"
#include "core/KindIds.h"
#include "document/KorvalineDoc.h"
#include "figures/Trans.h"
#include "objects/DepData.h"
#include "objects/GroupObj.h"
#include "objects/ObjectFactory.h"
#include "objects/Scheme.h"
#include "textobjects/MyList.h"

namespace {

using kindtest::Near;

// Flattens an object into numbers that can be compared before and after loading: its coordinates,
// the first value if it is a non-empty list, and last the suppressed flag. An unsuppressed point
// at (3, 1) gives 3, 1, 0. The length depends on the object, so it has to be compared too.
std::vector<double> Values(CMyObj* obj)
{
    std::vector<double> out;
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

// The rows follow the document's object order, so comparing two results by index also requires
// that loading keeps this order.
std::vector<std::vector<double>> AllValues(CKorvalineDoc& doc)
{
    std::vector<std::vector<double>> out;
    for (POSITION pos = doc.m_objects.GetHeadPosition(); pos != nullptr;)
        out.push_back(Values(doc.m_objects.GetNext(pos)));
    return out;
}

// Each scheme is recomputed as a whole, and its dirty rectangle is thrown away since nothing is
// drawn.
void RecomputeAll(CKorvalineDoc& doc)
{
    for (POSITION pos = doc.m_schemes.GetHeadPosition(); pos != nullptr;) {
        CRect dirty;
        static_cast<CScheme*>(doc.m_schemes.GetNext(pos))->UpdateAll(&dirty);
    }
}

class MappedConstructionFileTest : public kindtest::ConstructionTest {
protected:
    void SetUp() override
    {
        ConstructionTest::SetUp();
        ASSERT_TRUE(m_doc->OnNewDocument());
        m_doc->SetTitle(CString("Maps"));
        // The process number in the name keeps test processes running side by side from using the
        // same file.
        m_path = (std::filesystem::temp_directory_path() / ("kvl-maps-" + std::to_string(getpid()) + ".kvl")).string();
    }
    void TearDown() override
    {
        // With an error code std::filesystem::remove does not throw, so a test that ended before
        // saving still tears down normally.
        std::error_code ec;
        std::filesystem::remove(m_path, ec);
        ConstructionTest::TearDown();
    }
    // Makes a list object holding a whole number, which serves as a count for the orbit and the
    // two solutions.
    CMyObj* Integer(int n)
    {
        const Ccmplx at(5, 5);
        auto* list = dynamic_cast<CMyList*>(CreateObjectOfKind(kListObject, &at, 0));
        list->InitFromValue(CVnt(n));
        return AddToDocument(list);
    }
    // Picks the objects in the order given and runs the routine on them. A failure is reported
    // with the routine's number but does not stop the test, so one run can show several failing
    // constructions.
    CMyObj* Build(int routine, int objectKind, std::vector<std::pair<CMyObj*, int>> picks)
    {
        Picks(picks);
        CMyObj* made = BuildAsTool(routine, objectKind);
        EXPECT_NE(made, nullptr) << routine;
        return made;
    }

    void FillDrawing()
    {
        // The test that reads the drawing back relies on these places: it looks for B at (3, 1)
        // and expects its symmetric point about A at (0.5, 0.25).
        CMyObj* a = Point({0.5, 0.25});
        CMyObj* b = Point({3, 1});
        CMyObj* side = Figure(kSegment, {{-2, -1}, {2, 1}});
        CMyObj* circle = Figure(kCircle, {{1, 1}, {3, 1}});
        CMyObj* triangle = Figure(kTriangle, {{0, 0}, {4, 0}, {1, 3}});
        CMyObj* angle = Value(0.7);
        CMyObj* ratio = Value(-1.5);
        Build(kReflected, kPoint, {{side, 1}, {b, 1}});
        Build(kSymmetric, kPoint, {{a, 1}, {b, 1}});
        Build(kRotated, kPoint, {{a, 1}, {angle, 1}, {b, 1}});
        Build(kHomothetic, kPoint, {{a, 1}, {ratio, 1}, {b, 1}});
        Build(kInverted, kPoint, {{circle, 1}, {b, 1}});
        Build(kCopy, kCopy, {{triangle, 1}});
        Build(kInversionInter, kCircle, {{circle, 1}, {side, 1}});

        CTrans* turn = CreateTransform(kRotation, Ccmplx(6, 6));
        CVec<CVnt> values;
        values.Add(CVnt(Ccmplx(-1, 0)));
        values.Add(CVnt(0.5));
        // The parameters must be stored before the update can derive the transformation from them.
        turn->SetParameters(values);
        turn->UpdateFromParameters();
        AddToDocument(turn);
        // The image below is built from the circle as its only pick, so the transformation has to
        // come from the current one.
        turn->MakeCurrent();
        Build(kTransImage, kTransImage, {{circle, 1}});
        Build(kOrbit, kOrbit, {{turn, 1}, {Integer(3), 1}, {b, 1}});

        // These two values are masters of several constructions at once, so the file must also
        // restore links that are shared.
        CMyObj* x = Value(2);
        CMyObj* y = Value(1.25);
        Build(kCoordinates, kPoint, {{x, 1}, {y, 1}});
        Build(kPointCoordinates, kPointCoordinates, {{b, 1}});
        Build(kPointCoordinates, kPolarCoordinates, {{b, 1}});
        Build(kPointCoordinates, kTrilinear, {{triangle, 1}, {a, 1}, {b, 1}});
        Build(kFromTrilinear, kFromTrilinear, {{triangle, 1}, {a, 1}, {x, 1}, {y, 1}, {Value(1), 1}});

        // The base is itself a constructed object and a master of the coordinates and line
        // coefficients below, so loading has to rebuild chains and not only single steps.
        CMyObj* base = Build(kProjectiveBase, kProjectiveBase, {{triangle, 1}, {a, 1}});
        Build(kProjectiveCoordinates, kProjectiveCoordinates, {{base, 1}, {b, 1}});
        Build(kProjectiveCoordinatesFrom, kProjectiveCoordinatesFrom, {{base, 1}, {x, 1}, {y, 1}, {Value(1), 1}});

        CMyObj* quad = Figure(kQuadrangle, {{-4, -4}, {-1, -4}, {-1, -2}, {-4, -2}});
        Build(kVectorfield, kVectorfield, {{turn, 1}, {quad, 1}});
        Build(kODESolution, kODESolution, {{turn, 1}, {a, 1}, {Value(0.05), 1}, {Integer(20), 1}});
        Build(kODESolution2, kODESolution2, {{turn, 1}, {side, 1}, {Value(0.05), 1}, {Integer(10), 1}});
        Build(kApplyVectorfield, kApplyVectorfield, {{b, 1}});
        CMyObj* line = Figure(kLine, {{-3, 2}, {3, 2.5}});
        Build(kProjectiveLineCoefficients, kProjectiveLineCoefficients, {{base, 1}, {line, 1}});
        Build(kProjectiveLineCoefficientsFrom, kProjectiveLineCoefficientsFrom,
              {{base, 1}, {Value(1), 1}, {Value(-2), 1}, {Value(0.5), 1}});

        CTrans* moebius = CreateTransform(kMoebius, Ccmplx(6, 4));
        CVec<CVnt> coefficients;
        for (const Ccmplx& v : {Ccmplx(1, 0), Ccmplx(2, 1), Ccmplx(1, 0), Ccmplx(0, 0)})
            coefficients.Add(CVnt(v));
        moebius->SetParameters(coefficients);
        moebius->UpdateFromParameters();
        AddToDocument(moebius);
        // This takes the place of the rotation as the current transformation, so it comes after
        // everything that uses the rotation that way.
        moebius->MakeCurrent();
        // The picks are cleared on purpose: the next routine has to manage without any, with the
        // current transformation in place.
        Picks({});
        CMyObj* parallelogram = BuildAsTool(kTransAss, kTransAss);
        EXPECT_NE(parallelogram, nullptr);
    }

    std::string m_path;
};

TEST_F(MappedConstructionFileTest, EveryMappedConstructionComesBackWhereItWasAndKeepsFollowing)
{
    FillDrawing();
    // Recomputing before the values are taken puts both sides on the same footing, since the
    // loaded drawing is recomputed as well.
    RecomputeAll(*m_doc);
    const auto before = AllValues(*m_doc);
    ASSERT_TRUE(m_doc->OnSaveDocument(m_path.c_str()));
    if (std::getenv("KVL_WRITE_STARTING_INPUTS") != nullptr)
        std::filesystem::copy_file(m_path,
                                   std::filesystem::path(KVL_TEST_SOURCE_DIR) / "data/fuzz/drawings/start-mapped-constructions.kvl",
                                   std::filesystem::copy_options::overwrite_existing);

    // From here on the drawing can only come from the file. Pointers into the former document are
    // not used again.
    FreshDocument();
    ASSERT_TRUE(m_doc->OnOpenDocument(m_path.c_str()));
    RecomputeAll(*m_doc);
    const auto after = AllValues(*m_doc);
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(after[i].size(), before[i].size());
        // The tolerance grows with the value: near 0 it is 1e-9, and for 3 it is 4e-9.
        for (size_t k = 0; k < before[i].size(); ++k)
            EXPECT_NEAR(after[i][k], before[i][k], 1e-9 * (1 + std::fabs(before[i][k])));
    }

    // The loaded free point B still drives its images: the symmetric point
    // about A moves with it.
    CMyObj* b = nullptr;
    // Pointers are found anew by what the objects are. A constructed point could also lie at (3,
    // 1), so B must in addition have no dependency kind.
    CMyObj* symmetric = nullptr;
    for (POSITION pos = m_doc->m_objects.GetHeadPosition(); pos != nullptr;) {
        CMyObj* obj = m_doc->m_objects.GetNext(pos);
        if (obj->m_kind == kPoint && b == nullptr && Near(obj->GetPoint(0), {3, 1}) && obj->GetDepKind() == 0)
            b = obj;
        if (obj->GetDepKind() == kSymmetric)
            symmetric = obj;
    }
    ASSERT_NE(b, nullptr);
    ASSERT_NE(symmetric, nullptr);
    // The symmetric point is 2A - B, that is (1, 0.5) - (2, 2) = (-1, -1.5). Before the drag it
    // was (-2, -0.5), so a lost link would be noticed.
    DragTo(b, {2, 2});
    EXPECT_TRUE(Near(symmetric->GetPoint(0), {-1, -1.5}));
}

// Loads the stored drawing instead of one just written, so it also notices when the loader can no
// longer read the file kept with the tests.
TEST_F(MappedConstructionFileTest, TheStartingInputLoads)
{
    const auto input = std::filesystem::path(KVL_TEST_SOURCE_DIR) / "data/fuzz/drawings/start-mapped-constructions.kvl";
    ASSERT_TRUE(std::filesystem::exists(input));
    FreshDocument();
    ASSERT_TRUE(m_doc->OnOpenDocument(input.string().c_str()));
    RecomputeAll(*m_doc);
    // Free objects have the dependency kind 0 and are not counted. Requiring more than 20 others
    // shows that the constructions were loaded with their links and not as loose objects.
    int constructed = 0;
    for (POSITION pos = m_doc->m_objects.GetHeadPosition(); pos != nullptr;)
        constructed += m_doc->m_objects.GetNext(pos)->GetDepKind() != 0 ? 1 : 0;
    EXPECT_GT(constructed, 20);
}

} // namespace
