#include "objects/DepData.h"

#include <new>

#include "core/KindIds.h"
#include "core/KindNames.h"
#include "objects/ObjectNumbering.h"
#include "objects/StoredKindNames.h"
#include "platform/Archive.h"
#include "platform/Messages.h"
#include "platform/StringIds.h"

void CDepData::AddMaster(CMyObj* obj)
{
    if (m_masters.Find(obj) == nullptr) {
        NoteSchemeStructureChange();
        m_masters.AddTail(obj);
    }
}

bool CDepData::AddDependent(CMyObj* obj)
{
    if (m_dependents.Find(obj) != nullptr)
        return false;
    NoteSchemeStructureChange();
    m_dependents.AddTail(obj);
    return true;
}

void CDepData::AddParam(const CVnt& value) { m_params.Add(value); }

void CDepData::SetParams(const CVec<CVnt>& params)
{
    if (&params != &m_params)
        m_params = params;
}

void CDepData::ReplaceObject(CMyObj* old, CMyObj* repl)
{
    NoteSchemeStructureChange();
    if (POSITION pos = m_masters.Find(old))
        m_masters.SetAt(pos, repl);
    if (POSITION pos = m_dependents.Find(old))
        m_dependents.SetAt(pos, repl);
}

CDepData* CDepData::Clone() const
{
    CDepData* copy = NewDepData();
    if (copy == nullptr)
        return nullptr;
    copy->m_level = m_level;
    copy->m_depKind = m_depKind;
    copy->m_params = m_params;
    return copy;
}

void CDepData::MapLists(const CDepData& src)
{
    NoteSchemeStructureChange();
    MapObjectList(m_masters, const_cast<CMyObjList&>(src.m_masters));
    MapObjectList(m_dependents, const_cast<CMyObjList&>(src.m_dependents));
}

void CDepData::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_level;
        ar << StoredKindName(m_depKind);
        WriteObjectNumbers(m_masters, ar);
        WriteObjectNumbers(m_dependents, ar);
        ar << m_params.GetCount();
        for (int i = 0; i < m_params.GetCount(); ++i)
            ar << m_params[i];
        return;
    }
    ar >> m_level;
    m_depKind = KindFromStoredName(ar.ReadCString());
    ReadObjectNumbers(m_masters, ar);
    ReadObjectNumbers(m_dependents, ar);
    m_params.Load(ar);
}

void CDepData::ResolveLists()
{
    ResolveNumberList(m_masters);
    ResolveNumberList(m_dependents);
    ResolveNumbersInValues(m_params);
}

CDepData* NewDepData()
{
    auto* record = new (std::nothrow) CDepData;
    if (record == nullptr)
        ErrorOutOfMemory(kRecordOutOfMemoryText);
    return record;
}

CDepData* NewBaseMemberData() { return NewDepData(); }

CDepData* NewDepDataWithMaster(CMyObj* master, int depKind, const CVec<CVnt>* params)
{
    CDepData* record = NewDepData();
    if (record == nullptr)
        return nullptr;
    record->m_masters.AddTail(master);
    record->m_depKind = depKind;
    if (params != nullptr)
        record->m_params = *params;
    return record;
}

CDepData* NewDepDataWithMasters(CObList& masters, int depKind, const CVec<CVnt>* params)
{
    CDepData* record = NewDepData();
    if (record == nullptr)
        return nullptr;
    for (POSITION pos = masters.GetHeadPosition(); pos != nullptr;)
        record->m_masters.AddTail(static_cast<CMyObj*>(masters.GetNext(pos)));
    record->m_depKind = depKind;
    if (params != nullptr)
        record->m_params = *params;
    return record;
}

CDepData* NewGroupMemberData(CMyObj* group) { return NewDepDataWithMaster(group, kGroupMember, nullptr); }
