#pragma once
// Object lists as vectors and back, and a member's masters, dependants and
// level in its scheme, for comparisons.
#include <vector>

#include "platform/ObList.h"

class CMyObj;

namespace kvltest {

// The entries of the list in order.
std::vector<CMyObj*> ObjectsIn(const CObList& list);
// Appends the objects to out in order.
void AppendToList(const std::vector<CMyObj*>& objects, CObList& out);

// Of obj, a member of a scheme.
std::vector<CMyObj*> Masters(CMyObj* obj);
std::vector<CMyObj*> Dependents(CMyObj* obj);
int Level(CMyObj* obj);

} // namespace kvltest
