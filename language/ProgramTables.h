#pragma once
// What compiling a program fills: the syntax-tree roots, the global
// variables, the literal pool, the offsets of declarations and definitions,
// the top-level statements and the functions. The tables own the trees.
#include <cstdint>
#include <map>
#include <unordered_map>

#include "core/NamedVar.h"
#include "core/Vec.h"
#include "core/Vnt.h"
#include "language/Node.h"
#include "platform/CString.h"

class CProgramTables {
public:
    CProgramTables() = default;
    CProgramTables(const CProgramTables&) = delete;
    CProgramTables& operator=(const CProgramTables&) = delete;
    ~CProgramTables();

    // Deletes the trees and empties every table; the generation moves on.
    void Clear();
    // Changes whenever the trees are deleted, so that code made from them
    // is known to be out of date.
    std::uint64_t GetGeneration() const { return m_generation; }

    // The pool index of a number literal: an entry of the same type and an
    // equal value is reused, otherwise one is appended. Throws std::bad_alloc
    // (after the out-of-memory message) when the pool cannot grow.
    int PoolNumber(const CVnt& value);
    // Every string literal takes an entry of its own.
    int PoolString(const CString& text);
    // The function index (the position in m_functions) of the definition
    // whose node index is nodeIndex; -1 when it is no function definition.
    int IndexOfFunction(int nodeIndex) const;

    // Roots in parse order: function definitions and global declarations.
    CPtrVec<CNode> m_nodes;
    CNamedVarVec<CVnt> m_variables;
    // The literal pool.
    CVec<CVnt> m_constants;
    // Pairs (start, end) of offsets in the compiled text: one per global
    // variable, one per function definition.
    CVec<int> m_declOffsets;
    CVec<int> m_funcOffsets;
    // Indexes into m_nodes: the top-level statements (one per global), and
    // the function definitions in definition order.
    CVec<int> m_statements;
    CVec<int> m_functions;
    // The target node of each assignment to a local shape variable, with the
    // variable's name.
    std::unordered_map<const CNode*, CString> m_nodeNames;

private:
    using NumberKey = std::pair<int, std::uint64_t>;
    static NumberKey KeyOf(const CVnt& value);
    // Number literals of the pool by value, for entries below m_indexed.
    std::map<NumberKey, int> m_numberIndex;
    int m_indexed = 0;
    std::uint64_t m_generation = 0;
};
