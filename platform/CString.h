#pragma once
// The system's text: a byte string in Windows-1253 (Greek), the encoding of
// stored files, the string table, EPS and RTF output.
//
// Only a string literal of our own source is converted from UTF-8, so Greek
// literals are written in UTF-8 source. Every const char* pointer is taken as
// Windows-1253 bytes as it stands, never guessed at: a CString's GetString(),
// a table entry, an argument. Text held in a char buffer says what it is
// through FromBytes or FromUtf8; passing the buffer itself does not compile.
// Beware that a choice between two literals (c ? "α" : "βγ") is a pointer.
// Characters outside Windows-1253 become '?'. ToUtf8 / ToQString are for the
// screen, the file system and the console.
#include <cstdarg>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/Types.h"

class QString;

// What CString takes as text: a character array (a string literal) or a
// pointer to Windows-1253 bytes.
template <class T>
concept CStringText = std::is_same_v<std::decay_t<T>, const char*> || std::is_same_v<std::decay_t<T>, char*>;

class CString {
public:
    CString() = default;
    // A string literal is UTF-8, a pointer is Windows-1253 bytes (null: empty).
    template <CStringText T>
    CString(T&& text) // NOLINT(google-explicit-constructor)
    {
        using Arg = std::remove_reference_t<T>;
        if constexpr (std::is_array_v<Arg>) {
            static_assert(std::is_const_v<std::remove_extent_t<Arg>>,
                          "a char buffer: say what it holds with CString::FromBytes or CString::FromUtf8");
            m_s = LiteralBytes(text, std::extent_v<Arg>);
        } else if (text != nullptr) {
            m_s = text;
        }
    }
    CString(std::nullptr_t) {} // NOLINT(google-explicit-constructor)
    CString(char ch, int repeat = 1);
    CString(const char* data, int length);     // raw bytes, taken as they are
    CString(const CString&) = default;
    CString(CString&&) noexcept = default;
    CString& operator=(const CString&) = default;
    CString& operator=(CString&&) noexcept = default;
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

    // printf semantics; %s arguments are taken as bytes. The format is a
    // string literal (UTF-8, checked by the compiler) or a CString (bytes,
    // e.g. a string-table text); a bare pointer is refused by the build
    // (-Wformat-nonliteral), CString(p) states that it is bytes.
    void Format(const char* literal, ...) __attribute__((format(printf, 2, 3)));
    void AppendFormat(const char* literal, ...) __attribute__((format(printf, 2, 3)));
    template <class F, class... Args>
        requires std::is_same_v<F, CString>
    void Format(const F& format, const Args&... args)
    {
        static_assert((std::is_trivially_copyable_v<Args> && ...), "pass a CString as GetString()");
        m_s = Formatted(format.GetString(), args...);
    }
    template <class F, class... Args>
        requires std::is_same_v<F, CString>
    void AppendFormat(const F& format, const Args&... args)
    {
        static_assert((std::is_trivially_copyable_v<Args> && ...), "pass a CString as GetString()");
        m_s += Formatted(format.GetString(), args...);
    }

    // -1 when not found.
    int Find(char ch, int start = 0) const;
    int Find(const CString& sub, int start = 0) const;
    int ReverseFind(char ch) const;
    int FindOneOf(const CString& chars) const;

    CString Left(int count) const;
    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString Right(int count) const;
    CString SpanIncluding(const CString& chars) const;
    CString SpanExcluding(const CString& chars) const;

    int Insert(int index, char ch);
    int Insert(int index, const CString& s);
    int Delete(int index, int count = 1);
    int Replace(char oldCh, char newCh);
    int Replace(const CString& oldText, const CString& newText);
    int Remove(char ch);

    CString& Trim();
    CString& Trim(char ch);
    CString& Trim(const CString& chars);
    CString& TrimLeft();
    CString& TrimLeft(char ch);
    CString& TrimLeft(const CString& chars);
    CString& TrimRight();
    CString& TrimRight(char ch);
    CString& TrimRight(const CString& chars);

    // Byte-wise comparisons; CompareNoCase folds only A-Z.
    int Compare(const CString& other) const;
    int CompareNoCase(const CString& other) const;

    // Latin and Greek letters (accented Greek letters included).
    CString& MakeUpper();
    CString& MakeLower();
    CString& MakeReverse();

    // Direct buffer access for routines that fill a string in place.
    char* GetBuffer(int minLength);
    void ReleaseBuffer(int newLength = -1);

    CString& operator+=(const CString& s);
    CString& operator+=(char ch);

    friend CString operator+(const CString& a, const CString& b);
    friend CString operator+(const CString& a, char b);
    friend CString operator+(char a, const CString& b);

    // The text forms are spelled out so that a comparison with a literal or
    // a pointer compares text, not addresses.
    friend bool operator==(const CString& a, const CString& b) { return a.m_s == b.m_s; }
    template <CStringText T>
    friend bool operator==(const CString& a, T&& b)
    {
        return a == CString(static_cast<T&&>(b));
    }
    friend bool operator!=(const CString& a, const CString& b) { return a.m_s != b.m_s; }
    template <CStringText T>
    friend bool operator!=(const CString& a, T&& b)
    {
        return !(a == CString(static_cast<T&&>(b)));
    }
    friend bool operator<(const CString& a, const CString& b) { return a.m_s < b.m_s; }

private:
    // The Windows-1253 form of a UTF-8 literal of up to capacity bytes (0:
    // an array of unknown bound, read up to its NUL).
    static std::string LiteralBytes(const char* literal, size_t capacity);
    // The printf output of format (Windows-1253 bytes) and the arguments,
    // which may point into the string being formatted.
    static std::string Formatted(const char* format, ...);
    static std::string FormattedV(const char* format, va_list args);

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
