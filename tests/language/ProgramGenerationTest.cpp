// The program generated from a drawing: its text line by line for a small
// scheme, the empty drawing and comments off; the variables of names that
// are no identifiers; texts with double quotes; side files; and round trips
// drawing -> program -> compile -> Build_... in an empty drawing -> the same
// objects.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "BuiltinTest.h"
#include "TestSupport.h"
#include "core/FilePaths.h"
#include "core/KindIds.h"
#include "core/UserFolders.h"
#include "fuzz/LoadDrawingBytes.h"
#include "support/ImageMagick.h"
#include "document/Undo.h"
#include "language/LanguageTables.h"
#include "language/Program.h"
#include "language/ProgramDataFolder.h"
#include "language/ScrGenData.h"
#include "objects/DepData.h"
#include "objects/GroupObj.h"
#include "objects/KindRoutines.h"
#include "objects/ObjectFactory.h"
#include "objects/ObjectLists.h"
#include "objects/ProgAux.h"
#include "objects/ProgramText.h"
#include "objects/Scheme.h"
#include "figures/Point.h"
#include "figures/Trans.h"
#include "textobjects/HideCtrl.h"
#include "textobjects/Motor.h"
#include "textobjects/MyList.h"
#include "textobjects/TextObj.h"

namespace {

using langtest::BuiltinTest;
namespace fs = std::filesystem;

// Cuts the text at each CRLF and leaves the breaks out, so "a\r\n\r\n" gives "a" and an empty
// line. An empty text gives no lines at all. The string is built from pointer and length, which
// keeps the UTF-8 bytes as they are, and the callers compare bytes.
std::vector<std::string> Lines(const CString& text)
{
    std::vector<std::string> lines;
    const std::string all(text.GetString(), text.GetLength());
    size_t from = 0;
    for (size_t at = all.find("\r\n"); at != std::string::npos; at = all.find("\r\n", from)) {
        lines.push_back(all.substr(from, at - from));
        from = at + 2;
    }
    // After the last break from stands just behind it, so it equals the size only when the text
    // ends with CRLF. A tail without a break is not among the returned lines; this check makes the
    // test fail instead of losing it silently.
    EXPECT_EQ(from, all.size()) << "the text ends without a line break";
    return lines;
}

// Shared steps of a round trip. A test fills m_doc with Make and Join, takes the program with
// Generate, and hands it to RunInEmptyDrawing, which replaces the drawing before it compiles and
// calls the build functions. Named then finds the rebuilt objects. Pointers into the first drawing
// must not be used after that switch, so the tests first copy whatever they still want to compare.
class ProgramGenerationTest : public BuiltinTest {
protected:
    // s_programDataFolder is a global, so it is emptied here to keep one test's side files from
    // being found by the next. The folders are removed with an error_code, which means that a
    // folder that cannot be deleted does not throw out of the teardown. The base class is torn
    // down last.
    void TearDown() override
    {
        s_programDataFolder.Empty();
        std::error_code error;
        for (const fs::path& folder : m_folders)
            fs::remove_all(folder, error);
        BuiltinTest::TearDown();
    }

    // A drawing of its own, with its axes, as a new drawing starts.
    void NewDrawing()
    {
        FreshDocument();
        // An ASSERT in a helper leaves the helper and not the test that called it; the test is
        // marked as failed but runs on.
        ASSERT_TRUE(m_doc->OnNewDocument());
    }
    // Makes one free object of the kind with exactly these points and puts it in the drawing. pts
    // must hold at least one point, since the first one is handed to the factory. On a kind the
    // factory refuses, the test fails and nullptr comes back. An empty name is allowed and leaves
    // the object unnamed.
    CMyObj* Make(int kind, const std::vector<Ccmplx>& pts, const char* name = "")
    {
        CMyObj* obj = CreateObjectOfKind(kind, &pts.front(), 0);
        EXPECT_NE(obj, nullptr) << kind;
        if (obj == nullptr)
            return nullptr;
        // A new object may start with another number of points than the caller gives, as an open
        // polygon can. SetPoints is called just for that case; the loop below runs in both, so an
        // object whose count already fits gets its points from the loop.
        if (obj->GetPointCount(0) != static_cast<int>(pts.size()))
            obj->SetPoints(pts.data(), static_cast<int>(pts.size()));
        for (size_t i = 0; i < pts.size(); ++i)
            obj->SetPoint(static_cast<int>(i), pts[i]);
        // The points were changed after creation, so the extent is computed again before the
        // object enters the drawing.
        obj->RecalcExtent();
        obj->m_name = name;
        return AddToDocument(obj);
    }
    // obj built on the masters with the dependency kind; the scheme that holds them.
    CScheme* Join(const std::vector<CMyObj*>& masters, CMyObj* obj, int depKind, const CVec<CVnt>* params = nullptr)
    {
        // The order of the masters is kept, and it matters: it is the order in which RelMasters
        // lists them, and the dependence parameters used in these tests refer to masters by their
        // position.
        CMyObjList list;
        for (CMyObj* m : masters)
            list.AddTail(m);
        // JoinSchemeMany takes a pointer it may write through, while the caller's list is const,
        // so it gets a copy. Without params it gets nullptr, which is not the same as passing an
        // empty list.
        CVec<CVnt> copy;
        if (params != nullptr)
            copy = *params;
        CScheme* scheme = JoinSchemeMany(list, obj, depKind, params != nullptr ? &copy : nullptr);
        EXPECT_NE(scheme, nullptr);
        // The whole scheme is recomputed once, so that the members already lie where their masters
        // put them when the program is generated. The dirty rectangle is required by the call and
        // not used here.
        if (scheme != nullptr) {
            CRect dirty;
            scheme->UpdateAll(&dirty);
        }
        return scheme;
    }
    // Takes the snapshot of the current drawing, then writes the program from it, and returns the
    // text. A test passes its own generator when it wants to keep the object; otherwise a local
    // one serves for this one call.
    CString Generate(bool comments = true, CScrGenData* use = nullptr)
    {
        CScrGenData own;
        CScrGenData& generator = use != nullptr ? *use : own;
        // The flag has to be set before Generate runs. It also overwrites whatever a passed
        // generator had, so a caller chooses through the parameter and not on the object.
        generator.m_comments = comments;
        EXPECT_TRUE(generator.TakeSnapshot(m_doc.get()));
        generator.Generate();
        // A data folder exists just when some program text had to be stored in a side file. It is
        // remembered here so that TearDown can delete it.
        if (!generator.m_dataFolder.IsEmpty())
            m_folders.push_back(ToFileSystemPath(generator.m_dataFolder));
        return generator.m_text;
    }
    // The generated text compiled in a new empty drawing and its build
    // functions run.
    void RunInEmptyDrawing(const CString& text, const std::vector<const char*>& builds)
    {
        // The old drawing is replaced before the compile, so anything found afterwards was made by
        // the program or came with the new drawing's axes.
        NewDrawing();
        // Compiling creates no objects; they come from the calls below. With an empty list of
        // builds this helper therefore just checks that the text compiles. If the compile fails,
        // the return goes back to the test, which then finds its objects missing.
        ASSERT_TRUE(CompileOwn(text.ToUtf8())) << LastError() << "\n" << text.ToUtf8();
        for (const char* build : builds) {
            const auto result = CallOwn(build);
            // A call that went through gives the pair (0, 0). This is an EXPECT, so the remaining
            // build functions still run and report their own failures.
            EXPECT_EQ(result, std::make_pair(0, 0)) << build << " " << LastError() << "\n" << text.ToUtf8();
        }
    }
    // Searches in the order of the drawing's list and returns the first match, so of two objects
    // with the same name the later one cannot be reached this way. Without a match the result is
    // nullptr, which the callers check before use.
    CMyObj* Named(const char* name) const
    {
        for (POSITION pos = m_doc->m_objects.GetHeadPosition(); pos != nullptr;) {
            CMyObj* obj = m_doc->m_objects.GetNext(pos);
            if (obj->m_name == CString(name))
                return obj;
        }
        return nullptr;
    }
    // The worked example: A(1, 2), B(4, 6) and the segment s on them, in scheme S.
    CScheme* WorkedExample()
    {
        // The masters are made before the segment that depends on them. Join is called without
        // parameters, which is why the expected text has DepKind and RelMasters for s but no
        // statement with parameters.
        CMyObj* a = Make(kPoint, {Ccmplx(1, 2)}, "A");
        CMyObj* b = Make(kPoint, {Ccmplx(4, 6)}, "B");
        CMyObj* s = Make(kSegment, {Ccmplx(1, 2), Ccmplx(4, 6)}, "s");
        CScheme* scheme = Join({a, b}, s, kSegment);
        // The generated functions take their names from this one: Scheme_S and Build_S.
        if (scheme != nullptr)
            scheme->m_name = "S";
        return scheme;
    }

    // Side-file folders to delete at the end. Generate adds its own; a test that calls a
    // CScrGenData writer directly has to add the folder itself, or it stays on the disk.
    std::vector<fs::path> m_folders;
};

// Compares the complete text, blanks and tabs included, so a change to the layout of the program
// shows up here first. The text is then run, because lines that look right could still fail to
// build the scheme.
TEST_F(ProgramGenerationTest, TheWorkedExampleGivesItsLinesWithTheSchemeFunctionFirst)
{
    NewDrawing();
    ASSERT_NE(WorkedExample(), nullptr);
    const CString text = Generate();
    const std::string c = "           //  ";
    // The scheme function comes before the build function that calls it.
    const std::vector<std::string> expected = {
        "",
        c + "Scheme S: main function, arguments are absolute masters " + std::string(24, '-'),
        c + "Scheme to create is the shape returned by this function",
        c + "Ax:Point, Bx:Point, ",
        "shape  Scheme_S(shape Ax ,shape Bx )",
        "{",
        c + "scheme to be constructed followed by members of scheme",
        "  shape  S ; \t//Scheme",
        "  shape  s ; \t//Segment",
        "  S \t= Create( kScheme );",
        "  StartScheme( S );",
        c + "Level = 1",
        "  s \t= Create( kSegment );",
        "  DepKind( kSegment );",
        "  RelMasters( Ax , Bx );",
        "  Recalc( s );",
        "",
        "  EndScheme( S );",
        "  return S ;",
        "}",
        "",
        c + "-- function building masters + scheme --",
        "void Build_S( ) ",
        "{",
        "  shape  S ; \t//Scheme",
        "  shape  A ; \t//Point",
        "  shape  B ; \t//Point",
        "",
        "  A \t= Create( kPoint );",
        "  SetPnt( A , 0 , Pnt( 1.0000, 2.0000 ) );",
        "  B \t= Create( kPoint );",
        "  SetPnt( B , 0 , Pnt( 4.0000, 6.0000 ) );",
        "",
        "  S = Scheme_S(A, B );",
        "  return;",
        "}",
        c + "End of scheme S " + std::string(64, '-'),
        "",
        "",
        "",
        c + "DocumentStatistics",
        "// scheme : S : 3 objects",
        " // total objects : 3 ",
    };
    // The title carries the time of the generation and cannot be compared as a fixed string. It is
    // checked by its parts and then erased, and all remaining lines must match exactly. The
    // emptiness check protects lines[0] and the erase.
    std::vector<std::string> lines = Lines(text);
    ASSERT_FALSE(lines.empty());
    // The title: the drawing's title and the time stamp of six numbers.
    CString drawingTitle = m_doc->GetTitle();
    // A changed drawing shows " *" after its title, and the script title is written without it.
    // The two characters are cut off here so that "name *" is looked for as "name".
    if (drawingTitle.Right(2) == " *")
        drawingTitle = drawingTitle.Left(drawingTitle.GetLength() - 2);
    const std::string title = drawingTitle.ToUtf8();
    EXPECT_EQ(lines[0].rfind(c + title + "_", 0), 0u) << lines[0];
    // Each of the six numbers of the time stamp has one underscore before it. The drawing's title
    // may hold some as well: with a title like "my_plan" the line must have 7.
    EXPECT_EQ(std::count(lines[0].begin(), lines[0].end(), '_'), 6 + std::count(title.begin(), title.end(), '_'));
    lines.erase(lines.begin());
    EXPECT_EQ(lines, expected);

    // The text compiles, runs nothing, and Build_S makes A, B and s in one scheme.
    RunInEmptyDrawing(text, {"Build_S"});
    CMyObj* a = Named("A");
    CMyObj* b = Named("B");
    CMyObj* s = Named("s");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->m_kind, kSegment);
    // Two points and a segment must have come back as one scheme, not as one for each call in the
    // build function.
    ASSERT_EQ(m_doc->m_schemes.GetCount(), 1);
    auto* scheme = dynamic_cast<CScheme*>(m_doc->m_schemes.GetHead());
    ASSERT_NE(scheme, nullptr);
    // A and B are the scheme's independent members, while s is computed from them and so stands
    // one level higher, at level 1. The record must also hold the dependence kind, because that
    // decides how s is computed from its masters.
    EXPECT_TRUE(scheme->IsBaseMember(a));
    EXPECT_TRUE(scheme->IsBaseMember(b));
    EXPECT_EQ(s->m_scheme, scheme);
    EXPECT_EQ(scheme->GetLevel(s), 1);
    EXPECT_EQ(scheme->GetRecord(s)->m_depKind, kSegment);
}

// The axes belong to a new drawing and are not written to the program. Hence the statistics say 0
// objects although the drawing's list holds one, and the build function has an empty body that
// still has to compile.
TEST_F(ProgramGenerationTest, OnlyTheAxesGiveAnEmptyBuildFunctionThatCompiles)
{
    NewDrawing();
    const CString text = Generate();
    const std::vector<std::string> lines = Lines(text);
    const std::vector<std::string> expected = {
        "", "", "           //   Single Objects ----------------------------------------------------------------",
        "void Build_Singles( ) ", "{", "", "  return;", "}", "", "", "           //  DocumentStatistics",
        "// single objects : 0", " // total objects : 0 "};
    // One more line than expected, for the title, which is checked by its prefix alone. The sizes
    // are asserted first so that lines[i + 1] below stays within the vector.
    ASSERT_EQ(lines.size(), expected.size() + 1) << text.ToUtf8();
    EXPECT_EQ(lines[0].rfind("           //  ", 0), 0u);
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(lines[i + 1], expected[i]) << i;
    RunInEmptyDrawing(text, {"Build_Singles"});
    // The one object is the axes of the new drawing; the build function has added nothing to it.
    EXPECT_EQ(m_doc->m_objects.GetCount(), 1);
}

// The comment lines of the program and the statistics start differently: the former with a run of
// blanks before the slashes, the latter with the slashes at once or after one blank. This is how
// the loop can forbid the first and still demand the second.
TEST_F(ProgramGenerationTest, CommentsOffLeaveNoCommentLineButTheStatistics)
{
    NewDrawing();
    ASSERT_NE(WorkedExample(), nullptr);
    // A point outside the scheme, so that the text has a Build_Singles as well. The total is then
    // 3 scheme members plus 1 single object, the 4 looked for below.
    Make(kPoint, {Ccmplx(-3, 7)}, "F");
    const CString text = Generate(false);
    bool statistics = false;
    for (const std::string& line : Lines(text)) {
        // rfind with position 0 tests just the start of the line; it gives 0 when the line begins
        // with the prefix.
        EXPECT_NE(line.rfind("           //", 0), 0u) << line;
        statistics = statistics || line == "// single objects : 1";
    }
    EXPECT_TRUE(statistics) << text.ToUtf8();
    EXPECT_GE(text.Find(CString(" // total objects : 4 ")), 0);
    // The text still compiles and builds.
    RunInEmptyDrawing(text, {"Build_S", "Build_Singles"});
    EXPECT_NE(Named("F"), nullptr);
    EXPECT_NE(Named("s"), nullptr);
}

// Checks the names in three steps: the text declares legal and distinct variables, Build_Singles
// brings back the single points with their names, and the scheme's own build function, run in
// another empty drawing, brings back its three objects.
TEST_F(ProgramGenerationTest, NamesThatAreNoIdentifiersGetGeneratedVariablesAndComeBackAsNames)
{
    NewDrawing();
    // Greek letters, a blank, markup, words of the language, a name twice,
    // a name equal to a generated function's, and no name.
    CMyObj* a = Make(kPoint, {Ccmplx(1, 2)}, "Α");
    // "pi" is a perfectly formed identifier but a word of the language, whereas "a b" on the next
    // line is no identifier because of its blank. The scheme's name "Max" is again a word. These
    // are different reasons for needing a generated variable.
    CMyObj* b = Make(kPoint, {Ccmplx(4, 6)}, "pi");
    CMyObj* s = Make(kSegment, {Ccmplx(1, 2), Ccmplx(4, 6)}, "a b");
    CScheme* scheme = Join({a, b}, s, kSegment);
    ASSERT_NE(scheme, nullptr);
    scheme->m_name = "Max";
    const char* const names[] = {"kPoint", "<b>P</b>", "Q", "Q", "", "Build_Singles", "Scheme_Q", "if"};
    // The points run from (10, -10) in steps of one, so the eight objects are distinct even where
    // their names are equal.
    double x = 10;
    for (const char* name : names) {
        Make(kPoint, {Ccmplx(x, -x)}, name);
        x += 1;
    }
    const CString text = Generate();
    // Looks for the exact form of a declaration, such as "shape  pi ;". The name itself may well
    // stand elsewhere in the text, for instance in a string, because the objects have to get it
    // back.
    for (const char* word : {"pi", "Max", "kPoint", "if", "Α"})
        EXPECT_EQ(text.Find(CString("shape  ") + word + " ;"), -1) << word;

    // Every declared variable is an identifier and no word, and no function declares one twice.
    std::set<std::string> declared;
    // Variables are local to a function of the program, so the set is cleared at each function
    // header. The same variable may be declared in two functions but not twice in one.
    int functions = 0;
    for (const std::string& line : Lines(text)) {
        if (line.rfind("void ", 0) == 0 || line.rfind("shape  Scheme_", 0) == 0) {
            ++functions;
            declared.clear();
        }
        if (line.rfind("  shape  ", 0) != 0)
            continue;
        // The prefix "  shape  " is 9 characters long, so the name starts at position 9 and
        // reaches to the next blank: "  shape  A ; " gives "A".
        const std::string var = line.substr(9, line.find(' ', 9) - 9);
        EXPECT_TRUE(IsProgramIdentifier(CString::FromUtf8(var.c_str()))) << var;
        EXPECT_FALSE(IsLanguageWord(CString::FromUtf8(var.c_str()))) << var;
        // Scheme variables are left out of the check for duplicates; they are recognised by the
        // //Scheme note behind their declaration. They must still pass the two checks above.
        if (var != "S" && line.find("//Scheme") == std::string::npos) {
            EXPECT_TRUE(declared.insert(var).second) << var;
        }
    }
    // The scheme function, the build function that calls it, and Build_Singles.
    EXPECT_EQ(functions, 3);

    // The text compiles, and its builds make every object with its points.
    RunInEmptyDrawing(text, {"Build_Singles"});
    // The axes plus the eight single points. The scheme's objects are absent because its build
    // function was not called.
    EXPECT_EQ(m_doc->m_objects.GetCount(), 1 + 8);
    // Each object comes back with its own name, the unnamed one with its
    // generated variable.
    std::multiset<std::string> made;
    // A multiset, because the name "Q" has to be counted twice; a set would hide the loss of one
    // of the two points.
    for (POSITION pos = m_doc->m_objects.GetHeadPosition(); pos != nullptr;) {
        CMyObj* obj = m_doc->m_objects.GetNext(pos);
        if (obj->m_kind == kPoint)
            made.insert(obj->m_name.ToUtf8());
    }
    EXPECT_EQ(made.size(), 8u);
    for (const char* name : names)
        if (*name != '\0') {
            EXPECT_EQ(made.count(name), std::string(name) == "Q" ? 2u : 1u) << name;
        }
    EXPECT_EQ(made.count(""), 0u);
    // Starts over with an empty drawing so that the counts below belong to the scheme alone: the
    // axes and its three members.
    NewDrawing();
    ASSERT_TRUE(CompileOwn(text.ToUtf8()));
    // The scheme's function names stand for it, whatever its own name.
    bool schemeBuilt = false;
    for (const std::string& line : Lines(text))
        if (line.rfind("void Build_", 0) == 0 && line != "void Build_Singles( ) ") {
            // The function's name is taken from the text itself, since the scheme's name is a word
            // of the language and the test does not assume what replaces it. Skipping the 5
            // characters of "void " and stopping at the parenthesis leaves the bare name.
            const std::string function = line.substr(5, line.find('(') - 5);
            EXPECT_EQ(CallOwn(function.c_str()), std::make_pair(0, 0)) << LastError();
            schemeBuilt = true;
        }
    // Without this flag a text with no build function for the scheme would pass the loop without
    // running anything.
    EXPECT_TRUE(schemeBuilt);
    ASSERT_EQ(m_doc->m_schemes.GetCount(), 1);
    EXPECT_EQ(m_doc->m_objects.GetCount(), 1 + 3);
    for (const char* name : {"Α", "pi", "a b"}) {
        CMyObj* back = Named(name);
        ASSERT_NE(back, nullptr) << name;
        EXPECT_EQ(back->m_kind, std::string(name) == "a b" ? kSegment : kPoint) << name;
    }
}

TEST_F(ProgramGenerationTest, ADoubleQuoteOfATextIsWrittenAsAnApostropheWithAComment)
{
    NewDrawing();
    const Ccmplx at(2, 3);
    // Made directly and not with Make, because the text's members are set one by one below and
    // Make writes points through SetPoint.
    CMyObj* made = CreateObjectOfKind(kText, &at, 0);
    auto* text = dynamic_cast<CTextObj*>(made);
    ASSERT_NE(text, nullptr);
    text->m_text = "say \"hi\" twice";
    text->m_name = "T";
    text->m_a = Ccmplx(2, 3);
    text->m_b = Ccmplx(6, 1);
    AddToDocument(text);
    const CString program = Generate();
    // Both double quotes become apostrophes, since a double quote inside the string would end it
    // early. The second search makes sure that the program tells its reader about this change.
    EXPECT_GE(program.Find(CString("  SetText( T , \"say 'hi' twice\" );\r\n")), 0) << program.ToUtf8();
    EXPECT_GE(program.Find(CString("  // T: the double quotes of its text are written as apostrophes\r\n")), 0);
    RunInEmptyDrawing(program, {"Build_Singles"});
    auto* back = dynamic_cast<CTextObj*>(Named("T"));
    ASSERT_NE(back, nullptr);
    // The replacement is not undone when the program runs: the rebuilt text keeps the apostrophes.
    // Its position is compared to 1e-4, in keeping with the four decimals the coordinates are
    // written with.
    EXPECT_EQ(back->m_text, CString("say 'hi' twice"));
    EXPECT_NEAR(back->m_a.x, 2, 1e-4);
    EXPECT_NEAR(back->m_b.y, 1, 1e-4);
}

// Every object that writes a text of its own, each text holding a double
// quote, a backslash, a line break and Greek letters: the generated program
// compiles, builds them all again, and each text comes back with
// apostrophes for its double quotes and everything else as it was.
TEST_F(ProgramGenerationTest, TextsWithQuotesBackslashesLineBreaksAndGreekComeBackFromTheProgram)
{
    // The raw text and the expected one differ in nothing but the quotes. The backslash is the
    // delicate part: "a\\b" here is one backslash, and it must neither vanish nor join with the b
    // into another character on its way through the program.
    const CString raw("\"Ω\" a\\b\r\nγραμμή \"δύο\"");
    const CString back("'Ω' a\\b\r\nγραμμή 'δύο'");
    // The font name goes into the program through the style and not through the text, so it gets a
    // quote and a backslash of its own.
    const CString face("Fo\"nt\\Ά");
    NewDrawing();
    struct Made {
        int kind;
        const char* name;
    };
    const Made kinds[] = {{kText, "T"},    {kTextRotated, "R"}, {kListObject, "L"}, {kHideCtrl, "H"},
                          {kFormula, "F"}, {kMotor, "M"},       {kPen, "P"},        {kEnvelopePen, "E"},
                          {kPoint, "A"}};
    int n = 0;
    for (const Made& made : kinds) {
        SCOPED_TRACE(made.name);
        // Each object is placed 1.5 further to the right than the one before: 0, 1.5, 3 and so on.
        const Ccmplx at(1.5 * n++, 2);
        CMyObj* obj = CreateObjectOfKind(made.kind, &at, 0);
        ASSERT_NE(obj, nullptr);
        obj->m_name = made.name;
        // The three casts are not alternatives. A list or a hide control is a text object as well,
        // so it passes through this block and the next one and gets the strings of both.
        if (auto* text = dynamic_cast<CTextObj*>(obj)) {
            text->m_text = raw;
            text->m_style.m_face = face;
            text->m_a = at;
            text->m_b = at + Ccmplx(1, -1);
        }
        if (auto* list = dynamic_cast<CMyList*>(obj)) {
            list->m_title = raw;
            list->m_unit = raw;
            list->m_valueText = raw;
        }
        if (auto* motor = dynamic_cast<CMotionObj*>(obj))
            motor->m_labelStyle.m_face = face;
        AddToDocument(obj);
    }
    const CString text = Generate();
    // The note is expected for the five objects that hold raw as a text of their own. The motor
    // has a quote just in its font name, and the pens and the point got no text.
    for (const char* name : {"T", "R", "L", "H", "F"}) {
        CString note;
        note.Format("  // %s: the double quotes of its text are written as apostrophes\r\n", name);
        EXPECT_GE(text.Find(note), 0) << name;
    }
    RunInEmptyDrawing(text, {"Build_Singles"});
    // A motor names itself, so each object is found by its kind.
    const auto ofKind = [this](int kind) -> CMyObj* {
        for (CMyObj* obj : ObjectListToVector(m_doc->m_objects))
            if (obj->m_kind == kind)
                return obj;
        return nullptr;
    };
    for (const Made& made : kinds) {
        SCOPED_TRACE(made.name);
        CMyObj* obj = ofKind(made.kind);
        ASSERT_NE(obj, nullptr);
        if (made.kind == kText || made.kind == kTextRotated) {
            auto* again = dynamic_cast<CTextObj*>(obj);
            ASSERT_NE(again, nullptr);
            EXPECT_EQ(again->m_text, back);
            EXPECT_EQ(again->m_style.m_face, CString("Fo'nt\\Ά"));
        }
        // Title and unit are separate strings of the list, each of which has to go through the
        // replacement of quotes on its own.
        if (auto* list = dynamic_cast<CMyList*>(obj)) {
            EXPECT_EQ(list->m_title, back);
            EXPECT_EQ(list->m_unit, back);
            // A hide control shows no value.
            if (made.kind == kListObject) {
                EXPECT_EQ(list->m_valueText, back);
            }
        }
        if (auto* motor = dynamic_cast<CMotionObj*>(obj)) {
            EXPECT_EQ(motor->m_labelStyle.m_face, CString("Fo'nt\\Ά"));
        }
    }
}

// The default style (which a program's SetText gives) and the reference
// style differ: each text, list and formula comes back in its own style, be
// it one of the two or neither.
TEST_F(ProgramGenerationTest, EachTextComesBackInItsOwnStyleWhenTheDefaultAndReferenceStylesDiffer)
{
    // Both global styles as they were, however the test ends.
    struct KeptStyles {
        // The members copy both global styles when kept is constructed, and the destructor writes
        // them back. An ASSERT returns from the test in the middle, so plain restoring statements
        // at the end would not be reached and the changed styles would leak into later tests.
        CTextStyle defaults = GetDefaultTextStyle();
        CTextStyle reference = *GetReferenceTextStyle();
        KeptStyles() = default;
        // A copy would restore the styles a second time, at the end of its own life, so copying is
        // ruled out.
        KeptStyles(const KeptStyles&) = delete;
        KeptStyles& operator=(const KeptStyles&) = delete;
        ~KeptStyles()
        {
            GetDefaultTextStyle() = defaults;
            *GetReferenceTextStyle() = reference;
        }
    } kept;
    // A reference to the global style: the assignments below change what the generator and the
    // running program see. The same holds for reference further down.
    CTextStyle& defaults = GetDefaultTextStyle();
    defaults.m_face = "Default Face";
    defaults.m_size = 17;
    defaults.m_bold = 1;
    defaults.m_textColor = RGB(200, 0, 0);
    CTextStyle& reference = *GetReferenceTextStyle();
    reference.m_face = "Reference Face";
    reference.m_size = 31;
    reference.m_bold = 0;
    reference.m_textColor = RGB(0, 0, 0);
    // A copy this time, so the changes to own leave the global reference style alone. It differs
    // from both globals in face, size, italics and colour.
    CTextStyle own = reference;
    own.m_face = "Own Face";
    own.m_size = 12;
    own.m_italic = 1;
    own.m_textColor = RGB(0, 120, 0);
    NewDrawing();
    // Each row holds its style by value, and these copies are what the rebuilt objects are
    // compared with. TRef and TDef cover the cases in which a style equals one of the globals, the
    // Own rows those in which it equals neither.
    const struct {
        int kind;
        const char* name;
        CTextStyle style;
    } made[] = {
        {kText, "TOwn", own},        {kText, "TRef", reference},       {kText, "TDef", defaults},
        {kListObject, "LOwn", own},  {kListObject, "LRef", reference}, {kFormula, "FOwn", own},
        {kTextRotated, "ROwn", own},
    };
    int n = 0;
    for (const auto& m : made) {
        const Ccmplx at(2.0 * n++, 3);
        auto* text = dynamic_cast<CTextObj*>(CreateObjectOfKind(m.kind, &at, 0));
        ASSERT_NE(text, nullptr) << m.name;
        text->m_name = m.name;
        text->m_text = "t";
        text->m_a = at;
        text->m_b = at + Ccmplx(1, -1);
        text->m_style = m.style;
        AddToDocument(text);
    }
    const CString program = Generate();
    RunInEmptyDrawing(program, {"Build_Singles"});
    // The changed global styles are still in force here, as they were while the program ran: kept
    // gives the old ones back when the test ends.
    for (const auto& m : made) {
        SCOPED_TRACE(m.name);
        auto* back = dynamic_cast<CTextObj*>(Named(m.name));
        ASSERT_NE(back, nullptr) << program.ToUtf8();
        EXPECT_EQ(back->m_style.m_face, m.style.m_face);
        EXPECT_EQ(back->m_style.m_size, m.style.m_size);
        EXPECT_EQ(back->m_style.m_bold, m.style.m_bold);
        EXPECT_EQ(back->m_style.m_italic, m.style.m_italic);
        EXPECT_EQ(back->m_style.m_textColor, m.style.m_textColor);
    }
}

// A list's anchor and factor come back with their digits, however small the
// figure and however far from the origin.
TEST_F(ProgramGenerationTest, AListsAnchorAndFactorKeepTheirDigitsAtEverySize)
{
    // The small figure is the hard case: it is 0.001 wide but lies several units from the origin,
    // so the digits that matter come late in each coordinate.
    const struct {
        double size;
        Ccmplx origin;
    } table[] = {{1e-3, Ccmplx(7.31, -3.17)}, {1.0, Ccmplx(-41.3, 12.9)}, {1e4, Ccmplx(3.3e4, -7.1e4)}};
    for (const auto& row : table) {
        SCOPED_TRACE(row.size);
        NewDrawing();
        // For the first row x is 7.31 + 0.001 * 0.1234567 = 7.3101234567. With four decimals it
        // would be 7.3101, an error of about a fortieth of the figure.
        const Ccmplx at = row.origin + row.size * Ccmplx(0.1234567, 0.7654321);
        auto* list = dynamic_cast<CMyList*>(CreateObjectOfKind(kListObject, &at, 0));
        ASSERT_NE(list, nullptr);
        list->m_name = "L";
        list->m_a = at;
        list->m_b = at + row.size * Ccmplx(1, -0.5);
        list->m_anchor = row.origin + row.size * Ccmplx(0.9876543, -0.3456789);
        list->m_factor = 57.29577951308232;
        AddToDocument(list);
        // Copied by value because the list goes away with its drawing as soon as the program runs.
        const Ccmplx anchor = list->m_anchor;
        const CString text = Generate();
        RunInEmptyDrawing(text, {"Build_Singles"});
        auto* back = dynamic_cast<CMyList*>(Named("L"));
        ASSERT_NE(back, nullptr) << text.ToUtf8();
        // The tolerance follows the figure: 1e-9 at size 0.001 and 0.01 at size 10000. The factor
        // does not depend on the size and is held to 1e-12, which takes nearly all of its 16
        // digits.
        EXPECT_NEAR(back->m_anchor.x, anchor.x, 1e-6 * row.size) << text.ToUtf8();
        EXPECT_NEAR(back->m_anchor.y, anchor.y, 1e-6 * row.size);
        EXPECT_NEAR(back->m_factor, 57.29577951308232, 1e-12);
    }
}

// A list's values come back as values whatever the first of them is: a
// string (which alone would read as a text style, or with ">>" as the list's
// parameters), a kind, a matrix or a list of values.
TEST_F(ProgramGenerationTest, AListsValuesComeBackAsValuesWhateverTheirFirstIs)
{
    NewDrawing();
    // Mixed magnitudes, a zero, a negative number and 2/3, which no finite decimal gives exactly,
    // so that the way numbers are written is tested over a wide range.
    const double entries[] = {1.25e-7, -3.5, 12345.678901234, 0, 2.0 / 3.0, -7.1e4};
    const CVnt matrix(TMatrix<double>(2, 3, entries));
    // Builds the value {2.5, {1, "s"}, {}}: a list within a list, and an empty list as the last
    // element.
    CVnt nested = CVnt::MakeList();
    nested.GetList()->Add(CVnt(1));
    nested.GetList()->Add(CVnt(CString("s")));
    CVnt values = CVnt::MakeList();
    values.GetList()->Add(CVnt(2.5));
    values.GetList()->Add(nested);
    values.GetList()->Add(CVnt::MakeList());
    // LText is a string followed by numbers, as a style would be; LMarks and HText begin with
    // marked strings. The other rows start with a kind, a real, a matrix and a list, so the first
    // value differs in type from row to row.
    const struct {
        int kind;
        const char* name;
        std::vector<CVnt> values;
    } made[] = {
        {kListObject, "LText", {CVnt(CString("Face")), CVnt(12), CVnt(1), CVnt(0), CVnt(0), CVnt(0)}},
        {kListObject, "LMarks", {CVnt(CString(">>t")), CVnt(CString(">>u")), CVnt(2.5)}},
        {kListObject, "LKind", {CVnt::MakeKind(kListObject), CVnt(7)}},
        {kListObject, "LReal", {CVnt(2.5), CVnt(CString("x"))}},
        {kHideCtrl, "HText", {CVnt(CString(">>t")), CVnt(3)}},
        {kListObject, "LMatrix", {matrix, CVnt(1)}},
        {kListObject, "LList", {values, CVnt(Ccmplx(1.5, -2))}},
    };
    int n = 0;
    for (const auto& m : made) {
        const Ccmplx at(3.0 * n++, 2);
        auto* list = dynamic_cast<CMyList*>(CreateObjectOfKind(m.kind, &at, 0));
        ASSERT_NE(list, nullptr) << m.name;
        list->m_name = m.name;
        list->m_a = at;
        list->m_b = at + Ccmplx(1, -1);
        // Clears whatever a new list starts with, so that it holds exactly the values of the row
        // and the counts can be compared.
        list->m_values.RemoveAll();
        for (const CVnt& v : m.values)
            list->m_values.Add(v);
        AddToDocument(list);
    }
    const CString text = Generate();
    RunInEmptyDrawing(text, {"Build_Singles"});
    for (const auto& m : made) {
        SCOPED_TRACE(m.name);
        auto* back = dynamic_cast<CMyList*>(Named(m.name));
        ASSERT_NE(back, nullptr) << text.ToUtf8();
        ASSERT_EQ(back->m_values.GetCount(), static_cast<int>(m.values.size())) << text.ToUtf8();
        for (int i = 0; i < back->m_values.GetCount(); ++i) {
            // want is taken from the row before the matrix pointer further down reuses the name m
            // and hides the row.
            const CVnt& want = m.values[static_cast<size_t>(i)];
            ASSERT_EQ(back->m_values[i].GetType(), want.GetType()) << i;
            // The types are asserted to be equal first, so the comparison as text is between
            // values of one type. A matrix is compared entry by entry instead, with a small
            // tolerance.
            if (want.GetType() != vntMatrix) {
                EXPECT_EQ(back->m_values[i].ToText(), want.ToText()) << i;
                continue;
            }
            const TMatrix<double>* m = back->m_values[i].GetMatrix();
            ASSERT_NE(m, nullptr);
            ASSERT_EQ(m->GetRows(), 2);
            ASSERT_EQ(m->GetCols(), 3);
            // The tolerance is 1e-14 up to magnitude 1 and grows with the entry beyond that: for
            // -7.1e4 it is 7.1e-10, a few units of the last place a double can hold there.
            for (int k = 0; k < 6; ++k)
                EXPECT_NEAR(m->GetData()[k], entries[k], 1e-14 * std::max(1.0, std::fabs(entries[k]))) << k;
        }
    }
}

TEST_F(ProgramGenerationTest, ThePrecisionSettingGivesTheDecimalsOfCoordinates)
{
    NewDrawing();
    Make(kPoint, {Ccmplx(1.23456789, -2)}, "P");
    // The precision is a global setting. It is put back after the loop, which works because the
    // loop uses EXPECT and runs to its end; an ASSERT inside it would leave the changed setting to
    // later tests.
    const int kept = s_scriptPrecision;
    // The coordinate 1.23456789 shows that the last digit is rounded and not cut: 1.2346 with four
    // decimals, 1.2345679 with seven. With 0 the decimal point goes too, and a negative setting is
    // treated like 0.
    const struct {
        int setting;
        const char* statement;
    } table[] = {
        {4, "  SetPnt( P , 0 , Pnt( 1.2346, -2.0000 ) );"},
        {2, "  SetPnt( P , 0 , Pnt( 1.23, -2.00 ) );"},
        {0, "  SetPnt( P , 0 , Pnt( 1, -2 ) );"},
        {-3, "  SetPnt( P , 0 , Pnt( 1, -2 ) );"},
        {7, "  SetPnt( P , 0 , Pnt( 1.2345679, -2.0000000 ) );"},
    };
    for (const auto& row : table) {
        s_scriptPrecision = row.setting;
        // A new generator for each row, made after the setting was changed. The drawing stays the
        // same, so the texts differ through the precision.
        CScrGenData generator;
        EXPECT_GE(Generate(true, &generator).Find(CString(row.statement) + "\r\n"), 0) << row.setting;
    }
    s_scriptPrecision = kept;
}

// For "tri.kvl *" the mark has to go before the ending, since the title ends with ".kvl" just
// after that; the result is "tri_script". A title without an ending, in Greek or with a blank, is
// kept as it is.
TEST_F(ProgramGenerationTest, TheScriptTitleDropsTheEndingAndTheModifiedMark)
{
    const struct {
        const char* drawing;
        const char* script;
    } table[] = {
        {"Σχέδιο1", "Σχέδιο1_script"},
        {"tri.kvl", "tri_script"},
        {"tri.kvl *", "tri_script"},
        {"My Drawing *", "My Drawing_script"},
    };
    for (const auto& row : table)
        EXPECT_EQ(CScrGenData::ScriptTitleOf(CString(row.drawing)), CString(row.script)) << row.drawing;
}

// --- Side files ---------------------------------------------------------------------

class SideFileTest : public ProgramGenerationTest {
protected:
    // Opened in binary mode so that the line breaks arrive as they are stored. A file that is
    // missing gives an empty string, which then fails the comparison with the program's text.
    CString Read(const CString& folder, const char* name)
    {
        std::ifstream in(ToFileSystemPath(folder + "/" + name), std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        return CString::FromBytes(all.str());
    }
};

TEST_F(SideFileTest, ProgramTextsGoToPlainNamedFilesOfTheDataFolder)
{
    NewDrawing();
    // first and other share a name but not a text, the case in which one file name is not enough.
    // The test owns all four programs; the writer gets plain pointers to them.
    std::unique_ptr<CProgram> first(NewProgram(CString("double f( double x ) { return x; }"), CString("Prog")));
    std::unique_ptr<CProgram> other(NewProgram(CString("double f( double x ) { return 2 * x; }"), CString("Prog")));
    std::unique_ptr<CProgram> escaping(NewProgram(CString("double g( double x ) { return x; }"), CString("../up")));
    std::unique_ptr<CProgram> quoted(NewProgram(CString("double h( double x ) { return x; }"), CString("a\"b")));
    CScrGenData writer;
    CString out;
    // Here the writer is called without a complete generation. The first statement that needs a
    // file also makes the data folder, so the folder has to be added to m_folders by hand
    // afterwards.
    ASSERT_TRUE(writer.WriteSetDefineProgram("c1", first.get(), 2, 5, out));
    ASSERT_FALSE(writer.m_dataFolder.IsEmpty());
    m_folders.push_back(ToFileSystemPath(writer.m_dataFolder));
    // The folder lies under the generated-programs folder and is the program data folder now.
    EXPECT_EQ(ToFileSystemPath(writer.m_dataFolder).parent_path().filename(), "KVL_GeneratedScripts");
    EXPECT_EQ(ToFileSystemPath(writer.m_dataFolder).filename().string().rfind("Prog_", 0), 0u);
    EXPECT_EQ(s_programDataFolder, writer.m_dataFolder);
    EXPECT_EQ(out, CString("  SetDefineProgram( c1, \"Prog\", \"Prog.txt\", 2 , 5 );\r\n"));
    EXPECT_EQ(Read(writer.m_dataFolder, "Prog.txt"), first->m_text);

    // The same text again uses the same file; another text of that name another file.
    out.Empty();
    // out is emptied before each call so that a search cannot hit an earlier statement.
    ASSERT_TRUE(writer.WriteSetDefineProgram("c2", first.get(), 0, 0, out));
    EXPECT_GE(out.Find(CString("\"Prog.txt\"")), 0);
    out.Empty();
    ASSERT_TRUE(writer.WriteSetDefineProgram("c3", other.get(), 0, 0, out));
    EXPECT_GE(out.Find(CString("\"Prog_2.txt\"")), 0) << out.ToUtf8();
    // The first file is read again, because writing the second text must not have replaced it.
    EXPECT_EQ(Read(writer.m_dataFolder, "Prog.txt"), first->m_text);
    EXPECT_EQ(Read(writer.m_dataFolder, "Prog_2.txt"), other->m_text);

    // A name that is no plain file name stores under the variable; a quote is not written.
    out.Empty();
    ASSERT_TRUE(writer.WriteSetDefineProgram("c4", escaping.get(), 0, 0, out));
    // The statement keeps the program's name "../up" but stores the text as c4.txt, after the
    // variable. Used as a file name, it would lead out of the data folder.
    EXPECT_GE(out.Find(CString("\"../up\", \"c4.txt\"")), 0) << out.ToUtf8();
    out.Empty();
    ASSERT_TRUE(writer.WriteSetDefineProgram("c5", quoted.get(), 0, 0, out));
    EXPECT_EQ(out, CString("  SetDefineProgram( c5, \"a'b\", \"c5.txt\", 0 , 0 );\r\n"));
    // Five statements give four files: Prog.txt, Prog_2.txt, c4.txt and c5.txt, since c2 shares
    // the file of c1. The walk goes into subfolders, and together with the check for regular files
    // it shows that there are none.
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(ToFileSystemPath(writer.m_dataFolder))) {
        EXPECT_TRUE(entry.is_regular_file());
        ++files;
    }
    EXPECT_EQ(files, 4);

    // Another generation, in the same second, has a new folder of its own.
    CScrGenData second;
    out.Empty();
    ASSERT_TRUE(second.WriteSetDefineProgram("c1", other.get(), 0, 0, out));
    m_folders.push_back(ToFileSystemPath(second.m_dataFolder));
    EXPECT_NE(second.m_dataFolder, writer.m_dataFolder);
    // The numbering starts afresh with the folder: the text that was Prog_2.txt in the first
    // folder is Prog.txt in this one.
    EXPECT_GE(out.Find(CString("\"Prog.txt\"")), 0) << out.ToUtf8();
    // Set back to the first folder because the script below asks for Prog_2.txt, which the second
    // folder does not hold.
    s_programDataFolder = writer.m_dataFolder;

    // A program of the generated text reads them back by their plain names.
    ASSERT_TRUE(Run("shape p; p = Create( kPoint ); SetDependProgram( p, \"Prog\", \"Prog_2.txt\", 0, 0 );", {"p"}))
        << LastError();
    ASSERT_NE(Object("p")->m_progAux, nullptr);
    EXPECT_EQ(Object("p")->m_progAux->m_program->m_text, other->m_text);
}

TEST_F(SideFileTest, ADataFolderThatCannotBeMadeIsReportedAndNoStatementNamesAFile)
{
    NewDrawing();
    // Forces the failure by putting a plain file where the folder should be, so that no folder can
    // be made below it. The real folder is moved aside and brought back later.
    const fs::path generated = ToFileSystemPath(GetGeneratedScriptsFolder());
    const fs::path aside = generated.string() + ".aside";
    std::error_code error;
    // The folder may not exist yet, and then there would be nothing to rename. The rename sets the
    // same error variable anew, so the ASSERT judges the rename.
    fs::create_directories(generated, error);
    fs::rename(generated, aside, error);
    ASSERT_FALSE(error) << error.message();
    // The unnamed stream is closed at the end of this statement, so the file is in place before
    // the writer tries to make its folder.
    std::ofstream(generated) << "a file where the folder should be";
    std::unique_ptr<CProgram> program(NewProgram(CString("double f( double x ) { return x; }"), CString("Prog")));
    CMyObj* member = Make(kPoint, {Ccmplx(1, 1)}, "M");
    // Binds the program to the point, since WriteSetDependProgram takes the object and finds the
    // program through it.
    member->AttachProgAux(program.get(), 0, kPoint);
    CScrGenData writer;
    CString out;
    // Earlier messages are dropped so that the count further down covers just these four calls.
    kvltest::Messages().Clear();
    EXPECT_FALSE(writer.WriteSetDefineProgram("c1", program.get(), 0, 0, out));
    EXPECT_FALSE(writer.WriteSetDependProgram("M", member, out));
    EXPECT_FALSE(WriteDefineProgramCode(&writer, "c2", program.get(), 0, 0, out));
    // The callback reports success, so the false result comes from the folder that is not there
    // and not from the callback.
    EXPECT_FALSE(writer.WriteUseFile("pic", ".bmp", member, [](CMyObj*, const CString&) { return true; }, out));
    // The real folder is put back before any of the checks that can leave the test early. Between
    // the rename above and this line the test itself uses EXPECT alone, so these two calls are
    // reached.
    fs::remove(generated, error);
    fs::rename(aside, generated, error);
    // The drawing lets go of the program before it goes.
    FreshDocument();
    EXPECT_TRUE(out.IsEmpty()) << out.ToUtf8();
    EXPECT_TRUE(writer.m_dataFolder.IsEmpty());
    // One message, not one for every statement.
    ASSERT_EQ(kvltest::Messages().messages.size(), 1u);
    EXPECT_GE(kvltest::Messages().messages[0].text.Find(CString("KVL_GeneratedScripts")), 0);
}

TEST_F(SideFileTest, SchemeMembersWithAProgramWriteTheirBindingAndRunIt)
{
    NewDrawing();
    ASSERT_NE(WorkedExample(), nullptr);
    std::unique_ptr<CProgram> program(NewProgram(CString("double f( double x ) { return x; }"), CString("Prog")));
    // The program is compiled before it is bound to s. The test owns it through program, which
    // lives to the end of the test, so its text can still be compared after the first drawing is
    // gone.
    ASSERT_TRUE(program->Compile(RunLimit::CallDepthOnly));
    Named("s")->AttachProgAux(program.get(), 0, kPoint);
    const CString text = Generate();
    // The kind given as a number to AttachProgAux appears in the statement by its name, kPoint.
    ASSERT_GE(text.Find(CString("  SetDependProgram( s, \"Prog\", \"Prog.txt\", 0 , kPoint );\r\n")), 0)
        << text.ToUtf8();
    RunInEmptyDrawing(text, {"Build_S"});
    CMyObj* s = Named("s");
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->m_progAux, nullptr);
    ASSERT_NE(s->m_progAux->m_program, nullptr);
    EXPECT_EQ(s->m_progAux->m_program->m_text, program->m_text);
}

// --- Round trips --------------------------------------------------------------------

// Every defining point of a within the figure's own tolerance of b's.
// A point object's own point is its first; the others place its label.
::testing::AssertionResult SamePoints(CMyObj* a, CMyObj* b, double size)
{
    // Unequal counts end the comparison at once; otherwise the loop would ask b for points it does
    // not have.
    if (a->GetPointCount(0) != b->GetPointCount(0))
        return ::testing::AssertionFailure() << a->GetPointCount(0) << " points against " << b->GetPointCount(0);
    // A ten-thousandth of the figure: four decimals of a figure of unit size.
    const double tolerance = 1e-4 * size;
    const int count = a->m_kind == kPoint ? 1 : a->GetPointCount(0);
    for (int i = 0; i < count; ++i) {
        const Ccmplx d = a->GetPoint(i, 0) - b->GetPoint(i, 0);
        if (std::hypot(d.x, d.y) > tolerance)
            return ::testing::AssertionFailure() << "point " << i << " differs by " << std::hypot(d.x, d.y);
    }
    return ::testing::AssertionSuccess();
}

TEST_F(ProgramGenerationTest, FreeFiguresComeBackWithTheirKindsAndPoints)
{
    const int kinds[] = {kPoint, kSegment, kHalfLine, kLine, kCircle, kTriangle, kQuadrangle, kPoly, kCloPoly, kBezier};
    // The same figures at three sizes, with the origin scaled along, so that a fixed number of
    // decimals or a fixed tolerance in the generator would show at one of them.
    for (const double size : {1e-3, 1.0, 1e4}) {
        NewDrawing();
        const Ccmplx o(7 * size, -3 * size);
        std::vector<CMyObj*> originals;
        int n = 0;
        for (const int kind : kinds) {
            // Four candidate points, shifted by one size for each kind. For n = 2 and size 1, with
            // o at (7, -3), they are (9, -3), (10, -2.5), (9, -1.5) and (8, -2).
            std::vector<Ccmplx> pts = {o + Ccmplx(size * n, 0), o + Ccmplx(size * (n + 1), size * 0.5),
                                       o + Ccmplx(size * n, size * 1.5), o + Ccmplx(size * (n - 1), size)};
            // A trial object that just tells how many points its kind has. It is deleted without
            // entering the drawing. The count is held between 1 and 4, the number of candidates,
            // and Make then builds the real object.
            CMyObj* made = CreateObjectOfKind(kind, &pts.front(), 0);
            ASSERT_NE(made, nullptr) << kind;
            const int count = std::max(1, std::min(made->GetPointCount(0), 4));
            made->Delete();
            pts.resize(static_cast<size_t>(count));
            // The names f0, f1 and so on connect each original with its rebuilt object, as the two
            // drawings share no pointers.
            CString name;
            name.Format("f%d", n++);
            originals.push_back(Make(kind, pts, name.GetString()));
        }
        // Copies of what the drawing held, for the comparison after it is gone.
        DocState before(m_doc.get(), TRUE);
        const CString text = Generate();
        RunInEmptyDrawing(text, {"Build_Singles"});
        // The axes are in both counts, from the first drawing and from the new one. They are not
        // written by the program, which is why the loop below passes over them.
        ASSERT_EQ(m_doc->m_objects.GetCount(), before.m_objects.GetCount()) << text.ToUtf8();
        for (POSITION pos = before.m_objects.GetHeadPosition(); pos != nullptr;) {
            CMyObj* old = before.m_objects.GetNext(pos);
            if (old->m_kind == kAxes)
                continue;
            CMyObj* back = Named(old->m_name.GetString());
            ASSERT_NE(back, nullptr) << old->m_name.ToUtf8();
            EXPECT_EQ(back->m_kind, old->m_kind) << old->m_name.ToUtf8();
            EXPECT_TRUE(SamePoints(back, old, size)) << old->m_name.ToUtf8() << " at size " << size;
        }
    }
}

// A figure far smaller than the unit, away from the origin, keeps its shape:
// its coordinates carry as many more decimals as the figure is smaller than
// the unit; a large figure keeps the setting's decimals.
TEST_F(ProgramGenerationTest, CoordinatesKeepTheFigureAtEverySizeAwayFromTheOrigin)
{
    // In the second row the figure is 0.001 wide and more than 2000 units away. The step of four
    // decimals, 0.0001, would be a tenth of the whole figure, while SamePoints allows 1e-7.
    const struct {
        double size;
        Ccmplx origin;
    } table[] = {
        {1e-3, Ccmplx(7.31, -3.17)},
        {1e-3, Ccmplx(-2345.6789, 811.0)},
        {1.0, Ccmplx(-41.3, 12.9)},
        {1e4, Ccmplx(3.3e4, -7.1e4)},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.size);
        NewDrawing();
        const double size = row.size;
        const Ccmplx o = row.origin;
        // Offsets that no short decimal writes exactly.
        const Ccmplx p0 = o + size * Ccmplx(0.1234567, 0.7654321);
        const Ccmplx p1 = o + size * Ccmplx(0.9876543, 0.3456789);
        const Ccmplx p2 = o + size * Ccmplx(0.4567891, 0.0123457);
        Make(kPoint, {p0}, "P");
        Make(kTriangle, {p0, p1, p2}, "T");
        Make(kCircle, {p1, p2}, "C");
        // A scheme's base points are written in its build function.
        CMyObj* qa = Make(kPoint, {p2}, "QA");
        CMyObj* qb = Make(kPoint, {p1}, "QB");
        // The ends of the segment stand in the order of the masters, p2 for QA and p1 for QB. In
        // another order the update in Join would move the ends, and they would no longer match the
        // points given here.
        CMyObj* q = Make(kSegment, {p2, p1}, "Q");
        CVec<CVnt> ends;
        for (const int v : {0, 0, 0, 1, 0, 1})
            ends.Add(CVnt(v));
        CScheme* scheme = Join({qa, qb}, q, kSegment, &ends);
        ASSERT_NE(scheme, nullptr);
        scheme->m_name = "K";
        DocState before(m_doc.get(), TRUE);
        const CString text = Generate();
        // P, T and C are single objects, while QA, QB and Q come from the scheme K, so both build
        // functions are needed to get the whole drawing back.
        RunInEmptyDrawing(text, {"Build_Singles", "Build_K"});
        for (POSITION pos = before.m_objects.GetHeadPosition(); pos != nullptr;) {
            CMyObj* old = before.m_objects.GetNext(pos);
            if (old->m_kind == kAxes)
                continue;
            CMyObj* back = Named(old->m_name.GetString());
            ASSERT_NE(back, nullptr) << old->m_name.ToUtf8();
            EXPECT_TRUE(SamePoints(back, old, size)) << old->m_name.ToUtf8() << "\n" << text.ToUtf8();
        }
    }
}

// Dependence parameters come back with their types: a rational as a quotient
// of ints, a string between quotes; the text still compiles.
TEST_F(ProgramGenerationTest, RationalAndStringParametersComeBackWithTheirTypes)
{
    NewDrawing();
    CMyObj* a = Make(kPoint, {Ccmplx(1, 2)}, "A");
    CMyObj* b = Make(kPoint, {Ccmplx(4, 6)}, "B");
    CMyObj* s = Make(kSegment, {Ccmplx(1, 2), Ccmplx(4, 6)}, "s");
    CVec<CVnt> params;
    // The first six values are the ones a segment uses for its ends. The rational and the string
    // are added behind them, at positions 6 and 7.
    for (const int v : {0, 0, 0, 1, 0, 1})
        params.Add(CVnt(v));
    params.Add(CVnt::MakeRational(-2, 7));
    params.Add(CVnt(CString("γ a")));
    CScheme* scheme = Join({a, b}, s, kSegment, &params);
    ASSERT_NE(scheme, nullptr);
    scheme->m_name = "S";
    const CString text = Generate();
    RunInEmptyDrawing(text, {"Build_S"});
    CMyObj* back = Named("s");
    ASSERT_NE(back, nullptr) << text.ToUtf8();
    ASSERT_NE(back->m_scheme, nullptr);
    const CDepData* record = back->m_scheme->GetRecord(back);
    ASSERT_NE(record, nullptr);
    ASSERT_EQ(record->m_params.GetCount(), 8) << text.ToUtf8();
    // The type is asserted before the value is read, because numerator, denominator and string
    // exist just for their own types. The sign has to come back in the numerator: -2 over 7.
    ASSERT_EQ(record->m_params[6].GetType(), vntRational) << text.ToUtf8();
    EXPECT_EQ(record->m_params[6].GetNumerator(), -2);
    EXPECT_EQ(record->m_params[6].GetDenominator(), 7);
    ASSERT_EQ(record->m_params[7].GetType(), vntString) << text.ToUtf8();
    EXPECT_EQ(*record->m_params[7].GetString(), CString("γ a"));
}

// A free map given by its matrix maps as before at every size: each entry
// keeps its significant digits, the small projective ones included.
TEST_F(ProgramGenerationTest, AFreeMapByItsMatrixMapsAsBeforeAtEverySize)
{
    // At the smallest size the centre stays at (7.31, -3.17), thousands of figure widths from the
    // origin; at the largest it is scaled along with the figure.
    for (const double size : {1e-3, 1.0, 1e4}) {
        SCOPED_TRACE(size);
        NewDrawing();
        const Ccmplx o(7.31 * std::max(1.0, size), -3.17 * std::max(1.0, size));
        const Ccmplx at(0, 0);
        auto* made = dynamic_cast<CTrans*>(CreateObjectOfKind(kHomography, &at, 0));
        ASSERT_NE(made, nullptr);
        made->m_name = "H";
        AddToDocument(made);
        // Near the identity about o, with a projective part of the figure's scale.
        const double p = 0.0123456789 / size;
        TMatrix<double> m(3, 3);
        const double entries[9] = {1.2345678, 0.1234567, 0, -0.0765432, 0.9876543, 0, p, -0.5 * p, 1};
        // Row by row: k = 6 is the entry (2, 0) and k = 7 the entry (2, 1), the two projective
        // ones.
        for (int k = 0; k < 9; ++k)
            m(k / 3, k % 3) = entries[k];
        // Move the centre to o: translation parts from the linear ones.
        m(0, 2) = o.x - (m(0, 0) * o.x + m(0, 1) * o.y) + o.x * (m(2, 0) * o.x + m(2, 1) * o.y);
        m(1, 2) = o.y - (m(1, 0) * o.x + m(1, 1) * o.y) + o.y * (m(2, 0) * o.x + m(2, 1) * o.y);
        // Makes the denominator of the map exactly 1 at o: the two projective terms give some w
        // there, and w + (1 - w) = 1. Near o, where the probes lie, it stays close to 1 and the
        // division is harmless.
        m(2, 2) = 1 - (m(2, 0) * o.x + m(2, 1) * o.y);
        made->m_matrix = m;
        // With no parameters left, the map is described by its matrix alone.
        made->m_params.RemoveAll();
        // The maps are compared by what they do to two points near o, not by their entries, since
        // the effect on the figure is what has to survive. The images are kept as values because
        // made goes away with its drawing.
        const std::vector<Ccmplx> probes = {o + size * Ccmplx(0.3, 0.2), o + size * Ccmplx(-0.4, 0.7)};
        std::vector<Ccmplx> images;
        for (const Ccmplx& q : probes) {
            Ccmplx image = q;
            made->Apply(q, &image, 1);
            images.push_back(image);
        }
        const CString text = Generate();
        RunInEmptyDrawing(text, {"Build_Singles"});
        auto* back = dynamic_cast<CTrans*>(Named("H"));
        ASSERT_NE(back, nullptr) << text.ToUtf8();
        for (size_t i = 0; i < probes.size(); ++i) {
            Ccmplx image = probes[i];
            back->Apply(probes[i], &image, 1);
            const Ccmplx d = image - images[i];
            EXPECT_LE(std::hypot(d.x, d.y), 1e-6 * size) << text.ToUtf8();
        }
    }
}

// A drawing whose records hold values no program text can write (the
// matrices of a projective base) still gives a program that compiles and
// rebuilds it: such parameters are left to the member's recomputation.
TEST_F(ProgramGenerationTest, ParametersWithoutALiteralAreLeftToTheRecomputation)
{
    // FreshDocument without OnNewDocument, as the content is loaded from the file's bytes.
    FreshDocument();
    const fs::path drawing = fs::path(KVL_TEST_SOURCE_DIR) / "data/fuzz/drawings/start-mapped-constructions.kvl";
    ASSERT_TRUE(LoadDrawingBytes(*m_doc, kvltest::FileBytes(drawing.string())));
    // The frame as the base's masters give it now.
    for (POSITION pos = m_doc->m_schemes.GetHeadPosition(); pos != nullptr;)
        if (auto* scheme = dynamic_cast<CScheme*>(m_doc->m_schemes.GetNext(pos))) {
            CRect dirty;
            scheme->UpdateAll(&dirty);
        }
    // Finds the first object whose record in its scheme is a projective base; objects without a
    // scheme are passed over. It reads m_doc at each call, so the same lambda serves for the
    // drawing before and after the rebuild.
    const auto projectiveBase = [this]() -> CDepData* {
        for (POSITION pos = m_doc->m_objects.GetHeadPosition(); pos != nullptr;) {
            CMyObj* obj = m_doc->m_objects.GetNext(pos);
            CDepData* record = obj->m_scheme != nullptr ? obj->m_scheme->GetRecord(obj) : nullptr;
            if (record != nullptr && record->m_depKind == kProjectiveBase)
                return record;
        }
        return nullptr;
    };
    const CDepData* was = projectiveBase();
    ASSERT_NE(was, nullptr);
    ASSERT_EQ(was->m_params.GetCount(), 6);
    // Copied by value, because the record was points to belongs to the drawing that
    // RunInEmptyDrawing replaces. The count of 6 asserted above makes index 5 valid.
    const TMatrix<double> frame = *was->m_params[5].GetMatrix();
    const int objects = m_doc->m_objects.GetCount();
    const int schemes = m_doc->m_schemes.GetCount();

    const CString text = Generate();
    std::vector<std::string> builds;
    const std::string all = text.ToUtf8();
    // Collects the names of all build functions in the order of the text. at + 5 skips "void ",
    // and the name ends before the parenthesis.
    for (size_t at = all.find("void Build_"); at != std::string::npos; at = all.find("void Build_", at + 1))
        builds.push_back(all.substr(at + 5, all.find('(', at) - at - 5));
    // These pointers lead into the strings of builds, so they are taken after that vector is
    // complete. Taken while it still grew, they could be left dangling when it moved its strings.
    std::vector<const char*> names;
    for (const std::string& build : builds)
        names.push_back(build.c_str());
    RunInEmptyDrawing(text, names);
    EXPECT_EQ(m_doc->m_objects.GetCount(), objects);
    EXPECT_EQ(m_doc->m_schemes.GetCount(), schemes);
    const CDepData* is = projectiveBase();
    ASSERT_NE(is, nullptr);
    ASSERT_EQ(is->m_params.GetCount(), 6);
    const TMatrix<double>* back = is->m_params[5].GetMatrix();
    ASSERT_NE(back, nullptr);
    // The allowance is absolute for small entries and relative for large ones: 1e-9 for an entry
    // of 0, about 1e-7 for one of 100.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_NEAR((*back)(i, j), frame(i, j), 1e-9 * (1 + std::fabs(frame(i, j))));
}

TEST_F(ProgramGenerationTest, SchemesComeBackWithTheirMembersAndRecords)
{
    for (const double size : {1e-3, 1.0, 1e4}) {
        NewDrawing();
        const Ccmplx o(-4 * size, 9 * size);
        CMyObj* a = Make(kPoint, {o}, "A");
        CMyObj* b = Make(kPoint, {o + Ccmplx(3 * size, 4 * size)}, "B");
        CMyObj* c = Make(kPoint, {o + Ccmplx(-size, 2 * size)}, "C");
        // Segments as the segment tool records them: each end the first point of a master.
        CVec<CVnt> ends;
        for (const int v : {0, 0, 0, 1, 0, 1})
            ends.Add(CVnt(v));
        CMyObj* ab = Make(kSegment, {a->GetPoint(0, 0), b->GetPoint(0, 0)}, "ab");
        CMyObj* bc = Make(kSegment, {b->GetPoint(0, 0), c->GetPoint(0, 0)}, "bc");
        CMyObj* ca = Make(kSegment, {c->GetPoint(0, 0), a->GetPoint(0, 0)}, "ca");
        // The three calls share masters: A and B, then B and C, then C and A. They therefore end
        // in one scheme and not in three, and with the scheme of D and E the drawing has 2, as
        // asserted below.
        ASSERT_NE(Join({a, b}, ab, kSegment, &ends), nullptr);
        ASSERT_NE(Join({b, c}, bc, kSegment, &ends), nullptr);
        ASSERT_NE(Join({c, a}, ca, kSegment, &ends), nullptr);
        // A second scheme of its own, and a free point.
        CMyObj* d = Make(kPoint, {o + Ccmplx(size, size)}, "D");
        CMyObj* e = Make(kPoint, {o + Ccmplx(5 * size, size)}, "E");
        CMyObj* de = Make(kSegment, {d->GetPoint(0, 0), e->GetPoint(0, 0)}, "de");
        ASSERT_NE(Join({d, e}, de, kSegment, &ends), nullptr);
        Make(kPoint, {o + Ccmplx(0, -size)}, "F");
        ASSERT_EQ(m_doc->m_schemes.GetCount(), 2);
        int n = 0;
        // Fixed names given before the generation, so that the functions Build_K0 and Build_K1 are
        // known to the test. F lies in no scheme and comes from Build_Singles.
        for (POSITION pos = m_doc->m_schemes.GetHeadPosition(); pos != nullptr;) {
            CString name;
            name.Format("K%d", n++);
            m_doc->m_schemes.GetNext(pos)->m_name = name;
        }

        DocState before(m_doc.get(), TRUE);
        const CString text = Generate();
        RunInEmptyDrawing(text, {"Build_K0", "Build_K1", "Build_Singles"});
        ASSERT_EQ(m_doc->m_objects.GetCount(), before.m_objects.GetCount()) << text.ToUtf8();
        ASSERT_EQ(m_doc->m_schemes.GetCount(), 2);
        for (POSITION pos = before.m_objects.GetHeadPosition(); pos != nullptr;) {
            CMyObj* old = before.m_objects.GetNext(pos);
            if (old->m_kind == kAxes)
                continue;
            CMyObj* back = Named(old->m_name.GetString());
            ASSERT_NE(back, nullptr) << old->m_name.ToUtf8();
            EXPECT_EQ(back->m_kind, old->m_kind);
            EXPECT_TRUE(SamePoints(back, old, size)) << old->m_name.ToUtf8() << " at size " << size;
            // Both must lie in a scheme or both outside of one. After this check back->m_scheme
            // can be used wherever the old object had a scheme.
            ASSERT_EQ(back->m_scheme == nullptr, old->m_scheme == nullptr) << old->m_name.ToUtf8();
            if (old->m_scheme == nullptr)
                continue;
            const CDepData* was = old->m_scheme->GetRecord(old);
            const CDepData* is = back->m_scheme->GetRecord(back);
            ASSERT_NE(is, nullptr);
            EXPECT_EQ(is->m_depKind, was->m_depKind) << old->m_name.ToUtf8();
            EXPECT_EQ(is->m_level, was->m_level) << old->m_name.ToUtf8();
            ASSERT_EQ(is->m_masters.GetCount(), was->m_masters.GetCount());
            // Two lists walked in step. The loop tests just the position in the first, which is
            // enough because the counts were asserted to be equal. The masters are compared by
            // name and in order, as the objects themselves are different ones.
            for (POSITION p = was->m_masters.GetHeadPosition(), q = is->m_masters.GetHeadPosition(); p != nullptr;)
                EXPECT_EQ(is->m_masters.GetNext(q)->m_name, was->m_masters.GetNext(p)->m_name);
        }
        // The members follow their masters as before.
        CMyObj* backA = Named("A");
        // Shows that the rebuilt records work and do not just look right. At size 1 the point A
        // moves from (-4, 9) to (-3, 8); after the update of its dependents, ab must run from
        // there to B at (-1, 13).
        CPointObj::MoveTo(backA, o + Ccmplx(size, -size));
        CRect dirty;
        backA->m_scheme->UpdateDependents(&dirty, backA);
        EXPECT_TRUE(SamePoints(Named("ab"), Make(kSegment, {o + Ccmplx(size, -size), Named("B")->GetPoint(0, 0)}), size));
    }
}

} // namespace

namespace {

TEST_F(ProgramGenerationTest, AProgramCurveComesBackBoundToItsProgramFromItsSideFile)
{
    for (const double size : {1e-3, 1.0, 1e4}) {
        NewDrawing();
        CString functions;
        // The function is 3 * size + x * x / size, plotted from -size to 2 * size, so the curve
        // has the same shape at each size. Six decimals write all of these numbers, down to 0.001,
        // without loss.
        functions.Format("double f( double x ) { return %.6f + x * x / %.6f; } "
                         "void G( ) { plot( f, 24, %.6f, %.6f ); return; }",
                         3 * size, size, -size, 2 * size);
        ASSERT_TRUE(CompileOwn(functions.ToUtf8())) << LastError();
        ASSERT_EQ(CallOwn("G"), std::make_pair(0, 0)) << LastError();
        CMyObj* curve = nullptr;
        // The curve is the object that has a program; nothing else in this new drawing was given
        // one.
        for (POSITION pos = m_doc->m_objects.GetHeadPosition(); pos != nullptr;)
            if (CMyObj* obj = m_doc->m_objects.GetNext(pos); obj->GetProgram() != nullptr)
                curve = obj;
        ASSERT_NE(curve, nullptr);
        curve->m_name = "graph";
        const int kind = curve->m_kind;
        // Copied by value, since the curve and its points are gone once the program runs in the
        // new drawing.
        const std::vector<Ccmplx> points(curve->GetPoints(0), curve->GetPoints(0) + curve->GetPointCount(0));
        const CString text = Generate();
        // The search stops behind the file name and leaves the two numbers after it open.
        EXPECT_GE(text.Find(CString("  SetDefineProgram( graph, \"own\", \"own.txt\", ")), 0) << text.ToUtf8();
        RunInEmptyDrawing(text, {"Build_Singles"});
        CMyObj* back = Named("graph");
        ASSERT_NE(back, nullptr);
        ASSERT_NE(back->GetProgram(), nullptr);
        EXPECT_EQ(back->m_kind, kind);
        ASSERT_EQ(back->GetPointCount(0), static_cast<int>(points.size()));
        // At size 1 the points must agree to 1e-9. Coordinates rounded to a few decimals could not
        // do that, so the curve has to be computed again from its program.
        for (size_t i = 0; i < points.size(); ++i) {
            const Ccmplx d = back->GetPoint(static_cast<int>(i), 0) - points[i];
            EXPECT_LE(std::hypot(d.x, d.y), 1e-9 * std::max(1.0, size)) << i << " at size " << size;
        }
    }
}

// A scripted map written as a program comes back bound to its map and to
// its test function (or to none), at every size and away from the origin.
TEST_F(ProgramGenerationTest, AScriptedMapComesBackWithItsMapAndItsTest)
{
    // One way to bind the map, and whether the map is then expected to act on a point. The last
    // case tells a test function that came back from one that was lost: without it the map would
    // act.
    struct Case {
        const char* what;
        const char* create;
        bool maps;
    };
    const Case cases[] = {
        {"no test", "CreateTrans( T )", true},
        {"a test that never holds", "CreateTrans( T, Never )", true},
        {"a test that always holds", "CreateTrans( T, Always )", false},
    };
    for (const Case& c : cases)
        for (const double size : {1e-3, 1.0, 1e4}) {
            SCOPED_TRACE(testing::Message() << c.what << " at size " << size);
            NewDrawing();
            // Multiplying by Pnt(0, 1) is a quarter turn, (x, y) to (-y, x), and (3, 4) is added.
            // At size 1 the probe (250, -75) therefore goes to (78, 254).
            std::string functions = "point T( point z ) { return z * Pnt( 0.0, 1.0 ) + Pnt( 3.0, 4.0 ); } "
                                    "int Never( point z ) { return 0; } int Always( point z ) { return 1; } "
                                    "void G( ) { ";
            functions += std::string(c.create) + "; return; }";
            ASSERT_TRUE(CompileOwn(functions)) << LastError();
            ASSERT_EQ(CallOwn("G"), std::make_pair(0, 0)) << LastError();
            CMyObj* map = nullptr;
            for (CMyObj* obj : ObjectListToVector(m_doc->m_objects))
                if (obj->m_kind == kTranScript)
                    map = obj;
            ASSERT_NE(map, nullptr);
            map->m_name = "tmap";
            const CString text = Generate();
            RunInEmptyDrawing(text, {"Build_Singles"});
            CMyObj* back = Named("tmap");
            ASSERT_NE(back, nullptr);
            auto* trans = dynamic_cast<CTrans*>(back);
            ASSERT_NE(trans, nullptr);
            const Ccmplx p = size * Ccmplx(250.0, -75.0);
            // Where the image point starts. If the map does not act, it must still be there, so an
            // untouched image can be told from a mapped one.
            const Ccmplx held(7.0, 8.0);
            const Ccmplx at = p;
            // These two points are not added to the drawing, so the test deletes them itself at
            // the end of each round.
            CMyObj* source = CreateObjectOfKind(kPoint, &at);
            CMyObj* image = CreateObjectOfKind(kPoint, &held);
            ASSERT_NE(source, nullptr);
            ASSERT_NE(image, nullptr);
            EXPECT_EQ(trans->Map(source, &image, 1), c.maps) << text.ToUtf8();
            const Ccmplx expected = c.maps ? Ccmplx(-p.y + 3.0, p.x + 4.0) : held;
            EXPECT_LE((image->GetPoint(0, 0) - expected).Abs(), 1e-12 * (expected.Abs() + 1));
            delete source;
            delete image;
        }
}

// A program whose name holds a double quote: the curve bound to it names it
// with an apostrophe, and the program compiles and binds it again.
TEST_F(ProgramGenerationTest, AProgramNameWithAQuoteIsWrittenWithAnApostrophe)
{
    NewDrawing();
    ASSERT_TRUE(CompileOwn("double f( double x ) { return 1 + x * x; } void G( ) { plot( f, 24, -1, 2 ); return; }"))
        << LastError();
    ASSERT_EQ(CallOwn("G"), std::make_pair(0, 0)) << LastError();
    CMyObj* curve = nullptr;
    for (CMyObj* obj : ObjectListToVector(m_doc->m_objects))
        if (obj->GetProgram() != nullptr)
            curve = obj;
    ASSERT_NE(curve, nullptr);
    curve->m_name = "graph";
    // The program is renamed after it was compiled and bound, so the quote reaches the generator
    // through the curve's own program object.
    curve->GetProgram()->m_name = "o\"wn";
    const CString text = Generate();
    // The search ends at the opening quote of the file name: this test leaves the name of the side
    // file open.
    EXPECT_GE(text.Find(CString("  SetDefineProgram( graph, \"o'wn\", \"")), 0) << text.ToUtf8();
    RunInEmptyDrawing(text, {"Build_Singles"});
    CMyObj* back = Named("graph");
    ASSERT_NE(back, nullptr);
    EXPECT_NE(back->GetProgram(), nullptr);
}

// A level without members (levels raised by a graft) loses nothing of what
// lies above it.
TEST_F(ProgramGenerationTest, MembersAboveALevelWithoutMembersAreWritten)
{
    NewDrawing();
    CScheme* scheme = WorkedExample();
    ASSERT_NE(scheme, nullptr);
    CMyObj* s = Named("s");
    // s moves from level 1 to level 3, while A and B stay base members. Levels 1 and 2 then have
    // no members, and a generator that stopped at the first empty level would leave s out.
    scheme->RaiseLevels(s, 3);
    ASSERT_EQ(scheme->GetLevel(s), 3);
    const CString text = Generate();
    // Heading and creation are looked for as one string, so s must follow directly under the
    // heading of its own level.
    EXPECT_GE(text.Find(CString("           //  Level = 3\r\n  s \t= Create( kSegment );")), 0) << text.ToUtf8();
    RunInEmptyDrawing(text, {"Build_S"});
    ASSERT_NE(Named("s"), nullptr);
    EXPECT_NE(Named("s")->m_scheme, nullptr);
}

} // namespace

namespace {

// A group of a scheme: its members follow it, each created with the group
// open, and the group is recomputed after its last member.
TEST_F(ProgramGenerationTest, AGroupOfASchemeIsWrittenWithItsMembersAndBuildsAgain)
{
    for (const double size : {1e-3, 1.0, 1e4}) {
        NewDrawing();
        const Ccmplx o(2 * size, -5 * size);
        CVec<CVnt> ends;
        for (const int v : {0, 0, 0, 1, 0, 1})
            ends.Add(CVnt(v));
        // The points are the corners of a square with side 4 * size, and ab and cd are its
        // diagonals. They cross in the middle, at o + (2 * size, 2 * size), which is the meet used
        // below.
        CMyObj* a = Make(kPoint, {o}, "A");
        CMyObj* b = Make(kPoint, {o + Ccmplx(4 * size, 4 * size)}, "B");
        CMyObj* c = Make(kPoint, {o + Ccmplx(0, 4 * size)}, "C");
        CMyObj* d = Make(kPoint, {o + Ccmplx(4 * size, 0)}, "D");
        CMyObj* ab = Make(kSegment, {a->GetPoint(0, 0), b->GetPoint(0, 0)}, "ab");
        CMyObj* cd = Make(kSegment, {c->GetPoint(0, 0), d->GetPoint(0, 0)}, "cd");
        ASSERT_NE(Join({a, b}, ab, kSegment, &ends), nullptr);
        ASSERT_NE(Join({c, d}, cd, kSegment, &ends), nullptr);
        auto* group = AddToDocument(new CGroupObj);
        ASSERT_EQ(group->m_kind, kGroup);
        group->m_name = "G";
        // The group's update makes its member, one point for the one intersection.
        CScheme* scheme = Join({ab, cd}, group, kIntersection);
        ASSERT_NE(scheme, nullptr);
        // The members were made by the update inside Join. Exactly one is needed before the head
        // of the list is taken and named.
        ASSERT_EQ(group->m_members.GetCount(), 1);
        CMyObj* x = group->m_members.GetHead();
        x->m_name = "X";
        const Ccmplx meet = o + Ccmplx(2 * size, 2 * size);
        const auto offMeet = [&meet](CMyObj* p) {
            const Ccmplx d = p->GetPoint(0, 0) - meet;
            return std::hypot(d.x, d.y);
        };
        // Before the round trip no coordinate was written as text, so the crossing point is held
        // to 1e-9 of the size.
        ASSERT_LE(offMeet(x), 1e-9 * size);

        const CString text = Generate();
        const int start = text.Find(CString("           //  Start Group ... G ... definition\r\n  G \t= Create( kGroup );\r\n"
                                            "  DepKind( kIntersection );\r\n  RelMasters( ab , cd );\r\n"));
        ASSERT_GE(start, 0) << text.ToUtf8();
        // Searched from the start of the group on, so the member has to come after the group's own
        // creation. Recalc( G ) stands behind the member because the group's update places its
        // members, and they must exist by then.
        const int member = text.Find(CString("  X \t= Create( kPoint );\r\n  DepKind( kGroupMember );\r\n"
                                             "  Recalc( G );\r\n           //  End Group ... G ... definition\r\n"),
                                     start);
        EXPECT_GT(member, start) << text.ToUtf8();

        // Compiles without calling anything. The scheme was given no name in this test, so the
        // name of its build function is read from the text below and called from there.
        RunInEmptyDrawing(text, {});
        std::string build;
        for (const std::string& line : Lines(text))
            if (line.rfind("void Build_", 0) == 0)
                build = line.substr(5, line.find('(') - 5);
        ASSERT_EQ(CallOwn(build.c_str()), std::make_pair(0, 0)) << LastError() << text.ToUtf8();
        auto* backGroup = dynamic_cast<CGroupObj*>(Named("G"));
        CMyObj* backX = Named("X");
        ASSERT_NE(backGroup, nullptr);
        ASSERT_NE(backX, nullptr);
        ASSERT_NE(backGroup->m_scheme, nullptr);
        EXPECT_EQ(backGroup->m_members.GetCount(), 1);
        ASSERT_NE(backGroup->m_scheme->GetRecord(backX), nullptr);
        // The member's record says that it belongs to a group, while the group's own record holds
        // the intersection. The two must not be swapped or merged, since the point is computed
        // through the group.
        EXPECT_EQ(backGroup->m_scheme->GetRecord(backX)->m_depKind, kGroupMember);
        EXPECT_EQ(backGroup->m_scheme->GetRecord(backGroup)->m_depKind, kIntersection);
        EXPECT_LE(offMeet(backX), 1e-4 * std::max(1.0, size)) << "size " << size;
    }
}

} // namespace
