// The text object itself: its record, copies, values and program text, its
// drawing into a picture, and the box it is given and fitted into.
#include <gtest/gtest.h>

#include <QImage>

#include "TextViewFixture.h"
#include "core/KindIds.h"
#include "core/Tolerance.h"
#include "core/Vnt.h"
#include "objects/ActiveResolution.h"
#include "objects/CommandBar.h"
#include "objects/MarkupText.h"
#include "platform/Archive.h"
#include "platform/QtDC.h"
#include "support/ArchiveBytes.h"
#include "textobjects/TextCreation.h"
#include "textobjects/TextObj.h"

namespace {

using texttest::TextViewTest;

// Takes a text object through storing, copying, setting by values, fitting and drawing, and checks
// the state it ends in. A box is held as two world corners, m_a at the upper left and m_b at the
// lower right, with y growing upwards, so m_b.y is normally the smaller. Most box checks turn
// these corners into pixels with Box and compare them with what Measured gives for the same text
// and style, so no expectation depends on the metrics of an installed font. Conversions go through
// the sheet's global scale and unit, which UseSheet changes.
class TextObjectTest : public TextViewTest {
protected:
    static CSize Measured(const CString& text, const CTextStyle& style)
    {
        // Measuring needs a device for its fonts but draws nothing, so a single pixel is enough.
        CMemoryDC dc(1, 1);
        return MeasureText(&dc, text, style, true);
    }
    static CRect Box(CMyObj* obj)
    {
        CRect r;
        obj->GetScreenRect(&r);
        return r;
    }
};

// A style with visible settings in size, weight, both colours and face, used to see whether a
// style travels with a copy or a record.
CTextStyle Coloured()
{
    CTextStyle style;
    style.m_size = 18;
    style.m_bold = 1;
    style.m_textColor = RGB(200, 0, 0);
    style.m_backColor = RGB(0, 0, 200);
    style.m_backOn = 1;
    style.m_face = "Liberation Sans";
    return style;
}

TEST_F(TextObjectTest, TheRecordIsTheObjectsThenTheEditFlagTheStyleAndTheText)
{
    CTextObj* text = AddText(CString("α<sub>1</sub>"), {-1, 2}, {3, 1});
    text->m_style = Coloured();
    // Set so that the loaded object can show that the flag is not taken over from the record.
    text->m_inEdit = 1;
    const std::vector<BYTE> bytes = kvltest::Store([&](CArchive& ar) { text->Serialize(ar); }, m_doc.get());
    // The object part, then WORD 1, the style record and the text.
    const std::vector<BYTE> tail = kvltest::StringBytes(CString("α<sub>1</sub>"));
    // Guards the next check, which steps back from the end by the length of the tail and would
    // leave the buffer if the record were shorter.
    ASSERT_GT(bytes.size(), tail.size());
    EXPECT_TRUE(std::equal(tail.begin(), tail.end(), bytes.end() - static_cast<long>(tail.size())));

    std::vector<BYTE> copy = bytes;
    CArchive ar(copy, CArchive::load);
    ar.m_pDocument = m_doc.get();
    CTextObj back;
    back.Serialize(ar);
    EXPECT_EQ(back.m_text, text->m_text);
    // The record was stored with the flag at 1, yet a loaded text is never in the middle of an
    // edit.
    EXPECT_EQ(back.m_inEdit, 0);
    EXPECT_EQ(back.m_a, text->m_a);
    EXPECT_EQ(back.m_b, text->m_b);
    EXPECT_EQ(back.m_style.m_textColor, RGB(200, 0, 0));
    EXPECT_EQ(back.m_style.m_format, kTextStyleWordBreak);
    // What was read stores again byte for byte (the flag as it is now).
    text->m_inEdit = 0;
    EXPECT_EQ(kvltest::Store([&](CArchive& out) { back.Serialize(out); }, m_doc.get()),
              kvltest::Store([&](CArchive& out) { text->Serialize(out); }, m_doc.get()));
}

TEST_F(TextObjectTest, ADamagedRecordIsAnArchiveError)
{
    CTextObj* text = AddText(CString("abc"), {-1, 2}, {3, 1});
    const std::vector<BYTE> bytes = kvltest::Store([&](CArchive& ar) { text->Serialize(ar); }, m_doc.get());
    ASSERT_GT(bytes.size(), 2u);
    // The text's length says more than there is.
    std::vector<BYTE> cut(bytes.begin(), bytes.begin() + static_cast<long>(bytes.size() - 2));
    CArchive ar(cut, CArchive::load);
    CTextObj back;
    // Loading must throw and not return with a shortened text.
    EXPECT_THROW(back.Serialize(ar), CArchiveException);
}

TEST_F(TextObjectTest, CopiesTakeTextAndStyleButNeverTheEditFlag)
{
    CTextObj* text = AddText(CString("κείμενο"), {-1, 2}, {3, 1});
    text->m_style = Coloured();
    text->m_inEdit = 1;
    // Clone hands over ownership through the base type. The cast then proves that the copy is a
    // full text object and not just its base part.
    std::unique_ptr<CMyObj> clone(text->Clone());
    auto* copy = dynamic_cast<CTextObj*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->m_text, text->m_text);
    EXPECT_EQ(copy->m_style.m_face, CString("Liberation Sans"));
    EXPECT_EQ(copy->m_inEdit, 0);
    CTextObj assigned;
    // Assignment is a separate path from Clone and must leave out the flag in the same way.
    assigned = *text;
    EXPECT_EQ(assigned.m_inEdit, 0);
    EXPECT_EQ(assigned.m_style.m_backOn, 1);
}

TEST_F(TextObjectTest, ValuesSetTheTextTheBoxOrBoth)
{
    CTextObj* text = AddText(CString("a"), {1, 1}, {1, 1});
    CVec<CVnt> values;
    // Entry 0 is a placeholder, entry 1 carries the selector, and the data starts at entry 2.
    values.Add(CVnt());
    values.Add(CVnt::MakeKind(kReal));
    values.Add(CVnt(2.5));
    text->SetValues(values);
    // A degenerate box takes the size (3, 1) first.
    EXPECT_EQ(text->m_b, Ccmplx(4, 0));
    EXPECT_EQ(text->m_text, CVnt(2.5).ToText());

    CVec<CVnt> all;
    all.Add(CVnt());
    // With this selector the data is the two corners followed by the text, in that order.
    all.Add(CVnt::MakeKind(kAll));
    all.Add(CVnt(Ccmplx(-5, 5)));
    all.Add(CVnt(Ccmplx(-1, 3)));
    all.Add(CVnt(CString("όλα")));
    text->SetValues(all);
    EXPECT_EQ(text->m_a, Ccmplx(-5, 5));
    EXPECT_EQ(text->m_b, Ccmplx(-1, 3));
    EXPECT_EQ(text->m_text, CString("όλα"));

    // A selector beyond the list, or none known, changes nothing.
    CVec<CVnt> unknown;
    unknown.Add(CVnt());
    unknown.Add(CVnt::MakeKind(kCircle));
    // The selector is present but is not one a text understands, so box and text stay as they are.
    text->SetValues(unknown);
    CVec<CVnt> shortList;
    // An empty list has no entry for the selector, so its length must be checked before it is
    // read.
    text->SetValues(shortList);
    EXPECT_EQ(text->m_text, CString("όλα"));

    CVec<CVnt> out;
    text->GetValues(kText, out);
    ASSERT_EQ(out.GetCount(), 1);
    EXPECT_EQ(*out[0].GetString(), CString("όλα"));
    text->GetValues(kRect, out);
    // The same list is passed again without being emptied. Two entries, not three, show that
    // GetValues clears it before adding the corners.
    ASSERT_EQ(out.GetCount(), 2);
    EXPECT_EQ(out[0].GetPoint(), Ccmplx(-5, 5));
}

TEST_F(TextObjectTest, CopyFromTakesTheBoxTheTextOrTheStyle)
{
    CTextObj* from = AddText(CString("πηγή"), {-4, 4}, {-2, 3});
    from->m_style = Coloured();
    struct Case {
        int selector;
        bool box;
        bool text;
        bool style;
    } const cases[] = {
        {kRect, true, false, false},
        {kString, false, true, false},
        {kDrawing, false, false, true},
        {kAll, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selector);
        // A fresh target for each selector, with corners and text unlike the source's, so nothing
        // copied by an earlier case can carry over.
        CTextObj to;
        to.m_text = "x";
        to.m_a = Ccmplx(1, 1);
        to.m_b = Ccmplx(2, 0);
        to.CopyFrom(from, c.selector);
        // Each comparison is held against the table, so a part copied without being asked for
        // fails just as a missing one does.
        EXPECT_EQ(to.m_a == from->m_a, c.box);
        EXPECT_EQ(to.m_text == from->m_text, c.text);
        EXPECT_EQ(to.m_style.m_textColor == from->m_style.m_textColor, c.style);
    }
}

TEST_F(TextObjectTest, ProgramTextNamesOnlyTheStylesDifferencesFromWhatSetTextGives)
{
    CTextObj* text = AddText(CString("t"), {0, 0}, {1, -1});
    // Starts from the default style, for which no program text is needed, so the first call must
    // leave the output empty.
    text->m_style = GetDefaultTextStyle();
    CString name("txt");
    CString out;
    text->WriteCode(nullptr, name, out);
    EXPECT_TRUE(out.IsEmpty());
    text->SetFillColor(RGB(1, 2, 3));
    text->SetFrameColor(RGB(4, 5, 6));
    text->WriteCode(nullptr, name, out);
    // The text colour line comes first although the fill was set first: the order is that of
    // WriteCode, not of the changes. The spacing is compared exactly.
    EXPECT_EQ(out, CString("  SetColor( txt , 4 , 5, 6 );\r\n  SetColorFill( txt , 1 , 2, 3 );\r\n"));
}

TEST_F(TextObjectTest, TheCommandBarShowsTheFirstTwentyCharacters)
{
    // Static so that the lambda can use it without a capture, which it must not have if it is to
    // serve as a plain function pointer.
    static CString shown;
    SetCommandBarNameReceiver([](const CString& name) { shown = name; });
    CTextObj* text = AddText(CString("0123456789abcdefghijKLM"), {0, 0}, {1, -1});
    text->ShowInCommandBar(0, 0);
    // The text has 23 characters: the first 20 are kept, and the dots after a space stand for KLM.
    EXPECT_EQ(shown, CString("0123456789abcdefghij ..."));
    text->m_text = "short";
    text->ShowInCommandBar(0, 0);
    EXPECT_EQ(shown, CString("short"));
    // Removes the receiver so that later tests do not report into this one.
    SetCommandBarNameReceiver(nullptr);
}

TEST_F(TextObjectTest, ANewTextsBoxIsItsMeasuredTextAndTwoPixelsWhateverTheUnit)
{
    struct Case {
        bool centimetres;
        int scale;
        int ox;
        int oy;
    } const cases[] = {
        {false, 20, 300, 200}, {true, 20, 300, 200}, {true, 7, 20, 380}, {false, 113, 590, 10}, {true, 113, -400, 900},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "cm " << c.centimetres << " scale " << c.scale);
        UseSheet(c.centimetres, c.scale, c.ox, c.oy);
        const CPoint at(137, 91);
        // Size 0 asks for the default text size, as the last check of the loop confirms. The point
        // is in pixels and becomes the upper left corner of the box.
        CTextObj* text = CreateTextObject(&m_view, CString("Σ<sub>k</sub> = <b>42</b>"), 0, at, TRUE);
        ASSERT_NE(text, nullptr);
        const CSize size = Measured(text->m_text, text->m_style);
        // The two extra pixels are added once to the width and once to the height, not on each
        // side.
        EXPECT_EQ(Box(text), CRect(at.x, at.y, at.x + size.cx + 2, at.y + size.cy + 2));
        // The shown box is g times the stored one.
        const Ccmplx stored = text->m_b - text->m_a;
        // Stored corners are in the sheet's unit. Multiplied by the unit factor they must equal
        // the pixel width times the units per pixel, for inches and centimetres alike.
        EXPECT_NEAR(stored.x * s_unitFactor, (size.cx + 2) * s_unitsPerPixelX, 1e-9 * size.cx);
        // A larger size set at creation, and the size of a new text as default.
        CTextObj* big = CreateTextObject(&m_view, CString("W"), 40, at, TRUE);
        ASSERT_NE(big, nullptr);
        EXPECT_EQ(big->m_style.m_size, 40u);
        EXPECT_GT(Box(big).Height(), Box(text).Height());
        EXPECT_EQ(text->m_style.m_size, GetDefaultTextStyle().m_size);
    }
    // Without a view there is no document or scale to work with, and the result is null instead of
    // a text.
    EXPECT_EQ(CreateTextObject(nullptr, CString("x"), 0, CPoint(1, 1), TRUE), nullptr);
}

// Kept outside the test because the resolution source is a plain function with no argument through
// which a value could be passed.
int s_textObjectResolution = 96;
void TextObjectResolution(int* x, int* y) { *x = *y = s_textObjectResolution; }

TEST_F(TextObjectTest, MeasuringFollowsTheResolutionTheFontsAreMadeFor)
{
    const CString text("<b>abcdefghijklmnop</b><i>qrstuvwxyz</i>");
    const CTextStyle& style = GetDefaultTextStyle();
    SetActiveResolutionSource(&TextObjectResolution);
    CSize at96;
    ASSERT_TRUE(MeasureTextInActiveView(text, style, true, &at96));
    // Changed between two measurements of the same text and style, so a width remembered from the
    // first would be wrong for the second.
    s_textObjectResolution = 384;
    CSize at384;
    ASSERT_TRUE(MeasureTextInActiveView(text, style, true, &at384));
    s_textObjectResolution = 96;
    SetActiveResolutionSource(nullptr);
    // Four times the resolution, four times the width: the tags measured at
    // one resolution are not taken off at the other.
    EXPECT_NEAR(at384.cx, 4.0 * at96.cx, 0.08 * 4.0 * at96.cx);
    // Without this, two widths of zero would pass the comparison above.
    EXPECT_GT(at96.cx, 0);
}

TEST_F(TextObjectTest, FittingOnlyGrowsWhatIsTooSmall)
{
    CTextObj* text = AddText(CString("x"), {-5, 5}, {5, -5});
    const CRect large = Box(text);
    // The box is ten units wide and high, far more than one letter needs, so fitting must leave it
    // alone.
    text->FitBox(&m_view, text->m_text, 2, 2, TRUE);
    EXPECT_EQ(Box(text), large);
    // Narrow and high: only the width grows, to the text and its padding.
    text->m_text = "a long line of text";
    // Now 0.1 units wide but still ten high, so the two directions can be seen to be judged
    // separately.
    text->m_b = Ccmplx(-4.9, -5);
    text->FitBox(&m_view, text->m_text, 2, 2, TRUE);
    const CSize size = Measured(text->m_text, text->m_style);
    EXPECT_EQ(Box(text).Width(), size.cx + 2);
    EXPECT_EQ(Box(text).Height(), large.Height());
}

TEST_F(TextObjectTest, ABoxInRectTakesTheRectangle)
{
    for (bool cm : {false, true}) {
        UseSheet(cm);
        const CRect rect(50, 60, 250, 90);
        CMyObj* text = CreateTextInRect(&m_view, CString("box"), 0, rect);
        ASSERT_NE(text, nullptr);
        // The rectangle wins over the measured text: the box is 200 by 30 pixels whatever the word
        // needs, in either unit.
        EXPECT_EQ(Box(text), rect);
    }
}

TEST_F(TextObjectTest, BoxSizesRepairsAndTheEditorsMinimum)
{
    CTextObj* text = AddText(CString("x"), {1, 1}, {1, 1});
    text->SetBoxSize(2, 0.5);
    // Width runs to the right and height downwards from A at (1, 1), giving (1 + 2, 1 - 0.5).
    EXPECT_EQ(text->m_b, Ccmplx(3, 0.5));
    text->SetBoxSize(0, 0);
    EXPECT_NEAR(text->m_b.x, 1.5, 1e-12);
    // A zero size is replaced by half a unit of width and one line of the default text size in
    // height. With s_scaleX at 96 and a size of 12, the line is 96 x 12 / 72 = 16 pixels, turned
    // into units.
    EXPECT_NEAR(text->m_b.y, 1 - s_scaleX * static_cast<int>(GetDefaultTextStyle().m_size) / 72 * s_unitsPerPixelX,
                1e-12);
    EXPECT_FALSE(text->IsDegenerate());
    text->m_b = Ccmplx(1.05, 1.05);
    // B is 0.05 to the right of A and 0.05 above it, too little for a box.
    EXPECT_TRUE(text->IsDegenerate());

    // Corners crossed by a drag are put back right of and below A.
    text->m_b = Ccmplx(0, 2);
    text->RepairBox();
    // B was one unit left of A and one above. It is not mirrored, which would give (2, 0), but set
    // half a unit right of and below A.
    EXPECT_EQ(text->m_b, Ccmplx(1.5, 0.5));

    const int inch = GetActiveResolutionX();
    CRect small;
    CTextObj::InflateToMinimum(&small, CRect(10, 10, 20, 15));
    // The minimum is added to the far edges instead of replacing the size: at 96 pixels an inch
    // the result is (10, 10, 116, 63).
    EXPECT_EQ(small, CRect(10, 10, 20 + inch, 15 + inch / 2));
    CRect large;
    CTextObj::InflateToMinimum(&large, CRect(0, 0, 2 * inch, inch));
    // A rectangle already larger than an inch by half an inch passes through unchanged.
    EXPECT_EQ(large, CRect(0, 0, 2 * inch, inch));
}

// Pixels that are not the background within r.
int InkInText(const QImage& image, const CRect& r, QRgb background)
{
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (image.valid(x, y) && (image.pixel(x, y) & 0xFFFFFF) != (background & 0xFFFFFF))
                ++n;
    return n;
}

TEST_F(TextObjectTest, ATextDrawsInsideItsBoxOnItsBackground)
{
    // The second line is too long for the box on purpose, so wrapping or clipping has something to
    // do.
    CTextObj* text = AddText(CString("<b>Ω</b>mega<br>δεύτερη γραμμή που δεν χωράει"), {-5, 3}, {-1, 1});
    text->m_style.m_size = 16;
    text->m_style.m_backColor = RGB(255, 255, 0);
    text->m_style.m_backOn = 1;
    QImage image(600, 400, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The inner scope ends the drawing device before the pixels are read.
        CQtDC dc(&image);
        text->Draw(&dc);
    }
    const CRect box = Box(text);
    // The background fills the box between the letters; the letters are in
    // it; outside is white.
    const int area = box.Width() * box.Height();
    // If the background were not painted, nearly every pixel in the box would count as different
    // from yellow.
    EXPECT_LT(InkInText(image, box, qRgb(255, 255, 0)), area / 2);
    EXPECT_GT(InkInText(image, box, qRgb(255, 255, 0)), 50);
    CRect outside = box;
    outside.InflateRect(40, 40);
    // Both counts are taken against white, the larger rectangle reaching 40 pixels further on each
    // side. They are equal exactly when nothing was drawn in that margin.
    EXPECT_EQ(InkInText(image, outside, qRgb(255, 255, 255)) ,
              InkInText(image, box, qRgb(255, 255, 255)));
}

// The picture of a two-line text whose box has its top at top (sheet pixels).
QImage TwoLineTextWithTopAt(CTextObj* text, int top)
{
    // Moves the given text itself, so each call replaces the box of the call before. The box is
    // 120 by 70 pixels at any top.
    DeviceRectToTextBox(CRect(100, top, 220, top + 70), text->m_a, text->m_b);
    QImage image(600, 400, QImage::Format_RGB32);
    image.fill(Qt::white);
    CQtDC dc(&image);
    text->Draw(&dc);
    return image;
}

TEST_F(TextObjectTest, ATextAcrossTheSheetsTopEdgeDrawsItsLinesDownwardsAsAnyOther)
{
    // A box starting above the sheet's top edge (a negative top) shows what
    // lies below the edge exactly as the same box lower down shows it.
    CTextObj* text = AddText(CString("AAAA\r\n<b>BBBB</b>"), {0, 0}, {0, 0});
    text->m_style.m_size = 16;
    const QImage reference = TwoLineTextWithTopAt(text, 40);
    // Makes sure the reference shows letters; two empty pictures would also match.
    ASSERT_GT(InkInText(reference, CRect(100, 40, 220, 110), qRgb(255, 255, 255)), 100);
    for (int top : {-1, -6, -30}) {
        SCOPED_TRACE(top);
        const QImage image = TwoLineTextWithTopAt(text, top);
        int differing = 0;
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 600; ++x)
                if (image.pixel(x, y) != reference.pixel(x, y + 40 - top))
                    ++differing;
        EXPECT_EQ(differing, 0);
        // Confirms that part of the text is left below the edge, even with 30 of its 70 pixels cut
        // off.
        EXPECT_GT(InkInText(image, CRect(100, 0, 220, top + 70), qRgb(255, 255, 255)), 20);
    }
}

TEST_F(TextObjectTest, TheTextIsFoundByItsBoxAndReadAsAPositiveNumber)
{
    CTextObj* a = AddText(CString(" 12 copies"), {-5, 5}, {-3, 4});
    CTextObj* b = AddText(CString("none"), {-5, 5}, {-1, 1});
    // This point lies in both boxes, and a is the one found. The next point is in b alone.
    EXPECT_EQ(FindTextAt(&m_view, Ccmplx(-4, 4.5)), a);
    EXPECT_EQ(FindTextAt(&m_view, Ccmplx(-2, 2)), b);
    EXPECT_EQ(FindTextAt(&m_view, Ccmplx(3, 3)), nullptr);
    a->m_attr[0] = 1; // hidden
    // With a hidden, the same point falls through to b, so hidden texts are passed over and do not
    // block the search.
    EXPECT_EQ(FindTextAt(&m_view, Ccmplx(-4, 4.5)), b);

    struct Case {
        const char* text;
        int value;
        bool positive;
    } const cases[] = {
        {" 12 copies", 12, true}, {"0", 0, false}, {"x1", 0, false}, {"99999999999999", 2147483647, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        a->m_text = c.text;
        // Starts at a value no case expects, so the checks also prove that the number is written
        // when the answer is false.
        int n = -1;
        // Leading blanks and trailing words are ignored. Zero is read but is not positive, a text
        // starting with a letter gives 0, and a number too large for an int stops at 2147483647.
        EXPECT_EQ(GetTextPositiveInt(a, &n), c.positive);
        EXPECT_EQ(n, c.value);
    }
    a->m_kind = kTextRotated;
    int n = 0;
    // The text still holds the last case, which counted as positive, so the refusal comes from the
    // changed kind alone.
    EXPECT_FALSE(GetTextPositiveInt(a, &n));
}

} // namespace
