// The five global text styles and the font preferences they start from.
#include "objects/TextStyle.h"

CString TextData::s_iniFont("Times New Roman");
CString TextData::s_iniFontScript("Times New Roman");
CString TextData::s_iniFontTags("Times New Roman");
int TextData::s_iniSize = 14;
int TextData::s_iniSizeScript = 14;
int TextData::s_iniSizeTags = 14;

namespace {

// Black on white, no emphasis, no background: what every global style is
// apart from its face, size and format.
CTextStyle GlobalStyleOf(const CString& face, int size, UINT format)
{
    CTextStyle style;
    style.m_face = face;
    style.m_size = static_cast<UINT>(size);
    style.m_format = format;
    return style;
}

void ResetGlobalStyle(CTextStyle& style, const CString& face, int size, UINT format)
{
    style = GlobalStyleOf(face, size, format);
}

constexpr char kCaptionFace[] = "Times New Roman";
constexpr int kCaptionSize = 7;

} // namespace

// Until the preferences are taken, each holds what it is made of by default.
CTextStyle& GetDefaultTextStyle()
{
    static CTextStyle style = GlobalStyleOf(TextData::s_iniFont, TextData::s_iniSize, kTextStyleWordBreak);
    return style;
}

CTextStyle* GetEditorTextStyle()
{
    static CTextStyle style = GlobalStyleOf(TextData::s_iniFontScript, TextData::s_iniSizeScript, 0);
    return &style;
}

CTextStyle* GetReferenceTextStyle()
{
    static CTextStyle style = GlobalStyleOf(TextData::s_iniFont, TextData::s_iniSize, 0);
    return &style;
}

CTextStyle* GetDefaultLabelStyle()
{
    static CTextStyle style = GlobalStyleOf(TextData::s_iniFontTags, TextData::s_iniSizeTags, kTextStyleWordBreak);
    return &style;
}

CTextStyle* GetCaptionTextStyle()
{
    static CTextStyle style = GlobalStyleOf(CString(kCaptionFace), kCaptionSize, 0);
    return &style;
}

void InitDefaultTextStyle()
{
    ResetGlobalStyle(GetDefaultTextStyle(), TextData::s_iniFont, TextData::s_iniSize, kTextStyleWordBreak);
    ResetGlobalStyle(*GetCaptionTextStyle(), CString(kCaptionFace), kCaptionSize, 0);
}

void InitEditorTextStyle()
{
    ResetGlobalStyle(*GetEditorTextStyle(), TextData::s_iniFontScript, TextData::s_iniSizeScript, 0);
}

void InitReferenceTextStyle()
{
    ResetGlobalStyle(*GetReferenceTextStyle(), TextData::s_iniFont, TextData::s_iniSize, 0);
}

void InitLabelTextStyle()
{
    ResetGlobalStyle(*GetDefaultLabelStyle(), TextData::s_iniFontTags, TextData::s_iniSizeTags, kTextStyleWordBreak);
}

void InitTextStyles()
{
    InitDefaultTextStyle();
    InitEditorTextStyle();
    InitReferenceTextStyle();
    InitLabelTextStyle();
}
