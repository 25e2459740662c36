// The object factory with its kind-class table, and the four routine tables.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/KindIds.h"
#include "core/StandIn.h"
#include "objects/KindRoutines.h"
#include "objects/MyObj.h"
#include "objects/ObjectFactory.h"
#include "platform/StringTable.h"
#include "shell/ActiveObjects.h"
#include "support/DrawingTest.h"

namespace {

// Checks the lookup tables that tie kind numbers to routines and classes, and the factory that
// makes objects from them. The table tests scan the kinds from 0 up to this constant and compare
// what they find with fixed totals, so adding or removing an entry means changing the numbers
// here. The factory tests make objects in a drawing and look at their fields, at the messages
// shown and at what the drawing holds afterwards. A class made to fail on its third instance shows
// that a partly finished batch is undone.
constexpr int kLastKindId = 10001;

std::set<std::string> DistinctRoutines(RoutineTable table)
{
    // The set merges kinds that share a routine, so its size can be smaller than the number of
    // kinds served. Kinds without a routine answer null and are skipped.
    std::set<std::string> names;
    for (int kind = 0; kind <= kLastKindId; ++kind)
        if (const char* name = RoutineName(table, kind))
            names.insert(name);
    return names;
}

TEST(RoutineTablesTest, EachTableServesItsKindsWithItsRoutines)
{
    // Kinds outnumber routines in all four tables because some kinds share one: 219 building kinds
    // use 197 names, and the 4 kinds of Drag2 use 3.
    const struct {
        RoutineTable table;
        int kinds;
        size_t routines;
    } cases[] = {{RoutineTable::Build, 219, 197},
                 {RoutineTable::Update, 238, 211},
                 {RoutineTable::Drag, 47, 34},
                 {RoutineTable::Drag2, 4, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.table));
        EXPECT_EQ(CountTableKinds(c.table), c.kinds);
        EXPECT_EQ(DistinctRoutines(c.table).size(), c.routines);
    }
}

TEST(RoutineTablesTest, TheRoutinesThisLayerHoldsAnswerAndTheOthersAreNull)
{
    EXPECT_EQ(LookupBuildFunction(kNoKind), nullptr);
    EXPECT_EQ(LookupUpdateFunction(kNoKind), nullptr);
    EXPECT_EQ(LookupDragFunction(kNoKind), nullptr);
    EXPECT_EQ(LookupDrag2Function(kNoKind), nullptr);
    for (const int kind : {kPoint, kSegment, kHalfLine, kLine, kPoly, kRegPolygon, kCircle}) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(LookupBuildFunction(kind), &CreateObjectOfKind);
    }
    // The cast gives KindNoOp the function type of the table before the addresses are compared.
    EXPECT_EQ(LookupUpdateFunction(kHideDependence), static_cast<UpdateFunction>(&KindNoOp));
    EXPECT_EQ(LookupDragFunction(kBinTree), static_cast<DragFunction>(&KindNoOp));
    CMyObj obj;
    // The no-op hands back the object it was given, not null.
    EXPECT_EQ(LookupUpdateFunction(kHideDependence)(&obj), &obj);

    EXPECT_STREQ(RoutineName(RoutineTable::Build, kTriangle), "BuildTriangle");
    EXPECT_STREQ(RoutineName(RoutineTable::Update, kTriangle), "UpdateSegment");
    // The two variants have no build routine of their own; SubstituteKind reaches them from
    // kTriangle.
    EXPECT_EQ(RoutineName(RoutineTable::Build, kOrTriangle), nullptr);
    EXPECT_EQ(RoutineName(RoutineTable::Build, kIsTriangle), nullptr);
    std::set<int> drag2;
    for (int kind = 0; kind <= kLastKindId; ++kind)
        if (RoutineName(RoutineTable::Drag2, kind) != nullptr)
            drag2.insert(kind);
    // Comparing the whole set catches an entry moved to another kind, which the total of 4 would
    // miss.
    EXPECT_EQ(drag2, (std::set<int>{kPoint, kPen, kPoly, kScreenRect}));
    // Routines that later construction code brings answer null until then.
    EXPECT_STREQ(RoutineName(RoutineTable::Update, kMiddleOrtho), "UpdateMiddleOrtho");
}

TEST(SubstituteKindTest, HeldKeysChooseTheVariant)
{
    // Flags 4 and 8 are bits. With both set, 12, the 4 wins for a triangle. A parallelogram reacts
    // to 8 but not to 4, and a segment stays as it is.
    const struct {
        int kind;
        int flags;
        int result;
    } cases[] = {{kTriangle, 4, kIsTriangle}, {kTriangle, 8, kOrTriangle}, {kTriangle, 12, kIsTriangle},
                 {kTriangle, 0, kTriangle},   {kParallelogram, 8, kRect},  {kParallelogram, 4, kParallelogram},
                 {kSegment, 8, kSegment}};
    for (const auto& c : cases) {
        // The flags stay below 100, so the last two digits of the trace are the flags and the rest
        // is the kind.
        SCOPED_TRACE(c.kind * 100 + c.flags);
        EXPECT_EQ(SubstituteKind(c.kind, c.flags), c.result);
    }
}

TEST(KindClassTableTest, EightyKindsNameEightyDifferentClasses)
{
    EXPECT_EQ(KindClassPairCount(), 80);
    std::set<std::string> classes;
    int named = 0;
    for (int kind = 0; kind <= kLastKindId; ++kind)
        if (const char* name = KindClassName(kind)) {
            classes.insert(name);
            ++named;
        }
    // The scan finds as many kinds as the table reports pairs, so no entry lies beyond
    // kLastKindId. As many distinct names mean that no class serves two kinds.
    EXPECT_EQ(named, 80);
    EXPECT_EQ(classes.size(), 80u);
    EXPECT_STREQ(KindClassName(kAxes), "CAxes");
    EXPECT_EQ(KindClassName(kMiddle), nullptr);
}

// A class whose third instance cannot be made.
int s_made = 0;
CObject* MakeUntilTheThird()
{
    // The counter goes up before the test, so a run started at 0 makes two objects and throws on
    // the third call. A run started above 2 does not throw.
    if (++s_made == 3)
        throw std::bad_alloc();
    return new CMyObj;
}
const CRuntimeClass kFailingClass = {"FailingAtTheThird", 0xFFFF, &MakeUntilTheThird, RUNTIME_CLASS(CMyObj)};
// Lies above kLastKindId, so registering it cannot disturb the scans of the tables.
constexpr int kFailingKind = 90011;

class FactoryTest : public kvltest::DrawingTest {};

TEST_F(FactoryTest, NewObjectsTakeTheActiveDrawingAKindAndAName)
{
    const Ccmplx at(2, 3);
    CMyObj* point = CreateObjectFromKind(kPoint, &at);
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->m_doc, m_doc.get());
    EXPECT_EQ(point->m_kind, kPoint);
    EXPECT_FALSE(point->m_name.IsEmpty());
    EXPECT_FALSE(m_doc->ContainsObject(point)); // the caller adds it
    // The drawing does not hold the object, so the test has to free it.
    delete point;

    CMyObj* axes = CreateObjectFromKind(kAxes, &at);
    ASSERT_NE(axes, nullptr);
    // Axes get no name, unlike the point above.
    EXPECT_TRUE(axes->m_name.IsEmpty());
    delete axes;
    EXPECT_TRUE(kvltest::Messages().messages.empty());
}

TEST_F(FactoryTest, WithoutAClassOrADrawingNothingIsMade)
{
    // A kind without a class gives null and a message joined from two resource strings. With no
    // active drawing the result is null too, but silent.
    EXPECT_EQ(CreateObjectFromKind(kMiddle, nullptr), nullptr);
    EXPECT_EQ(kvltest::Messages().LastText(), LoadResString(934) + LoadResString(1016));

    kvltest::Messages().Clear();
    SetActiveDrawingDoc(nullptr);
    EXPECT_EQ(CreateObjectFromKind(kPoint, nullptr), nullptr);
    EXPECT_TRUE(kvltest::Messages().messages.empty());
}

TEST_F(FactoryTest, EveryKindOfTheClassTableIsMadeAsItsClass)
{
    // Once the program has started, no kind of the table is left without its
    // class: the factory makes each one as the class the table names.
    int made = 0;
    for (int kind = 0; kind <= kLastKindId; ++kind) {
        const char* name = KindClassName(kind);
        if (name == nullptr)
            continue;
        SCOPED_TRACE(name);
        const CRuntimeClass* cls = CRuntimeClass::FromName(name);
        ASSERT_NE(cls, nullptr);
        EXPECT_EQ(LookupKindClass(kind), cls);
        if (kind == kScheme || kind == kGroup)
            continue; // made by their own routines, not from a point
        // Cleared in each round, so that the text checked below comes from this kind alone.
        kvltest::Messages().Clear();
        const Ccmplx at(1.5, -2.5);
        CMyObj* obj = CreateObjectFromKind(kind, &at);
        ASSERT_NE(obj, nullptr);
        EXPECT_TRUE(obj->IsKindOf(cls));
        EXPECT_NE(kvltest::Messages().LastText(), CString(kNotAvailableText));
        delete obj;
        ++made;
    }
    // 80 kinds less the two skipped above, kScheme and kGroup.
    EXPECT_EQ(made, 78);
}

TEST_F(FactoryTest, AFailureAtTheThirdObjectLeavesTheDrawingAsItWas)
{
    RegisterKindClass(kFailingKind, &kFailingClass);
    // The flag is cleared first, so that finding it clear after the failure shows the batch left
    // no mark on the drawing.
    m_doc->SetModifiedFlag(FALSE);
    const int before = static_cast<int>(m_doc->m_objects.GetCount());
    s_made = 0;
    CObList made;
    // Two objects exist when the third throws. They must be gone from both the list and the
    // drawing, and the message is the same as for a kind without a class.
    EXPECT_FALSE(CreateObjectsOfKind(kFailingKind, nullptr, 5, made, true));
    EXPECT_TRUE(made.IsEmpty());
    EXPECT_EQ(static_cast<int>(m_doc->m_objects.GetCount()), before);
    EXPECT_FALSE(m_doc->IsModified());
    EXPECT_EQ(kvltest::Messages().LastText(), LoadResString(934) + LoadResString(1016));

    // From 10 the counter goes on to 11 and 12 and misses the failing value 3.
    s_made = 10;
    EXPECT_TRUE(CreateObjectsOfKind(kFailingKind, nullptr, 2, made, false));
    EXPECT_EQ(made.GetCount(), 2);
    EXPECT_EQ(static_cast<int>(m_doc->m_objects.GetCount()), before + 2);
    // Asking for no objects counts as success.
    EXPECT_TRUE(CreateObjectsOfKind(kFailingKind, nullptr, 0, made, false));
    // Takes the class back out, so the failing kind does not stay registered after this test.
    RegisterKindClass(kFailingKind, nullptr);
}

} // namespace
