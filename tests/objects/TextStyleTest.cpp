// The text style record: its stored form, the field copies, the program
// text it writes against a reference, and the five global styles made from
// the font preferences.
#include <gtest/gtest.h>

#include "core/Vnt.h"
#include "objects/ActiveResolution.h"
#include "objects/TextStyle.h"
#include "platform/Archive.h"
#include "support/ArchiveBytes.h"

namespace {

// Sets the same ten fields that SameStyle compares. A field added to the style belongs in both, or
// a copy or load that loses it goes unnoticed.
CTextStyle Emphasised()
{
    CTextStyle s;
    s.m_size = 21;
    s.m_format = 2;
    s.m_bold = 1;
    s.m_italic = 1;
    s.m_underline = 1;
    s.m_strikeOut = 1;
    s.m_textColor = RGB(10, 20, 30);
    s.m_backColor = RGB(40, 50, 60);
    s.m_backOn = 1;
    s.m_face = "Arial";
    return s;
}

// The format is compared too, so tests in which loading or copying adds the word break put that
// bit into the expected style first.
bool SameStyle(const CTextStyle& a, const CTextStyle& b)
{
    return a.m_size == b.m_size && a.m_format == b.m_format && a.m_bold == b.m_bold && a.m_italic == b.m_italic &&
           a.m_underline == b.m_underline && a.m_strikeOut == b.m_strikeOut && a.m_textColor == b.m_textColor &&
           a.m_backColor == b.m_backColor && a.m_backOn == b.m_backOn && a.m_face == b.m_face;
}

// Works on a copy since the parameter is const. An archive error is not caught here but passes to
// the caller, which the truncation test relies on.
CTextStyle Loaded(const std::vector<BYTE>& bytes)
{
    std::vector<BYTE> copy = bytes;
    CArchive ar(copy, CArchive::load);
    CTextStyle style;
    style.Serialize(ar);
    return style;
}

TEST(TextStyleTest, StoresTwentySixBytesAndTheFaceAndComesBackWithTheWordBreak)
{
    CTextStyle style = Emphasised();
    // Stored as 0 so that the word break seen after loading can only have come from the load; the
    // stored bytes below still hold 0.
    style.m_format = 0;
    const std::vector<BYTE> bytes = kvltest::Store([&](CArchive& ar) { style.Serialize(ar); });
    std::vector<BYTE> expected;
    kvltest::AppendDword(expected, 21);
    kvltest::AppendDword(expected, 0);
    expected.insert(expected.end(), {1, 1, 1, 1});
    kvltest::AppendDword(expected, RGB(10, 20, 30));
    kvltest::AppendDword(expected, RGB(40, 50, 60));
    // The background switch takes two bytes, while the four emphasis fields take one each.
    kvltest::AppendWord(expected, 1);
    const std::vector<BYTE> face = kvltest::StringBytes(CString("Arial"));
    expected.insert(expected.end(), face.begin(), face.end());
    EXPECT_EQ(bytes, expected);

    const CTextStyle back = Loaded(bytes);
    EXPECT_EQ(back.m_format, kTextStyleWordBreak);
    // Differs from the stored style in its format alone, so the comparison also shows that the
    // other fields return unchanged.
    CTextStyle withBreak = style;
    withBreak.m_format = kTextStyleWordBreak;
    EXPECT_TRUE(SameStyle(back, withBreak));
    // A plain copy keeps the format as it is.
    CTextStyle copied;
    // Declared first and assigned afterwards, so that the assignment operator is used and not the
    // copy constructor.
    copied = style;
    EXPECT_EQ(copied.m_format, 0u);
}

TEST(TextStyleTest, ATruncatedRecordIsAnArchiveError)
{
    CTextStyle style = Emphasised();
    const std::vector<BYTE> bytes = kvltest::Store([&](CArchive& ar) { style.Serialize(ar); });
    // Keeps the subtraction below from wrapping round, as size() is unsigned.
    ASSERT_GT(bytes.size(), 3u);
    // The face comes last, so dropping three bytes cuts into the letters of "Arial" and leaves the
    // fixed fields whole. A string that ends early must throw, not load shortened.
    const std::vector<BYTE> cut(bytes.begin(), bytes.begin() + static_cast<long>(bytes.size() - 3));
    EXPECT_THROW(Loaded(cut), CArchiveException);
}

TEST(TextStyleTest, CopyFieldCopiesTheSelectedFieldOnly)
{
    const CTextStyle src = Emphasised();
    struct Case {
        UINT what;
        // A plain function pointer, which is enough because the lambdas capture nothing.
        void (*expect)(const CTextStyle& got);
    };
    // Two selectors do more than copy one value. Field 1 adds the word break to the copied format,
    // and field 8 brings the background colour along with the switch when the source has it on;
    // field 7 copies the colour alone.
    const Case cases[] = {
        {0, [](const CTextStyle& g) { EXPECT_EQ(g.m_size, 21u); }},
        {1, [](const CTextStyle& g) { EXPECT_EQ(g.m_format, 2u | kTextStyleWordBreak); }},
        {2, [](const CTextStyle& g) { EXPECT_EQ(g.m_bold, 1); }},
        {3, [](const CTextStyle& g) { EXPECT_EQ(g.m_italic, 1); }},
        {4, [](const CTextStyle& g) { EXPECT_EQ(g.m_underline, 1); }},
        {5, [](const CTextStyle& g) { EXPECT_EQ(g.m_strikeOut, 1); }},
        {6, [](const CTextStyle& g) { EXPECT_EQ(g.m_textColor, RGB(10, 20, 30)); }},
        {7, [](const CTextStyle& g) { EXPECT_EQ(g.m_backColor, RGB(40, 50, 60)); }},
        {8,
         [](const CTextStyle& g) {
             EXPECT_EQ(g.m_backOn, 1);
             EXPECT_EQ(g.m_backColor, RGB(40, 50, 60));
         }},
        {9, [](const CTextStyle& g) { EXPECT_EQ(g.m_face, CString("Arial")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTextStyle target;
        // Starts without the word break, so in case 1 the bit must come from the copy.
        target.m_format = 0;
        // Taken before the copy. It later receives only the selected field, so any other field
        // that CopyField changed in target would make the two differ.
        CTextStyle untouched = target;
        target.CopyField(src, c.what);
        c.expect(target);
        // A fresh style given the same field equals it: nothing else moved.
        untouched.CopyField(target, c.what);
        EXPECT_TRUE(SameStyle(target, untouched));
    }
    CTextStyle all;
    all.CopyField(src, kStyleFieldAll);
    CTextStyle expected = src;
    // Copying everything treats the format as field 1 does: 2 becomes 2 with the word break added.
    expected.m_format |= kTextStyleWordBreak;
    EXPECT_TRUE(SameStyle(all, expected));
    CTextStyle none;
    const CTextStyle before = none;
    // 11 selects no field, and such a number must leave the whole style alone, its format
    // included.
    none.CopyField(src, 11);
    EXPECT_TRUE(SameStyle(none, before));
}

TEST(TextStyleTest, CopyingTheBackgroundOffLeavesItsColour)
{
    CTextStyle off = Emphasised();
    off.m_backOn = 0;
    // A colour unlike the target's, so that a wrongly copied one would show. The switched-on
    // counterpart is case 8 of the test above.
    off.m_backColor = RGB(1, 2, 3);
    CTextStyle target = Emphasised();
    target.CopyField(off, kStyleFieldBackground);
    EXPECT_EQ(target.m_backOn, 0);
    EXPECT_EQ(target.m_backColor, RGB(40, 50, 60));
}

TEST(TextStyleTest, ObjectParametersTakeSixValuesOrNone)
{
    CTextStyle style;
    style.m_format = 1;
    style.m_textColor = RGB(1, 2, 3);
    CVec<CVnt> values;
    // The values go in the order face, size, bold, italic, underline, strikeout.
    values.Add(CVnt(CString("Courier New")));
    // With the face this makes five values, one short, so the call below must change nothing, not
    // even the fields whose values are there.
    for (int v : {30, 1, 0, 1})
        values.Add(CVnt(v));
    const CTextStyle before = style;
    style.SetFromValues(values);
    EXPECT_TRUE(SameStyle(style, before));
    // The emphasis bytes take the low byte of their values.
    values.Add(CVnt(257));
    // The sixth value completes the set. 257 is 0x101, so strikeout becomes 1.
    style.SetFromValues(values);
    EXPECT_EQ(style.m_face, CString("Courier New"));
    EXPECT_EQ(style.m_size, 30u);
    EXPECT_EQ(style.m_bold, 1);
    EXPECT_EQ(style.m_italic, 0);
    EXPECT_EQ(style.m_underline, 1);
    EXPECT_EQ(style.m_strikeOut, 1);
    // The format and text colour are not among the six values and keep what they had before the
    // call.
    EXPECT_EQ(style.m_format, 1u);
    EXPECT_EQ(style.m_textColor, RGB(1, 2, 3));
}

TEST(TextStyleTest, ProgramTextNamesOnlyWhatDiffersFromTheReference)
{
    const CTextStyle ref = *GetReferenceTextStyle();
    struct Case {
        const char* what;
        void (*change)(CTextStyle& s);
        // Null stands for the ObjectParameters line, which the loop builds from the changed style
        // because face and size depend on the font preferences.
        const char* expected;
    };
    const Case cases[] = {
        {"the reference itself", [](CTextStyle&) {}, ""},
        {"only the background on", [](CTextStyle& s) {
             // A difference in the background writes only SetColorFill; size, face and emphasis
             // still match the reference, so no ObjectParameters line appears.
             s.m_backOn = 1;
             s.m_backColor = RGB(255, 255, 134);
         },
         "  SetColorFill( t , 255 , 255, 134 );\r\n"},
        {"only the size", [](CTextStyle& s) { s.m_size += 4; }, nullptr},
        {"the face in another case", [](CTextStyle& s) { s.m_face.MakeUpper(); }, nullptr},
        {"the text colour", [](CTextStyle& s) { s.m_textColor = RGB(255, 0, 0); }, "  SetColor( t , 255 , 0, 0 );\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTextStyle style = ref;
        // The format is never compared.
        style.m_format = 0x25;
        c.change(style);
        CString out;
        style.WriteProgramText(CString("t"), ref, out);
        if (c.expected != nullptr) {
            EXPECT_EQ(out, CString(c.expected));
            continue;
        }
        CString parameters;
        // One differing font field writes all six parameters. The face is compared with regard to
        // case, so the upper-case name counts as a difference. The four zeros are the emphasis
        // values, which no case changes.
        parameters.Format("  ObjectParameters( \"%s\" , %d , %d, %d , %d , %d );\r\n", style.m_face.GetString(),
                          static_cast<int>(style.m_size), 0, 0, 0, 0);
        EXPECT_EQ(out, parameters);
    }
}

TEST(TextStyleTest, TheGlobalStylesTakeTheFontPreferences)
{
    // The preferences are shared static state, so they are saved here and put back at the end for
    // the tests that follow.
    const CString fonts[3] = {TextData::s_iniFont, TextData::s_iniFontScript, TextData::s_iniFontTags};
    const int sizes[3] = {TextData::s_iniSize, TextData::s_iniSizeScript, TextData::s_iniSizeTags};
    TextData::s_iniFont = "Arial";
    TextData::s_iniSize = 17;
    TextData::s_iniFontScript = "Courier New";
    TextData::s_iniSizeScript = 11;
    TextData::s_iniFontTags = "Liberation Serif";
    TextData::s_iniSizeTags = 9;
    // Leaves a mark on the default style. The bold check in the loop then shows that
    // InitTextStyles resets the whole style, not just its face and size.
    GetDefaultTextStyle().m_bold = 1;
    InitTextStyles();

    // The word break belongs to the default and label styles only. The caption style follows no
    // preference: its face and size are fixed.
    struct Case {
        const CTextStyle* style;
        const char* face;
        UINT size;
        UINT format;
    } const cases[] = {
        {&GetDefaultTextStyle(), "Arial", 17, kTextStyleWordBreak},
        {GetEditorTextStyle(), "Courier New", 11, 0},
        {GetReferenceTextStyle(), "Arial", 17, 0},
        {GetDefaultLabelStyle(), "Liberation Serif", 9, kTextStyleWordBreak},
        {GetCaptionTextStyle(), "Times New Roman", 7, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.face);
        EXPECT_EQ(c.style->m_face, CString(c.face));
        EXPECT_EQ(c.style->m_size, c.size);
        EXPECT_EQ(c.style->m_format, c.format);
        EXPECT_EQ(c.style->m_bold, 0);
        EXPECT_EQ(c.style->m_textColor, RGB(0, 0, 0));
        EXPECT_EQ(c.style->m_backColor, RGB(255, 255, 255));
        EXPECT_EQ(c.style->m_backOn, 0);
    }

    // The checks above are EXPECTs, so a failing one still lets the test get here. InitTextStyles
    // must run after the preferences are restored, or the global styles would keep the test's
    // fonts.
    TextData::s_iniFont = fonts[0];
    TextData::s_iniFontScript = fonts[1];
    TextData::s_iniFontTags = fonts[2];
    TextData::s_iniSize = sizes[0];
    TextData::s_iniSizeScript = sizes[1];
    TextData::s_iniSizeTags = sizes[2];
    InitTextStyles();
}

// Held at namespace scope because the resolution source is a plain function pointer and cannot
// carry a value of its own.
int s_testResolution = 96;
void TestResolution(int* x, int* y) { *x = *y = s_testResolution; }

TEST(TextStyleTest, FontsFollowTheActiveResolution)
{
    CTextStyle style;
    style.m_size = 12;
    for (int dpi : {96, 300, 600}) {
        SCOPED_TRACE(dpi);
        s_testResolution = dpi;
        SetActiveResolutionSource(&TestResolution);
        CFont styled;
        ASSERT_TRUE(CreateStyleFont(styled, style));
        // Points to pixels at 72 points to the inch: 12 points give 16, 50 and 100 pixels at 96,
        // 300 and 600 dpi. The minus sign is the GDI convention for character height as opposed to
        // cell height.
        EXPECT_EQ(styled.LogFont().lfHeight, -MulDiv(12, dpi, 72));
        CFont point;
        ASSERT_TRUE(CreateScaledPointFont(point, 12, CString("Arial")));
        // This way of making a font may round differently, so one unit of difference is allowed.
        EXPECT_NEAR(point.LogFont().lfHeight, -12.0 * dpi / 72, 1.0);
        EXPECT_EQ(point.GetFaceName(), CString("Arial"));
    }
    // Takes the test's source out again, so that later tests do not go on using its last
    // resolution.
    SetActiveResolutionSource(nullptr);
}

} // namespace
