#pragma once
// The built-in functions' names and signatures, as the lexer and the parser
// know them: entry i is the built-in of dispatch index i, its argument type
// codes in order followed by its result type.
#include <initializer_list>

#include "core/NamedVar.h"
#include "core/Vec.h"

extern CNamedVarVec<CVec<int>> BuiltinTable;

// Appends one entry: the name and its type codes, arguments first, result last.
void RegisterBuiltin(const char* name, std::initializer_list<int> types);
// Registers the 55 built-ins in index order; a second call changes nothing.
void BuildBuiltinTable();
