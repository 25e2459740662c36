#pragma once
// The language's type rules: the static type of an arithmetic operation and
// the equality of two values.
#include "core/Vec.h"
#include "core/Vnt.h"

// The static type of an operation on operands of types a and b; -1 when the
// language defines none for the pair. division: the operation is '/'.
int ResultTypeOf(int a, int b, bool division);

// Values of different types are never equal. Ints and kind constants compare
// their numbers; objects, strings, matrices and lists the identity of what
// they refer to (two strings of the same text made apart are not equal);
// doubles and points exactly; rationals by cross multiplication; values of
// any other type are equal whenever their types are.
bool CValueEquals(const CVnt& a, const CVnt& b);

// Two lists of type codes (signatures, argument types) are equal element by
// element.
bool SameTypeLists(const CVec<int>& a, const CVec<int>& b);
