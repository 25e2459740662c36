#include "shell/ValueParsers.h"

#include "core/ColorNames.h"
#include "core/SmallUtilities.h"
#include "core/TextScan.h"
#include "core/TextSplit.h"

CStringArray TypeKeywordTable;

namespace {

constexpr int kMostNumbers = 5;

int ParseHex(const CString& text, int values[5])
{
    int pos = 0;
    CString run;
    if (!NextAlnumWord(text, pos, run) || run.GetLength() < 6)
        return 0;
    int digits[6];
    for (int i = 0; i < 6; ++i) {
        digits[i] = HexDigitValue(run[i]);
        if (digits[i] < 0)
            return 0;
    }
    for (int c = 0; c < 3; ++c)
        values[c] = 16 * digits[2 * c] + digits[2 * c + 1];
    return 6;
}

int ParseName(const CString& text, int values[5])
{
    int pos = 0;
    CString name;
    if (!NextAlnumWord(text, pos, name))
        return 0;
    COLORREF colour = RGB(0, 0, 0);
    if (!FindNamedColor(name, colour))
        colour = RGB(0, 0, 0);
    values[0] = GetRed(colour);
    values[1] = GetGreen(colour);
    values[2] = GetBlue(colour);
    return 5;
}

int ParseNumbers(const CString& text, int values[5])
{
    int pos = 0;
    int count = 0;
    CString run;
    while (count < kMostNumbers && NextAlnumWord(text, pos, run))
        ParseInt(run.GetString(), values[count++]);
    return count;
}

} // namespace

void FillKeywordTable()
{
    if (!TypeKeywordTable.IsEmpty())
        return;
    for (const char* word : {"error", "integer", "real", "complex", "point", "vector", "dimension", "matrix",
                             "formula", "complexFormula", "transformation", "parametricCurve", "implicitFunction",
                             "toolRestriction", "allowedTools", "searchEqualDisances", "color"})
        TypeKeywordTable.Add(CString(word));
}

int FindKeyword(const CString& word)
{
    for (int i = 0; i < TypeKeywordTable.GetSize(); ++i)
        if (TypeKeywordTable[i] == word)
            return i;
    return -1;
}

int ParseColourValue(const CString& text, int values[5])
{
    if (text.Find('#') >= 0)
        return ParseHex(text, values);
    if (text.Find(',') < 0)
        return ParseName(text, values);
    return ParseNumbers(text, values);
}

int ParseToolRestrictionLine(const CString& text, CStringArray& lines)
{
    lines.RemoveAll();
    CString word;
    int pos = 0;
    if (!NextBackslashWord(text, word, pos))
        return 0;
    if (TypeKeywordTable.GetSize() <= kToolRestrictionKeyword || word != TypeKeywordTable[kToolRestrictionKeyword])
        return 0;
    return SplitBySubstring(text, kTextLineSeparator, lines);
}
