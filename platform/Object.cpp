#include "platform/Object.h"

#include <map>
#include <string>

namespace {

std::map<std::string, const CRuntimeClass*>& Registry()
{
    // Function-local: classes register during static initialisation.
    static std::map<std::string, const CRuntimeClass*> registry;
    return registry;
}

const kvl_detail::ClassRegistrar s_registerCObject(&CObject::classCObject);

} // namespace

const CRuntimeClass CObject::classCObject = {"CObject", 0xFFFF, nullptr, nullptr};

CObject* CRuntimeClass::CreateObject() const
{
    return m_createObject != nullptr ? m_createObject() : nullptr;
}

bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const
{
    if (base == nullptr)
        return false;
    for (const CRuntimeClass* cls = this; cls != nullptr; cls = cls->m_baseClass) {
        if (cls == base)
            return true;
    }
    return false;
}

void CRuntimeClass::Register(const CRuntimeClass* cls)
{
    if (cls != nullptr && cls->m_className != nullptr)
        Registry().emplace(cls->m_className, cls);
}

const CRuntimeClass* CRuntimeClass::FromName(const char* name)
{
    if (name == nullptr)
        return nullptr;
    const auto& registry = Registry();
    const auto it = registry.find(name);
    return it != registry.end() ? it->second : nullptr;
}

const CRuntimeClass* CObject::GetRuntimeClass() const
{
    return &classCObject;
}

void CObject::Serialize(CArchive& /*ar*/) {}

bool CObject::IsSerializable() const
{
    return GetRuntimeClass()->m_schema != 0xFFFF;
}

bool CObject::IsKindOf(const CRuntimeClass* cls) const
{
    return GetRuntimeClass()->IsDerivedFrom(cls);
}
