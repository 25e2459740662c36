// The picture commands of a drawing: the selected picture saved by the
// ending chosen (read back by ImageMagick), and picture files imported with
// one undo state each; unknown endings and damaged files change nothing.
#include <gtest/gtest.h>

#include <filesystem>

#include "DocumentTestSupport.h"
#include "core/KindIds.h"
#include "document/DibExport.h"
#include "document/DrawingSaveAs.h"
#include "document/KorvalineDoc.h"
#include "document/MetaObj.h"
#include "document/Pict.h"
#include "document/PictureCommands.h"
#include "platform/EnhMetaFile.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"
#include "shell/PictureBindings.h"
#include "support/ImageMagick.h"
#include "support/PictureFiles.h"
#include "support/RecordingView.h"

namespace {

namespace fs = std::filesystem;
using kvltest::Messages;

// What the fake dialogs were asked and answer.
struct PictureDialogScript {
    // An empty answer stands for Cancel, a path for a file chosen.
    CString answer;
    // Counts both dialogs, since the open one is answered through the save one.
    int asked = 0;
    // The arguments of the latest call. After an open dialog, extension and name are empty.
    CString filter, extension, name, folder;
    // Stands in for the folder the program remembers between dialogs; both services below read and
    // write it here.
    CString documentsFolder = "/documents";
};
// Kept outside the fixture because the service functions take no fixture to reach it through.
// SetUp resets it, so no test sees the answers of another.
PictureDialogScript s_pictureDialog;

// Notes what it was asked, then hands back the scripted answer. Path is written even on Cancel,
// where it becomes empty and the result is false.
bool ScriptedPictureSave(const CString& filter, const CString& extension, const CString& name, const CString& folder,
                         CString& path)
{
    ++s_pictureDialog.asked;
    s_pictureDialog.filter = filter;
    s_pictureDialog.extension = extension;
    s_pictureDialog.name = name;
    s_pictureDialog.folder = folder;
    path = s_pictureDialog.answer;
    return !path.IsEmpty();
}

// An open dialog has no default ending or proposed name, so both are passed on empty.
bool ScriptedPictureOpen(const CString& filter, const CString& folder, CString& path)
{
    return ScriptedPictureSave(filter, CString(), CString(), folder, path);
}

class PictureCommandsTest : public kvltest::DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        BindPictureObjects();
        // Read before the replacement below, so TearDown can put the real services back.
        m_saved = GetSaveAsServices();
        s_pictureDialog = PictureDialogScript();
        SaveAsServices services;
        services.chooseFile = &ScriptedPictureSave;
        services.chooseOpenFile = &ScriptedPictureOpen;
        // The lambdas capture nothing and work on the static script, so an export that moves the
        // folder shows up in s_pictureDialog.
        services.documentsFolder = [] { return s_pictureDialog.documentsFolder; };
        services.setDocumentsFolder = [](const CString& folder) { s_pictureDialog.documentsFolder = folder; };
        SetSaveAsServices(services);
        m_doc->AddView(&m_view);
        m_doc->m_sheet.width = 200;
        m_doc->m_sheet.height = 150;
        // The tests expect 24 by 16 again when they read an exported picture.
        kvltest::WriteTestPictureFiles(m_folder.string(), 24, 16);
        Messages().Clear();
    }
    // The view is a member of the fixture, so the drawing must let go of it while both still
    // exist; the base class is taken down last.
    void TearDown() override
    {
        m_doc->RemoveView(&m_view);
        SetSaveAsServices(m_saved);
        DocumentTest::TearDown();
    }
    CString In(const std::string& name) const { return CString::FromUtf8(PathOf(name)); }
    void Answer(const std::string& name) { s_pictureDialog.answer = In(name); }
    // Goes the whole way through the dialog. On success the new picture is the tail of the object
    // list, as new objects are appended; a refused import gives nullptr.
    CMyObj* Import(const std::string& name)
    {
        Answer(name);
        return ImportPictureWithDialog(*m_doc) ? m_doc->m_objects.GetTail() : nullptr;
    }
    void SelectOnly(CMyObj* obj)
    {
        m_doc->m_selection.RemoveAll();
        m_doc->m_selection.AddTail(obj);
    }
    // What the drawing holds and remembers, to see that nothing changed.
    struct DrawingState {
        int objects, undo;
        bool modified;
        // Compares all three fields, so a state left behind by a refused import makes the test
        // fail even when no object was added.
        bool operator==(const DrawingState&) const = default;
    };
    DrawingState State() const
    {
        return {m_doc->m_objects.GetCount(), m_doc->m_undo.GetUndoCount(), m_doc->IsModified() != FALSE};
    }

    SaveAsServices m_saved;
    kvltest::RecordingView m_view;
};

TEST_F(PictureCommandsTest, ExportWithoutASelectedPictureShowsMessage808AndAsksNothing)
{
    // The selection is not empty: it holds a point, which shows that a picture is needed and not
    // just any object.
    SelectOnly(AddPoint(Ccmplx(1, 1)));
    EXPECT_FALSE(m_doc->OnSavePictureAs());
    EXPECT_EQ(Messages().LastText(), LoadResString(kNoPictureSelectedText));
    // Pins the text itself. Six letters, a space and the colon make 8, so Left must count
    // characters here, not UTF-8 bytes.
    EXPECT_EQ(Messages().LastText().Left(8), CString("Σφάλμα :"));
    EXPECT_EQ(s_pictureDialog.asked, 0);
}

TEST_F(PictureCommandsTest, TheSelectedBitmapIsWrittenInTheFormatOfItsEnding)
{
    // A PNG is imported as a bitmap picture, so it can go out again in each bitmap format below.
    CMyObj* pict = Import("x.png");
    ASSERT_NE(pict, nullptr);
    SelectOnly(pict);
    struct Case {
        const char* name;
        const char* magick; // ImageMagick's name of the format
    };
    // The name in capitals shows that the ending is matched without regard to case.
    const Case cases[] = {{"out.bmp", "BMP3"}, {"out.png", "PNG"}, {"out.jpg", "JPEG"}, {"OUT.TIF", "TIFF"},
                          {"out.tga", "TGA"}, {"out.pcx", "PCX"}};
    // The folder must exist before the export, and it differs from the starting folder so that the
    // move to it can be seen.
    fs::create_directories(m_folder / "pictures");
    // The name proposed is the drawing's own, without its ending.
    m_doc->SetTitle(CString("Σχήμα 3.kvl"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Messages().Clear();
        // The pass before moved the folder to "pictures"; without this the folder check below
        // would fail from the second pass on.
        s_pictureDialog.documentsFolder = "/documents";
        Answer(std::string("pictures/") + c.name);
        ASSERT_TRUE(m_doc->OnSavePictureAs());
        EXPECT_EQ(s_pictureDialog.filter, LoadResString(kBitmapPictureFilterText));
        // The default ending stays bmp whatever ending the answer carries.
        EXPECT_EQ(s_pictureDialog.extension, CString("bmp"));
        EXPECT_EQ(s_pictureDialog.name, CString("Σχήμα 3"));
        EXPECT_EQ(s_pictureDialog.folder, CString("/documents"));
        EXPECT_TRUE(Messages().messages.empty());
        const std::string written = (m_folder / "pictures" / c.name).string();
        // For out.png the expected line is "PNG 24 16": format, width and height of the file as
        // ImageMagick reads it.
        EXPECT_EQ(kvltest::MagickIdentify(written, "%m %w %h"), std::string(c.magick) + " 24 16");
        // A successful export makes the folder of the written file the next dialog's starting
        // point.
        EXPECT_EQ(s_pictureDialog.documentsFolder, CString::FromUtf8((m_folder / "pictures").string()));
    }
}

TEST_F(PictureCommandsTest, TheLastSelectedPictureIsTheOneSavedAndAMetafileKeepsItsBytes)
{
    CMyObj* pict = Import("x.bmp");
    CMyObj* meta = Import("x.emf");
    ASSERT_NE(pict, nullptr);
    ASSERT_NE(meta, nullptr);
    // The order matters: the bitmap, then the metafile, then the point. Searching from the end
    // passes over the point and stops at the metafile.
    m_doc->m_selection.RemoveAll();
    m_doc->m_selection.AddTail(pict);
    m_doc->m_selection.AddTail(meta);
    m_doc->m_selection.AddTail(AddPoint(Ccmplx(2, 2))); // not a picture: passed over
    Answer("saved.emf");
    ASSERT_TRUE(m_doc->OnSavePictureAs());
    EXPECT_EQ(s_pictureDialog.filter, LoadResString(kMetafilePictureFilterText));
    EXPECT_EQ(s_pictureDialog.extension, CString("emf"));
    // The file must equal the held metafile byte for byte, so nothing is drawn or recorded anew.
    EXPECT_EQ(ReadBytes(PathOf("saved.emf")), dynamic_cast<CMetaObj*>(meta)->GetMetafile()->Bytes());
}

// An ending that the picture has no writer for writes nothing, says so and
// leaves the folder of the next dialog where it was.
TEST_F(PictureCommandsTest, AnEndingThePictureCannotTakeWritesNothingAndSaysSo)
{
    CMyObj* pict = Import("x.bmp");
    CMyObj* meta = Import("x.emf");
    struct Case {
        CMyObj* picture;
        const char* name;
    };
    // Besides an unknown ending, each kind is refused the endings of the other: a metafile takes
    // no png or bmp, a bitmap no emf. The match is exact too, as jpeg is refused where jpg is
    // written.
    for (const Case& c : {Case{pict, "a.xyz"}, Case{meta, "b.png"}, Case{meta, "c.bmp"}, Case{pict, "d.emf"},
                          Case{pict, "e.jpeg"}}) {
        SCOPED_TRACE(c.name);
        SelectOnly(c.picture);
        Messages().Clear();
        s_pictureDialog.documentsFolder = "/documents";
        Answer(c.name);
        EXPECT_FALSE(m_doc->OnSavePictureAs());
        EXPECT_FALSE(fs::exists(PathOf(c.name)));
        EXPECT_EQ(Messages().LastText(), CString(kWrongExtensionMessage));
        // Only a successful export may move the folder.
        EXPECT_EQ(s_pictureDialog.documentsFolder, CString("/documents"));
    }
    // Cancel: nothing at all.
    Messages().Clear();
    s_pictureDialog.answer.Empty();
    EXPECT_FALSE(m_doc->OnSavePictureAs());
    EXPECT_TRUE(Messages().messages.empty());
}

// Every ending the import knows, the four of the imaging kit included,
// makes one undo state, so Undo takes the picture away again.
TEST_F(PictureCommandsTest, EveryImportedPictureIsOneUndoStep)
{
    m_doc->SetModifiedFlag(FALSE);
    for (const char* name : {"x.bmp", "x.emf", "x.jpg", "x.gif", "x.tif", "x.png", "x.tga", "x.pcx"}) {
        SCOPED_TRACE(name);
        s_pictureDialog.documentsFolder = "/documents";
        // Taken inside the loop, so each picture is measured against the drawing just before it.
        const DrawingState before = State();
        CMyObj* made = Import(name);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(s_pictureDialog.filter, LoadResString(kPictureImportFilterText));
        EXPECT_EQ(s_pictureDialog.folder, CString("/documents"));
        EXPECT_EQ(made->m_kind, std::string(name) == "x.emf" ? kPictEMF : kPictBMP);
        EXPECT_EQ(State().objects, before.objects + 1);
        // Exactly one more: a second state would make the user undo twice for one picture.
        EXPECT_EQ(State().undo, before.undo + 1);
        EXPECT_TRUE(m_doc->IsModified());
        EXPECT_EQ(s_pictureDialog.documentsFolder, CString::FromUtf8(m_folder.string()));
        // After this only the count is read; made is not touched again, since undoing takes its
        // object out of the drawing.
        m_doc->m_undo.Undo();
        EXPECT_EQ(m_doc->m_objects.GetCount(), before.objects);
    }
    EXPECT_TRUE(Messages().messages.empty());
}

// An unknown ending, a missing file and files that lie about what they are
// give a message each and leave the drawing, its undo stack and its
// modified flag as they were.
TEST_F(PictureCommandsTest, UnknownEndingsAndDamagedFilesChangeNothing)
{
    const std::vector<BYTE> png = ReadBytes(PathOf("x.png"));
    // The start of the file is genuine and the rest is missing, so the reader fails only after it
    // has recognised the format.
    WriteBytes(PathOf("cut.png"), std::vector<BYTE>(png.begin(), png.begin() + static_cast<long>(png.size() / 2)));
    WriteBytes(PathOf("text.bmp"), std::vector<BYTE>{'n', 'o', 't', ' ', 'a', ' ', 'b', 'm', 'p'});
    WriteBytes(PathOf("text.emf"), std::vector<BYTE>(64, 'x'));
    WriteBytes(PathOf("text.jpg"), std::vector<BYTE>(64, 0));
    // A sound PNG under an ending the import does not know: the ending decides, not the content.
    WriteBytes(PathOf("x.xyz"), png);
    // Gives the undo stack an entry to lose and clears the flag, so a change in either direction
    // would show in State.
    m_doc->m_undo.PushState();
    m_doc->SetModifiedFlag(FALSE);
    for (const char* name : {"x.xyz", "cut.png", "text.bmp", "text.emf", "text.jpg", "missing.tga", "missing.bmp"}) {
        SCOPED_TRACE(name);
        Messages().Clear();
        const DrawingState before = State();
        EXPECT_EQ(Import(name), nullptr);
        EXPECT_EQ(State(), before);
        // One message per file: neither silence nor a second report from another layer.
        ASSERT_EQ(Messages().messages.size(), 1u);
        if (std::string(name) == "x.xyz") {
            EXPECT_EQ(Messages().LastText(), LoadResString(kCannotReadFileText));
        }
    }
}

} // namespace
