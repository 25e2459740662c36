#pragma once
// The kinds named in stored records (objects and dependency records), read
// through a small cache before the kind table: a drawing names a few kinds
// over and over, and the table compares names one by one.
#include "platform/CString.h"

// GetKindFromName(name); -1 for a name that is no kind.
int KindFromStoredName(const CString& name);
// GetKindNameOrNotFound(kind), the name a record stores.
CString StoredKindName(int kind);
