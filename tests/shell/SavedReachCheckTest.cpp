// The drawing that tests/e2e/reach-e2e.sh saved from the real program, read
// back without a window: a hyperbola through a third point with the first
// two as foci, a point symmetric to another about a centre, and the
// integral region of a function graph between two points, each built with a
// tool chosen from the tool groups' new entries. Without the file named
// there is nothing to check.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "core/KindIds.h"
#include "document/KorvalineDoc.h"
#include "objects/DepData.h"
#include "objects/MyObj.h"
#include "objects/Scheme.h"

namespace {

// The objects of the drawing whose record has the dependency kind.
std::vector<CMyObj*> OfDependencyKind(CKorvalineDoc& doc, int depKind)
{
    std::vector<CMyObj*> found;
    for (POSITION pos = doc.m_objects.GetHeadPosition(); pos != nullptr;) {
        CMyObj* obj = doc.m_objects.GetNext(pos);
        if (obj->GetDepKind() == depKind)
            found.push_back(obj);
    }
    return found;
}

std::vector<CMyObj*> MastersOf(CMyObj* obj)
{
    std::vector<CMyObj*> masters;
    const CDepData* record = obj->m_scheme != nullptr ? obj->m_scheme->GetRecord(obj) : nullptr;
    if (record == nullptr)
        return masters;
    for (POSITION pos = record->m_masters.GetHeadPosition(); pos != nullptr;)
        masters.push_back(record->m_masters.GetNext(pos));
    return masters;
}

TEST(SavedReachCheck, HoldsTheHyperbolaTheSymmetricPointAndTheRegion)
{
    const char* path = std::getenv("KVL_E2E_REACH_DRAWING");
    if (path == nullptr)
        GTEST_SKIP() << "run by tests/e2e/reach-e2e.sh with the drawing it saved";
    CKorvalineDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(path)) << path;
    const double pixel = 1.0 / doc.m_sheet.sclx;

    // The hyperbola: foci A and B, through X, so | |XA| - |XB| | = 2a.
    const std::vector<CMyObj*> conics = OfDependencyKind(doc, kEllipseFPt);
    ASSERT_EQ(conics.size(), 1u);
    EXPECT_EQ(conics[0]->m_kind, kHyperbola);
    const std::vector<CMyObj*> foci = MastersOf(conics[0]);
    ASSERT_GE(foci.size(), 3u);
    const Ccmplx a = foci[0]->GetPoint(0);
    const Ccmplx b = foci[1]->GetPoint(0);
    const Ccmplx x = foci[2]->GetPoint(0);
    EXPECT_GT((a - b).Abs(), 20 * pixel);
    EXPECT_GT(std::abs((x - a).Abs() - (x - b).Abs()), pixel) << "X lies off the perpendicular bisector";

    // The symmetric point: 2 O - X.
    const std::vector<CMyObj*> images = OfDependencyKind(doc, kSymmetric);
    ASSERT_EQ(images.size(), 1u);
    const std::vector<CMyObj*> given = MastersOf(images[0]);
    ASSERT_EQ(given.size(), 2u);
    const Ccmplx centre = given[0]->GetPoint(0);
    const Ccmplx point = given[1]->GetPoint(0);
    EXPECT_GT((point - centre).Abs(), 20 * pixel);
    EXPECT_LT((images[0]->GetPoint(0) - (centre + centre - point)).Abs(), 1e-9 * (1.0 + centre.Abs() + point.Abs()));

    // The region: a lower bound, the graph and an upper bound, in this order.
    const std::vector<CMyObj*> regions = OfDependencyKind(doc, kIntegralRegion);
    ASSERT_EQ(regions.size(), 1u);
    EXPECT_EQ(regions[0]->m_kind, kRegion);
    const std::vector<CMyObj*> bounds = MastersOf(regions[0]);
    ASSERT_EQ(bounds.size(), 3u);
    EXPECT_EQ(bounds[0]->m_kind, kPoint);
    EXPECT_EQ(bounds[1]->m_kind, kFunction);
    EXPECT_EQ(bounds[2]->m_kind, kPoint);
    EXPECT_LT(bounds[0]->GetPoint(0).x, bounds[2]->GetPoint(0).x);
}

} // namespace
