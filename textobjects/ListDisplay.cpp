// How a list is laid out and drawn, and how the user steps, types and
// switches its value.
#include "core/Dms.h"
#include "core/KindIds.h"
#include "core/NumberTexts.h"
#include "core/SmallUtilities.h"
#include "core/TextScan.h"
#include "core/Tolerance.h"
#include "core/WorldHelpers.h"
#include "core/CmplxPointArrays.h"
#include "objects/ActiveResolution.h"
#include "objects/DepData.h"
#include "objects/DrawingBase.h"
#include "objects/Eps.h"
#include "objects/MarkupText.h"
#include "objects/Scheme.h"
#include "objects/TextStyle.h"
#include "platform/DC.h"
#include "platform/KeyState.h"
#include "platform/Messages.h"
#include "platform/StringIds.h"
#include "textobjects/MyList.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <typeinfo>

namespace {

// The arrow column and the left margin, in inches.
constexpr double kListArrowColumnInches = 0.15;
// The room the measured parts get beyond their widths, in pixels.
constexpr int kListPartsSlack = 24;
// Used by DrawConstant between the caption, value and unit boxes, and by WriteEps to start the
// text right of the arrows. The four gaps DrawConstant adds come to 16 pixels and must stay within
// kListPartsSlack, or the unit would run past the box that MeasureParts made.
constexpr int kListPartGap = 4;
// In pixels; keeps a box usable when its font measures very small or its texts are empty.
constexpr int kListMinLineHeight = 16;
constexpr double kListLineHeightFactor = 1.15;
constexpr COLORREF kListUpperArrowColor = RGB(128, 128, 128);
constexpr COLORREF kListLowerArrowColor = RGB(192, 192, 192);

// The width of the arrow column in device pixels. Drawing, measuring and the click test in
// ShowInCommandBar all take it from here, so the blocks the user sees stay where clicks are looked
// for.
int ListPad() { return ScaleToResolution(kListArrowColumnInches); }

// The integer step: the setting, scaled by the first held key of Shift,
// Ctrl, F2 ... F5; in 64 bits, as a large setting times 10000 goes beyond
// the integers.
long long ListIntegerStep()
{
    struct KeyScale {
        int key;
        int scale;
    };
    static constexpr KeyScale kScales[] = {{kVirtualKeyShift, 2}, {kVirtualKeyControl, 5}, {FunctionKeyCode(2), 10},
                                           {FunctionKeyCode(3), 100}, {FunctionKeyCode(4), 1000},
                                           {FunctionKeyCode(5), 10000}};
    // The order of the table decides when several keys are held: Shift with F3 gives the factor 2,
    // not 100. With a setting of 3, F3 alone gives 300, and no key gives 3.
    for (const KeyScale& s : kScales) {
        if (IsKeyHeld(s.key))
            return static_cast<long long>(CMyList::s_intStep) * s.scale;
    }
    return CMyList::s_intStep;
}

// Works on normalised copies, since UnionRect expects left before right and top before bottom, and
// a box may have been drawn from any corner. An empty rectangle adds nothing to the union, so
// callers can start with a zero one.
CRect UnionOfListRects(const CRect& a, const CRect& b)
{
    CRect out;
    CRect na = a;
    CRect nb = b;
    na.NormalizeRect();
    nb.NormalizeRect();
    out.UnionRect(na, nb);
    return out;
}

// Lines of a column: each line feed ends one, and text after the last
// makes one more.
int CountListTableLines(const CString& text)
{
    int n = 0;
    for (int i = 0; i < text.GetLength(); ++i)
        n += text[i] == '\n' ? 1 : 0;
    // "a\nb" and "a\nb\n" both count 2, "\n" counts 1 and an empty text 0.
    return !text.IsEmpty() && text[text.GetLength() - 1] != '\n' ? n + 1 : n;
}

// Asks for a redraw only while the list's document is a live one, so a list outside such a
// document can still be stepped and measured.
void InvalidateListArea(CMyList* list, const CRect& rect)
{
    if (CDrawingBase::IsLiveDocument(list->m_doc))
        list->m_doc->InvalidateInViews(rect, FALSE);
}

const CString& ListTableBreak()
{
    static const CString kBreak("<br>");
    return kBreak;
}

const CString& ListLineFeed()
{
    static const CString kLineFeed("\n");
    return kLineFeed;
}

// The bytes may contain zeros, so a key must be handled by its length and never as a
// zero-terminated string.
void AppendListKeyBytes(std::string& key, const void* bytes, size_t n)
{
    key.append(static_cast<const char*>(bytes), n);
}

// What the texts of a list look like, whatever their place: the texts, their
// style and the resolution the fonts are made for.
std::string ListTextsKey(const CMyList& list)
{
    const CTextStyle& style = list.m_style;
    std::string key;
    key.reserve(list.m_text.GetLength() + list.m_valueText.GetLength() + list.m_unit.GetLength() + 64);
    // The zero after each text keeps the borders apart: without it, caption "ab" with value "c"
    // would have the same key as caption "a" with value "bc".
    for (const CString* text : {&list.m_text, &list.m_valueText, &list.m_unit}) {
        key += text->Bytes();
        key += '\0';
    }
    key += style.m_face.Bytes();
    key += '\0';
    // Whatever changes the look of the texts has to be in this array, or a picture drawn with the
    // old style would match the new key. The background colour is left out because the drawing
    // routines fill it on the context before the picture is used.
    const int numbers[] = {static_cast<int>(style.m_size), static_cast<int>(style.m_format), style.m_bold,
                           style.m_italic, style.m_underline, style.m_strikeOut,
                           static_cast<int>(style.m_textColor), GetActiveResolutionX(), GetStyleFontResolutionY()};
    AppendListKeyBytes(key, numbers, sizeof numbers);
    return key;
}

// How the texts are laid out: the drawing routine (each places the parts
// its own way) and the sizes. Pictures of one key are shared among lists.
enum class ListLayout : char { parts = 1, constant = 2, table = 3 };

// Adds what the place of the parts inside the picture depends on. The layout byte keeps equal
// texts of equal sizes apart when different routines draw them. Positions are not added, so moving
// a list does not change its key.
void AppendListGeometry(std::string& key, ListLayout layout, std::initializer_list<int> sizes)
{
    key += static_cast<char>(layout);
    for (int size : sizes)
        AppendListKeyBytes(key, &size, sizeof size);
}

} // namespace

// --- Drawing --------------------------------------------------------------------

void CMyList::Draw(CDC* dc)
{
    if (dc == nullptr)
        return;
    // A table is tested for first, so it is drawn as a table whatever its m_listKind says.
    if (IsTable())
        DrawTable(dc);
    else if (m_listKind == kConstant)
        DrawConstant(dc);
    else
        DrawParts(dc);
    DrawHoverFrame(dc);
}

// Writes the list as text only, without frame, background or arrows. A table becomes two texts,
// one per column; the other kinds become a single run of caption, value and unit.
void CMyList::WriteEps(CEps* eps)
{
    if (eps == nullptr)
        return;
    if (IsTable()) {
        // The values' column begins in the middle of the box.
        const Ccmplx values(m_a.x + s_unitFactor * (m_b.x - m_a.x) / 2, m_a.y);
        eps->WriteText(m_text, m_style, m_a, m_b);
        eps->WriteText(m_valueText, m_style, values, values);
        return;
    }
    Ccmplx at = m_a;
    if (m_listKind == kConstant) {
        // Right of the arrows' column.
        double pad = 0;
        PixelsToWorldLength(SaturatedAdd(ListPad(), kListPartGap), &pad);
        at.x += pad;
    }
    eps->WriteText(m_text + m_valueText + m_unit, m_style, at, at);
}

void CMyList::DrawSelection(CDC* dc)
{
    if (IsSingleValued())
        DrawFrame(dc, 0);
    else
        CTextObj::DrawSelection(dc);
}

// Draws the lists that are neither tables nor constants: caption, value and unit side by side from
// the left edge. Drawing is not free of side effects here: a box too narrow for its parts is
// widened and its new corners are stored in m_a and m_b.
void CMyList::DrawParts(CDC* dc)
{
    CRect r;
    GetScreenRect(&r);
    const COLORREF oldColor = dc->SetTextColor(m_style.m_textColor);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    const int pad = ListPad();
    std::string key = ListTextsKey(*this);
    // Widths are what this kind of context measures.
    const std::string widthKey = key + typeid(*dc).name();
    // The three widths are kept until the texts, the style, the resolution or the type of context
    // changes, so repeated drawing does not measure again. The type name goes into this key only;
    // the picture's key below is built without it.
    if (m_drawn.key != widthKey) {
        m_drawn.caption = MeasureMarkupText(dc, m_text, m_style).cx;
        m_drawn.value = MeasureTextLines(dc, m_valueText, m_style).cx;
        m_drawn.unit = MeasureMarkupText(dc, m_unit, m_style).cx;
        m_drawn.key = widthKey;
    }
    const int w1 = m_drawn.caption;
    const int w2 = m_drawn.value;
    const int w3 = m_drawn.unit;
    // With a pad of 14 and widths of 40, 30 and 10, the parts need 94 pixels; a box 80 wide gets
    // its right edge at left + 94. The left edge stays, and a box already wide enough is not
    // touched.
    if (r.Width() < SaturatedSum(pad, w1, w2, w3)) {
        r.right = SaturatedSum(r.left, pad, w1, w2, w3);
        DeviceRectToTextBox(r, m_a, m_b);
    }
    // Over the box as widened, which every later drawing fills.
    if (m_style.m_backOn != 0)
        dc->FillSolidRect(r, m_style.m_backColor);
    // The widths belong to the key because the parts are placed by them. The pad does not, since
    // this layout draws no arrows and leaves that room free at the right end.
    AppendListGeometry(key, ListLayout::parts, {r.Height(), w1, w2, w3});
    const int x1 = SaturatedSum(r.left, w1);
    const int x2 = SaturatedSum(r.left, w1, w2);
    const int x3 = SaturatedSum(r.left, w1, w2, w3);
    // The lambda must draw on the context it is given, not on dc, and may depend only on what the
    // key holds. The value is drawn as plain text, while the caption and the unit go through the
    // markup.
    dc->DrawThroughPicture(m_drawn.picture, CRect(r.left, r.top, x3, r.bottom), key, [&](CDC* to) {
        DrawStyledMarkup(to, m_style, m_text, CRect(r.left, r.top, x1, r.bottom), m_style.m_format);
        DrawStyledText(to, m_style, m_valueText, CRect(x1, r.top, x2, r.bottom), 0);
        DrawStyledMarkup(to, m_style, m_unit, CRect(x2, r.top, x3, r.bottom), m_style.m_format);
    });
    dc->SetBkMode(oldMode);
    dc->SetTextColor(oldColor);
}

// Draws a constant: two blocks for stepping at the left, then a framed box with the three parts.
// The part widths are those MeasureParts stored last, so it has to run after a change of text and
// before the next drawing.
void CMyList::DrawConstant(CDC* dc)
{
    CRect r;
    GetScreenRect(&r);
    r.NormalizeRect();
    const int pad = ListPad();
    CRect parts = r;
    parts.DeflateRect(1, 1);
    parts.left = SaturatedAdd(parts.left, pad);
    dc->Rectangle(parts);
    const COLORREF oldColor = dc->SetTextColor(m_style.m_textColor);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    // One pixel further in than the rectangle, so that the fill does not cover its outline.
    if (m_style.m_backOn != 0) {
        CRect back = parts;
        back.DeflateRect(1, 1);
        dc->FillSolidRect(back, m_style.m_backColor);
    }
    // With r.left 0, a pad of 14 and widths of 40, 30 and 10, the caption starts at 18, the value
    // at 62 and the unit at 96, whose box ends at 110. MeasureParts asks for 118 pixels for the
    // same parts, so they fit.
    const int x1 = SaturatedSum(r.left, pad, kListPartGap);
    const int x2 = SaturatedSum(x1, m_captionWidth, kListPartGap);
    const int x3 = SaturatedSum(x2, m_valueWidth, kListPartGap);
    const CRect captionBox(x1, r.top, SaturatedSum(x1, m_captionWidth, kListPartGap), r.bottom);
    const CRect valueBox(x2, r.top, SaturatedSum(x2, m_valueWidth, kListPartGap), r.bottom);
    const CRect unitBox(x3, r.top, SaturatedSum(x3, m_unitWidth, kListPartGap), r.bottom);
    std::string key = ListTextsKey(*this);
    AppendListGeometry(key, ListLayout::constant, {r.Height(), m_captionWidth, m_valueWidth, m_unitWidth});
    // Starts right of the arrow column, so the shared picture holds only the texts and the blocks
    // below are painted directly.
    const CRect texts(x1, r.top, std::max({captionBox.right, valueBox.right, unitBox.right}), r.bottom);
    dc->DrawThroughPicture(m_drawn.picture, texts, key, [&](CDC* to) {
        DrawStyledMarkup(to, m_style, m_text, captionBox, m_style.m_format);
        DrawStyledText(to, m_style, m_valueText, valueBox, 0);
        DrawStyledMarkup(to, m_style, m_unit, unitBox, m_style.m_format);
    });
    const int middle = SaturatedMidpoint(parts.top, parts.bottom);
    const int arrowsLeft = SaturatedAdd(r.left, 1);
    // The right edge is exclusive, so the blocks reach over the left outline of the rectangle,
    // which stands at r.left + pad + 1.
    const int arrowsRight = SaturatedSum(r.left, pad, 2);
    dc->FillSolidRect(CRect(arrowsLeft, parts.top, arrowsRight, middle), kListUpperArrowColor);
    // Begins one row above the middle and is painted second, so the row both blocks share gets the
    // lower colour.
    dc->FillSolidRect(CRect(arrowsLeft, SaturatedSub(middle, 1), arrowsRight, parts.bottom), kListLowerArrowColor);
    dc->SetBkMode(oldMode);
    dc->SetTextColor(oldColor);
}

// Draws the captions from the left edge and the values from the middle of the same box. The two
// columns line up only because both are plain text in one style with one line feed per row.
void CMyList::DrawTable(CDC* dc)
{
    CRect r;
    GetScreenRect(&r);
    r.NormalizeRect();
    const COLORREF oldColor = dc->SetTextColor(m_style.m_textColor);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    if (m_style.m_backOn != 0)
        dc->FillSolidRect(r, m_style.m_backColor);
    std::string key = ListTextsKey(*this);
    // The width counts as well as the height, because the value column starts at half of it.
    AppendListGeometry(key, ListLayout::table, {r.Width(), r.Height()});
    dc->DrawThroughPicture(m_drawn.picture, r, key, [&](CDC* to) {
        // The title and the footer are joined by "<br>": each is a line of
        // its own, as the value column counts it.
        CString captions = m_text;
        captions.Replace(ListTableBreak(), ListLineFeed());
        DrawStyledText(to, m_style, captions, r, 0);
        CRect values = r;
        values.left = SaturatedAdd(values.left, r.Width() / 2);
        DrawStyledText(to, m_style, m_valueText, values, 0);
    });
    dc->SetBkMode(oldMode);
    dc->SetTextColor(oldColor);
}

// Draws a line from corner A of the list to the first point of each master in its record. Masters
// without points are skipped, and a list without a scheme or a record draws nothing.
void CMyList::DrawMasterLinks(CDC* dc)
{
    const CDepData* record = m_scheme != nullptr ? m_scheme->GetRecord(this) : nullptr;
    if (dc == nullptr || record == nullptr)
        return;
    const CPoint from = WorldToDevicePoint(m_a);
    for (POSITION pos = record->m_masters.GetHeadPosition(); pos != nullptr;) {
        CMyObj* master = record->m_masters.GetNext(pos);
        if (master == nullptr || master->GetPointCount(0) < 1)
            continue;
        const CPoint to = WorldToDevicePoint(master->GetPoint(0, 0));
        dc->MoveTo(from);
        dc->LineTo(to);
    }
}

// --- Measuring --------------------------------------------------------------------

CRect* CMyList::MeasureParts(CRect* out, int minWidth)
{
    // The box is read before anything can fail, so a caller gets the present rectangle even when
    // the texts cannot be measured; the stored widths then stay as they were.
    GetScreenRect(out);
    CSize caption(0, 0), value(0, 0), unit(0, 0);
    if (!MeasureTextInActiveView(m_text, m_style, true, &caption) ||
        !MeasureTextInActiveView(m_valueText, m_style, false, &value) ||
        !MeasureTextInActiveView(m_unit, m_style, true, &unit))
        return out;
    // DrawConstant places its parts by these three widths.
    m_captionWidth = caption.cx;
    m_valueWidth = value.cx;
    m_unitWidth = unit.cx;
    const int total = SaturatedSum(m_captionWidth, m_valueWidth, m_unitWidth, ListPad(), kListPartsSlack);
    // A minWidth of 0 compares with the real box, which can then only grow. Any other value stands
    // in for the real width: OnListArrowKey passes 10, which is less than the slack alone, so the
    // box is set to exactly the total and may shrink.
    const int width = minWidth != 0 ? minWidth : out->Width();
    if (width < total) {
        out->right = SaturatedAdd(out->left, total);
        DeviceRectToTextBox(*out, m_a, m_b);
        // Read back from the stored corners, so the caller invalidates the box as it will be drawn
        // and not the rectangle before its conversion.
        GetScreenRect(out);
    }
    return out;
}

// Widens a box that is too narrow for its parts and leaves a wide enough one alone, height
// included. Unlike MeasureParts it does not store the part widths, so it cannot replace that call
// for a constant. Nothing changes if a text cannot be measured.
void CMyList::FitBoxToText()
{
    if (IsTable()) {
        FitTableBox();
        return;
    }
    CSize caption(0, 0), value(0, 0), unit(0, 0);
    if (!MeasureTextInActiveView(m_text, m_style, true, &caption) ||
        !MeasureTextInActiveView(m_valueText, m_style, true, &value) ||
        !MeasureTextInActiveView(m_unit, m_style, true, &unit))
        return;
    // The box as shown (corner B scaled by the length unit) is what the
    // parts must fit: on a sheet in centimetres the stored corner lies 2.54
    // times nearer, and a box the user widened would shrink back to its parts.
    const CPoint a = WorldToDevicePoint(m_a);
    CRect shown;
    GetScreenRect(&shown);
    const int total = SaturatedSum(ListPad(), caption.cx, value.cx, unit.cx, kListPartsSlack);
    if (SaturatedAbs(shown.Width()) >= total)
        return;
    const int high = std::max({caption.cy, value.cy, kListMinLineHeight});
    // A measured height of 20 gives 23 pixels; one of 10 is first raised to 16 and gives 18.
    const int height = SaturatedTruncate(high * kListLineHeightFactor);
    DeviceRectToTextBox(CRect(a, CSize(total, height)), m_a, m_b);
}

// Sizes a table so that both columns and all rows fit. The box only grows, with corner A as its
// fixed top left, and stays as it is if a measurement fails.
void CMyList::FitTableBox()
{
    // Both columns are plain lines, the title's and the footer's breaks
    // lines of their own, as DrawTable draws them; the measuring takes
    // "\r\n" as the end of a line.
    CString captions = m_text;
    captions.Replace(CString("<br>"), CString("\n"));
    // The longer column decides, since captions and values may differ in their number of lines.
    const int rows = std::max(CountListTableLines(captions), CountListTableLines(m_valueText));
    captions.Replace(CString("\n"), CString("\r\n"));
    CString values = m_valueText;
    values.Replace(CString("\n"), CString("\r\n"));
    CSize caption(0, 0), value(0, 0), line(0, 0);
    // "Ag" has a capital and a descender, so it gives the full height of a line even when the
    // table's own texts are empty.
    if (!MeasureTextInActiveView(captions, m_style, false, &caption) ||
        !MeasureTextInActiveView(values, m_style, false, &value) ||
        !MeasureTextInActiveView(CString("Ag"), m_style, false, &line))
        return;
    const CPoint a = WorldToDevicePoint(m_a);
    // The value column starts at half the box: two columns of the wider
    // one's width, all rows high; a larger box (as shown, corner B scaled by
    // the length unit) keeps its size.
    CRect shown;
    GetScreenRect(&shown);
    const int column = std::max(caption.cx, value.cx);
    // Columns of 60 and 90 pixels ask for 90 + 90 + 24 = 204. Taking the sum of the two widths
    // instead would let the wider column run over the middle or the edge.
    const int width = std::max(SaturatedAbs(shown.Width()), SaturatedSum(column, column, kListPartsSlack));
    const int lineHeight = std::max(static_cast<int>(line.cy), kListMinLineHeight);
    // Half a line is added below the rows: 3 rows of 20 pixels give 70.
    const int height = std::max(SaturatedAbs(shown.Height()), SaturatedTruncate((rows + 0.5) * lineHeight));
    DeviceRectToTextBox(CRect(a, CSize(width, height)), m_a, m_b);
}

// --- Stepping ---------------------------------------------------------------------

CRect* CMyList::StepValue(CRect* dirty, int dir)
{
    // Taken before the step, because MeasureParts may widen the box; the caller has to redraw both
    // the old and the new area.
    CRect before;
    GetScreenRect(&before);
    // A reference into the list, so assigning to v changes the stored value. Each branch that does
    // so also renews m_valueText, which is what gets drawn.
    CVnt& v = ValueAt(0);
    if (v.GetType() == vntPoint) {
        // A complex value (from a program) has no step of its kind: its real
        // reading would be its modulus, and the value would be lost.
    } else if (m_valueKind == kInteger) {
        const long long next = static_cast<long long>(v.GetInt()) + dir * ListIntegerStep();
        // A step beyond the 32-bit range is dropped whole, leaving value and text as they were,
        // instead of wrapping or stopping at the limit.
        if (next >= INT32_MIN && next <= INT32_MAX) {
            v = CVnt(static_cast<int>(next));
            FormatIntCell(v.GetInt(), m_valueText);
        }
    } else if (m_valueKind == kReal && m_dms != 0) {
        // The value is kept in radians and moves by one unit of the last part shown: one degree
        // for a single part, 1/60 of a degree for two and 1/3600 for three.
        double step = kDegreeInRadians;
        if (m_dmsParts > 1)
            step /= std::pow(60.0, m_dmsParts - 1);
        const double next = v.GetReal() + dir * step;
        v = CVnt(next);
        m_valueText = FormatDms(next, m_dmsParts);
    } else if (m_valueKind == kReal) {
        // One unit of the last decimal shown: a precision of 2 steps by 0.01, before held keys
        // scale it.
        double step = std::pow(0.1, m_precision);
        ScaleStepByKeys(step, &IsKeyHeld);
        double next = v.GetReal();
        // A refused step leaves next unused, so neither the value nor its text changes.
        if (StepWithinRange(&next, dir * step)) {
            ValueAt(0) = CVnt(next);
            FormatNumberSpaced(next, m_valueText, m_precision);
        }
    }
    CRect after;
    // Comes after the text is renewed, as it measures m_valueText; the 0 lets the box grow but not
    // shrink.
    MeasureParts(&after, 0);
    *dirty = UnionOfListRects(before, after);
    return dirty;
}

// Adds the step to *v and tells whether it did. For a kRangeNumeric list, cells 1 and 2 hold the
// lower and upper limit, both allowed as values; without them each step is refused. Between 0 and
// 1, a step of 0.1 from 0.95 is rejected and the value stays 0.95, not 1.
bool CMyList::StepWithinRange(double* v, const double& step)
{
    if (GetDepKind() == kRangeNumeric) {
        const double next = *v + step;
        if (m_values.GetCount() < 3 || next < m_values[1].GetReal() || next > m_values[2].GetReal())
            return false;
    }
    *v += step;
    return true;
}

void CMyList::StepPrecision(int dir, int i)
{
    // The remainder of a negative number is negative in C++, so the count is added before the
    // second remainder: one step down from 0 gives kPrecisionCount - 1, and one step up from there
    // gives 0.
    SetPrecision(((m_precision + dir) % kPrecisionCount + kPrecisionCount) % kPrecisionCount);
    // Only a real shown as a decimal depends on the precision. Integers keep their text, and so do
    // degrees, whose parts StepAnglePrecision changes.
    if (m_dms == 0 && i >= 0 && i < m_values.GetCount() && m_values[i].GetType() != vntInt)
        SetValueTextFromVnt(m_values[i]);
}

// The counterpart of StepPrecision for degrees: the number of parts goes round in the same way.
// The value stays the same; only its text is made again.
void CMyList::StepAnglePrecision(int dir)
{
    SetDmsParts(((m_dmsParts + dir) % kDmsPartCount + kDmsPartCount) % kDmsPartCount);
    if (m_dms != 0)
        m_valueText = FormatDms(ValueAt(0).GetReal(), m_dmsParts);
}

// Takes a typed text as the new first value. All checks come before the first assignment, so a
// false result means that value, text and box are unchanged. FinishTextEdit relies on this when it
// has put the old text back.
bool CMyList::ParseTypedValue(const CString& typed)
{
    // Letters after a number are a typing slip the user hears about.
    if (!IsNumericText(typed)) {
        MessageBeep(0);
        return false;
    }
    CVnt value;
    bool sexagesimal = false;
    if (!ReadTypedListNumber(typed, value, sexagesimal))
        return false;
    // Degrees keep the text as typed.
    CString text = typed;
    // Any other number is written out again in the list's own format, so the text shows the
    // present precision and not the digits as typed.
    if (!sexagesimal) {
        if (value.GetType() == vntInt)
            FormatIntCell(value.GetInt(), text);
        else
            FormatNumberSpaced(value.GetReal(), text, m_precision);
    }
    // An empty list has no cell to compare with, so its m_valueKind tells which type is expected.
    const int current = m_values.IsEmpty() ? (m_valueKind == kInteger ? vntInt : vntDouble) : m_values[0].GetType();
    // The type must match exactly; nothing is converted here, since StepValue and the formatting
    // go by the kind the list already has.
    if (value.GetType() != current)
        return false;
    CRect before;
    GetScreenRect(&before);
    ValueAt(0) = value;
    m_valueText = text;
    CRect after;
    MeasureParts(&after, 0);
    InvalidateListArea(this, UnionOfListRects(before, after));
    return true;
}

// Switches the first value between degrees and a plain number, and renews its text and unit to
// match.
void CMyList::ToggleSexagesimal()
{
    // A complex value has no degrees to show: it stays as it is.
    if (!m_values.IsEmpty() && m_values[0].GetType() == vntPoint) {
        MessageBeep(0);
        return;
    }
    m_dms = m_dms != 0 ? 0 : 1;
    CVnt& v = ValueAt(0);
    if (m_dms != 0) {
        // Degrees are worked out from a real in radians, so an integer is turned into one: 1
        // becomes 1.0 and shows as about 57 degrees. Switching back does not restore the integer
        // kind.
        if (v.GetType() == vntInt) {
            v = CVnt(static_cast<double>(v.GetInt()));
            m_valueKind = kReal;
        }
        m_valueText = FormatDms(v.GetReal(), m_dmsParts);
        m_unit = LoadResString(kDegreesText);
    } else {
        FormatNumberSpaced(v.GetReal(), m_valueText, m_precision);
        GetUnitText(m_unit, m_valueKind, false);
    }
    // Still the old box, although the texts are already new: the corners move only in MeasureParts
    // or FitBoxToText below.
    CRect before;
    GetScreenRect(&before);
    // A constant needs MeasureParts for the widths it is drawn by. The other kinds go through
    // FitBoxToText, which also knows how to size a table.
    if (m_listKind == kConstant) {
        CRect after;
        MeasureParts(&after, 0);
        InvalidateListArea(this, UnionOfListRects(before, after));
    } else {
        InvalidateListArea(this, before);
        FitBoxToText();
        CRect after;
        GetScreenRect(&after);
        InvalidateListArea(this, after);
    }
}

// Besides what the base class does, a click on one of a constant's two blocks steps its value: up
// for the upper block, down for the lower. A click elsewhere ends here.
void CMyList::ShowInCommandBar(int x, int y)
{
    CTextObj::ShowInCommandBar(x, y);
    if (m_listKind != kConstant)
        return;
    CRect r;
    GetScreenRect(&r);
    r.NormalizeRect();
    const int pad = ListPad();
    const int middle = SaturatedMidpoint(r.top, r.bottom);
    CRect upper(r.left, r.top, SaturatedSum(r.left, pad, 1), middle);
    CRect lower(r.left, SaturatedSub(middle, 1), SaturatedSum(r.left, pad, 1), r.bottom);
    // For a box from row 0 to 20 the middle is 10. After this the upper area covers rows 1 to 8
    // and the lower one, deflated next, rows 10 to 18; a click on row 9, between them, does
    // nothing.
    upper.DeflateRect(1, 1);
    lower.DeflateRect(1, 1);
    const CPoint at(x, y);
    int dir = 0;
    if (upper.PtInRect(at))
        dir = 1;
    else if (lower.PtInRect(at))
        dir = -1;
    if (dir == 0)
        return;
    CRect dirty;
    StepValue(&dirty, dir);
    if (m_scheme != nullptr) {
        CRect more(0, 0, 0, 0);
        // The dependents are brought up to date after the step, as they are computed from the new
        // value. Their area joins the list's own, so one redraw shows both in agreement.
        m_scheme->UpdateDependents(&more, this);
        dirty = UnionOfListRects(dirty, more);
    }
    InvalidateListArea(this, dirty);
}

// Puts the text into the caption or the unit. The unit is chosen for a kHideCtrl list, and for a
// real value when Shift is given; an integer with Shift still gets a new caption.
void CMyList::TakeCommandBarText(const CString& text, bool shift)
{
    Update(false);
    const bool number = !m_values.IsEmpty() && m_values[0].GetType() == vntDouble;
    if (m_kind == kHideCtrl || (number && shift))
        m_unit = text;
    else
        m_text = text;
    CRect r;
    // Refreshes the widths a constant is drawn by; FitBoxToText then sees to the size of a table.
    MeasureParts(&r, 0);
    FitBoxToText();
    Update(false);
}

// Left and Right change how many digits or degree parts are shown, Up and Down change the value
// itself. Other keys are ignored.
void OnListArrowKey(CView* /*view*/, CMyList* list, UINT vk)
{
    if (list == nullptr)
        return;
    if (vk == kVirtualKeyLeft || vk == kVirtualKeyRight) {
        const int dir = vk == kVirtualKeyLeft ? -1 : 1;
        if (list->m_dms != 0)
            list->StepAnglePrecision(dir);
        else
            list->StepPrecision(dir, 0);
        if (list->IsTable())
            return;
        CRect before;
        list->GetScreenRect(&before);
        CRect after;
        // The 10 makes the box follow the text both ways, so it becomes narrower again when digits
        // are taken away.
        list->MeasureParts(&after, 10);
        InvalidateListArea(list, UnionOfListRects(before, after));
        return;
    }
    if (vk != kVirtualKeyUp && vk != kVirtualKeyDown)
        return;
    CRect dirty;
    list->StepValue(&dirty, vk == kVirtualKeyUp ? 1 : -1);
    if (list->m_scheme != nullptr) {
        CRect more(0, 0, 0, 0);
        list->m_scheme->UpdateDependents(&more, list);
        dirty = UnionOfListRects(dirty, more);
    }
    InvalidateListArea(list, dirty);
}

void CMyList::FinishTextEdit(CView* /*view*/, CDC* /*dc*/, CString* edited)
{
    // Compares addresses, not contents: it asks whether the value's own string was the one edited,
    // so a caption with the same letters does not count.
    if (edited == &m_valueText && m_listKind == kConstant) {
        // The edit wrote the typed text in place: it stands only when it
        // reads as a value of the same type.
        const CString typed = m_valueText;
        // The old text goes back before parsing, so a refused entry leaves the list showing its
        // stored value. The typed text was copied first, as this overwrites it.
        if (!m_values.IsEmpty())
            SetValueTextFromVnt(m_values[0]);
        ParseTypedValue(typed);
        return;
    }
    FitBoxToText();
    Update(false);
}
