// Drawings named by an index drawing: only bare names, found inside the
// application folder tree, opened after one question.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "DocumentTestSupport.h"
#include "document/DocumentFiles.h"
#include "document/KorvalineDoc.h"
#include "TestSupport.h"

namespace fs = std::filesystem;

namespace {

// What the stand-in shell was asked.
struct ShellCalls {
    CString folder;
    std::vector<std::string> looked; // names looked for
    std::vector<std::string> opened; // paths opened
};
ShellCalls s_calls;

CString TestAppFolder() { return s_calls.folder; }

// A file called name directly in folder or in its sub-folder "sub".
bool FindInTree(const CString& folder, const CString& name, CString& found)
{
    s_calls.looked.push_back(name.ToUtf8());
    for (const fs::path& p : {fs::path(folder.ToUtf8()) / name.ToUtf8(), fs::path(folder.ToUtf8()) / "sub" / name.ToUtf8()}) {
        if (fs::exists(fs::symlink_status(p))) {
            found = CString::FromUtf8(p.string());
            return true;
        }
    }
    return false;
}

bool OpenDrawing(const CString& path)
{
    s_calls.opened.push_back(path.ToUtf8());
    return true;
}

class IndexDrawingTest : public kvltest::DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        m_saved = GetDrawingFileServices();
        s_calls = ShellCalls();
        m_tree = m_folder / "app";
        fs::create_directories(m_tree / "sub");
        s_calls.folder = CString::FromUtf8(m_tree.string());
        for (const char* name : {"one.kvl", "sub/two.kvl"})
            WriteBytes((m_tree / name).string(), {1, 2, 3});
        WriteBytes((m_folder / "outside.kvl").string(), {1, 2, 3});
        DrawingFileServices services;
        services.appFolder = &TestAppFolder;
        services.findInFolderTree = &FindInTree;
        services.openDrawing = &OpenDrawing;
        SetDrawingFileServices(services);
    }
    void TearDown() override
    {
        SetDrawingFileServices(m_saved);
        DocumentTest::TearDown();
    }
    int Questions() const { return static_cast<int>(kvltest::Messages().messages.size()); }

    DrawingFileServices m_saved;
    fs::path m_tree;
};

TEST_F(IndexDrawingTest, OnlyBareNamesInsideTheTreeAreFound)
{
    CString path;
    EXPECT_TRUE(FindDrawingInAppTree(CString("one.kvl"), path));
    EXPECT_EQ(path.ToUtf8(), (m_tree / "one.kvl").string());
    EXPECT_TRUE(FindDrawingInAppTree(CString("two.kvl"), path));
    EXPECT_EQ(path.ToUtf8(), (m_tree / "sub" / "two.kvl").string());

    // Names with a folder part or a way up are never looked for.
    for (const char* name : {"sub/two.kvl", "sub\\two.kvl", "../outside.kvl", "..", "a..kvl", "c:one.kvl", ""}) {
        SCOPED_TRACE(name);
        s_calls.looked.clear();
        CString unchanged("kept");
        EXPECT_FALSE(FindDrawingInAppTree(CString::FromUtf8(name), unchanged));
        EXPECT_EQ(unchanged, CString("kept"));
        EXPECT_TRUE(s_calls.looked.empty());
    }

    // A link in the tree to a file outside it does not count.
    fs::create_symlink(m_folder / "outside.kvl", m_tree / "link.kvl");
    EXPECT_FALSE(FindDrawingInAppTree(CString("link.kvl"), path));
    EXPECT_FALSE(FindDrawingInAppTree(CString("missing.kvl"), path));

    // Without an application folder nothing is found.
    s_calls.folder.Empty();
    EXPECT_FALSE(FindDrawingInAppTree(CString("one.kvl"), path));
}

TEST_F(IndexDrawingTest, TheUserIsAskedOnceForAllTheNamedDrawings)
{
    const CString text("Σχέδια: one.kvl\ntwo.kvl και ../outside.kvl");
    kvltest::Messages().answers = {IDNO};
    EXPECT_FALSE(OpenDrawingsNamedInText(text, true));
    EXPECT_EQ(Questions(), 1);
    EXPECT_TRUE(s_calls.opened.empty());

    kvltest::Messages().Clear();
    kvltest::Messages().answers = {IDYES};
    // The way up is cut off the name: what is opened is only what the tree
    // holds under that bare name, and "outside.kvl" is not there.
    EXPECT_FALSE(OpenDrawingsNamedInText(text, true));
    ASSERT_EQ(s_calls.opened.size(), 2u);
    EXPECT_EQ(s_calls.opened[0], (m_tree / "one.kvl").string());
    EXPECT_EQ(s_calls.opened[1], (m_tree / "sub" / "two.kvl").string());
    // The one question, then the open error for the name not found.
    ASSERT_EQ(Questions(), 2);
    EXPECT_NE(kvltest::Messages().messages[0].text.Find("one.kvl"), -1);
    EXPECT_NE(kvltest::Messages().messages[0].text.Find("two.kvl"), -1);
    EXPECT_NE(kvltest::Messages().messages[1].text.Find("outside.kvl"), -1);
}

TEST_F(IndexDrawingTest, AnIndexDrawingOpensWhatItsTextNames)
{
    kvltest::Messages().answers = {IDYES};
    ASSERT_TRUE(OpenDrawingsNamedInText(CString("one.kvl two.kvl"), true));
    EXPECT_EQ(s_calls.opened.size(), 2u);
    EXPECT_EQ(Questions(), 1);

    // A drawing whose path does not name an index opens nothing.
    s_calls.opened.clear();
    kvltest::Messages().Clear();
    EXPECT_TRUE(m_doc->FollowIndexDrawing(CString("/somewhere/plain.kvl")));
    EXPECT_TRUE(s_calls.opened.empty());
    EXPECT_EQ(Questions(), 0);
}

} // namespace
