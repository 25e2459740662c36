#pragma once
// Run-time class records and the serialisable base object.
#include "platform/ObjectArena.h"
#include "platform/Types.h"

class CArchive;
class CObject;

struct CRuntimeClass {
    const char* m_className;
    UINT m_schema;                       // 0xFFFF: not serialisable
    CObject* (*m_createObject)();        // null: cannot be created by name
    const CRuntimeClass* m_baseClass;

    CObject* CreateObject() const;
    bool IsDerivedFrom(const CRuntimeClass* base) const;

    // Every serialisable class registers itself at static initialisation.
    static void Register(const CRuntimeClass* cls);
    static const CRuntimeClass* FromName(const char* name);
};

// Objects are made through the arena's allocation functions, so the objects
// of a drawing being read share its regions (platform/ObjectArena.h).
class CObject : public CArenaAllocated {
public:
    virtual ~CObject() = default;
    virtual const CRuntimeClass* GetRuntimeClass() const;
    virtual void Serialize(CArchive& ar);
    virtual bool IsSerializable() const;

    bool IsKindOf(const CRuntimeClass* cls) const;
    bool IsExactly(const CRuntimeClass* cls) const { return GetRuntimeClass() == cls; }

    static const CRuntimeClass classCObject;

protected:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};

#define RUNTIME_CLASS(name) (&name::class##name)

#define DECLARE_DYNAMIC(name)                                                  \
public:                                                                        \
    static const CRuntimeClass class##name;                                    \
    const CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_SERIAL(name)                                                   \
    DECLARE_DYNAMIC(name)                                                      \
    static CObject* CreateObject();

namespace kvl_detail {
struct ClassRegistrar {
    explicit ClassRegistrar(const CRuntimeClass* cls) { CRuntimeClass::Register(cls); }
};
} // namespace kvl_detail

#define IMPLEMENT_DYNAMIC(name, base)                                          \
    const CRuntimeClass name::class##name = {#name, 0xFFFF, nullptr,           \
                                             RUNTIME_CLASS(base)};             \
    const CRuntimeClass* name::GetRuntimeClass() const { return &class##name; }

#define IMPLEMENT_SERIAL(name, base, schema)                                   \
    CObject* name::CreateObject() { return new name; }                         \
    const CRuntimeClass name::class##name = {#name, schema, name::CreateObject,\
                                             RUNTIME_CLASS(base)};             \
    const CRuntimeClass* name::GetRuntimeClass() const { return &class##name; }\
    static const kvl_detail::ClassRegistrar s_register##name(&name::class##name);
