// The construction description: templates cut into elements and expanded
// for one object, the grouping of the results by kind within each level of a
// scheme, the variant of each kind's line, and the account of a drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include <QString>

#include "core/KindGreekNames.h"
#include "core/KindIds.h"
#include "core/MenuProfile.h"
#include "core/MenuRecord.h"
#include "core/UserFolders.h"
#include "kinds/KindMenuCommand.h"
#include "language/ConstructionDescription.h"
#include "language/DescTemplates.h"
#include "objects/KindTests.h"
#include "objects/ObjectFactory.h"
#include "objects/Scheme.h"
#include "objects/ShapeObj.h"
#include "platform/QtDC.h"
#include "support/DrawingTest.h"
#include "textobjects/TextObj.h"
#include "view/KorvalineView.h"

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
    // Kinds are named in Greek, as the rest of the account is written.
    CString circle, point;
    GetKindGreekName(kCircle, circle);
    GetKindGreekName(kPoint, point);
    ASSERT_EQ(circle, CString("Κύκλος"));
    ASSERT_EQ(point, CString("Σημείο"));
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
        {c1, "#crKnd]", circle},
        {c1, "#msLab]1", KindAndLabel(b)},
        {c1, "#mLab]1#mLab]0", KindAndLabel(b) + KindAndLabel(a)},
        {c1, "#msts]", point + " " + Label(a) + ", " + point + " " + Label(b) + ", "},
        {c1, "#nra]", CString(" {1} ")},
        // With the stride 2, ms 1 reads the master from P[2] and the vertex from P[3].
        {m, "#index]2#ms]1", Vertex(c1, 0)},
        {m, "#ms]0", Vertex(c1, 1)},
        {m, "#save]hidden#crKnd] shown", point + " shown"},
        {m, "#lit]3#foo]A#crKnd]", CString("Afoo") + point},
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

// A menu record of the program's menus, at its index.
void AddMenuRecord(int id, int parent, int type, const CString& text)
{
    auto* record = new CMnItm;
    record->m_id = id;
    record->m_parent = parent;
    record->m_type = type;
    record->m_text = text;
    record->m_shown = 1;
    record->m_index = GetMenuItemList().Add(record);
}

TEST_F(DescriptionTest, AToolsHeadingIsItsMenuPathAsItReadsOrTheKindsGreekName)
{
    BuildScene();
    int command = MapKindToCommand(kMiddle, m);
    if (command == 0)
        command = 4711;
    CString line;
    line.Format("kMiddle #tool]Select menu=%d#crLab]<br>", command);
    CDocAnalyser analyser(m_doc.get());
    analyser.SetDescriptionLines({line});
    CString heading, text;
    int variant = -1;
    // Menus that do not hold the tool: the kind's Greek name.
    ClearMenuRecords(GetMenuItemList());
    ASSERT_TRUE(analyser.LookupDescription(scheme, m, kMiddle, heading, text, variant));
    CString middle;
    GetKindGreekName(kMiddle, middle);
    EXPECT_EQ(heading, "<b> " + middle + " : </b><br>");
    // Menus that hold it: the popup and the item as the menu shows them, no
    // mnemonic marks and no number of the menu record.
    AddMenuRecord(0, -1, kMenuRecordRoot, "root");
    AddMenuRecord(129, 0, kMenuRecordMenu, "main");
    AddMenuRecord(-1, 1, kMenuRecordPopup, "&Σημεία");
    AddMenuRecord(command, 2, kMenuRecordCommand, "&Μέσο δύο && τριών");
    ASSERT_TRUE(analyser.LookupDescription(scheme, m, kMiddle, heading, text, variant));
    ClearMenuRecords(GetMenuItemList());
    EXPECT_EQ(heading, CString("<b> Σημεία \\ Μέσο δύο & τριών : </b><br>"));
    EXPECT_EQ(heading.Find('('), -1);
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

namespace {

// The account of a drawing with a view, the shipped descriptions file in the
// preferences folder.
class AccountPlaceTest : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        ASSERT_TRUE(m_doc->OnNewDocument());
        UseSheet(500, 400, 10, 1000, 800, true);
        m_doc->AddView(&m_view);
        std::error_code ec;
        std::filesystem::create_directories(GetPreferencesFolder().ToUtf8(), ec);
        std::filesystem::copy_file(std::filesystem::path(KVL_TEST_SOURCE_DIR) / ".." / "data" / "KVL_Preferences" /
                                       kToolDescriptionsFile,
                                   std::filesystem::path(GetPreferencesFolder().ToUtf8()) / kToolDescriptionsFile,
                                   std::filesystem::copy_options::overwrite_existing, ec);
        ASSERT_FALSE(ec) << ec.message();
    }
    void TearDown() override
    {
        m_doc->RemoveView(&m_view);
        DrawingTest::TearDown();
    }
    CMyObj* Triangle(const std::vector<Ccmplx>& pts)
    {
        CMyObj* triangle = CreateObjectOfKind(kTriangle, &pts.front(), 0);
        EXPECT_NE(triangle, nullptr);
        if (triangle->GetPointCount(0) < static_cast<int>(pts.size()))
            triangle->SetPoints(pts.data(), static_cast<int>(pts.size()));
        for (size_t i = 0; i < pts.size(); ++i)
            triangle->SetPoint(static_cast<int>(i), pts[i]);
        triangle->RecalcExtent();
        triangle->m_name = "t";
        return AddToDocument(triangle);
    }
    static CRect ScreenBox(CMyObj* obj)
    {
        CRect r;
        obj->GetScreenRect(&r);
        r.NormalizeRect();
        return r;
    }

    CKorvalineView m_view;
};

TEST_F(AccountPlaceTest, TheAccountIsNotWrittenOverTheFigureAndNamesItsKindsInGreek)
{
    // A triangle just below and right of the origin, where the account's box
    // begins.
    CMyObj* triangle = Triangle({{1, -1}, {9, -1}, {5, -4}});
    const int before = m_doc->m_objects.GetCount();
    DescribeDocument(m_doc.get());
    ASSERT_EQ(m_doc->m_objects.GetCount(), before + 1);
    auto* account = dynamic_cast<CTextObj*>(m_doc->m_objects.GetTail());
    ASSERT_NE(account, nullptr);
    const CRect box = ScreenBox(account);
    CMemoryDC dc(1000, 800);
    triangle->Draw(&dc);
    const QImage& picture = dc.GetImage();
    int ink = 0;
    for (int y = std::max(box.top, 0); y < std::min(box.bottom, 800); ++y)
        for (int x = std::max(box.left, 0); x < std::min(box.right, 1000); ++x)
            ink += (picture.pixel(x, y) & 0xffffffu) != 0xffffffu ? 1 : 0;
    EXPECT_EQ(ink, 0) << "the account over the triangle, at " << box.left << "," << box.top;
    EXPECT_TRUE(CRect(0, 0, 1000, 800).PtInRect(box.TopLeft()));
    // The triangle's heading and its points' kind in Greek, no English kind
    // name and no menu record's number.
    const QString text = account->m_text.ToQString();
    EXPECT_FALSE(text.contains(QStringLiteral("Triangle"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Select"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Point"))) << text.toStdString();
    CString greek;
    GetKindGreekName(kTriangle, greek);
    EXPECT_TRUE(text.contains(greek.ToQString())) << text.toStdString();
}

} // namespace
