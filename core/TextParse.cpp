#include "core/TextParse.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <string>

#include "core/SmallUtilities.h"
#include "core/TextScan.h"
#include "core/TextSplit.h"

namespace {

bool IsBlankOrControlSpace(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\v' || ch == '\f' || ch == '\r';
}

int TextToInt(const CString& text)
{
    int value = 0;
    return ParseInt(text.GetString(), value);
}

// atof in the "C" locale, whatever locale the program runs in.
double TextToDouble(const CString& text)
{
    const std::string& s = text.Bytes();
    size_t i = 0;
    while (i < s.size() && IsBlankOrControlSpace(s[i]))
        ++i;
    if (i < s.size() && s[i] == '+' && (i + 1 >= s.size() || s[i + 1] != '-'))
        ++i;
    double value = 0.0;
    const auto result = std::from_chars(s.data() + i, s.data() + s.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        // Too large or too small: the sign is all that is left of it.
        const bool negative = i < s.size() && s[i] == '-';
        return negative ? -HUGE_VAL : HUGE_VAL;
    }
    return result.ec == std::errc() ? value : 0.0;
}

} // namespace

int ParseParenInt(const CString& text)
{
    const int open = text.Find('(');
    if (open < 0)
        return 0;
    const int close = text.Find(')', open + 1);
    if (close < 0)
        return 0;
    return TextToInt(text.Mid(open + 1, close - open - 1));
}

bool SplitTrailingInt(const CString& text, CString& rest, int& value)
{
    int pos = text.GetLength() - 1;
    int start = 0;
    CString word;
    if (!PrevAlnumWord(text, pos, word, start))
        return false;
    value = TextToInt(word);
    rest = text.Left(start - 1);
    return true;
}

bool IncrementTrailingNumber(CString& text, int delta)
{
    CString rest;
    int value = 0;
    if (!SplitTrailingInt(text, rest, value))
        return false;
    CString number;
    number.Format("%d", static_cast<int>(static_cast<long long>(value) + delta));
    text = text.Left(rest.GetLength() + 1) + number;
    return true;
}

bool ParseTrailingInts(const CString& text, int out[], int count)
{
    int pos = text.GetLength() - 1;
    for (int i = count - 1; i >= 0; --i) {
        CString word;
        int start = 0;
        if (!PrevAlnumWord(text, pos, word, start))
            return false;
        const int value = TextToInt(word);
        out[i] = text[start - 1] == '-' ? -value : value;
    }
    return true;
}

bool ParseInts(const CString& text, int out[], int capacity)
{
    int pos = 0;
    int n = 0;
    CString word;
    while (NextAlnumWord(text, pos, word)) {
        if (n >= capacity)
            return false;
        out[n++] = TextToInt(word);
    }
    return true;
}

bool ParseIntList(const CString& text, CVec<int>& out)
{
    int pos = 0;
    CString word;
    while (NextAlnumWord(text, pos, word))
        out.Add(TextToInt(word));
    return true;
}

int ParseDoubleList(const CString& text, CVec<double>& out)
{
    int added = 0;
    CString rest = text;
    CString piece;
    while (SplitAtFirstChar(rest, piece, rest, ',')) {
        double value = 0.0;
        if (piece.Find('.') >= 0 && ParseDouble(piece.GetString(), value) && out.Add(value) >= 0)
            ++added;
    }
    return added;
}

bool ParseNameNumber(const CString& text, CString& name, CString& value)
{
    CString before;
    const CString after = SplitAtChar('=', text, before, true);
    CString candidate = text;
    if (!after.IsEmpty()) {
        name = before;
        candidate = after;
    }
    candidate.TrimLeft(' ');
    if (!IsNumericText(candidate))
        return false;
    value = candidate;
    return true;
}

bool SetBoundFromText(CVar<CVnt>& bound, const CString& text)
{
    CString trimmed = text;
    trimmed.Trim(" \t\r\n");
    if (IsNumericText(text)) {
        bound.m_value = CVnt(TextToDouble(trimmed));
        bound.m_name.Empty();
        return true;
    }
    if (trimmed.IsEmpty())
        return false;
    bound.m_name = trimmed;
    return true;
}

bool ContainsAllItems(const CString& text, const CString& list)
{
    CString rest = list;
    CString item;
    while (SplitAtFirstChar(rest, item, rest, ',')) {
        item.Trim();
        if (text.Find(item) < 0)
            return false;
    }
    return true;
}
