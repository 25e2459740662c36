// Save As of a drawing: what the chosen name's ending writes, what happens to
// the drawing's name, modified flag, undo stacks and recent files, where the
// next dialog starts, and the closing question's save.
#include <gtest/gtest.h>

#include <QImage>
#include <cstring>
#include <filesystem>

#include "DocumentTestSupport.h"
#include "document/DibExport.h"
#include "document/DrawingSaveAs.h"
#include "document/KorvalineDoc.h"
#include "platform/EnhMetaFile.h"
#include "platform/Messages.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"
#include "support/RecordingView.h"

namespace {

using kvltest::DocumentTest;
using kvltest::Messages;

// What the fake dialog was asked and answers; what the shell was told.
struct DialogScript {
    // True stands for a file chosen in the dialog, false for Cancel.
    bool answer = true;
    CString path;
    // Counts the dialogs shown, which tells a save that asked for a name from one that did not.
    int asked = 0;
    // What the latest dialog was given; each new one overwrites it.
    CString filter, extension, name, folder;
    // Plays the stored setting: the services below both read and write it, so a test sees whether
    // a save moved it.
    CString documentsFolder = "/start";
    std::vector<CString> recent;
};
// Global because the chooser and the service lambdas capture nothing and have no other way to the
// test's data. SetUp puts a fresh script here, so nothing carries over from one test to the next.
DialogScript s_script;

bool ScriptedChooser(const CString& filter, const CString& extension, const CString& name, const CString& folder,
                     CString& path)
{
    ++s_script.asked;
    s_script.filter = filter;
    s_script.extension = extension;
    s_script.name = name;
    s_script.folder = folder;
    // A cancelled dialog leaves the caller's path untouched.
    if (s_script.answer)
        path = s_script.path;
    return s_script.answer;
}

class SaveAsTest : public DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        // The services are shared by the whole program, so the ones in place are kept here and put
        // back in TearDown.
        m_saved = GetSaveAsServices();
        s_script = DialogScript();
        SaveAsServices services;
        services.chooseFile = &ScriptedChooser;
        services.documentsFolder = [] { return s_script.documentsFolder; };
        services.setDocumentsFolder = [](const CString& folder) { s_script.documentsFolder = folder; };
        services.addRecentFile = [](const CString& path) { s_script.recent.push_back(path); };
        services.jpegQuality = [] { return 80; };
        SetSaveAsServices(services);
        Prepare();
    }
    // An untitled, modified drawing with one point and an undo state, shown
    // in the view.
    void Prepare()
    {
        m_doc->AddView(&m_view);
        // A small sheet keeps the pictures quick to write.
        m_doc->m_sheet.width = 120;
        m_doc->m_sheet.height = 90;
        AddPoint(Ccmplx(0.5, 0.5));
        m_doc->m_undo.PushState();
        // The plain title is set while the flag is clear and the flag is raised after it; the
        // tests then expect the title "Korvaline1 *", with the mark of a modified drawing.
        m_doc->SetModifiedFlag(FALSE);
        m_doc->SetTitle(CString("Korvaline1"));
        m_doc->SetModifiedFlag(TRUE);
    }
    void TearDown() override
    {
        // The view is a member of this fixture, so the drawing must let go of it before the base
        // class clears up.
        m_doc->RemoveView(&m_view);
        SetSaveAsServices(m_saved);
        DocumentTest::TearDown();
    }
    // The name may hold a folder, as in "missing/figure.kvl"; nothing is created here.
    void Choose(const std::string& name) { s_script.path = CString::FromUtf8(PathOf(name)); }
    std::string FirstBytes(const std::string& name, size_t count)
    {
        const std::vector<BYTE> bytes = ReadBytes(PathOf(name));
        // The smaller of the two counts keeps the range inside the file, so a file that is too
        // short fails the comparison instead of being read past its end.
        return std::string(bytes.begin(), bytes.begin() + static_cast<long>(std::min(count, bytes.size())));
    }
    // Counts the direct entries of the test's folder, subfolders included, so a stray file left by
    // a failed save shows up here.
    size_t FileCount() const
    {
        return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(m_folder),
                                                 std::filesystem::directory_iterator()));
    }

    SaveAsServices m_saved;
    kvltest::RecordingView m_view;
};

TEST_F(SaveAsTest, TheDialogStartsInTheDocumentsFolderWithTheTitleAndTheDrawingFilter)
{
    // The title carries the mark of a modified drawing; the name offered in the dialog must come
    // without it.
    m_doc->SetTitle(CString("Σχήμα *"));
    s_script.answer = false;
    EXPECT_FALSE(m_doc->DoSaveAs());
    EXPECT_EQ(s_script.asked, 1);
    EXPECT_EQ(s_script.filter, LoadResString(kSaveAsFilterText));
    // The 24 characters are the first entry's label: 10 for "Korvaline " with its space, 7 for the
    // Greek word with its space and 7 for "(*.kvl)".
    EXPECT_EQ(s_script.filter.Left(24), CString("Korvaline Αρχεία (*.kvl)"));
    EXPECT_EQ(s_script.extension, CString("kvl"));
    EXPECT_EQ(s_script.name, CString("Σχήμα"));
    EXPECT_EQ(s_script.folder, CString("/start"));
}

TEST_F(SaveAsTest, TheEndingDecidesWhatIsWrittenAndWhetherTheDrawingIsRenamed)
{
    struct Case {
        const char* name;
        const char* signature; // the file's first bytes; null: no file
        bool drawing;          // the drawing file: renamed, clean, a recent file
    };
    // The order matters: the PNG rows come before the bitmap rows, which are compared with the
    // pixels the PNG left. The endings in capitals show that case makes no difference.
    const Case cases[] = {
        {"figure.kvl", nullptr, true},
        {"FIGURE.KVL", nullptr, true},
        {"figure.Kvl", nullptr, true},
        {"figure.png", "\x89PNG", false},
        {"FIGURE.PNG", "\x89PNG", false},
        {"figure.jpg", "\xFF\xD8", false},
        {"figure.bmp", "BM", false},
        {"figure.BMP", "BM", false},
        {"figure.emf", "\x01\x00\x00\x00", false},
        {"figure.EMF", "\x01\x00\x00\x00", false},
    };
    // Lives outside the loop so that the pixels of the PNG are still there when the bitmap cases
    // come.
    QImage sheetPixels;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Prepare adds the view again for each case, so it is taken off the old drawing before the
        // new one is made.
        m_doc->RemoveView(&m_view);
        NewDrawing();
        // The script outlives each case, and a picture case expects an empty list even after a
        // drawing case has added its file.
        s_script.recent.clear();
        Prepare();
        // The origin inside the small sheet: the axes and the point are in
        // the pictures.
        m_doc->m_sheet.ox = 40;
        m_doc->m_sheet.oy = 60;
        m_doc->ComputeWorldWindow();
        m_doc->ActivateSheet();
        Choose(c.name);
        const BOOL result = m_doc->DoSaveAs();
        ASSERT_TRUE(std::filesystem::exists(PathOf(c.name)));
        // The next dialog starts where this file went, for pictures as well as for drawings.
        EXPECT_EQ(s_script.documentsFolder, CString::FromUtf8(m_folder.string()));
        if (c.drawing) {
            EXPECT_TRUE(result);
            EXPECT_EQ(m_doc->GetPathName(), CString::FromUtf8(PathOf(c.name)));
            EXPECT_EQ(m_doc->GetTitle(), CString(c.name));
            EXPECT_FALSE(m_doc->IsModified());
            // Saving the drawing empties the undo stack; a picture, in the other branch, leaves it
            // alone.
            EXPECT_FALSE(m_doc->m_undo.CanUndo());
            ASSERT_EQ(s_script.recent.size(), 1u);
            EXPECT_EQ(s_script.recent[0], CString::FromUtf8(PathOf(c.name)));
            // The file is the drawing: it reads back with its point.
            CKorvalineDoc back;
            // Read into a second document, so the count comes from the file and not from the
            // objects still in memory.
            ASSERT_TRUE(back.OnOpenDocument(CString::FromUtf8(PathOf(c.name)).GetString()));
            EXPECT_EQ(back.m_objects.GetCount(), m_doc->m_objects.GetCount());
        } else {
            EXPECT_FALSE(result) << "a picture is not the drawing saved";
            // Both sides end at the first zero byte of the signature, so for the metafile the
            // single byte 1 is compared. The reading of its header below tests it further.
            EXPECT_EQ(FirstBytes(c.name, std::strlen(c.signature)), std::string(c.signature));
            EXPECT_TRUE(m_doc->GetPathName().IsEmpty());
            // A picture is only a copy: the drawing stays untitled, modified and undoable, and no
            // recent file is added.
            EXPECT_EQ(m_doc->GetTitle(), CString("Korvaline1 *"));
            EXPECT_TRUE(m_doc->IsModified());
            EXPECT_TRUE(m_doc->m_undo.CanUndo());
            EXPECT_TRUE(s_script.recent.empty());
            // Of the signatures in the table only the metafile's begins with 1, so this picks the
            // EMF cases whatever the case of their ending.
            if (FirstBytes(c.name, 1) == "\x01") {
                std::string error;
                const auto metafile = CEnhMetaFile::FromFile(CString::FromUtf8(PathOf(c.name)), error);
                ASSERT_NE(metafile, nullptr) << error;
                // The header gives 100 for each of the 120 pixels that Prepare sets as the sheet's
                // width, 12000 in all.
                EXPECT_EQ(metafile->Header().device.cx, 100 * 120) << "the whole sheet";
            } else {
                const QImage picture(QString::fromStdString(PathOf(c.name)));
                EXPECT_EQ(picture.size(), QSize(120, 90)) << "the whole sheet";
                // Another program sees the drawing in every picture of it:
                // the same pixels in the bitmap as in the PNG, not a blank.
                const QImage pixels = picture.convertToFormat(QImage::Format_RGB32);
                // Each name in the table ends in three letters, so the last three characters are
                // the ending.
                const std::string ending = std::string(c.name).substr(std::strlen(c.name) - 3);
                // The JPEG is left out of the pixel comparison because its compression loses
                // detail; it only has to show something that is not white.
                if (ending == "png" || ending == "PNG")
                    sheetPixels = pixels;
                else if (ending == "bmp" || ending == "BMP")
                    EXPECT_TRUE(pixels == sheetPixels) << "the bitmap shows what the PNG shows";
                bool drawn = false;
                for (int y = 0; y < pixels.height() && !drawn; ++y)
                    for (int x = 0; x < pixels.width() && !drawn; ++x)
                        drawn = pixels.pixel(x, y) != qRgb(255, 255, 255);
                EXPECT_TRUE(drawn) << "the sheet's point and axes are in the picture";
            }
        }
        // Names that differ only in case are one file on some file systems. Removing it makes sure
        // that the next case's file was written by that case.
        std::filesystem::remove(PathOf(c.name));
    }
}

TEST_F(SaveAsTest, EndingsWithoutAWriterWriteNothingAndSaySo)
{
    struct Case {
        const char* name;
        CString message;
        bool folderFollows;
    };
    // Only the last ending counts, so "figure.kvl.tmp" is no drawing, and a name without an ending
    // gets none added by the save.
    const Case cases[] = {
        {"figure.txt", CString(kWrongExtensionMessage), false},
        {"figure", CString(kWrongExtensionMessage), false},
        {"figure.kvl.tmp", CString(kWrongExtensionMessage), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Messages().Clear();
        // Set back for each case, so that a folder moved by one case could not pass for the start
        // of the next.
        s_script.documentsFolder = "/start";
        Choose(c.name);
        EXPECT_FALSE(m_doc->DoSaveAs());
        EXPECT_EQ(FileCount(), 0u);
        // Exactly one message: the refusal is said once, with no second report of a failed save.
        ASSERT_EQ(Messages().messages.size(), 1u);
        EXPECT_EQ(Messages().LastText(), c.message);
        EXPECT_TRUE(m_doc->IsModified());
        EXPECT_TRUE(m_doc->GetPathName().IsEmpty());
        // A refused name does not move the folder either: with folderFollows false the setting
        // must still be "/start".
        EXPECT_EQ(s_script.documentsFolder == "/start", !c.folderFollows);
    }
}

TEST_F(SaveAsTest, CancellingKeepsTheDrawingAsItWas)
{
    s_script.answer = false;
    EXPECT_FALSE(m_doc->DoSaveAs());
    EXPECT_EQ(FileCount(), 0u);
    EXPECT_TRUE(m_doc->IsModified());
    EXPECT_TRUE(m_doc->GetPathName().IsEmpty());
    EXPECT_TRUE(m_doc->m_undo.CanUndo());
    EXPECT_EQ(s_script.documentsFolder, CString("/start"));
    // Cancelling is no error, so nothing is reported.
    EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(SaveAsTest, AFailedWriteKeepsTheNameTheModifiedFlagAndTheStacks)
{
    // The ending is a valid one, so the save gets as far as writing and fails there, because the
    // folder does not exist.
    Choose("missing/figure.kvl");
    Messages().Clear();
    EXPECT_FALSE(m_doc->DoSaveAs());
    EXPECT_FALSE(Messages().messages.empty()) << "the failure is reported";
    EXPECT_TRUE(m_doc->GetPathName().IsEmpty());
    EXPECT_EQ(m_doc->GetTitle(), CString("Korvaline1 *"));
    EXPECT_TRUE(m_doc->IsModified());
    EXPECT_TRUE(m_doc->m_undo.CanUndo());
    EXPECT_TRUE(s_script.recent.empty());
    // The save must not create the missing folder to get its way.
    EXPECT_FALSE(std::filesystem::exists(PathOf("missing")));
}

TEST_F(SaveAsTest, SavingAnUntitledDrawingAsksForTheName)
{
    Choose("first.kvl");
    // 57603 is the Save command; with no name to write to, it goes through the dialog as Save As
    // does.
    ASSERT_TRUE(m_doc->OnCommand(57603));
    EXPECT_EQ(s_script.asked, 1);
    EXPECT_EQ(m_doc->GetPathName(), CString::FromUtf8(PathOf("first.kvl")));
    EXPECT_FALSE(m_doc->IsModified());
    // Once named, Save writes to that name without asking.
    AddPoint(Ccmplx(2, 2));
    // The drawing has to count as modified again, since the first save cleared the flag.
    m_doc->SetModifiedFlag(TRUE);
    EXPECT_TRUE(m_doc->DoFileSave());
    // Still one dialog, the one that gave the drawing its name.
    EXPECT_EQ(s_script.asked, 1);
    // Save As still asks, and the command is enabled.
    CCmdUI ui(57604);
    ASSERT_TRUE(m_doc->OnUpdateCommand(&ui));
    EXPECT_TRUE(ui.m_enabled);
    // Cancelling is enough here: the dialog is counted before it answers, and the drawing keeps
    // its name.
    s_script.answer = false;
    ASSERT_TRUE(m_doc->OnCommand(57604));
    EXPECT_EQ(s_script.asked, 2);
}

TEST_F(SaveAsTest, TheClosingQuestionClosesOnlyWhenTheDrawingFileWasWritten)
{
    struct Case {
        const char* label;
        bool dialogAnswer;
        const char* name;
        BOOL mayClose;
    };
    // The case that saves has to stay last: it gives the drawing a name, and from then on Save
    // would write there without showing the dialog the other cases rely on.
    const Case cases[] = {
        {"the dialog cancelled", false, "x.kvl", FALSE},
        {"a picture chosen", true, "x.png", FALSE},
        {"an unknown ending", true, "x.doc", FALSE},
        {"the drawing saved", true, "x.kvl", TRUE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Messages().Clear();
        // Yes goes to the closing question, and OK is there for the message that an unknown ending
        // brings.
        Messages().answers = {IDYES, IDOK};
        s_script.answer = c.dialogAnswer;
        Choose(c.name);
        // Without this there would be no question: an unmodified drawing may close at once.
        m_doc->SetModifiedFlag(TRUE);
        EXPECT_EQ(m_doc->SaveModified(), c.mayClose);
        // The flag and the answer go together: the drawing may close exactly when its own file has
        // been written and nothing is left unsaved.
        EXPECT_EQ(m_doc->IsModified(), !c.mayClose);
    }
}

TEST_F(SaveAsTest, SheetPicturesNeedAViewAndASheetOfAtMostFifteenHundredByTwoThousand)
{
    struct Case {
        int width, height;
        bool view;
        UINT message; // 0: written
    };
    // The limits themselves are allowed: 1500 by 2000 is written, while one pixel more in either
    // direction is refused. The last row has a small sheet, so only the missing view can be the
    // reason.
    const Case cases[] = {
        {1500, 2000, true, 0},
        {1501, 2000, true, kSheetTooLargeForBitmapText},
        {1500, 2001, true, kSheetTooLargeForBitmapText},
        {120, 90, false, 805},
    };
    for (const Case& c : cases) {
        for (const char* name : {"sheet.png", "sheet.bmp"}) {
            SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " " + name);
            Messages().Clear();
            m_doc->m_sheet.width = c.width;
            m_doc->m_sheet.height = c.height;
            if (!c.view)
                m_doc->RemoveView(&m_view);
            const CString path = CString::FromUtf8(PathOf(name));
            // The writers are called directly, past the dialog, so what is tested is their own
            // check of view and size.
            const BOOL written = std::string(name).ends_with("png") ? SaveSheetAsImage(m_doc.get(), path, 4)
                                                                    : SaveSheetAsBitmap(m_doc.get(), path);
            EXPECT_EQ(written != FALSE, c.message == 0);
            // A refusal comes with no file at all, not an empty one.
            EXPECT_EQ(std::filesystem::exists(PathOf(name)), c.message == 0);
            if (c.message != 0) {
                EXPECT_EQ(Messages().LastText(), LoadResString(c.message));
            }
            std::filesystem::remove(PathOf(name));
            // Put back after each name, because the next round takes it off again and TearDown
            // expects it to be there.
            if (!c.view)
                m_doc->AddView(&m_view);
        }
    }
}

// Whatever the type, a file that cannot be written names itself and says why
// in Greek; nothing of it is left behind and the drawing stays as it was.
TEST_F(SaveAsTest, AFileThatCannotBeWrittenNamesItselfAndSaysWhy)
{
    // A folder bearing the picture's name stands in the way, so the path exists but cannot be
    // written as a file.
    std::filesystem::create_directories(PathOf("taken.png"));
    struct Case {
        const char* name;
        const char* why;
    };
    // A null reason means that only the message's opening, with the file's path, is checked.
    const Case cases[] = {
        {"missing/figure.kvl", nullptr}, // the framework's own message, naming the file
        {"missing/figure.png", "Ο φάκελος του αρχείου δεν υπάρχει."},
        {"missing/figure.jpg", "Ο φάκελος του αρχείου δεν υπάρχει."},
        {"missing/figure.bmp", "Ο φάκελος του αρχείου δεν υπάρχει."},
        {"missing/figure.emf", "Ο φάκελος του αρχείου δεν υπάρχει."},
        {"taken.png", "Υπάρχει ήδη φάκελος με αυτό το όνομα."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Messages().Clear();
        Choose(c.name);
        EXPECT_FALSE(m_doc->DoSaveAs());
        ASSERT_EQ(Messages().messages.size(), 1u);
        const CString& shown = Messages().LastText();
        const CString path = CString::FromUtf8(PathOf(c.name));
        // Position 0 means that the message begins with the failure text and the full path; the
        // reason may follow.
        EXPECT_EQ(shown.Find(FormatWithStrings(LoadResString(kFailedToSaveDocumentText), {path.GetString()})), 0)
            << shown.ToUtf8();
        if (c.why != nullptr)
            EXPECT_GE(shown.Find(CString::FromUtf8(c.why)), 0) << shown.ToUtf8();
        // A failed write must not be reported as a sheet that is too large.
        EXPECT_EQ(shown.Find(LoadResString(kSheetTooLargeForBitmapText)), -1);
        // These two words would betray an English reason passed on from a library in place of the
        // Greek one.
        EXPECT_EQ(shown.Find(CString("Failed")), -1);
        EXPECT_EQ(shown.Find(CString("Invalid")), -1);
        EXPECT_FALSE(std::filesystem::exists(PathOf("missing")));
        // The one entry is the folder taken.png made above, so no partial or temporary file
        // remains beside it.
        EXPECT_EQ(FileCount(), 1u) << "only the folder in the way";
        EXPECT_TRUE(m_doc->IsModified());
        EXPECT_TRUE(m_doc->m_undo.CanUndo());
    }
}

} // namespace
