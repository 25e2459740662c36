#pragma once
// The two maps of the object model: numbers to objects (CMapWordToPtr) and
// objects to objects or records (CMapPtrToPtr). The pointer map keeps its
// entries in the order they were first entered, so everything that walks it
// (scheme members, stored records) comes out the same from run to run.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/ObjectArena.h"
#include "platform/Types.h"

class CMapWordToPtr {
public:
    explicit CMapWordToPtr(int /*blockSize*/ = 10) {}

    int GetCount() const { return static_cast<int>(m_map.size()); }
    bool IsEmpty() const { return m_map.empty(); }
    bool Lookup(WORD key, void*& value) const
    {
        const auto found = m_map.find(key);
        if (found == m_map.end())
            return false;
        value = found->second;
        return true;
    }
    void SetAt(WORD key, void* value) { m_map[key] = value; }
    bool RemoveKey(WORD key) { return m_map.erase(key) > 0; }
    void RemoveAll() { m_map.clear(); }

    auto begin() const { return m_map.begin(); }
    auto end() const { return m_map.end(); }

private:
    std::unordered_map<WORD, void*> m_map;
};

// Open addressing over a table of slots that hold key and value, so a
// look-up costs one probe sequence and no node walk; a second array keeps
// the entries in the order they were entered for walking.
class CMapPtrToPtr {
    struct Entry {
        std::pair<void*, void*> kv;
        bool live;
    };
    // 16 bytes, so a look-up reads one cache line; the entry of slot i is
    // m_slotEntry[i].
    struct Slot {
        const void* key;
        void* value;
    };
    static constexpr size_t kInitialSlots = 16;
    // The key of a free slot: an address no object can have.
    static const void* FreeKey() { return reinterpret_cast<const void*>(~std::uintptr_t{0}); }

public:
    explicit CMapPtrToPtr(int /*blockSize*/ = 10) {}
    CMapPtrToPtr(const CMapPtrToPtr&) = delete;
    CMapPtrToPtr& operator=(const CMapPtrToPtr&) = delete;

    int GetCount() const { return static_cast<int>(m_live); }
    bool IsEmpty() const { return m_live == 0; }
    // Changes with every entry entered, given a value or removed, so that
    // what was derived from the map can tell that it is out of date.
    std::uint64_t Version() const { return m_version; }
    // Changes whenever an entry goes away or takes another value, and is
    // never the same for two maps: a value found for a key under one stamp
    // is still the key's while the stamp is the same (entries entered for
    // other keys leave it).
    std::uint64_t ValuesStamp() const { return m_valuesStamp; }
    bool Lookup(const void* key, void*& value) const
    {
        if (key == m_hintKey) {
            value = m_hintValue;
            return true;
        }
        const Slot* slot = FindSlot(key);
        if (slot == nullptr)
            return false;
        value = slot->value;
        return true;
    }
    // Starts fetching the slot where key's look-up begins.
    void Prefetch(const void* key) const
    {
        if (!m_slots.empty())
            __builtin_prefetch(&m_slots[Home(key)]);
    }
    // Room for count entries without growing, for a reader that knows how
    // many are coming.
    void Reserve(size_t count)
    {
        size_t slots = m_slots.empty() ? kInitialSlots : m_slots.size();
        while (count * 2 > slots)
            slots *= 2;
        if (slots != m_slots.size())
            Rebuild(slots);
        m_entries.reserve(count); // after Rebuild, which keeps only what the entries need
    }

    // key's present entry answers look-ups of key without a probe, until
    // the map changes or the hint is dropped; key must be in the map with
    // that value. For a caller that found the entry already and hands the
    // key to code that looks it up again.
    void SetHint(const void* key, void* value)
    {
        m_hintKey = key;
        m_hintValue = value;
    }
    void DropHint() { m_hintKey = FreeKey(); }

    // A key entered again keeps its place and takes the new value.
    void SetAt(void* key, void* value)
    {
        DropHint();
        ++m_version;
        if (Slot* slot = FindSlot(key)) {
            m_valuesStamp = NewValuesStamp();
            slot->value = value;
            m_entries[m_slotEntry[static_cast<size_t>(slot - m_slots.data())]].kv.second = value;
            return;
        }
        if ((m_live + 1) * 2 > m_slots.size())
            Rebuild(m_slots.empty() ? kInitialSlots : m_slots.size() * 2);
        m_entries.push_back({{key, value}, true});
        Place(key, value, static_cast<std::uint32_t>(m_entries.size() - 1));
        ++m_live;
    }
    // Enters key with value, in one probe, when the map holds no entry for
    // key; false, with the map as it was, when it does.
    bool SetNew(void* key, void* value)
    {
        if ((m_live + 1) * 2 > m_slots.size())
            Rebuild(m_slots.empty() ? kInitialSlots : m_slots.size() * 2);
        const size_t mask = m_slots.size() - 1;
        size_t i = Home(key);
        for (; m_slots[i].key != FreeKey(); i = (i + 1) & mask)
            if (m_slots[i].key == key)
                return false;
        m_entries.push_back({{key, value}, true});
        DropHint();
        ++m_version;
        m_slots[i] = {key, value};
        m_slotEntry[i] = static_cast<std::uint32_t>(m_entries.size() - 1);
        ++m_live;
        return true;
    }
    bool RemoveKey(const void* key)
    {
        DropHint();
        Slot* slot = FindSlot(key);
        if (slot == nullptr)
            return false;
        ++m_version;
        m_valuesStamp = NewValuesStamp();
        const auto i = static_cast<size_t>(slot - m_slots.data());
        m_entries[m_slotEntry[i]].live = false;
        Erase(i);
        --m_live;
        if (m_entries.size() > kInitialSlots && m_live * 2 < m_entries.size())
            Rebuild(m_slots.size()); // drops the removed entries
        return true;
    }
    void RemoveAll()
    {
        DropHint();
        ++m_version;
        m_valuesStamp = NewValuesStamp();
        m_entries.clear();
        m_slots.clear();
        m_slotEntry.clear();
        m_live = 0;
    }

    // (key, value) pairs in entry order. Entering or removing entries while
    // walking is not allowed (a new value for a key present is); collect
    // the keys first.
    class const_iterator {
    public:
        using value_type = std::pair<void*, void*>;
        using reference = const value_type&;
        using pointer = const value_type*;
        using difference_type = std::ptrdiff_t;
        using iterator_category = std::forward_iterator_tag;

        reference operator*() const { return m_at->kv; }
        pointer operator->() const { return &m_at->kv; }
        const_iterator& operator++()
        {
            ++m_at;
            SkipDead();
            return *this;
        }
        bool operator==(const const_iterator& other) const { return m_at == other.m_at; }
        bool operator!=(const const_iterator& other) const { return m_at != other.m_at; }

    private:
        friend class CMapPtrToPtr;
        const_iterator(const Entry* at, const Entry* end) : m_at(at), m_end(end) { SkipDead(); }
        void SkipDead()
        {
            while (m_at != m_end && !m_at->live)
                ++m_at;
        }
        const Entry* m_at;
        const Entry* m_end;
    };

    const_iterator begin() const { return {m_entries.data(), m_entries.data() + m_entries.size()}; }
    const_iterator end() const
    {
        const Entry* last = m_entries.data() + m_entries.size();
        return {last, last};
    }

private:
    // Never 0, and never handed out twice in the process.
    static std::uint64_t NewValuesStamp()
    {
        static std::atomic<std::uint64_t> next{1};
        return next.fetch_add(1, std::memory_order_relaxed);
    }
    // Objects of one memory page land in one window of slots, so walking
    // objects made one after another reads neighbouring slots; the pages
    // themselves are scattered over the table.
    size_t Home(const void* key) const
    {
        const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key));
        const size_t page = static_cast<size_t>(((bits >> 12) * 0x9E3779B97F4A7C15ull) >> m_shift);
        const size_t within = static_cast<size_t>((bits >> 4) & 0xFF);
        return (page + within) & (m_slots.size() - 1);
    }
    Slot* FindSlot(const void* key) const
    {
        if (m_slots.empty())
            return nullptr;
        const size_t mask = m_slots.size() - 1;
        for (size_t i = Home(key);; i = (i + 1) & mask) {
            const Slot& slot = m_slots[i];
            if (slot.key == key)
                return const_cast<Slot*>(&slot);
            if (slot.key == FreeKey())
                return nullptr;
        }
    }
    void Place(const void* key, void* value, std::uint32_t entry)
    {
        const size_t mask = m_slots.size() - 1;
        size_t i = Home(key);
        while (m_slots[i].key != FreeKey())
            i = (i + 1) & mask;
        m_slots[i] = {key, value};
        m_slotEntry[i] = entry;
    }
    // Removes slot i, moving later slots of its probe run back.
    void Erase(size_t i)
    {
        const size_t mask = m_slots.size() - 1;
        size_t hole = i;
        for (size_t j = (i + 1) & mask; m_slots[j].key != FreeKey(); j = (j + 1) & mask) {
            const size_t home = Home(m_slots[j].key);
            // j may move into the hole when its home does not lie in (hole, j].
            const bool homeBetween = hole <= j ? (hole < home && home <= j) : (hole < home || home <= j);
            if (!homeBetween) {
                m_slots[hole] = m_slots[j];
                m_slotEntry[hole] = m_slotEntry[j];
                hole = j;
            }
        }
        m_slots[hole] = {FreeKey(), nullptr};
    }
    // A table of slotCount slots (a power of two) holding the live entries,
    // which keep their order.
    void Rebuild(size_t slotCount)
    {
        Entries live;
        live.reserve(m_live + 1);
        for (const Entry& e : m_entries)
            if (e.live)
                live.push_back(e);
        m_entries.swap(live);
        m_slots.assign(slotCount, Slot{FreeKey(), nullptr});
        m_slotEntry.assign(slotCount, 0);
        m_shift = 64;
        for (size_t n = slotCount; n > 1; n >>= 1)
            --m_shift;
        for (size_t k = 0; k < m_entries.size(); ++k)
            Place(m_entries[k].kv.first, m_entries[k].kv.second, static_cast<std::uint32_t>(k));
    }

    // A large map's tables take huge pages of their own.
    using Entries = std::vector<Entry, CTableAllocator<Entry>>;
    Entries m_entries;
    std::vector<Slot, CTableAllocator<Slot>> m_slots;
    std::vector<std::uint32_t, CTableAllocator<std::uint32_t>> m_slotEntry;
    size_t m_live = 0;
    std::uint64_t m_version = 0;
    std::uint64_t m_valuesStamp = NewValuesStamp();
    int m_shift = 64;
    const void* m_hintKey = FreeKey();
    void* m_hintValue = nullptr;
};
