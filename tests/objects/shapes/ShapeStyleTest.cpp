// Default style records, single style items, the palette and the style
// statements of generated programs.
#include <climits>
#include <map>
#include <memory>

#include "ShapesTestSupport.h"
#include "core/IniSeam.h"
#include "core/Palette.h"
#include "document/KorvalineDoc.h"
#include "language/ScrGenData.h"
#include "objects/DefaultStyles.h"
#include "objects/Scheme.h"
#include "support/RecordingView.h"

using namespace shapetest;
using namespace kvltest;

namespace {

class ShapeStyleTest : public ShapesTest {};

// Settings held in a map under "section/key". A missing entry returns false and leaves the output
// untouched, which is how a test leaves a setting to its default. Tests keep it as a local, so the
// fixture's TearDown has to unset the source before it refills the styles.
class FakeIni : public CIniSource {
public:
    bool Read(const CString& section, const CString& key, CString& out) const override
    {
        const auto found = values.find(std::string(section.GetString()) + "/" + key.GetString());
        if (found == values.end())
            return false;
        out = found->second.c_str();
        return true;
    }
    bool Write(const CString& /*section*/, const CString& /*key*/, const CString& /*text*/) override { return false; }
    std::map<std::string, std::string> values;
};

// Stands in for the code generator and writes just the name and the point count. That is enough to
// show whether the points were asked for and where they land relative to the style statements.
class RecordingWriter : public CScrGenData {
public:
    void WriteShapePoints(const CString& name, CShapeObj* shape, CString& text) override
    {
        text.AppendFormat("points(%s,%d)\r\n", name.GetString(), shape->GetPointCount());
    }
};

// Both parameters are ShapeStyle references, so a shape passed here is compared by its style part
// only; name, kind and points do not count.
bool SameStyle(const ShapeStyle& a, const ShapeStyle& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

} // namespace

TEST_F(ShapeStyleTest, DefaultRecordsFollowTheSettingsOrTheirDefaults)
{
    // The fixture has refilled the records with no settings source, so these are the built-in
    // defaults. The first two records share one set of values; the other two differ in width x,
    // fill and transparency.
    for (const ShapeStyle* s : {GetDefaultShapeStyle(), GetDefaultStyle2()}) {
        EXPECT_EQ(s->m_hasFrame, 1);
        EXPECT_EQ(s->m_pen.lopnStyle, 0u);
        EXPECT_EQ(s->m_pen.lopnWidth.x, 2);
        EXPECT_EQ(s->m_pen.lopnWidth.y, 2);
        EXPECT_EQ(s->m_pen.lopnColor, RGB(0, 0, 0));
        EXPECT_EQ(s->m_hasFill, 0);
        EXPECT_EQ(s->m_brush.lbColor, RGB(255, 255, 240));
        EXPECT_EQ(s->m_transparent, 1);
    }
    for (const ShapeStyle* s : {GetDefaultStyle3(), GetDefaultStyle4()}) {
        EXPECT_EQ(s->m_pen.lopnWidth.x, 1);
        EXPECT_EQ(s->m_pen.lopnWidth.y, 2);
        EXPECT_EQ(s->m_hasFill, 1);
        EXPECT_EQ(s->m_transparent, 0);
    }

    FakeIni ini;
    // The colours cover the accepted spellings: a name, a capitalised name, hex digits with red
    // first (FF0000 is pure red), and an unknown name.
    ini.values = {{"ShapeData/strPenColor", "navy"},        {"ShapeData/strFillColor", "no such colour"},
                  {"ShapeData/strPenColorPoint", "FF0000"}, {"ShapeData/strFillColorPoint", "Lime"},
                  {"ShapeData/INITIAL_PEN_WIDTH", "5"},     {"ShapeData/INITIAL_PEN_WIDTH_POINT", "7"}};
    SetIniSource(&ini);
    GetDefaultShapeStyle()->m_pen.lopnWidth.x = 30; // overwritten by the refill
    UpdateDefaultStyles();
    EXPECT_EQ(GetDefaultShapeStyle()->m_pen.lopnColor, RGB(0, 0, 128));
    EXPECT_EQ(GetDefaultShapeStyle()->m_brush.lbColor, RGB(255, 255, 240)); // unknown name: the default
    EXPECT_EQ(GetDefaultShapeStyle()->m_pen.lopnWidth.x, 5);
    EXPECT_TRUE(SameStyle(*GetDefaultShapeStyle(), *GetDefaultStyle2()));
    EXPECT_EQ(GetDefaultStyle3()->m_pen.lopnColor, RGB(255, 0, 0));
    EXPECT_EQ(GetDefaultStyle3()->m_brush.lbColor, RGB(0, 255, 0));
    EXPECT_EQ(GetDefaultStyle3()->m_pen.lopnWidth.x, 1); // not the point setting
    EXPECT_EQ(GetDefaultStyle4()->m_pen.lopnWidth.y, 7);

    // The whole text has to be a number: the leading 5 of "5x" is not taken, and the width goes
    // back to 2 instead of staying at the earlier 5.
    ini.values["ShapeData/INITIAL_PEN_WIDTH"] = "5x";
    UpdateDefaultStyles();
    EXPECT_EQ(GetDefaultShapeStyle()->m_pen.lopnWidth.x, 2); // not a number: the default
}

TEST_F(ShapeStyleTest, NewShapesTakeRecordZero)
{
    // The getter returns the live record, so this write changes what ApplyDefaultStyle copies
    // next. TearDown refills the records, which keeps the change out of other tests.
    GetDefaultShapeStyle()->m_pen.lopnColor = RGB(1, 2, 3);
    CPoly poly;
    poly.ApplyDefaultStyle();
    EXPECT_TRUE(SameStyle(poly, *GetDefaultShapeStyle()));
    CShapeObj plain; // made directly: every member zero
    EXPECT_TRUE(SameStyle(plain, ShapeStyle()));
}

TEST_F(ShapeStyleTest, StyleItemsCopyOneMemberEach)
{
    ShapeStyle s;
    s.m_hasFrame = 1;
    s.m_pen = {PS_DASH, {3, 4}, RGB(9, 9, 9)};
    s.m_hasFill = 1;
    s.m_brush = {BS_SOLID, RGB(8, 8, 8), 0};
    s.m_transparent = 1;

    // Each fresh shape has a dashed pen of width 1, black, with both flags clear, so it differs
    // from s in every value the items below bring.
    auto fresh = [] {
        auto shape = MakeShape<CShapeObj>(kSegment, {{0, 0}, {1, 1}});
        shape->m_pen = {PS_DASH, {1, 1}, 0};
        return shape;
    };
    auto shape = fresh();
    shape->ApplyStyleItem(s, 5); // a dashed pen is one pixel wide
    EXPECT_EQ(shape->m_pen.lopnStyle, static_cast<UINT>(PS_DASH));
    EXPECT_EQ(shape->m_pen.lopnWidth.x, 1);
    ShapeStyle wide = s;
    wide.m_pen.lopnWidth.x = 3;
    // Width and pattern affect each other: taking width 3 turns the dashed pen solid, as Windows
    // draws the plain dashed pens only at width 1 or less.
    shape->ApplyStyleItem(wide, 0); // a wide pen is solid
    EXPECT_EQ(shape->m_pen.lopnWidth.x, 3);
    EXPECT_EQ(shape->m_pen.lopnStyle, static_cast<UINT>(PS_SOLID));

    shape = fresh();
    ShapeStyle before;
    shape->GetStyle(&before);
    // 8 and -1 lie just outside the item numbers 0 to 7 and must change nothing.
    shape->ApplyStyleItem(s, 8);
    shape->ApplyStyleItem(s, -1);
    EXPECT_TRUE(SameStyle(*shape, before));

    ShapeStyle off = s;
    off.m_hasFill = 0;
    off.m_hasFrame = 0;
    shape->ApplyStyleItem(off, 1);
    shape->ApplyStyleItem(off, 2);
    EXPECT_EQ(shape->m_brush.lbColor, 0u); // a cleared flag brings no colour
    EXPECT_EQ(shape->m_pen.lopnColor, 0u);
    shape->ApplyStyleItem(s, 1);
    shape->ApplyStyleItem(s, 2);
    EXPECT_EQ(shape->m_brush.lbColor, RGB(8, 8, 8));
    EXPECT_EQ(shape->m_pen.lopnColor, RGB(9, 9, 9));
    shape->ApplyStyleItem(s, 6);
    EXPECT_EQ(shape->m_transparent, 1);
    // Item 7 takes the whole record as it is. The shape ends up dashed with width 3, a pair that
    // items 0 and 5 would not leave together.
    shape->ApplyStyleItem(s, 7);
    EXPECT_TRUE(SameStyle(*shape, s));

    shape->SetThickness(6);
    EXPECT_EQ(shape->m_pen.lopnWidth.y, 6);
    shape->SetFillColor(RGB(1, 1, 1));
    EXPECT_EQ(shape->m_hasFill, 1);
    // The flag is cleared first, so the check proves that SetFrameColor turns the frame on by
    // itself. SetFrameColorIndex, tested below, leaves the flag alone.
    shape->m_hasFrame = 0;
    shape->SetFrameColor(RGB(2, 2, 2));
    EXPECT_EQ(shape->m_hasFrame, 1);

    auto other = fresh();
    CopyStyle(other.get(), shape.get());
    EXPECT_TRUE(SameStyle(*other, *shape));
    CMyObj box;
    CopyStyle(&box, shape.get()); // not a shape: nothing
}

TEST_F(ShapeStyleTest, PaletteColoursByIndex)
{
    // The indexes run from 0 to 23. Only an exact match is found; anything else gives -1.
    EXPECT_EQ(GetPaletteColorCount(), 24);
    EXPECT_EQ(FindPaletteColor(RGB(128, 128, 128)), 2);
    EXPECT_EQ(FindPaletteColor(RGB(0, 255, 255)), 11);
    EXPECT_EQ(FindPaletteColor(RGB(157, 255, 108)), 23);
    EXPECT_EQ(FindPaletteColor(RGB(1, 2, 3)), -1);

    auto shape = MakeShape<CShapeObj>(kSegment, {{0, 0}, {1, 1}});
    shape->SetFrameColorIndex(3);
    EXPECT_EQ(shape->m_pen.lopnColor, RGB(192, 192, 192));
    EXPECT_EQ(shape->m_hasFrame, 0); // the flag does not change
    // 24 and -1 are the first indexes outside the palette, and the colour of index 3 must survive
    // both calls.
    shape->SetFrameColorIndex(24);
    shape->SetFrameColorIndex(-1);
    EXPECT_EQ(shape->m_pen.lopnColor, RGB(192, 192, 192));
}

TEST_F(ShapeStyleTest, StyleCodeWritesOnlyWhatDiffersFromTheReference)
{
    // A copy of the record serves as the reference, and a shape equal to it produces no statements
    // at all.
    const ShapeStyle ref = *GetDefaultStyle2();
    auto shape = MakeShape<CShapeObj>(kSegment, {{0, 0}, {1, 1}});
    shape->SetStyle(ref);
    CString text;
    shape->WriteStyleCode("s", ref, text);
    EXPECT_EQ(text, CString(""));

    // The two widths differ to show which one is written: the statement carries x, which is 5, and
    // not y.
    shape->m_pen = {PS_DASH, {5, 2}, RGB(10, 20, 30)};
    shape->m_transparent = 0;
    shape->WriteStyleCode("s", ref, text);
    EXPECT_EQ(text, CString("  SetColor( s , 10 , 20, 30 );\r\n"
                            "  SetThickness( s, 5 );\r\n"
                            "  SetStyle( s, kDash );\r\n"
                            "  SetTransparent( s, 0 );\r\n"));

    // A style beyond the five line patterns, as a damaged record can hold:
    // no kind of another family, and no overflow on the way to the name.
    shape->SetStyle(ref);
    // The line patterns are 0 to 4. 0xFFFFFFFF turns into -1 when read as a signed int, so a check
    // against the upper end alone would let it through.
    for (UINT style : {10u, 0x7FFFFFFFu, 0xFFFFFFFFu}) {
        SCOPED_TRACE(style);
        shape->m_pen.lopnStyle = style;
        text.Empty();
        shape->WriteStyleCode("s", ref, text);
        EXPECT_EQ(text, CString("  SetStyle( s, notFound );\r\n"));
    }
    shape->m_pen.lopnStyle = PS_DASHDOTDOT;
    text.Empty();
    shape->WriteStyleCode("s", ref, text);
    EXPECT_EQ(text, CString("  SetStyle( s, kDashDotDot );\r\n"));

    // The pen still has the dash-dot-dot pattern, yet only the colour statement comes out: without
    // a frame the colour is written as three times -1 and the other pen differences are left out.
    shape->m_hasFrame = 0;
    text.Empty();
    shape->WriteStyleCode("s", ref, text);
    EXPECT_EQ(text, CString("  SetColor( s , -1 , -1, -1 );\r\n"));

    text.Empty();
    // The colour alone is not enough. It is written once the fill flag is set as well.
    shape->m_brush.lbColor = RGB(1, 2, 3);
    shape->WriteFillColorCode("s", ref, text);
    EXPECT_EQ(text, CString("")); // no fill flag
    shape->m_hasFill = 1;
    shape->WriteFillColorCode("s", ref, text);
    EXPECT_EQ(text, CString("  SetColorFill( s , 1 , 2, 3 );\r\n"));
}

TEST_F(ShapeStyleTest, WriteCodeSetsThePointsOfFreeShapesOnly)
{
    auto shape = MakeShape<CShapeObj>(kSegment, {{0, 0}, {1, 1}});
    shape->SetStyle(*GetDefaultStyle2());
    shape->m_pen.lopnWidth.x = 4;
    RecordingWriter writer;
    CString name("s");
    CString text;
    // A free shape gets its points first and then the style differences.
    shape->WriteCode(&writer, name, text);
    EXPECT_EQ(text, CString("points(s,2)\r\n  SetThickness( s, 4 );\r\n"));

    auto base = MakeShape<CShapeObj>(kPoint, {{0, 0}});
    CScheme scheme(base.get());
    // Tied to a scheme and added as a member built on the base point, the shape takes its position
    // from that construction. Only its style is written, without a points line.
    shape->m_scheme = &scheme;
    CVec<CVnt> none;
    scheme.AddMember(base.get(), shape.get(), kMiddle, &none);
    text.Empty();
    shape->WriteCode(&writer, name, text);
    EXPECT_EQ(text, CString("  SetThickness( s, 4 );\r\n"));
}

TEST_F(ShapeStyleTest, ThicknessChangeRepaintsTheUnionOfBothRectangles)
{
    CKorvalineDoc doc;
    RecordingView view;
    doc.AddView(&view);
    auto shape = MakeShape<CShapeObj>(kSegment, {{0, 0}, {2, -1}}); // device (100,100)-(120,110)
    shape->m_doc = &doc;
    shape->m_pen.lopnWidth.x = 1;
    // One rectangle has to cover the old and the new outline. The wide pen decides it: 100 - 11 =
    // 89 on the left and top, 120 + 11 = 131 and 110 + 11 = 121 on the right and bottom, where 11
    // is half of 20 plus 1.
    shape->SetThicknessAndRedraw(20);
    EXPECT_EQ(shape->m_pen.lopnWidth.x, 20);
    ASSERT_EQ(view.invalidated.size(), 1u);
    EXPECT_EQ(view.invalidated[0], CRect(89, 89, 131, 121));
    EXPECT_EQ(view.erased[0], FALSE);
    // The links are undone before the locals go, so neither the shape nor the document is left
    // pointing at an object on the stack.
    shape->m_doc = nullptr;
    doc.RemoveView(&view);
}

// A width no pen of the program has, from a program or a setting, is held to
// the thinnest pen (0) up to the widest (255), so the bounding rectangle
// reads the width the pen is drawn with.
TEST_F(ShapeStyleTest, ThicknessesAreHeldToThePensOfTheProgram)
{
    struct Case {
        int given;
        LONG held;
    };
    const Case cases[] = {{-1279, 0}, {-1, 0}, {0, 0}, {1, 1}, {7, 7}, {100, 100}, {101, 101}, {255, 255}, {256, 255}, {INT_MAX, 255},
                          {INT_MIN, 0}};
    auto shape = MakeShape<CShapeObj>(kSegment, {{0, 0}, {2, -1}});
    ShapeStyle widths;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        shape->SetThickness(c.given);
        EXPECT_EQ(shape->m_pen.lopnWidth.x, c.held);
        EXPECT_EQ(shape->m_pen.lopnWidth.y, c.held);
        // 3 is not among the expected results, so a setter that does nothing cannot pass on the
        // value left by the call before it.
        shape->m_pen.lopnWidth.x = 3;
        shape->SetThicknessAndRedraw(c.given);
        EXPECT_EQ(shape->m_pen.lopnWidth.x, c.held);
        shape->m_pen.lopnWidth.x = 3;
        widths.m_pen.lopnWidth.x = c.given;
        shape->ApplyStyleItem(widths, 0);
        EXPECT_EQ(shape->m_pen.lopnWidth.x, c.held);

        // The settings of new shapes and points, and so every shape made after.
        DefaultStyleSettings settings = GetDefaultStyleSettings();
        settings.width = c.given;
        // In records 3 and 4 the point width goes into y only; their x keeps its own value and is
        // not checked here.
        settings.widthPoint = c.given;
        SetDefaultStyles(settings);
        for (const ShapeStyle* s : {GetDefaultShapeStyle(), GetDefaultStyle2()}) {
            EXPECT_EQ(s->m_pen.lopnWidth.x, c.held);
            EXPECT_EQ(s->m_pen.lopnWidth.y, c.held);
        }
        for (const ShapeStyle* s : {GetDefaultStyle3(), GetDefaultStyle4()})
            EXPECT_EQ(s->m_pen.lopnWidth.y, c.held);
        // The settings themselves read back the held width, so the limit applies to what is kept
        // and not just to the records filled from it.
        EXPECT_EQ(GetDefaultStyleSettings().width, c.held);
    }

    FakeIni ini;
    // Both texts are valid numbers, so they are moved to the nearest limit. Falling back to the
    // default of 2 is for text that is not a number.
    ini.values = {{"ShapeData/INITIAL_PEN_WIDTH", "100000"}, {"ShapeData/INITIAL_PEN_WIDTH_POINT", "-40"}};
    SetIniSource(&ini);
    UpdateDefaultStyles();
    EXPECT_EQ(GetDefaultShapeStyle()->m_pen.lopnWidth.x, kWidestShapePen);
    EXPECT_EQ(GetDefaultStyle3()->m_pen.lopnWidth.y, 0);
    CPoly made;
    made.ApplyDefaultStyle();
    EXPECT_EQ(made.m_pen.lopnWidth.x, kWidestShapePen);
}
