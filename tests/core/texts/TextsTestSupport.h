#pragma once
// Helpers shared by the text tests.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/CString.h"

namespace kvltest {

// Windows-1253 bytes of a text, for byte-exact comparisons.
inline std::string Bytes(const CString& s) { return s.Bytes(); }

// A list box that keeps its rows and item data.
struct FakeListBox {
    std::vector<CString> rows;
    std::vector<long> data;

    int AddString(const CString& s)
    {
        rows.push_back(s);
        data.push_back(-1);
        return static_cast<int>(rows.size()) - 1;
    }
    void SetItemData(int index, long value) { data.at(static_cast<size_t>(index)) = value; }
};

} // namespace kvltest
