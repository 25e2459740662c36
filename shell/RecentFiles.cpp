/*
 * Moves a short list of paths between memory and numbered profile entries. Add and Remove change
 * only memory, so a change lasts beyond the run only after WriteList, and ReadList discards
 * whatever memory held.
 */
#include "shell/RecentFiles.h"

#include <algorithm>

#include "platform/Profile.h"

namespace {

const CString kSection("Recent File List");

CString EntryName(int i)
{
    CString name;
    name.Format("File%d", i + 1);
    return name;
}

} // namespace

void CRecentFileList::ReadList()
{
    m_paths.clear();
    for (int i = 0; i < m_size; ++i) {
        const CString path = GetProfileString(kSection, EntryName(i));
        // The first of two equal paths stays, which is the newer one; gaps close up, so File1 and
        // File3 become positions 0 and 1.
        if (!path.IsEmpty() && std::find(m_paths.begin(), m_paths.end(), path) == m_paths.end())
            m_paths.push_back(path);
    }
}

void CRecentFileList::WriteList() const
{
    for (int i = 0; i < m_size; ++i) {
        if (i < GetCount())
            WriteProfileString(kSection, EntryName(i), m_paths[static_cast<size_t>(i)]);
        else
            RemoveProfileEntry(kSection, EntryName(i));
    }
}

void CRecentFileList::Add(const CString& path)
{
    if (path.IsEmpty() || m_size <= 0)
        return;
    m_paths.erase(std::remove(m_paths.begin(), m_paths.end(), path), m_paths.end());
    m_paths.insert(m_paths.begin(), path);
    if (GetCount() > m_size)
        m_paths.resize(static_cast<size_t>(m_size));
}

void CRecentFileList::Remove(int i)
{
    if (i >= 0 && i < GetCount())
        m_paths.erase(m_paths.begin() + i);
}
