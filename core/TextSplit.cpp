#include "core/TextSplit.h"

CString SplitAtChar(char ch, const CString& text, CString& before, bool withChar)
{
    const int at = text.Find(ch);
    if (at < 0)
        return CString();
    CString after = text.Mid(at + 1);
    before = text.Left(withChar ? at + 1 : at);
    return after;
}

CString SplitAfterLastChar(char ch, const CString& text, bool withChar)
{
    const int at = text.ReverseFind(ch);
    if (at < 0)
        return CString();
    return text.Mid(withChar ? at : at + 1);
}

namespace {

// before and after the separator of sepLength characters at index at; without
// one (at < 0) before = text, after empty. Copies first: before or after may
// be text itself.
void CutAround(const CString& text, int at, int sepLength, CString& before, CString& after)
{
    if (at < 0) {
        const CString whole = text;
        before = whole;
        after.Empty();
    } else {
        const CString head = text.Left(at);
        const CString tail = text.Mid(at + sepLength);
        before = head;
        after = tail;
    }
}

} // namespace

bool SplitAtFirstChar(const CString& text, CString& before, CString& after, char ch)
{
    if (text.IsEmpty())
        return false;
    CutAround(text, text.Find(ch), 1, before, after);
    return true;
}

bool SplitAtSubstring(const CString& text, CString& before, CString& after, const CString& sep)
{
    if (text.IsEmpty())
        return false;
    CutAround(text, sep.IsEmpty() ? -1 : text.Find(sep), sep.GetLength(), before, after);
    return true;
}

bool SplitAtSecondComma(const CString& text, CString& first, CString& rest)
{
    const int comma1 = text.Find(',');
    if (comma1 < 0)
        return false;
    CutAround(text, text.Find(',', comma1 + 1), 1, first, rest);
    return true;
}

int SplitBySubstring(const CString& text, const CString& sep, CStringArray& out)
{
    CString rest = text;
    CString piece;
    while (SplitAtSubstring(rest, piece, rest, sep))
        out.Add(piece);
    return out.GetSize();
}
