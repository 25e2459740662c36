// Run-time classes: derivation, exact class, creation by name.
#include <gtest/gtest.h>

#include <memory>

#include "StorageTestClasses.h"

namespace {

TEST(RuntimeClass, DerivationAndExactClass)
{
    TrackedObjects tracked;
    CTestDerived derived;
    EXPECT_TRUE(derived.IsKindOf(RUNTIME_CLASS(CTestDerived)));
    EXPECT_TRUE(derived.IsKindOf(RUNTIME_CLASS(CTestItem)));
    EXPECT_TRUE(derived.IsKindOf(RUNTIME_CLASS(CTestBase)));
    EXPECT_TRUE(derived.IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(derived.IsKindOf(RUNTIME_CLASS(CTestEmpty)));
    EXPECT_FALSE(derived.IsKindOf(nullptr));
    EXPECT_TRUE(derived.IsExactly(RUNTIME_CLASS(CTestDerived)));
    EXPECT_FALSE(derived.IsExactly(RUNTIME_CLASS(CTestItem)));

    CTestItem item;
    EXPECT_FALSE(item.IsKindOf(RUNTIME_CLASS(CTestDerived)));
    EXPECT_TRUE(RUNTIME_CLASS(CTestDerived)->IsDerivedFrom(RUNTIME_CLASS(CTestItem)));
    EXPECT_FALSE(RUNTIME_CLASS(CTestItem)->IsDerivedFrom(RUNTIME_CLASS(CTestDerived)));
}

TEST(RuntimeClass, SerialClassesRegisterAndCreateByName)
{
    TrackedObjects tracked;
    const CRuntimeClass* cls = CRuntimeClass::FromName("CTestDerived");
    ASSERT_EQ(cls, RUNTIME_CLASS(CTestDerived));
    EXPECT_EQ(cls->m_schema, 2u);
    EXPECT_EQ(cls->m_baseClass, RUNTIME_CLASS(CTestItem));
    std::unique_ptr<CObject> obj(cls->CreateObject());
    ASSERT_NE(obj, nullptr);
    EXPECT_TRUE(obj->IsExactly(RUNTIME_CLASS(CTestDerived)));
    EXPECT_TRUE(obj->IsSerializable());

    EXPECT_EQ(CRuntimeClass::FromName("CNoSuchClass"), nullptr);
    EXPECT_EQ(CRuntimeClass::FromName(nullptr), nullptr);
    // Dynamic-only classes are not registered.
    EXPECT_EQ(CRuntimeClass::FromName("CTestBase"), nullptr);
    EXPECT_EQ(CRuntimeClass::FromName("CTestNoFactory")->CreateObject(), nullptr);
}

TEST(RuntimeClass, CObjectIsTheRootAndNotSerialisable)
{
    TrackedObjects tracked;
    const CRuntimeClass* root = RUNTIME_CLASS(CObject);
    EXPECT_STREQ(root->m_className, "CObject");
    EXPECT_EQ(root->m_schema, 0xFFFFu);
    EXPECT_EQ(root->m_baseClass, nullptr);
    EXPECT_EQ(root->CreateObject(), nullptr);
    EXPECT_EQ(CRuntimeClass::FromName("CObject"), root);
    CTestBase base;
    EXPECT_FALSE(base.IsSerializable());
    EXPECT_EQ(base.GetRuntimeClass(), RUNTIME_CLASS(CTestBase));
}

} // namespace
