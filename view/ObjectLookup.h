#pragma once
// An object found in a list by its identity, kept while the list is
// unchanged. A drag asks for its object at every step, and FindByIdentity
// walks the list, which is long in a large drawing; while the list keeps its
// change stamp it holds the very entries it held, and the walk would find
// the same object again.
#include <cstdint>

#include "objects/MyObj.h"
#include "objects/ObjectLists.h"
#include "platform/ObList.h"

class ObjectLookup {
public:
    CMyObj* Find(const CObList& list, std::uint64_t identity)
    {
        const std::uint64_t stamp = list.GetChangeStamp();
        if (stamp != m_stamp || identity != m_identity) {
            m_found = FindByIdentity(list, identity);
            m_stamp = stamp;
            m_identity = identity;
        }
        return m_found;
    }

private:
    std::uint64_t m_stamp = 0; // no list has it
    std::uint64_t m_identity = 0;
    CMyObj* m_found = nullptr;
};
