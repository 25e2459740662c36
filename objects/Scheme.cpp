#include "objects/Scheme.h"

#include <new>
#include <vector>

#include "core/Tolerance.h"
#include "kinds/KindIds.h"
#include "kinds/KindRoutines.h"
#include "objects/ObjectLists.h"
#include "platform/Messages.h"
#include "textobjects/TextObj.h"

IMPLEMENT_SERIAL(CScheme, CMyObj, 0)

namespace {
// "Εξάρτηση-Δεδομένων (περιγράφει σχέση μεταξύ σχημάτων)"
constexpr UINT kRecordOutOfMemoryText = 141;

// A label binding's parameters: kTextLabel, the mode (0 vertex, 1 side), the
// 1-based vertex or side number.
bool IsLabelRecord(const CDepData* record, int mode)
{
    return record != nullptr && record->m_depKind == kText && record->m_params.GetCount() >= 3 &&
           record->m_params[0].GetInt() == kTextLabel && record->m_params[1].GetInt() == mode;
}

const CString* LabelText(const CMyObj* label)
{
    if (label == nullptr || !label->IsKindOf(RUNTIME_CLASS(CTextObj)))
        return nullptr;
    return &static_cast<const CTextObj*>(label)->m_text;
}
} // namespace

void CDepData::AddMaster(CMyObj* obj)
{
    if (m_masters.Find(obj) == nullptr)
        m_masters.AddTail(obj);
}

bool CDepData::AddDependent(CMyObj* obj)
{
    if (m_dependents.Find(obj) != nullptr)
        return false;
    m_dependents.AddTail(obj);
    return true;
}

void CDepData::AddParam(const CVnt& value) { m_params.Add(value); }

CDepData* NewDepData()
{
    auto* record = new (std::nothrow) CDepData;
    if (record == nullptr)
        ErrorOutOfMemory(kRecordOutOfMemoryText);
    return record;
}

CDepData* NewBaseMemberData() { return NewDepData(); }

CScheme::CScheme() { m_kind = kScheme; }

CScheme::CScheme(CMyObj* first)
{
    m_kind = kScheme;
    if (first != nullptr) {
        m_doc = first->m_doc;
        AddBaseMember(first);
    }
}

CScheme::~CScheme()
{
    for (const auto& [member, record] : m_records) {
        auto* obj = static_cast<CMyObj*>(member);
        if (obj != nullptr) {
            if (obj->m_scheme == this)
                obj->m_scheme = nullptr;
            obj->ClearUpdateChain();
        }
        delete static_cast<CDepData*>(record);
    }
    m_records.RemoveAll();
    m_base.RemoveAll();
}

CDepData* CScheme::AddBaseMember(CMyObj* obj)
{
    CDepData* record = NewBaseMemberData();
    if (record == nullptr)
        return nullptr;
    m_base.AddTail(obj);
    obj->m_scheme = this;
    m_records.SetAt(obj, record);
    return record;
}

bool CScheme::AddMember(CMyObj* master, CMyObj* obj, int depKind, const CVec<CVnt>* params)
{
    CDepData* masterRecord = GetRecord(master);
    CDepData* record = NewDepData();
    if (record == nullptr || masterRecord == nullptr) {
        delete record;
        return false;
    }
    record->m_masters.AddTail(master);
    record->m_depKind = depKind;
    if (params != nullptr)
        record->m_params = *params;
    record->m_level = masterRecord->m_level + 1;
    m_records.SetAt(obj, record);
    obj->m_scheme = this;
    return masterRecord->AddDependent(obj);
}

void CScheme::AddMemberWithMasters(CObList& masters, CMyObj* obj, int depKind, const CVec<CVnt>* params)
{
    CDepData* record = NewDepData();
    if (record == nullptr)
        return;
    int level = 0;
    for (POSITION pos = masters.GetHeadPosition(); pos != nullptr;) {
        auto* master = static_cast<CMyObj*>(masters.GetNext(pos));
        record->m_masters.AddTail(master);
        if (const CDepData* own = GetRecord(master); own != nullptr && own->m_level > level)
            level = own->m_level;
    }
    record->m_depKind = depKind;
    if (params != nullptr)
        record->m_params = *params;
    record->m_level = level + 1;
    m_records.SetAt(obj, record);
    obj->m_scheme = this;
    for (POSITION pos = masters.GetHeadPosition(); pos != nullptr;)
        if (CDepData* own = GetRecord(static_cast<CMyObj*>(masters.GetNext(pos))))
            own->AddDependent(obj);
}

CDepData* CScheme::GetRecord(const CMyObj* obj) const
{
    void* record = nullptr;
    return obj != nullptr && m_records.Lookup(obj, record) ? static_cast<CDepData*>(record) : nullptr;
}

bool CScheme::IsBaseMember(const CMyObj* obj) const
{
    const CDepData* record = GetRecord(obj);
    return record != nullptr && record->m_depKind == 0;
}

CMyObj* CScheme::FindLabelAt(const Ccmplx& p) const
{
    for (const auto& [member, value] : m_records) {
        const auto* record = static_cast<const CDepData*>(value);
        if (member == nullptr || !IsLabelRecord(record, 0) || record->m_masters.IsEmpty())
            continue;
        CMyObj* master = record->m_masters.GetHead();
        if (master == nullptr)
            continue;
        const Ccmplx vertex = master->GetPoint(record->m_params[2].GetInt() - 1, 0);
        if (PointsCoincide(vertex, p))
            return static_cast<CMyObj*>(member);
    }
    return nullptr;
}

bool CScheme::GetLabel(const CMyObj* obj, CString& out) const
{
    const CDepData* record = GetRecord(obj);
    if (record == nullptr)
        return false;
    if (obj->m_kind == kPoint) {
        const Ccmplx at = const_cast<CMyObj*>(obj)->GetPoint(0, 0);
        const CString* text = LabelText(FindLabelAt(at));
        if (text == nullptr)
            return false;
        out = *text;
        return true;
    }
    for (POSITION pos = record->m_dependents.GetHeadPosition(); pos != nullptr;) {
        const CMyObj* dependent = record->m_dependents.GetNext(pos);
        if (!IsLabelRecord(GetRecord(dependent), 1))
            continue;
        if (const CString* text = LabelText(dependent)) {
            out = *text;
            return true;
        }
    }
    return false;
}

CRect* CScheme::UpdateDependents(CRect* dirty, CMyObj* /*obj*/) { return dirty; }

int CScheme::BuildUpdateChain(CMyObj* /*from*/, CMyObj* /*to*/, CObList& /*chain*/) { return 0; }

void CScheme::RunUpdateChain(CObList& chain)
{
    for (POSITION pos = chain.GetHeadPosition(); pos != nullptr; chain.GetNext(pos)) {
        auto* obj = static_cast<CMyObj*>(chain.GetAt(pos));
        const CDepData* record = GetRecord(obj);
        if (record == nullptr)
            continue;
        const UpdateFunction update = LookupUpdateFunction(record->m_depKind);
        if (update == nullptr)
            continue;
        CMyObj* result = update(obj);
        if (result != nullptr && result != obj)
            chain.SetAt(pos, result);
    }
}
