/*
 * Turns a token code into its display text, a string resource numbered at a fixed offset from the
 * code.
 */
#include "language/TokenCodes.h"

#include "platform/Messages.h"
#include "platform/StringIds.h"

namespace {
constexpr int kLastNamedCode = 62;
} // namespace

CString TokenName(int code)
{
    if (code < tokStart || code > kLastNamedCode || code == tokFunctionDef)
        return CString();
    return LoadResString(static_cast<UINT>(kFirstTokenName + code));
}
