#pragma once
// Small serialisable classes for the archive tests. Every instance is
// tracked, so a test can free whatever a failed load left behind without
// knowing which objects the archive already handed out.
#include <set>

#include "platform/Archive.h"

class CTestBase : public CObject {
    DECLARE_DYNAMIC(CTestBase)
public:
    CTestBase();
    ~CTestBase() override;
    CTestBase(const CTestBase&) = delete;
    CTestBase& operator=(const CTestBase&) = delete;

    static int LiveCount();
    static void DeleteAll();
};

// An int, schema 1.
class CTestItem : public CTestBase {
    DECLARE_SERIAL(CTestItem)
public:
    void Serialize(CArchive& ar) override;
    int m_value = 0;
};

// CTestItem's fields then a name, schema 2.
class CTestDerived : public CTestItem {
    DECLARE_SERIAL(CTestDerived)
public:
    void Serialize(CArchive& ar) override;
    CString m_name;
};

// No fields at all: two bytes a record once its class is known.
class CTestEmpty : public CTestBase {
    DECLARE_SERIAL(CTestEmpty)
};

// Refers to another object (not owned), possibly itself.
class CTestLink : public CTestBase {
    DECLARE_SERIAL(CTestLink)
public:
    void Serialize(CArchive& ar) override;
    CObject* m_other = nullptr;
};

// Registered with a schema but without a factory.
class CTestNoFactory : public CTestBase {
public:
    static const CRuntimeClass classCTestNoFactory;
    const CRuntimeClass* GetRuntimeClass() const override { return &classCTestNoFactory; }
};

// Deletes every tracked test object when the test ends.
class TrackedObjects {
public:
    TrackedObjects() = default;
    ~TrackedObjects() { CTestBase::DeleteAll(); }
    TrackedObjects(const TrackedObjects&) = delete;
    TrackedObjects& operator=(const TrackedObjects&) = delete;
};
