// The text object's record, copies, drawing and the object interface.
#include "textobjects/TextObj.h"

#include <algorithm>
#include <cmath>

#include "core/KindIds.h"
#include "core/TextScan.h"
#include "core/Tolerance.h"
#include "objects/CommandBar.h"
#include "objects/Eps.h"
#include "objects/MarkupText.h"
#include "platform/Archive.h"
#include "platform/DC.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"
#include "textobjects/TextCode.h"

IMPLEMENT_SERIAL(CTextObj, CMyObj, 0)

int CTextObj::s_labelPrecision = 3;
int CTextObj::s_anglePrecision = 2;
int CTextObj::s_VerticesLabelsFirstIndex = 0;

namespace {

constexpr int kCommandBarTextLength = 20;
// A box dragged out over fewer pixels than this is taken for a click.
constexpr int kDegenerateTextBoxPixels = 4;

// A new object's style: the default style's face and size, nothing else of it.
CTextStyle NewTextStyle()
{
    CTextStyle style;
    style.m_size = GetDefaultTextStyle().m_size;
    style.m_face = GetDefaultTextStyle().m_face;
    return style;
}

// The selectors for which SetValues turns the given value into text with ToText.
bool IsTextValueSelector(int selector)
{
    return selector == kInteger || selector == kReal || selector == kMatrix || selector == kSymbolic ||
           selector == kPoint || selector == kText;
}

// values[i], or the empty value beyond the end.
CVnt TextValueAt(const CVec<CVnt>& values, int i) { return i < values.GetCount() ? values[i] : CVnt(); }

} // namespace

CTextObj::CTextObj() : m_style(NewTextStyle()) {}

CTextObj::CTextObj(const CTextObj& src) : CMyObj(src) { AssignText(src); }

CTextObj& CTextObj::operator=(const CTextObj& src)
{
    if (this != &src) {
        CMyObj::operator=(src);
        AssignText(src);
    }
    return *this;
}

// Shared by the copy constructor and the assignment, which both copy the CMyObj part themselves
// first. The edit flag is cleared because a running edit belongs to the source object, not to its
// copy.
void CTextObj::AssignText(const CTextObj& src)
{
    m_text = src.m_text;
    m_style = src.m_style;
    m_inEdit = 0;
}

void CTextObj::Serialize(CArchive& ar)
{
    CMyObj::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<WORD>(m_inEdit);
        m_style.Serialize(ar);
        ar << m_text;
        return;
    }
    WORD inEdit = 0;
    // The flag must be read although it is dropped: without this, the style and the text after it
    // would be read from the wrong place in the archive.
    ar >> inEdit;
    m_inEdit = 0;
    m_style.Serialize(ar);
    ar >> m_text;
}

// The nothrow form gives null when there is no memory for the object, so callers have to test the
// result.
CMyObj* CTextObj::Clone() const { return new (std::nothrow) CTextObj(*this); }

void CTextObj::SetAllPoints(const Ccmplx& p)
{
    m_text = LoadResString(kNewTextText);
    m_a = p;
    m_b = p;
    m_inEdit = 0;
}

void CTextObj::ApplyDefaultStyle() { m_style.CopyField(GetDefaultTextStyle(), kStyleFieldAll); }

void CTextObj::WriteCode(CScrGenData* writer, CString& name, CString& text)
{
    // All three parts append to the same string. The style comes last because SetText in the
    // generated program sets the default style and would undo style statements placed before it.
    WriteTextBoxCode(writer, name, this, text);
    WriteTextCode(writer, name, m_text, text);
    WriteStyleProgramText(name, text);
}

CRect* CTextObj::GetScreenRect(CRect* out)
{
    *out = TextBoxToDeviceRect(m_a, m_b);
    return out;
}

BOOL CTextObj::IsDegenerate()
{
    // Measures the diagonal in pixels, so the answer follows the current mapping and not a fixed
    // world size: 3 pixels count as degenerate, 4 do not.
    return WorldLengthToPixelsX(m_a.Distance(m_b)) < kDegenerateTextBoxPixels ? TRUE : FALSE;
}

void CTextObj::DrawTextInBox(CDC* dc, const CRect& box)
{
    const COLORREF oldColor = dc->SetTextColor(m_style.m_textColor);
    // Transparent mode keeps the letters from painting their own background over the drawing or
    // over the fill below.
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    if (m_style.m_backOn != 0) {
        // FillSolidRect changes the context's background colour as a side effect, so the old one
        // is saved and put back.
        const COLORREF oldBack = dc->GetBkColor();
        dc->FillSolidRect(box, m_style.m_backColor);
        dc->SetBkColor(oldBack);
    }
    DrawStyledMarkup(dc, m_style, m_text, box, m_style.m_format);
    dc->SetBkMode(oldMode);
    dc->SetTextColor(oldColor);
}

void CTextObj::Draw(CDC* dc)
{
    if (dc == nullptr)
        return;
    CRect box;
    // The rectangle is taken from the corners at every call, so a moved or refitted box needs no
    // further step before drawing.
    GetScreenRect(&box);
    DrawTextInBox(dc, box);
    DrawHighlight(dc, false);
}

void CTextObj::DrawHighlight(CDC* dc, bool /*closed*/) { DrawHoverFrame(dc); }

int CTextObj::SnapToVertex(Ccmplx& /*p*/, int /*flag*/) { return -1; }

void CTextObj::SetFillColor(COLORREF color)
{
    m_style.m_backColor = color;
    m_style.m_backOn = 1;
}

void CTextObj::SetFrameColor(COLORREF color) { m_style.m_textColor = color; }

void CTextObj::GetValues(int selector, CVec<CVnt>& out)
{
    if (selector != kText) {
        CMyObj::GetValues(selector, out);
        return;
    }
    // Clearing first makes the result exactly one value for kText, whatever the caller's array
    // held.
    out.RemoveAll();
    out.Add(CVnt(m_text));
}

void CTextObj::SetValues(CVec<CVnt>& in)
{
    // in[0] is not read. Entries beyond the end of the list count as empty values, so a short list
    // causes no access out of range.
    const int selector = TextValueAt(in, 1).GetInt();
    if (IsTextValueSelector(selector)) {
        // Only a box small in both directions is replaced, as the larger difference decides; a box
        // with just one side near zero stays. World y grows upwards, so A = (2, 5) gets B = (5,
        // 4), to the right and below.
        if (IsBelowEps(std::max(std::fabs(m_a.x - m_b.x), std::fabs(m_a.y - m_b.y))))
            m_b = m_a + Ccmplx(3, -1);
        m_text = TextValueAt(in, 2).ToText();
    } else if (selector == kRect) {
        // Both box selectors read the corners from in[2] and in[3]; with kAll the text therefore
        // moves from in[2] to in[4].
        m_a = TextValueAt(in, 2).GetPoint();
        m_b = TextValueAt(in, 3).GetPoint();
    } else if (selector == kAll) {
        m_a = TextValueAt(in, 2).GetPoint();
        m_b = TextValueAt(in, 3).GetPoint();
        m_text = TextValueAt(in, 4).ToText();
    }
}

void CTextObj::CopyFrom(CMyObj* other, int selector)
{
    if (other == nullptr)
        return;
    // The box is copied before the cast below, so an object that is no text can still give its
    // box; text and style need a source from the text family.
    if (selector == kRect || selector == kAll)
        CMyObj::CopyFrom(other, selector);
    auto* text = dynamic_cast<CTextObj*>(other);
    if (text == nullptr)
        return;
    if (selector == kString || selector == kAll)
        m_text = text->m_text;
    if (selector == kDrawing || selector == kAll)
        m_style.CopyField(text->m_style, kStyleFieldAll);
}

void CTextObj::WriteEps(CEps* eps)
{
    if (eps != nullptr)
        eps->WriteText(m_text, m_style, m_a, m_b);
}

void CTextObj::SetParameters(CVec<CVnt>& values) { m_style.SetFromValues(values); }

void CTextObj::ShowInCommandBar(int /*a*/, int /*b*/)
{
    // A text of 25 characters shows its first 20 and the dots; one of exactly 20 is shown whole.
    CString shown = m_text.Left(kCommandBarTextLength);
    if (m_text.GetLength() > kCommandBarTextLength)
        shown += " ...";
    ShowNameInCommandBar(shown);
}

bool CTextObj::MayBecomeFormula() const { return StartsWithWord(m_text, CString("formula")); }

void CTextObj::SetTextDefaultStyle(const CString& text)
{
    m_inEdit = 0;
    m_text = text;
    m_style.CopyField(GetDefaultTextStyle(), kStyleFieldAll);
}

void CTextObj::SetStyle(const CTextStyle& style, UINT what) { m_style.CopyField(style, what); }

void CTextObj::WriteStyleProgramText(const CString& var, CString& out) const
{
    // The default style is read at the moment of writing, so the same text can give different
    // statements after the default has changed.
    m_style.WriteProgramText(var, GetDefaultTextStyle(), out);
}

// IsKindOf also accepts derived classes, so rotated texts and the rest of the family pass; null
// gives false.
bool IsTextFamily(const CMyObj* obj) { return obj != nullptr && obj->IsKindOf(RUNTIME_CLASS(CTextObj)); }
