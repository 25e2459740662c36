/*
 * Turns bytes into a CEnhMetaFile only after checking them as a whole. FromFile reads the bytes
 * and passes them to FromBytes, which has ParseEnhMetaFile read the header and walk the records,
 * then keeps the bytes beside the parsed facts. An empty error text means success throughout the
 * parsing, and a failure there yields null instead of an object.
 */
#include "platform/EnhMetaFile.h"

#include <QString>

#include "platform/EnhMetaFileBytes.h"
#include "platform/FileBytes.h"

namespace {

// Hops from record to record by each one's own size. A header of 88 bytes followed by a last
// record of 20 moves at from 0 to 88 to 108 and counts two records. The caller must still test
// sawEof, as bytes that merely run out are no error here.
std::string CheckMetafileRecords(std::span<const BYTE> bytes, DWORD& records, bool& sawEof)
{
    std::uint64_t at = 0;
    records = 0;
    sawEof = false;
    while (at < bytes.size()) {
        if (sawEof)
            return "records follow the end-of-file record";
        if (bytes.size() - at < 8)
            return "a record is cut short";
        const EmfFieldReader head(bytes.subspan(static_cast<size_t>(at), 8));
        const DWORD type = head.U32(0);
        const DWORD size = head.U32(4);
        // Besides keeping records aligned, the minimum of 8 guarantees that the walk moves
        // forward; a size of 0 would loop forever.
        if (size < 8 || size % 4 != 0)
            return "a record has an impossible size";
        // Compared with what is left instead of adding size to at, so the sum never needs
        // checking.
        if (size > bytes.size() - at)
            return "a record runs past the end of the file";
        if (type == emr::kHeader && at != 0)
            return "a second header record";
        if (type == emr::kEof)
            sawEof = true;
        ++records;
        at += size;
    }
    return {};
}

} // namespace

std::string ParseEnhMetaFile(std::span<const BYTE> bytes, EnhMetaHeader& out)
{
    // Facts of an earlier parse are dropped first. After an error, out may hold some fields of the
    // rejected header, so use it only when the text is empty.
    out = EnhMetaHeader{};
    if (bytes.size() > kMaxMetafileBytes)
        return "the metafile is longer than any metafile read";
    if (bytes.size() < emr::kHeaderBytes)
        return "the metafile header is cut short";
    // The fixed offsets read below end at 88, within the length just checked, so these reads
    // cannot fail.
    const EmfFieldReader h(bytes);
    if (h.U32(0) != emr::kHeader)
        return "not an enhanced metafile";
    const DWORD headerSize = h.U32(4);
    if (headerSize < emr::kHeaderBytes || headerSize % 4 != 0 || headerSize > bytes.size())
        return "the metafile header has an impossible size";
    if (h.U32(40) != emr::kSignature)
        return "not an enhanced metafile";
    out.headerSize = headerSize;
    out.bounds = CRect(h.I32(8), h.I32(12), h.I32(16), h.I32(20));
    out.frame = CRect(h.I32(24), h.I32(28), h.I32(32), h.I32(36));
    out.bytes = h.U32(48);
    out.records = h.U32(52);
    out.handles = h.U16(56);
    const DWORD descriptionChars = h.U32(60);
    const DWORD descriptionOffset = h.U32(64);
    out.palEntries = h.U32(68);
    out.device = CSize(h.I32(72), h.I32(76));
    out.millimeters = CSize(h.I32(80), h.I32(84));
    if (out.bytes != bytes.size())
        return "the metafile's length is not the one its header gives";
    DWORD records = 0;
    bool sawEof = false;
    if (std::string error = CheckMetafileRecords(bytes, records, sawEof); !error.empty())
        return error;
    if (!sawEof)
        return "the metafile has no end-of-file record";
    if (records != out.records)
        return "the metafile's record count is not the one its header gives";
    if (descriptionChars != 0) {
        const EmfFieldReader header(bytes.subspan(0, headerSize));
        // The reader covers the header alone, so a description reaching into later records is
        // refused. The count is widened before doubling: 0x80000000 characters would wrap to 0
        // bytes in 32 bits.
        const std::span<const BYTE> text = header.Bytes(descriptionOffset, std::uint64_t{descriptionChars} * 2);
        if (header.Failed())
            return "the metafile's description lies outside its header";
        QString s;
        for (size_t i = 0; i + 1 < text.size(); i += 2) {
            // Low byte first: 0x41 0x00 gives 0x0041, the letter A.
            const char16_t c = static_cast<char16_t>(text[i] | (text[i + 1] << 8));
            if (c == 0)
                break;
            s.append(QChar(c));
        }
        out.description = CString::FromQString(s);
    }
    return {};
}

std::unique_ptr<CEnhMetaFile> CEnhMetaFile::FromBytes(std::vector<BYTE> bytes, std::string& error)
{
    // The constructor is private, which std::make_unique cannot reach.
    std::unique_ptr<CEnhMetaFile> made(new CEnhMetaFile);
    error = ParseEnhMetaFile(bytes, made->m_header);
    if (!error.empty())
        return nullptr;
    // Moved only after parsing, which reads the bytes through a span; the header holds values of
    // its own and stays valid.
    made->m_bytes = std::move(bytes);
    return made;
}

std::unique_ptr<CEnhMetaFile> CEnhMetaFile::FromFile(const CString& path, std::string& error)
{
    std::vector<BYTE> bytes;
    if (!ReadFileBytes(path, kMaxMetafileBytes, bytes, error))
        return nullptr;
    return FromBytes(std::move(bytes), error);
}

std::unique_ptr<CEnhMetaFile> CEnhMetaFile::Copy() const
{
    std::unique_ptr<CEnhMetaFile> made(new CEnhMetaFile);
    // No second parse is needed, since bytes and header were checked together when this object was
    // made.
    made->m_bytes = m_bytes;
    made->m_header = m_header;
    return made;
}

bool CEnhMetaFile::SaveToFile(const CString& path, std::string& error) const
{
    return WriteFileBytes(path, m_bytes, error);
}
