// Command 4601 of a drawing in the main frame opens the function
// definition dialog on it; OK with the default fields draws the graph with
// its end points, the description and the parameter lists in that drawing.
#include <gtest/gtest.h>

#include <QAction>
#include <filesystem>
#include <fstream>

#include "DialogProbe.h"
#include "ShellTestSupport.h"
#include "core/KindIds.h"
#include "core/UserFolders.h"
#include "dialogs/FunDefinitionDlg.h"
#include "document/KorvalineDoc.h"
#include "objects/ObjectLists.h"
#include "shell/MainFrame.h"

namespace {

namespace fs = std::filesystem;
using shelltest::WhileModal;

// Drives one menu command through a real main frame and checks what it did to a fresh drawing.
// SetUp prepares the preferences folder and the dialog's static state before it builds the frame
// and the drawing. The tests trigger the action inside WhileModal, whose second callback presses a
// button in the open dialog, and then look at the drawing's objects.
class FunctionDefinitionCommandTest : public shelltest::ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // The overloads that take ec record a failure there instead of throwing, so a file that is
        // already absent does not end SetUp.
        std::error_code ec;
        const fs::path prefs = fs::path(GetPreferencesFolder().ToUtf8());
        fs::create_directories(prefs, ec);
        fs::copy_file(fs::path(KVL_TEST_SOURCE_DIR) / "../data/KVL_Preferences/KVL_Autogeneration1.txt",
                      prefs / "KVL_Autogeneration1.txt", fs::copy_options::overwrite_existing, ec);
        fs::remove(prefs / "KVL_RealFunctions.dat", ec);
        // Static members outlive any one dialog; without the reset, a choice made by an earlier
        // test in the same process would carry over.
        CFunDefinitionDlg::s_nLastExample = 0;
        CFunDefinitionDlg::s_operationSelector = 0;
        m_frame = std::make_unique<CMainFrame>();
        m_doc = m_frame->NewDrawing();
        ASSERT_NE(m_doc, nullptr);
    }
    void TearDown() override
    {
        // TearDown runs even when the assertion in SetUp has failed, so m_doc can still be null
        // here.
        if (m_doc != nullptr)
            m_doc->SetModifiedFlag(FALSE);
        m_frame.reset();
        ShellTest::TearDown();
    }
    int Count(int kind) const
    {
        int n = 0;
        for (CMyObj* obj : ObjectListToVector(m_doc->m_objects))
            n += obj->m_kind == kind ? 1 : 0;
        return n;
    }

    std::unique_ptr<CMainFrame> m_frame;
    CKorvalineDoc* m_doc = nullptr;
};

TEST_F(FunctionDefinitionCommandTest, TheCommandOpensTheDialogAndOkDrawsTheGraph)
{
    QAction* action = m_frame->Action(4601);
    ASSERT_NE(action, nullptr);
    bool titled = false;
    EXPECT_TRUE(WhileModal([&] { action->trigger(); },
                           [&](QDialog& dialog) {
                               titled = dialog.windowTitle() == QString::fromUtf8("Διάλογος Ορισμού Συνάρτησης");
                               shelltest::Click(dialog, IDOK);
                           }));
    EXPECT_TRUE(titled);
    // These are totals, not differences from before the command, so an object already in a new
    // drawing would count too.
    EXPECT_EQ(Count(kFunction), 1);
    EXPECT_EQ(Count(kPoint), 4);
    EXPECT_EQ(Count(kListObject), 5);
    EXPECT_EQ(Count(kText), 1);
    EXPECT_TRUE(m_doc->IsModified());
}

TEST_F(FunctionDefinitionCommandTest, CancelLeavesTheDrawingAsItWas)
{
    const int before = m_doc->m_objects.GetCount();
    EXPECT_TRUE(WhileModal([&] { m_frame->Action(4601)->trigger(); },
                           [&](QDialog& dialog) { shelltest::Click(dialog, IDCANCEL); }));
    EXPECT_EQ(m_doc->m_objects.GetCount(), before);
}

} // namespace
