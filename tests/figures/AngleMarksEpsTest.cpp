// Arc marks and arrowheads in an EPS file of the drawing, rendered by
// Ghostscript: the arcs lie inside the marked angle, the filled head is
// filled, and on a centimetre sheet both keep their size on paper.
#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/KindIds.h"
#include "core/Tolerance.h"
#include "core/UserFolders.h"
#include "figures/ArcMark.h"
#include "figures/Arrow.h"
#include "objects/DepData.h"
#include "objects/Eps.h"
#include "objects/ObjectFactory.h"
#include "support/FigureTest.h"
#include "core/Cmplx.h"

namespace fs = std::filesystem;

namespace {


Ccmplx PolarInDegrees(double r, double degrees)
{
    const double t = degrees * kPi / 180;
    return {r * std::cos(t), r * std::sin(t)};
}

class AngleMarksEpsTest : public kvltest::FigureTest {
protected:
    void SetUp() override
    {
        FigureTest::SetUp();
        // The shipped tree, with the PostScript templates, into the run's
        // application folder.
        CopyShippedTree(CString::FromUtf8(KVL_TEST_SOURCE_DIR "/../data"), GetAppFolder());
        m_folder = fs::path(kvltest::TemporaryDataHome()) / "angle-marks-eps";
        fs::create_directories(m_folder);
        m_unit = s_unitFactor;
    }
    void TearDown() override
    {
        s_unitFactor = m_unit;
        CEps::s_origin = Ccmplx();
        CEps::s_unitFactor = 1;
        CEps::s_lastColor = RGB(0, 0, 0);
        std::error_code ignored;
        fs::remove_all(m_folder, ignored);
        FigureTest::TearDown();
    }

    CMyObj* AddSegment(const Ccmplx& a, const Ccmplx& b)
    {
        CMyObj* segment = CreateObjectOfKind(kSegment, &a, 0);
        segment->GetPoints(0)[1] = b;
        segment->m_attr[0] = 1; // hidden: only the mark is written
        return AddToDocument(segment);
    }
    // A mark of two arcs of radii r and r + 1 between the directions 0 and
    // 60 degrees at the origin.
    CArcMark* AddMark(double r)
    {
        const Ccmplx at;
        auto* mark = static_cast<CArcMark*>(AddToDocument(CreateObjectOfKind(kArcMark, &at, 0)));
        mark->NewPointArray(5);
        mark->m_firstRadius = r;
        mark->m_spacing = 1;
        mark->m_hasFrame = 1;
        mark->m_pen = {PS_SOLID, {2, 0}, RGB(0, 0, 0)};
        mark->m_hasFill = 0;
        CObList masters;
        masters.AddTail(AddSegment({0, 0}, PolarInDegrees(5, 0)));
        masters.AddTail(AddSegment({0, 0}, PolarInDegrees(5, 60)));
        CVec<CVnt> params;
        for (int v : {0, 0, 0, 1, 1})
            params.Add(CVnt(v));
        std::unique_ptr<CDepData> record(NewDepDataWithMasters(masters, kArcMarkDep, &params));
        mark->SetFromTwoSides(*record);
        mark->RecalcExtent();
        return mark;
    }

    // The drawing's pixels (50, 50) to (150, 150), the world square from
    // (-5, -5) to (5, 5), as Ghostscript renders its EPS at 72 dots an inch.
    QImage Render()
    {
        CEps eps(m_doc.get(), CRect(50, 50, 150, 150));
        EXPECT_TRUE(eps.WriteAll("marks"));
        const fs::path file = m_folder / "marks.eps";
        const fs::path picture = m_folder / "marks.ppm";
        {
            std::ofstream out(file, std::ios::binary);
            const std::string bytes = eps.GetOutput().ToUtf8();
            out << bytes;
        }
        QProcess gs;
        gs.setProcessChannelMode(QProcess::MergedChannels);
        gs.start("gs", {"-q", "-dBATCH", "-dNOPAUSE", "-dSAFER", "-sDEVICE=ppmraw", "-r72", "-dEPSCrop",
                        QString::fromStdString("-sOutputFile=" + picture.string()),
                        QString::fromStdString(file.string())});
        EXPECT_TRUE(gs.waitForStarted(30000) && gs.waitForFinished(120000));
        const std::string messages = gs.readAll().toStdString();
        EXPECT_EQ(gs.exitCode(), 0) << messages;
        EXPECT_EQ(messages.find("Error"), std::string::npos) << messages;
        QImage image;
        image.load(QString::fromStdString(picture.string()));
        return image;
    }

    // Ink within two pixels of the world point, at 72 points a unit of the
    // sheet's length (inches, or centimetres by the unit factor).
    static bool InkAt(const QImage& image, const Ccmplx& p, double unit = 1)
    {
        const int x = static_cast<int>((p.x + 5) * 72 / unit + 0.5);
        const int y = image.height() - static_cast<int>((p.y + 5) * 72 / unit + 0.5);
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if (image.valid(x + dx, y + dy) && (image.pixel(x + dx, y + dy) & 0xFFFFFF) != 0xFFFFFF)
                    return true;
        return false;
    }

    fs::path m_folder;
    double m_unit = 1;
};

TEST_F(AngleMarksEpsTest, ArcsLieInsideTheOpeningAndTheFilledHeadIsFilled)
{
    AddMark(2);
    const Ccmplx at(-3, -3);
    auto* arrow = static_cast<CArrow*>(AddToDocument(CreateObjectOfKind(kArrow, &at, 0)));
    arrow->m_hasFrame = 1;
    arrow->m_pen = {PS_SOLID, {1, 0}, RGB(0, 0, 0)};
    arrow->m_hasFill = 1;
    arrow->m_brush = {BS_SOLID, RGB(0, 0, 0), 0};
    arrow->SetHeadStyle(1, 0.4, 1.5);
    arrow->SetHead(at, {-1, 0});
    arrow->RecalcExtent();

    const QImage image = Render();
    ASSERT_EQ(image.width(), 720);
    for (double r : {2.0, 3.0}) {
        EXPECT_TRUE(InkAt(image, PolarInDegrees(r, 30))) << r;
        EXPECT_FALSE(InkAt(image, PolarInDegrees(r, -30))) << r;
        EXPECT_FALSE(InkAt(image, PolarInDegrees(r, 200))) << r;
    }
    EXPECT_FALSE(InkAt(image, PolarInDegrees(2.5, 30)));
    // Inside the head, a third of the way from the tip to the wings.
    EXPECT_TRUE(InkAt(image, at + Ccmplx(-0.5, 0)));
    EXPECT_FALSE(InkAt(image, at + Ccmplx(0.5, 0)));
}

TEST_F(AngleMarksEpsTest, OnACentimetreSheetTheMarkKeepsItsSizeOnPaper)
{
    s_unitFactor = 2.54;
    AddMark(1);
    const QImage image = Render();
    ASSERT_FALSE(image.isNull());
    // Radius 1 inch on paper: 2.54 units of the sheet.
    EXPECT_TRUE(InkAt(image, PolarInDegrees(2.54, 30), 2.54));
    EXPECT_FALSE(InkAt(image, PolarInDegrees(1, 30), 2.54));
}

} // namespace
