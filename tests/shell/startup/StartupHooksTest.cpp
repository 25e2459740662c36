// The real program's start-up (the program tables, then the application
// with its frame and first drawing) leaves every hook of the lower folders
// bound, or listed as a stand-in that README.md names; and what the bound
// hooks are for works in the program, not only in tests.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "TestSupport.h"
#include "core/KindIds.h"
#include "dialogs/DeleteTree.h"
#include "dialogs/DocIDDlg.h"
#include "dialogs/SchemeSchemeDlg.h"
#include "document/DocClipboard.h"
#include "document/KorvalineDoc.h"
#include "figures/Trans.h"
#include "platform/Hooks.h"
#include "platform/Profile.h"
#include "shell/ActiveObjects.h"
#include "shell/KorvalineApp.h"
#include "shell/ProgramResources.h"
#include "view/ViewKeyServices.h"
#include "view/ViewMenus.h"

namespace {

namespace fs = std::filesystem;

class StartupHooksTest : public kvltest::MessagesTest {
protected:
    void SetUp() override
    {
        MessagesTest::SetUp();
        std::string pattern = (fs::temp_directory_path() / "kvl-startup-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
        SetProfileFile(CString::FromUtf8((m_folder / "profile.ini").string()));
        m_app = std::make_unique<CKorvalineApp>();
        ASSERT_TRUE(m_app->InitInstance({}));
    }
    void TearDown() override
    {
        m_app->ExitInstance();
        m_app.reset();
        SetProfileFile(CString());
        std::error_code ec;
        fs::remove_all(m_folder, ec);
    }

    static std::string NotThereYet()
    {
        std::ifstream in(fs::path(KVL_TEST_SOURCE_DIR).parent_path() / "README.md");
        std::stringstream text;
        text << in.rdbuf();
        const std::string all = text.str();
        const size_t start = all.find("## Not there yet");
        return start == std::string::npos ? std::string() : all.substr(start);
    }

    fs::path m_folder;
    std::unique_ptr<CKorvalineApp> m_app;
};

TEST_F(StartupHooksTest, EveryHookIsBoundOrAStandInThatTheReadmeNames)
{
    const std::string notThereYet = NotThereYet();
    ASSERT_FALSE(notThereYet.empty());
    bool measurerListed = false;
    for (const HookRecord& hook : ListedHooks()) {
        SCOPED_TRACE(hook.name);
        measurerListed = measurerListed || std::string(hook.name) == "SetViewTextMeasurer";
        // The README names a stand-in's unit by its path without the ending.
        const std::string unit = std::string(hook.header).substr(0, std::string(hook.header).rfind('.'));
        if (hook.standIn)
            EXPECT_NE(notThereYet.find(unit), std::string::npos) << unit << " is not in the README";
        else
            EXPECT_TRUE(hook.isBound()) << "declared in " << hook.header << ", bound by nothing at start-up";
    }
    EXPECT_TRUE(measurerListed);
    EXPECT_GE(ListedHooks().size(), 30u);
}

TEST_F(StartupHooksTest, QtDialogsSpeakGreekFromTheStart)
{
    EXPECT_TRUE(AreQtTranslationsInstalled());
    EXPECT_EQ(CString::FromQString(QCoreApplication::translate("QFileDialog", "Look in:")), CString("Αναζήτηση σε:"));
}

// A new transformation's label sits at its creation point, and the names mode
// renames it, through the view's measuring of texts.
TEST_F(StartupHooksTest, ANewTransformationIsLabelledWhereItWasMadeAndTakesANewName)
{
    CKorvalineDoc* doc = FindActiveDrawingDoc();
    ASSERT_NE(doc, nullptr);
    for (const Ccmplx at : {Ccmplx(0.5, -1.25), Ccmplx(-3, 2)}) {
        CTrans* trans = CreateTransform(kTranslation, at);
        ASSERT_NE(trans, nullptr);
        doc->AddObject(trans);
        EXPECT_EQ(trans->m_name.Left(9), CString("Μεταφορά_"));
        EXPECT_NEAR(std::abs(trans->m_a.x - at.x) + std::abs(trans->m_a.y - at.y), 0.0, 1e-9);
        // The box grows to the right of and below its corner to hold the name.
        EXPECT_GT(trans->m_b.x, trans->m_a.x);
        EXPECT_LT(trans->m_b.y, trans->m_a.y);
        ASSERT_EQ(trans->SetNameAndLabel(CString("Τ_1")), 1);
        EXPECT_EQ(trans->m_name, CString("Τ_1"));
    }
}

} // namespace

// The small dialogs are what the view's keys and menus and the drawing's
// delete reach in the program.
TEST_F(StartupHooksTest, TheViewAndTheDeleteReachTheSmallDialogs)
{
    EXPECT_EQ(GetViewKeyServices().editDocumentTexts, &EditDocumentHeaderTexts);
    EXPECT_EQ(GetViewMenuHooks().showSchemeDialog, &ShowSchemeStructureDialog);
    // With the question switched off the bound confirmation answers at once.
    CDeleteTree::s_doNotAsk = true;
    EXPECT_TRUE(ConfirmDeleteTree());
    CDeleteTree::s_doNotAsk = false;
}
