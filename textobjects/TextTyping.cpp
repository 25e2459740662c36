// Typing into a text, its keys, and breaking it into lines.
#include "core/KindIds.h"
#include "core/Palette.h"
#include "core/TaggedTextLayout.h"
#include "core/TextScan.h"
#include "platform/DC.h"
#include "platform/KeyState.h"
#include "textobjects/TextObj.h"

namespace {

// The Down key stops here: at size 6 the step to 5 is refused and the text keeps its 6.
constexpr UINT kLeastTypedTextSize = 6;
// A text shorter than this gets the typing shortcuts when its edit ends.
constexpr int kShortTypedText = 10;

// The last character typed goes over the one before the last '<': the
// placeholder of a completed sub or sup tag. Nothing has a place to go when
// the last '<' opens the text.
void TypeOverPlaceholder(CString& text)
{
    const int n = text.GetLength();
    const int lastTag = text.ReverseFind('<');
    // Refused when there is no '<', when it opens the text, or when it is itself the last
    // character. Otherwise "A<sub>x</sub>2" becomes "A<sub>2</sub>".
    if (lastTag < 1 || lastTag >= n - 1)
        return;
    const char typed = text[n - 1];
    text.Delete(n - 1);
    text.SetAt(lastTag - 1, typed);
}

// Judges the text by its last one or two characters, so it has to run after each typed piece. The
// text must not be empty, because the last character is read at once; AppendTypedText sees to
// that.
void ApplyTypingShortcuts(CString& text)
{
    const int n = text.GetLength();
    const char c = text[n - 1];
    if (c == '>') {
        // Without any '<' the tag starts at n and is empty, so a plain "a>" is left alone, while
        // "A<sub>" grows to "A<sub>x</sub>".
        const CString tag = text.Mid(text.ReverseFind('<') < 0 ? n : text.ReverseFind('<'));
        if (tag.Find(CString("sub")) >= 0)
            text += "x</sub>";
        else if (tag.Find(CString("sup")) >= 0)
            text += "y</sup>";
        return;
    }
    if (n < 2 || c == ' ')
        return;
    const char before = text[n - 2];
    // "A_2" turns into "A<sub>2</sub>" and "A^2" into "A<sup>2</sup>".
    if (before == '_' || before == '^') {
        const CString tag = before == '_' ? CString("sub") : CString("sup");
        text.Delete(n - 2, 2);
        text += "<" + tag + ">" + CString(c) + "</" + tag + ">";
    } else if (before == '>' && text.Find('<') >= 0) {
        TypeOverPlaceholder(text);
    }
}

} // namespace

void CTextObj::AppendTypedText(CView* view, const CString& typed)
{
    m_text += typed;
    // The text of a formula keeps its characters as typed, since '_', '^' and '<' must not turn
    // into tags there.
    if (m_text.IsEmpty() || StartsWithWord(m_text, CString("formula")))
        return;
    ApplyTypingShortcuts(m_text);
    // Only a text of one line has its box fitted again; one with line breaks keeps the box it has.
    if (m_text.Find(CString("\r\n")) < 0)
        FitTextBox(view, m_text, m_style, 2, 2, m_a, m_b, TRUE);
}

void CTextObj::OnArrowKey(UINT vk)
{
    switch (static_cast<int>(vk)) {
    case kVirtualKeyUp:
    case kVirtualKeyDown: {
        const UINT size = vk == kVirtualKeyUp ? m_style.m_size + 1 : m_style.m_size - 1;
        // The first test also covers size 0, where the unsigned step down would wrap round to a
        // huge number.
        if (m_style.m_size < 1 || size < kLeastTypedTextSize)
            return;
        m_style.m_size = size;
        if (IsKeyHeld(kVirtualKeyF7)) {
            GetDefaultTextStyle().m_size = size;
            TextData::s_iniSize = static_cast<int>(size);
        }
        break;
    }
    case kVirtualKeyRight:
    case kVirtualKeyLeft: {
        const int at = FindPaletteColor(m_style.m_textColor);
        if (at < 0)
            return;
        const int count = GetPaletteColorCount();
        // Left goes forward by count - 1 instead of back by 1, so the remainder never meets a
        // negative number: with 16 colours, left from 0 gives 15 % 16 = 15.
        const int step = vk == kVirtualKeyRight ? 1 : count - 1;
        m_style.m_textColor = GetPaletteColor((at + step) % count);
        break;
    }
    default: return;
    }
    Update(false);
}

void CTextObj::ToggleBold() { m_style.m_bold = m_style.m_bold != 0 ? 0 : 1; }

void CTextObj::WrapToBox(CDC* dc)
{
    if (dc == nullptr)
        return;
    CFont font;
    if (!CreateStyleFont(font, m_style))
        return;
    const CFont old = dc->SelectObject(font);
    CRect box;
    GetScreenRect(&box);
    box.NormalizeRect();
    CStringArray lines;
    if (WrapTextToWidth(*dc, box, m_text, lines) > 0) {
        CString joined;
        for (int i = 0; i < lines.GetSize(); ++i)
            joined += lines[i];
        // The pieces are joined with nothing between them, so the breaks must already be inside
        // them. When no lines come back the text stays as it was.
        m_text = joined;
    }
    dc->SelectObject(old);
    Update(false);
}

void CTextObj::SetLineBreaks(int kind, CDC* dc)
{
    if (kind == kLineBreak) {
        WrapToBox(dc);
    } else if (kind == kLineBreakRemove) {
        m_text.Replace(CString("\r\n"), CString(" "));
        Update(false);
    }
}

void CTextObj::FinishTextEdit(CView* view, CDC* dc, CString* edited)
{
    // Compares addresses: only an edit of this object's own text gets the shortcuts. The empty
    // string adds nothing and just runs them over the text as it stands.
    if (edited == &m_text && m_text.GetLength() < kShortTypedText)
        AppendTypedText(view, CString());
    WrapToBox(dc);
    RepairBox();
    Update(false);
}
