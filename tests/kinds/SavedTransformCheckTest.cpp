// The drawing that tests/e2e/transform-e2e.sh saved from the real program,
// read back without a window: the inversion made from one pick of a circle,
// the image of another circle under it, dragged with its source and with the
// circle of inversion, and the mirror image of a triangle in a reflection
// that was activated after the tool that applies a transformation had
// refused the triangle without one, building nothing, and the translation
// made from one pick of the line of the reflection. Without the file named
// there is nothing to check.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "core/KindIds.h"
#include "document/KorvalineDoc.h"
#include "figures/Trans.h"
#include "objects/DepData.h"
#include "objects/MyObj.h"
#include "objects/ObjectLists.h"
#include "objects/Scheme.h"

namespace {

std::vector<CMyObj*> OfDependencyKind(CKorvalineDoc& doc, int depKind)
{
    std::vector<CMyObj*> found;
    for (CMyObj* obj : ObjectListToVector(doc.m_objects))
        if (obj->GetDepKind() == depKind)
            found.push_back(obj);
    return found;
}

std::vector<CMyObj*> MastersOf(CMyObj* obj)
{
    const CDepData* record = obj->m_scheme != nullptr ? obj->m_scheme->GetRecord(obj) : nullptr;
    return record != nullptr ? ObjectListToVector(record->m_masters) : std::vector<CMyObj*>();
}

double Radius(CMyObj* circle) { return (circle->GetPoint(1, 0) - circle->GetPoint(0, 0)).Abs(); }

TEST(SavedTransformCheck, HoldsTheInversionsImageOfACircleAndTheTrianglesMirrorImage)
{
    const char* path = std::getenv("KVL_E2E_TRANSFORM_DRAWING");
    if (path == nullptr)
        GTEST_SKIP() << "run by tests/e2e/transform-e2e.sh with the drawing it saved";
    CKorvalineDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(path)) << path;
    const double pixel = 1.0 / doc.m_sheet.sclx;

    // The inversion: one master, the circle; its centre and radius.
    const std::vector<CMyObj*> inversions = OfDependencyKind(doc, kInversion);
    ASSERT_EQ(inversions.size(), 1u);
    const std::vector<CMyObj*> mirror = MastersOf(inversions[0]);
    ASSERT_EQ(mirror.size(), 1u);
    ASSERT_EQ(mirror[0]->m_kind, kCircle);
    const Ccmplx o = mirror[0]->GetPoint(0, 0);
    const double r = Radius(mirror[0]);
    // Drawn about (-4, 8) of radius 3, dragged by its outline to (-4.5, 7.5).
    EXPECT_LT((o - Ccmplx(-4.5, 7.5)).Abs(), 3 * pixel);
    EXPECT_NEAR(r, 3, 3 * pixel);

    // Two images: the circle's under the inversion, the triangle's in the
    // reflection. The tool that applied nothing left nothing.
    EXPECT_TRUE(OfDependencyKind(doc, kApplyVectorfield).empty());
    const std::vector<CMyObj*> images = OfDependencyKind(doc, kTransImage);
    ASSERT_EQ(images.size(), 2u);
    for (CMyObj* image : images) {
        const std::vector<CMyObj*> masters = MastersOf(image);
        ASSERT_EQ(masters.size(), 2u);
        if (masters[0] == inversions[0]) {
            // Drawn about (3, 9) of radius 1.5, dragged to (2, 8.5).
            CMyObj* source = masters[1];
            ASSERT_EQ(source->m_kind, kCircle);
            const Ccmplx c = source->GetPoint(0, 0);
            const double s = Radius(source);
            EXPECT_LT((c - Ccmplx(2, 8.5)).Abs(), 3 * pixel);
            ASSERT_EQ(image->m_kind, kCircle);
            const double k = r * r / ((c - o).Abs() * (c - o).Abs() - s * s);
            EXPECT_LT((image->GetPoint(0, 0) - (o + k * (c - o))).Abs(), 1e-9);
            EXPECT_NEAR(Radius(image), k * s, 1e-9);
            continue;
        }
        // The triangle's vertices mirrored in the line of the reflection.
        ASSERT_EQ(masters[0]->m_kind, kReflexion);
        const std::vector<CMyObj*> line = MastersOf(masters[0]);
        ASSERT_EQ(line.size(), 1u);
        CMyObj* triangle = masters[1];
        ASSERT_EQ(triangle->GetPointCount(0), 3);
        ASSERT_EQ(image->GetPointCount(0), 3);
        const Ccmplx a = line[0]->GetPoint(0, 0), b = line[0]->GetPoint(1, 0);
        const Ccmplx d = (b - a) / Ccmplx((b - a).Abs(), 0);
        for (int i = 0; i < 3; ++i) {
            const Ccmplx p = triangle->GetPoint(i, 0);
            const Ccmplx foot = a + Dot(p - a, d) * d;
            EXPECT_LT((image->GetPoint(i, 0) - (2.0 * foot - p)).Abs(), 1e-9) << "vertex " << i;
        }
    }

    // The translation: its one master the line of the reflection, its vector
    // that line's from its first point to its second (drawn from (1, 0.5)
    // to (8, 1.5)).
    const std::vector<CMyObj*> translations = OfDependencyKind(doc, kTranslation);
    ASSERT_EQ(translations.size(), 1u);
    const std::vector<CMyObj*> side = MastersOf(translations[0]);
    ASSERT_EQ(side.size(), 1u);
    ASSERT_EQ(side[0]->m_kind, kLine);
    auto* shift = dynamic_cast<CTrans*>(translations[0]);
    ASSERT_NE(shift, nullptr);
    ASSERT_GE(shift->m_params.GetCount(), 1);
    const Ccmplx vector = side[0]->GetPoint(1, 0) - side[0]->GetPoint(0, 0);
    EXPECT_LT((vector - Ccmplx(7, 1)).Abs(), 3 * pixel);
    EXPECT_LT((shift->m_params[0].GetPoint() - vector).Abs(), 1e-9);
}

} // namespace
