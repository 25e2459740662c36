// Bitmap and metafile pictures: their boxes, their records in drawings, the
// import of picture files by ending, the clipboard and Save As ".emf".
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cstring>
#include <tuple>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>

#include "core/KindIds.h"
#include "core/CmplxPointArrays.h"
#include "document/DocClipboard.h"
#include "document/DrawingSaveAs.h"
#include "document/KorvalineDoc.h"
#include "document/MetaObj.h"
#include "document/PackedDib.h"
#include "document/Pict.h"
#include "fuzz/LoadDrawingBytes.h"
#include "platform/Archive.h"
#include "platform/Clipboard.h"
#include "platform/KeyState.h"
#include "platform/MetaFileDC.h"
#include "platform/Picture.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"
#include "shell/PictureBindings.h"
#include "support/PictureFiles.h"
#include "support/RecordingView.h"
#include "DocumentTestSupport.h"

namespace {

using kvltest::Messages;

// Each test runs with the picture objects bound, an empty clipboard and a view on a known sheet,
// because box sizes are checked in device pixels and depend on that sheet's scale.
class PictureObjectsTest : public kvltest::DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        BindPictureObjects();
        // The clipboard outlives a single test, so it is emptied before and after each one.
        ClipboardClear();
        m_doc->AddView(&m_view);
        // The 900 and the 40 come back in the frame width expected of the sheet's metafile further
        // down.
        UseSheet(130, 420, 40, 900, 700, true);
    }
    void TearDown() override
    {
        m_doc->RemoveView(&m_view);
        ClipboardClear();
        DocumentTest::TearDown();
    }

    // The picture's box in device pixels: its width and height.
    static CSize BoxPixels(const CMyObj* obj)
    {
        // World y grows upwards and device y downwards. With corner A at the top left and B below
        // it, B minus A is positive in both directions.
        const CPoint a = WorldToDevicePoint(obj->m_a);
        const CPoint b = WorldToDevicePoint(obj->m_b);
        return CSize(b.x - a.x, b.y - a.y);
    }
    // Gives nullptr when the newest object is of another class, so a test's null check also proves
    // the kind.
    CPict* LastPict() { return dynamic_cast<CPict*>(m_doc->m_objects.GetTail()); }
    CMetaObj* LastMeta() { return dynamic_cast<CMetaObj*>(m_doc->m_objects.GetTail()); }

    kvltest::RecordingView m_view;
};

TEST_F(PictureObjectsTest, AClipboardBitmapPastesAtItsPixelSizeFromTheOrigin)
{
    QImage image(320, 200, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    ClipboardSetImage(image);
    const int before = m_doc->m_objects.GetCount();
    m_doc->OnEditPaste();
    // Stops the test here if nothing was pasted, since LastPict would otherwise look at whatever
    // object came before.
    ASSERT_EQ(m_doc->m_objects.GetCount(), before + 1);
    CPict* pict = LastPict();
    ASSERT_NE(pict, nullptr);
    EXPECT_EQ(pict->m_kind, kPictBMP);
    EXPECT_EQ(BoxPixels(pict), CSize(320, 200));
    EXPECT_EQ(pict->m_a, Ccmplx(0, 0));
    EXPECT_FALSE(pict->m_selected);
    EXPECT_TRUE(m_doc->m_undo.CanUndo());

    // Copied alone, it goes out as the same picture.
    ClipboardClear();
    // Only the picture may be selected, because it is the copy of a picture alone that puts an
    // image on the clipboard. The clipboard was emptied first, so the image found cannot be the
    // one pasted.
    m_doc->ClearSelection();
    pict->Select();
    m_doc->OnEditCopy();
    EXPECT_EQ(ClipboardGetImage().size(), QSize(320, 200));
}

// The plain key halves the box, Ctrl triples it; corner A stays, at every
// size and far from the origin.
TEST_F(PictureObjectsTest, ScaleBoxHalvesOrTriplesAndKeepsCornerA)
{
    for (const double size : {1e-3, 1.0, 1e4})
        for (const Ccmplx& at : {Ccmplx(0, 0), Ccmplx(-250.5, 3000.25)}) {
            CPict pict;
            pict.m_a = at;
            // A box 3 wide and 2 high, hanging down from A, in units of size.
            pict.m_b = at + Ccmplx(3 * size, -2 * size);
            // The argument 1 halves: 3 by -2 becomes 1.5 by -1.
            pict.ScaleBox(1);
            // Subtracting A from B far from the origin loses digits, so the allowance grows with
            // the coordinates. For size 0.001 at (-250.5, 3000.25) it is about 3.25e-9.
            const double tolerance = 1e-12 * (size + std::abs(at.x) + std::abs(at.y));
            EXPECT_NEAR(pict.m_a.x, at.x, tolerance);
            EXPECT_NEAR(pict.m_a.y, at.y, tolerance);
            EXPECT_NEAR(pict.m_b.x - at.x, 1.5 * size, tolerance) << size;
            EXPECT_NEAR(pict.m_b.y - at.y, -1.0 * size, tolerance) << size;
            // The argument -1 triples the box already halved: 1.5 by -1 becomes 4.5 by -3.
            pict.ScaleBox(-1);
            EXPECT_NEAR(pict.m_a.x, at.x, tolerance);
            // Tripling also triples the rounding error left from the step before, hence the wider
            // allowance.
            EXPECT_NEAR(pict.m_b.x - at.x, 4.5 * size, 3 * tolerance) << size;
            EXPECT_NEAR(pict.m_b.y - at.y, -3.0 * size, 3 * tolerance) << size;
        }
}

TEST_F(PictureObjectsTest, CornerDragsFollowTheKeys)
{
    CPict* pict = CreatePictFromPackedDib(kvltest::PackedTestBitmap(40, 30));
    ASSERT_NE(pict, nullptr);
    // Sets a box of 4 by 2 that is not the bitmap's own size, so the return to that size at the
    // end can be seen.
    pict->m_b = pict->m_a + Ccmplx(4, -2);
    // x = 5 lies 1 from the right edge at 4 and 5 from the left; y = -1.5 lies 0.5 from the bottom
    // at -2 and 1.5 from the top. So B moves and A stays.
    pict->DragCorner(0, Ccmplx(5, -1.5)); // the nearer edges: right and bottom
    EXPECT_DOUBLE_EQ(pict->m_b.x, 5.0);
    EXPECT_DOUBLE_EQ(pict->m_b.y, -1.5);
    EXPECT_DOUBLE_EQ(pict->m_a.x, 0.0);
    pict->DragCorner(kCtrlFlag, Ccmplx(10, 0)); // along the diagonal: the shape is kept
    const Ccmplx d = pict->m_b - pict->m_a;
    // The point is off the diagonal, so only the ratio of width to height left by the drag before
    // is checked, not where B lands.
    EXPECT_NEAR(d.x / d.y, 5.0 / -1.5, 1e-9);
    // With Shift the point given plays no part: (99, 99) is far outside the box, yet the size goes
    // back to the bitmap's 40 by 30 pixels.
    pict->DragCorner(kShiftFlag, Ccmplx(99, 99)); // its own size in pixels
    EXPECT_EQ(BoxPixels(pict), CSize(40, 30));
    EXPECT_EQ(pict->m_a, Ccmplx(0, 0));
}

// Each ending is read by its reader; another ending gives message 1020, a
// damaged file a message and no picture.
TEST_F(PictureObjectsTest, ImportTakesEveryPictureEndingAndRefusesOthers)
{
    kvltest::WriteTestPictureFiles(m_folder.string(), 24, 16);
    for (const char* name : {"x.bmp", "x.emf", "x.jpg", "x.gif", "x.tif", "x.png", "x.tga", "x.pcx"}) {
        SCOPED_TRACE(name);
        Messages().Clear();
        const int before = m_doc->m_objects.GetCount();
        EXPECT_TRUE(ImportPictureFile(CString((m_folder / name).string().c_str())));
        ASSERT_EQ(m_doc->m_objects.GetCount(), before + 1);
        EXPECT_TRUE(Messages().messages.empty());
        CMyObj* made = m_doc->m_objects.GetTail();
        if (std::string(name) == "x.emf") {
            EXPECT_EQ(made->m_kind, kPictEMF);
        } else {
            EXPECT_EQ(made->m_kind, kPictBMP);
            // The GIF is expected at 1 by 1, unlike the others, which have the 24 by 16 asked for
            // above.
            EXPECT_EQ(LastPict()->GetDib()->GetDimensions(), CSize(std::string(name) == "x.gif" ? 1 : 24,
                                                                    std::string(name) == "x.gif" ? 1 : 16));
        }
    }
    Messages().Clear();
    const int before = m_doc->m_objects.GetCount();
    EXPECT_FALSE(ImportPictureFile(CString((m_folder / "x.xyz").string().c_str())));
    EXPECT_EQ(Messages().LastText(), LoadResString(kCannotReadFileText));
    EXPECT_EQ(m_doc->m_objects.GetCount(), before);
}

TEST_F(PictureObjectsTest, CutOrLyingPictureFilesGiveAMessageAndNoPicture)
{
    kvltest::WriteTestPictureFiles(m_folder.string(), 24, 16);
    for (const char* name : {"x.bmp", "x.emf", "x.jpg", "x.gif", "x.tif", "x.png", "x.tga", "x.pcx"}) {
        const std::string path = (m_folder / name).string();
        std::vector<BYTE> bytes = ReadBytes(path);
        // An empty file, one cut within its first bytes and one cut halfway through. Each test
        // file must hold at least 10 bytes, or the copy below would run past its end.
        for (const size_t keep : {size_t{0}, size_t{10}, bytes.size() / 2}) {
            SCOPED_TRACE(std::string(name) + " cut to " + std::to_string(keep));
            std::vector<BYTE> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(keep));
            // The prefix leaves the ending last, so the same reader is chosen, and the sound file
            // is not overwritten.
            const std::string damaged = (m_folder / ("cut-" + std::string(name))).string();
            WriteBytes(damaged, cut);
            Messages().Clear();
            const int before = m_doc->m_objects.GetCount();
            EXPECT_FALSE(ImportPictureFile(CString(damaged.c_str())));
            EXPECT_EQ(m_doc->m_objects.GetCount(), before);
            // Either a message or a beep will do, as long as the refusal is not silent.
            EXPECT_TRUE(!Messages().messages.empty() || !Messages().beeps.empty());
        }
    }
}

// A frame of 2540 x 2540 (0.01 mm) is an inch square; the drawing keeps the
// metafile's bytes exactly through a save and a load.
TEST_F(PictureObjectsTest, AMetafileOfAnInchGetsAUnitBoxAndKeepsItsBytes)
{
    CMetaFileDC recorder(CRect(0, 0, 2540, 2540), CSize(96, 96), CString("inch"));
    recorder.Ellipse(10, 10, 80, 80);
    std::unique_ptr<CEnhMetaFile> metafile = recorder.Close();
    ASSERT_NE(metafile, nullptr);
    // Copied now, because the metafile is given away in the next step and the local pointer is
    // empty after it.
    const std::vector<BYTE> bytes = metafile->Bytes();
    CMetaObj* meta = CreateMetaObject(std::move(metafile));
    ASSERT_NE(meta, nullptr);
    EXPECT_EQ(meta->m_a, Ccmplx(0, 0));
    // 2540 hundredths of a millimetre make one inch, and an inch is one unit of the drawing. B's y
    // is negative because the box hangs down from A.
    EXPECT_DOUBLE_EQ(meta->m_b.x, 1.0);
    EXPECT_DOUBLE_EQ(meta->m_b.y, -1.0);
    // Pulls the box out of shape so that the Shift drag has something to restore from the
    // metafile's frame.
    meta->m_b = Ccmplx(3, -4);
    meta->DragCorner(kShiftFlag, Ccmplx());
    EXPECT_DOUBLE_EQ(meta->m_b.x, 1.0);

    const std::vector<BYTE> saved = SavedBytes();
    NewDrawing();
    ASSERT_TRUE(LoadDrawingBytes(*m_doc, saved));
    CMetaObj* loaded = LastMeta();
    ASSERT_NE(loaded, nullptr);
    ASSERT_NE(loaded->GetMetafile(), nullptr);
    EXPECT_EQ(loaded->GetMetafile()->Bytes(), bytes);
    // Saving the loaded drawing again shows that writing, too, leaves the bytes unchanged and in
    // one piece.
    const std::vector<BYTE> again = SavedBytes();
    EXPECT_NE(std::search(again.begin(), again.end(), bytes.begin(), bytes.end()), again.end());

    // A record whose length lies, or whose metafile is damaged, refuses the
    // drawing without reading past it.
    const auto at = std::search(saved.begin(), saved.end(), bytes.begin(), bytes.end());
    ASSERT_NE(at, saved.end());
    const size_t start = static_cast<size_t>(at - saved.begin());
    // The length stands in the 4 bytes before the metafile. 0x7FFFFFF0 is positive even as a
    // signed number, so it must be held against the bytes really there. Offset 40 is where an EMF
    // header keeps its signature.
    for (const auto& [what, offset, value] : {std::tuple{"length", start - 4, DWORD{0x7FFFFFF0}},
                                              std::tuple{"signature", start + 40, DWORD{0x1234}}}) {
        SCOPED_TRACE(what);
        // A fresh copy for each case, so each drawing has just the one fault.
        std::vector<BYTE> damaged = saved;
        // Copied as bytes because the offset need not be aligned for a DWORD.
        std::memcpy(damaged.data() + offset, &value, 4);
        NewDrawing();
        EXPECT_FALSE(LoadDrawingBytes(*m_doc, damaged));
        // A refused drawing must not keep objects read before the fault.
        EXPECT_TRUE(m_doc->m_objects.IsEmpty());
    }
}

TEST_F(PictureObjectsTest, ABitmapPictureSavesAndLoadsWithItsPixels)
{
    CPict* pict = CreatePictFromPackedDib(kvltest::PackedTestBitmap(7, 5));
    ASSERT_NE(pict, nullptr);
    // A copy of the pixels, since the picture goes with its drawing when NewDrawing replaces it.
    const std::vector<BYTE> pixels = pict->GetDib()->GetImage();
    // The clone is never added to the drawing, so the test owns it and must delete it.
    std::unique_ptr<CMyObj> clone(pict->Clone());
    ASSERT_EQ(dynamic_cast<CPict*>(clone.get())->GetDib()->GetImage(), pixels);
    const std::vector<BYTE> saved = SavedBytes();
    NewDrawing();
    ASSERT_TRUE(LoadDrawingBytes(*m_doc, saved));
    ASSERT_NE(LastPict(), nullptr);
    EXPECT_EQ(LastPict()->GetDib()->GetImage(), pixels);
    EXPECT_EQ(LastPict()->GetDib()->GetDimensions(), CSize(7, 5));
}

TEST_F(PictureObjectsTest, SaveAsMetafileWritesTheSheetAndReportsAFailedWrite)
{
    AddPoint(Ccmplx(1, 1));
    const std::string path = (m_folder / "sheet.emf").string();
    EXPECT_TRUE(SaveSheetAsMetafile(m_doc.get(), CString(path.c_str())));
    std::string error;
    const auto written = CEnhMetaFile::FromFile(CString(path.c_str()), error);
    ASSERT_NE(written, nullptr) << error;
    // The frame is in hundredths of a millimetre: 900 pixels at 40 to the inch are 22.5 inches,
    // times 2540 gives 57150.
    EXPECT_EQ(written->Header().frame.Width(), 900 * 2540 / 40);
    // Only the first 13 characters, the program's name and version, are fixed here.
    EXPECT_EQ(written->Header().description.Left(13), CString("Korvaline 1.0"));

    Messages().Clear();
    // The parent folder does not exist, so the file cannot be created. The failure must give one
    // message and leave no file.
    const std::string nowhere = (m_folder / "no-such-folder" / "sheet.emf").string();
    EXPECT_FALSE(SaveSheetAsMetafile(m_doc.get(), CString(nowhere.c_str())));
    EXPECT_EQ(Messages().messages.size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(nowhere));

    // A picture without a metafile has nothing to write. The path is the one that worked above, so
    // the refusal comes from the object and not from the disk.
    CMetaObj empty;
    Messages().Clear();
    EXPECT_FALSE(empty.SaveToFile(CString(path.c_str())));
    EXPECT_EQ(Messages().messages.size(), 1u);
}

TEST_F(PictureObjectsTest, AClipboardMetafilePastesAndADamagedOneChangesNothing)
{
    // A frame of 5080 by 2540 is two inches by one, which gives the box width of 2 checked after
    // the paste.
    CMetaFileDC recorder(CRect(0, 0, 5080, 2540), CSize(192, 96), CString("clip"));
    recorder.Rectangle(5, 5, 50, 50);
    const std::vector<BYTE> bytes = recorder.Close()->Bytes();
    ClipboardSetFormat(kMetafileClipboardFormat, bytes);
    // A metafile picture copied alone is only this on the clipboard: Paste
    // must be offered for it.
    EXPECT_TRUE(m_doc->CanPaste());
    const int before = m_doc->m_objects.GetCount();
    m_doc->OnEditPaste();
    ASSERT_EQ(m_doc->m_objects.GetCount(), before + 1);
    ASSERT_NE(LastMeta(), nullptr);
    // The width is taken as a difference, so the check does not depend on where the paste puts the
    // box.
    EXPECT_DOUBLE_EQ(LastMeta()->m_b.x - LastMeta()->m_a.x, 2.0);

    // The good paste left an undo state and a modified drawing; both are cleared so that any trace
    // of the damaged paste would show.
    m_doc->m_undo.Clear();
    m_doc->SetModifiedFlag(FALSE);
    // The first 100 bytes only: the format is still on the clipboard, but the metafile behind it
    // is cut short.
    ClipboardSetFormat(kMetafileClipboardFormat, std::vector<BYTE>(bytes.begin(), bytes.begin() + 100));
    m_doc->OnEditPaste();
    // Still the one picture from the good paste.
    EXPECT_EQ(m_doc->m_objects.GetCount(), before + 1);
    EXPECT_FALSE(m_doc->m_undo.CanUndo());
    EXPECT_FALSE(m_doc->IsModified());
}

} // namespace
