#include "platform/RecordingDC.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace {

int CellHeight(const CFont& font)
{
    const int h = std::abs(font.LogFont().lfHeight);
    return h == 0 ? 13 : h;
}

std::string ColorText(COLORREF c)
{
    std::ostringstream s;
    s << "RGB(" << GetRValue(c) << "," << GetGValue(c) << "," << GetBValue(c) << ")";
    return s.str();
}

} // namespace

CRecordingDC::CRecordingDC(int width, int height) : m_size(width, height)
{
    EnableCallTracing();
}

void CRecordingDC::OnCall(const Call& call)
{
    Record r;
    r.op = call.op;
    r.points = call.points;
    r.text = call.text;
    r.value = call.value;
    r.pen = GetCurrentPen();
    r.brush = GetCurrentBrush();
    r.font = GetCurrentFont();
    r.rop2 = GetROP2();
    r.textColor = GetTextColor();
    r.bkMode = GetBkMode();
    r.inPath = IsInPath();
    records.push_back(std::move(r));
}

void CRecordingDC::RenderText(int x, int y, const CString& text)
{
    OnCall(Call{"TextLine", {CPoint(x, y)}, text, static_cast<long long>(GetTextAlign())});
}

CSize CRecordingDC::MeasureText(const CString& text) const
{
    const int cell = CellHeight(GetCurrentFont());
    return CSize(text.GetLength() * std::max(1, cell / 2), cell);
}

void CRecordingDC::MeasureFont(TEXTMETRIC& tm) const
{
    const CFont& font = GetCurrentFont();
    const int cell = CellHeight(font);
    tm.tmHeight = cell;
    tm.tmAscent = cell * 4 / 5;
    tm.tmDescent = cell - tm.tmAscent;
    tm.tmAveCharWidth = std::max(1, cell / 2);
    tm.tmMaxCharWidth = tm.tmAveCharWidth;
    tm.tmWeight = font.LogFont().lfWeight;
    tm.tmItalic = font.LogFont().lfItalic;
    tm.tmUnderlined = font.LogFont().lfUnderline;
    tm.tmStruckOut = font.LogFont().lfStrikeOut;
}

std::vector<std::string> CRecordingDC::Ops() const
{
    std::vector<std::string> ops;
    for (const Record& r : records)
        ops.push_back(r.op);
    return ops;
}

std::vector<CRecordingDC::Record> CRecordingDC::Find(const std::string& op) const
{
    std::vector<Record> found;
    std::copy_if(records.begin(), records.end(), std::back_inserter(found),
                 [&](const Record& r) { return r.op == op; });
    return found;
}

int CRecordingDC::Count(const std::string& op) const
{
    return static_cast<int>(
        std::count_if(records.begin(), records.end(), [&](const Record& r) { return r.op == op; }));
}

std::string CRecordingDC::Record::Describe() const
{
    std::ostringstream s;
    s << op;
    for (const CPoint& p : points)
        s << " (" << p.x << "," << p.y << ")";
    if (!text.IsEmpty())
        s << " \"" << text.ToUtf8() << "\"";
    if (value != 0)
        s << " value=" << value;
    s << " pen=" << pen.GetStyle() << "/" << pen.GetWidth() << "/" << ColorText(pen.GetColor());
    s << " brush=" << brush.GetStyle() << "/" << ColorText(brush.GetColor());
    if (brush.GetStyle() == BS_HATCHED)
        s << "/hatch" << brush.GetHatch();
    s << " rop2=" << rop2;
    if (inPath)
        s << " inPath";
    return s.str();
}
