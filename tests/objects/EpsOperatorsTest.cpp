// The operators of the EPS writer, text by text.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/Tolerance.h"
#include "objects/Eps.h"
#include "objects/ShapeObj.h"
#include "objects/TextStyle.h"
#include "support/ProgramGlobals.h"

namespace {

// Checks the PostScript text that CEps produces by comparing it, often character for character,
// with expected strings. Drawing calls add to m_shapes and text calls to m_texts, so a test makes
// a few calls on a new CEps and reads one or both buffers. World coordinates come out in points,
// 72 to a world length with the unit factor of 1, as a rule after s_origin is subtracted. The
// origin, unit factor, last colour, current size and current font are static and outlive a CEps
// object, so the fixture resets the first three around each test.
class EpsOperatorsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CEps::s_origin = Ccmplx();
        CEps::s_unitFactor = 1;
        // Black is taken as the colour in force at the start, so a first request for black writes
        // no setrgbcolor.
        CEps::s_lastColor = RGB(0, 0, 0);
        // Turns letter sizes in pixels into world lengths; the baselines expected in the text
        // tests depend on it.
        s_unitsPerPixelX = 0.1;
    }
    void TearDown() override
    {
        // Without this a moved origin, such as the (1, 1) set for the rotation, would stay behind
        // in the statics when the test ends.
        CEps::s_origin = Ccmplx();
        CEps::s_unitFactor = 1;
        CEps::s_lastColor = RGB(0, 0, 0);
    }

    static int Count(const CString& text, const char* what)
    {
        const std::string s = text.ToUtf8();
        int n = 0;
        // The search resumes one character after a hit, not after the whole match, so overlapping
        // hits would count too. The patterns used here cannot overlap themselves.
        for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1))
            ++n;
        return n;
    }

    // As a member, the guard is constructed before SetUp runs and destroyed after TearDown, so it
    // spans both.
    kvltest::ProgramGlobalsGuard m_globals;
};

TEST_F(EpsOperatorsTest, ClosedPolygonOfThreePoints)
{
    CEps eps;
    // With the origin at x = -1 the points move one length to the right: x = 0 becomes (0 + 1) *
    // 72 = 72 and x = 1 becomes 144. The y values are just scaled, 2 * 72 = 144.
    CEps::s_origin = Ccmplx(-1, 0);
    const Ccmplx pts[3] = {{0, 0}, {1, 0}, {0, 2}};
    eps.WriteClosedPolygon(pts, 3, 1);
    EXPECT_EQ(eps.m_shapes.ToUtf8(), "[\n"
                                     " 72.0000000000 0.0000000000 \n"
                                     " 144.0000000000 0.0000000000 \n"
                                     " 72.0000000000 144.0000000000 \n"
                                     "]\n"
                                     " 3  1 \n"
                                     " closedpolygon\n");
}

TEST_F(EpsOperatorsTest, MissingOrNegativePointListsAreEmpty)
{
    // A null pointer must not be read even with a positive count, and a negative count must not
    // reach the output. All three cases give an empty list and the count 0, while the operator
    // itself is still written.
    const Ccmplx pts[2] = {{0, 0}, {1, 1}};
    struct Case {
        const Ccmplx* points;
        int count;
    } const cases[] = {{nullptr, 3}, {pts, -2}, {pts, 0}};
    for (const Case& c : cases) {
        CEps eps;
        eps.WriteClosedBezier(c.points, c.count, 1);
        EXPECT_EQ(eps.m_shapes.ToUtf8(), "[\n]\n 0  1 \n closedbezier\n");
    }
    // A step count below one samples the two ends.
    CEps eps;
    const Ccmplx p[3] = {{0, 0}, {1, 2}, {2, 0}};
    // Minus five steps act as one, which gives two points: P0 and P2, the latter at 2 * 72 = 144.
    // The middle control point leaves no trace in the output.
    eps.WriteOpenBezier(p, -5);
    EXPECT_EQ(eps.m_shapes.ToUtf8(), "[\n 0.0000000000 0.0000000000 \n 144.0000000000 0.0000000000 \n]\n 2  0 \n"
                                     " openpolygon\n");
}

TEST_F(EpsOperatorsTest, DashGroupsAreBalancedForEveryPenStyle)
{
    // Styles 1 to 4 open a group with gsave before the dash is set, and that group is still open
    // when SetPen returns. Styles 0, 5 and 6 write the width alone.
    struct Case {
        int style;
        const char* dash; // what SetDash writes; empty: nothing
    } const cases[] = {
        {0, ""},
        {1, " gsave  [ 10 2 ] 0 setdash \n"},
        {2, " gsave  [ 2 2 ] 0 setdash \n"},
        {3, " gsave  [ 10 2 2 2] 0 setdash \n"},
        {4, " gsave  [ 10 2 2 2 2 2 ] 0 setdash \n"},
        {5, ""},
        {6, ""},
    };
    for (const Case& c : cases) {
        for (int fill = 0; fill <= 1; ++fill) {
            ShapeStyle style;
            style.m_pen.lopnStyle = static_cast<UINT>(c.style);
            style.m_pen.lopnWidth.x = 2;
            style.m_hasFill = fill;
            style.m_brush.lbColor = RGB(0, 255, 0);
            // The colour is static, so one left by the round before could make SetPen write a
            // setrgbcolor and spoil the exact match below.
            CEps::s_lastColor = RGB(0, 0, 0);
            CEps eps;
            eps.SetPen(style);
            const CString afterPen = eps.m_shapes;
            EXPECT_EQ(afterPen.ToUtf8(), std::string(" 2 penwidth \n") + c.dash) << c.style;
            // FillAndStroke has to close the group SetPen left open. The fill has a further group
            // of its own, so the totals must agree both with and without a fill.
            eps.FillAndStroke(style);
            EXPECT_EQ(Count(eps.m_shapes, "gsave"), Count(eps.m_shapes, "grestore")) << c.style << " " << fill;
            const bool dashed = c.dash[0] != '\0';
            // A dashed outline ends by closing its group, so the dash pattern does not reach later
            // shapes; an undashed one ends with the stroke itself. 11 and 9 are the lengths of the
            // two endings, spaces and line end included.
            EXPECT_EQ(eps.m_shapes.Right(11) == " grestore \n", dashed) << c.style;
            if (!dashed) {
                EXPECT_EQ(eps.m_shapes.Right(9), " stroke \n");
            }
        }
    }
}

TEST_F(EpsOperatorsTest, CharacterCodesFollowTheMap)
{
    // Codes are two hex digits and do not follow byte order: '9' is 71 and '0' comes after it as
    // 72, while 0xF2 has 8e although its neighbours 0xF1 and 0xF3 have 11 and 12. A byte without a
    // code gives an empty text.
    struct Case {
        unsigned char byte;
        const char* code;
    } const cases[] = {
        {0xE1, "01"}, {0xF1, "11"}, {0xF3, "12"}, {0xD9, "30"}, {'a', "31"}, {'z', "4a"}, {'A', "4b"},
        {'0', "72"},  {'9', "71"},  {' ', "73"},  {'(', "79"},  {0xB0, "80"}, {0xF2, "8e"}, {'\\', "90"},
        {',', "95"},  {'#', ""},    {0x80, ""},   {0xD2, ""},   {'\t', ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CEps::EncodeText(CString::FromBytes(std::string(1, static_cast<char>(c.byte)))).ToUtf8(), c.code)
            << int(c.byte);

    std::set<std::string> codes;
    int entries = 0;
    for (int b = 1; b < 256; ++b) {
        const std::string code = CEps::EncodeText(CString::FromBytes(std::string(1, static_cast<char>(b)))).ToUtf8();
        if (code.empty())
            continue;
        ++entries;
        codes.insert(code);
        const int value = std::stoi(code, nullptr, 16);
        EXPECT_TRUE(value >= 1 && value <= 0x95) << code;
    }
    // 149 is 0x95. With 149 entries, all distinct and all between 1 and 0x95, the codes fill that
    // range without a gap, and no code serves two bytes.
    EXPECT_EQ(entries, 149);
    EXPECT_EQ(codes.size(), 149u);
    // An unmapped byte drops out without a placeholder, so its neighbours close up.
    EXPECT_EQ(CEps::EncodeText(CString::FromBytes("a#b")).ToUtf8(), "3132");
}

TEST_F(EpsOperatorsTest, SuperscriptRunIsContinuedAtTheSubSizeAndRaised)
{
    CEps eps;
    CTextStyle style;
    // A size of 15 is written as 12 points, a factor of 0.8. From the top at y = 2 the baseline
    // falls 1.5 * 12 * 0.1 = 1.8 to 0.2, and 0.2 * 72 = 14.4.
    style.m_size = 15;
    // Top-left (1, 2): the baseline lies 1.5 world lengths of 12 pixels lower.
    eps.WriteText("x<sup>2</sup>", style, Ccmplx(1, 2), Ccmplx(3, 1));
    // The second run is placed from currentpoint, so it starts where the x ended without the
    // writer having to state a width. It is 8 points high and lifted by 4.
    EXPECT_EQ(eps.m_texts.ToUtf8(), "BT\r\n12 0 0 12 72.000000 14.400000 Tm\r\n/f-0-0 1 Tf\r\n<48>Tj \r\n BT \r\n"
                                    "BT\r\n8 0 0 8 currentpoint 4.000000 add Tm\r\n/f-0-0 1 Tf\r\n<6a>Tj \r\n BT \r\n");
    // The static keeps the size of the last run, not the 12 of the run the text began with.
    EXPECT_EQ(CEps::s_currentSize, 8);
}

TEST_F(EpsOperatorsTest, SubscriptsSitOneStepBelowTheBaseline)
{
    CEps eps;
    CTextStyle style;
    style.m_size = 15;
    eps.WriteText("a<sub>1</sub>b<sub>2</sub>c", style, Ccmplx(0, 0), Ccmplx(1, -1));
    const std::string t = eps.m_texts.ToUtf8();
    // a absolute; 1 down a step; b up again; 2 down; c up.
    const char* const rises[] = {"currentpoint -4.000000 add Tm", "currentpoint 4.000000 add Tm"};
    // Five runs give five matrices, one absolute and four relative. The two rises of 4 cancel the
    // two drops, so b and c stand on the baseline of a.
    EXPECT_EQ(Count(eps.m_texts, " Tm\r\n"), 5);
    EXPECT_EQ(Count(eps.m_texts, rises[0]), 2);
    EXPECT_EQ(Count(eps.m_texts, rises[1]), 2);
    EXPECT_LT(t.find(rises[0]), t.find(rises[1]));
    // Offset 4 is just past the leading BT and its line end, so the absolute matrix is the first
    // one.
    EXPECT_EQ(t.find("12 0 0 12 0.000000"), 4u);
}

TEST_F(EpsOperatorsTest, FontsByFaceAndEmphasis)
{
    // The index and the name judge the face separately. The index starts at 3 for exactly "Arial"
    // and at 0 otherwise, then adds 1 for italic or 2 for bold, italic winning when both are set.
    // So "Arial Black" in bold has index 2 but the name Helvetica-Bold, lower-case "arial" counts
    // as Times in both, and Symbol takes no suffix.
    struct Case {
        const char* face;
        int bold;
        int italic;
        int index;
        const char* standard;
    } const cases[] = {
        {"Times New Roman", 0, 0, 0, "Times-Roman"},  {"Times New Roman", 0, 1, 1, "Times-Oblique"},
        // Times bold italic: the italic takes the family name back to "Times".
        {"Times New Roman", 1, 0, 2, "Times-Bold"},   {"Times New Roman", 1, 1, 1, "Times-Oblique"},
        {"Arial", 0, 0, 3, "Helvetica"},              {"Arial", 0, 1, 4, "Helvetica-Oblique"},
        {"Arial", 1, 0, 5, "Helvetica-Bold"},         {"Arial", 1, 1, 4, "Helvetica-BoldOblique"},
        {"arial", 0, 0, 0, "Times-Roman"},            {"Arial Black", 1, 0, 2, "Helvetica-Bold"},
        {"Courier New", 0, 1, 1, "Courier-Oblique"},  {"Symbol", 1, 1, 1, "Symbol"},
    };
    for (const Case& c : cases) {
        CTextStyle style;
        style.m_face = c.face;
        style.m_bold = static_cast<BYTE>(c.bold);
        style.m_italic = static_cast<BYTE>(c.italic);
        EXPECT_EQ(CEps::FontIndexOf(style), c.index) << c.face << c.bold << c.italic;
        EXPECT_EQ(CEps::StandardFontName(style).ToUtf8(), c.standard) << c.face << c.bold << c.italic;
    }
    CTextStyle style;
    style.m_size = 11;
    style.m_textColor = RGB(255, 0, 0);
    CEps eps;
    // Here the size goes out unscaled, 11 for 11, unlike the 15 to 12 of WriteText. Red differs
    // from the black in force, so a colour line follows the font.
    eps.SetFontByName(style);
    EXPECT_EQ(eps.m_texts.ToUtf8(), "/Times-Roman findfont \n 11 scalefont \n setfont \n"
                                    " 1.000000 0.000000 0.000000 setrgbcolor \n");
}

TEST_F(EpsOperatorsTest, ColourIsWrittenOnlyWhenItChanges)
{
    CEps eps;
    eps.SetColorIfChanged(RGB(0, 0, 0), true);
    EXPECT_TRUE(eps.m_shapes.IsEmpty());
    eps.SetColorIfChanged(RGB(255, 0, 0), true);
    // The top byte of the value is not part of the colour, so this is red again and writes
    // nothing.
    eps.SetColorIfChanged(RGB(255, 0, 0) | 0x01000000, true);
    eps.SetColorIfChanged(RGB(0, 0, 255), false);
    EXPECT_EQ(eps.m_shapes.ToUtf8(), " 1.000000 0.000000 0.000000 setrgbcolor \n");
    EXPECT_EQ(eps.m_texts.ToUtf8(), " 0.000000 0.000000 1.000000 setrgbcolor \n");
    // Blue went to the texts, yet the static still holds the red of the shapes.
    EXPECT_EQ(CEps::s_lastColor, RGB(255, 0, 0));
    // Each section keeps its own colour: red is still in force among the
    // shapes, and the texts, in blue, need red written.
    eps.SetColorIfChanged(RGB(255, 0, 0), true);
    eps.SetColorIfChanged(RGB(255, 0, 0), false);
    EXPECT_EQ(Count(eps.m_shapes, "setrgbcolor"), 1);
    EXPECT_EQ(Count(eps.m_texts, "1.000000 0.000000 0.000000 setrgbcolor"), 1);
}

TEST_F(EpsOperatorsTest, AGroupsEndGivesBackTheColourInForceAtItsStart)
{
    ShapeStyle dashedAndFilled;
    dashedAndFilled.m_pen.lopnStyle = 1;
    dashedAndFilled.m_pen.lopnColor = RGB(0, 0, 0);
    dashedAndFilled.m_hasFill = 1;
    dashedAndFilled.m_brush.lbColor = RGB(0, 255, 0);
    CEps eps;
    // Pen and current colour are both black, so no colour is written here; green first appears
    // inside the fill's own group.
    eps.SetPen(dashedAndFilled);
    eps.FillAndStroke(dashedAndFilled);
    // Black again after the fill's group: green must be written anew.
    eps.SetColorIfChanged(RGB(0, 255, 0), true);
    EXPECT_EQ(Count(eps.m_shapes, "0.000000 1.000000 0.000000 setrgbcolor"), 2);
    // The clip opens a group while green is in force. Blue is set inside it, and after EndGroup
    // green is current again without being written, so the count stays at 2.
    eps.WriteClip(0, 0, 1, 1);
    eps.SetColorIfChanged(RGB(0, 0, 255), true);
    eps.EndGroup(TRUE);
    eps.SetColorIfChanged(RGB(0, 255, 0), true);
    EXPECT_EQ(Count(eps.m_shapes, "0.000000 1.000000 0.000000 setrgbcolor"), 2);
    // The same in the texts section, around a rotation.
    eps.BeginRotation(0, 0, 30);
    eps.SetColorIfChanged(RGB(255, 0, 0), false);
    // The argument chooses the section, TRUE for shapes and FALSE for texts. Black was in force
    // when the rotation began, so black needs no line afterwards, while red needs a second one.
    eps.EndGroup(FALSE);
    eps.SetColorIfChanged(RGB(0, 0, 0), false);
    EXPECT_EQ(Count(eps.m_texts, "setrgbcolor"), 1);
    eps.SetColorIfChanged(RGB(255, 0, 0), false);
    EXPECT_EQ(Count(eps.m_texts, "setrgbcolor"), 2);
}

TEST_F(EpsOperatorsTest, EachLineOfATextLiesALinePitchBelowTheOneBefore)
{
    CEps eps;
    CTextStyle style;
    style.m_size = 15; // letters of 12 points, lines 14.4 points apart
    // CR LF together count as one break, tags work in either case, and the break after d starts no
    // fifth line, hence four matrices.
    eps.WriteText(CString("a\r\nb<BR/>c\nd<br>"), style, Ccmplx(1, 2.5), Ccmplx(3, 1));
    const std::string t = eps.m_texts.ToUtf8();
    EXPECT_EQ(Count(eps.m_texts, " Tm\r\n"), 4);
    // The top at 2.5 less 1.8 gives 0.7 * 72 = 50.4. Each further line lies 12 * 1.2 = 14.4 lower.
    const char* const lines[] = {"12 0 0 12 72.000000 50.400000 Tm\r\n/f-0-0 1 Tf\r\n<31>",
                                 "12 0 0 12 72.000000 36.000000 Tm\r\n/f-0-0 1 Tf\r\n<32>",
                                 "12 0 0 12 72.000000 21.600000 Tm\r\n/f-0-0 1 Tf\r\n<33>",
                                 "12 0 0 12 72.000000 7.200000 Tm\r\n/f-0-0 1 Tf\r\n<34>"};
    size_t at = 0;
    for (const char* line : lines) {
        const size_t found = t.find(line);
        EXPECT_NE(found, std::string::npos) << line;
        // The search starts from the beginning each time, so this comparison is what proves the
        // order of the lines.
        EXPECT_GE(found, at) << line;
        at = found;
    }
}

TEST_F(EpsOperatorsTest, ShowLineEscapesTheStringDelimiters)
{
    SetSheetMapping(0, 0, s_scaleX, s_scaleY);
    s_unitsPerPixelY = 0.1;
    CEps eps;
    // Unescaped, the closing parenthesis would end the PostScript string early and the backslash
    // would start an escape. The place is in pixels with y pointing down: 10 * 0.1 * 72 = 72, and
    // 20 * 0.1 * 72 = 144 less the last argument, 12, is 132.
    eps.WriteShowLine(CString::FromBytes("(a)\\b"), 10, -20, 12);
    EXPECT_EQ(eps.m_texts.ToUtf8(), "(\\(a\\)\\\\b) 72.0000000000 132.0000000000 showline \n");
}

TEST_F(EpsOperatorsTest, PathsClipsAndRotations)
{
    CEps eps;
    eps.WriteNewPath();
    eps.WriteMoveTo(1, 0);
    // The line carries its own stroke, which ends the current path; the sector after it begins
    // with a newpath.
    eps.WriteLineTo(0, 0.5);
    // The radius is scaled to 72, but the angles stay in degrees, as the arc operator takes them.
    eps.WriteSector(Ccmplx(0, 0), 1, 0, 90);
    // The gsave written here stays open until EndGroup, which also lifts the clip.
    eps.WriteClip(0, 0, 2, 1);
    eps.SetLineJoin(1);
    eps.EndGroup(TRUE);
    EXPECT_EQ(eps.m_shapes.ToUtf8(), " newpath\n"
                                     "72.0000000000 0.0000000000 moveto\n"
                                     "0.0000000000 36.0000000000 lineto stroke\n"
                                     "newpath \n 0.0000000000 0.0000000000 moveto\n"
                                     "  0.0000000000 0.0000000000 72.0000000000 0.000000 90.000000 arc \n"
                                     " gsave\n0.0000000000 0.0000000000 144.0000000000 72.0000000000 rectclip\n"
                                     " 1  setlinejoin \n"
                                     " grestore \n");
    CEps::s_origin = Ccmplx(1, 1);
    // The pivot has the origin taken off: (2 - 1, 1 - 1) * 72 = (72, 0). The text at (1, 1) comes
    // out as (72, 72), without that subtraction, and counts from the translated axes.
    eps.BeginRotation(2, 1, 30);
    // WriteTextAt takes its size and font from these statics, so they must be set before the call.
    CEps::s_currentSize = 10;
    CEps::s_currentFont = "/f-3-0";
    eps.WriteTextAt("a", 1, 1);
    eps.EndGroup(FALSE);
    EXPECT_EQ(eps.m_texts.ToUtf8(), " gsave\n72.0000000000 0.0000000000 translate\n30.0000000000 rotate\n"
                                    "BT\r\n10 0 0 10 72.000000 72.000000 Tm\r\n/f-3-0 1 Tf\r\n<31>Tj \r\n BT \r\n"
                                    " grestore \n");
}

TEST_F(EpsOperatorsTest, OpenBezierSamplesTheQuadraticCurve)
{
    CEps eps;
    const Ccmplx p[3] = {{0, 0}, {1, 2}, {2, 0}};
    // Four steps give five points, since both ends are included, and 5 is the count written after
    // the list.
    eps.WriteOpenBezier(p, 4);
    const std::string t = eps.m_shapes.ToUtf8();
    // B(1/2) = (1, 1); B(1/4) = (0.5, 0.75); the last point exactly P2.
    EXPECT_NE(t.find(" 72.0000000000 72.0000000000 \n"), std::string::npos) << t;
    EXPECT_NE(t.find(" 36.0000000000 54.0000000000 \n"), std::string::npos) << t;
    EXPECT_TRUE(t.ends_with(" 144.0000000000 0.0000000000 \n]\n 5  0 \n openpolygon\n")) << t;
    EXPECT_EQ(t.find("[\n 0.0000000000 0.0000000000 \n"), 0u);
}

} // namespace
