/*
 * Stores and loads plain values, strings and linked objects through a file buffer or a caller's
 * byte vector. The header's inline Put, Take, Write and Read work on a window of pointers; when it
 * is too small they turn to WriteSlow or ReadSlow, which check mode and closed state before moving
 * data. WriteObject and ReadObject build on these and call Serialize, which may come back to them
 * for nested objects. Both sides must number things in the same order, a class before its first
 * object and an object before its fields, or back-references would name the wrong entry.
 */
#include "platform/Archive.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <functional>

#include "platform/NonCopyable.h"
#include "platform/ObjectArena.h"

namespace {

constexpr WORD kNullTag = 0x0000;
// Indices below this fit in the tag word itself. The highest short class tag is thus 0x8000 |
// 0x7FFE = 0xFFFE, which cannot be mistaken for kNewClassTag.
constexpr WORD kBigIndexTag = 0x7FFF;
constexpr WORD kClassTag = 0x8000;
constexpr WORD kNewClassTag = 0xFFFF;
constexpr DWORD kBigClassFlag = 0x80000000;
// Keeps the top bit of every index free for kBigClassFlag.
constexpr DWORD kMaxIndex = 0x7FFFFFFE;
constexpr UINT kNotSerialisable = 0xFFFF;
constexpr WORD kWideStringMark = 0xFFFE;
// Deeper nesting than any drawing holds; it guards the stack against
// crafted archives whose objects contain themselves over and over.
constexpr int kMaxReadDepth = 1000;
// The classes that come with a list of objects, beyond the objects themselves.
constexpr size_t kRoomForClasses = 64;
// More than most objects take stored with their records.
constexpr size_t kStoredBytesGuess = 256;

// A class name read from an archive can hold any bytes; this makes it fit for an error message.
std::string Printable(const std::string& name)
{
    std::string out;
    for (char c : name)
        out += (c >= 0x20 && c < 0x7F) ? c : '?';
    return out;
}

// Takes little-endian units, so the bytes B1 03 are U+03B1. A valid surrogate pair yields a single
// '?', while a lone surrogate is looked up as U+FFFD.
std::string Utf16ToCp1253(const std::vector<BYTE>& bytes)
{
    std::string out;
    const size_t n = bytes.size() / 2;
    out.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        const char32_t unit = bytes[2 * i] | (char32_t{bytes[2 * i + 1]} << 8);
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < n) {
            const char32_t low = bytes[2 * i + 2] | (char32_t{bytes[2 * i + 3]} << 8);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                ++i; // outside the Basic Multilingual Plane: never in the code page
                out += '?';
                continue;
            }
        }
        out += static_cast<char>(UnicodeToCp1253(unit >= 0xD800 && unit <= 0xDFFF ? 0xFFFD : unit));
    }
    return out;
}

class DepthGuard : private CNonCopyable {
public:
    explicit DepthGuard(int& depth) : m_depth(depth)
    {
        if (++m_depth > kMaxReadDepth) {
            // The destructor does not run for an object whose constructor throws, so the count is
            // taken back here.
            --m_depth;
            throw CArchiveException(CArchiveException::badIndex, "archive: objects nested too deeply");
        }
    }
    ~DepthGuard() { --m_depth; }

private:
    int& m_depth;
};

} // namespace

// The floor of 16 bytes lets any single number fit in an empty buffer, and keeps the lower bound
// of the clamp below from exceeding the upper one.
CArchive::CArchive(CFile* file, Mode mode, int bufferSize)
    : m_mode(mode), m_file(file), m_bufferSize(static_cast<size_t>(std::max(bufferSize, 16)))
{
    if (m_file == nullptr || !m_file->IsOpen())
        throw CArchiveException(CArchiveException::generic, "archive: no open file");
    if (IsLoading()) {
        const std::uint64_t length = m_file->GetLength();
        const std::uint64_t pos = m_file->GetPosition();
        m_fileRemaining = length > pos ? length - pos : 0;
        // A small file needs no more room than itself.
        m_bufferSize = static_cast<size_t>(std::clamp<std::uint64_t>(m_fileRemaining, 16, m_bufferSize));
        m_buffer.resize(m_bufferSize);
        // An empty window: the first read finds nothing and goes to ReadSlow, which fills the
        // buffer.
        m_readNext = m_readEnd = m_buffer.data();
    } else {
        m_buffer.resize(m_bufferSize);
        m_writeNext = m_buffer.data();
        m_writeEnd = m_writeNext + m_bufferSize;
    }
}

CArchive::CArchive(std::vector<BYTE>& buffer, Mode mode) : m_mode(mode), m_memory(&buffer)
{
    // A storing memory archive keeps its write window null, so every write reaches WriteSlow and
    // is appended. A loading one points into the caller's vector, which must stay alive and must
    // not be resized meanwhile.
    if (IsLoading()) {
        m_readNext = buffer.data();
        m_readEnd = m_readNext + buffer.size();
    }
}

CArchive::~CArchive()
{
    if (m_closed)
        return;
    try {
        Close();
    } catch (const CArchiveException&) {
        // A destructor cannot report; callers that care call Close() themselves.
    }
}

void CArchive::Flush()
{
    if (m_closed || m_file == nullptr || !IsStoring())
        return;
    FlushBuffer();
    m_file->Flush();
}

void CArchive::Close()
{
    if (m_closed)
        return;
    // Set before any file work, so that if the flush throws, the destructor does not try to close
    // again.
    m_closed = true;
    // Taken before the window is cleared. If 100 bytes were read ahead and 40 of them used, 60 are
    // unread and the file position goes back by 60.
    const size_t unread = static_cast<size_t>(m_readEnd - m_readNext);
    m_readNext = m_readEnd = nullptr;
    if (m_file == nullptr)
        return;
    if (IsStoring()) {
        FlushBuffer();
        m_writeNext = m_writeEnd = nullptr;
        m_file->Flush();
    } else if (unread > 0) {
        // Leave the file where the archive stopped reading.
        m_file->Seek(m_file->GetPosition() - unread);
    }
}

void CArchive::RequireStoring() const
{
    if (m_closed)
        throw CArchiveException(CArchiveException::generic, "archive: already closed");
    if (!IsStoring())
        throw CArchiveException(CArchiveException::readOnly, "archive: loading, cannot write");
}

void CArchive::RequireLoading() const
{
    if (m_closed)
        throw CArchiveException(CArchiveException::generic, "archive: already closed");
    if (!IsLoading())
        throw CArchiveException(CArchiveException::writeOnly, "archive: storing, cannot read");
}

std::uint64_t CArchive::GetRemaining() const
{
    if (!IsLoading() || m_closed)
        return 0;
    return static_cast<std::uint64_t>(m_readEnd - m_readNext) + m_fileRemaining;
}

void CArchive::RequireRemaining(std::uint64_t count, std::uint64_t elementSize, const char* what) const
{
    const std::uint64_t remaining = GetRemaining();
    // Dividing avoids the overflow that count * elementSize could have. With 10 bytes left and
    // elements of 4, 10 / 4 = 2, so a count of 3 is refused. An element size of 0 passes with any
    // count.
    if (elementSize != 0 && count > remaining / elementSize) {
        throw CArchiveException(
            CArchiveException::badLength,
            std::string("archive: ") + (what != nullptr ? what : "data") + " of " + std::to_string(count) +
                " x " + std::to_string(elementSize) + " bytes, but only " + std::to_string(remaining) +
                " bytes remain");
    }
}

void CArchive::FlushBuffer()
{
    if (m_file == nullptr || m_writeNext == nullptr || m_writeNext == m_buffer.data())
        return;
    const auto pending = static_cast<UINT>(m_writeNext - m_buffer.data());
    // Emptied first, so a failed write is not repeated by the destructor.
    m_writeNext = m_buffer.data();
    m_file->Write(m_buffer.data(), pending);
}

// Overwrites the buffer from its start, so it may be called only when the window is used up. On a
// short read the bytes that did arrive stay in the window, but nothing more is expected from the
// file.
void CArchive::FillBuffer()
{
    const auto want = static_cast<UINT>(std::min<std::uint64_t>(m_bufferSize, m_fileRemaining));
    const UINT got = m_file->Read(m_buffer.data(), want);
    m_readNext = m_buffer.data();
    m_readEnd = m_readNext + got;
    if (got < want) {
        m_fileRemaining = 0;
        throw CArchiveException(CArchiveException::endOfFile,
                                "archive: file ended early: " + m_file->GetFilePath().ToUtf8());
    }
    m_fileRemaining -= got;
}

void CArchive::WriteSlow(const void* data, UINT count)
{
    // Comes before the test for zero, so even an empty write is refused on a closed or loading
    // archive.
    RequireStoring();
    if (count == 0)
        return;
    const auto* bytes = static_cast<const BYTE*>(data);
    if (m_memory != nullptr) {
        m_memory->insert(m_memory->end(), bytes, bytes + count);
        return;
    }
    // What was gathered earlier must reach the file ahead of this data. The buffer is then empty,
    // so a count below m_bufferSize is sure to fit, and anything larger skips the buffer.
    FlushBuffer();
    if (count >= m_bufferSize) {
        m_file->Write(bytes, count);
        return;
    }
    std::memcpy(m_writeNext, bytes, count);
    m_writeNext += count;
}

void CArchive::ReadSlow(void* data, UINT count)
{
    RequireLoading();
    if (count == 0)
        return;
    const std::uint64_t remaining = GetRemaining();
    // The whole count is checked before a byte is copied. This also means FillBuffer always has
    // something to fetch, so the loop below ends, and that a memory archive never gets as far as
    // FillBuffer.
    if (count > remaining) {
        throw CArchiveException(CArchiveException::endOfFile,
                                "archive: unexpected end of data: " + std::to_string(count) +
                                    " bytes needed, " + std::to_string(remaining) + " remain");
    }
    auto* out = static_cast<BYTE*>(data);
    // For 10 bytes with 4 left in the window, the first round copies 4, the second refills and
    // copies 6.
    while (count > 0) {
        if (m_readNext == m_readEnd)
            FillBuffer();
        const auto n = static_cast<UINT>(std::min<size_t>(count, static_cast<size_t>(m_readEnd - m_readNext)));
        std::memcpy(out, m_readNext, n);
        m_readNext += n;
        out += n;
        count -= n;
    }
}

// Length < 255: one byte; < 0xFFFE: 0xFF and a WORD; else 0xFF, 0xFFFF and a DWORD.
CArchive& CArchive::operator<<(const CString& s)
{
    const auto n = static_cast<DWORD>(s.GetLength());
    if (n < 0xFF) {
        Put(static_cast<BYTE>(n));
    } else {
        Put(static_cast<BYTE>(0xFF));
        // A length of exactly 0xFFFE must take the long form, because ReadStringLength reads that
        // word as the wide mark. A length of 300 is stored as FF 2C 01.
        if (n < 0xFFFE) {
            Put(static_cast<WORD>(n));
        } else {
            Put(static_cast<WORD>(0xFFFF));
            Put(n);
        }
    }
    Write(s.GetString(), n);
    return *this;
}

// The wide mark is followed by a length in the usual form, so the loop starts over after it: FF FE
// FF 03 means three two-byte units. Lengths too large for a DWORD, which operator<< does not
// write, are followed by 64 bits.
std::uint64_t CArchive::ReadStringLength(bool& wide)
{
    wide = false;
    for (;;) {
        const auto b = Take<BYTE>();
        if (b < 0xFF)
            return b;
        const auto w = Take<WORD>();
        if (w == kWideStringMark) {
            if (wide)
                throw CArchiveException(CArchiveException::badLength, "archive: string with a repeated wide mark");
            wide = true;
            continue;
        }
        if (w < 0xFFFF)
            return w;
        const auto d = Take<DWORD>();
        if (d < 0xFFFFFFFF)
            return d;
        return Take<std::uint64_t>();
    }
}

CArchive& CArchive::operator>>(CString& s)
{
    RequireLoading();
    bool wide = false;
    const std::uint64_t n = ReadStringLength(wide);
    const std::uint64_t charSize = wide ? 2 : 1;
    // Bounds the size in bytes, not just in characters, so that the product and the casts to int
    // and UINT below cannot overflow.
    if (n > static_cast<std::uint64_t>(INT_MAX) / charSize) {
        throw CArchiveException(CArchiveException::badLength,
                                "archive: string of " + std::to_string(n) + " characters is too long");
    }
    // Must come before the allocations, so that a false length cannot claim memory the archive has
    // no data for.
    RequireRemaining(n, charSize, "string");
    const auto size = static_cast<size_t>(n * charSize);
    if (size == 0) {
        s = CString();
    } else if (!wide && size <= static_cast<size_t>(m_readEnd - m_readNext)) {
        // Straight from the bytes read ahead.
        s = CString(reinterpret_cast<const char*>(m_readNext), static_cast<int>(size));
        m_readNext += size;
    } else if (!wide) {
        std::string bytes(size, '\0');
        Read(bytes.data(), static_cast<UINT>(size));
        s = CString::FromBytes(bytes);
    } else {
        std::vector<BYTE> bytes(size);
        Read(bytes.data(), static_cast<UINT>(size));
        s = CString::FromBytes(Utf16ToCp1253(bytes));
    }
    return *this;
}

DWORD CArchive::TakeIndex()
{
    // Numbering starts at 1, which leaves 0 free to mean null in a tag and "not found" in
    // StoredIndices.
    if (m_nextIndex > kMaxIndex)
        throw CArchiveException(CArchiveException::badIndex, "archive: too many objects");
    return m_nextIndex++;
}

// Class 5 becomes the word 0x8005 and object 5 the word 0x0005. Object 0x7FFF no longer fits: it
// is written as the word 0x7FFF followed by the DWORD 0x00007FFF.
void CArchive::WriteIndexTag(DWORD index, bool isClass)
{
    if (index < kBigIndexTag) {
        Put(static_cast<WORD>(isClass ? (kClassTag | index) : index));
    } else {
        Put(kBigIndexTag);
        Put(isClass ? (kBigClassFlag | index) : index);
    }
}

// Only makes room and changes no index. The count is used as given, so a loading caller has to
// check it against the remaining bytes first. Starting empty, a list of 1000 reserves 1064
// entries.
void CArchive::ReserveObjects(std::uint64_t count)
{
    if (IsStoring()) {
        m_storedIndex.Reserve(static_cast<size_t>(count));
        // A memory archive takes room for the objects at once rather than
        // copying what it holds each time it doubles; room not written is
        // never touched.
        if (m_memory != nullptr && !m_closed)
            m_memory->reserve(m_memory->size() + static_cast<size_t>(count) * kStoredBytesGuess);
    } else if (const size_t needed = m_loaded.size() + static_cast<size_t>(count); needed > m_loaded.capacity()) {
        // A short list after a long one (the schemes after the objects)
        // fits in the room left for classes, rather than doubling a table
        // of the long one's size.
        m_loaded.reserve(std::max(needed + kRoomForClasses, 2 * m_loaded.capacity()));
    }
}

// For two new objects of one new class, the class gets index 1 and the objects 2 and 3. The second
// object starts with the tag 0x8001, and a later reference to the first is just the word 0x0002.
void CArchive::WriteObject(const CObject* obj)
{
    RequireStoring();
    if (obj == nullptr) {
        Put(kNullTag);
        return;
    }
    if (const DWORD seen = m_storedIndex.Find(obj); seen != 0) {
        WriteIndexTag(seen, false);
        return;
    }
    const CRuntimeClass* cls = obj->GetRuntimeClass();
    const char* name = cls->m_className != nullptr ? cls->m_className : "";
    const size_t length = std::strlen(name);
    // Tested before anything of this object is written. The length has to fit the WORD stored
    // ahead of the name.
    if (cls->m_schema == kNotSerialisable || length == 0 || length > 0xFFFF)
        throw CArchiveException(CArchiveException::badClass,
                                "archive: class '" + std::string(name) + "' cannot be stored");

    if (cls == m_lastClass) {
        WriteIndexTag(m_lastClassIndex, true);
    } else if (const auto seen = std::find_if(m_storedClasses.begin(), m_storedClasses.end(),
                                               [cls](const auto& entry) { return entry.first == cls; });
               seen != m_storedClasses.end()) {
        WriteIndexTag(seen->second, true);
        m_lastClass = cls;
        m_lastClassIndex = seen->second;
    } else {
        Put(kNewClassTag);
        Put(static_cast<WORD>(cls->m_schema));
        Put(static_cast<WORD>(length));
        Write(name, static_cast<UINT>(length));
        m_lastClass = cls;
        // The class takes its index before its object does, matching ReadNewClass, which adds the
        // class to m_loaded before ReadObject adds the object.
        m_lastClassIndex = TakeIndex();
        m_storedClasses.emplace_back(cls, m_lastClassIndex);
    }
    // Registered before its fields, so references back to it become indices.
    m_storedIndex.Insert(obj, TakeIndex());
    // Serialize serves both directions and is therefore not const, although storing starts from a
    // const pointer.
    const_cast<CObject*>(obj)->Serialize(*this);
}

const CRuntimeClass* CArchive::ReadNewClass()
{
    const auto schema = Take<WORD>();
    const auto length = Take<WORD>();
    RequireRemaining(length, 1, "class name");
    std::string name(length, '\0');
    Read(name.data(), length);

    const CRuntimeClass* cls = CRuntimeClass::FromName(name.c_str());
    // The lookup sees the name only up to its first null byte. Comparing the full string refuses a
    // stored name that has more bytes after it.
    if (cls == nullptr || name != cls->m_className)
        throw CArchiveException(CArchiveException::badClass, "archive: unknown class '" + Printable(name) + "'");
    if (cls->m_schema == kNotSerialisable)
        throw CArchiveException(CArchiveException::badClass, "archive: class '" + name + "' is not serialisable");
    if (schema != cls->m_schema) {
        throw CArchiveException(CArchiveException::badSchema,
                                "archive: class '" + name + "' has schema " + std::to_string(schema) +
                                    ", expected " + std::to_string(cls->m_schema));
    }
    // The position in m_loaded is the index, so this push is the loading side's TakeIndex. The low
    // bit marks the entry as a class.
    m_loaded.push_back(reinterpret_cast<LoadedEntry>(cls) | 1);
    return cls;
}

const CRuntimeClass* CArchive::LoadedClass(DWORD index) const
{
    // Indices count from 1, so index 1 is entry 0 and an index equal to the size is still valid.
    if (index == 0 || index > m_loaded.size())
        throw CArchiveException(CArchiveException::badIndex, "archive: class index " + std::to_string(index) + " out of range");
    const LoadedEntry entry = m_loaded[index - 1];
    if ((entry & 1) == 0)
        throw CArchiveException(CArchiveException::badIndex, "archive: index " + std::to_string(index) + " names an object, not a class");
    return reinterpret_cast<const CRuntimeClass*>(entry & ~LoadedEntry{1});
}

// The object returned may still be in the middle of its own Serialize, when one of its parts
// refers back to it; its fields need not be complete yet.
CObject* CArchive::LoadedObject(DWORD index) const
{
    if (index == 0 || index > m_loaded.size())
        throw CArchiveException(CArchiveException::badIndex, "archive: object index " + std::to_string(index) + " out of range");
    const LoadedEntry entry = m_loaded[index - 1];
    if ((entry & 1) != 0)
        throw CArchiveException(CArchiveException::badIndex, "archive: index " + std::to_string(index) + " names a class, not an object");
    if (entry == 0)
        throw CArchiveException(CArchiveException::badIndex, "archive: index " + std::to_string(index) + " names an object that failed to load");
    return reinterpret_cast<CObject*>(entry);
}

CObject* CArchive::ReadObject(const CRuntimeClass* expected, bool* made)
{
    // Cleared first, so it also reads false when the call throws.
    if (made != nullptr)
        *made = false;
    RequireLoading();
    const auto tag = Take<WORD>();
    if (tag == kNullTag)
        return nullptr;

    DWORD index = 0;
    bool isClass = false;
    if (tag == kBigIndexTag) {
        const auto big = Take<DWORD>();
        isClass = (big & kBigClassFlag) != 0;
        index = big & ~kBigClassFlag;
    } else if (tag != kNewClassTag) {
        // The tag 0x8005 gives class 5, and 0x0005 gives object 5.
        isClass = (tag & kClassTag) != 0;
        index = tag & ~kClassTag;
    }

    if (tag != kNewClassTag && !isClass) {
        CObject* obj = LoadedObject(index);
        if (expected != nullptr && !obj->IsKindOf(expected)) {
            throw CArchiveException(CArchiveException::badClass,
                                    std::string("archive: object ") + std::to_string(index) + " is a " +
                                        obj->GetRuntimeClass()->m_className + ", expected " + expected->m_className);
        }
        return obj;
    }

    const CRuntimeClass* cls = tag == kNewClassTag ? ReadNewClass() : LoadedClass(index);
    // Checked before creation, so an object of an unwanted class is never constructed.
    if (expected != nullptr && !cls->IsDerivedFrom(expected)) {
        throw CArchiveException(CArchiveException::badClass, std::string("archive: object of class ") +
                                                                  cls->m_className + ", expected " + expected->m_className);
    }
    // Owns the object until it is fully read, so any exception on the way destroys it.
    std::unique_ptr<CObject> obj;
    {
        // The object is the reading's: in the open arena scope's regions.
        const ObjectArenaScope::Making making;
        obj.reset(cls->CreateObject());
    }
    if (!obj)
        throw CArchiveException(CArchiveException::badClass, std::string("archive: class ") + cls->m_className + " cannot be created");

    // Counts nested calls: Serialize can call ReadObject again, and each level holds its guard
    // until its object is done.
    DepthGuard depth(m_readDepth);
    // Registered before its fields, so references back to it resolve.
    const size_t slot = m_loaded.size();
    m_loaded.push_back(reinterpret_cast<LoadedEntry>(obj.get()));
    try {
        obj->Serialize(*this);
    } catch (...) {
        // The object is destroyed as the exception leaves, so its address must not stay in the
        // table. The entry itself remains, which keeps the indices after it unchanged.
        m_loaded[slot] = 0;
        throw;
    }
    if (made != nullptr)
        *made = true;
    // A newly made object passes to the caller. A back-reference returns a pointer handed out
    // before, so a caller that frees objects needs made to avoid freeing one twice.
    return obj.release();
}

// Objects of one memory page land in one window of slots, so the objects of
// a list, made one after another, are looked up in neighbouring slots.
size_t CArchive::StoredIndices::Home(const void* key) const
{
    const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key));
    // The page number is scattered by the multiplication and its top bits are kept: with 64 slots
    // m_shift is 58, which leaves 6 bits.
    const auto page = static_cast<size_t>(((bits >> 12) * 0x9E3779B97F4A7C15ull) >> m_shift);
    // Adds the place within the page in steps of 16 bytes, so addresses ending in 0x010 and 0x020
    // on one page start one slot apart. The mask wraps correctly only because the slot count is a
    // power of two.
    return (page + static_cast<size_t>((bits >> 4) & 0xFF)) & (m_slots.size() - 1);
}

void CArchive::StoredIndices::Reserve(size_t count)
{
    if (m_ordered) {
        m_orderedKeys.reserve(m_orderedKeys.size() + count);
        m_orderedIndices.reserve(m_orderedIndices.size() + count);
        return;
    }
    size_t slots = m_slots.empty() ? 64 : m_slots.size();
    // At least half the slots stay free. For 100 keys in an empty table, 64 and 128 are too few
    // and 256 is chosen.
    while ((m_count + count) * 2 > slots)
        slots *= 2;
    if (slots != m_slots.size())
        Rehash(slots);
}

DWORD CArchive::StoredIndices::Find(const void* key) const
{
    if (m_ordered) {
        // std::less orders unrelated pointers consistently, which the built-in < does not promise.
        const std::less<const void*> before;
        // Besides answering quickly for a new last object, this ensures that lower_bound finds an
        // element, so found can be dereferenced below.
        if (m_orderedKeys.empty() || before(m_orderedKeys.back(), key))
            return 0;
        const auto found = std::lower_bound(m_orderedKeys.begin(), m_orderedKeys.end(), key, before);
        return *found == key ? m_orderedIndices[static_cast<size_t>(found - m_orderedKeys.begin())] : 0;
    }
    if (m_slots.empty())
        return 0;
    const size_t mask = m_slots.size() - 1;
    // Stops at the key or at the first free slot. The free half of the table guarantees that there
    // is one.
    for (size_t i = Home(key);; i = (i + 1) & mask) {
        const Slot& slot = m_slots[i];
        if (slot.key == key)
            return slot.index;
        if (slot.key == nullptr)
            return 0;
    }
}

void CArchive::StoredIndices::Insert(const void* key, DWORD index)
{
    if (m_ordered) {
        if (m_orderedKeys.empty() || std::less<const void*>()(m_orderedKeys.back(), key)) {
            m_orderedKeys.push_back(key);
            m_orderedIndices.push_back(index);
            return;
        }
        LeaveOrder();
    }
    // A table of 64 slots takes 32 keys; the 33rd doubles it first.
    if ((m_count + 1) * 2 > m_slots.size())
        Rehash(m_slots.empty() ? 64 : m_slots.size() * 2);
    Place(key, index);
}

// The keys so far and the room reserved for more go into the table.
void CArchive::StoredIndices::LeaveOrder()
{
    // Final: nothing sets this back, so later calls use only the table.
    m_ordered = false;
    // Using the capacity carries over what Reserve asked for, and the extra one is for the key
    // that broke the order.
    const size_t room = std::max(m_orderedKeys.capacity(), m_orderedKeys.size() + 1);
    size_t slots = 64;
    while (room * 2 > slots)
        slots *= 2;
    Rehash(slots);
    for (size_t i = 0; i < m_orderedKeys.size(); ++i)
        Place(m_orderedKeys[i], m_orderedIndices[i]);
    // Swapping with an empty vector gives the memory back, which clear() would not do.
    std::vector<const void*>().swap(m_orderedKeys);
    std::vector<DWORD>().swap(m_orderedIndices);
}

// Checks neither for a duplicate nor for room. Callers must ensure both, since a full table would
// make the search for a free slot endless.
void CArchive::StoredIndices::Place(const void* key, DWORD index)
{
    const size_t mask = m_slots.size() - 1;
    size_t i = Home(key);
    while (m_slots[i].key != nullptr)
        i = (i + 1) & mask;
    m_slots[i] = {key, index};
    ++m_count;
}

// slotCount must be a power of two, at least 2. Each key is placed anew, because its home depends
// on the table's size.
void CArchive::StoredIndices::Rehash(size_t slotCount)
{
    std::vector<Slot, CTableAllocator<Slot>> old(slotCount, Slot{nullptr, 0});
    old.swap(m_slots);
    m_shift = 64;
    // Takes one from 64 for each halving: 256 slots give 8 steps and a shift of 56.
    for (size_t n = slotCount; n > 1; n >>= 1)
        --m_shift;
    // Place counts every key again.
    m_count = 0;
    for (const Slot& slot : old)
        if (slot.key != nullptr)
            Place(slot.key, slot.index);
}
