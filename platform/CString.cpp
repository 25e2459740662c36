#include "platform/CString.h"

#include <QString>
#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// The accented small letters of Windows-1253 and their capitals, which lie
// outside the two runs of the alphabet.
struct CasePair {
    BYTE lower;
    BYTE upper;
};
constexpr CasePair kAccentedPairs[] = {{0xDC, 0xA2}, {0xDD, 0xB8}, {0xDE, 0xB9}, {0xDF, 0xBA},
                                       {0xFC, 0xBC}, {0xFD, 0xBE}, {0xFE, 0xBF}};

// Windows-1253 case pairs beyond the ASCII letters.
char UpperByte(char c)
{
    const auto b = static_cast<BYTE>(c);
    if (b >= 'a' && b <= 'z')
        return static_cast<char>(b - 0x20);
    if (b == 0xF2) // final sigma
        return static_cast<char>(0xD3);
    if (b >= 0xE1 && b <= 0xFB) // alpha..omega, with dialytika
        return static_cast<char>(b - 0x20);
    for (const CasePair& pair : kAccentedPairs)
        if (b == pair.lower)
            return static_cast<char>(pair.upper);
    return c;
}

char LowerByte(char c)
{
    const auto b = static_cast<BYTE>(c);
    if (b >= 'A' && b <= 'Z')
        return static_cast<char>(b + 0x20);
    if (b >= 0xC1 && b <= 0xDB && b != 0xD2) // Alpha..Omega, with dialytika
        return static_cast<char>(b + 0x20);
    for (const CasePair& pair : kAccentedPairs)
        if (b == pair.upper)
            return static_cast<char>(pair.lower);
    return c;
}

int FoldAsciiUpper(BYTE b)
{
    return (b >= 'A' && b <= 'Z') ? b + 0x20 : b;
}

int Sign(int v)
{
    return (v > 0) - (v < 0);
}

bool IsTrimSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool InSet(char c, const CString& set)
{
    return set.Bytes().find(c) != std::string::npos;
}

int Clamp(long long v, int lo, int hi)
{
    return static_cast<int>(std::clamp<long long>(v, lo, hi));
}

} // namespace

std::string CString::LiteralBytes(const char* literal, size_t capacity)
{
    const size_t length = capacity == 0 ? std::strlen(literal) : strnlen(literal, capacity);
    return Utf8ToCp1253(std::string_view(literal, length));
}

CString::CString(char ch, int repeat) : m_s(static_cast<size_t>(std::max(repeat, 0)), ch) {}

CString::CString(const char* data, int length)
{
    if (data != nullptr && length > 0)
        m_s.assign(data, static_cast<size_t>(length));
}

CString& CString::operator=(char ch)
{
    m_s.assign(1, ch);
    return *this;
}

CString CString::FromBytes(std::string_view bytes)
{
    CString s;
    s.m_s.assign(bytes);
    return s;
}

CString CString::FromUtf8(std::string_view utf8)
{
    CString s;
    s.m_s = Utf8ToCp1253(utf8);
    return s;
}

CString CString::FromQString(const QString& q)
{
    const QByteArray utf8 = q.toUtf8();
    return FromUtf8(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())));
}

std::string CString::ToUtf8() const
{
    return Cp1253ToUtf8(m_s);
}

QString CString::ToQString() const
{
    const std::string utf8 = ToUtf8();
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

void CString::Format(const char* literal, ...)
{
    const CString format = FromUtf8(literal);
    va_list args;
    va_start(args, literal);
    m_s = FormattedV(format.GetString(), args);
    va_end(args);
}

void CString::AppendFormat(const char* literal, ...)
{
    const CString format = FromUtf8(literal);
    va_list args;
    va_start(args, literal);
    m_s += FormattedV(format.GetString(), args);
    va_end(args);
}

std::string CString::Formatted(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string out = FormattedV(format, args);
    va_end(args);
    return out;
}

// The formats are the string table's texts and our own literals, read at run
// time; GCC does not ask a literal of a va_list call, clang does.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wformat-nonliteral"
#endif
std::string CString::FormattedV(const char* format, va_list args)
{
    va_list measure;
    va_copy(measure, args);
    const int needed = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    if (needed <= 0)
        return std::string();
    std::string out(static_cast<size_t>(needed), '\0');
    std::vsnprintf(out.data(), out.size() + 1, format, args);
    return out;
}
#if defined(__clang__)
#pragma clang diagnostic pop
#endif

int CString::Find(char ch, int start) const
{
    if (start < 0)
        start = 0;
    if (start >= GetLength())
        return -1;
    const size_t pos = m_s.find(ch, static_cast<size_t>(start));
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::Find(const CString& sub, int start) const
{
    if (start < 0)
        start = 0;
    if (start > GetLength())
        return -1;
    const size_t pos = m_s.find(sub.m_s, static_cast<size_t>(start));
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::ReverseFind(char ch) const
{
    const size_t pos = m_s.rfind(ch);
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::FindOneOf(const CString& chars) const
{
    if (chars.IsEmpty())
        return -1;
    const size_t pos = m_s.find_first_of(chars.m_s);
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

CString CString::Left(int count) const
{
    const int n = Clamp(count, 0, GetLength());
    return FromBytes(std::string_view(m_s).substr(0, static_cast<size_t>(n)));
}

CString CString::Mid(int first) const
{
    return Mid(first, GetLength());
}

CString CString::Mid(int first, int count) const
{
    const int len = GetLength();
    const int from = Clamp(first, 0, len);
    const int n = Clamp(count, 0, len - from);
    return FromBytes(std::string_view(m_s).substr(static_cast<size_t>(from), static_cast<size_t>(n)));
}

CString CString::Right(int count) const
{
    const int n = Clamp(count, 0, GetLength());
    return FromBytes(std::string_view(m_s).substr(static_cast<size_t>(GetLength() - n)));
}

CString CString::SpanIncluding(const CString& chars) const
{
    const size_t end = chars.IsEmpty() ? 0 : m_s.find_first_not_of(chars.m_s);
    return Left(end == std::string::npos ? GetLength() : static_cast<int>(end));
}

CString CString::SpanExcluding(const CString& chars) const
{
    const size_t end = chars.IsEmpty() ? std::string::npos : m_s.find_first_of(chars.m_s);
    return Left(end == std::string::npos ? GetLength() : static_cast<int>(end));
}

int CString::Insert(int index, char ch)
{
    const int at = Clamp(index, 0, GetLength());
    m_s.insert(static_cast<size_t>(at), 1, ch);
    return GetLength();
}

int CString::Insert(int index, const CString& s)
{
    const int at = Clamp(index, 0, GetLength());
    m_s.insert(static_cast<size_t>(at), s.m_s);
    return GetLength();
}

int CString::Delete(int index, int count)
{
    const int len = GetLength();
    const int at = Clamp(index, 0, len);
    const int n = Clamp(count, 0, len - at);
    m_s.erase(static_cast<size_t>(at), static_cast<size_t>(n));
    return GetLength();
}

int CString::Replace(char oldCh, char newCh)
{
    if (oldCh == newCh)
        return 0;
    int count = 0;
    for (char& c : m_s) {
        if (c == oldCh) {
            c = newCh;
            ++count;
        }
    }
    return count;
}

int CString::Replace(const CString& oldText, const CString& newText)
{
    if (oldText.IsEmpty())
        return 0;
    int count = 0;
    std::string out;
    size_t from = 0;
    for (size_t pos = m_s.find(oldText.m_s); pos != std::string::npos;
         pos = m_s.find(oldText.m_s, from)) {
        out.append(m_s, from, pos - from);
        out += newText.m_s;
        from = pos + oldText.m_s.size();
        ++count;
    }
    if (count > 0) {
        out.append(m_s, from, std::string::npos);
        m_s = std::move(out);
    }
    return count;
}

int CString::Remove(char ch)
{
    const size_t before = m_s.size();
    m_s.erase(std::remove(m_s.begin(), m_s.end(), ch), m_s.end());
    return static_cast<int>(before - m_s.size());
}

CString& CString::Trim()
{
    return TrimRight().TrimLeft();
}

CString& CString::Trim(char ch)
{
    return TrimRight(ch).TrimLeft(ch);
}

CString& CString::Trim(const CString& chars)
{
    return TrimRight(chars).TrimLeft(chars);
}

CString& CString::TrimLeft()
{
    const auto it = std::find_if_not(m_s.begin(), m_s.end(), IsTrimSpace);
    m_s.erase(m_s.begin(), it);
    return *this;
}

CString& CString::TrimLeft(char ch)
{
    const size_t pos = m_s.find_first_not_of(ch);
    m_s.erase(0, pos);
    return *this;
}

CString& CString::TrimLeft(const CString& chars)
{
    size_t n = 0;
    while (n < m_s.size() && InSet(m_s[n], chars))
        ++n;
    m_s.erase(0, n);
    return *this;
}

CString& CString::TrimRight()
{
    while (!m_s.empty() && IsTrimSpace(m_s.back()))
        m_s.pop_back();
    return *this;
}

CString& CString::TrimRight(char ch)
{
    while (!m_s.empty() && m_s.back() == ch)
        m_s.pop_back();
    return *this;
}

CString& CString::TrimRight(const CString& chars)
{
    while (!m_s.empty() && InSet(m_s.back(), chars))
        m_s.pop_back();
    return *this;
}

int CString::Compare(const CString& other) const
{
    // std::string compares through char_traits<char>, which orders as unsigned bytes.
    return Sign(m_s.compare(other.m_s));
}

int CString::CompareNoCase(const CString& other) const
{
    const size_t n = std::min(m_s.size(), other.m_s.size());
    for (size_t i = 0; i < n; ++i) {
        const int a = FoldAsciiUpper(static_cast<BYTE>(m_s[i]));
        const int b = FoldAsciiUpper(static_cast<BYTE>(other.m_s[i]));
        if (a != b)
            return Sign(a - b);
    }
    return Sign(static_cast<int>(m_s.size() > n) - static_cast<int>(other.m_s.size() > n));
}

CString& CString::MakeUpper()
{
    std::transform(m_s.begin(), m_s.end(), m_s.begin(), UpperByte);
    return *this;
}

CString& CString::MakeLower()
{
    std::transform(m_s.begin(), m_s.end(), m_s.begin(), LowerByte);
    return *this;
}

CString& CString::MakeReverse()
{
    std::reverse(m_s.begin(), m_s.end());
    return *this;
}

char* CString::GetBuffer(int minLength)
{
    if (minLength > GetLength())
        m_s.resize(static_cast<size_t>(minLength));
    return m_s.data();
}

void CString::ReleaseBuffer(int newLength)
{
    if (newLength < 0)
        newLength = static_cast<int>(std::strlen(m_s.c_str()));
    m_s.resize(static_cast<size_t>(std::min(newLength, GetLength())));
}

CString& CString::operator+=(const CString& s)
{
    m_s += s.m_s;
    return *this;
}

CString& CString::operator+=(char ch)
{
    m_s += ch;
    return *this;
}

CString operator+(const CString& a, const CString& b)
{
    CString r(a);
    r += b;
    return r;
}

CString operator+(const CString& a, char b)
{
    CString r(a);
    r += b;
    return r;
}

CString operator+(char a, const CString& b)
{
    return CString(a) + b;
}

void CStringArray::SetAtGrow(int i, const CString& s)
{
    if (i < 0)
        return;
    if (i >= GetSize())
        m_items.resize(static_cast<size_t>(i) + 1);
    m_items[static_cast<size_t>(i)] = s;
}

void CStringArray::InsertAt(int i, const CString& s, int count)
{
    if (i < 0 || count <= 0)
        return;
    if (i > GetSize())
        m_items.resize(static_cast<size_t>(i));
    m_items.insert(m_items.begin() + i, static_cast<size_t>(count), s);
}

void CStringArray::RemoveAt(int i, int count)
{
    if (i < 0 || i >= GetSize() || count <= 0)
        return;
    const int n = std::min(count, GetSize() - i);
    m_items.erase(m_items.begin() + i, m_items.begin() + i + n);
}

void CStringArray::Append(const CStringArray& other)
{
    if (&other == this) {
        const std::vector<CString> copy = other.m_items;
        m_items.insert(m_items.end(), copy.begin(), copy.end());
        return;
    }
    m_items.insert(m_items.end(), other.m_items.begin(), other.m_items.end());
}
