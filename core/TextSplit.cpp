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

bool SplitAtFirstChar(const CString& text, CString& before, CString& after, char ch)
{
    if (text.IsEmpty())
        return false;
    const int at = text.Find(ch);
    if (at < 0) {
        before = text;
        after.Empty();
    } else {
        // Copies first: before or after may be text itself.
        const CString head = text.Left(at);
        const CString tail = text.Mid(at + 1);
        before = head;
        after = tail;
    }
    return true;
}

bool SplitAtSubstring(const CString& text, CString& before, CString& after, const CString& sep)
{
    if (text.IsEmpty())
        return false;
    const int at = sep.IsEmpty() ? -1 : text.Find(sep);
    if (at < 0) {
        const CString whole = text;
        before = whole;
        after.Empty();
    } else {
        const CString head = text.Left(at);
        const CString tail = text.Mid(at + sep.GetLength());
        before = head;
        after = tail;
    }
    return true;
}

bool SplitAtSecondComma(const CString& text, CString& first, CString& rest)
{
    const int comma1 = text.Find(',');
    if (comma1 < 0)
        return false;
    const int comma2 = text.Find(',', comma1 + 1);
    if (comma2 < 0) {
        const CString whole = text;
        first = whole;
        rest.Empty();
    } else {
        const CString head = text.Left(comma2);
        const CString tail = text.Mid(comma2 + 1);
        first = head;
        rest = tail;
    }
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
