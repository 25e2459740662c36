// The scan that tells whether a program draws, before it is compiled.
#include <new>

#include "language/BuiltinTable.h"
#include "language/NewDrawingHook.h"
#include "language/Parser.h"
#include "language/TokenCodes.h"

namespace {

bool IsDrawingToken(int code, int value)
{
    if (code == tokReserved)
        return value == kwPlot || value == kwCreateTrans;
    if (code == tokBuiltin)
        return value == BuiltinTable.IndexOf("Clone") || value == BuiltinTable.IndexOf("Create");
    return false;
}

} // namespace

bool CParser::ScanForDrawingStatements(bool& found)
{
    found = false;
    {
        const TablesAside aside(*this);
        Reset();
        if (m_joinedText == nullptr || !AttachSource(*m_joinedText))
            return true;
        try {
            for (int token = NextToken(); token != tokEnd; token = NextToken()) {
                if (IsDrawingToken(token, m_tokenValue)) {
                    found = true;
                    break;
                }
            }
        } catch (const std::bad_alloc&) {
            // The pool could not grow (the message has been shown): what was
            // read decides.
        }
        CloseSource();
    }
    if (found)
        OpenDrawingIfNoneOpen();
    return true;
}
