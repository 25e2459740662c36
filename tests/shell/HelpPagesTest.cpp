// The help pages the program ships, as a user meets them: copied into the
// user's folder at start-up, opened by the Help menu's three commands, read
// by xmllint and by headless Chromium. The vocabulary page names exactly
// what the language's own tables hold, so it cannot drift from them (after a
// change of the tables, scripts/make-help-pages.py writes it again).
#include <gtest/gtest.h>

#include <QAction>
#include <QUrl>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ShellTestSupport.h"
#include "core/FilePaths.h"
#include "core/UserFolders.h"
#include "document/HtmlReader.h"
#include "language/BuiltinTable.h"
#include "language/LanguageTables.h"
#include "shell/Folders.h"
#include "shell/HelpPages.h"
#include "shell/MainFrame.h"
#include "support/Chromium.h"
#include "support/DomElements.h"

namespace {

namespace fs = std::filesystem;

const fs::path kShippedPages = fs::path(KVL_TEST_SOURCE_DIR) / ".." / "data" / "KVL_Htmls";
constexpr const char* kPages[] = {kHelpContentsPage, kHelpSearchPage, kHelpVocabularyPage};

// White space as a browser shows it: every run one blank, trimmed.
std::string Collapsed(const std::string& text)
{
    std::string out;
    for (char c : text) {
        const bool blank = c == ' ' || c == '\t' || c == '\n' || c == '\r';
        if (blank && (out.empty() || out.back() == ' '))
            continue;
        out += blank ? ' ' : c;
    }
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

class HelpPagesTest : public shelltest::MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // The shipped pages beside the program, as the build puts them.
        fs::copy(kShippedPages, m_program / "KVL_Htmls", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        // The user's folder is made once a run; what an earlier test left in
        // it goes, and the start-up's copy brings the shipped pages.
        for (const char* page : kPages)
            fs::remove(HelpFile(page));
        CopyShippedTree(GetProgramFolder(), GetAppFolder());
        SetHelpUrlOpener([this](const CString& url) {
            m_urls.push_back(url);
            return true;
        });
    }
    void TearDown() override
    {
        SetHelpUrlOpener(nullptr);
        for (const char* page : kPages)
            fs::remove(HelpFile(page));
        MainWindowTest::TearDown();
    }
    static fs::path HelpFile(const char* page) { return ToFileSystemPath(HelpPagePath(CString(page))); }
    static std::string Query(const std::string& xpath)
    {
        return htmltest::HtmlQuery(HelpFile(kHelpVocabularyPage).string(), xpath);
    }

    std::vector<CString> m_urls;
};

TEST_F(HelpPagesTest, TheHelpMenuOpensTheShippedPages)
{
    const struct {
        int command;
        const char* page;
    } cases[] = {{5549, kHelpContentsPage}, {5550, kHelpSearchPage}, {5551, kHelpVocabularyPage}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        m_urls.clear();
        kvltest::Messages().Clear();
        QAction* entry = m_frame->Action(c.command);
        ASSERT_NE(entry, nullptr);
        m_frame->UpdateCommandStates();
        ASSERT_TRUE(entry->isEnabled());
        entry->trigger();
        EXPECT_TRUE(kvltest::Messages().messages.empty()) << kvltest::Messages().LastText().ToUtf8();
        ASSERT_EQ(m_urls.size(), 1u);
        const QUrl url(m_urls[0].ToQString());
        ASSERT_TRUE(url.isLocalFile()) << m_urls[0].ToUtf8();
        const fs::path opened = url.toLocalFile().toStdString();
        EXPECT_TRUE(fs::is_regular_file(opened)) << opened;
        EXPECT_TRUE(fs::equivalent(opened, HelpFile(c.page))) << opened;
        EXPECT_GT(fs::file_size(opened), 2000u);
    }
}

TEST_F(HelpPagesTest, TheVocabularyNamesEveryBuiltinWithItsSignatureAndEveryWordOfTheLanguage)
{
    ASSERT_TRUE(htmltest::HtmlReaderAvailable());
    ASSERT_EQ(BuiltinTable.GetCount(), 55);
    EXPECT_EQ(htmltest::HtmlCount(HelpFile(kHelpVocabularyPage).string(), "//tr[@class='builtin']"),
              BuiltinTable.GetCount());
    for (int i = 0; i < BuiltinTable.GetCount(); ++i) {
        const std::string name = BuiltinTable[i].m_name.ToUtf8();
        SCOPED_TRACE(name);
        CString signature;
        FormatBuiltinSignature(BuiltinTable[i], signature);
        const std::string row = "//tr[@class='builtin'][" + std::to_string(i + 1) + "]";
        // In the table's order, as the bar lists them.
        EXPECT_EQ(Query("string(" + row + "/@id)"), "builtin-" + name);
        EXPECT_EQ(Query("normalize-space(" + row + "/td[1])"), Collapsed(signature.ToUtf8()));
        EXPECT_GT(Query("normalize-space(" + row + "/td[2])").size(), 10u);
    }
    // Every reserved word, type or statement, once.
    EXPECT_EQ(htmltest::HtmlCount(HelpFile(kHelpVocabularyPage).string(), "//tr[@class='word']"),
              KeywordTable.GetCount());
    for (int i = 0; i < KeywordTable.GetCount(); ++i) {
        const std::string word = KeywordTable[i].ToUtf8();
        SCOPED_TRACE(word);
        EXPECT_EQ(Query("count(//tr[@class='word'][@id='word-" + word + "'])"), "1");
        EXPECT_NE(Query("normalize-space(//tr[@id='word-" + word + "']/td[1])").find(word), std::string::npos);
    }
    // The keyword statements show the form the bar's help lines give.
    for (int i = 0; i < BuiltinHelpLines.GetCount(); ++i) {
        const std::string line = Collapsed(BuiltinHelpLines[i].ToUtf8());
        if (line.find("****") != std::string::npos)
            continue;
        const size_t open = line.find('(');
        ASSERT_NE(open, std::string::npos) << line;
        std::string word = line.substr(0, open);
        word = word.substr(word.rfind(' ') + 1);
        if (word == "calc" || word == "plot" || word == "CreateTrans")
            continue; // shown with an example of their own
        EXPECT_EQ(Query("normalize-space(//tr[@id='word-" + word + "']/td[1])"), line);
    }
    EXPECT_EQ(htmltest::HtmlCount(HelpFile(kHelpVocabularyPage).string(), "//tr[@class='math']"),
              MathFunctionTable.GetCount());
    for (int i = 0; i < MathFunctionTable.GetCount(); ++i)
        EXPECT_EQ(Query("count(//tr[@id='math-" + MathFunctionTable[i].m_name.ToUtf8() + "'])"), "1");
    EXPECT_EQ(htmltest::HtmlCount(HelpFile(kHelpVocabularyPage).string(), "//tr[@class='constant']"),
              ConstantTable.GetCount());
    for (int i = 0; i < ConstantTable.GetCount(); ++i) {
        const std::string name = ConstantTable[i].m_name.ToUtf8();
        const std::string value = Query("normalize-space(//tr[@id='const-" + name + "']/td[2])");
        ASSERT_FALSE(value.empty()) << name;
        const CVnt& constant = ConstantTable[i].m_value;
        EXPECT_DOUBLE_EQ(std::stod(value), constant.GetType() == vntInt ? constant.GetInt() : constant.GetReal())
            << name;
    }
}

// Each page as a browser builds it: Greek text, a heading, and every link to
// a help page or a place in one reaching something that is there.
TEST_F(HelpPagesTest, ChromiumOpensEveryPageAndEveryLinkReachesItsPlace)
{
    std::map<std::string, std::set<std::string>> ids;
    std::map<std::string, std::vector<std::string>> links;
    for (const char* page : kPages) {
        SCOPED_TRACE(page);
        std::string dom;
        ASSERT_TRUE(kvltest::ChromiumDumpDom(HelpFile(page), dom));
        EXPECT_EQ(dom.find("\xEF\xBF\xBD"), std::string::npos) << "a character the page's encoding does not hold";
        const std::vector<kvltest::DomElement> headings = kvltest::ElementsOf(dom, "h1");
        ASSERT_EQ(headings.size(), 1u);
        EXPECT_FALSE(kvltest::TextOf(headings[0].content).empty());
        for (const char* tag : {"h1", "h2", "tr", "input"}) {
            for (const kvltest::DomElement& e : kvltest::ElementsOf(dom, tag)) {
                if (e.Has("id"))
                    ids[page].insert(e.Attribute("id"));
            }
        }
        for (const kvltest::DomElement& a : kvltest::ElementsOf(dom, "a"))
            links[page].push_back(a.Attribute("href"));
    }
    EXPECT_NE(links[kHelpContentsPage].size(), 0u);
    EXPECT_GT(links[kHelpSearchPage].size(), 55u); // every built-in among them
    for (const auto& [page, hrefs] : links)
        for (const std::string& href : hrefs) {
            SCOPED_TRACE(page + " -> " + href);
            const size_t hash = href.find('#');
            const std::string target = hash == 0 ? page : href.substr(0, hash);
            ASSERT_EQ(ids.count(target), 1u) << "a link to no help page";
            if (hash != std::string::npos) {
                EXPECT_EQ(ids[target].count(href.substr(hash + 1)), 1u) << "a link to no place";
            }
        }
    // The search index reaches every section and every entry of the other
    // two pages (scripts/make-help-pages.py writes it again after a change).
    const std::set<std::string> indexed(links[kHelpSearchPage].begin(), links[kHelpSearchPage].end());
    for (const char* page : {kHelpContentsPage, kHelpVocabularyPage}) {
        for (const std::string& id : ids[page]) {
            if (id != "top") {
                EXPECT_EQ(indexed.count(std::string(page) + "#" + id), 1u) << page << "#" << id;
            }
        }
    }
    // The contents tell how to build, drag, label, save, program, study and
    // export.
    for (const char* section : {"build", "drag", "label", "save", "program", "study", "export"})
        EXPECT_EQ(ids[kHelpContentsPage].count(section), 1u) << section;
}

} // namespace
