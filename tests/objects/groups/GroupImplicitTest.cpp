// The roots of a list object's value along a line: members placed at the
// roots, the surplus suppressed, the point master and the list left as they
// were found, and a roots buffer that holds every root whatever the setting.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "GroupsTestSupport.h"
#include "core/Settings.h"
#include "support/ObjectListContents.h"
#include "textobjects/MyList.h"
#include "textobjects/TextObj.h"

using namespace grouptest;
using namespace kvltest;

namespace {

// The dependency kind of the list in these tests.
constexpr int kListOfPoint = kLength;

// L's value: sin(3x) at its point master's x.
CMyObj* SineOfMasterX(CMyObj* obj)
{
    auto* list = static_cast<CMyList*>(obj);
    auto* master = static_cast<CMyObj*>(list->GetOwnRecord()->m_masters.GetHead());
    list->m_values[0] = CVnt(std::sin(3 * master->GetPoint(0, 0).x));
    return obj;
}

class GroupImplicitTest : public GroupsTest {
protected:
    void SetUp() override
    {
        GroupsTest::SetUp();
        m_routines.Set(kListOfPoint, SineOfMasterX);
    }

    // M at start, L = sin(3 M.x) built from M, G through a and b, and a
    // group of points members on them.
    CGroupObj* Build(const Ccmplx& start, const Ccmplx& a, const Ccmplx& b, int members)
    {
        m_point = AddPoint(start);
        m_line = AddLine(kLine, a, b);
        m_list = new CMyList;
        m_list->m_kind = kListObject;
        m_list->m_doc = m_doc.get();
        m_list->m_values.Add(CVnt(0.0));
        m_doc->AddObject(m_list);
        CGroupObj* group = GroupInScheme({m_point, m_line}, kImplicitOnLine, {});
        group->m_scheme->AddMember(m_point, m_list, kListOfPoint, nullptr);
        SineOfMasterX(m_list);
        CDepData* record = group->GetOwnRecord();
        record->m_masters.RemoveAll();
        record->m_masters.AddTail(m_point);
        record->m_masters.AddTail(m_list);
        record->m_masters.AddTail(m_line);
        record->m_level = 2;
        for (CMyObj* member : AddMembers(kPoint, members))
            group->MakeMemberRecord(member, true);
        return group;
    }

    void Run(CGroupObj* group)
    {
        CObList masters;
        AppendToList({m_point, m_list, m_line}, masters);
        group->UpdateImplicitOnLine(masters);
    }

    GrpPoint* m_point = nullptr;
    GrpSegment* m_line = nullptr;
    CMyList* m_list = nullptr;
};

} // namespace

TEST_F(GroupImplicitTest, MembersGoToTheRootsAndTheMasterComesBack)
{
    const Ccmplx start(0.1, 4);
    CGroupObj* group = Build(start, Ccmplx(0, 1), Ccmplx(1, 1), 2);
    const double value = m_list->m_values[0].GetReal();
    const Ccmplx boxA = m_point->m_a;
    Run(group);

    // sin(3x) = sin(0.3) for x in [-10, 10]: x = 0.1 + 2k pi/3 and
    // (pi - 0.3)/3 + 2k pi/3, never two within one sampling step.
    std::vector<double> roots;
    for (int k = -6; k <= 6; ++k)
        for (double x0 : {0.1, (kPi - 0.3) / 3}) {
            const double x = x0 + 2 * k * kPi / 3;
            if (x > -10 && x < 10)
                roots.push_back(x);
        }
    std::sort(roots.begin(), roots.end());
    ASSERT_EQ(group->m_members.GetCount(), static_cast<int>(roots.size()));
    for (size_t i = 0; i < roots.size(); ++i) {
        SCOPED_TRACE(i);
        CMyObj* member = group->GetMember(static_cast<int>(i));
        EXPECT_FALSE(member->IsSuppressed());
        EXPECT_NEAR(PointOf(member).x, roots[i], 1e-4);
        EXPECT_NEAR(PointOf(member).y, 1, 1e-12);
    }
    EXPECT_EQ(PointOf(m_point), start);
    EXPECT_EQ(m_point->m_a, boxA);
    EXPECT_EQ(m_list->m_values[0].GetReal(), value);
}

TEST_F(GroupImplicitTest, ALineOutsideTheWorldSuppressesEveryMember)
{
    const Ccmplx start(0.1, 4);
    CGroupObj* group = Build(start, Ccmplx(0, 20), Ccmplx(1, 20), 3);
    const double value = m_list->m_values[0].GetReal();
    Run(group);
    EXPECT_EQ(group->m_members.GetCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(group->GetMember(i)->IsSuppressed());
    EXPECT_EQ(PointOf(m_point), start);
    EXPECT_EQ(m_list->m_values[0].GetReal(), value);

    // Back in view: the roots show the members again.
    m_line->SetPoint(0, Ccmplx(0, 1));
    m_line->SetPoint(1, Ccmplx(1, 1));
    Run(group);
    EXPECT_GT(group->m_members.GetCount(), 3);
    EXPECT_FALSE(group->GetMember(2)->IsSuppressed());
}

TEST_F(GroupImplicitTest, FewerRootsThanMembersSuppressTheSurplus)
{
    // 19 roots of sin(3x) = sin(0.3) for 30 members.
    CGroupObj* group = Build(Ccmplx(0.1, 4), Ccmplx(0, 0), Ccmplx(1, 0), 30);
    Run(group);
    int shown = 0;
    for (int i = 0; i < group->m_members.GetCount(); ++i)
        shown += group->GetMember(i)->IsSuppressed() ? 0 : 1;
    EXPECT_EQ(group->m_members.GetCount(), 30);
    EXPECT_EQ(shown, 19);
    EXPECT_TRUE(group->GetMember(29)->IsSuppressed());
}

TEST_F(GroupImplicitTest, ASmallSettingStillHoldsEveryRoot)
{
    s_GroupImplicitPoints = 5;
    CGroupObj* group = Build(Ccmplx(0, 4), Ccmplx(0, 0), Ccmplx(1, 0), 1);
    Run(group);
    // sin(3x) = 0: x = k pi/3 for k = -9 .. 9.
    ASSERT_EQ(group->m_members.GetCount(), 19);
    for (int k = -9; k <= 9; ++k)
        EXPECT_NEAR(PointOf(group->GetMember(k + 9)).x, k * kPi / 3, 1e-4);
    // With more members than the setting, the setting takes the member count.
    Run(group);
    EXPECT_EQ(s_GroupImplicitPoints, 19);
    EXPECT_EQ(group->m_members.GetCount(), 19);
}
