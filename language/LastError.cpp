/*
 * Defines the one shared error text, which starts out empty.
 */
#include "language/LastError.h"

CString LastErrorText;
