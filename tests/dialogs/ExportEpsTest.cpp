// The EPS export of a drawing's rectangle, from the shipped templates and
// fonts to the file; Ghostscript renders the result.
#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "core/FilePaths.h"
#include "core/KindIds.h"
#include "core/Tolerance.h"
#include "core/UserFolders.h"
#include "dialogs/ExportEps.h"
#include "dialogs/ExportEpsDialog.h"
#include "figures/Axes.h"
#include "figures/Circle.h"
#include "figures/Line.h"
#include "objects/Eps.h"
#include "objects/EpsExportHook.h"
#include "objects/ObjectFactory.h"
#include "objects/TextStyle.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"
#include "support/DrawingTest.h"
#include "support/ProgramGlobals.h"
#include "textobjects/MyList.h"
#include "textobjects/TextObj.h"

namespace fs = std::filesystem;

namespace {

// A text that writes itself as text objects do: its text in its style from
// its box.
class EpsText : public CTextObj {
public:
    // The kind is set to kText here; a test may change it afterwards to see how the export treats
    // another kind.
    EpsText(const CString& text, const CTextStyle& style, const Ccmplx& a, const Ccmplx& b)
    {
        m_kind = kText;
        m_text = text;
        m_style = style;
        m_a = a;
        m_b = b;
    }
    void WriteEps(CEps* eps) override { eps->WriteText(m_text, m_style, m_a, m_b); }

    // Hides the style inherited from CTextObj. Code that sets m_style through an EpsText pointer
    // changes this one, which WriteEps uses; through a CTextObj pointer it would reach the other.
    CTextStyle m_style;
};

// What the file dialog answers.
CString s_answer;
// What the export passed to the dialog at the last call, kept for the tests to check. s_asked
// counts the calls and shows where no dialog may open.
CString s_askedName;
CString s_askedFolder;
int s_asked = 0;

// Stands in for the file dialog, so no window opens. An empty s_answer plays the cancelled dialog:
// the result is then false.
bool AnswerDialog(const CString& name, const CString& folder, CString& path)
{
    ++s_asked;
    s_askedName = name;
    s_askedFolder = folder;
    path = s_answer;
    return !s_answer.IsEmpty();
}

// Binary mode keeps the \r\n pairs as written, which several expected texts contain. A file that
// can't be opened reads as an empty string.
std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A shipped data file put out of the search's reach while it lives.
class HiddenFile {
public:
    explicit HiddenFile(const char* name)
        : m_path(fs::path(ToFileSystemPath(GetPreferencesFolder())) / name), m_hidden(m_path.string() + ".off")
    {
        // This form of rename throws when the file isn't there, so a test can't go on believing it
        // has hidden something.
        fs::rename(m_path, m_hidden);
    }
    ~HiddenFile()
    {
        // Uses the form that reports through an error code, because an exception leaving a
        // destructor would end the whole run.
        std::error_code ec;
        fs::rename(m_hidden, m_path, ec);
    }
    // A copy would try to put the same file back a second time.
    HiddenFile(const HiddenFile&) = delete;
    HiddenFile& operator=(const HiddenFile&) = delete;

private:
    // Must be declared before m_hidden, whose initial value is made from it; members are
    // initialised in the order of declaration.
    fs::path m_path;
    fs::path m_hidden;
};

class ExportEpsTest : public kvltest::DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        // The shipped tree into the run's application folder.
        CopyShippedTree(CString::FromUtf8(KVL_TEST_SOURCE_DIR "/../data"), GetAppFolder());
        m_folder = fs::path(kvltest::TemporaryDataHome()) / "eps-out";
        // Starts from an empty folder, as some tests count its entries to prove that nothing was
        // left behind.
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
        SetEpsFileChooser(&AnswerDialog);
        s_asked = 0;
        s_answer = FromFileSystemPath(m_folder / "out.eps");
        // A sheet of 400 x 400 pixels, the origin in the middle, 40 pixels
        // per inch; the sheet's axes first, with ticks every unit.
        AxesRange& sheet = m_doc->m_sheet;
        // With 200 pixels on each side of the origin and 40 pixels per unit, the sheet runs from
        // -5 to 5 both ways. World y grows upwards while pixel y grows downwards.
        sheet.ox = sheet.oy = 200;
        sheet.sclx = sheet.scly = 40;
        sheet.width = sheet.height = 400;
        sheet.bInch = 1;
        sheet.xL = sheet.yL = 1;
        sheet.axesKind = 2;
        sheet.axesColor = RGB(0, 0, 0);
        // The world window is worked out from the sheet's fields, so it is computed after they are
        // set. A test that changes the scale later has to call this again.
        m_doc->ComputeWorldWindow();
        m_doc->ActivateSheet();
    }
    void TearDown() override
    {
        // Takes AnswerDialog out again before the base class clears up, so the replacement doesn't
        // outlast the fixture.
        SetEpsFileChooser(nullptr);
        DrawingTest::TearDown();
    }

    void AddAxes()
    {
        // The axes are built from the sheet as it is now: a colour or kind meant for them must be
        // set before this call.
        auto* axes = new CAxes(m_doc->m_sheet);
        AddToDocument(axes);
    }
    CSeg* AddSegment(const Ccmplx& a, const Ccmplx& b, COLORREF colour, int width)
    {
        // The object is created with its first point only; the second follows through SetPoint.
        // The extent is recalculated last, once both points and the pen width are known.
        auto* seg = static_cast<CSeg*>(CreateObjectOfKind(kSegment, &a, 0));
        seg->SetPoint(1, b);
        seg->m_pen.lopnColor = colour;
        seg->m_pen.lopnWidth.x = width;
        seg->m_pen.lopnStyle = 0;
        seg->RecalcExtent();
        return AddToDocument(seg);
    }
    CCircleObj* AddCircle(const Ccmplx& c, double r, COLORREF colour)
    {
        auto* circle = static_cast<CCircleObj*>(CreateObjectOfKind(kCircle, &c, 0));
        circle->SetRadius(r);
        circle->m_pen.lopnColor = colour;
        circle->m_pen.lopnWidth.x = 3;
        circle->m_pen.lopnStyle = 0;
        // Outline only. A test that wants a filled circle sets this flag and the brush colour on
        // the returned object.
        circle->m_hasFill = 0;
        circle->RecalcExtent();
        return AddToDocument(circle);
    }
    // The letters come out at 4/5 of the size in points, so the default of 40 gives letters of 32
    // points.
    EpsText* AddText(const CString& text, const Ccmplx& a, const Ccmplx& b, UINT size = 40)
    {
        CTextStyle style;
        style.m_size = size;
        return AddToDocument(new EpsText(text, style, a, b));
    }
    // The area (40, 40) to (360, 360): world (-4, 4) to (4, -4), 576 points.
    bool Export() { return ExportEps(m_doc.get(), CRect(40, 40, 360, 360)); }
    std::string Output() const { return ReadAll(m_folder / "out.eps"); }

    fs::path m_folder;
    kvltest::ProgramGlobalsGuard m_globals;
};

TEST_F(ExportEpsTest, WritesTheFiveSectionsInOrder)
{
    // The trailing " *" is not part of the name: the dialog must be offered the title without it.
    m_doc->SetTitle("Σχέδιο1 *");
    AddSegment({-3, -3}, {-1, -3}, RGB(255, 0, 0), 2);
    AddText(CString("αβ<sub>1</sub>"), {-3, 3}, {0, 2});
    ASSERT_TRUE(Export());
    EXPECT_EQ(s_asked, 1);
    EXPECT_EQ(s_askedName, CString("Σχέδιο1"));
    const std::string eps = Output();
    // Searching backwards from position 0 can only match at the very start, so this checks that
    // the file begins with the header.
    ASSERT_EQ(eps.rfind("%!PS-Adobe-3.0 EPSF-3.0\n", 0), 0u);
    EXPECT_NE(eps.find("%%Title: out.eps\n"), std::string::npos);
    EXPECT_NE(eps.find("%%BoundingBox: 0   0   576   576 \n \n"), std::string::npos);
    const size_t font = eps.find("%%BeginResource: font f-0-0");
    const size_t shapes = eps.find(" 0   0   576   576 \n \n rectclip");
    // The area's lower-left corner is world (-4, -4) and a unit is 72 points. The segment's start
    // (-3, -3) lands at (1 x 72, 1 x 72) = (72, 72) and its end (-1, -3) at (3 x 72, 72) = (216,
    // 72).
    const size_t segment = eps.find(" 72.0000000000 72.0000000000 \n 216.0000000000 72.0000000000 \n]\n 2  0 \n");
    // Texts are written as hexadecimal codes of the embedded font, not as character codes: alpha
    // and beta are 01 and 02, and the digit 1 is 69.
    const size_t text = eps.find("<0102>Tj");
    const size_t trailer = eps.find("%%EOF");
    // A search that finds nothing gives npos, the largest value there is, so a missing prolog end,
    // font, shapes part, segment or text fails the comparison with the part after it.
    EXPECT_LT(eps.find("%%EndProlog"), font);
    EXPECT_LT(font, shapes);
    EXPECT_LT(shapes, segment);
    EXPECT_LT(segment, text);
    EXPECT_LT(text, trailer);
    // The subscript at 2/3 of the base size, a third of it lower.
    EXPECT_NE(eps.find("21 0 0 21 currentpoint -10.666667 add Tm\r\n/f-0-0 1 Tf\r\n<69>Tj"), std::string::npos);
    // Only the font in use is embedded, once.
    EXPECT_EQ(eps.find("%%BeginResource: font f-0-0", font + 1), std::string::npos);
    EXPECT_EQ(eps.find("font f-1-0"), std::string::npos);
    EXPECT_TRUE(kvltest::Messages().messages.empty());
    EXPECT_EQ(GetEpsExportFolder(), FromFileSystemPath(m_folder));
}

TEST_F(ExportEpsTest, TheRectangleToolReachesTheExportThroughItsHook)
{
    AddSegment({-3, -3}, {-1, -3}, RGB(255, 0, 0), 2);
    // Compared after the export to show that the drawing holds as many objects as before.
    const int before = m_doc->m_objects.GetCount();
    ASSERT_TRUE(ExportEpsArea(m_doc.get(), CRect(40, 40, 360, 360)));
    EXPECT_EQ(s_asked, 1);
    EXPECT_NE(Output().find(" 2  0 \n closedpolygon\n"), std::string::npos);
    // Nothing is added to the drawing.
    EXPECT_EQ(m_doc->m_objects.GetCount(), before);
    EXPECT_FALSE(ExportEpsArea(nullptr, CRect(40, 40, 360, 360)));
}

TEST_F(ExportEpsTest, BoundingBoxCoversTheAreaInEitherUnit)
{
    // At 10 pixels per unit the area of 100 pixels is 10 units wide. In inches that is 10 x 72 =
    // 720 points; in centimetres 10 x 72 / 2.54 = 283.46 points, which the bounding box rounds up
    // to 284 so that nothing is cut while coordinates keep their decimals.
    struct Case {
        int inch;
        const char* box;
        const char* rightEdge;
    } const cases[] = {
        {0, "%%BoundingBox: 0   0   284   284 \n", " 283.4645669291 "},
        {1, "%%BoundingBox: 0   0   720   720 \n", " 720.0000000000 "},
    };
    for (const Case& c : cases) {
        m_doc->m_sheet.bInch = c.inch;
        // No axes here, so the right edge's coordinate has to come from the segment, which ends
        // exactly on it.
        m_doc->m_sheet.axesKind = 0;
        m_doc->m_sheet.sclx = m_doc->m_sheet.scly = 10;
        m_doc->ComputeWorldWindow();
        // 10 world units wide and high.
        AddSegment({-5, -5}, {5, -5}, RGB(0, 0, 0), 1);
        ASSERT_TRUE(ExportEps(m_doc.get(), CRect(150, 150, 250, 250)));
        const std::string eps = Output();
        EXPECT_NE(eps.find(c.box), std::string::npos) << c.inch;
        EXPECT_NE(eps.find(c.rightEdge), std::string::npos) << c.inch;
    }
}

TEST_F(ExportEpsTest, NothingForAnEmptyAreaOrOnCancel)
{
    AddSegment({-3, -3}, {-1, -3}, RGB(255, 0, 0), 2);
    // A rectangle of no width, like a missing document, is turned down before the dialog is asked;
    // the count of 0 below proves it.
    EXPECT_FALSE(ExportEps(m_doc.get(), CRect(50, 50, 50, 200)));
    EXPECT_FALSE(ExportEps(nullptr, CRect(0, 0, 10, 10)));
    EXPECT_EQ(s_asked, 0);
    s_answer.Empty();
    EXPECT_FALSE(Export());
    EXPECT_EQ(s_asked, 1);
    EXPECT_TRUE(fs::is_empty(m_folder));
    // A rectangle dragged up and to the left is the same area.
    s_answer = FromFileSystemPath(m_folder / "out.eps");
    EXPECT_TRUE(ExportEps(m_doc.get(), CRect(360, 360, 40, 40)));
    EXPECT_NE(Output().find("%%BoundingBox: 0   0   576   576 \n"), std::string::npos);
}

TEST_F(ExportEpsTest, TheNextDialogStartsInTheLastFolder)
{
    const fs::path other = m_folder / "other";
    fs::create_directories(other);
    // The first export remembers this folder. The second must offer it to the dialog, and then
    // remember the folder of its own answer instead.
    s_answer = FromFileSystemPath(other / "a.eps");
    ASSERT_TRUE(Export());
    s_answer = FromFileSystemPath(m_folder / "out.eps");
    ASSERT_TRUE(Export());
    EXPECT_EQ(s_askedFolder, FromFileSystemPath(other));
    EXPECT_EQ(GetEpsExportFolder(), FromFileSystemPath(m_folder));
}

TEST_F(ExportEpsTest, TheTitleStaysOnItsCommentLine)
{
    // A line break inside the title would end the comment, and the rest of the name would be read
    // as PostScript. Both \n and \r become blanks, which gives "two lines .eps".
    s_answer = FromFileSystemPath(m_folder / "two\nlines\r.eps");
    ASSERT_TRUE(Export());
    EXPECT_NE(ReadAll(m_folder / "two\nlines\r.eps").find("%%Title: two lines .eps\n"), std::string::npos);
}

TEST_F(ExportEpsTest, AFailedWriteIsReportedAndTheFolderStillRemembered)
{
    const fs::path missing = m_folder / "missing";
    // The folder doesn't exist, so the file can't be written. The export must report this and not
    // create the folder.
    s_answer = FromFileSystemPath(missing / "out.eps");
    kvltest::Messages().Clear();
    EXPECT_FALSE(Export());
    EXPECT_FALSE(fs::exists(missing));
    // One message in Greek that names the file and says why.
    ASSERT_EQ(kvltest::Messages().messages.size(), 1u);
    const CString& shown = kvltest::Messages().LastText();
    // A result of 0 means that the shown text begins with the formatted message; the reason may
    // stand anywhere after it.
    EXPECT_EQ(shown.Find(FormatWithStrings(LoadResString(kFailedToSaveDocumentText), {s_answer.GetString()})), 0)
        << shown.ToUtf8();
    EXPECT_GE(shown.Find(CString("Ο φάκελος του αρχείου δεν υπάρχει.")), 0);
    EXPECT_EQ(shown.Find(CString("*****")), -1);
    EXPECT_EQ(GetEpsExportFolder(), FromFileSystemPath(missing));
    // Also catches a partly written file left under a longer name that contains "out.eps".
    for (const auto& entry : fs::directory_iterator(m_folder))
        EXPECT_EQ(entry.path().filename().string().find("out.eps"), std::string::npos) << entry.path();
}

TEST_F(ExportEpsTest, MissingTemplatesLeaveNoFileAndKeepTheOldOne)
{
    // Each case takes away one of the three template files. The expected text is the second of two
    // messages; the first has only to name the file that wasn't found.
    struct Case {
        const char* file;
        const char* message;
    } const cases[] = {
        {kEpsPrologFile, "Σφάλμα : το αρχέιο δεν βρέθηκεΔεν βρέθηκε το αρχείο προλόγου της postscript: "
                         "KVL_postscript_prolog"},
        {kEpsShapesFile, "Σφάλμα : το αρχέιο δεν βρέθηκεΔεν βρέθηκε το αρχείο σχημάτων της postscript: "
                         "KVL_postscript_shapes"},
        {kEpsTrailerFile, "Σφάλμα : το αρχέιο δεν βρέθηκεΔεν βρέθηκε το αρχείο ουράς της postscript: "
                          "KVL_postscript_trailer"},
    };
    AddAxes();
    AddText(CString("αβ"), {-3, 3}, {0, 2});
    for (const Case& c : cases) {
        {
            // The unnamed stream is closed at the end of this statement, so the old content is on
            // disk before the export starts.
            std::ofstream(m_folder / "out.eps", std::ios::binary) << "old";
        }
        kvltest::Messages().Clear();
        {
            // The inner block ends the hiding before the checks, so the next case has just its own
            // file missing.
            HiddenFile hidden(c.file);
            EXPECT_FALSE(Export()) << c.file;
        }
        EXPECT_EQ(Output(), "old") << c.file;
        // The old file is the only entry in the folder: a failed export leaves no temporary file
        // beside it.
        EXPECT_EQ(std::distance(fs::directory_iterator(m_folder), fs::directory_iterator()), 1) << c.file;
        ASSERT_EQ(kvltest::Messages().messages.size(), 2u) << c.file;
        EXPECT_NE(kvltest::Messages().messages[0].text.Find(CString(c.file)), -1);
        EXPECT_EQ(kvltest::Messages().LastText(), CString::FromUtf8(c.message));
        EXPECT_EQ(kvltest::Messages().messages[1].style & MB_ICONMASK, MB_ICONSTOP);
    }
    // Everything back: the export works again.
    EXPECT_TRUE(Export());
}

TEST_F(ExportEpsTest, MissingFontIsReportedAndTheExportGoesOn)
{
    AddText(CString("αβ"), {-3, 3}, {0, 2});
    {
        // Unlike a missing template, a missing font doesn't stop the export. The text is still
        // written with the font's codes, only the embedded font resource is absent.
        HiddenFile hidden(kEpsFontFiles[0]);
        ASSERT_TRUE(Export());
    }
    const std::string eps = Output();
    EXPECT_EQ(eps.find("BeginResource"), std::string::npos);
    EXPECT_NE(eps.find("<0102>Tj"), std::string::npos);
    ASSERT_EQ(kvltest::Messages().messages.size(), 2u);
    EXPECT_NE(kvltest::Messages().LastText().Find(CString(kEpsFontFiles[0])), -1);
}

TEST_F(ExportEpsTest, EachExportEmbedsItsFontsAndLongTextsAreKept)
{
    // Thirty times four letters make 120 characters, which must come out whole in a single string.
    CString longText;
    for (int i = 0; i < 30; ++i)
        longText += "abcd";
    AddText(longText, {-3, 3}, {0, 2}, 12);
    auto* arial = AddText(CString("x"), {-3, 0}, {0, -1});
    // Set through the EpsText pointer, so it changes the style that the text writes itself with.
    // Arial italic is font number 4, counting from 0, hence f-4-0.
    arial->m_style.m_face = "Arial";
    arial->m_style.m_italic = 1;
    // The second run shows that nothing carries over from the first: fonts already embedded once
    // must be embedded again in the new file.
    for (int run = 0; run < 2; ++run) {
        ASSERT_TRUE(Export());
        const std::string eps = Output();
        EXPECT_NE(eps.find("font f-0-0"), std::string::npos) << run;
        EXPECT_NE(eps.find("font f-4-0"), std::string::npos) << run;
        EXPECT_LT(eps.find("font f-0-0"), eps.find("font f-4-0"));
        // The letters a, b, c and d have the font codes 31, 32, 33 and 34.
        std::string codes;
        for (int i = 0; i < 30; ++i)
            codes += "31323334";
        EXPECT_NE(eps.find("<" + codes + ">Tj"), std::string::npos) << run;
        // Each export begins in black.
        EXPECT_EQ(CEps::s_lastColor, RGB(0, 0, 0));
    }
}

TEST_F(ExportEpsTest, AnAreaWithNothingInItIsAWholeFile)
{
    AddSegment({-3, -3}, {-1, -3}, RGB(255, 0, 0), 2);
    // In world units this is the square from (2.5, 2.5) to (4, 4), far from the segment at y = -3.
    // With no shapes, texts or fonts to write, the fixed parts must still follow one another and
    // form a complete file.
    ASSERT_TRUE(ExportEps(m_doc.get(), CRect(300, 40, 360, 100)));
    const std::string eps = Output();
    EXPECT_EQ(eps.find("closedpolygon\n"), std::string::npos);
    EXPECT_EQ(eps.find("BeginResource"), std::string::npos);
    EXPECT_NE(eps.find("%%EndSetup\n\r\n\r\n%"), std::string::npos);
    EXPECT_NE(eps.find(" rectclip\n\r\n\r\nend\nshowpage\n%%Trailer\n%%EOF\n"), std::string::npos);
}

TEST_F(ExportEpsTest, HiddenSuppressedAndOtherTextsAreLeftOut)
{
    // All three objects lie inside the area and have just one field changed each: the first or
    // second attribute of a segment, or the kind of a text. That field alone must keep them out of
    // the file.
    AddSegment({-3, -3}, {-1, -3}, RGB(255, 0, 0), 2)->m_attr[0] = 1;
    AddSegment({-3, -2}, {-1, -2}, RGB(255, 0, 0), 2)->m_attr[1] = 3;
    AddText(CString("a"), {-3, 3}, {0, 2})->m_kind = kTextLabel;
    ASSERT_TRUE(Export());
    const std::string eps = Output();
    EXPECT_EQ(eps.find("closedpolygon\n"), std::string::npos);
    EXPECT_EQ(eps.find(">Tj"), std::string::npos);
}

// --- Rendering ---------------------------------------------------------------------

struct Rendered {
    // Stays at -1 when Ghostscript can't be started or doesn't finish in time, so a test that
    // expects 0 fails instead of reading an old picture.
    int exitCode = -1;
    std::string messages;
    QImage image;
};

// Renders at 72 dots per inch, which makes one pixel of one point. With crop the picture is the
// size of the bounding box; without it the page is fixed at 720 x 720 points, which leaves room to
// see ink that falls outside the box.
Rendered RenderWithGhostscript(const fs::path& eps, const fs::path& picture, bool crop)
{
    QStringList args = {"-q", "-dBATCH", "-dNOPAUSE", "-dSAFER", "-sDEVICE=ppmraw", "-r72"};
    if (crop)
        args << "-dEPSCrop";
    else
        args << "-dDEVICEWIDTHPOINTS=720" << "-dDEVICEHEIGHTPOINTS=720" << "-dFIXEDMEDIA";
    args << QString::fromStdString("-sOutputFile=" + picture.string()) << QString::fromStdString(eps.string());
    QProcess gs;
    // Joins the error output to the normal output, so the messages hold whichever of the two
    // Ghostscript used.
    gs.setProcessChannelMode(QProcess::MergedChannels);
    gs.start("gs", args);
    Rendered r;
    if (!gs.waitForStarted(30000) || !gs.waitForFinished(120000))
        return r;
    r.exitCode = gs.exitCode();
    r.messages = gs.readAll().toStdString();
    r.image.load(QString::fromStdString(picture.string()));
    return r;
}

// Non-white pixels in the image rectangle [x0, x1) x [y0, y1).
int InkIn(const QImage& image, int x0, int y0, int x1, int y1)
{
    // Pixels outside the picture are not counted, so a rectangle may reach over its edge. The mask
    // drops the alpha byte before comparing with white.
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (image.valid(x, y) && (image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                ++n;
    return n;
}

TEST_F(ExportEpsTest, GhostscriptRendersTheShapesAndTextsInsideTheBox)
{
    AddAxes();
    AddSegment({-3, -3}, {-1, -3}, RGB(255, 0, 0), 3);
    AddCircle({2, -2}, 1, RGB(0, 0, 255));
    // Reaches beyond the area's right edge.
    AddCircle({3.8, 2}, 1, RGB(0, 128, 0));
    AddText(CString("αβγ Ωάς"), {-3.5, 3.5}, {0, 2.5});
    ASSERT_TRUE(Export());
    const fs::path eps = m_folder / "out.eps";

    const Rendered cropped = RenderWithGhostscript(eps, m_folder / "cropped.ppm", true);
    ASSERT_EQ(cropped.exitCode, 0) << cropped.messages;
    EXPECT_EQ(cropped.messages.find("Error"), std::string::npos) << cropped.messages;
    ASSERT_EQ(cropped.image.width(), 576);
    ASSERT_EQ(cropped.image.height(), 576);
    const QImage& im = cropped.image;
    // Points to pixels: x as it is, y = 576 - Y.
    // The segment: (72, 72) to (216, 72).
    EXPECT_GT(InkIn(im, 140, 502, 148, 507), 0);
    // The circle about (432, 144) of radius 72: ink on it, none at its centre.
    EXPECT_GT(InkIn(im, 501, 429, 507, 435), 0);
    // Two points of the circle are tried: the rightmost at x = 432 + 72 = 504 in row 576 - 144 =
    // 432, and the topmost at x = 432 in row 576 - 216 = 360. Each rectangle allows three pixels
    // around its point.
    EXPECT_GT(InkIn(im, 429, 357, 435, 363), 0);
    EXPECT_EQ(InkIn(im, 420, 420, 444, 444), 0);
    // The text's baseline at Y = 453.6 from X = 36, letters of 32 points.
    const int textInk = InkIn(im, 36, 90, 240, 140);
    EXPECT_GT(textInk, 300);
    // The tick label "1" of the x-axis, below the axis at X = 351.
    EXPECT_GT(InkIn(im, 346, 293, 358, 310), 5);

    const Rendered page = RenderWithGhostscript(eps, m_folder / "page.ppm", false);
    ASSERT_EQ(page.exitCode, 0) << page.messages;
    // The page is 144 points higher than the box and its rows count from the top, so the box fills
    // rows 144 to 720 and columns 0 to 576. The other two rectangles cover the rest of the page
    // and must stay white.
    ASSERT_EQ(page.image.height(), 720);
    // The box is the page's lower-left 576 x 576 points: the axes and the
    // circle that cross its edges stop there.
    EXPECT_GT(InkIn(page.image, 0, 144, 576, 720), 0);
    EXPECT_EQ(InkIn(page.image, 576, 0, 720, 720), 0);
    EXPECT_EQ(InkIn(page.image, 0, 0, 720, 144), 0);
}

// Pixels of exactly one colour in the image rectangle r (Ghostscript draws
// without smoothing, so a text's pixels are of its colour).
int PixelsOfColour(const QImage& image, const CRect& r, COLORREF colour)
{
    // Takes the colour apart and builds it anew because a COLORREF keeps red in its lowest byte,
    // while a QRgb keeps blue there.
    const QRgb wanted = qRgb(GetRValue(colour), GetGValue(colour), GetBValue(colour));
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (image.valid(x, y) && (image.pixel(x, y) & 0xFFFFFF) == (wanted & 0xFFFFFF))
                ++n;
    return n;
}

// Where the letters of a text of size s from the top-left world corner a
// (a sheet in inches, 40 pixels to the inch) lie in the cropped rendering:
// the baseline 1.5 x 4/5 s pixels below the top, letters of 4/5 s points.
CRect LettersOf(const Ccmplx& a, double width, int size)
{
    const double base = 4 * size / 5;
    // For the label at (-3.6, 3.7) of size 30: base is 24, the baseline lies at 7.7 x 72 - 64.8 =
    // 489.6 points, and the left edge at 0.4 x 72 = 28.8, cut to 28. The rectangle runs from row
    // 62 to 94, a full letter height above the baseline and a third of one below.
    const double baseline = (a.y + 4) * 72 - 1.5 * base / 40 * 72;
    const int left = static_cast<int>((a.x + 4) * 72);
    return CRect(left, static_cast<int>(576 - baseline - base), left + static_cast<int>(width * 72),
                 static_cast<int>(576 - baseline + base / 3));
}

TEST_F(ExportEpsTest, EveryTextOfTheAreaIsDrawnInItsOwnColour)
{
    // A triangle with its vertex labels and its area, over light grey axes.
    const COLORREF grey = RGB(192, 192, 192);
    // Set before AddAxes, which copies the sheet into the axes. Grey is used by nothing else, so a
    // grey pixel among a label's letters would mean that it took the axes' colour.
    m_doc->m_sheet.axesColor = grey;
    AddAxes();
    // The topmost vertices fall in row 108, below the rows 62 to 94 searched for the two upper
    // labels. The black pixels counted there are therefore of the letters and not of the sides.
    const Ccmplx vertices[3] = {{-2.5, 2.5}, {2.5, 2.5}, {-2.5, -1.5}};
    for (int i = 0; i < 3; ++i)
        AddSegment(vertices[i], vertices[(i + 1) % 3], RGB(0, 0, 0), 2);
    struct Label {
        const char* text;
        Ccmplx a;
        COLORREF colour;
    } const labels[] = {
        {"Α", {-3.6, 3.7}, RGB(0, 0, 0)},
        {"Β", {2.7, 3.7}, RGB(0, 0, 0)},
        {"Γ", {-3.6, -1.6}, RGB(0, 0, 200)},
    };
    for (const Label& l : labels) {
        // A plain text object this time, not an EpsText, so the program's own way of writing texts
        // is tested.
        auto* label = new CTextObj;
        label->m_kind = kText;
        label->m_text = CString::FromUtf8(l.text);
        label->m_style.m_size = 30;
        label->m_style.m_textColor = l.colour;
        label->m_a = l.a;
        label->m_b = l.a + Ccmplx(0.6, -0.7);
        AddToDocument(label);
    }
    // The caption and the value are separate fields of the list object; both are expected within
    // the one rectangle searched below, in the text colour.
    auto* area = new CMyList;
    area->m_kind = kListObject;
    area->m_listKind = kVariable;
    area->m_valueKind = kArea;
    area->m_text = CString("Εμβαδόν(ΑΒΓ) = ");
    area->m_valueText = CString("10.00");
    area->m_style.m_size = 30;
    area->m_style.m_textColor = RGB(0, 140, 0);
    area->m_a = Ccmplx(0.3, -2.4);
    area->m_b = Ccmplx(3.9, -3.1);
    AddToDocument(area);

    ASSERT_TRUE(Export());
    const Rendered r = RenderWithGhostscript(m_folder / "out.eps", m_folder / "texts.ppm", true);
    ASSERT_EQ(r.exitCode, 0) << r.messages;
    ASSERT_EQ(r.image.width(), 576);
    for (const Label& l : labels) {
        SCOPED_TRACE(l.text);
        // The width of 0.6 is that of the label's box, from m_a to m_b.
        const CRect letters = LettersOf(l.a, 0.6, 30);
        EXPECT_GT(PixelsOfColour(r.image, letters, l.colour), 40);
        EXPECT_EQ(PixelsOfColour(r.image, letters, grey), 0);
    }
    const CRect areaLetters = LettersOf(area->m_a, 3.6, 30);
    EXPECT_GT(PixelsOfColour(r.image, areaLetters, RGB(0, 140, 0)), 300);
    EXPECT_EQ(PixelsOfColour(r.image, areaLetters, grey), 0);
    // The axes' own labels keep the axes' grey.
    EXPECT_GT(PixelsOfColour(r.image, CRect(346, 293, 358, 310), grey), 5);
}

TEST_F(ExportEpsTest, AShapeAfterAFilledOneIsStrokedInItsOwnColour)
{
    // The fill's colour holds only inside the fill: the next outline of
    // that colour must set it again.
    CCircleObj* filled = AddCircle({-2, 2}, 1, RGB(0, 0, 0));
    filled->m_hasFill = 1;
    filled->m_brush.lbColor = RGB(255, 0, 0);
    // Deliberately the same red as the fill before it. If the export took that colour for still
    // being set, the segment would come out in the black of the circle's outline.
    AddSegment({-3, -2}, {3, -2}, RGB(255, 0, 0), 3);
    ASSERT_TRUE(Export());
    const Rendered r = RenderWithGhostscript(m_folder / "out.eps", m_folder / "fill.ppm", true);
    ASSERT_EQ(r.exitCode, 0) << r.messages;
    // The segment at Y = 144 points: image row 432.
    EXPECT_GT(PixelsOfColour(r.image, CRect(100, 428, 476, 437), RGB(255, 0, 0)), 300);
    EXPECT_EQ(PixelsOfColour(r.image, CRect(100, 428, 476, 437), RGB(0, 0, 0)), 0);
    // The circle's inside is red, its outline black.
    EXPECT_GT(PixelsOfColour(r.image, CRect(134, 134, 154, 154), RGB(255, 0, 0)), 300);
    // The circle's centre is at column 144, row 144 with a radius of 72, so its left edge crosses
    // row 144 at column 72.
    EXPECT_GT(PixelsOfColour(r.image, CRect(70, 134, 76, 154), RGB(0, 0, 0)), 0);
}

TEST_F(ExportEpsTest, EachEmbeddedFontDrawsEveryGlyphOfTheMap)
{
    // Every byte that has a code, in lines of 25.
    std::vector<CString> lines(1);
    for (int b = 1; b < 256; ++b) {
        const CString one = CString::FromBytes(std::string(1, static_cast<char>(b)));
        // Bytes that the font map has no code for encode to nothing and are skipped. The angle
        // brackets are left out because texts use them for tags such as <sub>.
        if (CEps::EncodeText(one).IsEmpty() || b == '<' || b == '>')
            continue;
        if (lines.back().GetLength() == 25)
            lines.emplace_back();
        lines.back() += one;
    }
    // The order matters: the position in this table is the font's number in the file, so the entry
    // at index 4, Arial italic, must appear as f-4-0.
    struct Case {
        const char* face;
        BYTE bold;
        BYTE italic;
    } const cases[kEpsFontCount] = {
        {"Times New Roman", 0, 0}, {"Times New Roman", 0, 1}, {"Times New Roman", 1, 0},
        {"Arial", 0, 0},           {"Arial", 0, 1},           {"Arial", 1, 0},
    };
    std::vector<CMyObj*> texts;
    for (int i = 0; i < kEpsFontCount; ++i) {
        // The previous font's texts are removed first, so that each export uses a single font. The
        // list is then emptied, since its pointers no longer belong to objects of the drawing.
        for (CMyObj* obj : texts)
            m_doc->DeleteObject(obj);
        texts.clear();
        for (size_t k = 0; k < lines.size(); ++k) {
            const double top = 3.5 - 0.7 * static_cast<double>(k);
            EpsText* text = AddText(lines[k], {-3.9, top}, {3.9, top - 0.5}, 20);
            text->m_style.m_face = cases[i].face;
            text->m_style.m_bold = cases[i].bold;
            text->m_style.m_italic = cases[i].italic;
            texts.push_back(text);
        }
        ASSERT_TRUE(Export()) << i;
        const std::string eps = Output();
        CString name;
        name.Format("/f-%d-0 exch definefont", i);
        EXPECT_NE(eps.find(name.GetString()), std::string::npos) << i;
        // The first and the last match are at the same place, so exactly one font is embedded.
        EXPECT_EQ(eps.find("BeginResource"), eps.rfind("BeginResource")) << i;
        const Rendered r = RenderWithGhostscript(m_folder / "out.eps", m_folder / "font.ppm", true);
        ASSERT_EQ(r.exitCode, 0) << i << r.messages;
        EXPECT_EQ(r.messages.find("Error"), std::string::npos) << r.messages;
        // Every line leaves ink about its baseline, 79.2 + 50.4 k pixels down.
        for (size_t k = 0; k < lines.size(); ++k) {
            // Starts about 20 pixels above the baseline, and the 26 rows end just below it: for
            // the first line rows 59 to 85 around 79.2. Lines are 50.4 pixels apart, so the
            // rectangles never overlap.
            const int top = static_cast<int>(59 + 50.4 * static_cast<double>(k));
            EXPECT_GT(InkIn(r.image, 0, top, 576, top + 26), 200) << i << " line " << k;
        }
    }
}

} // namespace
