#include "StorageTestClasses.h"

namespace {
std::set<CTestBase*>& Live()
{
    static std::set<CTestBase*> live;
    return live;
}
} // namespace

IMPLEMENT_DYNAMIC(CTestBase, CObject)

CTestBase::CTestBase() { Live().insert(this); }
CTestBase::~CTestBase() { Live().erase(this); }

int CTestBase::LiveCount() { return static_cast<int>(Live().size()); }

void CTestBase::DeleteAll()
{
    while (!Live().empty())
        delete *Live().begin();
}

IMPLEMENT_SERIAL(CTestItem, CTestBase, 1)

void CTestItem::Serialize(CArchive& ar)
{
    CTestBase::Serialize(ar);
    if (ar.IsStoring())
        ar << m_value;
    else
        ar >> m_value;
}

IMPLEMENT_SERIAL(CTestDerived, CTestItem, 2)

void CTestDerived::Serialize(CArchive& ar)
{
    CTestItem::Serialize(ar);
    if (ar.IsStoring())
        ar << m_name;
    else
        ar >> m_name;
}

IMPLEMENT_SERIAL(CTestEmpty, CTestBase, 1)

IMPLEMENT_SERIAL(CTestLink, CTestBase, 1)

void CTestLink::Serialize(CArchive& ar)
{
    CTestBase::Serialize(ar);
    if (ar.IsStoring())
        ar.WriteObject(m_other);
    else
        m_other = ar.ReadObject(nullptr);
}

const CRuntimeClass CTestNoFactory::classCTestNoFactory = {"CTestNoFactory", 1, nullptr,
                                                            RUNTIME_CLASS(CTestBase)};
static const kvl_detail::ClassRegistrar s_registerNoFactory(&CTestNoFactory::classCTestNoFactory);
