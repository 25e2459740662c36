// Save as HTML as a user reaches it: from the File menu of the main
// window, into the folder of web pages, the page read back by xmllint and
// opened in headless Chromium, every tile read by ImageMagick.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "ShellTestSupport.h"
#include "core/FilePaths.h"
#include "core/KindIds.h"
#include "core/UserFolders.h"
#include "document/DrawingSaveAs.h"
#include "document/HtmlExport.h"
#include "document/KorvalineDoc.h"
#include "document/HtmlReader.h"
#include "objects/ObjectFactory.h"
#include "shell/ActiveObjects.h"
#include "shell/MainFrame.h"
#include "support/Chromium.h"
#include "support/DomElements.h"
#include "TestSupport.h"
#include "textobjects/TextObj.h"

namespace {

namespace fs = std::filesystem;

// Drives the save-as-HTML command from its File menu entry with the file dialog replaced by
// HtmlChooser, then checks what reached the disk. A test sets the answer in s_htmlChooser before
// it triggers the entry; HtmlChooser records what the command proposed and hands that answer back,
// and the test compares the record afterwards. The page written is read twice, by the XPath
// queries of htmltest and as the DOM that Chromium builds, and its tiles are measured by
// ImageMagick. The fixture installs the chooser and empties the script before each of its tests,
// and puts the former services back after it.
struct HtmlChooserScript {
    CString answer;
    CString filter, extension, name, folder;
    int asked = 0;
    // The user accepts the name proposed, in the folder proposed.
    bool acceptProposed = false;
};
// Shared by HtmlChooser and the tests, because the chooser's parameters leave no room for a script
// of its own.
HtmlChooserScript s_htmlChooser;

// Stands in for the dialog: false with an empty path is a cancelled dialog, anything else is the
// file chosen. The call is counted and its proposals kept even when the answer is a cancel.
bool HtmlChooser(const CString& filter, const CString& extension, const CString& name, const CString& folder,
                 CString& path)
{
    ++s_htmlChooser.asked;
    s_htmlChooser.filter = filter;
    s_htmlChooser.extension = extension;
    s_htmlChooser.name = name;
    s_htmlChooser.folder = folder;
    // acceptProposed wins over answer, so a test that goes on to set answers has to switch it off
    // first.
    path = s_htmlChooser.acceptProposed ? folder + "/" + name : s_htmlChooser.answer;
    return !path.IsEmpty();
}

// The page as a browser builds it: the heading with its anchor, the link of
// the paragraph and the same link under "Δείτε επίσης", and one img in a
// cell for every tile file, each naming a tile that is there at the size
// its tag gives.
void ExpectChromiumShowsThePage(const fs::path& page, int tiles)
{
    std::string dom;
    // A failed ASSERT leaves only this helper, not the test that called it, which runs on with the
    // failure recorded.
    ASSERT_TRUE(kvltest::ChromiumDumpDom(page, dom));
    const std::vector<kvltest::DomElement> headings = kvltest::ElementsOf(dom, "h2");
    ASSERT_EQ(headings.size(), 1u) << dom;
    EXPECT_EQ(kvltest::TextOf(headings[0].content), "Ένα σχήμα");
    const std::vector<kvltest::DomElement> anchors = kvltest::ElementsOf(headings[0].content, "a");
    ASSERT_EQ(anchors.size(), 1u) << headings[0].content;
    EXPECT_EQ(anchors[0].Attribute("name"), "para_1");
    EXPECT_EQ(kvltest::TextOf(anchors[0].content), "Ένα σχήμα");

    int links = 0;
    for (const kvltest::DomElement& a : kvltest::ElementsOf(dom, "a"))
        if (a.Attribute("href") == "circle.html") {
            EXPECT_EQ(kvltest::TextOf(a.content), "circle.html");
            ++links;
        }
    EXPECT_EQ(links, 2) << dom;
    const std::vector<kvltest::DomElement> subheadings = kvltest::ElementsOf(dom, "h3");
    ASSERT_EQ(subheadings.size(), 1u) << dom;
    EXPECT_EQ(kvltest::TextOf(subheadings[0].content), "Δείτε επίσης");
    // The search starts at the subheading's own offset in the page, so the paragraph's link
    // further up cannot pass for the one repeated below it.
    const std::vector<kvltest::DomElement> below = kvltest::ElementsOf(dom.substr(subheadings[0].at), "a");
    ASSERT_FALSE(below.empty());
    EXPECT_EQ(below[0].Attribute("href"), "circle.html");

    std::set<fs::path> shown;
    for (const kvltest::DomElement& cell : kvltest::ElementsOf(dom, "td"))
        for (const kvltest::DomElement& img : kvltest::ElementsOf(cell.content, "img")) {
            const fs::path tile = kvltest::ReferencedFile(page, img.Attribute("src"));
            ASSERT_TRUE(fs::is_regular_file(tile)) << img.Attribute("src");
            EXPECT_EQ(tile.parent_path(), (page.parent_path() / "map_files").lexically_normal());
            EXPECT_EQ(kvltest::MagickIdentify(tile.string(), "%w %h"),
                      img.Attribute("width") + " " + img.Attribute("height"))
                << tile;
            // The set refuses a path it already holds, so a tile shown in two cells fails here and
            // does not count twice below.
            EXPECT_TRUE(shown.insert(tile).second) << "twice: " << tile;
        }
    // The caller counted the files in the folder; as many different ones shown means that no tile
    // was written without a cell.
    EXPECT_EQ(static_cast<int>(shown.size()), tiles);
}

class SaveAsHtmlCommandTest : public shelltest::MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        m_saved = GetSaveAsServices();
        // A changed copy goes in, so every service but the file chooser stays as it was.
        SaveAsServices services = m_saved;
        services.chooseFile = &HtmlChooser;
        SetSaveAsServices(services);
        s_htmlChooser = HtmlChooserScript();
        // With no web page folder set, the dialog is expected to propose GetHtmlsFolder(); a
        // folder left by an earlier test would change that.
        SetWebPageFolder(CString());
        m_doc = GetActiveDrawingDoc();
        // A failure here skips the test body but not TearDown, which is why TearDown checks the
        // pointer again.
        ASSERT_NE(m_doc, nullptr);
    }
    void TearDown() override
    {
        SetSaveAsServices(m_saved);
        SetWebPageFolder(CString());
        // Done before the base class takes the window down, so the objects a test added do not
        // leave the drawing marked as changed.
        if (m_doc != nullptr)
            m_doc->SetModifiedFlag(FALSE);
        MainWindowTest::TearDown();
    }
    QAction* FileMenuEntry(int id) { return shelltest::FileMenuEntry(m_frame, id); }

    SaveAsServices m_saved;
    CKorvalineDoc* m_doc = nullptr;
};

TEST_F(SaveAsHtmlCommandTest, FileMenuWritesThePageAndItsTiles)
{
    auto* title = new CTextObj;
    title->m_kind = kText;
    title->m_text = "Ένα σχήμα";
    // Of the two texts only this one is bold, and it is the one expected as the page's h2 and
    // anchor.
    title->m_style.m_bold = 1;
    title->m_a = Ccmplx(-2.0, 5.0);
    title->m_b = Ccmplx(0.0, 4.5);
    title->m_doc = m_doc;
    m_doc->AddObject(title);
    auto* paragraph = new CTextObj;
    paragraph->m_kind = kText;
    // The mention of circle.kvl is what the page must turn into its links to circle.html.
    paragraph->m_text = "The same figure moves in circle.kvl, where its points ride on a circle of their own.";
    paragraph->m_a = Ccmplx(-2.0, -3.0);
    paragraph->m_b = Ccmplx(4.0, -4.0);
    paragraph->m_doc = m_doc;
    m_doc->AddObject(paragraph);
    const Ccmplx at(1.0, 1.0);
    CMyObj* point = CreateObjectOfKind(kPoint, &at, 0);
    point->m_doc = m_doc;
    m_doc->AddObject(point);
    QAction* entry = FileMenuEntry(5591);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->text(), QString::fromUtf8("Απο&θήκευση ως &html..."));
    const fs::path folder = m_root / "pages";
    fs::create_directories(folder);
    s_htmlChooser.answer = CString::FromUtf8((folder / "map.html").string());
    // A disabled QAction ignores trigger(), so the states are brought up to date and checked
    // first.
    m_frame->UpdateCommandStates();
    ASSERT_TRUE(entry->isEnabled());
    entry->trigger();
    ASSERT_EQ(s_htmlChooser.asked, 1);
    EXPECT_EQ(s_htmlChooser.filter, LoadResString(14));
    EXPECT_EQ(s_htmlChooser.extension, "html");
    EXPECT_EQ(s_htmlChooser.folder, GetHtmlsFolder());
    const fs::path page = folder / "map.html";
    ASSERT_TRUE(fs::exists(page));
    ASSERT_TRUE(fs::is_directory(folder / "map_files"));
    int tiles = 0;
    for (const auto& tile : fs::directory_iterator(folder / "map_files")) {
        EXPECT_EQ(tile.path().extension(), ".png");
        ++tiles;
    }
    // The later checks compare against this count, and with no tiles at all they would pass
    // without looking at anything.
    EXPECT_GE(tiles, 1);
    ASSERT_TRUE(htmltest::HtmlReaderAvailable());
    EXPECT_EQ(htmltest::HtmlCount(page.string(), "//td/img"), tiles);
    EXPECT_EQ(htmltest::HtmlQuery(page.string(), "normalize-space(//h2)"), "Ένα σχήμα");
    EXPECT_EQ(htmltest::HtmlQuery(page.string(), "string(//title)"), "map");
    for (int i = 1; i <= tiles; ++i) {
        // XPath counts from 1, and the parentheses make the index run over the whole page: without
        // them [2] would mean the second img within one cell.
        const std::string img = "(//td/img)[" + std::to_string(i) + "]";
        const std::string source = htmltest::HtmlQuery(page.string(), "string(" + img + "/@src)");
        // Joined as ImageMagick prints it: a tag with width 300 and height 200 gives "300 200", to
        // match "PNG 300 200".
        const std::string size =
            htmltest::HtmlQuery(page.string(), "concat(" + img + "/@width, ' ', " + img + "/@height)");
        EXPECT_EQ(kvltest::MagickIdentify((folder / source).string(), "%m %w %h"), "PNG " + size) << source;
    }
    ExpectChromiumShowsThePage(page, tiles);

    // The next dialog starts where the page went; another ending writes nothing.
    s_htmlChooser.answer = CString::FromUtf8((folder / "map.txt").string());
    entry->trigger();
    EXPECT_EQ(s_htmlChooser.folder, CString::FromUtf8(folder.string()));
    EXPECT_FALSE(fs::exists(folder / "map.txt"));
    // Cutting the five characters of ".html" off "map.txt" unchecked would leave "ma", and so a
    // folder of this name.
    EXPECT_FALSE(fs::exists(folder / "ma_files"));
}

// The " *" after a title and a .kvl ending in either case are dropped before .html is added. A
// title that is nothing but ".kvl" has no name in front of the ending and is kept whole.
TEST(WebPageName, TheDrawingsNameBecomesAPageName)
{
    const struct {
        const char* title;
        const char* page;
    } cases[] = {
        {"τρίγωνο1.kvl", "τρίγωνο1.html"},
        {"τρίγωνο1.kvl *", "τρίγωνο1.html"},
        {"Korvaline1", "Korvaline1.html"},
        {"Korvaline1 *", "Korvaline1.html"},
        {"a.b.KVL", "a.b.html"},
        {".kvl", ".kvl.html"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WebPageNameFor(CString(c.title)), CString(c.page)) << c.title;
    EXPECT_TRUE(IsWebPagePath(CString("/x/y.HTML")));
    EXPECT_FALSE(IsWebPagePath(CString("/x/y.kvl")));
    // Shorter than the ending itself, so a comparison of the last five characters must cope with
    // having only three.
    EXPECT_FALSE(IsWebPagePath(CString("tml")));
}

// The name the dialog proposes for a saved drawing is accepted as it is and
// writes the page; a name of another ending is refused with a message that
// names it, and nothing is written.
TEST_F(SaveAsHtmlCommandTest, TheProposedNameWritesThePageAndAnotherEndingSaysWhyNot)
{
    const Ccmplx at(1.0, 1.0);
    CMyObj* point = CreateObjectOfKind(kPoint, &at, 0);
    point->m_doc = m_doc;
    m_doc->AddObject(point);
    m_doc->SetTitle(CString("τρίγωνο1.kvl"));
    const fs::path folder = m_root / "proposed";
    fs::create_directories(folder);
    // HtmlChooser joins the folder and name proposed, so this decides where the accepted page
    // lands.
    SetWebPageFolder(CString::FromUtf8(folder.string()));
    QAction* entry = FileMenuEntry(5591);
    ASSERT_NE(entry, nullptr);

    s_htmlChooser.acceptProposed = true;
    kvltest::Messages().Clear();
    entry->trigger();
    ASSERT_EQ(s_htmlChooser.asked, 1);
    EXPECT_EQ(s_htmlChooser.name, CString("τρίγωνο1.html"));
    EXPECT_TRUE(kvltest::Messages().messages.empty()) << kvltest::Messages().LastText().ToUtf8();
    const fs::path page = ToFileSystemPath(CString::FromUtf8(folder.string()) + "/τρίγωνο1.html");
    ASSERT_TRUE(fs::is_regular_file(page));
    EXPECT_TRUE(fs::is_directory(ToFileSystemPath(CString::FromUtf8(folder.string()) + "/τρίγωνο1_files")));
    ASSERT_TRUE(htmltest::HtmlReaderAvailable());
    EXPECT_GE(htmltest::HtmlCount(page.string(), "//td/img"), 1);

    s_htmlChooser.acceptProposed = false;
    // The drawing's own ending, a near miss and no ending at all: each must be refused with
    // exactly one message.
    for (const char* refused : {"τρίγωνο1.kvl", "page.htm", "page"}) {
        SCOPED_TRACE(refused);
        // Cleared on each round, or the count of one below would include the message of the name
        // before.
        kvltest::Messages().Clear();
        const CString path = CString::FromUtf8(folder.string()) + "/" + refused;
        s_htmlChooser.answer = path;
        entry->trigger();
        ASSERT_EQ(kvltest::Messages().messages.size(), 1u);
        const CString text = kvltest::Messages().LastText();
        EXPECT_NE(text.Find(".html"), -1) << text.ToUtf8();
        EXPECT_NE(text.Find(path), -1) << text.ToUtf8();
        EXPECT_FALSE(fs::exists(ToFileSystemPath(path)));
    }
    // A cancelled dialog is no refusal: nothing is said.
    kvltest::Messages().Clear();
    // The empty answer makes HtmlChooser return false, which the command must tell apart from a
    // name with a wrong ending.
    s_htmlChooser.answer = CString();
    entry->trigger();
    EXPECT_TRUE(kvltest::Messages().messages.empty());
}

} // namespace
