#pragma once
// Little-endian binary archive over a file or a memory buffer, storing or
// loading, with the persistent object format: class tags, one index sequence
// from 1 shared by classes and objects, back-references.
//
// Every read is bounded by what remains: truncated data, an unknown class, a
// schema that does not match, an index out of range or a length larger than
// what remains raise CArchiveException naming what was wrong.
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/CString.h"
#include "platform/Object.h"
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

    // file must be open (else CArchiveException(generic)); loading reads from
    // its current position to its end.
    CArchive(CFile* file, Mode mode, int bufferSize = 4096);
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

    void Write(const void* data, UINT count);
    // Reads exactly count bytes or throws CArchiveException(endOfFile).
    void Read(void* data, UINT count);

    CArchive& operator<<(BYTE v);
    CArchive& operator<<(WORD v);
    CArchive& operator<<(int v);
    CArchive& operator<<(DWORD v);
    CArchive& operator<<(double v);
    CArchive& operator<<(float v);
    CArchive& operator<<(const CString& s);

    CArchive& operator>>(BYTE& v);
    CArchive& operator>>(WORD& v);
    CArchive& operator>>(int& v);
    CArchive& operator>>(DWORD& v);
    CArchive& operator>>(double& v);
    CArchive& operator>>(float& v);
    CArchive& operator>>(CString& s);

    void WriteString(const CString& s) { *this << s; }
    CString ReadCString() { CString s; *this >> s; return s; }

    // Persistent object format.
    void WriteObject(const CObject* obj);
    // expected may be null; otherwise the object read must be of that class
    // or derived from it.
    CObject* ReadObject(const CRuntimeClass* expected);
    CArchive& operator<<(const CObject* obj) { WriteObject(obj); return *this; }

    CDocument* m_pDocument = nullptr;

private:
    // (The members below are the implementation's own and may change.)
    struct LoadedEntry {
        const void* ptr; // CObject* or const CRuntimeClass*; null once its reading failed
        bool isClass;
    };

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
    size_t m_bufferSize = 4096;
    std::vector<BYTE> m_buffer;        // file archives: bytes waiting to be written or read ahead
    size_t m_bufferPos = 0;            // loading: next unread byte of m_buffer
    std::uint64_t m_fileRemaining = 0; // loading: bytes of the file not yet in m_buffer
    std::uint64_t m_memPos = 0;
    bool m_closed = false;
    int m_readDepth = 0;

    // Object format state.
    DWORD m_nextIndex = 1;
    std::unordered_map<const void*, DWORD> m_storedIndex; // objects and classes
    std::vector<LoadedEntry> m_loaded;                    // index - 1 -> object or class
};
