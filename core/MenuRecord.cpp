#include "core/MenuRecord.h"

#include <memory>
#include <string>

#include "core/FolderTree.h"

namespace {

// The least a stored record takes: six int32 fields and two empty strings.
constexpr std::uint64_t kMinStoredRecordSize = 6 * 4 + 2;
constexpr int kArchiveBufferSize = 4096;

// Opens path with flags and hands an archive of mode over the file to use;
// false when the file cannot be opened.
template <class Use>
bool UseMenuArchive(const CString& path, UINT flags, CArchive::Mode mode, Use use)
{
    CFile file;
    if (!file.Open(path, flags))
        return false;
    CArchive ar(&file, mode, kArchiveBufferSize);
    use(ar);
    ar.Close();
    file.Close();
    return true;
}

} // namespace

CArchive& ReadMenuRecord(CArchive& ar, CMnItm* record)
{
    ar >> record->m_id >> record->m_parent >> record->m_position >> record->m_type >>
        record->m_index >> record->m_shown;
    ar >> record->m_text >> record->m_caption;
    return ar;
}

CArchive& WriteMenuRecord(CArchive& ar, const CMnItm* record)
{
    ar << record->m_id << record->m_parent << record->m_position << record->m_type
       << record->m_index << record->m_shown;
    ar << record->m_text << record->m_caption;
    return ar;
}

template <>
void CPtrVecList<CMnItm>::Load(CArchive& ar)
{
    int n = 0;
    ar >> n;
    // A count below 1 is an empty list. What follows the counted records
    // belongs to whoever reads on, and is left unread.
    if (n < 1)
        return;
    // A count larger than the file can hold is refused before anything is
    // allocated for it.
    ar.RequireRemaining(static_cast<std::uint64_t>(n), kMinStoredRecordSize, "menu record count");
    for (int i = 0; i < n; ++i) {
        auto record = std::make_unique<CMnItm>();
        ReadMenuRecord(ar, record.get());
        if (Add(record.get()) < 0)
            throw std::bad_alloc();
        static_cast<void>(record.release());
    }
}

template <>
void CPtrVecList<CMnItm>::Save(CArchive& ar) const
{
    ar << m_count;
    for (int i = 0; i < m_count; ++i)
        WriteMenuRecord(ar, m_data[i]);
}

template <>
bool CPtrVecList<CMnItm>::LoadFile(const CString& folder, const CString& fileName)
{
    CString path;
    if (!FindFileInFolderTree(folder, fileName, path))
        return false;
    return UseMenuArchive(path, CFile::modeRead | CFile::typeBinary, CArchive::load,
                          [this](CArchive& ar) { Load(ar); });
}

template <>
bool CPtrVecList<CMnItm>::SaveFile(const CString& path) const
{
    return UseMenuArchive(path, CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive | CFile::typeBinary,
                          CArchive::store, [this](CArchive& ar) { Save(ar); });
}
