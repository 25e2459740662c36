// The dependency-tree shape: its class, its binding to kind kDepTree, its
// copies and its stored form.
#include <cstring>
#include <memory>

#include "core/KindIds.h"
#include "kinds/KindRegistry.h"
#include "objects/DepTree.h"
#include "objects/ObjectFactory.h"
#include "objects/ShapeObj.h"
#include "platform/Archive.h"
#include "support/DrawingTest.h"

using kvltest::DrawingTest;

namespace {

class DepTreeTest : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        // Runs before each test, since the tests below look the class up by name and by kind and
        // create objects through both.
        InitCDepTreeClass();
    }

    // A dependency tree of kind kDepTree with two points.
    static std::unique_ptr<CDepTree> MakeTree()
    {
        auto tree = std::make_unique<CDepTree>();
        tree->m_kind = kDepTree;
        tree->m_name = "Δ1";
        const Ccmplx pts[2] = {Ccmplx(1, 2), Ccmplx(-3, 4.5)};
        // The array must have its two places before SetPoints copies two points into it.
        tree->NewPointArray(2);
        tree->SetPoints(pts, 2);
        tree->RecalcExtent();
        return tree;
    }
};

TEST_F(DepTreeTest, IsASerialShapeClassFoundByName)
{
    const CRuntimeClass* cls = RUNTIME_CLASS(CDepTree);
    EXPECT_STREQ(cls->m_className, "CDepTree");
    // The same schema number appears as the two zero bytes after the class tag in the stored form
    // checked below.
    EXPECT_EQ(cls->m_schema, 0u);
    EXPECT_EQ(cls->m_baseClass, RUNTIME_CLASS(CShapeObj));
    ASSERT_EQ(CRuntimeClass::FromName("CDepTree"), cls);

    std::unique_ptr<CObject> made(cls->CreateObject());
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->IsExactly(cls));
    // An object made through its runtime class has no points; whoever creates it must allocate
    // them, as MakeTree does.
    EXPECT_EQ(static_cast<CShapeObj*>(made.get())->GetPointCount(), 0);
}

TEST_F(DepTreeTest, KindDepTreeMakesADependencyTree)
{
    EXPECT_EQ(LookupKindClass(kDepTree), RUNTIME_CLASS(CDepTree));
    const Ccmplx at(2, 3);
    std::unique_ptr<CMyObj> obj(CreateObjectOfKind(kDepTree, &at, 0));
    ASSERT_NE(obj, nullptr);
    EXPECT_TRUE(obj->IsExactly(RUNTIME_CLASS(CDepTree)));
    EXPECT_EQ(obj->m_kind, kDepTree);
    EXPECT_EQ(obj->m_doc, m_doc.get());
}

TEST_F(DepTreeTest, CopyIsAPlainShapeOfKindDepTree)
{
    const auto tree = MakeTree();
    std::unique_ptr<CMyObj> copy(tree->Clone());
    ASSERT_NE(copy, nullptr);
    // Clone keeps the kind and the points but not the class, so a copy can be recognised as a
    // dependency tree by m_kind and not by IsKindOf.
    EXPECT_TRUE(copy->IsExactly(RUNTIME_CLASS(CShapeObj)));
    EXPECT_FALSE(copy->IsKindOf(RUNTIME_CLASS(CDepTree)));
    EXPECT_EQ(copy->m_kind, kDepTree);
    ASSERT_EQ(copy->GetPointCount(), 2);
    EXPECT_EQ(copy->GetPoint(0), tree->GetPoint(0));
    EXPECT_EQ(copy->GetPoint(1), tree->GetPoint(1));
}

TEST_F(DepTreeTest, StoredUnderItsOwnClassNameAndReadBack)
{
    const auto tree = MakeTree();
    std::vector<BYTE> bytes;
    {
        // The storing archive lives in its own block and is closed there, so the bytes are
        // complete before they are compared and loaded.
        CArchive ar(bytes, CArchive::store);
        ar.m_pDocument = m_doc.get();
        ar.WriteObject(tree.get());
        ar.Close();
    }
    // New class tag, schema 0, the name's length, then the name.
    const BYTE head[] = {0xFF, 0xFF, 0x00, 0x00, 0x08, 0x00, 'C', 'D', 'e', 'p', 'T', 'r', 'e', 'e'};
    // The size is checked first so that the comparison cannot read past the end. The head is 14
    // bytes: two each for tag, schema and length, low byte first, then the 8 letters of the name.
    ASSERT_GE(bytes.size(), sizeof(head));
    EXPECT_EQ(std::memcmp(bytes.data(), head, sizeof(head)), 0);

    CArchive ar(bytes, CArchive::load);
    ar.m_pDocument = m_doc.get();
    // The caller asks only for the base class; the class actually created comes from the name in
    // the stream.
    std::unique_ptr<CObject> read(ar.ReadObject(RUNTIME_CLASS(CShapeObj)));
    ASSERT_NE(read, nullptr);
    // This must hold before the cast below, so it is an assertion that ends the test.
    ASSERT_TRUE(read->IsExactly(RUNTIME_CLASS(CDepTree)));
    const auto* back = static_cast<CDepTree*>(read.get());
    EXPECT_EQ(back->m_kind, kDepTree);
    EXPECT_EQ(back->m_name.ToUtf8(), "Δ1");
    ASSERT_EQ(back->m_count, 2);
    // Exact comparison works because -3 and 4.5 have exact binary forms and are stored without
    // arithmetic.
    EXPECT_EQ(back->m_pts[1], Ccmplx(-3, 4.5));
}

} // namespace
