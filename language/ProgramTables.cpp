/*
 * Stores what a compile produces and frees it again. Trees are held by pointer and deleted in
 * Clear, which the destructor also uses. Number literals are shared through an index that catches
 * up with the pool on each request, while strings are appended unshared.
 */
#include "language/ProgramTables.h"

#include <cstring>
#include <new>

CProgramTables::~CProgramTables() { Clear(); }

void CProgramTables::Clear()
{
    for (int i = 0; i < m_nodes.GetCount(); ++i)
        delete m_nodes[i];
    m_nodes.RemoveAll();
    m_variables.RemoveAll();
    m_constants.RemoveAll();
    m_declOffsets.RemoveAll();
    m_funcOffsets.RemoveAll();
    m_statements.RemoveAll();
    m_functions.RemoveAll();
    // The keys are nodes deleted above, so they must go too.
    m_nodeNames.clear();
    m_numberIndex.clear();
    m_indexed = 0;
    ++m_generation;
}

CProgramTables::NumberKey CProgramTables::KeyOf(const CVnt& value)
{
    // Doubles are compared by bit pattern, so 0.0 and -0.0 get separate entries; the type keeps
    // the integer 1 apart from 1.0.
    std::uint64_t bits = 0;
    if (value.GetType() == vntDouble) {
        const double d = value.GetDouble();
        std::memcpy(&bits, &d, sizeof bits);
    } else {
        bits = static_cast<std::uint32_t>(value.GetInt());
    }
    return {value.GetType(), bits};
}

int CProgramTables::PoolNumber(const CVnt& value)
{
    // The index follows the pool, whoever appended to it.
    if (m_indexed > m_constants.GetCount()) {
        m_numberIndex.clear();
        m_indexed = 0;
    }
    // Entries appended elsewhere, strings included, are caught up here. The first of equal numbers
    // keeps its place, because emplace does not overwrite.
    for (; m_indexed < m_constants.GetCount(); ++m_indexed) {
        const int type = m_constants[m_indexed].GetType();
        if (type == vntInt || type == vntDouble)
            m_numberIndex.emplace(KeyOf(m_constants[m_indexed]), m_indexed);
    }
    const NumberKey key = KeyOf(value);
    const auto found = m_numberIndex.find(key);
    if (found != m_numberIndex.end())
        return found->second;
    const int index = m_constants.Add(value);
    if (index < 0)
        throw std::bad_alloc();
    m_numberIndex.emplace(key, index);
    m_indexed = m_constants.GetCount();
    return index;
}

int CProgramTables::PoolString(const CString& text)
{
    const int index = m_constants.Add(CVnt(text));
    if (index < 0)
        throw std::bad_alloc();
    return index;
}

int CProgramTables::IndexOfFunction(int nodeIndex) const
{
    for (int i = 0; i < m_functions.GetCount(); ++i)
        if (m_functions[i] == nodeIndex)
            return i;
    return -1;
}
