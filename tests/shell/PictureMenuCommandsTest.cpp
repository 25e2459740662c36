// The picture commands and the pagination overview as a user reaches them:
// from the File menu of the main window, through the real file dialogs and
// the overview dialog with its spins.
#include <gtest/gtest.h>

#include <QAction>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <filesystem>

#include "DialogProbe.h"
#include "ShellTestSupport.h"
#include "core/KindIds.h"
#include "dialogs/OverviewDlg.h"
#include "dialogs/UpDownCtrl.h"
#include "document/KorvalineDoc.h"
#include "document/Pict.h"
#include "document/PictureCommands.h"
#include "objects/ObjectFactory.h"
#include "platform/Printer.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"
#include "shell/ActiveObjects.h"
#include "shell/MainFrame.h"
#include "shell/OpenFileDialog.h"
#include "support/FileDialogAnswer.h"
#include "support/ImageMagick.h"
#include "support/PictureFiles.h"
#include "view/MetaStatic.h"

namespace {

namespace fs = std::filesystem;
using kvltest::Messages;
using shelltest::DialogControl;
using shelltest::TextOf;
using shelltest::WhileModal;

// Triggers the File menu's picture import, picture export and pagination overview, and checks the
// drawing, the files written and the messages shown. File dialogs are answered by an object set up
// before the menu entry is triggered, because the dialog runs inside that call. The fixture writes
// small picture files into a folder of their own and points the documents folder at its parent.
// TearDown takes back the documents folder and the printer's output file, which would otherwise
// outlast the test.
class PictureMenuCommandsTest : public shelltest::MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        m_doc = GetActiveDrawingDoc();
        ASSERT_NE(m_doc, nullptr);
        m_pictures = m_root / "pictures";
        fs::create_directories(m_pictures);
        // The sides differ, so a picture read with width and height exchanged would fail the size
        // checks.
        kvltest::WriteTestPictureFiles(m_pictures.string(), 24, 16);
        SetDocumentsFolder(CString::FromUtf8(m_root.string()));
        // The message record is shared between tests; what an earlier one left would spoil the
        // checks for an empty list.
        Messages().Clear();
    }
    void TearDown() override
    {
        SetDocumentsFolder(CString());
        GetAppPrinter().SetOutputFile("");
        MainWindowTest::TearDown();
    }
    // The qualified name is needed: inside the class the plain name finds this method, which hides
    // the helper.
    QAction* FileMenuEntry(int id) { return shelltest::FileMenuEntry(m_frame, id); }
    // The entry triggered while the next file dialog is answered with path.
    bool TriggerChoosing(int id, const fs::path& path)
    {
        // Has to exist before the trigger, and still exist after it to tell whether a dialog came
        // up at all.
        kvltest::FileDialogAnswer answer(kvltest::ChooseFile(QString::fromStdString(path.string())));
        FileMenuEntry(id)->trigger();
        return answer.Shown();
    }

    CKorvalineDoc* m_doc = nullptr;
    fs::path m_pictures;
};

TEST_F(PictureMenuCommandsTest, TheFileMenuImportsAPictureThatUndoTakesAway)
{
    for (int id : {3873, 3874, 3876})
        ASSERT_NE(FileMenuEntry(id), nullptr) << id;
    // The ampersand marks the letter after it as the keyboard mnemonic of the entry.
    EXPECT_EQ(FileMenuEntry(3873)->text(), QString::fromUtf8("Ει&σαγωγή εικόνας..."));
    const int before = m_doc->m_objects.GetCount();
    ASSERT_TRUE(TriggerChoosing(3873, m_pictures / "x.tga"));
    ASSERT_EQ(m_doc->m_objects.GetCount(), before + 1);
    auto* pict = dynamic_cast<CPict*>(m_doc->m_objects.GetTail());
    ASSERT_NE(pict, nullptr);
    EXPECT_EQ(pict->GetDib()->GetDimensions(), CSize(24, 16));
    EXPECT_TRUE(m_doc->IsModified());
    // SetUp left the documents folder at the root; choosing a file one level down has moved it
    // there.
    EXPECT_EQ(GetDocumentsFolder(), CString::FromUtf8(m_pictures.string()));
    // The import has just given Undo something to do, so the action states are refreshed before it
    // is triggered.
    m_frame->UpdateCommandStates();
    m_frame->Action(57643)->trigger(); // Undo
    EXPECT_EQ(m_doc->m_objects.GetCount(), before);
    EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(PictureMenuCommandsTest, TheFileMenuRefusesUnknownEndingsAndExportsOnlyPictures)
{
    // A picture file under a name the import does not know: message 1020.
    fs::copy_file(m_pictures / "x.png", m_pictures / "x.xyz");
    const int before = m_doc->m_objects.GetCount();
    // A refused import must not leave an empty step in the undo list, which the object count alone
    // would not show.
    const int undo = m_doc->m_undo.GetUndoCount();
    ASSERT_TRUE(TriggerChoosing(3873, m_pictures / "x.xyz"));
    EXPECT_EQ(Messages().LastText(), LoadResString(kCannotReadFileText));
    EXPECT_EQ(m_doc->m_objects.GetCount(), before);
    EXPECT_EQ(m_doc->m_undo.GetUndoCount(), undo);

    // Nothing selected: message 808 and no dialog.
    Messages().Clear();
    {
        // Should a dialog appear after all, it is rejected at once, so the test fails at the check
        // below and does not hang.
        kvltest::FileDialogAnswer unexpected([](QFileDialog& dialog) { dialog.reject(); });
        FileMenuEntry(3874)->trigger();
        EXPECT_EQ(Messages().LastText(), LoadResString(kNoPictureSelectedText));
        EXPECT_FALSE(unexpected.Shown());
    }

    // The imported picture, selected, saved as a JPEG picture.
    ASSERT_TRUE(TriggerChoosing(3873, m_pictures / "x.bmp"));
    // The export works on the selection, so it is reduced to the last object of the list, the
    // picture just imported.
    m_doc->m_selection.RemoveAll();
    m_doc->m_selection.AddTail(m_doc->m_objects.GetTail());
    ASSERT_TRUE(TriggerChoosing(3874, m_root / "saved.jpg"));
    // The format asks for the file type, width and height as read from the contents, so a file
    // that merely ends in .jpg would not pass.
    EXPECT_EQ(kvltest::MagickIdentify((m_root / "saved.jpg").string(), "%m %w %h"), "JPEG 24 16");
}

// Five steps of the width spin add half a unit to the width; the origin
// keeps its place in proportion and the page count follows the sheet.
TEST_F(PictureMenuCommandsTest, TheOverviewSpinsResizeTheSheetAtOnce)
{
    GetAppPrinter().SetOutputFile((m_root / "print.pdf").string().c_str());
    GetAppPrinter().SetPaper(4, 3, 96);
    // A reference into the document, so the checks inside the dialog see the sheet change while
    // the dialog is still open.
    AxesRange& sheet = m_doc->m_sheet;
    sheet.bInch = 1;
    // With 100 pixels to the unit, the width 300 shows as 3.00 and the height 200 as 2.00. The
    // origin starts in the middle.
    sheet.sclx = sheet.scly = 100;
    sheet.width = 300;
    sheet.height = 200;
    sheet.ox = 150;
    sheet.oy = 100;
    m_doc->ComputeWorldWindow();
    // Cleared so that the check at the end proves that the spins mark the drawing as modified.
    m_doc->SetModifiedFlag(FALSE);
    int pagesBefore = 0;
    // The first function opens the dialog and blocks in it; the second runs meanwhile. The result
    // tells whether the dialog was shown.
    bool shown = WhileModal([&] { FileMenuEntry(3876)->trigger(); },
                            [&](QDialog& dialog) {
                                EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("Επισκόπηση Σελιδοποίησης"));
                                CMetaStatic* overview = nullptr;
                                // The control is recognised by its C++ class, without relying on a
                                // control number.
                                for (QWidget* child : dialog.findChildren<QWidget*>())
                                    if (auto* own = dynamic_cast<CMetaStatic*>(child))
                                        overview = own;
                                ASSERT_NE(overview, nullptr);
                                EXPECT_NE(overview->GetMetafile(), nullptr);
                                EXPECT_EQ(TextOf(dialog, COverviewDlg::kWidthEdit), "3.00");
                                EXPECT_EQ(TextOf(dialog, COverviewDlg::kHeightEdit), "2.00");
                                pagesBefore = TextOf(dialog, COverviewDlg::kPagesEdit).toInt();
                                EXPECT_EQ(pagesBefore, overview->GetPageCount());
                                // A text that is not a number converts to 0, so this also catches
                                // an empty field.
                                EXPECT_GE(pagesBefore, 1);
                                auto* spin = DialogControl<CUpDownCtrl>(dialog, COverviewDlg::kWidthSpin);
                                ASSERT_NE(spin, nullptr);
                                // A step is a tenth of a unit, 10 pixels here: 300 + 5 * 10 = 350.
                                for (int i = 0; i < 5; ++i)
                                    spin->Press(1);
                                EXPECT_EQ(TextOf(dialog, COverviewDlg::kWidthEdit), "3.50");
                                EXPECT_EQ(sheet.width, 350);
                                // The origin stays at half the width: 150 * 350 / 300 = 175. The
                                // margin of one pixel allows for the truncation.
                                EXPECT_NEAR(sheet.ox, 175, 1); // truncated from 1.75 units
                                // The width spin must leave the height and the vertical origin
                                // alone.
                                EXPECT_EQ(sheet.height, 200);
                                EXPECT_EQ(sheet.oy, 100);
                                EXPECT_EQ(TextOf(dialog, COverviewDlg::kPagesEdit).toInt(), overview->GetPageCount());
                                // Five units wider: more pages across.
                                for (int i = 0; i < 45; ++i)
                                    spin->Press(1);
                                // 350 + 45 * 10 = 800 pixels, or 8 units.
                                EXPECT_EQ(sheet.width, 800);
                                EXPECT_GT(TextOf(dialog, COverviewDlg::kPagesEdit).toInt(), pagesBefore);
                                EXPECT_EQ(TextOf(dialog, COverviewDlg::kPagesEdit).toInt(), overview->GetPageCount());
                                // Far down: the sheet keeps at least a pixel.
                                for (int i = 0; i < 100; ++i)
                                    spin->Press(-1);
                                // A hundred steps down would take 800 to -200, so the width has to
                                // be held at a lower limit.
                                EXPECT_GE(sheet.width, 1);
                                EXPECT_GT(TextOf(dialog, COverviewDlg::kWidthEdit).toDouble(), 0.0);
                            });
    EXPECT_TRUE(shown);
    EXPECT_TRUE(m_doc->IsModified());
}

} // namespace
