#include "core/TextSearch.h"

#include "core/TextScan.h"
#include "core/AsciiChars.h"

namespace {


} // namespace

int CountChar(const CString& text, char ch)
{
    return CountCharInRange(text, ch, 0, text.GetLength());
}

int CountCharInRange(const CString& text, char ch, int from, int to)
{
    const int first = from < 0 ? 0 : from;
    const int last = to > text.GetLength() ? text.GetLength() : to;
    int count = 0;
    for (int i = first; i < last; ++i)
        count += text[i] == ch ? 1 : 0;
    return count;
}

int CountSubstringStep(const CString& text, const CString& sub, int step)
{
    if (sub.IsEmpty())
        return 0;
    const int advance = step < 1 ? 1 : step;
    int count = 0;
    for (int at = text.Find(sub); at >= 0; at = text.Find(sub, at + advance))
        ++count;
    return count;
}

int CountWordNoCase(const CString& text, const CString& word)
{
    if (word.GetLength() < 3 || text.GetLength() <= word.GetLength())
        return 0;
    return CountMatchesNoCase(text.GetString(), text.GetLength(), word);
}

int CountMatchesNoCase(const char* chars, int len, const CString& word)
{
    const int n = word.GetLength();
    if (chars == nullptr || n == 0)
        return 0;
    int count = 0;
    for (int i = 0; i + n <= len; ++i) {
        int k = 0;
        while (k < n && FoldAscii(chars[i + k]) == FoldAscii(word[k]))
            ++k;
        count += k == n ? 1 : 0;
    }
    return count;
}

namespace {

// Where the n-th occurrence of what starts; -1 when there are fewer than n
// (and for n < 1).
template <class Needle>
int FindNth(const CString& text, const Needle& what, int n)
{
    int at = -1;
    for (int found = 0; found < n; ++found) {
        at = text.Find(what, at + 1);
        if (at < 0)
            return -1;
    }
    return at;
}

} // namespace

int FindNthChar(const CString& text, char ch, int n)
{
    if (n == 0)
        return 0;
    return FindNth(text, ch, n);
}

int FindNthSubstring(const CString& text, const CString& sub, int n)
{
    if (n == 0)
        return 0;
    if (sub.IsEmpty() || n < 0)
        return -1;
    return FindNth(text, sub, n);
}

int FindTaggedValue(const CString& text, CString& out, const CString& tag, char end, int n)
{
    const int c = FindNthSubstring(text, tag, n);
    if (c < 0)
        return -1;
    int after = c;
    CString word;
    NextAlnumWord(text, after, word);
    if (word != tag)
        return -1;
    const int e = text.Find(end, after);
    if (e < 2)
        return -1;
    out = text.Mid(after, e - after);
    return e;
}

int ReplaceAllText(CString& text, const CString& from, const CString& to)
{
    if (from.IsEmpty())
        return 0;
    int count = 0;
    for (int at = text.Find(from); at >= 0; at = text.Find(from, at + to.GetLength())) {
        text.Delete(at, from.GetLength());
        text.Insert(at, to);
        ++count;
    }
    return count;
}

void ReplaceRange(CString& text, const CString& with, int start, int count)
{
    text.Delete(start, count);
    if (!with.IsEmpty())
        text.Insert(start, with);
}

void ReplaceBetweenNthChars(CString& text, char a, int n, char b, int m, const CString& insert)
{
    const int c = FindNthChar(text, a, n);
    const int d = FindNthChar(text, b, m);
    if (c < 0 || d < 0)
        return;
    const CString head = c == 0 ? CString() : text.Left(c + 1);
    text = head + insert + text.Mid(d + 1);
}

void StepCharCode(CString& text, int pos, int delta)
{
    if (pos < 0 || pos >= text.GetLength())
        return;
    const int code = static_cast<unsigned char>(text[pos]);
    text.SetAt(pos, static_cast<char>((code + (delta < 0 ? 255 : 1)) % 256));
}

int FillNumberedPlaceholders(CString& text, const CStringArray& values)
{
    int count = 1;
    for (int i = 1; i <= values.GetSize(); ++i) {
        CString placeholder;
        placeholder.Format("#%d", i);
        count = ReplaceAllText(text, placeholder, values[i - 1]);
        if (count == 0)
            break;
    }
    return count;
}
