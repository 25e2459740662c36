#include "core/TextFileNames.h"

#include "core/TextScan.h"
#include "core/TextSplit.h"

namespace {

// Greek letters of the code page, tonos and dialytika forms included.
bool IsGreekLetter(char ch)
{
    const auto b = static_cast<unsigned char>(ch);
    return b == 0xA2 || (b >= 0xB8 && b <= 0xFE && b != 0xBB && b != 0xBD && b != 0xD2);
}

// A character a file name may start with: what is left of quotes, brackets
// and other punctuation in front of it is dropped.
bool IsNameStartChar(char ch) { return IsIdentifierChar(ch) || IsGreekLetter(ch); }

} // namespace

void MakeTileFileName(const CString& file, CString& name, int a, int b, CString& suffix)
{
    CString base = file;
    const CString ext = SplitAtChar('.', file, base, false);
    suffix.Format("%d_%d", a, b);
    name = base + "_" + suffix + "." + ext;
}

void MakePictureFileName(const CString& file, CString& name, int n, CString& stem, const CString& ext)
{
    stem.Format("pic_%d", n);
    const int dot = file.Find('.');
    const CString base = dot < 0 ? file : file.Left(dot);
    CString number;
    number.Format("_%d.", n);
    name = base + number + ext;
}

bool FindDrawingFileNameInText(const CString& text, CString& name, int& pos, int& end)
{
    const int a = text.Find(".kvl", pos);
    if (a < 0)
        return false;
    int c = a;
    while (c > 0 && text[c] != ' ' && text[c] != '\n')
        --c;
    pos = c > 0 ? c + 1 : 0;
    end = a + 3;
    CString found = text.Mid(pos, end - pos + 1);
    int first = 0;
    while (first < found.GetLength() && !IsNameStartChar(found[first]))
        ++first;
    name = found.Mid(first);
    return true;
}
