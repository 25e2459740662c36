#pragma once
// The system's text: a byte string in Windows-1253 (Greek), the encoding of
// stored files, the string table, EPS and RTF output.
//
// Construction from a C string converts UTF-8 to Windows-1253, so Greek
// literals are written in UTF-8 source. A C string that is not valid UTF-8 is
// taken byte for byte (it already is Windows-1253, e.g. another CString's
// bytes). Bytes from an archive go through FromBytes. Characters outside
// Windows-1253 become '?'. ToUtf8 / ToQString are for the screen, the file
// system and the console.
#include <cstdarg>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Types.h"

class QString;

class CString {
public:
    CString() = default;
    CString(const char* utf8OrBytes);          // NOLINT(google-explicit-constructor)
    CString(const std::string& utf8OrBytes);   // NOLINT(google-explicit-constructor)
    CString(char ch, int repeat = 1);
    CString(const char* data, int length);     // raw bytes, taken as they are
    CString(const CString&) = default;
    CString(CString&&) noexcept = default;
    CString& operator=(const CString&) = default;
    CString& operator=(CString&&) noexcept = default;
    CString& operator=(const char* utf8OrBytes);
    CString& operator=(char ch);

    static CString FromBytes(std::string_view bytes);
    static CString FromUtf8(std::string_view utf8);
    static CString FromQString(const QString& s);

    // Access to the Windows-1253 bytes.
    const std::string& Bytes() const { return m_s; }
    const char* GetString() const { return m_s.c_str(); }
    operator const char*() const { return m_s.c_str(); } // NOLINT(google-explicit-constructor)
    std::string ToUtf8() const;
    QString ToQString() const;

    int GetLength() const { return static_cast<int>(m_s.size()); }
    bool IsEmpty() const { return m_s.empty(); }
    void Empty() { m_s.clear(); }
    char GetAt(int i) const { return m_s[static_cast<size_t>(i)]; }
    void SetAt(int i, char c) { m_s[static_cast<size_t>(i)] = c; }
    char operator[](int i) const { return GetAt(i); }

    // printf semantics. The format is read like a constructor argument (UTF-8
    // literal, or Windows-1253 bytes when it is not valid UTF-8, as when a
    // CString is passed); %s arguments are taken as bytes.
    void Format(const char* fmt, ...);
    void FormatV(const char* fmt, va_list args);
    void AppendFormat(const char* fmt, ...);

    // -1 when not found.
    int Find(char ch, int start = 0) const;
    int Find(const char* sub, int start = 0) const;
    int Find(const CString& sub, int start = 0) const;
    int ReverseFind(char ch) const;
    int FindOneOf(const char* chars) const;

    CString Left(int count) const;
    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString Right(int count) const;
    CString SpanIncluding(const char* chars) const;
    CString SpanExcluding(const char* chars) const;

    int Insert(int index, char ch);
    int Insert(int index, const CString& s);
    int Delete(int index, int count = 1);
    int Replace(char oldCh, char newCh);
    int Replace(const CString& oldText, const CString& newText);
    int Remove(char ch);

    CString& Trim();
    CString& Trim(char ch);
    CString& Trim(const char* chars);
    CString& TrimLeft();
    CString& TrimLeft(char ch);
    CString& TrimLeft(const char* chars);
    CString& TrimRight();
    CString& TrimRight(char ch);
    CString& TrimRight(const char* chars);

    // Byte-wise comparisons; CompareNoCase folds only A-Z.
    int Compare(const char* other) const;
    int Compare(const CString& other) const;
    int CompareNoCase(const char* other) const;
    int CompareNoCase(const CString& other) const;

    // Latin and Greek letters (accented Greek letters included).
    CString& MakeUpper();
    CString& MakeLower();
    CString& MakeReverse();

    // Direct buffer access for routines that fill a string in place.
    char* GetBuffer(int minLength);
    void ReleaseBuffer(int newLength = -1);

    CString& operator+=(const CString& s);
    CString& operator+=(const char* s);
    CString& operator+=(char ch);

    friend CString operator+(const CString& a, const CString& b);
    friend CString operator+(const CString& a, const char* b);
    friend CString operator+(const char* a, const CString& b);
    friend CString operator+(const CString& a, char b);
    friend CString operator+(char a, const CString& b);

    friend bool operator==(const CString& a, const CString& b) { return a.m_s == b.m_s; }
    friend bool operator==(const CString& a, const char* b) { return a == CString(b); }
    friend bool operator!=(const CString& a, const CString& b) { return a.m_s != b.m_s; }
    friend bool operator!=(const CString& a, const char* b) { return !(a == b); }
    friend bool operator<(const CString& a, const CString& b) { return a.m_s < b.m_s; }

private:
    std::string m_s; // Windows-1253 bytes
};

// Windows-1253 <-> Unicode. Unassigned bytes (0x81, 0x88, 0x8A, 0x8C-0x90,
// 0x98, 0x9A, 0x9C-0x9F, 0xAA, 0xD2, 0xFF) map to U+FFFD when decoded; code
// points without a Windows-1253 byte become '?'.
char32_t Cp1253ToUnicode(BYTE b);
BYTE UnicodeToCp1253(char32_t cp);
std::string Cp1253ToUtf8(std::string_view bytes);
std::string Utf8ToCp1253(std::string_view utf8);
// True when the bytes form valid UTF-8.
bool IsValidUtf8(std::string_view bytes);

class CStringArray {
public:
    int GetSize() const { return static_cast<int>(m_items.size()); }
    int GetCount() const { return GetSize(); }
    int GetUpperBound() const { return GetSize() - 1; }
    bool IsEmpty() const { return m_items.empty(); }
    void SetSize(int n) { m_items.resize(static_cast<size_t>(n < 0 ? 0 : n)); }
    int Add(const CString& s) { m_items.push_back(s); return GetSize() - 1; }
    const CString& GetAt(int i) const { return m_items[static_cast<size_t>(i)]; }
    CString& ElementAt(int i) { return m_items[static_cast<size_t>(i)]; }
    void SetAt(int i, const CString& s) { m_items[static_cast<size_t>(i)] = s; }
    void SetAtGrow(int i, const CString& s);
    void InsertAt(int i, const CString& s, int count = 1);
    void RemoveAt(int i, int count = 1);
    void RemoveAll() { m_items.clear(); }
    void Append(const CStringArray& other);
    CString& operator[](int i) { return m_items[static_cast<size_t>(i)]; }
    const CString& operator[](int i) const { return m_items[static_cast<size_t>(i)]; }

private:
    std::vector<CString> m_items;
};
