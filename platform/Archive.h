#pragma once
// Little-endian binary archive over a file or a memory buffer, storing or
// loading, with the persistent object format: class tags, one index sequence
// from 1 shared by classes and objects, back-references.
//
// Every read is bounded by what remains: truncated data, an unknown class, a
// schema that does not match, an index out of range or a length larger than
// what remains raise CArchiveException naming what was wrong.
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/CString.h"
#include "platform/Object.h"
#include "platform/ObjectArena.h"
#include "platform/Types.h"

class CDocument; // the document an archive reads or writes, set by the document

class CArchiveException : public std::runtime_error {
public:
    enum Cause {
        none = 0,
        generic,
        readOnly,
        endOfFile,
        writeOnly,
        badIndex,
        badClass,
        badSchema,
        badLength,
        ioError,
    };
    CArchiveException(Cause cause, const std::string& what)
        : std::runtime_error(what), m_cause(cause) {}
    Cause m_cause;
};

// A file opened for binary reading or writing.
class CFile {
public:
    enum OpenFlags {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        shareExclusive = 0x0010,
        typeBinary = 0x8000,
    };
    CFile() = default;
    ~CFile();
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // path is in the system's encoding; backslashes are accepted.
    bool Open(const CString& path, UINT flags);
    void Close();
    bool IsOpen() const { return m_fp != nullptr; }
    UINT Read(void* buf, UINT count);
    void Write(const void* buf, UINT count); // throws CArchiveException(ioError)
    std::uint64_t GetLength() const;
    std::uint64_t GetPosition() const;
    void Seek(std::uint64_t pos);
    void Flush();
    // Flushes and asks the system to put what was written on the disk.
    void Commit(); // throws CArchiveException(ioError)
    const CString& GetFilePath() const { return m_path; }

private:
    std::FILE* m_fp = nullptr;
    bool m_writable = false;
    CString m_path;
};

class CArchive {
public:
    enum Mode { store = 0, load = 1 };
    // Bytes a file archive reads ahead or gathers before writing (a loading
    // one no more than its file holds). A call of the system per 256 KiB
    // costs little beside the copy; a larger buffer costs its own fresh
    // memory, which the system clears page by page, and the bytes read ahead
    // stay in the cache until they are taken.
    static constexpr int kDefaultBufferSize = 256 * 1024;

    // file must be open (else CArchiveException(generic)); loading reads from
    // its current position to its end.
    CArchive(CFile* file, Mode mode, int bufferSize = kDefaultBufferSize);
    // Memory archive: storing appends to buffer; loading reads it from the start.
    CArchive(std::vector<BYTE>& buffer, Mode mode);
    ~CArchive();
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    bool IsStoring() const { return m_mode == store; }
    bool IsLoading() const { return m_mode == load; }
    void Flush();
    void Close();

    // Bytes not yet read (loading). Counts read from the archive are checked
    // against this before anything is allocated.
    std::uint64_t GetRemaining() const;
    // Throws CArchiveException(badLength, what) unless count * elementSize
    // bytes remain.
    void RequireRemaining(std::uint64_t count, std::uint64_t elementSize, const char* what) const;
    // Room for count more objects in the tables of objects written or read,
    // for a list whose length is known (and checked) before its entries.
    void ReserveObjects(std::uint64_t count);

    void Write(const void* data, UINT count)
    {
        // count - 1 wraps for 0, which goes the long way (and is refused there
        // when the archive cannot write).
        if (static_cast<size_t>(count) - 1 < static_cast<size_t>(m_writeEnd - m_writeNext)) {
            std::memcpy(m_writeNext, data, count);
            m_writeNext += count;
            return;
        }
        WriteSlow(data, count);
    }
    // Reads exactly count bytes or throws CArchiveException(endOfFile).
    void Read(void* data, UINT count)
    {
        if (static_cast<size_t>(count) - 1 < static_cast<size_t>(m_readEnd - m_readNext)) {
            std::memcpy(data, m_readNext, count);
            m_readNext += count;
            return;
        }
        ReadSlow(data, count);
    }

    CArchive& operator<<(BYTE v) { Put(v); return *this; }
    CArchive& operator<<(WORD v) { Put(v); return *this; }
    CArchive& operator<<(int v) { Put(static_cast<DWORD>(v)); return *this; }
    CArchive& operator<<(DWORD v) { Put(v); return *this; }
    CArchive& operator<<(double v) { Put(std::bit_cast<std::uint64_t>(v)); return *this; }
    CArchive& operator<<(float v) { Put(std::bit_cast<DWORD>(v)); return *this; }
    CArchive& operator<<(const CString& s);

    CArchive& operator>>(BYTE& v) { v = Take<BYTE>(); return *this; }
    CArchive& operator>>(WORD& v) { v = Take<WORD>(); return *this; }
    CArchive& operator>>(int& v) { v = static_cast<int>(Take<DWORD>()); return *this; }
    CArchive& operator>>(DWORD& v) { v = Take<DWORD>(); return *this; }
    CArchive& operator>>(double& v) { v = std::bit_cast<double>(Take<std::uint64_t>()); return *this; }
    CArchive& operator>>(float& v) { v = std::bit_cast<float>(Take<DWORD>()); return *this; }
    CArchive& operator>>(CString& s);

    void WriteString(const CString& s) { *this << s; }
    CString ReadCString() { CString s; *this >> s; return s; }

    // Persistent object format.
    void WriteObject(const CObject* obj);
    // expected may be null; otherwise the object read must be of that class
    // or derived from it. *made (when given) := whether this call made the
    // object (false for a reference back to one read before, or null).
    CObject* ReadObject(const CRuntimeClass* expected, bool* made = nullptr);
    CArchive& operator<<(const CObject* obj) { WriteObject(obj); return *this; }

    CDocument* m_pDocument = nullptr;

private:
    // (The members below are the implementation's own and may change.)
    // An object's address, or a class's with the lowest bit set (neither is
    // ever odd); 0 for an object whose reading failed.
    using LoadedEntry = std::uintptr_t;
    // The index of each object written. While the objects come in
    // increasing address order, as the objects of a drawing read from a file
    // lie in memory, they are kept in that order and found by a search (a
    // new one, past the last, at once); the first out of order moves them
    // all into open addressing over addresses. Sized ahead by ReserveObjects.
    class StoredIndices {
    public:
        void Reserve(size_t count);
        // 0 when key has no index.
        DWORD Find(const void* key) const;
        // key must have no index yet.
        void Insert(const void* key, DWORD index);

    private:
        struct Slot {
            const void* key; // null: free
            DWORD index;
        };
        size_t Home(const void* key) const;
        void Rehash(size_t slotCount);
        void Place(const void* key, DWORD index);
        void LeaveOrder();
        // While m_ordered: the keys so far, ascending, and their indices.
        bool m_ordered = true;
        std::vector<const void*> m_orderedKeys;
        std::vector<DWORD> m_orderedIndices;
        std::vector<Slot, CTableAllocator<Slot>> m_slots;
        size_t m_count = 0;
        int m_shift = 64;
    };
    // The classes written and their indices: a few, looked up only when the
    // class changes from one object to the next.
    using StoredClasses = std::vector<std::pair<const CRuntimeClass*, DWORD>>;

    template <class T>
    static T FromLittleEndian(T v)
    {
        if constexpr (std::endian::native == std::endian::little || sizeof(T) == 1) {
            return v;
        } else {
            BYTE bytes[sizeof(T)];
            std::memcpy(bytes, &v, sizeof(T));
            std::uint64_t out = 0;
            for (size_t i = 0; i < sizeof(T); ++i)
                out |= static_cast<std::uint64_t>(bytes[i]) << (8 * i);
            return static_cast<T>(out);
        }
    }
    template <class T>
    void Put(T v)
    {
        v = FromLittleEndian(v); // the same swap both ways
        if (sizeof(T) <= static_cast<size_t>(m_writeEnd - m_writeNext)) {
            std::memcpy(m_writeNext, &v, sizeof(T));
            m_writeNext += sizeof(T);
            return;
        }
        WriteSlow(&v, sizeof(T));
    }
    template <class T>
    T Take()
    {
        T v;
        if (sizeof(T) <= static_cast<size_t>(m_readEnd - m_readNext)) {
            std::memcpy(&v, m_readNext, sizeof(T));
            m_readNext += sizeof(T);
        } else {
            ReadSlow(&v, sizeof(T));
        }
        return FromLittleEndian(v);
    }

    void WriteSlow(const void* data, UINT count);
    void ReadSlow(void* data, UINT count);
    void RequireStoring() const;
    void RequireLoading() const;
    void FlushBuffer();
    void FillBuffer();
    std::uint64_t ReadStringLength(bool& wide);
    DWORD TakeIndex();
    void WriteIndexTag(DWORD index, bool isClass);
    const CRuntimeClass* ReadNewClass();
    const CRuntimeClass* LoadedClass(DWORD index) const;
    CObject* LoadedObject(DWORD index) const;

    Mode m_mode;
    CFile* m_file = nullptr;
    std::vector<BYTE>* m_memory = nullptr;
    size_t m_bufferSize = kDefaultBufferSize;
    std::vector<BYTE, CTableAllocator<BYTE>> m_buffer; // file archives: bytes waiting to be written or read ahead
    // The bytes that can be read (loading: the unread part of the buffer or
    // of the memory) and the room that can be written (storing to a file:
    // the free part of the buffer) without the long way; empty once closed.
    const BYTE* m_readNext = nullptr;
    const BYTE* m_readEnd = nullptr;
    BYTE* m_writeNext = nullptr;
    BYTE* m_writeEnd = nullptr;
    std::uint64_t m_fileRemaining = 0; // loading: bytes of the file not yet in the buffer
    bool m_closed = false;
    int m_readDepth = 0;

    // Object format state.
    DWORD m_nextIndex = 1;
    StoredIndices m_storedIndex;      // objects written
    StoredClasses m_storedClasses;
    std::vector<LoadedEntry, CTableAllocator<LoadedEntry>> m_loaded; // index - 1 -> object or class
    const CRuntimeClass* m_lastClass = nullptr; // storing: the class written last, and its index
    DWORD m_lastClassIndex = 0;
};
