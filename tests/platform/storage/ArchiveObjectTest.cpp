// The persistent object format: class tags, one index sequence, back-references.
#include <gtest/gtest.h>

#include "StorageTestClasses.h"

namespace {

using Bytes = std::vector<BYTE>;

void AppendObjectBytes(Bytes& out, std::initializer_list<int> bytes)
{
    for (int b : bytes)
        out.push_back(static_cast<BYTE>(b));
}

void AppendObjectText(Bytes& out, const char* text)
{
    for (const char* p = text; *p != '\0'; ++p)
        out.push_back(static_cast<BYTE>(*p));
}

void AppendInt(Bytes& out, int v)
{
    const auto u = static_cast<DWORD>(v);
    AppendObjectBytes(out, {static_cast<int>(u & 0xFF), static_cast<int>((u >> 8) & 0xFF), static_cast<int>((u >> 16) & 0xFF),
                 static_cast<int>(u >> 24)});
}

class ArchiveObjects : public ::testing::Test {
protected:
    CTestItem* Item(int value)
    {
        auto* item = new CTestItem;
        item->m_value = value;
        return item;
    }
    TrackedObjects m_tracked;
};

TEST_F(ArchiveObjects, ClassesAndObjectsShareOneIndexSequence)
{
    CTestItem* a = Item(7);
    CTestItem* b = Item(8);
    auto* d = new CTestDerived;
    d->m_value = -1;
    d->m_name = "Ω";

    Bytes buf;
    {
        CArchive ar(buf, CArchive::store);
        ar.WriteObject(a);       // class 1, object 2
        ar.WriteObject(b);       // object 3
        ar.WriteObject(a);       // back-reference
        ar.WriteObject(nullptr);
        ar.WriteObject(d);       // class 4, object 5
        ar.WriteObject(d);
        ar << static_cast<const CObject*>(Item(9)); // object 6 of class 1
    }

    Bytes want;
    AppendObjectBytes(want, {0xFF, 0xFF, 0x01, 0x00, 0x09, 0x00});
    AppendObjectText(want, "CTestItem");
    AppendInt(want, 7);
    AppendObjectBytes(want, {0x01, 0x80});
    AppendInt(want, 8);
    AppendObjectBytes(want, {0x02, 0x00});
    AppendObjectBytes(want, {0x00, 0x00});
    AppendObjectBytes(want, {0xFF, 0xFF, 0x02, 0x00, 0x0C, 0x00});
    AppendObjectText(want, "CTestDerived");
    AppendInt(want, -1);
    AppendObjectBytes(want, {0x01, 0xD9});
    AppendObjectBytes(want, {0x05, 0x00});
    AppendObjectBytes(want, {0x01, 0x80});
    AppendInt(want, 9);
    EXPECT_EQ(buf, want);

    CArchive ar(buf, CArchive::load);
    auto* ra = dynamic_cast<CTestItem*>(ar.ReadObject(RUNTIME_CLASS(CTestItem)));
    auto* rb = dynamic_cast<CTestItem*>(ar.ReadObject(RUNTIME_CLASS(CTestItem)));
    CObject* again = ar.ReadObject(nullptr);
    CObject* null = ar.ReadObject(RUNTIME_CLASS(CTestItem));
    auto* rd = dynamic_cast<CTestDerived*>(ar.ReadObject(RUNTIME_CLASS(CTestItem)));
    CObject* dAgain = ar.ReadObject(RUNTIME_CLASS(CTestDerived));
    auto* rc = dynamic_cast<CTestItem*>(ar.ReadObject(RUNTIME_CLASS(CTestBase)));
    ASSERT_NE(ra, nullptr);
    ASSERT_NE(rb, nullptr);
    ASSERT_NE(rd, nullptr);
    ASSERT_NE(rc, nullptr);
    EXPECT_EQ(ra->m_value, 7);
    EXPECT_EQ(rb->m_value, 8);
    EXPECT_EQ(again, ra);
    EXPECT_EQ(null, nullptr);
    EXPECT_EQ(rd->m_value, -1);
    EXPECT_EQ(rd->m_name, CString("Ω"));
    EXPECT_EQ(dAgain, rd);
    EXPECT_TRUE(rc->IsExactly(RUNTIME_CLASS(CTestItem)));
    EXPECT_EQ(rc->m_value, 9);
    EXPECT_EQ(ar.GetRemaining(), 0u);
}

TEST_F(ArchiveObjects, AnObjectIsKnownBeforeItsFieldsAreRead)
{
    auto* self = new CTestLink;
    self->m_other = self;
    auto* outer = new CTestLink;
    outer->m_other = self;

    Bytes buf;
    {
        CArchive ar(buf, CArchive::store);
        ar.WriteObject(outer); // class 1, object 2, then self: object 3 referring to 3
    }
    Bytes want;
    AppendObjectBytes(want, {0xFF, 0xFF, 0x01, 0x00, 0x09, 0x00});
    AppendObjectText(want, "CTestLink");
    AppendObjectBytes(want, {0x01, 0x80, 0x03, 0x00});
    EXPECT_EQ(buf, want);

    CArchive ar(buf, CArchive::load);
    auto* rOuter = dynamic_cast<CTestLink*>(ar.ReadObject(RUNTIME_CLASS(CTestLink)));
    ASSERT_NE(rOuter, nullptr);
    auto* rSelf = dynamic_cast<CTestLink*>(rOuter->m_other);
    ASSERT_NE(rSelf, nullptr);
    EXPECT_EQ(rSelf->m_other, rSelf);
}

TEST_F(ArchiveObjects, TheIndexSequenceSpansTheArchivesLife)
{
    Bytes buf;
    CTestItem* a = Item(1);
    {
        CArchive ar(buf, CArchive::store);
        ar << 1;
        ar.WriteObject(a);
        ar << 1;
        ar.WriteObject(Item(2));
        ar.WriteObject(a);
    }
    CArchive ar(buf, CArchive::load);
    int count = 0;
    ar >> count;
    CObject* first = ar.ReadObject(nullptr);
    ar >> count;
    CObject* second = ar.ReadObject(nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(ar.ReadObject(nullptr), first);
}

// Indices from 0x7FFF on need the escape, for classes and for objects.
TEST_F(ArchiveObjects, LargeIndicesUseTheEscape)
{
    std::vector<CTestEmpty*> empties;
    Bytes buf;
    CTestItem* x = Item(10);
    CTestItem* y = Item(11);
    {
        CArchive ar(buf, CArchive::store);
        // CTestEmpty is class 1; its objects take 2 up to 0x7FFE.
        for (int index = 2; index <= 0x7FFE; ++index) {
            empties.push_back(new CTestEmpty);
            ar.WriteObject(empties.back());
        }
        const size_t start = buf.size();
        ar.WriteObject(x);               // class 0x7FFF, object 0x8000
        ar.WriteObject(y);               // object 0x8001
        ar.WriteObject(x);
        ar.WriteObject(empties.back());  // object 0x7FFE: still a plain WORD
        ar.WriteObject(new CTestEmpty);  // class 1: plain class tag

        Bytes want;
        AppendObjectBytes(want, {0xFF, 0xFF, 0x01, 0x00, 0x09, 0x00});
        AppendObjectText(want, "CTestItem");
        AppendInt(want, 10);
        AppendObjectBytes(want, {0xFF, 0x7F, 0xFF, 0x7F, 0x00, 0x80});
        AppendInt(want, 11);
        AppendObjectBytes(want, {0xFF, 0x7F, 0x00, 0x80, 0x00, 0x00});
        AppendObjectBytes(want, {0xFE, 0x7F});
        AppendObjectBytes(want, {0x01, 0x80});
        EXPECT_EQ(Bytes(buf.begin() + static_cast<long>(start), buf.end()), want);
    }

    CArchive ar(buf, CArchive::load);
    std::vector<CObject*> read;
    for (size_t i = 0; i < empties.size(); ++i)
        read.push_back(ar.ReadObject(RUNTIME_CLASS(CTestEmpty)));
    auto* rx = dynamic_cast<CTestItem*>(ar.ReadObject(nullptr));
    auto* ry = dynamic_cast<CTestItem*>(ar.ReadObject(nullptr));
    ASSERT_NE(rx, nullptr);
    ASSERT_NE(ry, nullptr);
    EXPECT_EQ(rx->m_value, 10);
    EXPECT_EQ(ry->m_value, 11);
    EXPECT_EQ(ar.ReadObject(nullptr), rx);
    EXPECT_EQ(ar.ReadObject(nullptr), read.back());
    CObject* last = ar.ReadObject(nullptr);
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(last->IsExactly(RUNTIME_CLASS(CTestEmpty)));
    EXPECT_EQ(ar.GetRemaining(), 0u);
}

// Other writers may use the escape for small indices too.
TEST_F(ArchiveObjects, EscapedSmallIndicesRead)
{
    Bytes buf;
    AppendObjectBytes(buf, {0xFF, 0xFF, 0x01, 0x00, 0x09, 0x00});
    AppendObjectText(buf, "CTestItem");
    AppendInt(buf, 5);
    AppendObjectBytes(buf, {0xFF, 0x7F, 0x01, 0x00, 0x00, 0x80}); // class 1, escaped
    AppendInt(buf, 6);
    AppendObjectBytes(buf, {0xFF, 0x7F, 0x02, 0x00, 0x00, 0x00}); // object 2, escaped
    CArchive ar(buf, CArchive::load);
    CObject* first = ar.ReadObject(nullptr);
    auto* second = dynamic_cast<CTestItem*>(ar.ReadObject(nullptr));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->m_value, 6);
    EXPECT_EQ(ar.ReadObject(nullptr), first);
}

TEST_F(ArchiveObjects, ObjectsThatCannotBeStoredAreRefused)
{
    CTestBase plain; // dynamic only
    Bytes buf;
    CArchive ar(buf, CArchive::store);
    try {
        ar.WriteObject(&plain);
        FAIL();
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::badClass);
        EXPECT_NE(std::string(e.what()).find("CTestBase"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(buf.empty());
}

} // namespace
