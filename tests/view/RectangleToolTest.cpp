// The rectangle tools chosen through the tool table and driven by the mouse
// on a drawing view: the restricted EPS tool writes the dragged rectangle of
// the drawing as an EPS file and adds nothing; the picture tools add a
// picture of it; the tile tool writes it as a page of picture tiles and adds
// nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "DrawingViewTest.h"
#include "TestSupport.h"
#include "core/FilePaths.h"
#include "core/CmplxPointArrays.h"
#include "core/KindIds.h"
#include "core/UserFolders.h"
#include "dialogs/ExportEpsDialog.h"
#include "core/Tolerance.h"
#include "document/KorvalineDoc.h"
#include "document/MetaObj.h"
#include "document/DrawingSaveAs.h"
#include "document/HtmlExport.h"
#include "document/HtmlReader.h"
#include "document/Pict.h"
#include "document/PictureTileExport.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"
#include "kinds/PictureRoutines.h"
#include "objects/HoverSettings.h"
#include "objects/ObjectLists.h"
#include "platform/QtDC.h"
#include <memory>
#include "kinds/ToolRectangle.h"
#include "objects/EpsExportHook.h"
#include "view/MyTool.h"
#include "view/RectStage.h"
#include "view/ToolTable.h"

namespace fs = std::filesystem;

namespace {

using viewtest::SheetPixel;

CString s_answer;
int s_asked = 0;

bool AnswerDialog(const CString&, const CString&, CString& path)
{
    ++s_asked;
    path = s_answer;
    return !s_answer.IsEmpty();
}

std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The file without its creation date, which two exports a second apart do
// not share.
std::string WithoutCreationDate(std::string eps)
{
    const std::string::size_type at = eps.find("%%CreationDate:");
    if (at != std::string::npos)
        eps.erase(at, eps.find('\n', at) - at);
    return eps;
}

class RectangleToolTest : public viewtest::DrawingViewTest {
protected:
    void SetUp() override
    {
        DrawingViewTest::SetUp();
        CopyShippedTree(CString::FromUtf8(KVL_TEST_SOURCE_DIR "/../data"), GetAppFolder());
        m_folder = fs::path(kvltest::TemporaryDataHome()) / "rect-tool";
        fs::remove_all(m_folder);
        fs::create_directories(m_folder / "direct");
        SetEpsFileChooser(&AnswerDialog);
        s_asked = 0;
        s_answer = FromFileSystemPath(m_folder / "out.eps");
        AddSegment({-5, -5}, {5, 5});
        AddPoint({2, -3});
        kvltest::Messages().Clear();
    }
    void TearDown() override
    {
        SetCurrentTool(nullptr);
        SetEpsFileChooser(nullptr);
        DrawingViewTest::TearDown();
    }

    // A press at from, a move half way, a release at to.
    void Drag(CPoint from, CPoint to)
    {
        m_view.OnLButtonDown(0, from);
        m_view.OnMouseMove(0, CPoint((from.x + to.x) / 2, (from.y + to.y) / 2));
        m_view.OnLButtonUp(0, to);
    }

    fs::path m_folder;
};

TEST_F(RectangleToolTest, TheRestrictedEpsToolWritesTheDraggedRectangle)
{
    ASSERT_EQ(SelectToolForCommand(kRestrictedEpsCommand, false), 1);
    ASSERT_NE(s_currentTool, nullptr);
    ASSERT_EQ(s_currentTool->GetStage(0)->m_type, kStageRect);
    const int before = m_doc->m_objects.GetCount();
    // From the bottom right to the top left: either diagonal will do.
    Drag(CPoint(170, 160), CPoint(30, 40));
    EXPECT_EQ(s_asked, 1);
    EXPECT_EQ(m_doc->m_objects.GetCount(), before);
    EXPECT_EQ(s_currentTool->GetStage(0)->m_object, nullptr);
    EXPECT_EQ(s_currentTool->m_currentStage, 0);
    EXPECT_TRUE(kvltest::Messages().messages.empty());
    const std::string eps = ReadAll(m_folder / "out.eps");
    ASSERT_EQ(eps.rfind("%!PS-Adobe-3.0 EPSF-3.0\n", 0), 0u);

    // The same rectangle exported directly gives the same file.
    s_answer = FromFileSystemPath(m_folder / "direct" / "out.eps");
    ASSERT_TRUE(ExportEpsArea(m_doc.get(), CRect(30, 40, 170, 160)));
    EXPECT_EQ(WithoutCreationDate(ReadAll(m_folder / "direct" / "out.eps")), WithoutCreationDate(eps));
    // And a different rectangle gives another.
    s_answer = FromFileSystemPath(m_folder / "direct" / "out.eps");
    ASSERT_TRUE(ExportEpsArea(m_doc.get(), CRect(30, 40, 120, 160)));
    EXPECT_NE(WithoutCreationDate(ReadAll(m_folder / "direct" / "out.eps")), WithoutCreationDate(eps));
}

TEST_F(RectangleToolTest, TheRestrictedEpsToolSelectsWhatTheRectangleHolds)
{
    ASSERT_EQ(SelectToolForCommand(kRestrictedEpsCommand, false), 1);
    Drag(SheetPixel({0, -1}), SheetPixel({4, -5}));
    ASSERT_EQ(m_doc->m_selection.GetCount(), 1);
    EXPECT_EQ(m_doc->m_selection.GetHead(), m_doc->m_objects.GetTail()); // the point at (2, -3)
}

TEST_F(RectangleToolTest, AnEmptyRectangleOrACancelledChooserWritesNothing)
{
    ASSERT_EQ(SelectToolForCommand(kRestrictedEpsCommand, false), 1);
    const int before = m_doc->m_objects.GetCount();
    Drag(CPoint(50, 50), CPoint(50, 50));
    Drag(CPoint(50, 50), CPoint(150, 50)); // no height
    EXPECT_EQ(s_asked, 0);
    s_answer.Empty();
    Drag(CPoint(50, 50), CPoint(150, 150));
    EXPECT_EQ(s_asked, 1);
    EXPECT_FALSE(fs::exists(m_folder / "out.eps"));
    EXPECT_EQ(m_doc->m_objects.GetCount(), before);
    EXPECT_TRUE(kvltest::Messages().messages.empty());
}

TEST_F(RectangleToolTest, ThePictureToolsAddAPictureOfTheRectangle)
{
    struct Case {
        int command;
        int kind;
    };
    for (const Case& c : {Case{kPictureBitmapCommand, kPictBMP}, Case{kPictureMetafileCommand, kPictEMF}}) {
        SCOPED_TRACE(::testing::Message() << "command " << c.command);
        kvltest::Messages().Clear();
        ASSERT_EQ(SelectToolForCommand(c.command, false), 1);
        ASSERT_EQ(s_currentTool->GetStage(0)->m_type, kStageRect);
        const int before = m_doc->m_objects.GetCount();
        Drag(CPoint(30, 40), CPoint(170, 160));
        EXPECT_TRUE(kvltest::Messages().messages.empty());
        ASSERT_EQ(m_doc->m_objects.GetCount(), before + 1);
        CMyObj* made = m_doc->m_objects.GetTail();
        EXPECT_EQ(made->m_kind, c.kind);
        // The box is the rectangle shifted by (0.1, -0.1); the picture is
        // the only object selected, though the band held the figure.
        const Ccmplx shift(0.1, -0.1);
        const Ccmplx a = DeviceToWorld(30, 40) + shift;
        const Ccmplx b = DeviceToWorld(170, 160) + shift;
        EXPECT_NEAR(made->m_a.x, a.x, 1e-9);
        EXPECT_NEAR(made->m_a.y, a.y, 1e-9);
        EXPECT_NEAR(made->m_b.x, b.x, 1e-9);
        EXPECT_NEAR(made->m_b.y, b.y, 1e-9);
        for (CMyObj* obj : ObjectListToVector(m_doc->m_objects))
            EXPECT_EQ(obj->m_selected != 0, obj == made) << "kind " << obj->m_kind;
        ASSERT_EQ(m_doc->m_selection.GetCount(), 1);
        EXPECT_EQ(m_doc->m_selection.GetHead(), made);
        if (auto* pict = dynamic_cast<CPict*>(made)) {
            EXPECT_EQ(pict->GetDib()->GetDimensions(), CSize(140, 120));
        }
        if (auto* meta = dynamic_cast<CMetaObj*>(made)) {
            EXPECT_GT(meta->GetMetafile()->Header().records, 3u);
        }
    }
    EXPECT_EQ(s_asked, 0);
}

// The picture's bitmap painted at its size.
QImage PictureImage(const CPict& pict)
{
    const CSize size = pict.GetDib()->GetDimensions();
    CMemoryDC dc(size.cx, size.cy);
    pict.GetDib()->Draw(&dc, CPoint(0, 0), size);
    return dc.GetImage().copy();
}

TEST_F(RectangleToolTest, TheBitmapOfTheBandIsTheFigureWithoutSelectionMarksOrHoverAndOnlyItIsSelected)
{
    CObList figure;
    for (POSITION pos = m_doc->m_objects.GetHeadPosition(); pos != nullptr;)
        figure.AddTail(m_doc->m_objects.GetNext(pos));
    // The band ends on the point, where the mouse is let go.
    CMyObj* point = m_doc->m_objects.GetTail();
    const CPoint end = WorldToDevicePoint(point->GetPoint(0, 0)) + CPoint(2, 2);
    const CRect band(CPoint(30, 40), end);
    // The band over the figure as nobody has touched it.
    std::unique_ptr<CPict> plain(CreatePictFromViewArea(nullptr, &figure, band));
    ASSERT_NE(plain, nullptr);
    const QImage expected = PictureImage(*plain);

    ASSERT_EQ(SelectToolForCommand(kPictureBitmapCommand, false), 1);
    // The point under the mouse shows its hover mark: a wide yellow outline.
    const int hoverWidth = CHoverSettings::s_hoverWidth;
    const COLORREF hoverColor = CHoverSettings::s_hoverColor;
    CHoverSettings::s_hoverWidth = 8;
    CHoverSettings::s_hoverColor = RGB(255, 255, 0);
    m_view.OnLButtonDown(0, band.TopLeft());
    m_view.OnMouseMove(0, CPoint(60, 70));
    m_view.OnMouseMove(0, end);
    m_view.UpdateHover(0, end);
    ASSERT_TRUE(point->m_hover);
    {
        std::unique_ptr<CPict> hovered(CreatePictFromViewArea(nullptr, &figure, band));
        ASSERT_NE(PictureImage(*hovered), expected) << "the hover mark draws nothing";
    }
    m_view.OnLButtonUp(0, end);
    auto* made = dynamic_cast<CPict*>(m_doc->m_objects.GetTail());
    ASSERT_NE(made, nullptr);
    const QImage image = PictureImage(*made);
    ASSERT_EQ(image.size(), expected.size());
    int differ = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            differ += image.pixel(x, y) != expected.pixel(x, y) ? 1 : 0;
    EXPECT_EQ(differ, 0) << "pixels that are no part of the figure";
    EXPECT_FALSE(point->m_hover);
    CHoverSettings::s_hoverWidth = hoverWidth;
    CHoverSettings::s_hoverColor = hoverColor;
    // Only the picture is selected, as a part of the drawing's selection.
    for (CMyObj* obj : ObjectListToVector(m_doc->m_objects))
        EXPECT_EQ(obj->m_selected != 0, obj == made) << "kind " << obj->m_kind;
    ASSERT_EQ(m_doc->m_selection.GetCount(), 1);
    EXPECT_EQ(m_doc->m_selection.GetHead(), made);
}

struct TileChooserScript {
    CString answer;
    int asked = 0;
    CString filter, extension, folder;
};
TileChooserScript s_tileChooser;

bool TileChooser(const CString& filter, const CString& extension, const CString&, const CString& folder,
                 CString& path)
{
    ++s_tileChooser.asked;
    s_tileChooser.filter = filter;
    s_tileChooser.extension = extension;
    s_tileChooser.folder = folder;
    path = s_tileChooser.answer;
    return !path.IsEmpty();
}

// The page goes where the user chose, its folder is where the next dialog
// starts, and a second page of the same name finds its folder taken.
TEST_F(RectangleToolTest, TheTileToolWritesTheRectangleAsAPageOfTiles)
{
    const SaveAsServices saved = GetSaveAsServices();
    SaveAsServices services = saved;
    services.chooseFile = &TileChooser;
    SetSaveAsServices(services);
    const int columns = CPict::s_split_Width;
    const int rows = CPict::s_split_Height;
    CPict::s_split_Width = 4;
    CPict::s_split_Height = 3;
    SetWebPageFolder(CString());
    s_tileChooser = TileChooserScript();
    s_tileChooser.answer = FromFileSystemPath(m_folder / "direct" / "region.png");

    ASSERT_EQ(SelectToolForCommand(kPictureTilesCommand, false), 1);
    ASSERT_EQ(s_currentTool->GetStage(0)->m_type, kStageRect);
    const int before = m_doc->m_objects.GetCount();
    Drag(CPoint(170, 160), CPoint(30, 40));
    EXPECT_EQ(s_tileChooser.asked, 1);
    EXPECT_EQ(s_tileChooser.filter, LoadResString(kTileExportFilterText));
    EXPECT_EQ(s_tileChooser.extension, CString("png"));
    EXPECT_EQ(s_tileChooser.folder, GetHtmlsFolder());
    EXPECT_EQ(m_doc->m_objects.GetCount(), before);
    EXPECT_TRUE(kvltest::Messages().messages.empty());
    const fs::path page = m_folder / "direct" / "region" / "region.html";
    ASSERT_TRUE(fs::exists(page));
    ASSERT_TRUE(htmltest::HtmlReaderAvailable());
    EXPECT_EQ(htmltest::HtmlCount(page.string(), "//tr"), 3);
    EXPECT_EQ(htmltest::HtmlCount(page.string(), "//td/img"), 12);
    // 140 x 120 pixels: tiles of 35 x 40, the last one in the last row and column.
    EXPECT_EQ(htmltest::HtmlQuery(page.string(), "string((//td/img)[12]/@src)"), "region_files/region_2_3.png");
    EXPECT_EQ(kvltest::MagickIdentify((page.parent_path() / "region_files" / "region_2_3.png").string(), "%m %w %h"),
              "PNG 35 40");

    Drag(CPoint(30, 40), CPoint(100, 100));
    EXPECT_EQ(s_tileChooser.folder, FromFileSystemPath(m_folder / "direct"));
    EXPECT_EQ(kvltest::Messages().messages.size(), 1u); // the folder is taken
    EXPECT_EQ(htmltest::HtmlCount(page.string(), "//td/img"), 12);

    CPict::s_split_Width = columns;
    CPict::s_split_Height = rows;
    SetWebPageFolder(CString());
    SetSaveAsServices(saved);
}

TEST_F(RectangleToolTest, ThePictureRoutineOutsideARectangleStageBuildsNothing)
{
    const Ccmplx at(1, 1);
    EXPECT_EQ(GetToolRectangle(), nullptr);
    EXPECT_EQ(BuildPictBMP(kPictBMP, &at, 0), nullptr);
    EXPECT_TRUE(kvltest::Messages().messages.empty());
    EXPECT_EQ(s_asked, 0);
}

} // namespace
