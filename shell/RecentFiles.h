#pragma once
// The list of the files opened last, newest first, kept in the profile's
// section "Recent File List" as "File1", "File2", ... between runs.
#include <vector>

#include "platform/CString.h"

class CRecentFileList {
public:
    explicit CRecentFileList(int size = 16) : m_size(size) {}

    // The list as the profile holds it; entries beyond the size, empty ones
    // and repeats are left out.
    void ReadList();
    // The list into the profile; entries beyond the list are removed.
    void WriteList() const;
    // path goes first; an earlier entry of the same path goes away, and the
    // oldest falls off a full list.
    void Add(const CString& path);
    // Entries outside the list change nothing.
    void Remove(int i);

    int GetCount() const { return static_cast<int>(m_paths.size()); }
    int GetSize() const { return m_size; }
    const CString& operator[](int i) const { return m_paths[static_cast<size_t>(i)]; }

private:
    int m_size;
    std::vector<CString> m_paths;
};
