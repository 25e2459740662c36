#pragma once
// The rows of a list box as UTF-8, for readable comparisons.
#include <string>
#include <vector>

#include "platform/ListBox.h"

namespace kvltest {

inline std::vector<std::string> RowsOf(const CListBox& list)
{
    std::vector<std::string> rows;
    for (int i = 0; i < list.GetCount(); ++i)
        rows.push_back(list.GetText(i).ToUtf8());
    return rows;
}

} // namespace kvltest
