#pragma once
// The two maps of the object model: numbers to objects (CMapWordToPtr) and
// objects to objects or records (CMapPtrToPtr). The pointer map keeps its
// entries in the order they were first entered, so everything that walks it
// (scheme members, stored records) comes out the same from run to run.
#include <iterator>
#include <list>
#include <unordered_map>
#include <utility>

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

class CMapPtrToPtr {
public:
    explicit CMapPtrToPtr(int /*blockSize*/ = 10) {}
    CMapPtrToPtr(const CMapPtrToPtr&) = delete;
    CMapPtrToPtr& operator=(const CMapPtrToPtr&) = delete;

    int GetCount() const { return static_cast<int>(m_entries.size()); }
    bool IsEmpty() const { return m_entries.empty(); }
    bool Lookup(const void* key, void*& value) const
    {
        const auto found = m_index.find(key);
        if (found == m_index.end())
            return false;
        value = found->second->second;
        return true;
    }
    // A key entered again keeps its place and takes the new value.
    void SetAt(void* key, void* value)
    {
        const auto found = m_index.find(key);
        if (found != m_index.end()) {
            found->second->second = value;
            return;
        }
        m_entries.emplace_back(key, value);
        m_index.emplace(key, std::prev(m_entries.end()));
    }
    bool RemoveKey(const void* key)
    {
        const auto found = m_index.find(key);
        if (found == m_index.end())
            return false;
        m_entries.erase(found->second);
        m_index.erase(found);
        return true;
    }
    void RemoveAll()
    {
        m_entries.clear();
        m_index.clear();
    }

    // (key, value) pairs in entry order. Removing entries while walking is
    // not allowed; collect the keys first.
    auto begin() const { return m_entries.begin(); }
    auto end() const { return m_entries.end(); }

private:
    using Entries = std::list<std::pair<void*, void*>>;
    Entries m_entries;
    std::unordered_map<const void*, Entries::iterator> m_index;
};
