#include "platform/Archive.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

constexpr WORD kNullTag = 0x0000;
constexpr WORD kBigIndexTag = 0x7FFF;
constexpr WORD kClassTag = 0x8000;
constexpr WORD kNewClassTag = 0xFFFF;
constexpr DWORD kBigClassFlag = 0x80000000;
constexpr DWORD kMaxIndex = 0x7FFFFFFE;
constexpr UINT kNotSerialisable = 0xFFFF;
constexpr WORD kWideStringMark = 0xFFFE;
// Deeper nesting than any drawing holds; it guards the stack against
// crafted archives whose objects contain themselves over and over.
constexpr int kMaxReadDepth = 1000;

std::string Printable(const std::string& name)
{
    std::string out;
    for (char c : name)
        out += (c >= 0x20 && c < 0x7F) ? c : '?';
    return out;
}

template <typename T>
void StoreLittleEndian(CArchive& ar, T v)
{
    BYTE bytes[sizeof(T)];
    for (size_t i = 0; i < sizeof(T); ++i)
        bytes[i] = static_cast<BYTE>(static_cast<std::uint64_t>(v) >> (8 * i));
    ar.Write(bytes, sizeof(T));
}

template <typename T>
T LoadLittleEndian(CArchive& ar)
{
    BYTE bytes[sizeof(T)];
    ar.Read(bytes, sizeof(T));
    std::uint64_t v = 0;
    for (size_t i = 0; i < sizeof(T); ++i)
        v |= static_cast<std::uint64_t>(bytes[i]) << (8 * i);
    return static_cast<T>(v);
}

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

class DepthGuard {
public:
    explicit DepthGuard(int& depth) : m_depth(depth)
    {
        if (++m_depth > kMaxReadDepth) {
            --m_depth;
            throw CArchiveException(CArchiveException::badIndex, "archive: objects nested too deeply");
        }
    }
    ~DepthGuard() { --m_depth; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

private:
    int& m_depth;
};

} // namespace

CArchive::CArchive(CFile* file, Mode mode, int bufferSize)
    : m_mode(mode), m_file(file), m_bufferSize(static_cast<size_t>(std::max(bufferSize, 16)))
{
    if (m_file == nullptr || !m_file->IsOpen())
        throw CArchiveException(CArchiveException::generic, "archive: no open file");
    m_buffer.reserve(m_bufferSize);
    if (IsLoading()) {
        const std::uint64_t length = m_file->GetLength();
        const std::uint64_t pos = m_file->GetPosition();
        m_fileRemaining = length > pos ? length - pos : 0;
    }
}

CArchive::CArchive(std::vector<BYTE>& buffer, Mode mode) : m_mode(mode), m_memory(&buffer) {}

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
    m_closed = true;
    if (m_file == nullptr)
        return;
    if (IsStoring()) {
        FlushBuffer();
        m_file->Flush();
    } else if (m_bufferPos < m_buffer.size()) {
        // Leave the file where the archive stopped reading.
        m_file->Seek(m_file->GetPosition() - (m_buffer.size() - m_bufferPos));
        m_buffer.clear();
        m_bufferPos = 0;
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
    if (m_memory != nullptr)
        return m_memory->size() > m_memPos ? m_memory->size() - m_memPos : 0;
    return (m_buffer.size() - m_bufferPos) + m_fileRemaining;
}

void CArchive::RequireRemaining(std::uint64_t count, std::uint64_t elementSize, const char* what) const
{
    const std::uint64_t remaining = GetRemaining();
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
    if (m_file == nullptr || m_buffer.empty())
        return;
    // Cleared first, so a failed write is not repeated by the destructor.
    std::vector<BYTE> pending;
    pending.swap(m_buffer);
    m_buffer.reserve(m_bufferSize);
    m_file->Write(pending.data(), static_cast<UINT>(pending.size()));
}

void CArchive::FillBuffer()
{
    m_buffer.clear();
    m_bufferPos = 0;
    const auto want = static_cast<UINT>(std::min<std::uint64_t>(m_bufferSize, m_fileRemaining));
    m_buffer.resize(want);
    const UINT got = m_file->Read(m_buffer.data(), want);
    m_buffer.resize(got);
    if (got < want) {
        m_fileRemaining = 0;
        throw CArchiveException(CArchiveException::endOfFile,
                                "archive: file ended early: " + m_file->GetFilePath().ToUtf8());
    }
    m_fileRemaining -= got;
}

void CArchive::Write(const void* data, UINT count)
{
    RequireStoring();
    if (count == 0)
        return;
    const auto* bytes = static_cast<const BYTE*>(data);
    if (m_memory != nullptr) {
        m_memory->insert(m_memory->end(), bytes, bytes + count);
        return;
    }
    if (m_buffer.size() + count > m_bufferSize)
        FlushBuffer();
    if (count >= m_bufferSize)
        m_file->Write(bytes, count);
    else
        m_buffer.insert(m_buffer.end(), bytes, bytes + count);
}

void CArchive::Read(void* data, UINT count)
{
    RequireLoading();
    if (count == 0)
        return;
    const std::uint64_t remaining = GetRemaining();
    if (count > remaining) {
        throw CArchiveException(CArchiveException::endOfFile,
                                "archive: unexpected end of data: " + std::to_string(count) +
                                    " bytes needed, " + std::to_string(remaining) + " remain");
    }
    auto* out = static_cast<BYTE*>(data);
    if (m_memory != nullptr) {
        std::memcpy(out, m_memory->data() + m_memPos, count);
        m_memPos += count;
        return;
    }
    while (count > 0) {
        if (m_bufferPos == m_buffer.size())
            FillBuffer();
        const auto n = static_cast<UINT>(std::min<size_t>(count, m_buffer.size() - m_bufferPos));
        std::memcpy(out, m_buffer.data() + m_bufferPos, n);
        m_bufferPos += n;
        out += n;
        count -= n;
    }
}

CArchive& CArchive::operator<<(BYTE v) { StoreLittleEndian(*this, v); return *this; }
CArchive& CArchive::operator<<(WORD v) { StoreLittleEndian(*this, v); return *this; }
CArchive& CArchive::operator<<(int v) { StoreLittleEndian(*this, static_cast<DWORD>(v)); return *this; }
CArchive& CArchive::operator<<(DWORD v) { StoreLittleEndian(*this, v); return *this; }

CArchive& CArchive::operator<<(double v)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    StoreLittleEndian(*this, bits);
    return *this;
}

CArchive& CArchive::operator<<(float v)
{
    DWORD bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    StoreLittleEndian(*this, bits);
    return *this;
}

CArchive& CArchive::operator>>(BYTE& v) { v = LoadLittleEndian<BYTE>(*this); return *this; }
CArchive& CArchive::operator>>(WORD& v) { v = LoadLittleEndian<WORD>(*this); return *this; }
CArchive& CArchive::operator>>(int& v) { v = static_cast<int>(LoadLittleEndian<DWORD>(*this)); return *this; }
CArchive& CArchive::operator>>(DWORD& v) { v = LoadLittleEndian<DWORD>(*this); return *this; }

CArchive& CArchive::operator>>(double& v)
{
    const auto bits = LoadLittleEndian<std::uint64_t>(*this);
    std::memcpy(&v, &bits, sizeof v);
    return *this;
}

CArchive& CArchive::operator>>(float& v)
{
    const auto bits = LoadLittleEndian<DWORD>(*this);
    std::memcpy(&v, &bits, sizeof v);
    return *this;
}

// Length < 255: one byte; < 0xFFFE: 0xFF and a WORD; else 0xFF, 0xFFFF and a DWORD.
CArchive& CArchive::operator<<(const CString& s)
{
    const auto n = static_cast<DWORD>(s.GetLength());
    if (n < 0xFF) {
        *this << static_cast<BYTE>(n);
    } else {
        *this << static_cast<BYTE>(0xFF);
        if (n < 0xFFFE) {
            *this << static_cast<WORD>(n);
        } else {
            *this << static_cast<WORD>(0xFFFF);
            *this << n;
        }
    }
    Write(s.GetString(), n);
    return *this;
}

std::uint64_t CArchive::ReadStringLength(bool& wide)
{
    wide = false;
    for (;;) {
        const auto b = LoadLittleEndian<BYTE>(*this);
        if (b < 0xFF)
            return b;
        const auto w = LoadLittleEndian<WORD>(*this);
        if (w == kWideStringMark) {
            if (wide)
                throw CArchiveException(CArchiveException::badLength, "archive: string with a repeated wide mark");
            wide = true;
            continue;
        }
        if (w < 0xFFFF)
            return w;
        const auto d = LoadLittleEndian<DWORD>(*this);
        if (d < 0xFFFFFFFF)
            return d;
        return LoadLittleEndian<std::uint64_t>(*this);
    }
}

CArchive& CArchive::operator>>(CString& s)
{
    RequireLoading();
    bool wide = false;
    const std::uint64_t n = ReadStringLength(wide);
    const std::uint64_t charSize = wide ? 2 : 1;
    if (n > static_cast<std::uint64_t>(INT_MAX) / charSize) {
        throw CArchiveException(CArchiveException::badLength,
                                "archive: string of " + std::to_string(n) + " characters is too long");
    }
    RequireRemaining(n, charSize, "string");
    std::vector<BYTE> bytes(static_cast<size_t>(n * charSize));
    Read(bytes.data(), static_cast<UINT>(bytes.size()));
    if (wide)
        s = CString::FromBytes(Utf16ToCp1253(bytes));
    else
        s = CString::FromBytes(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    return *this;
}

DWORD CArchive::TakeIndex()
{
    if (m_nextIndex > kMaxIndex)
        throw CArchiveException(CArchiveException::badIndex, "archive: too many objects");
    return m_nextIndex++;
}

void CArchive::WriteIndexTag(DWORD index, bool isClass)
{
    if (index < kBigIndexTag) {
        *this << static_cast<WORD>(isClass ? (kClassTag | index) : index);
    } else {
        *this << kBigIndexTag;
        *this << (isClass ? (kBigClassFlag | index) : index);
    }
}

void CArchive::ReserveObjects(std::uint64_t count)
{
    if (IsStoring())
        m_storedIndex.reserve(m_storedIndex.size() + static_cast<size_t>(count));
    else
        m_loaded.reserve(m_loaded.size() + static_cast<size_t>(count));
}

void CArchive::WriteObject(const CObject* obj)
{
    RequireStoring();
    if (obj == nullptr) {
        *this << kNullTag;
        return;
    }
    if (const auto seen = m_storedIndex.find(obj); seen != m_storedIndex.end()) {
        WriteIndexTag(seen->second, false);
        return;
    }
    const CRuntimeClass* cls = obj->GetRuntimeClass();
    const std::string name = cls->m_className != nullptr ? cls->m_className : "";
    if (cls->m_schema == kNotSerialisable || name.empty() || name.size() > 0xFFFF)
        throw CArchiveException(CArchiveException::badClass, "archive: class '" + name + "' cannot be stored");

    if (const auto seen = m_storedIndex.find(cls); seen != m_storedIndex.end()) {
        WriteIndexTag(seen->second, true);
    } else {
        *this << kNewClassTag;
        *this << static_cast<WORD>(cls->m_schema);
        *this << static_cast<WORD>(name.size());
        Write(name.data(), static_cast<UINT>(name.size()));
        m_storedIndex.emplace(cls, TakeIndex());
    }
    // Registered before its fields, so references back to it become indices.
    m_storedIndex.emplace(obj, TakeIndex());
    const_cast<CObject*>(obj)->Serialize(*this);
}

const CRuntimeClass* CArchive::ReadNewClass()
{
    const auto schema = LoadLittleEndian<WORD>(*this);
    const auto length = LoadLittleEndian<WORD>(*this);
    RequireRemaining(length, 1, "class name");
    std::string name(length, '\0');
    Read(name.data(), length);

    const CRuntimeClass* cls = CRuntimeClass::FromName(name.c_str());
    if (cls == nullptr || name != cls->m_className)
        throw CArchiveException(CArchiveException::badClass, "archive: unknown class '" + Printable(name) + "'");
    if (cls->m_schema == kNotSerialisable)
        throw CArchiveException(CArchiveException::badClass, "archive: class '" + name + "' is not serialisable");
    if (schema != cls->m_schema) {
        throw CArchiveException(CArchiveException::badSchema,
                                "archive: class '" + name + "' has schema " + std::to_string(schema) +
                                    ", expected " + std::to_string(cls->m_schema));
    }
    m_loaded.push_back({cls, true});
    return cls;
}

const CRuntimeClass* CArchive::LoadedClass(DWORD index) const
{
    if (index == 0 || index > m_loaded.size())
        throw CArchiveException(CArchiveException::badIndex, "archive: class index " + std::to_string(index) + " out of range");
    const LoadedEntry& entry = m_loaded[index - 1];
    if (!entry.isClass)
        throw CArchiveException(CArchiveException::badIndex, "archive: index " + std::to_string(index) + " names an object, not a class");
    return static_cast<const CRuntimeClass*>(entry.ptr);
}

CObject* CArchive::LoadedObject(DWORD index) const
{
    if (index == 0 || index > m_loaded.size())
        throw CArchiveException(CArchiveException::badIndex, "archive: object index " + std::to_string(index) + " out of range");
    const LoadedEntry& entry = m_loaded[index - 1];
    if (entry.isClass)
        throw CArchiveException(CArchiveException::badIndex, "archive: index " + std::to_string(index) + " names a class, not an object");
    if (entry.ptr == nullptr)
        throw CArchiveException(CArchiveException::badIndex, "archive: index " + std::to_string(index) + " names an object that failed to load");
    return static_cast<CObject*>(const_cast<void*>(entry.ptr));
}

CObject* CArchive::ReadObject(const CRuntimeClass* expected)
{
    RequireLoading();
    const auto tag = LoadLittleEndian<WORD>(*this);
    if (tag == kNullTag)
        return nullptr;

    DWORD index = 0;
    bool isClass = false;
    if (tag == kBigIndexTag) {
        const auto big = LoadLittleEndian<DWORD>(*this);
        isClass = (big & kBigClassFlag) != 0;
        index = big & ~kBigClassFlag;
    } else if (tag != kNewClassTag) {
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
    if (expected != nullptr && !cls->IsDerivedFrom(expected)) {
        throw CArchiveException(CArchiveException::badClass, std::string("archive: object of class ") +
                                                                  cls->m_className + ", expected " + expected->m_className);
    }
    std::unique_ptr<CObject> obj(cls->CreateObject());
    if (!obj)
        throw CArchiveException(CArchiveException::badClass, std::string("archive: class ") + cls->m_className + " cannot be created");

    DepthGuard depth(m_readDepth);
    // Registered before its fields, so references back to it resolve.
    const size_t slot = m_loaded.size();
    m_loaded.push_back({obj.get(), false});
    try {
        obj->Serialize(*this);
    } catch (...) {
        m_loaded[slot].ptr = nullptr;
        throw;
    }
    return obj.release();
}
