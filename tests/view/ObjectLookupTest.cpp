// A drag asks for its object by identity at every step; the look-up keeps
// what it found while the object list keeps its change stamp. It must find
// what a walk over the list finds after every change of the list, and never
// hand out an object the list no longer holds.
#include <gtest/gtest.h>

#include <memory>

#include "core/KindIds.h"
#include "document/KorvalineDoc.h"
#include "objects/ObjectLists.h"
#include "objects/ShapeObj.h"
#include "support/DrawingTest.h"
#include "view/ObjectLookup.h"

namespace {

class ObjectLookupTest : public kvltest::DrawingTest {};

TEST_F(ObjectLookupTest, FindsWhatTheWalkFindsAfterEveryChangeOfTheList)
{
    CObList& objects = m_doc->m_objects;
    CMyObj* first = NewShape(kPoint, {1, 1});
    CMyObj* sought = NewShape(kSegment, {2, 2});
    NewShape(kCircle, {3, 3});
    ObjectLookup lookup;
    const auto expectWalked = [&](const char* step) {
        SCOPED_TRACE(step);
        EXPECT_EQ(lookup.Find(objects, sought->GetIdentity()), FindByIdentity(objects, sought->GetIdentity()));
        EXPECT_EQ(lookup.Find(objects, first->GetIdentity()), FindByIdentity(objects, first->GetIdentity()));
    };
    expectWalked("at first");
    EXPECT_EQ(lookup.Find(objects, sought->GetIdentity()), sought);
    const std::uint64_t identity = sought->GetIdentity();

    NewShape(kPoint, {4, 4});
    expectWalked("after an object is added");
    POSITION at = objects.Find(sought);
    ASSERT_NE(at, nullptr);
    objects.RemoveAt(at);
    objects.AddHead(sought);
    expectWalked("after it is put first");
    objects.RemoveAt(objects.Find(sought));
    EXPECT_EQ(lookup.Find(objects, identity), nullptr) << "taken out of the list";
    objects.AddTail(sought);
    EXPECT_EQ(lookup.Find(objects, identity), sought) << "back in the list";
    m_doc->DeleteObject(sought);
    EXPECT_EQ(lookup.Find(objects, identity), nullptr) << "deleted";
    EXPECT_EQ(lookup.Find(objects, 0), nullptr);
}

TEST_F(ObjectLookupTest, AnotherListIsAlwaysLookedThrough)
{
    // Lists made one after the other, even at the same address, never share
    // a stamp: what was found in one is not taken for the other's.
    CMyObj* obj = NewShape(kPoint, {1, 1});
    ObjectLookup lookup;
    auto list = std::make_unique<CObList>();
    list->AddTail(obj);
    EXPECT_EQ(lookup.Find(*list, obj->GetIdentity()), obj);
    list.reset();
    auto other = std::make_unique<CObList>();
    EXPECT_EQ(lookup.Find(*other, obj->GetIdentity()), nullptr);
    other->AddTail(obj);
    EXPECT_EQ(lookup.Find(*other, obj->GetIdentity()), obj);
    other->RemoveAll();
    EXPECT_EQ(lookup.Find(*other, obj->GetIdentity()), nullptr);
}

} // namespace
