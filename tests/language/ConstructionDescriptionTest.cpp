// The construction description: templates cut into elements and expanded
// for one object, the grouping of the results by kind within each level of a
// scheme, the variant of each kind's line, and the account of a drawing.
#include <gtest/gtest.h>

#include <vector>

#include <QString>

#include "core/KindIds.h"
#include "language/ConstructionDescription.h"
#include "language/DescTemplates.h"
#include "objects/KindTests.h"
#include "objects/Scheme.h"
#include "objects/ShapeObj.h"
#include "support/DrawingTest.h"

using kvltest::DrawingTest;
using kvltest::Messages;

namespace {

class DescriptionTest : public DrawingTest {
protected:
    CShapeObj* Named(int kind, const char* name, const Ccmplx& at = Ccmplx(1, 2))
    {
        CShapeObj* obj = NewShape(kind, at);
        obj->m_name = name;
        return obj;
    }
    // A and B free points of one scheme; c1 and c2 circles built on them at
    // level 1, m a point built on c1 at level 2.
    void BuildScene()
    {
        a = Named(kPoint, "A");
        b = Named(kPoint, "B");
        c1 = Named(kCircle, "c1");
        c2 = Named(kCircle, "c2");
        m = Named(kPoint, "M");
        scheme = NewSchemeFrom(a);
        ASSERT_NE(scheme, nullptr);
        ASSERT_NE(scheme->AddBaseMember(b), nullptr);
        CObList ab;
        ab.AddTail(a);
        ab.AddTail(b);
        scheme->AddMemberWithMasters(ab, c1, kCircle, nullptr);
        CObList ba;
        ba.AddTail(b);
        ba.AddTail(a);
        scheme->AddMemberWithMasters(ba, c2, kCircle, nullptr);
        CVec<CVnt> params;
        params.Add(CVnt(7));
        params.Add(CVnt(1));
        params.Add(CVnt(1));
        params.Add(CVnt(0));
        scheme->AddMember(c1, m, kMiddle, &params);
    }
    CString Expanded(CMyObj* obj, const char* text)
    {
        CDescSplitsParser parser;
        parser.Reset(obj, obj->m_scheme);
        parser.Expand(CString(text));
        CString out;
        parser.JoinAll(out);
        return out;
    }
    CString Label(CMyObj* obj)
    {
        CString out;
        GetObjectLabel(obj, out);
        return out;
    }
    CString Vertex(CMyObj* obj, int i)
    {
        CString out;
        GetVertexLabel(obj, i, out);
        return out;
    }
    CString KindAndLabel(CMyObj* obj)
    {
        CString out;
        FormatKindAndLabel(obj, out);
        return out;
    }

    CShapeObj* a = nullptr;
    CShapeObj* b = nullptr;
    CShapeObj* c1 = nullptr;
    CShapeObj* c2 = nullptr;
    CShapeObj* m = nullptr;
    CScheme* scheme = nullptr;
};

TEST_F(DescriptionTest, TheSplitterCutsLiteralsAndVariables)
{
    std::vector<DescString> parts;
    ASSERT_TRUE(CDescSplitter::Split(CString("#mc]2#crLab] is here"), parts));
    ASSERT_EQ(parts.size(), 4u);
    EXPECT_EQ(parts[0].m_state, 1);
    EXPECT_EQ(parts[0].m_text, CString("mc"));
    EXPECT_EQ(parts[1].m_state, 0);
    EXPECT_EQ(parts[1].m_text, CString("2"));
    EXPECT_EQ(parts[2].m_text, CString("crLab"));
    EXPECT_EQ(parts[3].m_text, CString(" is here"));
    ASSERT_TRUE(CDescSplitter::Split(CString("plain text"), parts));
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0].m_text, CString("plain text"));
    // A '#' without its ']' keeps what was made before it.
    Messages().Clear();
    EXPECT_FALSE(CDescSplitter::Split(CString("ab#crLab]cd#oops"), parts));
    EXPECT_EQ(parts.size(), 3u);
    ASSERT_EQ(Messages().messages.size(), 1u);
    EXPECT_EQ(Messages().LastText(), CString("Variable not properly formated:\nBad string = \nab#crLab]cd#oops"));
}

TEST_F(DescriptionTest, VariablesExpandForTheObjectAndItsMasters)
{
    BuildScene();
    struct Case {
        CMyObj* obj;
        const char* text;
        CString expected;
    };
    const Case cases[] = {
        // The argument 2 reads master 2 (clamped to the last) and is not written.
        {c1, "#mc]2#crLab]", Label(b) + Label(c1)},
        // An argument is the whole element after the variable.
        {c1, "#mc]0 and #mc]1", Label(a) + Label(b)},
        {m, "#]", Vertex(m, 0)},
        {c1, "#foo]", CString("foo")},
        {c1, "no variables at all", CString("no variables at all")},
        {c1, "#crKnd]", CString("Circle")},
        {c1, "#msLab]1", KindAndLabel(b)},
        {c1, "#mLab]1#mLab]0", KindAndLabel(b) + KindAndLabel(a)},
        {c1, "#msts]", CString("Point ") + Label(a) + ", Point " + Label(b) + ", "},
        {c1, "#nra]", CString(" {1} ")},
        // With the stride 2, ms 1 reads the master from P[2] and the vertex from P[3].
        {m, "#index]2#ms]1", Vertex(c1, 0)},
        {m, "#ms]0", Vertex(c1, 1)},
        {m, "#save]hidden#crKnd] shown", CString("Point shown")},
        {m, "#lit]3#foo]A#crKnd]", CString("AfooPoint")},
        // A missing argument reads as 0.
        {c1, "#mc]", Label(a)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Expanded(c.obj, c.text), c.expected);
    }
}

TEST_F(DescriptionTest, TheToolElementTakesTheHeadingAndIsNotWritten)
{
    BuildScene();
    CDescSplitsParser parser;
    parser.Reset(c1, scheme);
    parser.Expand(CString("#tool]Circles#addTool] found#crLab] drawn"));
    CString heading, text;
    parser.GetToolText(heading);
    parser.JoinAll(text);
    EXPECT_EQ(heading, CString("Circles found"));
    EXPECT_EQ(text, Label(c1) + " drawn");
    // msLab1 adds a master's label to the heading instead of the text.
    parser.Reset(c1, scheme);
    parser.Expand(CString("#tool]On #msLab1]0#crLab]"));
    parser.GetToolText(heading);
    text = CString();
    parser.JoinAll(text);
    EXPECT_EQ(heading, "On " + Label(a));
    EXPECT_EQ(text, Label(c1));
}

TEST_F(DescriptionTest, MentionedBaseObjectsAreListedOnce)
{
    BuildScene();
    MentionedBaseObjects().RemoveAll();
    Expanded(c1, "#msLab]0 #msLab]1 #msLab]0 #mc]0");
    EXPECT_EQ(MentionedBaseObjects().GetCount(), 2);
    MentionedBaseObjects().RemoveAll();
    // A master that is no base member is not mentioned.
    Expanded(m, "#msLab]0");
    EXPECT_EQ(MentionedBaseObjects().GetCount(), 0);
}

const std::vector<CString> kLines = {
    CString("kPoint #tool]Σημεία#crLab] "),
    // The argument 0 takes its whole element: nothing may follow it there.
    CString("kCircle #tool]Κύκλοι#crLab] από #msLab]0"),
    CString("kMiddle #tool]Μέσα#crLab] (first)<br>"),
    CString("kMiddle #tool]Μέσα#crLab] (second)<br>"),
};

TEST_F(DescriptionTest, TheAccountGroupsBySchemeLevelAndKind)
{
    BuildScene();
    CDocAnalyser analyser(m_doc.get());
    analyser.SetDescriptionLines(kLines);
    analyser.DescribeAll();
    const CString text = analyser.OutputText();
    const CString start("      <-- ΑΡΧΗ-ΣΧΗΜΑΤΟΣ --><br>");
    const CString end("      <-- ΤΕΛΟΣ-ΣΧΗΜΑΤΟΣ -->");
    const CString circles =
        "<b> Κύκλοι  </b><br>" + Label(c1) + " από " + KindAndLabel(a) + Label(c2) + " από " + KindAndLabel(b);
    const CString points = "<b> Σημεία  </b><br>" + Label(a) + " " + Label(b) + " ";
    const CString middle = "<b> Μέσα  </b><br>" + Label(m) + " (first)<br>";
    // The mentioned base points first, then level 1 (both circles under one
    // heading) and level 2; the unlabelled base points after the scheme.
    EXPECT_EQ(text, start + points + circles + middle + end + points) << text.ToQString().toStdString();
}

TEST_F(DescriptionTest, TheVariantPicksTheLineAndAMissingLineIsLeftOut)
{
    BuildScene();
    CDocAnalyser analyser(m_doc.get());
    analyser.SetDescriptionLines(kLines);
    CString heading, text;
    int variant = -1;
    ASSERT_TRUE(analyser.LookupDescription(scheme, m, kMiddle, heading, text, variant));
    EXPECT_EQ(variant, 0);
    CString second;
    ASSERT_TRUE(analyser.FindDescriptionLine(kMiddle, second, 1));
    EXPECT_EQ(second, CString("#tool]Μέσα#crLab] (second)<br>"));
    EXPECT_FALSE(analyser.FindDescriptionLine(kMiddle, second, 2));
    EXPECT_FALSE(analyser.LookupDescription(scheme, m, kSegment, heading, text, variant));
    // An empty line hides every line after it.
    std::vector<CString> cut = kLines;
    cut.insert(cut.begin() + 1, CString(""));
    analyser.SetDescriptionLines(cut);
    EXPECT_TRUE(analyser.FindDescriptionLine(kPoint, second, 0));
    EXPECT_FALSE(analyser.FindDescriptionLine(kCircle, second, 0));
}

TEST_F(DescriptionTest, FreeObjectsAloneGiveNoSchemeMarkers)
{
    Named(kPoint, "P");
    Named(kPoint, "Q");
    CDocAnalyser analyser(m_doc.get());
    analyser.SetDescriptionLines(kLines);
    analyser.DescribeAll();
    const CString text = analyser.OutputText();
    EXPECT_LT(text.Find(CString("ΑΡΧΗ-ΣΧΗΜΑΤΟΣ")), 0);
    EXPECT_EQ(text, CString("<b> Σημεία  </b><br>P Q "));
}

TEST_F(DescriptionTest, VariantsFollowWhatWasBuiltAndItsRecord)
{
    BuildScene();
    CDocAnalyser analyser(m_doc.get());
    struct Case {
        CMyObj* obj;
        int kind;
        int variant;
    };
    CShapeObj* line = Named(kLine, "l");
    CShapeObj* ray = Named(kHalfLine, "r");
    CObList one;
    one.AddTail(a);
    scheme->AddMemberWithMasters(one, line, kOrthogonal, nullptr);
    scheme->AddMemberWithMasters(one, ray, kOrthogonal, nullptr);
    const Case cases[] = {
        {line, kOrthogonal, 1}, {ray, kOrthogonal, 2}, {c1, kParallel, 0},
        // Two masters: the ratio's second line; the rotation reads master 1 (b, no list).
        {c1, kRatio, 1},        {c1, kRotated, 0},    {m, kRatio1, 0},
        // Four parameters on m: the intersection's count table has no row for 4.
        {m, kIntersection, 0},  {m, kConicFamily, -2}, {a, kCircle, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(analyser.ChooseVariant(scheme, c.obj, c.kind), c.variant);
    }
    // Without a scheme every kind has the first line.
    EXPECT_EQ(analyser.ChooseVariant(nullptr, line, kOrthogonal), 0);
}

} // namespace
