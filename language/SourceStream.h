#pragma once
// The character stream the lexers read: the bytes of one program text and a
// read position that never leaves the text.
#include <string>
#include <string_view>

#include "platform/CString.h"

class CSourceStream {
public:
    static constexpr int kEnd = -1;

    explicit CSourceStream(const CString& text) : m_bytes(text.Bytes()) {}

    // The next byte (0 to 255), kEnd at the end of the text.
    int Get()
    {
        if (m_pos >= static_cast<int>(m_bytes.size()))
            return kEnd;
        return static_cast<unsigned char>(m_bytes[static_cast<size_t>(m_pos++)]);
    }
    // Gives back c, the byte Get returned last; nothing for kEnd.
    void PutBack(int c)
    {
        if (c != kEnd && m_pos > 0)
            --m_pos;
    }
    // The byte offset of the next byte.
    int Tell() const { return m_pos; }
    // The byte at offset (0 to 255), kEnd outside the text; the position
    // stays.
    int At(int offset) const
    {
        if (offset < 0 || offset >= static_cast<int>(m_bytes.size()))
            return kEnd;
        return static_cast<unsigned char>(m_bytes[static_cast<size_t>(offset)]);
    }
    // Up to count bytes from the read position, fewer at the end of the text;
    // the position stays.
    CString Peek(int count) const { return PeekAt(m_pos, count); }
    // The same from offset (clamped to the text).
    CString PeekAt(int offset, int count) const
    {
        const int size = static_cast<int>(m_bytes.size());
        const int from = offset < 0 ? 0 : offset < size ? offset : size;
        const int left = size - from;
        const int n = count < 0 ? 0 : count < left ? count : left;
        return CString::FromBytes(std::string_view(m_bytes).substr(static_cast<size_t>(from), static_cast<size_t>(n)));
    }

private:
    std::string m_bytes;
    int m_pos = 0;
};
