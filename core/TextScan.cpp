#include "core/TextScan.h"
#include "core/AsciiChars.h"

const char s_numericChars[] = "0123456789 +-.,:\n";

namespace {



template <class IsWordChar>
bool NextWord(const CString& text, int& pos, CString& word, IsWordChar isWordChar)
{
    word.Empty();
    const int len = text.GetLength();
    for (int i = pos < 0 ? 0 : pos; i < len; ++i) {
        const char ch = text[i];
        if (isWordChar(ch)) {
            word += ch;
        } else if (!word.IsEmpty()) {
            pos = i + 1;
            return true;
        }
    }
    pos = len;
    return !word.IsEmpty();
}

} // namespace

bool IsAlnumChar(char ch) { return IsAsciiDigit(ch) || IsAsciiLetter(ch); }

bool IsIdentifierChar(char ch) { return IsAlnumChar(ch) || ch == '_'; }

bool IsNumericText(const CString& s)
{
    for (int i = 0; i < s.GetLength(); ++i) {
        const char ch = s[i];
        bool found = false;
        for (const char* c = s_numericChars; *c != '\0'; ++c)
            found = found || *c == ch;
        if (!found)
            return false;
    }
    return true;
}

bool StartsWithWord(const CString& text, const CString& word)
{
    int pos = 0;
    CString first;
    NextAlnumWord(text, pos, first);
    return first == word;
}

bool NextAlnumWord(const CString& text, int& pos, CString& word)
{
    return NextWord(text, pos, word, IsAlnumChar);
}

bool NextIdentifier(const CString& text, int& pos, CString& word)
{
    return NextWord(text, pos, word, IsIdentifierChar);
}

bool PrevAlnumWord(const CString& text, int& pos, CString& word, int& start)
{
    word.Empty();
    for (int c = pos < text.GetLength() - 1 ? pos : text.GetLength() - 1; c >= 0; --c) {
        const char ch = text[c];
        if (IsAlnumChar(ch)) {
            word = CString(ch) + word;
            if (c == 1) {
                pos = 0;
                start = 1;
                return true;
            }
        } else if (!word.IsEmpty()) {
            pos = c - 1;
            start = c + 1;
            return true;
        }
    }
    pos = -1;
    word.Empty(); // a lone character at index 0 is no word
    return false;
}

bool PrevAlnumWord(const CString& text, int& pos, CString& word)
{
    int start = 0;
    return PrevAlnumWord(text, pos, word, start);
}

int WordAtPosition(const CString& text, int pos, CString& word)
{
    const int len = text.GetLength();
    const int at = pos < 0 ? 0 : (pos > len ? len : pos);
    int start = at;
    while (start > 0 && IsAlnumChar(text[start - 1]))
        --start;
    int end = at;
    while (end < len && IsAlnumChar(text[end]))
        ++end;
    word = text.Mid(start, end - start);
    return start;
}

bool NextBackslashWord(const CString& text, CString& word, int& pos)
{
    int a = text.Find('\\', pos);
    if (a > 0 && text[a - 1] == '<')
        a = text.Find('\\', a + 1);
    if (a < 0)
        return false;
    int end = a + 1;
    if (!NextAlnumWord(text, end, word))
        return false;
    pos = end;
    return true;
}
