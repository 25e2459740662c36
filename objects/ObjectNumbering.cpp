#include "objects/ObjectNumbering.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "objects/GroupObj.h"
#include "objects/ObjectMaps.h"
#include "objects/Scheme.h"
#include "objects/ObjectLists.h"
#include "platform/ObjectArena.h"

namespace {

// Objects to their numbers: open addressing over the objects' addresses with
// the number beside each, 10 bytes a slot. Objects of one memory page land
// in one window of slots, so looking up objects made one after another reads
// neighbouring slots.
class NumberIndex {
    static constexpr size_t kKeptSlots = 4096;

public:
    int GetCount() const { return static_cast<int>(m_count); }
    // A large table goes back to the heap; a small one is kept for the next numbering.
    void Clear()
    {
        if (m_keys.size() > kKeptSlots) {
            Keys().swap(m_keys);
            Numbers().swap(m_numbers);
        } else {
            std::fill(m_keys.begin(), m_keys.end(), nullptr);
        }
        m_count = 0;
        m_lastKey = nullptr;
    }
    void Reserve(size_t count)
    {
        size_t slots = m_keys.empty() ? 64 : m_keys.size();
        while (count * 2 > slots)
            slots *= 2;
        if (slots != m_keys.size())
            Rehash(slots);
    }
    bool Find(const CMyObj* obj, WORD& number) const
    {
        if (obj == nullptr || m_keys.empty())
            return false;
        if (obj == m_lastKey) { // the same scheme, object after object
            number = m_lastNumber;
            return true;
        }
        const size_t mask = m_keys.size() - 1;
        for (size_t i = Home(obj);; i = (i + 1) & mask) {
            if (m_keys[i] == obj) {
                number = m_numbers[i];
                m_lastKey = obj;
                m_lastNumber = number;
                return true;
            }
            if (m_keys[i] == nullptr)
                return false;
        }
    }
    void Set(const CMyObj* obj, WORD number)
    {
        m_lastKey = nullptr;
        if ((m_count + 1) * 2 > m_keys.size())
            Rehash(m_keys.empty() ? 64 : m_keys.size() * 2);
        const size_t mask = m_keys.size() - 1;
        size_t i = Home(obj);
        for (; m_keys[i] != nullptr; i = (i + 1) & mask) {
            if (m_keys[i] == obj) {
                m_numbers[i] = number;
                return;
            }
        }
        m_keys[i] = obj;
        m_numbers[i] = number;
        ++m_count;
    }
    void Remove(const CMyObj* obj)
    {
        m_lastKey = nullptr;
        if (m_keys.empty())
            return;
        const size_t mask = m_keys.size() - 1;
        size_t hole = Home(obj);
        while (m_keys[hole] != obj) {
            if (m_keys[hole] == nullptr)
                return;
            hole = (hole + 1) & mask;
        }
        // The later slots of the run move back over the hole when their home allows.
        for (size_t j = (hole + 1) & mask; m_keys[j] != nullptr; j = (j + 1) & mask) {
            const size_t home = Home(m_keys[j]);
            const bool homeBetween = hole <= j ? (hole < home && home <= j) : (hole < home || home <= j);
            if (!homeBetween) {
                m_keys[hole] = m_keys[j];
                m_numbers[hole] = m_numbers[j];
                hole = j;
            }
        }
        m_keys[hole] = nullptr;
        --m_count;
    }

private:
    size_t Home(const CMyObj* obj) const
    {
        const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(obj));
        const size_t page = static_cast<size_t>(((bits >> 12) * 0x9E3779B97F4A7C15ull) >> m_shift);
        return (page + static_cast<size_t>((bits >> 4) & 0xFF)) & (m_keys.size() - 1);
    }
    void Rehash(size_t slotCount)
    {
        Keys keys(slotCount, nullptr);
        Numbers numbers(slotCount, 0);
        keys.swap(m_keys);
        numbers.swap(m_numbers);
        m_shift = 64;
        for (size_t n = slotCount; n > 1; n >>= 1)
            --m_shift;
        m_count = 0;
        for (size_t i = 0; i < keys.size(); ++i)
            if (keys[i] != nullptr)
                Set(keys[i], numbers[i]);
    }

    // Large tables on huge pages of their own.
    using Keys = std::vector<const CMyObj*, CTableAllocator<const CMyObj*>>;
    using Numbers = std::vector<WORD, CTableAllocator<WORD>>;
    Keys m_keys; // null: a free slot
    Numbers m_numbers;
    size_t m_count = 0;
    int m_shift = 64;
    mutable const CMyObj* m_lastKey = nullptr;
    mutable WORD m_lastNumber = 0;
};

// Numbers run from 0 in list order and wrap after 65535, so a table of
// every number is the map from numbers; the reverse map answers a writer in
// one probe. Only the numbers handed out since the last reset are cleared.
// Numbers handed out in order without wrapping enter the reverse map only
// when it is first asked (a reader never asks it), which gives the same map.
// Objects read from a file lie in memory in the order of its lists: while
// the numbered objects stand in increasing address order, the table of
// every number is itself sorted, and a search in it, starting where the
// last one ended, answers without the reverse map (a writer asks for
// neighbours of the last object it asked for).
struct Numbering {
    static constexpr size_t kNumbers = 0x10000;
    // How far on either side of the last answer a search looks first.
    static constexpr size_t kNearby = 2;
    WORD counter = 0;
    size_t handedOut = 0; // numbers 0 .. handedOut - 1 are in use
    size_t indexedTo = 0; // numbers indexedTo .. handedOut - 1 are not in byObject yet
    // Numbers 0 .. handedOut - 1 name objects at increasing addresses, none
    // null, and none went into byObject.
    bool ascending = true;
    size_t lastFound = 0;
    std::vector<CMyObj*> byNumber = std::vector<CMyObj*>(kNumbers, nullptr);
    NumberIndex byObject;

    void Clear()
    {
        std::fill(byNumber.begin(), byNumber.begin() + static_cast<std::ptrdiff_t>(handedOut), nullptr);
        handedOut = 0;
        indexedTo = 0;
        counter = 0;
        ascending = true;
        lastFound = 0;
        byObject.Clear();
    }
    void CatchUp()
    {
        ascending = false;
        if (indexedTo >= handedOut)
            return;
        byObject.Reserve(std::min(static_cast<size_t>(byObject.GetCount()) + (handedOut - indexedTo), kNumbers));
        for (size_t i = indexedTo; i < handedOut; ++i)
            if (CMyObj* obj = byNumber[i])
                byObject.Set(obj, static_cast<WORD>(i));
        indexedTo = handedOut;
    }
    // Numbers handed out in order: whether they keep the addresses ascending.
    void NoteInOrder(size_t from)
    {
        for (size_t i = from; ascending && i < handedOut; ++i) {
            const CMyObj* obj = byNumber[i];
            ascending = obj != nullptr && (i == 0 || std::less<const CMyObj*>()(byNumber[i - 1], obj));
        }
    }
    bool FindAscending(const CMyObj* obj, WORD& number)
    {
        const std::less<const CMyObj*> before;
        const size_t from = lastFound > kNearby ? lastFound - kNearby : 0;
        const size_t to = std::min(lastFound + kNearby + 1, handedOut);
        size_t at = handedOut;
        for (size_t i = from; i < to; ++i) {
            if (byNumber[i] == obj) {
                at = i;
                break;
            }
        }
        if (at == handedOut) {
            const auto end = byNumber.begin() + static_cast<std::ptrdiff_t>(handedOut);
            const auto found = std::lower_bound(byNumber.begin(), end, obj, before);
            if (found == end || *found != obj)
                return false;
            at = static_cast<size_t>(found - byNumber.begin());
        }
        lastFound = at;
        number = static_cast<WORD>(at);
        return true;
    }
    bool Find(const CMyObj* obj, WORD& number)
    {
        if (obj == nullptr)
            return false;
        if (ascending)
            return FindAscending(obj, number);
        CatchUp();
        return byObject.Find(obj, number);
    }
};

Numbering& TheNumbering()
{
    static Numbering numbering;
    return numbering;
}

CMapPtrToPtr& TheCopyMap()
{
    static CMapPtrToPtr map(512);
    return map;
}


[[noreturn]] void Refuse(CArchiveException::Cause cause, const std::string& what)
{
    throw CArchiveException(cause, "object lists: " + what);
}

// The count a stored list starts with. A count below 1 heads an empty list
// and nothing follows it, whatever its sign: drawings of earlier versions
// hold such lists and load as they always did.
int ReadStoredListCount(CArchive& ar)
{
    int count = 0;
    ar >> count;
    return count < 1 ? 0 : count;
}

// Groups hold their members by reference, so a file can make a group its
// own member or let groups contain each other; every walk over members
// would then never end. Depth-first over the group members, without
// recursion, since nesting from a file can be as deep as the object count.
// groups: the groups of the object list, in its order.
void RefuseMembershipCycles(const std::vector<CGroupObj*>& groups)
{
    enum class Mark { open, done };
    std::unordered_map<const CGroupObj*, Mark> marks;
    for (CGroupObj* start : groups) {
        if (marks.count(start) != 0)
            continue;
        // Each frame: a group and the position of its next member to visit.
        std::vector<std::pair<CGroupObj*, POSITION>> stack{{start, start->m_members.GetHeadPosition()}};
        marks[start] = Mark::open;
        while (!stack.empty()) {
            auto& [group, next] = stack.back();
            if (next == nullptr) {
                marks[group] = Mark::done;
                stack.pop_back();
                continue;
            }
            CMyObj* member = group->m_members.GetNext(next);
            if (member == nullptr || !member->IsKindOf(RUNTIME_CLASS(CGroupObj)))
                continue;
            auto* inner = static_cast<CGroupObj*>(member);
            const auto found = marks.find(inner);
            if (found == marks.end()) {
                marks[inner] = Mark::open;
                stack.emplace_back(inner, inner->m_members.GetHeadPosition());
            } else if (found->second == Mark::open) {
                Refuse(CArchiveException::badIndex, inner == group ? "a group is a member of itself"
                                                                   : "groups are members of each other");
            }
        }
    }
}

// ResolveSchemeNumbers, answering the groups met, in their order.
std::vector<CGroupObj*> ResolveSchemesAndGroups(CObList& objects)
{
    std::vector<CGroupObj*> groups;
    const CMyObj* known = nullptr; // the scheme found last, which objects share
    for (POSITION pos = objects.GetHeadPosition(); pos != nullptr;) {
        CMyObj* obj = AsObj(objects.GetNext(pos));
        if (obj == nullptr)
            continue;
        const WORD number = obj->GetStoredSchemeNumber();
        CMyObj* scheme = number == 0 ? nullptr : GetObjectByNumber(number);
        if (scheme != nullptr && scheme != known) {
            if (!scheme->IsKindOf(RUNTIME_CLASS(CScheme))) {
                Refuse(CArchiveException::badIndex,
                       "the scheme number " + std::to_string(number) + " of an object names no scheme");
            }
            known = scheme;
        }
        obj->m_scheme = static_cast<CScheme*>(scheme);
        obj->SetStoredSchemeNumber(0);
        if (obj->IsKindOf(RUNTIME_CLASS(CGroupObj))) {
            auto* group = static_cast<CGroupObj*>(obj);
            ResolveNumberList(group->m_members);
            groups.push_back(group);
        }
    }
    return groups;
}

// The smallest stored record of an object: the shared part with empty kind
// name and name. An entry that took fewer bytes was a reference back to an
// object read before, not an object of its own.
constexpr std::uint64_t kSmallestRecord = 2 + 1 + 32 + 1 + 2 + 4 + 4;

// Reads one list entry: a new object record of class expected.
CMyObj* ReadListEntry(CArchive& ar, const CRuntimeClass* expected, bool refuseSchemes)
{
    const std::uint64_t before = ar.GetRemaining();
    bool made = false;
    CObject* read = ar.ReadObject(expected, &made);
    if (read == nullptr)
        Refuse(CArchiveException::badIndex, "a list entry is a null object");
    if (!made || before - ar.GetRemaining() < kSmallestRecord) {
        // Owned elsewhere already; never delete it from here.
        Refuse(CArchiveException::badIndex, "a list entry refers back to an object read before");
    }
    CMyObj* obj = AsObj(read);
    if (refuseSchemes && obj->IsKindOf(RUNTIME_CLASS(CScheme))) {
        delete obj;
        Refuse(CArchiveException::badClass, "a scheme stands in the object list");
    }
    return obj;
}

// About what an object takes in memory with its record, for the arena.
constexpr size_t kObjectBytesGuess = 512;

void ReadEntries(CObList& list, CArchive& ar, const CRuntimeClass* expected, bool refuseSchemes)
{
    const int count = ReadStoredListCount(ar);
    if (count == 0)
        return;
    ar.RequireRemaining(static_cast<std::uint64_t>(count), kSmallestRecord, "object list count");
    ar.ReserveObjects(static_cast<std::uint64_t>(count));
    list.Reserve(count);
    ObjectArenaScope::Expect(static_cast<size_t>(count) * kObjectBytesGuess);
    for (int i = 0; i < count; ++i)
        list.AddTail(ReadListEntry(ar, expected, refuseSchemes));
}

void DeleteEntries(CObList& list)
{
    while (!list.IsEmpty())
        delete AsObj(list.RemoveHead());
}

} // namespace

void ResetObjectNumbers()
{
    TheNumbering().Clear();
}

void NumberObjectList(CObList& list)
{
    Numbering& n = TheNumbering();
    const auto count = static_cast<size_t>(list.GetCount());
    if (n.counter == n.handedOut && n.handedOut + count <= Numbering::kNumbers) {
        // In order and without wrapping: the reverse map can wait.
        for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
            n.byNumber[n.counter++] = AsObj(list.GetNext(pos)); // may wrap to 0 after the last number
        const size_t from = n.handedOut;
        n.handedOut += count;
        n.NoteInOrder(from);
        return;
    }
    n.CatchUp();
    // At most one number per entry is ever live.
    n.byObject.Reserve(std::min<size_t>(static_cast<size_t>(n.byObject.GetCount()) + count, Numbering::kNumbers));
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
        CMyObj* obj = AsObj(list.GetNext(pos));
        if (n.counter < n.handedOut) { // the counter wrapped
            if (CMyObj* previous = n.byNumber[n.counter])
                n.byObject.Remove(previous);
        } else {
            n.handedOut = static_cast<size_t>(n.counter) + 1;
        }
        n.byNumber[n.counter] = obj;
        if (obj != nullptr)
            n.byObject.Set(obj, n.counter);
        ++n.counter; // wraps from 65535 to 0
    }
    n.indexedTo = n.handedOut;
}

void NumberObjectListFrom0(CObList& list, bool reset)
{
    if (reset)
        ResetObjectNumbers();
    NumberObjectList(list);
}

void StoreObjectLists(CObList& objects, CObList& schemes, CArchive& ar)
{
    if (objects.GetCount() + static_cast<long long>(schemes.GetCount()) > kMaxNumberedObjects) {
        Refuse(CArchiveException::generic, "more than " + std::to_string(kMaxNumberedObjects) +
                                               " objects cannot be numbered");
    }
    ResetObjectNumbers();
    NumberObjectList(objects);
    NumberObjectList(schemes);
    ar.ReserveObjects(static_cast<std::uint64_t>(objects.GetCount()) + static_cast<std::uint64_t>(schemes.GetCount()));
    WriteObjectList(objects, ar);
    WriteObjectList(schemes, ar);
}

void LoadObjectLists(CObList& objects, CObList& schemes, CArchive& ar)
{
    // The drawing's objects and records share regions, freed when the last goes.
    const ObjectArenaScope arena;
    CObList readObjects;
    CObList readSchemes;
    try {
        // Nothing read before these lists may be named by number while the
        // objects are read: the last drawing's numbers may name objects
        // that are gone.
        ResetObjectNumbers();
        ReadEntries(readObjects, ar, RUNTIME_CLASS(CMyObj), true);
        ResetObjectNumbers();
        NumberObjectList(readObjects);
        ReadEntries(readSchemes, ar, RUNTIME_CLASS(CScheme), false);
        if (readObjects.GetCount() + readSchemes.GetCount() > kMaxNumberedObjects)
            Refuse(CArchiveException::badLength, "too many objects to number");
        NumberObjectList(readSchemes);
        // What follows the scheme list is not read: the lists end a drawing
        // and a copy, and bytes after them change nothing that was read.
        RefuseMembershipCycles(ResolveSchemesAndGroups(readObjects));
        CheckLoadedSchemes(readObjects, readSchemes);
    } catch (...) {
        // Schemes first: a scheme may still refer to its members.
        DeleteEntries(readSchemes);
        DeleteEntries(readObjects);
        ResetObjectNumbers();
        throw;
    }
    objects.MoveTailFrom(readObjects);
    schemes.MoveTailFrom(readSchemes);
}

void WriteObjectList(CObList& list, CArchive& ar)
{
    ar << list.GetCount();
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
        CObject* obj = list.GetNext(pos);
        if (obj == nullptr)
            Refuse(CArchiveException::generic, "a list to be stored holds a null entry");
        ar.WriteObject(obj);
    }
}

void ReadObjectList(CObList& list, CArchive& ar, const CRuntimeClass* expected)
{
    CObList read;
    try {
        ReadEntries(read, ar, expected != nullptr ? expected : RUNTIME_CLASS(CMyObj), false);
    } catch (...) {
        DeleteEntries(read);
        throw;
    }
    list.MoveTailFrom(read);
}

WORD GetObjectNumber(CMyObj* obj)
{
    WORD number = 0;
    return TheNumbering().Find(obj, number) ? number : WORD{0};
}

WORD GetStoredObjectNumber(CMyObj* obj)
{
    WORD number = 0;
    return TheNumbering().Find(obj, number) ? number : kNoObjectNumber;
}

CMyObj* GetObjectByNumber(int number)
{
    const Numbering& n = TheNumbering();
    if (number < 0 || static_cast<size_t>(number) >= n.handedOut)
        return nullptr;
    return n.byNumber[static_cast<size_t>(number)];
}

int NumberedObjectCount() { return static_cast<int>(TheNumbering().handedOut); }

void WriteObjectNumbers(CObList& list, CArchive& ar)
{
    ar << list.GetCount();
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        ar << GetStoredObjectNumber(AsObj(list.GetNext(pos)));
}

void ReadObjectNumbers(CObList& list, CArchive& ar)
{
    const int count = ReadStoredListCount(ar);
    if (count == 0)
        return;
    ar.RequireRemaining(static_cast<std::uint64_t>(count), sizeof(WORD), "object number count");
    for (int i = 0; i < count; ++i) {
        WORD number = 0;
        ar >> number;
        list.AddTailPending(number);
    }
}

void ResolveNumberList(CObList& list)
{
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr; list.GetNext(pos)) {
        std::uint32_t number = 0;
        if (list.IsPending(pos, &number))
            list.SetAt(pos, GetObjectByNumber(static_cast<int>(number)));
    }
}

void ResolveSchemeNumbers(CObList& objects) { ResolveSchemesAndGroups(objects); }

void ResolveNumbersInValues(CVec<CVnt>& values)
{
    for (int i = 0; i < values.GetCount(); ++i) {
        CVnt& v = values[i];
        if (v.GetType() == vntObject && v.IsObjectNumberPending())
            v.ResolveObject(GetObjectByNumber(v.GetPendingObjectNumber()));
    }
}

void ResetCopyMap() { TheCopyMap().RemoveAll(); }

void RegisterCopy(CMyObj* old, CMyObj* copy) { TheCopyMap().SetAt(old, copy); }

CMyObj* GetCopyOf(CMyObj* old)
{
    void* copy = nullptr;
    return TheCopyMap().Lookup(old, copy) ? static_cast<CMyObj*>(copy) : nullptr;
}

void MapObjectList(CObList& out, CObList& in)
{
    for (POSITION pos = in.GetHeadPosition(); pos != nullptr;)
        out.AddTail(GetCopyOf(AsObj(in.GetNext(pos))));
}

void CopyMapSelected(CPtrVec<CMyObj>& out, CObList& list)
{
    int i = 0;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr; ++i) {
        CMyObj* old = AsObj(list.GetNext(pos));
        void* copy = nullptr;
        if (!TheCopyMap().Lookup(old, copy))
            continue;
        while (out.GetCount() < i + 1)
            if (out.Add(nullptr) < 0)
                return;
        out[i] = static_cast<CMyObj*>(copy);
    }
}
