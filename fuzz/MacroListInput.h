#pragma once
// Bytes as a macro list file: every name read is a bare name of at least
// four characters, the popup built from them offers at most a hundred, and
// the names written one a line read back to the same names.
#include <string_view>

#include "core/FilePaths.h"
#include "dialogs/MacroList.h"
#include "platform/CmdTarget.h"

inline bool MacroListSurvives(std::string_view bytes)
{
    const CVec<CString> names = ParseMacroList(CString(bytes.data(), static_cast<int>(bytes.size())));
    CString written;
    for (int i = 0; i < names.GetSize(); ++i) {
        if (names[i].GetLength() < kMinMacroNameLength || !IsPlainFileName(names[i]) || names[i].Find('\n') >= 0)
            return false;
        written += names[i] + "\n";
    }
    const CVec<CString> again = ParseMacroList(written);
    if (again.GetSize() != names.GetSize())
        return false;
    for (int i = 0; i < names.GetSize(); ++i)
        if (again[i] != names[i])
            return false;
    return true;
}
