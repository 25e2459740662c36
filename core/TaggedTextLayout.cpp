#include "core/TaggedTextLayout.h"

#include <algorithm>

#include "core/TaggedText.h"
#include "core/AsciiChars.h"

const MarkupTag s_markupTags[kMarkupTagCount] = {
    {"<b>", 3},      {"</b>", 4},     {"<br>", 4},      {"<em>", 4},       {"</em>", 5},
    {"<font ", 22},  {"</font>", 7},  {"<i>", 3},       {"</i>", 4},       {"<p>", 3},
    {"</p>", 4},     {"<strong>", 8}, {"</strong>", 9}, {"<sub>", 5},      {"</sub>", 6},
    {"<sup>", 5},    {"</sup>", 6},   {"<u>", 3},       {"</u>", 4},
};

namespace {


bool MatchesAt(const CString& text, int pos, const char* tag)
{
    for (int i = 0; tag[i] != '\0'; ++i)
        if (pos + i >= text.GetLength() || FoldAscii(text[pos + i]) != tag[i])
            return false;
    return true;
}


// The extent of the first count characters of text.
int RawExtent(const CDC& dc, const CString& text, int count)
{
    count = std::clamp(count, 0, text.GetLength());
    return dc.GetTextExtent(text.GetString(), count).cx;
}

struct Extents {
    int raw = 0;
    int tags = 0;
};

// The line's extent and its tags' extent, without a line break or the end
// of a tag at its end.
Extents VisibleExtents(const CDC& dc, const CString& line)
{
    const int n = line.GetLength();
    const int cut = n >= 3 && (line.Find('\r') >= 0 || line.Find('<') >= 0) ? 2 : 0;
    Extents e;
    e.raw = RawExtent(dc, line, n - cut);
    SIZE size{0, 0};
    TagsExtent(dc, line, n - cut, size);
    e.tags = size.cx;
    return e;
}

bool IsFull(const CDC& dc, const CString& line, int width)
{
    const Extents e = VisibleExtents(dc, line);
    return e.raw >= e.tags + width - s_wrapMargin;
}

} // namespace

int MarkupTagLengthAt(const CString& text, int pos)
{
    if (pos < 0 || pos >= text.GetLength() || text[pos] != '<')
        return 0;
    for (const MarkupTag& tag : s_markupTags)
        if (MatchesAt(text, pos, tag.text))
            return tag.length;
    return 0;
}

void TagsExtent(const CDC& dc, const CString& line, int count, SIZE& size)
{
    if (count < 3)
        return;
    count = std::min(count, line.GetLength());
    int sum = 0;
    for (int i = 0; i < count; ++i) {
        const int length = MarkupTagLengthAt(line, i);
        if (length > 0) // a tag cut off by the end of the line counts as far as it goes
            sum += dc.GetTextExtent(line.GetString() + i, std::min(length, line.GetLength() - i)).cx;
    }
    size.cx = sum;
}

bool FitsWidth(const CDC& dc, int width, const CString& line) { return !IsFull(dc, line, width); }

int WrapTextToWidth(const CDC& dc, const CRect& box, const CString& text, CStringArray& lines)
{
    const int width = box.Width();
    if (width < dc.GetTextExtent(CString("WWWW")).cx)
        return 0;
    int added = 0;
    int pos = 0;
    while (pos < text.GetLength()) {
        int len = 0;
        const bool broken = NextWrappedLine(dc, width, text, pos, len);
        len = std::max(len, 1); // every step takes at least one character
        CString line = text.Mid(pos, len);
        if (broken)
            line += "\r\n";
        lines.Add(line);
        ++added;
        pos += len;
    }
    return added;
}

bool NextWrappedLine(const CDC& dc, int width, const CString& text, int& pos, int& len)
{
    if (pos >= text.GetLength())
        return false;
    // Every line break ends a line, one at the very start of the text too.
    const int c = text.Find("\r\n", pos);
    if (c < 0) {
        len = text.GetLength() - pos;
    } else {
        len = c + 2 - pos;
        if (pos + len >= text.GetLength())
            return false; // the last line stands unbroken
    }
    if (FitsWidth(dc, width, text.Mid(pos, len)))
        return false;
    return BreakLineToWidth(dc, text, width, pos, len);
}

bool BreakLineToWidth(const CDC& dc, const CString& text, int width, int& pos, int& len)
{
    const int n = text.GetLength();
    // A line that ends the text, or already ends with its line break, needs
    // no line break added: it would only put an empty line into the text.
    const auto needsBreak = [&text, &pos, &len, n] { return pos + len < n && text[pos + len - 1] != '\n'; };
    if (pos + 1 >= n)
        return needsBreak();
    for (int d = 1;; ++d) {
        const int e = MarkupTagLengthAt(text, pos + d);
        const CString trial = text.Mid(pos, e + d);
        if (IsFull(dc, trial, width)) {
            len = trial.GetLength();
            int back = 0;
            if (FindLineBreak(text, trial, pos, back) && back < len)
                len -= back;
            return needsBreak();
        }
        if (pos + d + 1 >= n)
            return needsBreak();
    }
}

bool FindLineBreak(const CString& text, const CString& line, int& pos, int& back)
{
    back = 0;
    const int a = line.GetLength();
    if (a < 1)
        return false;
    const char last = line[a - 1];
    const int rest = text.GetLength() - pos - a;
    if (last == '\r') {
        if (rest < 1)
            return false;
        back = -1;
        return true;
    }
    if (last == '\n' || last == ' ')
        return false;
    if (rest <= 1)
        return false;
    const char after = text[pos + a];
    if (after == '\r' && text[pos + a + 1] == '\n') {
        back = -2;
        return true;
    }
    if (after == ' ')
        return false;
    int lastWhite = -1;
    for (int i = a - 1; i >= 0; --i)
        if (IsAsciiWhiteSpace(line[i])) {
            lastWhite = i;
            break;
        }
    back = a - 1 - lastWhite;
    if (lastWhite < 0)
        return false;
    return back < a - 1;
}

void SplitScriptRuns(const CString& text, CStringArray& runs, CVec<int>& levels)
{
    CString run;
    int last = -1;
    bool inTag = false;
    for (int i = 0; i < text.GetLength(); ++i) {
        const char ch = text[i];
        if (ch == '<') {
            CString name;
            if (ExtractTagAt(text, name, i) < 0) {
                run += ch;
                continue;
            }
            if (!run.IsEmpty()) {
                runs.Add(run);
                levels.Add(0);
                run.Empty();
                ++last;
            }
            inTag = true;
        } else if (ch == '>' && inTag) {
            if (last >= 0 && run.Find('/') >= 0) {
                if (run.Find("sub") >= 0)
                    levels[last] = -1;
                if (run.Find("sup") >= 0)
                    levels[last] = +1;
            }
            run.Empty();
            inTag = false;
        } else {
            run += ch;
        }
    }
    if (!run.IsEmpty()) {
        runs.Add(run);
        levels.Add(0);
    }
}
