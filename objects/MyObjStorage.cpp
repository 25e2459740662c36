// The stored record shared by every object: selected flag, kind name, box,
// name, scheme number, optional program binding and the attribute words.
#include <memory>
#include <string>

#include "objects/DrawingBase.h"
#include "objects/MyObj.h"
#include "objects/ObjectNumbering.h"
#include "objects/ProgAux.h"
#include "objects/StoredKindNames.h"
#include "objects/Scheme.h"
#include "platform/Archive.h"

namespace {
// Written as the binding flag when a binding record follows; readers only
// test for zero.
constexpr DWORD kBindingFollows = 1;
} // namespace

void CMyObj::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    SerializeShared(ar);
}

// The record carries no field tags, so the writing and reading branches must handle the same
// fields in the same order and at the same widths. Change one only together with the other.
void CMyObj::SerializeShared(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << static_cast<WORD>(m_selected);
        ar << StoredKindName(m_kind);
        ar << m_a << m_b;
        ar << m_name;
        ar << (m_scheme != nullptr ? GetObjectNumber(m_scheme) : WORD{0});
        ar << (m_progAux != nullptr ? kBindingFollows : DWORD{0});
        if (m_progAux != nullptr)
            m_progAux->Save(ar);
        // Clamped to the range the reader accepts: an m_attrCount of -1 is written as 0 with no
        // words after it.
        const int count = m_attrCount < 0 ? 0 : (m_attrCount > kAttributeCount ? kAttributeCount : m_attrCount);
        ar << count;
        for (int i = 0; i < count; ++i)
            ar << static_cast<DWORD>(m_attr[i]);
        return;
    }

    m_doc = dynamic_cast<CDrawingBase*>(ar.m_pDocument);
    WORD selected = 0;
    ar >> selected;
    m_selected = selected;
    m_kind = KindFromStoredName(ar.ReadCString());
    ar >> m_a >> m_b;
    ar >> m_name;
    WORD schemeNumber = 0;
    ar >> schemeNumber;
    // Only the scheme's number is known at this point, so it is kept in m_storedSchemeNumber and
    // the pointer stays null.
    m_scheme = nullptr;
    m_storedSchemeNumber = schemeNumber;
    DWORD binding = 0;
    ar >> binding;
    if (binding != 0) {
        // Loaded into a separate object first: if Load throws, the new one is freed and the old
        // binding is still in place.
        auto aux = std::make_unique<CProgAux>();
        aux->Load(ar);
        delete m_progAux;
        m_progAux = aux.release();
    }
    int count = 0;
    ar >> count;
    // Checked before the loop because count bounds the writes to m_attr. The fields read above
    // have already been replaced when this throws.
    if (count < 0 || count > kAttributeCount) {
        throw CArchiveException(CArchiveException::badLength,
                                "object record: attribute count " + std::to_string(count) + ", expected 0 to " +
                                    std::to_string(kAttributeCount));
    }
    ar.RequireRemaining(static_cast<std::uint64_t>(count), sizeof(DWORD), "attributes");
    m_attrCount = count;
    for (int i = 0; i < count; ++i) {
        DWORD word = 0;
        ar >> word;
        m_attr[i] = static_cast<int>(word);
    }
}
