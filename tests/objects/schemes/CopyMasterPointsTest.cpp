// The glued points of a figure copied all at once are what copying each
// triple of parameters in turn gives, for any parameters a file may hold:
// master positions outside the list (clamped), points the master does not
// have, targets outside the figure, a triple cut short, no masters at all.
#include <random>

#include "SchemesTestSupport.h"
#include "objects/DepData.h"

using namespace schemetest;

namespace {

class CopyMasterPointsTest : public SchemesTest {};

} // namespace

TEST_F(CopyMasterPointsTest, AllTriplesAtOnceAreEachTripleInTurn)
{
    std::mt19937 random(3);
    std::uniform_int_distribution<int> value(-2, 5);
    std::uniform_int_distribution<int> length(0, 11);
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        CDepData record;
        const int masters = round % 4;
        for (int i = 0; i < masters; ++i) {
            PointsObject* master = NewObject(kTriangle, Ccmplx(1e3 * i - 7.25, 0.125 * i), 3);
            record.m_masters.AddTail(master);
        }
        const int n = length(random);
        for (int k = 0; k < n; ++k)
            record.m_params.Add(CVnt(value(random)));
        const int count = 1 + round % 4;
        std::vector<Ccmplx> each(static_cast<size_t>(count), Ccmplx(-1, -1));
        std::vector<Ccmplx> all = each;
        for (int k = 0; k + 2 < record.m_params.GetCount(); k += 3)
            record.CopyMasterPoint(k, each.data(), count);
        record.CopyMasterPoints(all.data(), count);
        EXPECT_EQ(all, each);
    }
    CDepData record;
    record.m_params.Add(CVnt(0));
    record.CopyMasterPoints(nullptr, 3); // no points: nothing is written
}
