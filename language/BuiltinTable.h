#pragma once
// The built-in functions' names and signatures, as the lexer and the parser
// know them: entry i is the built-in of dispatch index i, its argument type
// codes in order followed by its result type.
#include <initializer_list>

#include "core/NamedVar.h"
#include "core/Vec.h"

#include "platform/CString.h"

extern CNamedVarVec<CVec<int>> BuiltinTable;
// The help lines of the keyword statements, shown after the signatures.
extern CVec<CString> BuiltinHelpLines;

// Appends one entry: the name and its type codes, arguments first, result last.
void RegisterBuiltin(const char* name, std::initializer_list<int> types);
// Registers the 55 built-ins in index order, then fills the help lines; a
// second call changes nothing.
void BuildBuiltinTable();
// out := result type, three blanks, name, "( ", the argument types joined by
// ", ", " )". Type names are those of the string table (721 + code).
void FormatBuiltinSignature(const CVar<CVec<int>>& entry, CString& out);
