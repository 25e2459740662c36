/*
 * Tests a search that highlights a match by writing markup into the found text itself, so that
 * markup has to come out again before the text is replaced, saved, copied or left. The tests put
 * text objects into a document, drive FindNext, ReplaceCurrent or ReplaceAll, and check the
 * returned step, the position and the exact stored text. A pass gives Highlighted for a match and
 * ends with PassFound or PassNotFound; the next FindNext then begins a new pass. The last test
 * runs sample inputs through the fuzz target's function, whose result tells whether its invariants
 * held.
 */
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "document/KorvalineDoc.h"
#include "document/TextSearch.h"
#include "fuzz/FindReplaceInput.h"
#include "textobjects/TextObj.h"

namespace {

// The tests compare whole strings, so these two must equal, character for character, what the
// search puts before and after a match.
const CString kMark = "<b><font color='#EE0000'>";
const CString kMarkEnd = "</font></b>";

class TextSearchTest : public ::testing::Test {
protected:
    // A text whose box starts at height y (a larger y is higher up).
    CTextObj* AddText(const char* markup, double y)
    {
        // The object goes into the document's list and the test keeps only a bare pointer to read
        // the text later. The one test that unlinks its text from the list also deletes it.
        auto* text = new CTextObj;
        text->m_text = markup;
        text->m_a = Ccmplx(10.0, y);
        text->m_b = Ccmplx(20.0, y - 1.0);
        text->m_doc = &doc;
        doc.AddObject(text);
        return text;
    }
    CKorvalineDoc doc;
};

TEST_F(TextSearchTest, SingleReplacesAdvancePastEachInsertion)
{
    // In the second row the first replacement turns "aXa" into "aaXa", and the search has to go on
    // at index 2, behind the inserted "aa". Going on at index 1 would find the new "a" again and
    // the text would keep growing. The last row replaces a phrase by itself, which must still end
    // after one step.
    struct Case {
        const char* text;
        const char* phrase;
        const char* replacement;
        int replaces;
        const char* result;
    } cases[] = {
        {"abab", "ab", "x", 2, "xx"},
        {"aXa", "a", "aa", 2, "aaXaa"},
        {"ab", "ab", "", 1, ""},
        {"ab", "ab", "ab", 1, "ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CKorvalineDoc local;
        auto* text = new CTextObj;
        text->m_text = c.text;
        text->m_doc = &local;
        local.AddObject(text);
        CTextSearch search(&local);
        ASSERT_EQ(search.FindNext(c.phrase), TextSearchStep::Highlighted);
        // Index 0 means that the opening markup stands in the stored text, directly before the
        // first match.
        EXPECT_EQ(text->m_text.Find(kMark), 0);
        TextSearchStep step = TextSearchStep::Highlighted;
        for (int i = 0; i < c.replaces; ++i) {
            ASSERT_EQ(step, TextSearchStep::Highlighted);
            step = search.ReplaceCurrent(c.phrase, c.replacement);
        }
        // The last replacement finds no further match, so the same call that replaces also ends
        // the pass.
        EXPECT_EQ(step, TextSearchStep::PassFound);
        EXPECT_EQ(text->m_text, c.result);
        EXPECT_TRUE(local.IsModified());
    }
}

TEST_F(TextSearchTest, PassVisitsTextsTopDownAndEndsWithItsResult)
{
    // The lowest text is added first, so the order checked below can only come from the heights
    // and not from the order in the list.
    CTextObj* low = AddText("phrase low", 5.0);
    CTextObj* high = AddText("phrase high", 50.0);
    CTextObj* level = AddText("phrase level", 50.0); // same top as high: passed over
    AddText("ph", 30.0);                             // shorter than the phrase
    CTextSearch search(&doc);
    ASSERT_EQ(search.FindNext("phrase"), TextSearchStep::Highlighted);
    EXPECT_EQ(search.Position().object, high);
    EXPECT_EQ(high->m_text, kMark + "phrase" + kMarkEnd + " high");
    // Going on to the next match first restores the text left behind, so at most one of these
    // texts carries markup at a time.
    ASSERT_EQ(search.FindNext("phrase"), TextSearchStep::Highlighted);
    EXPECT_EQ(high->m_text, "phrase high");
    EXPECT_EQ(search.Position().object, low);
    EXPECT_EQ(search.FindNext("phrase"), TextSearchStep::PassFound);
    EXPECT_EQ(low->m_text, "phrase low");
    EXPECT_EQ(level->m_text, "phrase level");
    EXPECT_EQ(search.Position().object, nullptr);
    EXPECT_EQ(search.Position().state, 33);
    // The following search starts at the top again.
    ASSERT_EQ(search.FindNext("phrase"), TextSearchStep::Highlighted);
    EXPECT_EQ(search.Position().object, high);
    search.Reset();
    EXPECT_EQ(high->m_text, "phrase high");
    // A phrase that occurs nowhere and an empty phrase both end the pass at once, without a
    // highlight.
    EXPECT_EQ(search.FindNext("missing"), TextSearchStep::PassNotFound);
    EXPECT_EQ(search.FindNext(""), TextSearchStep::PassNotFound);
}

// The phrase edited after a match was highlighted: the markup goes by the
// highlighted length, and no character outside it is lost.
TEST_F(TextSearchTest, HighlightIsRemovedByTheHighlightedLength)
{
    CTextObj* text = AddText("one long phrase here", 10.0);
    CTextSearch search(&doc);
    ASSERT_EQ(search.FindNext("long phrase"), TextSearchStep::Highlighted);
    // The whole highlighted "long phrase" gives way to "X", although the phrase passed now is
    // "lo". Cutting by the length of "lo" would leave "ng phrase" behind. The rest, " here", holds
    // no "lo", so the pass ends.
    EXPECT_EQ(search.ReplaceCurrent("lo", "X"), TextSearchStep::PassFound);
    EXPECT_EQ(text->m_text, "one X here");
    ASSERT_EQ(search.FindNext("X"), TextSearchStep::Highlighted);
    // Leaving the document takes the highlight out of its text first.
    search.SetDocument(nullptr);
    EXPECT_EQ(text->m_text, "one X here");
}

// The highlighted text edited or deleted meanwhile is never cut.
TEST_F(TextSearchTest, ChangedOrDeletedTextIsLeftAlone)
{
    CTextObj* text = AddText("abc", 10.0);
    CTextSearch search(&doc);
    ASSERT_EQ(search.FindNext("b"), TextSearchStep::Highlighted);
    // The markup is gone from the text now, so positions remembered from the highlight no longer
    // fit it.
    text->m_text = "edited";
    search.ReplaceCurrent("b", "x");
    EXPECT_EQ(text->m_text, "edited");
    ASSERT_EQ(search.FindNext("d"), TextSearchStep::Highlighted);
    // This only unlinks the object. It stays allocated until the delete below, after the search
    // has dropped its position.
    doc.m_objects.RemoveAt(doc.m_objects.Find(text));
    search.ClearHighlight();
    EXPECT_EQ(search.Position().object, nullptr);
    delete text;
}

TEST_F(TextSearchTest, ReplaceAllCountsAndMarksTheDocument)
{
    CTextObj* a = AddText("abab", 10.0);
    CTextObj* b = AddText("xa", 20.0);
    CTextSearch search(&doc);
    ASSERT_EQ(search.FindNext("ab"), TextSearchStep::Highlighted);
    // Two matches in "abab" and one in "xa" make 3. The inserted "aa" is not searched again, and
    // the highlight set just before leaves no trace in the result.
    EXPECT_EQ(search.ReplaceAll("a", "aa"), 3);
    EXPECT_EQ(a->m_text, "aabaab");
    EXPECT_EQ(b->m_text, "xaa");
    EXPECT_TRUE(doc.IsModified());
    // Replacing nothing must not mark a document as modified.
    CKorvalineDoc clean;
    CTextSearch none(&clean);
    EXPECT_EQ(none.ReplaceAll("a", "b"), 0);
    EXPECT_FALSE(clean.IsModified());
}

// The markup of a highlight is the program's own: a saved or copied drawing
// never holds it, and a closed one loses nothing.
TEST_F(TextSearchTest, HighlightNeverReachesASavedOrCopiedDrawing)
{
    CTextObj* text = AddText("find me", 10.0);
    CTextSearch search(&doc);
    ASSERT_EQ(search.FindNext("me"), TextSearchStep::Highlighted);
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "kvl-text-search-save.kvl";
    ASSERT_TRUE(doc.OnSaveDocument(path.string().c_str()));
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    // Finding the plain words shows that the text was written at all; without that, the missing
    // colour code below would prove nothing.
    EXPECT_NE(bytes.find("find me"), std::string::npos);
    EXPECT_EQ(bytes.find("#EE0000"), std::string::npos);
    EXPECT_FALSE(search.IsHighlighted());
    search.Reset();
    ASSERT_EQ(search.FindNext("find"), TextSearchStep::Highlighted);
    doc.OnEditCopy();
    EXPECT_EQ(text->m_text, "find me");
    {
        auto closing = std::make_unique<CKorvalineDoc>();
        auto* other = new CTextObj;
        other->m_text = "xyz";
        other->m_doc = closing.get();
        closing->AddObject(other);
        CTextSearch closed(closing.get());
        ASSERT_EQ(closed.FindNext("y"), TextSearchStep::Highlighted);
        // The document goes away while the search still has a highlight in it. The search must
        // have let go of it by then, because it is itself destroyed later, at the end of the
        // block.
        closing.reset();
        EXPECT_EQ(closed.GetDocument(), nullptr);
    }
}

// The fuzz target's starting inputs, and the cases it is there for.
TEST(FindReplaceInputTest, StartingInputsKeepTheInvariants)
{
    int inputs = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(KVL_TEST_SOURCE_DIR) / "data/fuzz/find-replace")) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        SCOPED_TRACE(entry.path().string());
        EXPECT_TRUE(FindReplaceTakeBytes(bytes));
        ++inputs;
    }
    // An empty directory would let the loop pass without testing anything.
    EXPECT_GE(inputs, 5);
    // The length is given because the input holds zero characters; without it the view would end
    // after the first "x".
    EXPECT_TRUE(FindReplaceTakeBytes(std::string_view("x\0y\nz\nx\0x\n", 10)));
}

} // namespace
