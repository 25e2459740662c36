#include "objects/StoredKindNames.h"

#include <string>

#include "core/KindNames.h"

namespace {

struct StoredKindEntry {
    std::string name;
    int kind = -1;
};

struct StoredNameEntry {
    int kind = 0;
    bool found = false;
    CString name;
};

constexpr unsigned kStoredKindSlots = 16;

unsigned StoredKindSlot(const std::string& name)
{
    const auto n = static_cast<unsigned>(name.size());
    const unsigned last = n > 0 ? static_cast<unsigned char>(name[n - 1]) : 0u;
    const unsigned middle = n > 1 ? static_cast<unsigned char>(name[n / 2]) : 0u;
    return (n * 7u + last * 3u + middle) % kStoredKindSlots;
}

} // namespace

int KindFromStoredName(const CString& name)
{
    // Names are kept only once found: the table is filled at start-up, and
    // a name read before that must be looked up again.
    static StoredKindEntry cache[kStoredKindSlots];
    StoredKindEntry& entry = cache[StoredKindSlot(name.Bytes())];
    if (entry.kind != -1 && entry.name == name.Bytes())
        return entry.kind;
    const int kind = GetKindFromName(name);
    if (kind != -1) {
        entry.name = name.Bytes();
        entry.kind = kind;
    }
    return kind;
}

CString StoredKindName(int kind)
{
    // Names are kept only once found, for the reason above.
    static StoredNameEntry cache[kStoredKindSlots];
    StoredNameEntry& entry = cache[static_cast<unsigned>(kind) % kStoredKindSlots];
    if (entry.found && entry.kind == kind)
        return entry.name;
    CString name = GetKindNameOrNotFound(kind);
    if (name != CString("notFound")) {
        entry.kind = kind;
        entry.found = true;
        entry.name = name;
    }
    return name;
}
