#include "objects/KindRoutines.h"

#include <gtest/gtest.h>

namespace {

// Ids that no kind uses, so the tables keep their real entries.
constexpr int kTestKind = 90001;
constexpr int kOtherTestKind = 90002;

// Stand-in objects: the routines only pass pointers along.
alignas(16) unsigned char s_objects[2][16];
CMyObj* Obj(int i) { return reinterpret_cast<CMyObj*>(s_objects[i]); }

int s_lastBuildKind = 0;
CMyObj* Build(int kind, const Ccmplx*, int) { s_lastBuildKind = kind; return Obj(0); }
CMyObj* Replace(CMyObj*) { return Obj(1); }
CMyObj* Drag(CMyObj* obj, int, const Ccmplx*, int, int) { return obj; }
CMyObj* Drag2(CMyObj*, int, const Ccmplx*, int, int) { return Obj(1); }

TEST(KindRoutinesTest, KindZeroAndUnknownKindsHaveNoRoutines)
{
    for (int kind : {0, -1, kTestKind + 100}) {
        EXPECT_EQ(LookupBuildFunction(kind), nullptr);
        EXPECT_EQ(LookupUpdateFunction(kind), nullptr);
        EXPECT_EQ(LookupDragFunction(kind), nullptr);
        EXPECT_EQ(LookupDrag2Function(kind), nullptr);
    }
}

TEST(KindRoutinesTest, EachTableAnswersOnlyWhatWasRegisteredInIt)
{
    RegisterBuildFunction(kTestKind, Build);
    RegisterUpdateFunction(kTestKind, Replace);
    RegisterDragFunction(kTestKind, Drag);
    RegisterDrag2Function(kOtherTestKind, Drag2);

    EXPECT_EQ(LookupBuildFunction(kTestKind), &Build);
    EXPECT_EQ(LookupUpdateFunction(kTestKind), &Replace);
    EXPECT_EQ(LookupDragFunction(kTestKind), &Drag);
    EXPECT_EQ(LookupDrag2Function(kTestKind), nullptr);
    EXPECT_EQ(LookupDrag2Function(kOtherTestKind), &Drag2);
    EXPECT_EQ(LookupDragFunction(kOtherTestKind), nullptr);

    EXPECT_EQ(LookupBuildFunction(kTestKind)(kTestKind, nullptr, 0), Obj(0));
    EXPECT_EQ(s_lastBuildKind, kTestKind);

    RegisterUpdateFunction(kTestKind, nullptr);
    EXPECT_EQ(LookupUpdateFunction(kTestKind), nullptr);
    RegisterBuildFunction(kTestKind, nullptr);
    RegisterDragFunction(kTestKind, nullptr);
    RegisterDrag2Function(kOtherTestKind, nullptr);
}

TEST(KindRoutinesTest, RunUpdateGivesTheReplacementOrTheObjectItself)
{
    EXPECT_EQ(RunUpdateFunction(kTestKind, Obj(0)), Obj(0)); // no routine: nothing done
    RegisterUpdateFunction(kTestKind, Replace);
    EXPECT_EQ(RunUpdateFunction(kTestKind, Obj(0)), Obj(1));
    RegisterUpdateFunction(kTestKind, nullptr);
}

} // namespace
