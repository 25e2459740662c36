// The web-page export: the page's order of headings, paragraphs and picture
// bands, its links and bibliography, the text of the drawing escaped, and
// what an export that cannot write says. The pages are read back by
// xmllint's HTML parser and opened in headless Chromium, the tiles by
// ImageMagick.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "DocumentTestSupport.h"
#include "HtmlReader.h"
#include "fuzz/HtmlExportInput.h"
#include "core/FilePaths.h"
#include "core/KindIds.h"
#include "core/UserFolders.h"
#include "document/HtmlExport.h"
#include "document/KorvalineDoc.h"
#include "figures/MultiPoly.h"
#include "objects/Scheme.h"
#include "platform/Messages.h"
#include "platform/StringTable.h"
#include "support/Chromium.h"
#include "support/DomElements.h"
#include "support/RecordingView.h"
#include "textobjects/TextObj.h"

namespace {

namespace fs = std::filesystem;
using kvltest::Messages;

// Reads the bytes as they are on disk, with no line ends converted, since the tests compare exact
// markup. A file that cannot be opened gives an empty string, so a search for expected text then
// fails.
std::string ReadPage(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The page's bytes of a text of this source.
std::string Win(const char* utf8) { return CString::FromUtf8(utf8).GetString(); }

// Counts places that do not overlap, going on behind each one found. The part must not be empty,
// or the search would stay where it is for ever.
int Occurrences(const std::string& text, const std::string& part)
{
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++n;
    return n;
}

// The settings as they start, so that every test sees the defaults.
struct HtmlSettings {
    // The initializers copy the statics when the fixture is built, before the test body can change
    // them.
    int imageType = CHtml_Doc::s_imageType, minForText = CHtml_Doc::s_minForText,
        centred = CHtml_Doc::s_centeredPics, logo = CHtml_Doc::s_kvlLogo, size = CHtml_Doc::s_headerSize,
        numbered = CHtml_Doc::s_numberedTitles, vignette = CHtml_Doc::s_hasVignette;
    CString left = CHtml_Doc::s_vignetteLeft, right = CHtml_Doc::s_vignetteRight;
    // Called from TearDown, because the settings are statics shared by all exports in the program:
    // titles numbered by one test would appear in the pages of the next.
    void Restore() const
    {
        CHtml_Doc::s_imageType = imageType;
        CHtml_Doc::s_minForText = minForText;
        CHtml_Doc::s_centeredPics = centred;
        CHtml_Doc::s_kvlLogo = logo;
        CHtml_Doc::s_headerSize = size;
        CHtml_Doc::s_numberedTitles = numbered;
        CHtml_Doc::s_hasVignette = vignette;
        CHtml_Doc::s_vignetteLeft = left;
        CHtml_Doc::s_vignetteRight = right;
    }
};

// Fixture that exports m_doc to m_page inside the test's own folder. At 50 pixels a unit the sheet
// covers x from 0 to 12 and y from 0 down to -16, so objects further down the page have a more
// negative y. Export writes the page and puts its tiles into a folder beside it, named after the
// page with "_files" added.
class HtmlExportTest : public kvltest::DocumentTest {
protected:
    void SetUp() override
    {
        // The base class comes first, since it provides the drawing and the folder used below.
        DocumentTest::SetUp();
        // The export asks for a view of the drawing and refuses with NoView when there is none.
        m_doc->AddView(&m_view);
        // 600 x 800 pixels, 50 a unit, the origin at the top left corner.
        UseSheet(0, 0, 50, 600, 800, true);
        m_page = m_folder / "map.html";
    }
    void TearDown() override
    {
        m_settings.Restore();
        // m_view belongs to the fixture and not to the document, so the document has to let go of
        // it before the base class clears up.
        m_doc->RemoveView(&m_view);
        DocumentTest::TearDown();
    }
    // A text with its box from (x, y) 4 units wide and 1 high.
    CTextObj* AddText(const char* text, double x, double y, bool bold = false)
    {
        auto* obj = new CTextObj;
        obj->m_kind = kText;
        obj->m_text = CString::FromUtf8(text);
        // The two corners are the top left and the bottom right, y falling down the page; the box
        // is 200 by 50 pixels.
        obj->m_a = Ccmplx(x, y);
        obj->m_b = Ccmplx(x + 4.0, y - 1.0);
        // Boldness decides what the export makes of a text: a bold one becomes a heading, a plain
        // one at most a paragraph.
        obj->m_style.m_bold = bold ? 1 : 0;
        return AddToDocument(obj);
    }
    HtmlExportResult Export() { return ExportHtml(m_doc.get(), CString::FromUtf8(m_page.string())); }
    std::string Page() const { return ReadPage(m_page); }
    int TileFiles() const
    {
        // Counts the tiles of the default page map.html. Its folder has to exist, as the iterator
        // throws otherwise, so this is called after an export that succeeded.
        int n = 0;
        for ([[maybe_unused]] const auto& entry : fs::directory_iterator(m_folder / "map_files"))
            ++n;
        return n;
    }

    kvltest::RecordingView m_view;
    fs::path m_page;
    HtmlSettings m_settings;
};

TEST_F(HtmlExportTest, OneBoldTextOverShapesGivesHeadingTableAndFooter)
{
    // The heading lies above both points, so the shapes below it fall into one picture band and
    // the page has one table.
    AddText("Τίτλος <b>σχεδίου</b>", 1.0, -0.5, true);
    AddPoint(Ccmplx(2.0, -5.0));
    AddPoint(Ccmplx(9.0, -12.0));
    ASSERT_EQ(Export(), HtmlExportResult::Written);
    const std::string page = Page();
    const std::string head = std::string("<html>\n<head>\n");
    ASSERT_EQ(page.rfind(head, 0), 0u);
    const size_t body = page.find("<body>\n");
    ASSERT_NE(body, std::string::npos);
    // 7 is the length of "<body>" with its line end; what follows starts at the first thing the
    // export put on the page.
    const std::string rest = page.substr(body + 7);
    // The heading with the logo first, then a break, the band, a break, the footer.
    EXPECT_EQ(rest.rfind("<h2> <img src=\"alogo.png\" alt=\"[alogo]\" width=\"53\" height=\"38\">\n", 0), 0u) << rest;
    const size_t anchor = rest.find("<a name = \"para_1\">");
    const size_t headingEnd = rest.find("</h2><br>\n<div align=center> <table");
    // This one string ties the table's end, the break and the footer together, so anything written
    // between them fails the search.
    const size_t tableEnd = rest.find("</table>\n </div>\n<br>\n<hr><small>");
    EXPECT_NE(anchor, std::string::npos);
    EXPECT_LT(anchor, headingEnd);
    ASSERT_NE(tableEnd, std::string::npos) << rest;
    EXPECT_LT(headingEnd, tableEnd);
    EXPECT_EQ(page.substr(page.size() - 15), "</body></html>\n");

    // Every cell's tile is on disk at the size its tag gives.
    const int cells = Occurrences(page, "<td><img");
    EXPECT_EQ(cells, TileFiles());
    EXPECT_GE(cells, 1);
    // scripts/install-deps.sh installs the reader.
    ASSERT_TRUE(htmltest::HtmlReaderAvailable());
    const std::string path = m_page.string();
    EXPECT_EQ(htmltest::HtmlCount(path, "//h2"), 1);
    EXPECT_EQ(htmltest::HtmlQuery(path, "string(//h2/a/@name)"), "para_1");
    // The bold tags of the text itself stay inside the heading's anchor as markup.
    EXPECT_EQ(htmltest::HtmlCount(path, "//h2/a/b"), 1);
    EXPECT_EQ(htmltest::HtmlCount(path, "//table//td/img"), cells);
    for (int i = 1; i <= cells; ++i) {
        // The parentheses make the index count through the whole page. Without them it would count
        // within each cell, and the second image would not be found. XPath counts from 1.
        const std::string img = "(//table//td/img)[" + std::to_string(i) + "]";
        const std::string source = htmltest::HtmlQuery(path, "string(" + img + "/@src)");
        ASSERT_EQ(source.rfind("map_files/map_0_", 0), 0u) << source;
        const std::string size = htmltest::HtmlQuery(path, "concat(" + img + "/@width, ' ', " + img + "/@height)");
        // The tile is measured on disk because a tag with another size would make the browser
        // stretch it and the picture would no longer join up.
        EXPECT_EQ(kvltest::MagickIdentify((m_folder / source).string(), "%w %h"), size) << source;
    }
}

// A page name with characters the page escapes: the reader decodes every
// tile's address back to the file on disk.
TEST_F(HtmlExportTest, TileAddressesOfAPageNameWithAmpersandAndQuoteFindTheirFiles)
{
    // A single shape is enough here, since only the addresses of the tiles matter.
    AddPoint(Ccmplx(2.0, -5.0));
    m_page = m_folder / "a&b's.html";
    ASSERT_EQ(Export(), HtmlExportResult::Written);
    ASSERT_TRUE(htmltest::HtmlReaderAvailable());
    const std::string path = m_page.string();
    const int cells = htmltest::HtmlCount(path, "//td/img");
    ASSERT_GE(cells, 1);
    for (int i = 1; i <= cells; ++i) {
        // The parser has already undone the escapes, so the address is compared with the plain
        // name, which begins both the folder and the tile.
        const std::string source = htmltest::HtmlQuery(path, "string((//td/img)[" + std::to_string(i) + "]/@src)");
        EXPECT_EQ(source.rfind("a&b's_files/a&b's_0_", 0), 0u) << source;
        EXPECT_TRUE(fs::exists(m_folder / source)) << source;
    }
}

TEST_F(HtmlExportTest, WhatBecomesAHeadingOrAParagraph)
{
    // The two lengths stand on either side of the default limit: 80 characters are too few for a
    // paragraph, 81 are enough.
    const std::string eighty(80, 'x');
    const std::string eightyOne(81, 'y');
    AddText(eighty.c_str(), 1.0, -1.0);                        // too short for a paragraph
    AddText(eightyOne.c_str(), 1.0, -3.0);                     // a paragraph
    // Bold, so it would be a heading if it were seen. It must also take no number, or the ones
    // below would not be 1 and 2.
    CTextObj* hidden = AddText("κρυφό", 1.0, -5.0, true);
    hidden->SetHidden(true);
    // It stands to the right of the next text but was added first, so coming first on the page
    // shows that x has no say among equal tops.
    AddText("δεύτερος", 6.0, -7.0, true); // the same top as the next
    AddText("τρίτος", 1.0, -7.0, true);
    // Numbers on and the logo off, so that the number follows directly on the heading tag in the
    // text sought below.
    CHtml_Doc::s_numberedTitles = 1;
    CHtml_Doc::s_kvlLogo = 0;
    ASSERT_EQ(Export(), HtmlExportResult::Written);
    const std::string page = Page();
    // The break marks a paragraph's end, so this asks whether the short text was written as one.
    EXPECT_EQ(page.find(eighty + "<br>"), std::string::npos);
    EXPECT_NE(page.find(eightyOne + "<br>\n"), std::string::npos);
    EXPECT_EQ(page.find(Win("κρυφό")), std::string::npos);
    // Equal tops keep the order of the object list, and the numbers follow.
    const size_t two = page.find("<h2>   1. <a name = \"para_1\">");
    const size_t three = page.find("<h2>   2. <a name = \"para_2\">");
    EXPECT_NE(two, std::string::npos) << page;
    EXPECT_LT(two, three);
    // The page is written in the program's own encoding, so the Greek words are converted before
    // they are sought.
    EXPECT_LT(page.find(Win("δεύτερος")), page.find(Win("τρίτος")));
    EXPECT_EQ(Occurrences(page, "<h2>"), 2);
}

TEST_F(HtmlExportTest, DrawingTextReachesThePageAsText)
{
    CTextObj* text = AddText("", 1.0, -1.0, false);
    // Markup that may stay, the italics and the hexadecimal colour, is mixed with markup that must
    // become text. The padding at the end carries it over the limit for a paragraph.
    text->m_text = "<script>alert(1)</script> a <i>b</i> <font color='#ff0000'>c</font> "
                   "<font color='red' onclick=x>d</font> <img src=x onerror=y> & \"q\" "
                   "<a href=\"javascript:z\">e</a> <script>document.title='ran'</script> "
                   "and padding so that the text is a paragraph of the page";
    // The same question for a heading, which has a handler inside a tag that would be kept without
    // it.
    AddText("<b onmouseover=\"x\">Τίτλος</b><style>p{}</style>", 1.0, -3.0, true);
    ASSERT_EQ(Export(), HtmlExportResult::Written);
    const std::string page = Page();
    EXPECT_EQ(page.find("<script"), std::string::npos);
    EXPECT_NE(page.find("&lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos);
    EXPECT_NE(page.find("<i>b</i>"), std::string::npos);
    // The colour is written anew in capitals and not copied from the drawing.
    EXPECT_NE(page.find("<font color='#FF0000'>c</font>"), std::string::npos);
    // One attribute too many turns the whole tag into text, its quotes included.
    EXPECT_NE(page.find("&lt;font color=&#39;red&#39; onclick=x&gt;d"), std::string::npos);
    EXPECT_NE(page.find("&amp; &quot;q&quot;"), std::string::npos);
    // scripts/install-deps.sh installs the reader.
    ASSERT_TRUE(htmltest::HtmlReaderAvailable());
    const std::string path = m_page.string();
    // Here the parsed elements are counted and not the bytes. Images are asked for by their
    // handler, because the logo and the tiles are images that belong on the page.
    for (const char* element : {"script", "img[@onerror]", "style", "a[starts-with(@href, 'javascript')]", "*[@onclick]", "*[@onmouseover]"})
        EXPECT_EQ(htmltest::HtmlCount(path, std::string("//body//") + element), 0) << element;
    EXPECT_EQ(htmltest::HtmlCount(path, "//body//i"), 1);
    // The text must be escaped and not dropped: decoded again, it reads as it was typed in the
    // drawing.
    EXPECT_NE(htmltest::HtmlQuery(path, "string(//body)").find("<script>alert(1)</script>"), std::string::npos);

    // A browser runs what reaches it as markup: it builds the text, no script
    // ran (the title is the page's), and no element carries a handler.
    std::string dom;
    // The dump shows the elements as the browser built them, which can differ from what the file
    // or another parser suggests.
    ASSERT_TRUE(kvltest::ChromiumDumpDom(m_page, dom));
    for (const char* element : {"script", "style", "iframe", "object", "embed"})
        EXPECT_TRUE(kvltest::ElementsOf(dom, element).empty()) << element << " in\n" << dom;
    const std::vector<kvltest::DomElement> titles = kvltest::ElementsOf(dom, "title");
    ASSERT_EQ(titles.size(), 1u) << dom;
    EXPECT_EQ(kvltest::TextOf(titles[0].content), "map");
    const std::vector<kvltest::DomElement> bodies = kvltest::ElementsOf(dom, "body");
    ASSERT_EQ(bodies.size(), 1u) << dom;
    const std::string shownText = kvltest::TextOf(bodies[0].content);
    // Each of these must come out as readable words in the browser too, so none of them was taken
    // for a tag.
    for (const char* shown : {"<script>alert(1)</script>", "<script>document.title='ran'</script>",
                              "<img src=x onerror=y> & \"q\"", "<a href=\"javascript:z\">e</a>"})
        EXPECT_NE(shownText.find(shown), std::string::npos) << shown << " not in\n" << shownText;
    for (const char* tag : {"a", "img", "font", "b", "i", "p", "div", "td"})
        for (const kvltest::DomElement& element : kvltest::ElementsOf(dom, tag))
            for (const auto& [name, value] : element.attributes) {
                // A result of 0 means that the name begins with "on", as names of event handlers
                // do; elsewhere in a name it does no harm.
                EXPECT_NE(name.rfind("on", 0), 0u) << tag << " " << name;
                EXPECT_EQ(value.find("javascript:"), std::string::npos) << tag << " " << name;
            }
    // One italic and one font element are what the drawing's text may contribute; more would mean
    // that a refused tag got through.
    EXPECT_EQ(kvltest::ElementsOf(dom, "i").size(), 1u);
    const std::vector<kvltest::DomElement> fonts = kvltest::ElementsOf(dom, "font");
    ASSERT_EQ(fonts.size(), 1u) << dom;
    EXPECT_EQ(fonts[0].Attribute("color"), "#FF0000");
    EXPECT_EQ(kvltest::TextOf(fonts[0].content), "c");
}

TEST_F(HtmlExportTest, DrawingNamesBecomeLinksAndCitationsPullTheBibliography)
{
    // An empty folder name would leave the references file on a relative path, in whatever folder
    // the tests run from.
    ASSERT_FALSE(GetHtmlsFolder().IsEmpty());
    // This folder is the program's and not the test's own, so the file made here has to be removed
    // again below.
    const fs::path references = ToFileSystemPath(GetHtmlsFolder()) / "KVL_References.txt";
    fs::create_directories(references.parent_path());
    // The stream is a temporary, closed at the end of this statement, so the lines are on disk
    // before the export reads them.
    std::ofstream(references) << "Euclid, Elements <book>, 300\n"
                                 "Apollonius Conics, 200\n"
                                 "Nobody without a comma\n";
    const std::string padding(70, '.');
    // One name twice, one name with a quote in it, one citation with an entry and one without; the
    // 70 dots make it long enough for a paragraph.
    AddText(("See circle.kvl and again circle.kvl, x\"y.kvl [Euclid] [1 no] " + padding).c_str(), 1.0, -1.0);
    ASSERT_EQ(Export(), HtmlExportResult::Written);
    std::error_code ec;
    // The form with an error code does not throw, so a file that cannot be removed does not end
    // the test here.
    fs::remove(references, ec);
    const std::string page = Page();
    EXPECT_EQ(Occurrences(page, "<a href = \"circle.html\" > circle.html</a> "), 3); // twice in the text, once below
    // A raw quote in a link would end its address early, so the name may not appear in this form
    // anywhere.
    EXPECT_EQ(page.find("x\"y"), std::string::npos);
    const size_t seeAlso = page.find(Win("<h3>Δείτε επίσης</h3>\n<a href = \"circle.html\""));
    // The entry is written up to its last comma, which drops the 300 but keeps the comma after
    // Euclid, and its angle brackets are escaped.
    const size_t bibliography = page.find(Win("<br><br><h3>Βιβλιογραφία</h3>\nEuclid, Elements &lt;book&gt;<br>\n"));
    EXPECT_NE(seeAlso, std::string::npos) << page;
    EXPECT_NE(bibliography, std::string::npos) << page;
    EXPECT_LT(seeAlso, bibliography);
    EXPECT_EQ(page.find("Apollonius"), std::string::npos);
}

TEST_F(HtmlExportTest, ReferencesMatchWholeKeysAndCitationsAloneWriteNoBibliography)
{
    // A line counts when its first word is a whole key: Euclid is not found in Euclides. A line
    // without a comma gives nothing, nor does one with only blanks before the comma. In the last
    // row the allowed italics stay while the other tag is escaped.
    const struct {
        const char* line;
        const char* keys;
        const char* expected;
    } cases[] = {
        {"Euclid, Elements, 300", "Euclid<br>\n", "Euclid, Elements<br>\n"},
        {"Euclid, Elements, 300", "Euclides<br>\n", ""},
        {"Euclid 300", "Euclid<br>\n", ""},
        {"  ,", "Euclid<br>\n", ""},
        {"A1 <i>x</i> <script>, 2", "A1<br>\n", "A1 <i>x</i> &lt;script&gt;<br>\n"},
    };
    for (const auto& c : cases) {
        // A new string for each row, so a line that matches nothing leaves it empty.
        CString out;
        CHtml_Doc::MatchReference(c.line, c.keys, out);
        EXPECT_EQ(out, c.expected) << c.line;
    }
    // With 90 dashes the text is 99 characters long and becomes a paragraph, so the citation does
    // reach the page.
    const std::string padding(90, '-');
    AddText(("[Euclid] " + padding).c_str(), 1.0, -1.0);
    ASSERT_EQ(Export(), HtmlExportResult::Written);
    EXPECT_EQ(Page().find(Win("Βιβλιογραφία")), std::string::npos);
}

TEST_F(HtmlExportTest, AnExportThatCannotWriteSaysSoAndKeepsWhatIsThere)
{
    AddPoint(Ccmplx(2.0, -2.0));
    // The first export has to succeed: it leaves the page and the tile folder that the second one
    // runs into.
    ASSERT_EQ(Export(), HtmlExportResult::Written);
    const std::string first = Page();
    Messages().Clear();
    // Again onto the same page: the tile folder is there, nothing changes.
    EXPECT_EQ(Export(), HtmlExportResult::NoTileFolder);
    ASSERT_EQ(Messages().messages.size(), 1u);
    EXPECT_NE(Messages().messages[0].text.Find("map_files"), -1) << Messages().messages[0].text.ToUtf8();
    EXPECT_NE(Messages().messages[0].text.Find(CString("Υπάρχει ήδη φάκελος με αυτό το όνομα.")), -1);
    // The refusal must come before the page is touched, or the old page would be lost with no new
    // one in its place.
    EXPECT_EQ(Page(), first);
    // No view: message 805 and nothing written.
    m_doc->RemoveView(&m_view);
    // A new name, so that a tile folder left from before cannot be the reason for the refusal.
    m_page = m_folder / "other.html";
    Messages().Clear();
    EXPECT_EQ(Export(), HtmlExportResult::NoView);
    // The view returns at once: the next step needs it to get as far as the folder, and TearDown
    // removes it.
    m_doc->AddView(&m_view);
    ASSERT_EQ(Messages().messages.size(), 1u);
    EXPECT_EQ(Messages().messages[0].text, LoadResString(805));
    EXPECT_FALSE(fs::exists(m_folder / "other_files"));
    // A folder that is not there: nothing is made.
    m_page = m_folder / "missing" / "map.html";
    Messages().Clear();
    EXPECT_EQ(Export(), HtmlExportResult::NoTileFolder);
    ASSERT_EQ(Messages().messages.size(), 1u);
    EXPECT_NE(Messages().messages[0].text.Find(CString("Ο φάκελος του αρχείου δεν υπάρχει.")), -1)
        << Messages().messages[0].text.ToUtf8();
    // The export makes the tile folder but not the folder the page is to lie in.
    EXPECT_FALSE(fs::exists(m_folder / "missing"));
}

// A curve of components (a conic, a locus, a curve of a program) crossing a
// heading is drawn in the bands on both sides of it, whatever the number of
// its components; only a band it lies inside grows to hold it.
TEST_F(HtmlExportTest, ACurveAcrossAHeadingIsDrawnInTheBandsOnBothSides)
{
    // This point and the one at -12 give each side of the heading something to draw, so there are
    // two bands whatever happens to the curve.
    AddPoint(Ccmplx(2.0, -2.0));
    AddText("Τίτλος", 1.0, -6.0, true);
    AddPoint(Ccmplx(2.0, -12.0));
    // From y -1 to y -14: its middle lies below the heading.
    const Ccmplx down[] = {Ccmplx(8.0, -1.0), Ccmplx(9.0, -7.5), Ccmplx(8.0, -14.0)};
    // The second component lies wholly above the heading, so with it the curve differs in the
    // number of its parts but still crosses at the same place.
    const Ccmplx aside[] = {Ccmplx(10.0, -1.0), Ccmplx(11.0, -2.0)};
    for (int components : {1, 2}) {
        SCOPED_TRACE(components);
        auto* curve = new CMultiPoly;
        curve->AddCompoFromPoints(down, 3, 0);
        if (components == 2)
            curve->AddCompoFromPoints(aside, 2, 0);
        // The components are added first and the extent taken from them afterwards, before the
        // document and the bands use the curve.
        curve->RecalcExtent();
        AddToDocument(curve);
        // CHtml_Doc is used directly here, so the test makes the sheet active itself before any
        // pixel rectangles are worked out.
        m_doc->ActivateSheet();
        CHtml_Doc html(&m_view, m_doc.get());
        // Texts first, bands second: the bands fill the room the headings leave, so they need the
        // collected elements. The class is driven by hand to reach the rectangles, which the
        // written page does not show.
        ASSERT_TRUE(html.CollectTextElements());
        ASSERT_TRUE(html.AddPictureBands());
        std::vector<const CHtml_Element*> bands;
        CRect heading;
        // The heading is the one element that is not a band. The pointers gathered here belong to
        // html and last as long as it does.
        for (const auto& element : html.Elements()) {
            if (element->m_type == CHtml_Element::kPictureBand)
                bands.push_back(element.get());
            else
                heading = element->m_rect;
        }
        ASSERT_EQ(bands.size(), 2u);
        // Find gives the place in the band's own list, so a null would mean that this side leaves
        // the curve out.
        for (const CHtml_Element* band : bands)
            EXPECT_NE(band->m_objects->Find(curve), nullptr) << band->m_rect.top;
        // Neither band reaches into the heading for it.
        EXPECT_LE(bands[0]->m_rect.bottom, heading.top);
        EXPECT_GE(bands[1]->m_rect.top, heading.bottom);

        // Each round needs its own name, since the tile folder of the round before would make the
        // export refuse.
        m_page = m_folder / ("curve" + std::to_string(components) + ".html");
        ASSERT_EQ(Export(), HtmlExportResult::Written);
        ASSERT_TRUE(htmltest::HtmlReaderAvailable());
        EXPECT_EQ(htmltest::HtmlCount(m_page.string(), "//table[.//td/img]"), 2);
        // Removes this round's curve, so the next one meets a drawing with its own curve alone.
        m_doc->DeleteObject(curve);
    }
}

TEST_F(HtmlExportTest, SanitizerKeepsOnlyTheTextMarkup)
{
    // Few tags pass, and they are written anew in one form: small letters, <br> without a slash,
    // colours in capitals and single quotes. A colour of five digits or an extra attribute makes
    // the whole tag text, and an entity stays when its name is known: &bogus; has its ampersand
    // escaped.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"a < b > c", "a &lt; b &gt; c"},
        {"<B>x</B><br/><BR><sub>1</sub><sup>2</sup>", "<b>x</b><br><br><sub>1</sub><sup>2</sup>"},
        {"<font color=\"#a0b0c0\">x</font>", "<font color='#A0B0C0'>x</font>"},
        {"<font color=#123456>x</font >", "<font color='#123456'>x</font>"},
        {"<font color='#12345'>", "&lt;font color=&#39;#12345&#39;&gt;"},
        {"<font color='#123456' size=9>", "&lt;font color=&#39;#123456&#39; size=9&gt;"},
        {"&nbsp;&alpha;&Omega;&#945;&bogus; & x", "&nbsp;&alpha;&Omega;&#945;&amp;bogus; &amp; x"},
        {"<<b>>", "&lt;<b>&gt;"},
        {"<p onclick=x>", "&lt;p onclick=x&gt;"},
        {"<", "&lt;"},
        {"it's \"so\"", "it&#39;s &quot;so&quot;"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SanitizeMarkup(c.in), c.out) << c.in;
    // A zero byte inside does not make a known entity of what follows '&'.
    EXPECT_EQ(SanitizeMarkup(CString("&amp\0;", 6)), CString("&amp;amp\0;", 10));
}

TEST_F(HtmlExportTest, LineEndsAndBlanksOfAParagraph)
{
    // A line end after a colon, full stop or comma becomes a break, even with a blank before it;
    // elsewhere it becomes one blank, so wrapped lines flow together. Two blanks in a row are both
    // kept by turning them into &nbsp;, and the name of a Greek letter becomes its entity.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"one:\r\ntwo", "one:<br>two"},
        {"one: \r\ntwo", "one:<br>two"},
        {"end.\ntext", "end.<br>text"},
        {"a,\r\nb", "a,<br>b"},
        {"a  b", "a&nbsp;&nbsp;b"},
        {"the angle alpha", "the angle &alpha;"},
        {"a long first line\r\nsecond", "a long first line second"},
    };
    for (const auto& c : cases) {
        // TextToHtml changes the string it is given, so each row works on a copy.
        CString text = c.in;
        CHtml_Element::TextToHtml(text);
        EXPECT_EQ(text, c.out) << c.in;
    }
}

// Needs no drawing, hence no fixture: each file of the corpus is handed as bytes to the fuzzer's
// own check, so its starting inputs are also run with the ordinary tests.
TEST(HtmlExportText, TheFuzzersStartingInputsReachThePageEscaped)
{
    const fs::path corpus = fs::path(KVL_TEST_SOURCE_DIR) / "data/fuzz/html";
    int inputs = 0;
    for (const auto& entry : fs::directory_iterator(corpus)) {
        SCOPED_TRACE(entry.path().string());
        EXPECT_TRUE(htmlfuzz::HtmlExportTakeBytes(ReadPage(entry.path())));
        ++inputs;
    }
    // Without a least number, a folder that had lost its files would pass with nothing checked.
    EXPECT_GE(inputs, 5);
    // The checker itself refuses what must not pass.
    for (const char* unsafe : {"<script>", "a > b", "&x", "<font color='red'>", "\"", "<a href = \"x\".html\" >"})
        EXPECT_FALSE(htmlfuzz::IsSafePageText(CString::FromUtf8(unsafe))) << unsafe;
    // The length is given because the text holds two zero bytes; read up to the first of them it
    // would be just "&amp" without its semicolon.
    EXPECT_FALSE(htmlfuzz::IsSafePageText(CString("&amp\0\0;", 7)));
}

} // namespace
