// The stored form of a scheme: the object record, then each member's number
// followed by its dependency record; and the membership check after a
// drawing has been read.
#include <memory>
#include <string>
#include <vector>

#include "core/KindIds.h"
#include "objects/ObjectNumbering.h"
#include "objects/Scheme.h"
#include "platform/Archive.h"
#include "platform/ObjectArena.h"

namespace {

// The smallest stored member entry: its number, a level, an empty kind name
// and three zero counts.
constexpr std::uint64_t kSmallestMemberEntry = 2 + 4 + 1 + 4 + 4 + 4;

[[noreturn]] void Refuse(CArchiveException::Cause cause, const std::string& what)
{
    throw CArchiveException(cause, "scheme: " + what);
}

std::string NameOf(const CMyObj* obj) { return obj->m_name.ToUtf8(); }

} // namespace

void CScheme::Serialize(CArchive& ar)
{
    CMyObj::Serialize(ar);
    if (ar.IsStoring()) {
        // A member without a number (outside the stored lists) could not be
        // read back; it is left out, and references to it read as none.
        std::vector<WORD> numbers;
        numbers.reserve(static_cast<size_t>(m_records.GetCount()));
        int count = 0;
        for (const auto& [member, record] : m_records) {
            numbers.push_back(GetStoredObjectNumber(static_cast<CMyObj*>(member)));
            if (numbers.back() != kNoObjectNumber)
                ++count;
        }
        ar << count;
        size_t i = 0;
        for (const auto& [member, record] : m_records) {
            const WORD number = numbers[i++];
            if (number == kNoObjectNumber)
                continue;
            ar << number;
            static_cast<CDepData*>(record)->Serialize(ar);
        }
        return;
    }

    int count = 0;
    ar >> count;
    if (count < 1)
        return;
    ar.RequireRemaining(static_cast<std::uint64_t>(count), kSmallestMemberEntry, "member count");
    m_records.Reserve(static_cast<size_t>(m_records.GetCount()) + static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        WORD number = 0;
        ar >> number;
        std::unique_ptr<CDepData> record;
        {
            // The record is the drawing's: beside its objects in the arena.
            const ObjectArenaScope::Making making;
            record = std::make_unique<CDepData>();
        }
        record->Serialize(ar);
        CMyObj* member = GetObjectByNumber(number);
        if (member == nullptr)
            Refuse(CArchiveException::badIndex, "member number " + std::to_string(number) + " names no object");
        if (member->IsKindOf(RUNTIME_CLASS(CScheme)))
            Refuse(CArchiveException::badIndex, "member number " + std::to_string(number) + " names a scheme");
        if (!m_records.SetNew(member, record.get()))
            Refuse(CArchiveException::badIndex, "object '" + NameOf(member) + "' is listed twice");
        CDepData* entered = record.release();
        // The members of a base group share its level 0 but are built from
        // it: only members that depend on nothing are base members.
        if (entered->m_level == 0 && entered->m_depKind == kNoKind)
            m_base.AddTail(member);
        entered->ResolveLists();
    }
}

void CheckLoadedSchemes(CObList& objects, CObList& schemes)
{
    for (POSITION pos = objects.GetHeadPosition(); pos != nullptr;) {
        const auto* obj = static_cast<const CMyObj*>(objects.GetNext(pos));
        if (obj != nullptr && obj->m_scheme != nullptr && obj->m_scheme->GetRecord(obj) == nullptr) {
            Refuse(CArchiveException::badIndex,
                   "object '" + NameOf(obj) + "' names a scheme that holds no record for it");
        }
    }
    for (POSITION pos = schemes.GetHeadPosition(); pos != nullptr;) {
        const auto* scheme = static_cast<const CScheme*>(schemes.GetNext(pos));
        if (scheme == nullptr)
            continue;
        for (const auto& [member, record] : scheme->m_records) {
            const auto* obj = static_cast<const CMyObj*>(member);
            if (obj->m_scheme != scheme) {
                Refuse(CArchiveException::badIndex,
                       "object '" + NameOf(obj) + "' has a record in a scheme it does not belong to");
            }
        }
    }
}
