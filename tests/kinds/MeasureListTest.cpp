// The measure lists of the value tools: the side measured is the one picked,
// counted within the picked component of a curve of several.
#include <gtest/gtest.h>

#include "ConstructionTest.h"

#include "core/KindIds.h"
#include "figures/MultiPoly.h"
#include "objects/DepData.h"
#include "textobjects/MyList.h"

namespace kindtest {
namespace {

class MeasureListTest : public ConstructionTest {};

TEST_F(MeasureListTest, TheLengthOfASideIsOfTheComponentPicked)
{
    for (double size : {1e-3, 1.0, 1e4}) {
        SCOPED_TRACE(size);
        const Ccmplx at(-3e3, 2e3);
        auto* curve = new CMultiPoly;
        // Component 0 has a side 2 long; component 1 a side 3 long.
        const Ccmplx first[] = {at, at + size * Ccmplx(2, 0)};
        const Ccmplx second[] = {at + size * Ccmplx(1, 1), at + size * Ccmplx(4, 1)};
        curve->AddCompoFromPoints(first, 2, 0);
        curve->AddCompoFromPoints(second, 2, 0);
        curve->RecalcExtent();
        AddToDocument(curve);
        for (const int component : {0, 1}) {
            SCOPED_TRACE(component);
            Picks({{curve, 1}});
            m_tool.GetStage(0)->m_pickComponent = component;
            auto* list = dynamic_cast<CMyList*>(Build(kVariable, kLength, at));
            ASSERT_NE(list, nullptr);
            const CDepData* record = Record(list);
            ASSERT_NE(record, nullptr);
            ASSERT_EQ(record->m_params.GetCount(), 2);
            EXPECT_EQ(record->GetParamInt(0), 0);
            EXPECT_EQ(record->GetParamInt(1), component);
            ASSERT_GT(list->m_values.GetCount(), 0);
            EXPECT_NEAR(list->m_values[0].GetReal(), size * (component == 0 ? 2 : 3), 1e-9 * size);
        }
    }
}

} // namespace
} // namespace kindtest
